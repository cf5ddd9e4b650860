/*
 * Top-level windows by number, kept in the window registry. Each function taking a number looks it
 * up and does nothing, or returns false or 0, when that number is not open. OpenWindow refuses a
 * number that is already open.
 */
#include "toolkit/windows.h"

#include <QApplication>
#include <QPalette>

#include "toolkit/control_registry.h"
#include "toolkit/numbered_window.h"
#include "toolkit/picture_store.h"
#include "toolkit/text_conversion.h"
#include "toolkit/window_registry.h"

bool OpenWindow(int window, const std::u16string& title, int width, int height, WindowFrame frame)
{
    // No application, a number already in use, or a zero or negative width or height makes no
    // window.
    if (QApplication::instance() == nullptr || FindWindow(window) != nullptr || width <= 0 || height <= 0)
        return false;
    auto* widget = new NumberedWindow(window, frame);
    widget->setWindowTitle(ToQString(title));
    widget->setFixedSize(width, height);
    widget->winId();  // makes the native window, so that its frame can be asked for
    // Centred before it is shown; the frame may be unknown yet, and then NumberedWindow places it
    // again once the frame arrives.
    widget->CentreOnPrimaryScreen();
    RegisterWindow(window, widget);
    widget->show();
    widget->raise();
    widget->activateWindow();
    return true;
}

void CloseWindow(int window)
{
    QWidget* widget = FindWindow(window);
    if (widget == nullptr)
        return;
    // The controls and the window leave the registries first, so no lookup finds them while the
    // widget is being destroyed.
    ForgetControlsOfWindow(window);
    ForgetWindow(window);
    // Destroying, not close(): close() would only ask, as the user does.
    delete widget;
}

bool WindowIsOpen(int window) { return FindWindow(window) != nullptr; }

void RaiseWindow(int window)
{
    QWidget* widget = FindWindow(window);
    if (widget == nullptr)
        return;
    // Clears only the minimised bit, so a maximised or full-screen state is kept.
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    widget->show();
    widget->raise();
    widget->activateWindow();
}

void SetWindowBackground(int window, std::uint32_t rgb)
{
    QWidget* widget = FindWindow(window);
    if (widget == nullptr)
        return;
    QPalette palette = widget->palette();
    // The top byte is masked off, so 0xFF336699 gives the same colour as 0x336699.
    palette.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu)));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool SetProgramIcon(std::span<const unsigned char> ico)
{
    if (QApplication::instance() == nullptr)
        return false;
    const QIcon icon = DecodeIcon(ico);
    if (icon.isNull())
        return false;
    // The application's icon is the default of every window, open or not.
    QApplication::setWindowIcon(icon);
    return true;
}

std::uintptr_t NativeWindowId(int window)
{
    QWidget* widget = FindWindow(window);
    return widget != nullptr ? static_cast<std::uintptr_t>(widget->winId()) : 0;
}

void AlertWindow(int window)
{
    if (QWidget* widget = FindWindow(window))
        QApplication::alert(widget, 0);
}
