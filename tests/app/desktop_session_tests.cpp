#include <QWidget>
#include <string>
#include <vector>

#include "../toolkit/heard_announcements.h"
#include "app/alarm_notification.h"
#include "app/desktop_session.h"
#include "app/event_loop.h"
#include "app/media_controls.h"
#include "channels/channel_rows.h"
#include "channels/paused_rows.h"
#include "desktop/session_bus.h"
#include "program_fixture.h"
#include "sound/loopback_sound_output.h"
#include "toolkit/controls.h"
#include "toolkit/widget_access.h"

namespace {

class DesktopSessionTest : public ProgramOnLoopbackTest {
protected:
    static void Request(MediaRequest request) { Handle({EventKind::MediaRequest, static_cast<int>(request)}); }

    // Rows marked playing, with their slots playing and the playing picture.
    static std::vector<int> PlayingRows()
    {
        std::vector<int> rows;
        for (int r = 1; r <= ROW_COUNT; ++r) {
            const auto slot = InspectSlot(RowSlot(r));
            const bool sounding = slot.has_value() && slot->playing;
            EXPECT_EQ(sounding, RowPlaying[r] != 0) << "row " << r;
            EXPECT_EQ(ControlPicture(RowPlayButton(r)), RowPlaying[r] ? PICTURE_PLAYING : PICTURE_PLAY) << "row " << r;
            if (RowPlaying[r])
                rows.push_back(r);
        }
        return rows;
    }

