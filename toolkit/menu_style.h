#pragma once

#include <QProxyStyle>

// The desktop's own look for context menus, with one difference: the
// arrow keys stop on an entry that cannot be chosen too, so that a screen
// reader, which reads the entry the keys are on, reaches a line that only
// tells something ("Sounds stop at 23:40"). Return there does nothing.
class MenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

// The one instance, made on first use and owned by the application. Event
// thread only.
MenuStyle* SharedMenuStyle();
