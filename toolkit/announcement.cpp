#include "toolkit/announcement.h"

#include <QLabel>

AnnouncementBar::AnnouncementBar(QWidget* window) : QWidget(window)
{
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
}

Announcement::Announcement(AnnouncementBar* bar) : QWidget(bar), text(new QLabel(this))
{
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    text->setTextFormat(Qt::PlainText);
    text->setGeometry(0, 0, 0, 0);
}

// Hidden and shown again, so that the same message twice is spoken twice:
// the bridge reports each showing, which is what the screen reader reads.
void Announcement::Show(const QString& message)
{
    hide();
    text->setText(message);
    show();
}

static Announcement* AnnouncementOf(QWidget* window)
{
    for (QObject* child : window->children()) {
        if (auto* bar = dynamic_cast<AnnouncementBar*>(child)) {
            for (QObject* grandChild : bar->children()) {
                if (auto* announcement = dynamic_cast<Announcement*>(grandChild))
                    return announcement;
            }
        }
    }
    // Made at the first announcement: a window that never announces carries
    // none. Made after the bar is shown, the notification starts hidden, so
    // that its first showing is the first message.
    auto* bar = new AnnouncementBar(window);
    bar->show();
    return new Announcement(bar);
}

void Announce(QWidget* window, const QString& text)
{
    if (window == nullptr || text.isEmpty())
        return;
    AnnouncementOf(window)->Show(text);
}
