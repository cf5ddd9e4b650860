#include "app/sleep_timer_handlers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>

#include "channels/paused_rows.h"
#include "numbering/numbering.h"
#include "sound/sound_slots.h"
#include "toolkit/timer.h"

namespace {

// The steps of a fade's return to full level.
constexpr int RETURN_STEP_MS = 50;

constexpr std::array<SlotNumber, ROW_COUNT> RowSlots()
{
    std::array<SlotNumber, ROW_COUNT> slots{};
    for (int r = 1; r <= ROW_COUNT; ++r)
        slots[static_cast<std::size_t>(r - 1)] = RowSlot(r);
    return slots;
}
constexpr std::array<SlotNumber, ROW_COUNT> ROW_SLOTS = RowSlots();

// What the sleep timer's own timer does: nothing, tick through a return,
// or elapse once at the end.
enum class Waiting { Nothing, Return, End };

SleepTimer timer;
double appliedLevel = 1.0;
Waiting waiting = Waiting::Nothing;
SleepTime waitingForEnd{};

void ApplyLevel(SleepTime now)
{
    const double level = SleepLevel(timer, now);
    if (level == appliedLevel)
        return;
    // A return, the level rising, is to be heard at once; the fade itself
    // after what the output holds, which only delays it evenly.
    const LevelHeard heard = level > appliedLevel ? LevelHeard::AtOnce : LevelHeard::AfterWhatIsHeld;
    appliedLevel = level;
    SetSlotsLevel(ROW_SLOTS, static_cast<float>(level), heard);
}

void Schedule(SleepTime now)
{
    if (SleepLevelReturning(timer, now)) {
        if (waiting != Waiting::Return)
            StartTimer(MAIN_WINDOW, SLEEP_TIMER, RETURN_STEP_MS);
        waiting = Waiting::Return;
    } else if (timer.end) {
        if (waiting != Waiting::End || waitingForEnd != *timer.end) {
            // Rounded up: a tick before the end would only wait again. A
            // timer lengthened beyond what a timer's milliseconds hold (weeks)
            // is caught by the clock's ticks instead.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*timer.end - now).count();
            StartSingleShotTimer(MAIN_WINDOW, SLEEP_TIMER,
                                 static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max())));
        }
        waiting = Waiting::End;
        waitingForEnd = *timer.end;
    } else {
        if (waiting != Waiting::Nothing)
            StopTimer(SLEEP_TIMER);
        waiting = Waiting::Nothing;
    }
}

void End()
{
    // The rows go at the level the fade left them, nothing; only then is
    // the level full again, for the rows Play brings back.
    PausePlayingRows();
    FinishSleepTimer(timer);
    appliedLevel = 1.0;
    SetSlotsLevel(ROW_SLOTS, 1.0f, LevelHeard::AfterWhatIsHeld);
}

void Follow(SleepTime now)
{
    if (SleepTimeIsUp(timer, now))
        End();
    else
        ApplyLevel(now);
    Schedule(now);
}

}  // namespace

void SleepMenuCommand(int command)
{
    const SleepTime now = SleepClockNow();
    if (command == SLEEP_OFF_COMMAND)
        SwitchSleepTimerOff(timer, now);
    else if (command == SLEEP_MORE_COMMAND)
        LengthenSleepTimer(timer, now);
    else if (const int choice = SleepChoiceOf(command); choice >= 0)
        ChooseSleepTime(timer, choice, now);
    else
        return;
    Follow(now);
}

void SleepTimerTick()
{
    // Idle: no timer and full level, which is nearly always.
    if (!timer.end && appliedLevel == 1.0 && waiting == Waiting::Nothing)
        return;
    Follow(SleepClockNow());
}

const SleepTimer& CurrentSleepTimer() { return timer; }

std::optional<std::u16string> SoundsStopAt() { return SleepEndText(timer, SleepClockNow()); }

void ResetSleepTimer()
{
    timer = SleepTimer{};
    appliedLevel = 1.0;
    if (waiting != Waiting::Nothing)
        StopTimer(SLEEP_TIMER);
    waiting = Waiting::Nothing;
    SetSlotsLevel(ROW_SLOTS, 1.0f, LevelHeard::AfterWhatIsHeld);
}
