#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/desktop_session.h"
#include "app/event_loop.h"
#include "app/sleep_timer_handlers.h"
#include "app/window_menu.h"
#include "channels/catalogue.h"
#include "channels/channel_rows.h"
#include "channels/paused_rows.h"
#include "clock/alarm.h"
#include "clock/sleep_fade.h"
#include "desktop/session_bus.h"
#include "program_fixture.h"
#include "sound/loopback_sound_output.h"
#include "sound/volume_table.h"
#include "toolkit/controls.h"

namespace {

using namespace std::chrono_literals;

constexpr int RATE = LOOPBACK_RATE;
constexpr std::size_t STEP_FRAMES = RATE / 10;  // 100 ms
constexpr std::size_t RETURN_STEP_FRAMES = RATE / 20;  // 50 ms, the return's own ticks

double Db(double gain) { return 20.0 * std::log10(gain); }

// The main window on a loopback sound output, with the sleep timer's clock
// in the test's hand: hours pass in no time, and each event goes through
// the program's own handlers and the step after them, as in the loop. The
// sleep timer's own timer runs on real time, so the test brings its ticks
// where they fall due on the test's clock.
class SleepTimerRunTest : public ProgramOnLoopbackTest {
protected:
    static inline SleepTime now{};
    SleepTime started{};

    void SetUp() override
    {
        ProgramOnLoopbackTest::SetUp();
        now = SleepTime(std::chrono::hours(500));
        started = now;
        SetSleepClock([] { return now; });
    }

    void TearDown() override
    {
        ResetSleepTimer();
        SetSleepClock(nullptr);
        ProgramOnLoopbackTest::TearDown();
    }

    static void Command(int command) { Handle({EventKind::MenuCommand, command}); }

    static void MoveVolume(int r, int position)
    {
        SetControlState(RowVolume(r), position);
        Press(RowVolume(r));
    }

    // The clock's tick, and the sleep timer's own where it falls due: at
    // the end, and every 50 ms while the level comes back, up to the tick
    // that finds it back.
    static void Ticks(bool clockTick)
    {
        if (clockTick)
            Handle({EventKind::TimerTick, CLOCK_TIMER});
        const SleepTimer& timer = CurrentSleepTimer();
        if (SleepTimeIsUp(timer, now) || SleepLevelReturning(timer, now - 50ms))
            Handle({EventKind::TimerTick, SLEEP_TIMER});
    }

    static std::vector<float> Render(std::size_t frames)
    {
        std::vector<float> mix(frames * 2);
        RenderLoopback(mix.data(), frames);
        return mix;
    }

    static double RmsDb(const std::vector<float>& mix)
    {
        double sum = 0.0;
        for (const float sample : mix)
            sum += static_cast<double>(sample) * sample;
        return 10.0 * std::log10(sum / static_cast<double>(mix.size()));
    }

    // Row 1 plays the 440 Hz sine at volume 100 and row 2 the same at
    // volume 50, started together: one steady tone, 44 periods in each
    // 100 ms, whose level every step measures exactly.
    static void PlayTwoRows()
    {
        Choose(1, u"Generate 440Hz Sine Wave");
        Choose(2, u"Generate 440Hz Sine Wave");
        SetControlState(RowVolume(2), 50);
        Press(RowPlayButton(1));
        Press(RowPlayButton(2));
    }

