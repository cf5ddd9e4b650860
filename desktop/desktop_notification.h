#pragma once

#include <string>

// A notification on the desktop (org.freedesktop.Notifications on the
// session bus): the bubble or banner that desktops show outside the
// program's window and screen readers read out. The program shows at most
// one at a time. Where no notification service answers, or it answers with
// an error, nothing is shown and nothing else changes.
//
// Every function is called from the program's one thread. Every call to the
// service is asynchronous: a slow or hung desktop never holds up the window.
// What the user does with the notification reaches the program later as a
// NotificationAction or NotificationActivated event, through the same queue
// as the user's actions in the window, numbered with the notification's tag.

// What a notification says and offers.
struct NotificationContent {
    std::u16string appName;    // the program's name, as the desktop shows it
    std::string desktopEntry;  // the desktop entry's file name without ".desktop"; also the icon's name
    std::u16string summary;    // one short line
    // What to do: `body` where the desktop offers the notification's action,
    // `bodyWithoutAction` where it offers no actions at all.
    std::u16string body;
    std::u16string bodyWithoutAction;
    std::u16string actionLabel;  // the one action (a NotificationAction event)
    std::u16string openLabel;    // clicking the notification itself (a NotificationActivated event)
    std::string category;        // a category name for the desktop's rules, or empty
};

// Starts listening for the answers of the desktop's notification service
// on the session bus. Returns false when there is no session bus; until it
// has succeeded every other function here does nothing.
bool ConnectNotifications();

// Shows `content` as the program's notification, numbered `tag`, and keeps
// it until it is withdrawn: critical urgency, which desktops keep on screen,
// and no sound of the desktop's own. A notification with another tag is
// withdrawn first; the same tag again changes nothing. A tag that the user
// dismissed, or that the desktop could not show, is not shown again.
void ShowNotification(int tag, const NotificationContent& content);

// Takes the notification off the desktop. One whose number has not come
// back yet is taken off as soon as it comes.
void WithdrawNotification();

// Takes the notification off the desktop without waiting for anything (the
// request is sent and not answered), stops listening and forgets all. For
// the end of the program: a notification left behind would offer an action
// nobody answers.
void DisconnectNotifications();
