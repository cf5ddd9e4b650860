#pragma once

#include <QAccessibleWidget>

class Announcement;
class AnnouncementBar;

// The window's announcements as a screen reader meets them (announcement.h
// says why): a status bar, and in it a notification holding the message's
// label.
class AnnouncementBarAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementBarAccessible(AnnouncementBar* bar);
};

class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(Announcement* announcement);
};
