/*
 * Builds and shows the ringing alarm's desktop notification, tagging each showing with a new ring
 * number kept in ringNumber. The notification's Silence answer acts only while the alarm still
 * rings and its tag is the latest ring. A click on the notification only raises the main window.
 */
#include "app/alarm_notification.h"

#include <string>

#include "app/desktop_session.h"
#include "assets/assets.h"
#include "numbering/numbering.h"
#include "toolkit/windows.h"

static int ringNumber = 0;

NotificationContent AlarmNotification(std::u16string_view alarmText)
{
    NotificationContent content;
    content.appName = u"Hushmere";
    content.desktopEntry = std::string(ApplicationId());
    content.summary = u"Alarm " + AlarmTimeText(alarmText);
    content.body = u"Press Silence here, or ALARM in the Hushmere window.";
    content.bodyWithoutAction = u"Press ALARM in the Hushmere window to silence it.";
    content.actionLabel = u"Silence";
    content.openLabel = u"Show Hushmere";
    content.category = "x-hushmere.alarm";
    return content;
}

void ShowAlarmNotification(const AlarmState& alarm)
{
    if (!alarm.ringing) {
        WithdrawNotification();
        return;
    }
    // Counted before showing, so the first ring is 1 and AlarmRing gives 0 until then.
    ++ringNumber;
    ShowNotification(ringNumber, AlarmNotification(alarm.alarmText));
}

int AlarmRing() { return ringNumber; }

void AlarmNotificationSilence(int ring)
{
    // A late answer to ring 2's notification while ring 3 rings, or after silencing, does nothing.
    if (alarmState.ringing && ring == ringNumber)
        AlarmButtonPressed();
}

void AlarmNotificationClicked(int) { RaiseWindow(MAIN_WINDOW); }
