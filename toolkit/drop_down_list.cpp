/*
 * Marks whether the user's last choice came from the opened list: showPopup sets the mark, and a
 * key or wheel turn clears it before Qt handles it.
 */
#include "toolkit/drop_down_list.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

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

void DropDownList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // Ignored, the right press passes on to the window instead of opening the list.
        event->ignore();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void DropDownList::contextMenuEvent(QContextMenuEvent* event) { event->ignore(); }
