#pragma once

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

// Keeps, while it lives, what a screen reader hears announced: the text of
// each notification inside a status bar (its name and its labels) as it
// shows. Qt raises the
// accessibility event that the AT-SPI bridge passes on together with the
// widget's show event; the offscreen platform has no bridge to watch, so the
// show events are watched instead.
class HeardAnnouncements : public QObject {
public:
    HeardAnnouncements() { QApplication::instance()->installEventFilter(this); }
    ~HeardAnnouncements() override { QApplication::instance()->removeEventFilter(this); }

    // What was heard since the last call, in order.
    std::vector<QString> Take() { return std::exchange(heard, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(watched);
        if (shown == nullptr || shown->role() != QAccessible::Notification)
            return false;
        QAccessibleInterface* parent = shown->parent();
        if (parent == nullptr || parent->role() != QAccessible::StatusBar)
            return false;
        QString text = shown->text(QAccessible::Name);
        for (int i = 0; i < shown->childCount(); ++i) {
            if (shown->child(i)->role() == QAccessible::StaticText)
                text += shown->child(i)->text(QAccessible::Name);
        }
        heard.push_back(text);
        return false;
    }

private:
    std::vector<QString> heard;
};
