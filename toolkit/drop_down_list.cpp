#include "toolkit/drop_down_list.h"

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {}

void DropDownList::showPopup()
{
    opened = true;
    QComboBox::showPopup();
}

// Alt+Down or F4 open the list from here, which sets the mark again.
void DropDownList::keyPressEvent(QKeyEvent* event)
{
    opened = false;
    QComboBox::keyPressEvent(event);
}

void DropDownList::wheelEvent(QWheelEvent* event)
{
    opened = false;
    QComboBox::wheelEvent(event);
}
