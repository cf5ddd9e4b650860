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

// The name is read from the message rather than set on the widget: setting
// it would raise a name change, which the bridge passes on in a form Orca 43
// fails on.
QString AnnouncementAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return static_cast<const Announcement*>(widget())->Message();
    return QAccessibleWidget::text(t);
}
