#include "app/spoken_changes.h"

#include "app/desktop_session.h"
#include "channels/channel_rows.h"
#include "clock/alarm.h"
#include "numbering/numbering.h"
#include "toolkit/controls.h"

// Short on purpose: the user knows which button was pressed, and the next
// key may cut the speech off.
std::u16string SpokenChange(int control)
{
    if (const int r = RowOf(RowColumn::PlayButton, control))
        return RowPlaying[r] ? u"Playing" : u"Stopped";
    if (RowOf(RowColumn::StopButton, control) != 0)
        return u"Stopped";
    if (control == ALARM_BUTTON)
        return alarmState.enabled ? u"Alarm on, " + AlarmTimeText(alarmState.alarmText) : u"Alarm off";
    return {};
}

void SpeakUserChange(const Event& event)
{
    if (event.kind == EventKind::ControlEvent)
        AnnounceControlChange(event.number, SpokenChange(event.number));
}
