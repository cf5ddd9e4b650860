/*
 * Presents a picture control as a link whose press action, listed before Qt's own actions, calls
 * the control's Activate; other actions go to Qt.
 */
#include "toolkit/accessible_picture.h"

#include "toolkit/picture_control.h"

PictureAccessible::PictureAccessible(PictureControl* picture) : QAccessibleWidget(picture, QAccessible::Link) {}

QStringList PictureAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void PictureAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction()) {
        static_cast<PictureControl*>(widget())->Activate();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
