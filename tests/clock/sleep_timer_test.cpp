/*
 * Checks the sleep timer's fade law and its timeline. SleepFadeGain maps how far through the fade
 * it is to a gain that falls about evenly in decibels and is silent at the end. SleepReturnGain
 * brings a faded level back to full. A timer is driven by ChooseSleepTime, LengthenSleepTimer and
 * SwitchSleepTimerOff at times in seconds, then read at given times with SleepLevel,
 * SleepLevelReturning and SleepTimeIsUp. Further tests cover finishing, a shortened test minute,
 * the wall-clock end text and the duration wording.
 */
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clock/sleep_fade.h"
#include "clock/sleep_timer.h"
#include "clock/time_text.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Gain to decibels: 0.001 gives -60, and 0 gives -infinity.
double Db(double gain) { return 20.0 * std::log10(gain); }

// duration_cast truncates toward zero, so a fraction finer than SleepTime's tick is dropped.
SleepTime At(double secondsFromStart)
{
    // Far from the clock's origin, as a real clock is.
    return SleepTime(std::chrono::hours(1000)) +
           std::chrono::duration_cast<SleepTime>(std::chrono::duration<double>(secondsFromStart));
}

// The law at the points that shape it: full before, 30 dB down halfway,
// 60 dB at nine tenths, nothing at the end and after.
TEST(SleepFadeTest, FallsFromFullToNothingEvenlyInDecibels)
{
    // These targets match the timeline below: 0.030653 is -30.27 dB and 0.00099627 is -60.03 dB.
    const struct {
        double along;
        double gain;
    } points[] = {{-0.5, 1.0}, {0.0, 1.0}, {0.5, 0.030653}, {0.9, 0.00099627}, {1.0, 0.0}, {2.0, 0.0}};
    for (const auto& p : points)
        EXPECT_NEAR(SleepFadeGain(p.along), p.gain, 1e-6) << "at " << p.along;

    // Five minutes in steps of 100 ms: never rising; down to -60 dB by
    // nearly the same number of decibels each step (0.02 dB for a straight
    // fall); no step of 1 dB or more down to -90 dB.
    constexpr int STEPS = 3000;
    double before = Db(SleepFadeGain(0.0));
    for (int i = 1; i < STEPS; ++i) {
        // Runs from 1/3000 to 2999/3000; the end itself is left out, where the gain 0 would give
        // -infinity.
        const double level = Db(SleepFadeGain(static_cast<double>(i) / STEPS));
        const double step = before - level;
        ASSERT_GE(step, 0.0) << "rises at step " << i;
        if (level > -60.0) {
            // Allows up to about twice the straight 0.02 dB per step.
            ASSERT_GE(step, 0.019) << "at step " << i;
            ASSERT_LE(step, 0.041) << "at step " << i;
        }
        // Below -90 dB larger steps are allowed as the gain heads to 0 (-112.74 dB at 899.9 s in
        // the timeline).
        if (level > -90.0) {
            ASSERT_LT(step, 1.0) << "at step " << i;
        }
        before = level;
    }
}

TEST(SleepFadeTest, ReturnRisesEvenlyFromNoLowerThanSixtyDecibelsDown)
{
    // From a linear level, the return goes evenly in dB to 0: from 0.001 (-60 dB) halfway is -30,
    // from 0.1 (-20 dB) halfway is -10. A start below 0.001, even 0, starts from -60 dB, so 0 at a
    // quarter is -45. Past the end it stays at 0 dB.
    const struct {
        double from;
        double along;
        double db;
    } points[] = {{0.001, 0.0, -60.0}, {0.001, 0.5, -30.0}, {0.001, 1.0, 0.0}, {0.1, 0.5, -10.0},
                  {1e-7, 0.0, -60.0},  {0.0, 0.25, -45.0},  {0.5, 2.0, 0.0}};
    for (const auto& p : points)
        EXPECT_NEAR(Db(SleepReturnGain(p.from, p.along)), p.db, 1e-9) << p.from << " at " << p.along;
}

enum class Act { Choose, More, Off, Look };

struct Step {
    double at;  // seconds
    Act act;
    // Index passed to ChooseSleepTime; ignored for the other acts.
    int choice = 0;
};

struct Look {
    double at;
    std::optional<double> endAt;  // seconds; nothing while off
    int choice;
    double levelDb;  // -INFINITY for silence
    // Expected SleepLevelReturning at that time.
    bool returning;
    // Expected SleepTimeIsUp at that time.
    bool up;
};

