#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What a screen reader is told of a drop-down list: its own name (which
// says which list it is, for example its row) and, as its value and
// description, the entry chosen in it. Qt on Linux names a combo box by its
// chosen entry instead, so that lists showing the same entry all sound
// alike.
class SelectorAccessible : public QAccessibleWidget {
public:
    explicit SelectorAccessible(QComboBox* list);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // The list of entries, as a child, so that a reader can walk it and hear
    // which one is chosen.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* List() const;
};