    SleepTime At(double seconds) const
    {
        return started + std::chrono::duration_cast<SleepTime>(std::chrono::duration<double>(seconds));
    }
};

// Fifteen minutes chosen with two rows playing: full level until five
// minutes before the end, then a fall that never rises, by less than 1 dB
// from one 100 ms to the next down to 80 dB below (the level moves on the
// clock's ticks, every 200 ms), 30 dB down halfway, and
// digital silence from the end on, where both rows stop as their stop
// buttons do and are remembered, so that Play brings them back at their
// own level.
TEST_F(SleepTimerRunTest, TheRowsFadeEvenlyToSilenceAtTheEndAndPlayBringsThemBack)
{
    PlayTwoRows();
    const double full = RmsDb(Render(STEP_FRAMES));
    Command(SleepChoiceCommand(0));
    ASSERT_EQ(CurrentSleepTimer().end, At(900));

    now = At(599);
    std::vector<double> levels;  // dB below full, one each 100 ms
    for (int step = 0; now < At(900); ++step) {
        Ticks(step % 2 == 0);  // the clock ticks every 200 ms
        levels.push_back(RmsDb(Render(STEP_FRAMES)) - full);
        now += 100ms;
    }
    ASSERT_EQ(levels.size(), 3010u);
    for (std::size_t i = 0; i <= 10; ++i)
        EXPECT_NEAR(levels[i], 0.0, 0.01) << "before the fade, at " << 599 + i / 10.0 << " s";
    EXPECT_NEAR(levels[1510], Db(SleepFadeGain(0.5)), 0.1) << "halfway";
    // Below 90 dB down OpenAL Soft leaves out whatever falls under its
    // threshold of silence, 100 dB below full scale, in pieces.
    for (std::size_t i = 11; i < levels.size() && levels[i - 1] > -90.0; ++i) {
        const double at = 599 + static_cast<double>(i) / 10.0;
        ASSERT_LE(levels[i], levels[i - 1] + 0.01) << "rises at " << at << " s";
        if (levels[i] > -80.0) {
            ASSERT_LT(levels[i - 1] - levels[i], 1.0) << "falls by a step at " << at << " s";
        }
    }

    // The end.
    EXPECT_EQ(now, At(900));
    Ticks(false);
    const std::vector<float> after = Render(STEP_FRAMES);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float s) { return s == 0.0f; })) << "sound after the end";
    for (const int r : {1, 2}) {
        EXPECT_EQ(RowPlaying[r], 0) << r;
        EXPECT_TRUE(PausedRows()[r]) << r;
        EXPECT_EQ(ControlPicture(RowPlayButton(r)), PICTURE_PLAY) << r;
    }
    EXPECT_EQ(ShownMediaState().status, PlaybackStatus::Paused);
    EXPECT_FALSE(SleepTimerRunning(CurrentSleepTimer()));

    Handle({EventKind::MediaRequest, static_cast<int>(MediaRequest::Play)});
    ASSERT_TRUE(RowPlaying[1] && RowPlaying[2]);
    EXPECT_EQ(InspectSlot(RowSlot(1))->level, 1.0f);
    EXPECT_EQ(InspectSlot(RowSlot(2))->volume, 50);
    EXPECT_NEAR(RmsDb(Render(STEP_FRAMES)), full, 0.01);
}

// A row started during the fade joins at its level, and the rows' own
// volumes stay theirs, multiplied by it; the alarm's slot is never faded,
// and the end neither stops nor silences a ringing alarm.
TEST_F(SleepTimerRunTest, DuringTheFadeRowsKeepTheirVolumesAndTheAlarmRingsOnAtFullLevel)
{
    const VolumeTable volumes = BuildVolumeTable();
    const auto gainOf = [&](int volume) { return GainForAttenuation(AttenuationFor(volumes, volume)); };
    Press(RowPlayButton(1));
    Command(SleepChoiceCommand(0));
    now = At(750);
    Ticks(true);
    const float level = InspectSlot(RowSlot(1))->level;
    EXPECT_NEAR(level, SleepFadeGain(0.5), 1e-6);

    Press(RowPlayButton(3));
    EXPECT_EQ(InspectSlot(RowSlot(3))->level, level);
    EXPECT_FLOAT_EQ(InspectSlot(RowSlot(3))->gain, level);
    MoveVolume(1, 50);
    EXPECT_EQ(InspectSlot(RowSlot(1))->volume, 50);
    EXPECT_FLOAT_EQ(InspectSlot(RowSlot(1))->gain, gainOf(50) * level);

    SetControlText(ALARM_BUTTON, u"Disable Alarm");
    alarmState.enabled = true;
    alarmState.armed = true;
    alarmState.alarmText = u"063000";
    AlarmTick(u"06:30:01", u"06:30:00");
    ASSERT_TRUE(alarmState.ringing);
    const auto alarm = InspectSlot(ALARM_SLOT);
    ASSERT_TRUE(alarm.has_value() && alarm->playing);
    EXPECT_EQ(alarm->level, 1.0f);
    EXPECT_EQ(alarm->gain, 1.0f);

    for (now = At(750.2); now < At(900); now += 200ms)
        Ticks(true);
    now = At(900);
    Ticks(false);
    EXPECT_EQ(RowPlaying[1] + RowPlaying[3], 0);
    EXPECT_TRUE(alarmState.ringing);
    EXPECT_EQ(ControlText(ALARM_BUTTON), u"ALARM");
    const auto ringing = InspectSlot(ALARM_SLOT);
    ASSERT_TRUE(ringing.has_value() && ringing->playing);
    EXPECT_EQ(ringing->gain, 1.0f);
    // The rows' slots are at full level again for whatever plays next.
    Press(RowPlayButton(4));
    EXPECT_EQ(InspectSlot(RowSlot(4))->level, 1.0f);
}

struct CutShortCase {
    const char* name;
    int command;
    bool running;      // afterwards
    double endAt;      // seconds, when running
};

