/*
 * Brings the desktop up to date after each event. Row titles are noted first, so the media state
 * built next names what each row started with. Then the media state, the suspend reason and the
 * ringing alarm's attention, alert and notification are sent, each only when it differs from the
 * copy last shown in this file's statics. Finally the user's change is spoken. ResetDesktopSession
 * clears those copies, withdraws the notification and forgets paused rows.
 */
#include "app/desktop_session.h"

#include <array>
#include <string>

#include "app/alarm_notification.h"
#include "app/media_controls.h"
#include "app/sleep_timer_handlers.h"
#include "app/spoken_changes.h"
#include "channels/channel_rows.h"
#include "channels/paused_rows.h"
#include "desktop/session_bus.h"
#include "desktop/window_attention.h"
#include "numbering/numbering.h"
#include "sound/desktop_volume.h"
#include "toolkit/control_alert.h"
#include "toolkit/controls.h"

// The name each row was last played with: a row plays what its selector
// showed at the press, whatever the selector shows later.
static std::array<std::u16string, ROW_COUNT + 1> rowTitles;
// Each row's playing flag at the previous event; comparing against it finds rows that have just
// started. Index 0 is unused.
static std::array<unsigned char, ROW_COUNT + 1> rowsSeenPlaying{};
static MediaState shownMedia;
static unsigned trackNumber = 0;
static bool shownRinging = false;

const MediaState& ShownMediaState() { return shownMedia; }

void ResetDesktopSession()
{
    rowTitles = {};
    rowsSeenPlaying = {};
    shownMedia = MediaState{};
    shownRinging = false;
    WithdrawNotification();
    ForgetPausedRows();
}

std::u16string AlarmTimeText(std::u16string_view alarmText)
{
    // Hour text, minute text, "00": the seconds go, a colon parts the rest.
    std::u16string time(alarmText.substr(0, alarmText.size() >= 2 ? alarmText.size() - 2 : 0));
    if (time.size() >= 3)
        time.insert(time.size() - 2, u":");
    return time;
}

std::optional<std::u16string> SuspendReason(bool rowsPlaying, const AlarmState& alarm,
                                            const std::optional<std::u16string>& soundsStopAt)
{
    // Both alarm parts start with "alarm", capitalised when they stand alone.
    std::u16string alarmPart;
    if (alarm.ringing)
        alarmPart = u"alarm ringing";
    else if (alarm.enabled)
        alarmPart = u"alarm set for " + AlarmTimeText(alarm.alarmText);
    if (rowsPlaying) {
        const std::u16string playing = soundsStopAt ? u"Playing sounds until " + *soundsStopAt : u"Playing sounds";
        return alarmPart.empty() ? playing : playing + u", " + alarmPart;
    }
    if (alarmPart.empty())
        return std::nullopt;
    // Capitalised only when it stands alone: "Alarm ringing", but "Playing sounds, alarm ringing".
    alarmPart[0] = u'A';
    return alarmPart;
}

static void NoteRowTitles(const Event& event)
{
    const int pressed = event.kind == EventKind::ControlEvent ? RowOf(RowColumn::PlayButton, event.number) : 0;
    for (int r = 1; r <= ROW_COUNT; ++r) {
        // A row pressed again while playing counts as started, so it takes the selector's current
        // name.
        const bool started = RowPlaying[r] && (!rowsSeenPlaying[r] || r == pressed);
        if (started)
            rowTitles[r] = ControlText(RowSelector(r));
        rowsSeenPlaying[r] = RowPlaying[r];
    }
}

static MediaState CurrentMediaState()
{
    MediaState state;
    const bool playing = AnyRowPlaying();
    std::u16string title;
    for (int r = 1; r <= ROW_COUNT; ++r) {
        // While any row plays, the title lists the playing rows; otherwise it lists the remembered
        // paused rows and the status is Paused. With neither, the title is empty and the status
        // keeps MediaState's default.
        const bool shown = playing ? RowPlaying[r] != 0 : PausedRows()[r];
        if (!shown)
            continue;
        if (!title.empty())
            title += u", ";
        title += rowTitles[r];
    }
    if (playing)
        state.status = PlaybackStatus::Playing;
    else if (!title.empty())
        state.status = PlaybackStatus::Paused;
    state.title = title;
    // Without a stream on a server the sound plays at its full level.
    state.volume = DesktopVolume().value_or(1.0);
    return state;
}

static void ShowMediaState()
{
    MediaState state = CurrentMediaState();
    // A new set of sounds is a new track to the desktop.
    if (state.title != shownMedia.title && !state.title.empty())
        ++trackNumber;
    if (!state.title.empty())
        state.trackId = "/org/hushmere/Hushmere/Sounds/" + std::to_string(trackNumber);
    // Compared after the track id is set, so an unchanged state publishes nothing.
    if (state == shownMedia)
        return;
    shownMedia = state;
    PublishMediaState(state);
}

static void ShowRinging()
{
    // Only a change passes, so ShowAlarmNotification runs once when ringing starts and once when
    // it stops, giving each ring one number.
    if (alarmState.ringing == shownRinging)
        return;
    shownRinging = alarmState.ringing;
    SetWindowAttention(MAIN_WINDOW, shownRinging ? Attention::Demanded : Attention::None);
    SetControlAlert(ALARM_BUTTON, shownRinging ? u"The alarm set for " + AlarmTimeText(alarmState.alarmText) +
                                                     u" is ringing. Press the ALARM button to silence it."
                                               : u"");
    ShowAlarmNotification(alarmState);
}

void ShowDesktopSession(const Event& event)
{
    NoteRowTitles(event);
    // Playing rows make the paused rows stale, so Play from the media controls cannot bring them
    // back.
    if (AnyRowPlaying())
        ForgetPausedRows();
    ShowMediaState();
    InhibitSuspend(SuspendReason(AnyRowPlaying(), alarmState, SoundsStopAt()));
    ShowRinging();
    SpeakUserChange(event);
}
