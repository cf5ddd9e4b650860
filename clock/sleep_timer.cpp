/*
 * Runs the sleep timer as arithmetic on SleepTimer values against a replaceable boot-time clock
 * and a settable minute length. Choosing, lengthening and switching off first freeze any partly
 * faded level as the start of a return, so the level never steps up. SleepLevel takes the lower of
 * the fade gain and the rising return gain. The remaining functions derive the time left, the
 * wall-clock end text and the duration wording from the same fields.
 */
#include "clock/sleep_timer.h"

#include <algorithm>
#include <ctime>

#include "clock/sleep_fade.h"
#include "clock/time_text.h"

static SleepTime ReadBootClock()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

static SleepClock sleepClock = ReadBootClock;
static std::chrono::nanoseconds sleepMinute = std::chrono::minutes(1);

SleepTime SleepClockNow() { return sleepClock(); }

void SetSleepClock(SleepClock clock) { sleepClock = clock ? clock : ReadBootClock; }

void SetSleepTimerMinute(std::chrono::milliseconds minute)
{
    // A zero or negative minute falls back to a real one, so the fade length SleepLevel divides by
    // is never zero.
    sleepMinute = minute.count() > 0 ? std::chrono::nanoseconds(minute) : std::chrono::minutes(1);
}

std::chrono::nanoseconds SleepTimerMinute() { return sleepMinute; }

// Whatever the level is at `now` becomes where it comes back from.
static void ReturnFromHere(SleepTimer& timer, SleepTime now)
{
    const double level = SleepLevel(timer, now);
    // At full level the return state is left as it is.
    if (level < 1.0) {
        timer.returnFrom = level;
        timer.returnStart = now;
    }
}

void ChooseSleepTime(SleepTimer& timer, int choice, SleepTime now)
{
    if (choice < 0 || choice >= SLEEP_CHOICE_COUNT)
        return;
    ReturnFromHere(timer, now);
    // Counts from now, not from the old end: choice 1 gives an end 30 minutes later.
    timer.end = now + SLEEP_CHOICE_MINUTES[static_cast<std::size_t>(choice)] * sleepMinute;
    timer.choice = choice;
}

void LengthenSleepTimer(SleepTimer& timer, SleepTime now)
{
    if (!timer.end)
        return;
    // Moving the end lifts the fade gain at once; recording the current level first lets it rise
    // over SLEEP_RETURN_TIME instead.
    ReturnFromHere(timer, now);
    *timer.end += SLEEP_MORE_MINUTES * sleepMinute;
}

void SwitchSleepTimerOff(SleepTimer& timer, SleepTime now)
{
    ReturnFromHere(timer, now);
    timer.end.reset();
    timer.choice = -1;
}

// Clears the return too, so the level is 1 at once.
void FinishSleepTimer(SleepTimer& timer) { timer = SleepTimer{}; }

bool SleepTimerRunning(const SleepTimer& timer) { return timer.end.has_value(); }

bool SleepTimeIsUp(const SleepTimer& timer, SleepTime now) { return timer.end && now >= *timer.end; }

static double Share(std::chrono::nanoseconds part, std::chrono::nanoseconds whole)
{
    return static_cast<double>(part.count()) / static_cast<double>(whole.count());
}

double SleepLevel(const SleepTimer& timer, SleepTime now)
{
    double level = 1.0;
    if (timer.end) {
        const std::chrono::nanoseconds fade = SLEEP_FADE_MINUTES * sleepMinute;
        // This is the share of the fade gone by, negative before the fade starts (gain 1). For
        // example, with a 5-minute fade and 2.5 minutes left, along is 0.5.
        level = SleepFadeGain(Share(now - (*timer.end - fade), fade));
    }
    if (timer.returnFrom < 1.0)
        level = std::min(level, SleepReturnGain(timer.returnFrom, Share(now - timer.returnStart, SLEEP_RETURN_TIME)));
    return level;
}

bool SleepLevelReturning(const SleepTimer& timer, SleepTime now)
{
    return timer.returnFrom < 1.0 && now - timer.returnStart < SLEEP_RETURN_TIME;
}

std::optional<std::chrono::nanoseconds> SleepTimeLeft(const SleepTimer& timer, SleepTime now)
{
    if (!timer.end)
        return std::nullopt;
    // Clamped at zero once the end has passed.
    return std::max(*timer.end - now, std::chrono::nanoseconds(0));
}

std::optional<std::u16string> SleepEndText(const SleepTimer& timer, SleepTime now)
{
    const auto left = SleepTimeLeft(timer, now);
    if (!left)
        return std::nullopt;
    return HourMinuteText(LocalTimeAhead(*left));
}

static std::u16string Number(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string SleepDurationText(int minutes)
{
    // For example, 90 gives "1 hour 30 minutes". 0 gives "0 minutes", since the minute part is
    // written whenever there are no hours.
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    std::u16string text;
    if (hours > 0)
        text = Number(hours) + (hours == 1 ? u" hour" : u" hours");
    if (rest > 0 || hours == 0) {
        if (!text.empty())
            text += u' ';
        text += Number(rest) + (rest == 1 ? u" minute" : u" minutes");
    }
    return text;
}
