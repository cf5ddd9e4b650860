#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "clock/alarm.h"
#include "desktop/session_bus.h"
#include "toolkit/events.h"

// What the desktop learns of the program, brought up to date after every
// event, whichever handler ran (a row played from the window, the alarm
// firing on a clock tick, a media key): the media controls' state (with
// the volume the sound server gives the program's stream, which a mixer
// may have moved meanwhile: the clock's ticks bring an event at least five
// times a second, so the controls follow it without a wake-up of its own),
// the inhibitor that keeps the machine awake while sounds play or the alarm is
// on, the urgency and the notification of a ringing alarm, told to a screen
// reader too, and what a screen reader says after the user's press
// (spoken_changes.h). Only changes are sent. Every function runs on the
// program's one thread.

// Runs after the loop has handled `event`.
void ShowDesktopSession(const Event& event);

// What the media controls were last shown.
const MediaState& ShownMediaState();

// Forgets what was shown, as at start-up.
void ResetDesktopSession();

// Why the machine must stay awake, as the desktop shows it, or nothing when
// it may suspend: "Playing sounds", "Playing sounds until 23:40" while the
// sleep timer will stop them then (`soundsStopAt`), "Alarm set for 06:30",
// "Alarm ringing", or both parts in one line while rows play and the alarm
// is on. The sleep timer alone keeps nothing awake: with no row playing
// there is nothing for it to stop.
std::optional<std::u16string> SuspendReason(bool rowsPlaying, const AlarmState& alarm,
                                            const std::optional<std::u16string>& soundsStopAt);

// The alarm's time, "06:30", from its alarm text "063000".
std::u16string AlarmTimeText(std::u16string_view alarmText);
