#include <QAccessible>
#include <QWidget>

#include "toolkit/control_alert.h"
#include "toolkit/control_registry.h"
#include "toolkit/text_conversion.h"

void SetControlAlert(int control, const std::u16string& text)
{
    QWidget* widget = FindControl(control);
    if (widget == nullptr)
        return;
    // The description is what a screen reader reads when it looks at the
    // control later; changing it raises its own event.
    widget->setAccessibleDescription(ToQString(text));
    if (text.empty())
        return;
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
