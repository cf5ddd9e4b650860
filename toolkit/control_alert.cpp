#include <QWidget>

#include "toolkit/announcement.h"
#include "toolkit/control_alert.h"
#include "toolkit/control_registry.h"
#include "toolkit/text_conversion.h"

void SetControlAlert(int control, const std::u16string& text)
{
    QWidget* widget = FindControl(control);
    if (widget == nullptr)
        return;
    // The description is what a screen reader reads when it comes to the
    // control later; the announcement is heard at once, wherever the focus
    // is.
    widget->setAccessibleDescription(ToQString(text));
    Announce(widget->window(), ToQString(text));
}
