#pragma once

#include <chrono>
#include <string>

// The local wall-clock time of day.
struct LocalTime {
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..60
};

// Reads the local clock (time zone and daylight saving applied) once.
using WallClock = LocalTime (*)();

// Replaces the clock that CurrentTimeText reads, so that a test can drive
// midnight, a clock set back or a jump forward. nullptr restores the system's.
void SetWallClock(WallClock clock);

// "HH:MM:SS" from one reading of the wall clock, each field two digits.
std::u16string CurrentTimeText();

// The local wall-clock time `ahead` from now, with the time zone and daylight
// saving that apply then. Read to the nanosecond, so that the same moment
// asked for again a little later gives the same second, also where it
// lies just past a second's turn. With a test's clock set, that clock's
// time plus the whole seconds of `ahead`, within one day.
LocalTime LocalTimeAhead(std::chrono::nanoseconds ahead);

// "HH:MM", each field two digits, as the clock shows the hour and minute.
std::u16string HourMinuteText(const LocalTime& time);
