#include "toolkit/picture_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "toolkit/control_registry.h"
#include "toolkit/picture_store.h"

PictureControl::PictureControl(int control, int picture, QWidget* parent)
    : QLabel(parent), control(control), picture(picture)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    SetPicture(picture);
}

void PictureControl::SetPicture(int newPicture)
{
    picture = newPicture;
    const QPixmap* pixmap = FindPicture(picture);
    if (pixmap == nullptr) {
        clear();
        return;
    }
    setPixmap(*pixmap);
    // The control takes the size of its picture, whatever box it was given.
    resize(pixmap->deviceIndependentSize().toSize());
    repaint();
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    Activate();
}

void PictureControl::Activate() { ReportClick(control); }

void PictureControl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key held down clicks once, not at the keyboard's repeat rate.
    if (!event->isAutoRepeat())
        Activate();
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The picture fills the control, so the focus shows as a frame in the
    // highlight colour over its edge, however the focus came (the style's
    // own focus frame shows only after a key press). Inset, since the
    // control may reach past its window's edge.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(2, 2, -3, -3));
}
