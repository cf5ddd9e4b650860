#pragma once

#include <QAccessibleWidget>

class PictureControl;

// A picture control as a screen reader meets it: a link under the name the
// program gives it, which it can focus and press like a click on it.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureControl* picture);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};
