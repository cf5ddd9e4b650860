/*
 * Gives the announcement bar the status-bar role and its single notification the notification
 * role.
 */
#include "toolkit/accessible_announcement.h"

#include "toolkit/announcement.h"

AnnouncementBarAccessible::AnnouncementBarAccessible(AnnouncementBar* bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar)
{
}

AnnouncementAccessible::AnnouncementAccessible(Announcement* announcement)
    : QAccessibleWidget(announcement, QAccessible::Notification)
{
}
