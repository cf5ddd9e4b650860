#pragma once

#include <string_view>

#include "clock/alarm.h"
#include "desktop/desktop_notification.h"

// A ringing alarm on the desktop, outside the window: a notification that
// says the alarm's time and how to silence it, with a "Silence" action that
// works as the ALARM button does, withdrawn when the alarm stops ringing.
// Each ring has a number of its own, the notification's tag, so that an
// answer to one ring's notification reaches no other ring. Every function
// runs on the program's one thread.

// The notification of an alarm set for `alarmText` ("063000").
NotificationContent AlarmNotification(std::u16string_view alarmText);

// Shows the notification when the alarm starts ringing and withdraws it
// when it stops; called when `alarm.ringing` has changed.
void ShowAlarmNotification(const AlarmState& alarm);

// The number of the latest ring, 0 before the first.
int AlarmRing();

// The notification's "Silence": silences the alarm as its button does, when
// the ring it was shown for still rings. An answer that comes after that
// ring was silenced (the button pressed in the window meanwhile, perhaps
// even to switch the alarm on again) does nothing.
void AlarmNotificationSilence(int ring);

// The notification itself clicked: shows the main window, with its ALARM
// button. It does not silence: a sleepy tap on a banner must not end an
// alarm that only a deliberate choice may end.
void AlarmNotificationClicked(int ring);
