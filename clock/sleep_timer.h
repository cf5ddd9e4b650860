#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "numbering/numbering.h"

// The sleep timer: a chosen time after which the rows' sounds stop, faded
// out over its last minutes so that the end wakes nobody. Plain logic over
// times that the caller reads from SleepClockNow, so that a test can drive
// it through hours in no time. The program's one thread only.
//
// It counts on a monotonic clock that goes on while the machine sleeps
// (CLOCK_BOOTTIME): setting the wall clock or changing the time zone does
// not move the end, and a machine that wakes after the end finds the
// sounds stopped, as the time shown ("Sounds stop at 23:40") promised. A
// clock that stood still while asleep would instead play on for whatever
// was left when the lid closed.

using SleepTime = std::chrono::nanoseconds;  // since the clock's own origin

// The choices, in minutes, in the menu's order.
inline constexpr std::array<int, SLEEP_CHOICE_COUNT> SLEEP_CHOICE_MINUTES{15, 30, 45, 60, 90, 120};
// What "15 minutes more" adds, and the fade at the end.
inline constexpr int SLEEP_MORE_MINUTES = 15;
inline constexpr int SLEEP_FADE_MINUTES = 5;
// How long the level takes to come back to full when a fade is cut short:
// soon, and never as a step. Real time, whatever a test build makes of a
// minute.
inline constexpr std::chrono::milliseconds SLEEP_RETURN_TIME{1000};

struct SleepTimer {
    // When the sounds stop; nothing while the timer is off.
    std::optional<SleepTime> end;
    // The running choice's index in SLEEP_CHOICE_MINUTES; -1 while off.
    int choice = -1;
    // A fade cut short brings the level back to full from where it stood,
    // from this moment on.
    SleepTime returnStart{};
    double returnFrom = 1.0;
};

// Now on the sleep timer's clock.
SleepTime SleepClockNow();

// Replaces the clock SleepClockNow reads, for tests; nullptr restores the
// system's.
using SleepClock = SleepTime (*)();
void SetSleepClock(SleepClock clock);

// How long a minute of the timer's choices, its lengthening and its fade
// lasts: a real minute, unless a test build makes the whole timer run
// faster so that it can be heard to its end. The return to full level
// keeps its own time.
void SetSleepTimerMinute(std::chrono::milliseconds minute);
std::chrono::nanoseconds SleepTimerMinute();

// The choice `choice` (an index of SLEEP_CHOICE_MINUTES) made at `now`: the
// count starts again from there. Other indices change nothing.
void ChooseSleepTime(SleepTimer& timer, int choice, SleepTime now);

// "15 minutes more": the end moves that much later. Nothing while off.
void LengthenSleepTimer(SleepTimer& timer, SleepTime now);

// "Off": the timer stops counting and nothing will be stopped.
void SwitchSleepTimerOff(SleepTimer& timer, SleepTime now);

// The timer has run out and the sounds were stopped: it is off, and the
// level is full again at once, since nothing plays to hear it return.
void FinishSleepTimer(SleepTimer& timer);

bool SleepTimerRunning(const SleepTimer& timer);

// True once the end has come.
bool SleepTimeIsUp(const SleepTimer& timer, SleepTime now);

// The level the rows play at now: 1 until the fade, falling to 0 at the
// end (SleepFadeGain), and on its way back to 1 after a fade cut short.
double SleepLevel(const SleepTimer& timer, SleepTime now);

// True while the level is on its way back to full.
bool SleepLevelReturning(const SleepTimer& timer, SleepTime now);

// The time left until the end, none while off.
std::optional<std::chrono::nanoseconds> SleepTimeLeft(const SleepTimer& timer, SleepTime now);

// When the sounds stop, "HH:MM" in the clock's 24-hour form: the minute in
// which the end falls, on the wall clock; nothing while off.
std::optional<std::u16string> SleepEndText(const SleepTimer& timer, SleepTime now);

// "15 minutes", "1 hour", "1 hour 30 minutes", "2 hours".
std::u16string SleepDurationText(int minutes);
