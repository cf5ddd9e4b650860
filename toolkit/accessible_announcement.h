#pragma once

#include <QAccessibleWidget>

class Announcement;
class AnnouncementBar;

// The window's announcements as a screen reader meets them (announcement.h
// says why): a status bar, and in it a notification named by its message.
class AnnouncementBarAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementBarAccessible(AnnouncementBar* bar);
};

class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(Announcement* announcement);

    QString text(QAccessible::Text t) const override;
};