struct TimelineCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Look> looks;  // after every step
};

// Compared with ==, which holds for -INFINITY against itself.
const double SILENT = -INFINITY;

class SleepTimerTimeline : public testing::TestWithParam<TimelineCase> {};

// All steps run first, then every look is checked against the final timer, so a look may lie after
// the last step. The table's numbers: choice 0 ends 900 s on and choice 5 ends 7200 s on; each
// More adds 900 s (900, 1800, 2700). Off at 870 s returns from -60 dB and is at -15 dB three
// quarters of a second later.
TEST_P(SleepTimerTimeline, FollowsTheChoices)
{
    const TimelineCase& c = GetParam();
    SleepTimer timer;
    for (const Step& step : c.steps) {
        switch (step.act) {
        case Act::Choose:
            ChooseSleepTime(timer, step.choice, At(step.at));
            break;
        case Act::More:
            LengthenSleepTimer(timer, At(step.at));
            break;
        case Act::Off:
            SwitchSleepTimerOff(timer, At(step.at));
            break;
        // Look marks a time only for the looks; it changes nothing.
        case Act::Look:
            break;
        }
    }
    for (const Look& look : c.looks) {
        SCOPED_TRACE(look.at);
        // An end is present exactly when the timer runs; endAt nullopt stands for off.
        ASSERT_EQ(timer.end.has_value(), look.endAt.has_value());
        if (look.endAt) {
            EXPECT_EQ(*timer.end, At(*look.endAt));
        }
        EXPECT_EQ(timer.choice, look.choice);
        const double level = SleepLevel(timer, At(look.at));
        // Silence is compared exactly, since Db(0) is -infinity and EXPECT_NEAR cannot compare
        // against it.
        if (look.levelDb == SILENT)
            EXPECT_EQ(level, 0.0);
        else
            EXPECT_NEAR(Db(level), look.levelDb, 0.05);
        EXPECT_EQ(SleepLevelReturning(timer, At(look.at)), look.returning);
        EXPECT_EQ(SleepTimeIsUp(timer, At(look.at)), look.up);
    }
}

// 15 minutes end at 900 s; the fade runs from 600 s, -30 dB at 750 s.
INSTANTIATE_TEST_SUITE_P(Cases, SleepTimerTimeline, testing::Values(
    TimelineCase{"FullUntilTheFadeThenNothingAtTheEnd", {{0, Act::Choose, 0}},
                 {{0, 900.0, 0, 0, false, false},
                  {599.9, 900.0, 0, 0, false, false},
                  {750, 900.0, 0, -30.27, false, false},
                  {870, 900.0, 0, -60.03, false, false},
                  {899.9, 900.0, 0, -112.74, false, false},
                  {900, 900.0, 0, SILENT, false, true}}},
    TimelineCase{"AnotherChoiceStartsTheCountAgain", {{0, Act::Choose, 1}, {100, Act::Choose, 5}},
                 {{100, 7300.0, 5, 0, false, false}}},
    TimelineCase{"MoreAddsFifteenMinutesAndKeepsTheChoice", {{0, Act::Choose, 0}, {60, Act::More}, {70, Act::More}},
                 {{70, 2700.0, 0, 0, false, false}}},
    TimelineCase{"MoreWhileOffDoesNothing", {{0, Act::More}}, {{0, std::nullopt, -1, 0, false, false}}},
    TimelineCase{"OffEndsTheCount", {{0, Act::Choose, 3}, {10, Act::Off}},
                 {{10, std::nullopt, -1, 0, false, false}, {4000, std::nullopt, -1, 0, false, false}}},
    TimelineCase{"AChoiceThatIsNoneChangesNothing", {{0, Act::Choose, 0}, {5, Act::Choose, SLEEP_CHOICE_COUNT}},
                 {{5, 900.0, 0, 0, false, false}}},
    TimelineCase{"MoreDuringTheFadeComesBackWithinASecond", {{0, Act::Choose, 0}, {750, Act::More}},
                 {{750, 1800.0, 0, -30.27, true, false},
                  {750.5, 1800.0, 0, -15.13, true, false},
                  {751, 1800.0, 0, 0, false, false}}},
    TimelineCase{"OffDuringTheFadeComesBackWithinASecond", {{0, Act::Choose, 0}, {870, Act::Off}},
                 {{870, std::nullopt, -1, -60.0, true, false},
                  {870.75, std::nullopt, -1, -15.0, true, false},
                  {871, std::nullopt, -1, 0, false, false}}},
    TimelineCase{"AChoiceLateInTheFadeComesBackFromSixtyDecibelsDown", {{0, Act::Choose, 0}, {899.5, Act::Choose, 1}},
                 {{899.5, 2699.5, 1, -60.0, true, false}, {900.5, 2699.5, 1, 0, false, false}}}),
    [](const testing::TestParamInfo<TimelineCase>& info) { return info.param.name; });

