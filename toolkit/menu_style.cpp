/*
 * Overrides one style hint so menu keys rest on disabled entries, and hands out one shared
 * instance of that style.
 */
#include "toolkit/menu_style.h"

#include <QApplication>
#include <QPointer>

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

MenuStyle* SharedMenuStyle()
{
    // QPointer goes null when the application deletes the style, so a later call makes a fresh
    // one.
    static QPointer<MenuStyle> style;
    if (style.isNull()) {
        style = new MenuStyle;
        // Deleted with the application, after the menus that use it.
        style->setParent(QApplication::instance());
    }
    return style.data();
}
