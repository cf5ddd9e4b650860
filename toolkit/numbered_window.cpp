#include "toolkit/numbered_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QShortcut>

#include "toolkit/centring.h"
#include "toolkit/context_menu_popup.h"
#include "toolkit/event_queue.h"

static Qt::WindowFlags FlagsOf(WindowFrame frame)
{
    // CustomizeWindowHint switches the window manager's defaults off, so that
    // only the boxes named here appear (no maximise box on either frame).
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame == WindowFrame::Main)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

NumberedWindow::NumberedWindow(int number, WindowFrame frame)
    : QWidget(nullptr, FlagsOf(frame)), number(number)
{
    // Qt turns the Menu key into a context menu request of the control with
    // the focus, but not Shift+F10, which does the same on most desktops.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    menuKey->setContext(Qt::WindowShortcut);
    connect(menuKey, &QShortcut::activated, this, [this] { OpenContextMenuFromKeyboard(this); });
    if (frame == WindowFrame::Dialog) {
        // Escape closes a dialog frame wherever the focus is in it, the same
        // way as its close box: by asking.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        escape->setContext(Qt::WindowShortcut);
        connect(escape, &QShortcut::activated, this,
                [number] { QueueEvent(EventKind::CloseRequest, number); });
    }
}

void NumberedWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    QueueEvent(EventKind::CloseRequest, number);
}

void NumberedWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (PopUpContextMenu(number, this, event->globalPos().x(), event->globalPos().y()))
        event->accept();
    else
        event->ignore();
}

QMargins NumberedWindow::CurrentFrame() const
{
    const QWindow* handle = windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

void NumberedWindow::CentreOnPrimaryScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QMargins frame = CurrentFrame();
    if (!frame.isNull())
        awaitingFrame = false;
    else if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);  // once only, however often installed
    const int outerWidth = width() + frame.left() + frame.right();
    const int outerHeight = height() + frame.top() + frame.bottom();
    const QRect area = screen->geometry();
    const QPoint framePosition(area.x() + CentredOrigin(area.width(), outerWidth),
                               area.y() + CentredOrigin(area.height(), outerHeight));
    // The client area goes where the frame's corner leaves it. move() would
    // take the point for the frame's corner only once Qt has taken in the
    // frame, which may be a moment after its margins can be read, and would
    // then put the client area there instead.
    const QPoint clientPosition = framePosition + QPoint(frame.left(), frame.top());
    if (QWindow* handle = windowHandle(); handle != nullptr && !frame.isNull())
        handle->setPosition(clientPosition);
    else
        move(clientPosition);
}

void NumberedWindow::CentreOnceFramed()
{
    if (awaitingFrame && isVisible() && !CurrentFrame().isNull()) {
        CentreOnPrimaryScreen();
        if (QWindow* handle = windowHandle())
            handle->removeEventFilter(this);
    }
}

void NumberedWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A window manager that moves the window when it puts its frame around
    // it says so here.
    CentreOnceFramed();
}

bool NumberedWindow::eventFilter(QObject* watched, QEvent* event)
{
    // One that keeps the client area where it was asked to be (as openbox
    // does with the static gravity Qt asks for) sends no move; the frame has
    // been put around the window by the time it is first shown on screen.
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        CentreOnceFramed();
    return QWidget::eventFilter(watched, event);
}
