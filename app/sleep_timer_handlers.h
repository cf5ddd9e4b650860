#pragma once

#include <optional>
#include <string>

#include "clock/sleep_timer.h"

// The sleep timer at work on the rows: the menu's commands set it, and its
// ticks fade the rows' sound and stop the rows at the end. The fade is a
// stage of the program's own mix on the rows' slots only (SetSlotsLevel):
// the alarm's slot is never faded, and the volume the desktop gives the
// program's stream is never touched, so a volume the sound server restores
// next time is never the faded one. Every function runs on the program's
// one thread, from the event loop.
//
// Where the level is set: on the event thread, on the clock's ticks (five
// a second) during the fade, which cost no wake-up of their own; the fade
// moves by hundredths of a decibel between two of them, and the output
// spreads each change over a whole mixing step of its own, so no step is
// heard. The output hears it after what it holds ahead (up to 0.6 s),
// which delays the whole fade evenly and costs nothing; rendering that
// again for each step would cost a rerendering five times a second for
// five minutes. The
// end is a single-shot timer of its own at the exact moment, where the
// rows stop as their stop buttons do, which the output hears at once. A
// fade cut short comes back within a second, in steps of 50 ms, each
// rendered again so that it is heard at once.

// A command of the main window's context menu: a choice of time, "Off"
// or "15 minutes more". Other numbers change nothing.
void SleepMenuCommand(int command);

// The sleep timer's own tick, and the clock's: the level follows the time,
// and once the end has come the playing rows stop and are remembered as
// the media controls' Pause remembers them, so that Play brings them back,
// each at its own volume. The clock's tick also catches an end that the
// machine slept through.
void SleepTimerTick();

// The timer as it stands.
const SleepTimer& CurrentSleepTimer();

// When the sounds stop, "HH:MM", while the timer runs.
std::optional<std::u16string> SoundsStopAt();

// Off, at full level, as at start-up.
void ResetSleepTimer();