    static void RingAlarm()
    {
        SetControlText(ALARM_BUTTON, u"Disable Alarm");
        alarmState.enabled = true;
        alarmState.armed = true;
        alarmState.alarmText = u"063000";
        AlarmTick(u"06:30:01", u"06:30:00");
        Handle({EventKind::TimerTick, CLOCK_TIMER});
        ASSERT_TRUE(alarmState.ringing);
    }
};

const std::u16string BOTH = u"Generate 440Hz Sine Wave, Clock Ticking";

TEST_F(DesktopSessionTest, PausePlayAndStopActOnTheRowsAsTheirButtonsDo)
{
    Choose(1, u"Generate 440Hz Sine Wave");
    Choose(3, u"Clock Ticking");
    Press(RowPlayButton(1));
    Press(RowPlayButton(3));
    EXPECT_EQ(PlayingRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(ShownMediaState().status, PlaybackStatus::Playing);
    EXPECT_EQ(ShownMediaState().title, BOTH);

    // Pause stops both and remembers them; a second Pause forgets nothing.
    Request(MediaRequest::Pause);
    Request(MediaRequest::Pause);
    EXPECT_EQ(PlayingRows(), std::vector<int>{});
    EXPECT_EQ(ShownMediaState().status, PlaybackStatus::Paused);
    EXPECT_EQ(ShownMediaState().title, BOTH);

    Request(MediaRequest::Play);
    EXPECT_EQ(PlayingRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(ShownMediaState().status, PlaybackStatus::Playing);

    Request(MediaRequest::PlayPause);
    EXPECT_EQ(PlayingRows(), std::vector<int>{});
    EXPECT_EQ(ShownMediaState().status, PlaybackStatus::Paused);
    Request(MediaRequest::PlayPause);
    EXPECT_EQ(PlayingRows(), (std::vector<int>{1, 3}));

    // Stop forgets: Play afterwards has nothing to bring back.
    Request(MediaRequest::Stop);
    Request(MediaRequest::Play);
    EXPECT_EQ(PlayingRows(), std::vector<int>{});
    EXPECT_EQ(ShownMediaState(), MediaState{});
}

// A run of requests that piles up in the queue is handled as the one
// request it folds into: from each state the player can be in, every run of
// up to three playback requests, handled one by one and folded, leaves the
// same rows playing, the same rows remembered and the same status.
TEST_F(DesktopSessionTest, AFoldedRunOfRequestsLeavesWhatTheRunLeaves)
{
    Choose(1, u"Generate 440Hz Sine Wave");
    Choose(2, u"Generate 432Hz Sine Wave");
    enum class Start { Playing, Paused, Stopped };
    const auto reach = [](Start start) {
        Request(MediaRequest::Stop);
        if (start == Start::Stopped)
            return;
        Press(RowPlayButton(1));
        Press(RowPlayButton(2));
        if (start == Start::Paused)
            Request(MediaRequest::Pause);
    };
    const auto outcome = [] {
        std::string text;
        for (const int r : PlayingRows())
            text += "playing " + std::to_string(r) + ", ";
        for (int r = 1; r <= ROW_COUNT; ++r)
            text += PausedRows()[r] ? "paused " + std::to_string(r) + ", " : "";
        return text + "status " + std::to_string(static_cast<int>(ShownMediaState().status));
    };
    const MediaRequest requests[] = {MediaRequest::Play, MediaRequest::Pause, MediaRequest::PlayPause,
                                     MediaRequest::Stop};
    std::vector<std::vector<MediaRequest>> runs;
    std::vector<std::vector<MediaRequest>> shorter = {{}};
    for (int length = 1; length <= 3; ++length) {
        std::vector<std::vector<MediaRequest>> longer;
        for (const std::vector<MediaRequest>& run : shorter) {
            for (const MediaRequest request : requests) {
                longer.push_back(run);
                longer.back().push_back(request);
            }
        }
        runs.insert(runs.end(), longer.begin(), longer.end());
        shorter = longer;
    }
    for (const Start start : {Start::Playing, Start::Paused, Start::Stopped}) {
        for (const std::vector<MediaRequest>& run : runs) {
            std::string name = "from " + std::to_string(static_cast<int>(start)) + ":";
            std::optional<MediaRequest> folded;
            for (const MediaRequest request : run) {
                name += " " + std::to_string(static_cast<int>(request));
                folded = CombinePlaybackRequests(folded, request);
            }
            reach(start);
            for (const MediaRequest request : run)
                Request(request);
            const std::string oneByOne = outcome();
            reach(start);
            if (folded)
                Request(*folded);
            EXPECT_EQ(outcome(), oneByOne) << name;
        }
    }
}

TEST_F(DesktopSessionTest, ARowPlayedFromTheWindowEndsThePause)
{
    Press(RowPlayButton(1));
    Request(MediaRequest::Pause);
    Choose(2, u"Clock Ticking");
    Press(RowPlayButton(2));
    EXPECT_EQ(ShownMediaState().status, PlaybackStatus::Playing);
    EXPECT_EQ(ShownMediaState().title, u"Clock Ticking");
    Press(RowStopButton(2));
    EXPECT_EQ(ShownMediaState().status, PlaybackStatus::Stopped);
    Request(MediaRequest::Play);
    EXPECT_EQ(PlayingRows(), std::vector<int>{});
}

// The title names what plays: a new choice in a playing row changes nothing
// until play is pressed, which makes a new track.
TEST_F(DesktopSessionTest, TheTitleNamesWhatTheRowsPlay)
{
    Choose(1, u"Clock Ticking");
    Press(RowPlayButton(1));
    const std::string firstTrack = ShownMediaState().trackId;
    EXPECT_FALSE(firstTrack.empty());

    Choose(1, u"Generate 440Hz Sine Wave");
    Press(RowSelector(1));
    EXPECT_EQ(ShownMediaState().title, u"Clock Ticking");
    EXPECT_EQ(ShownMediaState().trackId, firstTrack);

    Press(RowPlayButton(1));
    EXPECT_EQ(ShownMediaState().title, u"Generate 440Hz Sine Wave");
    EXPECT_NE(ShownMediaState().trackId, firstTrack);
}

TEST_F(DesktopSessionTest, MediaControlsLeaveARingingAlarmToItsButton)
{
    Press(RowPlayButton(1));
    RingAlarm();
    for (const MediaRequest request : {MediaRequest::Pause, MediaRequest::Stop, MediaRequest::PlayPause}) {
        Request(request);
        EXPECT_TRUE(alarmState.ringing);
        EXPECT_EQ(ControlText(ALARM_BUTTON), u"ALARM");
        const auto slot = InspectSlot(ALARM_SLOT);
        EXPECT_TRUE(slot.has_value() && slot->playing);
    }
}

// What a screen reader says when the alarm starts ringing, wherever the
// focus is, and finds on the alarm button while it rings.
TEST_F(DesktopSessionTest, ARingingAlarmTellsAssistiveTechnologyUntilSilenced)
{
    HeardAnnouncements heard;
    RingAlarm();
    const QString ringing = "The alarm set for 06:30 is ringing. Press the ALARM button to silence it.";
    EXPECT_EQ(heard.Take(), std::vector<QString>{ringing});
    EXPECT_EQ(ControlWidget(ALARM_BUTTON)->accessibleDescription(), ringing);

    // Further ticks while it rings say nothing more.
    Handle({EventKind::TimerTick, CLOCK_TIMER});
    EXPECT_TRUE(heard.Take().empty());

    Press(ALARM_BUTTON);
    EXPECT_FALSE(alarmState.ringing);
    EXPECT_EQ(ControlWidget(ALARM_BUTTON)->accessibleDescription(), "");
    EXPECT_EQ(heard.Take(), std::vector<QString>{"Alarm off"});
}

// Each press of a row's button or the alarm button is followed by the state
// it left, in a word or two; the media controls' changes and presses of
// other controls say nothing.
TEST_F(DesktopSessionTest, PressesOfThePlayStopAndAlarmButtonsAreSpoken)
{
    HeardAnnouncements heard;
    struct Step {
        int control;
        std::vector<QString> spoken;
    };
    const Step steps[] = {
        {RowPlayButton(1), {"Playing"}},
        {RowPlayButton(1), {"Playing"}},
        {RowStopButton(1), {"Stopped"}},
        {RowStopButton(1), {"Stopped"}},
        {RowPlayButton(ROW_COUNT), {"Playing"}},
        {ALARM_BUTTON, {"Alarm on, 06:30"}},
        {ALARM_BUTTON, {"Alarm off"}},
        {RowRate(1), {}},
        {RowSelector(2), {}},
        {HELP_BUTTON, {}},
    };
    for (const Step& step : steps) {
        Press(step.control);
        EXPECT_EQ(heard.Take(), step.spoken) << "control " << step.control;
    }
    CloseWindow(HELP_WINDOW);

    Request(MediaRequest::Pause);
    Request(MediaRequest::Play);
    Request(MediaRequest::Stop);
    EXPECT_TRUE(heard.Take().empty());
}

struct NotificationAnswerCase {
    const char* name;
    void (*meanwhile)();  // what happened between the ring and the answer
    EventKind answer;
    const char16_t* caption;  // the alarm button's afterwards
};

// An answer from the ringing alarm's notification, handled by the loop
// after whatever was queued before it: "Silence" silences the ring it was
// shown for as the ALARM button does, and nothing else.
TEST_F(DesktopSessionTest, TheNotificationSilencesOnlyItsOwnRing)
{
    const NotificationAnswerCase cases[] = {
        {"still ringing", [] {}, EventKind::NotificationAction, u"Enable Alarm"},
        {"silenced in the window first", [] { Press(ALARM_BUTTON); }, EventKind::NotificationAction, u"Enable Alarm"},
        {"silenced and switched on again",
         [] {
             Press(ALARM_BUTTON);
             Press(ALARM_BUTTON);
         },
         EventKind::NotificationAction, u"Disable Alarm"},
        {"silenced, and ringing again",
         [] {
             Press(ALARM_BUTTON);
             RingAlarm();
         },
         EventKind::NotificationAction, u"ALARM"},
        {"the notification clicked", [] {}, EventKind::NotificationActivated, u"ALARM"},
    };
    for (const NotificationAnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        RingAlarm();
        const int ring = AlarmRing();
        c.meanwhile();
        Handle({c.answer, ring});
        EXPECT_EQ(ControlText(ALARM_BUTTON), c.caption);
        const bool ringing = c.caption == std::u16string_view(u"ALARM");
        EXPECT_EQ(alarmState.ringing, ringing);
        const auto slot = InspectSlot(ALARM_SLOT);
        EXPECT_EQ(slot.has_value() && slot->playing, ringing);
        // Back to off for the next case.
        while (ControlText(ALARM_BUTTON) != u"Enable Alarm")
            Press(ALARM_BUTTON);
    }
}

struct ReasonCase {
    bool rowsPlaying;
    bool enabled;
    bool ringing;
    bool sleepTimer;   // set to stop the sounds at 23:40
    const char16_t* reason;  // nullptr: the machine may suspend
};

TEST(SuspendReasonTest, NamesWhatKeepsTheMachineAwake)
{
    const ReasonCase cases[] = {
        {false, false, false, false, nullptr},
        {true, false, false, false, u"Playing sounds"},
        {false, true, false, false, u"Alarm set for 06:30"},
        {true, true, false, false, u"Playing sounds, alarm set for 06:30"},
        {false, false, true, false, u"Alarm ringing"},
        {true, false, true, false, u"Playing sounds, alarm ringing"},
        {true, false, false, true, u"Playing sounds until 23:40"},
        {true, true, false, true, u"Playing sounds until 23:40, alarm set for 06:30"},
        {true, false, true, true, u"Playing sounds until 23:40, alarm ringing"},
        {false, false, false, true, nullptr},
        {false, true, false, true, u"Alarm set for 06:30"},
    };
    for (const ReasonCase& c : cases) {
        AlarmState alarm;
        alarm.enabled = c.enabled;
        alarm.ringing = c.ringing;
        alarm.alarmText = u"063000";
        const std::optional<std::u16string> stopAt = c.sleepTimer ? std::optional<std::u16string>(u"23:40") : std::nullopt;
        const std::optional<std::u16string> reason = SuspendReason(c.rowsPlaying, alarm, stopAt);
        if (c.reason == nullptr)
            EXPECT_FALSE(reason.has_value()) << c.rowsPlaying << c.enabled << c.ringing << c.sleepTimer;
        else
            EXPECT_EQ(reason, std::u16string(c.reason)) << c.rowsPlaying << c.enabled << c.ringing << c.sleepTimer;
    }
    EXPECT_EQ(AlarmTimeText(u"000000"), u"00:00");
    EXPECT_EQ(AlarmTimeText(u"235900"), u"23:59");
}

}  // namespace
