/*
 * Acts only when the time text changed, giving the alarm the new and the previously shown text
 * before the label updates.
 */
#include "clock/clock_tick.h"

#include "clock/alarm.h"
#include "clock/time_text.h"
#include "numbering/numbering.h"
#include "toolkit/controls.h"

void ClockTick()
{
    const std::u16string now = CurrentTimeText();
    const std::u16string shown = ControlText(CLOCK_LABEL);
    if (now == shown)
        return;
    AlarmTick(now, shown);
    SetControlText(CLOCK_LABEL, now);
}