// Cut short halfway through the fade, 30 dB down, by "15 minutes more",
// "Off" or a new choice, the level comes back to full within a second of
// the command, evenly in decibels, never by more than twice its 1.5 dB in
// 50 ms: no jump. (Each change is spread over a mixing step, so nothing
// steps within the sound either.)
TEST_F(SleepTimerRunTest, AFadeCutShortComesBackWithinASecondWithoutAStep)
{
    const CutShortCase cases[] = {
        {"15 minutes more", SLEEP_MORE_COMMAND, true, 1800},
        {"Off", SLEEP_OFF_COMMAND, false, 0},
        {"30 minutes", SleepChoiceCommand(1), true, 750 + 1800},
    };
    Choose(1, u"Generate 440Hz Sine Wave");
    Press(RowPlayButton(1));
    const double full = RmsDb(Render(STEP_FRAMES));
    for (const CutShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        started = now + 10s;
        now = started;
        Command(SleepChoiceCommand(0));
        now = At(750);
        Ticks(true);
        Render(STEP_FRAMES);
        Command(c.command);
        std::vector<double> levels;
        for (int step = 0; step < 24; ++step) {  // 1.2 s in 50 ms
            levels.push_back(RmsDb(Render(RETURN_STEP_FRAMES)) - full);
            now += 50ms;
            Ticks(step % 4 == 3);
        }
        EXPECT_LT(levels.front(), -29.0);
        for (std::size_t i = 1; i < levels.size(); ++i) {
            EXPECT_GE(levels[i], levels[i - 1] - 0.01) << "falls at step " << i;
            EXPECT_LE(levels[i], levels[i - 1] + 3.0) << "jumps at step " << i;
        }
        EXPECT_NEAR(levels[10], -15.0, 2.0) << "halfway";
        // The last step, at 1 s, is spread over the next mixing step.
        EXPECT_GT(levels[20], -1.0) << "not back after 1 s";
        EXPECT_NEAR(levels[21], 0.0, 0.01) << "not back after 1.05 s";
        EXPECT_EQ(InspectSlot(RowSlot(1))->level, 1.0f);
        EXPECT_EQ(SleepTimerRunning(CurrentSleepTimer()), c.running);
        if (c.running) {
            EXPECT_EQ(CurrentSleepTimer().end, At(c.endAt));
        }
        Command(SLEEP_OFF_COMMAND);
    }
}

struct MenuLine {
    MenuEntryKind kind;
    std::u16string text;
    int command;
    bool chosen;
};

std::vector<MenuLine> SleepTimerLines()
{
    const ContextMenu menu = MainWindowMenu();
    EXPECT_EQ(menu.name, u"Hushmere menu");
    EXPECT_EQ(menu.entries.size(), 1u);
    if (menu.entries.empty())
        return {};
    EXPECT_EQ(menu.entries[0].kind, MenuEntryKind::Submenu);
    EXPECT_EQ(menu.entries[0].text, u"Sleep timer");
    std::vector<MenuLine> lines;
    for (const MenuEntry& entry : menu.entries[0].entries)
        lines.push_back({entry.kind, entry.text, entry.command, entry.chosen});
    return lines;
}

bool operator==(const MenuLine& a, const MenuLine& b)
{
    return a.kind == b.kind && a.text == b.text && a.command == b.command && a.chosen == b.chosen;
}

// The menu as it opens: "Off" marked while no timer runs; the running
// choice marked, "15 minutes more" and the minute the sounds stop in while
// one does (the wall clock shows 07:05:09).
TEST_F(SleepTimerRunTest, TheMenuShowsTheTimerAsItStands)
{
    const auto choices = [](int chosen) {
        std::vector<MenuLine> lines = {{MenuEntryKind::Choice, u"Off", SLEEP_OFF_COMMAND, chosen < 0}};
        const char16_t* texts[] = {u"15 minutes", u"30 minutes", u"45 minutes", u"1 hour", u"1 hour 30 minutes",
                                   u"2 hours"};
        for (int i = 0; i < SLEEP_CHOICE_COUNT; ++i)
            lines.push_back({MenuEntryKind::Choice, texts[i], SleepChoiceCommand(i), chosen == i});
        return lines;
    };
    const auto running = [&](int chosen, const char16_t* end) {
        std::vector<MenuLine> lines = choices(chosen);
        lines.push_back({MenuEntryKind::Separator, u"", 0, false});
        lines.push_back({MenuEntryKind::Command, u"15 minutes more", SLEEP_MORE_COMMAND, false});
        lines.push_back({MenuEntryKind::Note, std::u16string(u"Sounds stop at ") + end, 0, false});
        return lines;
    };
    EXPECT_EQ(SleepTimerLines(), choices(-1));
    Command(SleepChoiceCommand(1));
    EXPECT_EQ(SleepTimerLines(), running(1, u"07:35"));
    Command(SLEEP_MORE_COMMAND);
    EXPECT_EQ(SleepTimerLines(), running(1, u"07:50"));
    Command(SleepChoiceCommand(4));
    EXPECT_EQ(SleepTimerLines(), running(4, u"08:35"));
    Command(SLEEP_OFF_COMMAND);
    EXPECT_EQ(SleepTimerLines(), choices(-1));
}

}  // namespace
