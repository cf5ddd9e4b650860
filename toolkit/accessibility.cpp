#include "toolkit/accessibility.h"

#include <QAccessible>
#include <QComboBox>
#include <QPlainTextEdit>

#include "toolkit/accessible_announcement.h"
#include "toolkit/accessible_picture.h"
#include "toolkit/accessible_selector.h"
#include "toolkit/accessible_text_field.h"
#include "toolkit/announcement.h"
#include "toolkit/picture_control.h"

// Asked with each class name of an object, most derived first. The
// toolkit's only multi-line text field is the read-only one. A picture
// control has no meta-object of its own, so it arrives as a QLabel; other
// labels are left to Qt. The announcements' widgets arrive as QWidget.
static QAccessibleInterface* ToolkitAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox"))
        return new SelectorAccessible(static_cast<QComboBox*>(object));
    if (className == QLatin1String("QPlainTextEdit"))
        return new ReadOnlyTextAccessible(static_cast<QPlainTextEdit*>(object));
    if (className == QLatin1String("QLabel"))
        if (auto* picture = dynamic_cast<PictureControl*>(object))
            return new PictureAccessible(picture);
    if (className == QLatin1String("QWidget")) {
        if (auto* announcement = dynamic_cast<Announcement*>(object))
            return new AnnouncementAccessible(announcement);
        if (auto* bar = dynamic_cast<AnnouncementBar*>(object))
            return new AnnouncementBarAccessible(bar);
    }
    return nullptr;
}

void InstallAccessibleControls() { QAccessible::installFactory(ToolkitAccessible); }