TEST(SleepTimerTest, FinishedItIsOffAtFullLevel)
{
    SleepTimer timer;
    ChooseSleepTime(timer, 0, At(0));
    ASSERT_TRUE(SleepTimeIsUp(timer, At(900)));
    // Called once the time is up; the timer is then off, with choice -1, full level and no return.
    FinishSleepTimer(timer);
    EXPECT_FALSE(SleepTimerRunning(timer));
    EXPECT_EQ(timer.choice, -1);
    EXPECT_EQ(SleepLevel(timer, At(900)), 1.0);
    EXPECT_FALSE(SleepLevelReturning(timer, At(900)));
}

// A test build's faster minute shortens the choices, the lengthening and
// the fade alike; the return keeps its second.
TEST(SleepTimerTest, AFasterMinuteShortensAllButTheReturn)
{
    // A 1000 ms minute makes choice 0 last 15 s, with the fade from 10 s and -30.27 dB at 12.5 s.
    SetSleepTimerMinute(milliseconds(1000));
    SleepTimer timer;
    ChooseSleepTime(timer, 0, At(0));
    EXPECT_EQ(*timer.end, At(15));
    EXPECT_EQ(SleepLevel(timer, At(9.99)), 1.0);
    EXPECT_NEAR(Db(SleepLevel(timer, At(12.5))), -30.27, 0.05);
    // Adds 15 shortened minutes to the end (15 to 30 s). The return still takes a real second:
    // returning at 13.4 s and full at 13.5 s.
    LengthenSleepTimer(timer, At(12.5));
    EXPECT_EQ(*timer.end, At(30));
    EXPECT_TRUE(SleepLevelReturning(timer, At(13.4)));
    EXPECT_EQ(SleepLevel(timer, At(13.5)), 1.0);
    // Zero restores the one-minute default, so later tests in the process see real minutes.
    SetSleepTimerMinute(milliseconds(0));
    EXPECT_EQ(SleepTimerMinute(), std::chrono::minutes(1));
}

struct EndTextCase {
    LocalTime now;
    int choice;
    int more;
    const char16_t* text;
};

// The minute the end falls in, on the wall clock, past midnight too.
TEST(SleepTimerTest, EndTextIsTheMinuteTheSoundsStopIn)
{
    // Static so the captureless lambda can read it without capturing.
    static LocalTime wall;
    SetWallClock([] { return wall; });
    // The end shows the minute it falls in: 23:25:40 plus 15 minutes is 23:40:40, shown 23:40; one
    // More gives 23:55; 23:50 plus 30 minutes gives 00:20, past midnight.
    const EndTextCase cases[] = {
        {{23, 25, 0}, 0, 0, u"23:40"},
        {{23, 25, 40}, 0, 0, u"23:40"},
        {{23, 25, 40}, 0, 1, u"23:55"},
        {{23, 50, 0}, 1, 0, u"00:20"},
        {{6, 5, 59}, 5, 0, u"08:05"},
    };
    for (const EndTextCase& c : cases) {
        wall = c.now;
        SleepTimer timer;
        // With no choice made, there is no end text.
        EXPECT_EQ(SleepEndText(timer, At(0)), std::nullopt);
        ChooseSleepTime(timer, c.choice, At(0));
        for (int i = 0; i < c.more; ++i)
            LengthenSleepTimer(timer, At(0));
        EXPECT_EQ(SleepEndText(timer, At(0)), std::u16string(c.text));
    }
    // Clears the wall clock that points at this test's static.
    SetWallClock(nullptr);
}

TEST(SleepTimerTest, DurationsReadAsPeopleSayThem)
{
    const struct {
        int minutes;
        const char16_t* text;
    } cases[] = {{15, u"15 minutes"}, {1, u"1 minute"}, {60, u"1 hour"}, {90, u"1 hour 30 minutes"},
                 {120, u"2 hours"},   {61, u"1 hour 1 minute"}};
    // A count of 1 takes the singular, and a zero part is left out: 120 gives "2 hours", 61 gives
    // "1 hour 1 minute".
    for (const auto& c : cases)
        EXPECT_EQ(SleepDurationText(c.minutes), c.text);
}

}  // namespace
