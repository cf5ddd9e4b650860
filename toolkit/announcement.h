#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A window's spoken announcements. Qt 6.4's bridge to AT-SPI hands a
// screen reader a change of a control's name or description in a form that
// Orca 43 cannot read, and drops Qt's alert events; what does reach Orca is
// an object that shows. So each window that announces gets a status bar of
// no size holding one notification: the notification shows again with every
// message, and Orca speaks it at once, whichever control has the focus and
// even while another window is active. A notification inside a status bar
// is spoken as its text alone, without a role word before it. The message
// is a label in the notification, not the notification's name: Orca takes
// the labels' text into its list of past notifications and onto a braille
// display. None of these widgets draws anything or takes the focus.

// The status bar: the notification's parent.
class AnnouncementBar : public QWidget {
public:
    explicit AnnouncementBar(QWidget* window);
};

// The notification, holding the message's label.
class Announcement : public QWidget {
public:
    explicit Announcement(AnnouncementBar* bar);

    void Show(const QString& message);

private:
    QLabel* text;
};

// Has a screen reader say `text` now, from `window` (a top-level widget);
// an empty text says nothing. Event thread only.
void Announce(QWidget* window, const QString& text);
