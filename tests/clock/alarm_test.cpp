/*
 * Drives the alarm the way a user would, through the fixture's controls and a wall clock that the
 * test sets. Each scenario step sets the time, then either presses the alarm button or lets the
 * clock tick. It then checks the button caption, alarmState.ringing, whether the alarm slot plays,
 * and whether the hour and minute fields are enabled. Further tests check what happens to the
 * alarm slot on switching off and on silencing, the alarm text built from the fields, and what
 * typing into the fields lets through.
 */
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "assets/assets.h"
#include "clock/clock_tick.h"
#include "clock_fixture.h"
#include "sound/loopback_sound_output.h"
#include "toolkit/controls.h"
#include "toolkit/widget_access.h"

namespace {

enum class Action { Press, Tick };

// One step of a scenario: set the wall clock, press the alarm button or let
// the clock tick, then check what the user sees and hears.
struct Step {
    Action action;
    // Time as "HH:MM:SS"; it is put on the wall clock before the action, so the press or tick
    // reads it.
    std::u16string time;
    // Expected alarm button text after the step: Off, On or Ringing.
    std::u16string caption;
    // Checked twice: as alarmState.ringing and as the alarm slot playing.
    bool ringing;
};

struct Scenario {
    const char* name;
    // Put into the hour and minute fields before the first step; they replace the 6 and 30 that
    // SetUp gives.
    int hour;
    int minute;
    std::u16string startTime;  // the clock label's text before the first step
    std::vector<Step> steps;
};

constexpr auto Press = Action::Press;
constexpr auto Tick = Action::Tick;
const std::u16string Off = u"Enable Alarm";
const std::u16string On = u"Disable Alarm";
const std::u16string Ringing = u"ALARM";

// SetUp resets the wall clock, alarmState and the controls for each scenario, so no scenario
// inherits another's alarm.
class AlarmScenarioTest : public ClockFixture, public testing::WithParamInterface<Scenario> {};

TEST_P(AlarmScenarioTest, FollowsTheStateTable)
{
    const Scenario& s = GetParam();
    SetControlState(ALARM_HOUR_FIELD, s.hour);
    SetControlState(ALARM_MINUTE_FIELD, s.minute);
    // The label holds the previously shown time, and ticks are judged against it (the clock tick
    // tests expect an unchanged text to do nothing), so startTime is where the first step comes
    // from.
    SetControlText(CLOCK_LABEL, s.startTime);

    for (const Step& step : s.steps) {
        // Names the failing step, e.g. "tick at 06:30:01"; the u16string is narrowed unit by unit,
        // which is enough for the digits and colons used.
        SCOPED_TRACE(testing::Message() << (step.action == Press ? "press" : "tick") << " at "
                                        << std::string(step.time.begin(), step.time.end()));
        SetTime(step.time);
        if (step.action == Press)
            AlarmButtonPressed();
        else
            ClockTick();

        EXPECT_EQ(ControlText(ALARM_BUTTON), step.caption);
        EXPECT_EQ(alarmState.ringing, step.ringing);
        const auto slot = InspectSlot(ALARM_SLOT);
        // A released slot has no value and so counts as not playing, which matches ringing ==
        // false.
        EXPECT_EQ(slot.has_value() && slot->playing, step.ringing);
        // The fields stay disabled from switching on until the next press.
        const bool fieldsEnabled = step.caption == Off;
        EXPECT_EQ(ControlIsEnabled(ALARM_HOUR_FIELD), fieldsEnabled);
        EXPECT_EQ(ControlIsEnabled(ALARM_MINUTE_FIELD), fieldsEnabled);
    }
}

// Reading the table: with the alarm at 06:30, the tick to 06:30:00 does not ring and the one to
// 06:30:01 does. So the alarm second still counts as ahead, and ringing comes on the first tick
// past it. In the set-back case, a tick from 02:59:59 to 02:00:00 is treated like midnight, so the
// 01:00 alarm rings on the next tick. The name lambda makes each scenario's name its test name, so
// names must stay valid identifiers.
INSTANTIATE_TEST_SUITE_P(Alarm, AlarmScenarioTest, testing::Values(
    Scenario{"OnJustBeforeTheAlarm", 6, 30, u"06:29:58", {
        {Press, u"06:29:59", On, false},
        {Tick, u"06:30:00", On, false},
        {Tick, u"06:30:01", Ringing, true},
        {Tick, u"06:30:02", Ringing, true},
        {Press, u"06:30:03", Off, false},
    }},
    Scenario{"OnAtTheAlarmSecondCountsAsAhead", 6, 30, u"06:29:59", {
        {Press, u"06:30:00", On, false},
        {Tick, u"06:30:01", Ringing, true},
    }},
    Scenario{"OnAfterTheAlarmWaitsForTomorrow", 6, 30, u"06:30:00", {
        {Press, u"06:30:01", On, false},
        {Tick, u"06:30:02", On, false},
        {Tick, u"23:59:59", On, false},
        {Tick, u"00:00:00", On, false},
        {Tick, u"06:30:00", On, false},
        {Tick, u"06:30:01", Ringing, true},
    }},
    Scenario{"MidnightAlarmArmsAtMidnightAndRingsASecondLater", 0, 0, u"11:59:59", {
        {Press, u"12:00:00", On, false},
        {Tick, u"23:59:59", On, false},
        {Tick, u"00:00:00", On, false},
        {Tick, u"00:00:01", Ringing, true},
    }},
    Scenario{"JumpForwardPastTheAlarmRingsLate", 6, 30, u"05:59:59", {
        {Press, u"06:00:00", On, false},
        {Tick, u"06:00:01", On, false},
        {Tick, u"09:15:00", Ringing, true},
    }},
    Scenario{"ClockSetBackCountsAsMidnight", 1, 0, u"02:59:57", {
        {Press, u"02:59:58", On, false},
        {Tick, u"02:59:59", On, false},
        {Tick, u"02:00:00", On, false},
        {Tick, u"02:00:01", Ringing, true},
    }},
    Scenario{"SilencedAndOnAgainWithinTheMinuteWaitsForTomorrow", 6, 30, u"06:29:58", {
        {Press, u"06:29:59", On, false},
        {Tick, u"06:30:01", Ringing, true},
        {Press, u"06:30:05", Off, false},
        {Press, u"06:30:10", On, false},
        {Tick, u"06:30:11", On, false},
        {Tick, u"06:31:00", On, false},
    }},
    Scenario{"SwitchedOffBeforeRinging", 6, 30, u"06:29:57", {
        {Press, u"06:29:58", On, false},
        {Press, u"06:29:59", Off, false},
        {Tick, u"06:30:01", Off, false},
    }}),
    [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

using AlarmSlotTest = ClockFixture;

TEST_F(AlarmSlotTest, DisableLeavesTheSlotAloneAndAlarmReleasesIt)
{
    // Something else in the alarm's slot survives switching the alarm off.
    const EmbeddedBlock other = EmbeddedRecording(Recording::ClockTicking);
    // A ticking recording in ALARM_SLOT stands for another user of the slot.
    ASSERT_TRUE(LoadSlotFromMemory(ALARM_SLOT, other.data(), other.size()));
    SetTime(u"06:00:00");
    AlarmButtonPressed();
    // On and then off at 06:00; the foreign recording must still be in the slot afterwards.
    AlarmButtonPressed();
    EXPECT_EQ(ControlText(ALARM_BUTTON), u"Enable Alarm");
    EXPECT_TRUE(InspectSlot(ALARM_SLOT).has_value());

    // Ringing, the press releases the slot.
    AlarmButtonPressed();
    // Label 06:30:00 and time 06:30:01 make the next tick pass the 06:30 alarm switched on by the
    // press above, since the fields still hold SetUp's 6 and 30.
    SetControlText(CLOCK_LABEL, u"06:30:00");
    SetTime(u"06:30:01");
    ClockTick();
    ASSERT_EQ(ControlText(ALARM_BUTTON), u"ALARM");
    const auto ringing = InspectSlot(ALARM_SLOT);
    ASSERT_TRUE(ringing.has_value());
    EXPECT_TRUE(ringing->playing);
    // The alarm plays at volume 100 in one channel.
    EXPECT_EQ(ringing->volume, 100);
    EXPECT_EQ(ringing->channels, 1);
    AlarmButtonPressed();
    // Silencing a ringing alarm releases the slot altogether, unlike switching off.
    EXPECT_FALSE(InspectSlot(ALARM_SLOT).has_value());
}

TEST_F(AlarmSlotTest, AlarmTextIsFormedFromTheFields)
{
    struct FieldCase {
        int hour;
        int minute;
        std::u16string alarmText;
    };
    // Hour and minute padded to two digits, with 00 seconds: 9 and 5 give 090500.
    const FieldCase cases[] = {
        {6, 30, u"063000"},
        {0, 0, u"000000"},
        {23, 59, u"235900"},
        {9, 5, u"090500"},
    };
    SetTime(u"12:00:00");
    for (const FieldCase& c : cases) {
        SetControlState(ALARM_HOUR_FIELD, c.hour);
        SetControlState(ALARM_MINUTE_FIELD, c.minute);
        AlarmButtonPressed();
        EXPECT_EQ(alarmState.alarmText, c.alarmText);
        // Switches the alarm off again, so that the next case's press switches it on and reads the
        // fields anew.
        AlarmButtonPressed();
    }
}

}  // namespace

namespace {

// The hour and minute fields take only whole numbers in their ranges: what
// the user types is what the alarm reads, and nothing else gets in.
using AlarmFieldTest = ClockFixture;

// Select-all plus Backspace empties the hour field; switching on restores its last value, 6 from
// SetUp, so the alarm reads 063000.
TEST_F(AlarmFieldTest, EmptiedFieldTakesBackItsValueWhenTheAlarmIsSwitchedOn)
{
    QWidget* hour = ControlWidget(ALARM_HOUR_FIELD);
    QTest::keyClick(hour, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(hour, Qt::Key_Backspace);
    ASSERT_EQ(ControlText(ALARM_HOUR_FIELD), u"");

    SetTime(u"12:00:00");
    AlarmButtonPressed();
    EXPECT_EQ(alarmState.alarmText, u"063000");
    EXPECT_EQ(ControlText(ALARM_HOUR_FIELD), u"6");
}

TEST_F(AlarmFieldTest, TypedTextOutsideTheRangeIsRefused)
{
    struct Typing {
        int field;
        const char* keys;
        std::u16string shown;
    };
    // A key is dropped when the text would stop being a whole number in range. "123" stops at 12
    // because 123 > 23, and "60" stops at 6 because 60 > 59. For "2x4", the x is refused and then
    // "24" is refused too, so "2" remains.
    const Typing cases[] = {
        {ALARM_HOUR_FIELD, "123", u"12"},
        {ALARM_HOUR_FIELD, "7:", u"7"},
        {ALARM_HOUR_FIELD, "-5", u"5"},
        {ALARM_HOUR_FIELD, "2x4", u"2"},
        {ALARM_MINUTE_FIELD, "60", u"6"},
        {ALARM_MINUTE_FIELD, "59", u"59"},
    };
    for (const Typing& c : cases) {
        QWidget* field = ControlWidget(c.field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, c.keys);
        EXPECT_EQ(ControlText(c.field), c.shown) << "typed " << c.keys;
    }

    // What was typed is what the alarm is set to.
    SetTime(u"01:00:00");
    // The last case of each field stands: hour 2 from "2x4" and minute 59, hence 025900.
    AlarmButtonPressed();
    EXPECT_EQ(alarmState.alarmText, u"025900");
    EXPECT_TRUE(alarmState.armed);
}

}  // namespace
