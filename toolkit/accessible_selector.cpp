/*
 * Describes a drop-down list to a screen reader by its own name, with the chosen entry as its
 * value. When the program gives no name or description, the chosen entry fills in for them. The
 * popup list is exposed as the only child, and the list's expanded state follows whether that
 * popup is visible. Both the show-menu action and the press action toggle the popup.
 */
#include "toolkit/accessible_selector.h"

#include <QAbstractItemView>
#include <QComboBox>

SelectorAccessible::SelectorAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

QComboBox* SelectorAccessible::List() const { return static_cast<QComboBox*>(widget()); }

QString SelectorAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // A list the program has not named still says something.
        return List()->accessibleName().isEmpty() ? List()->currentText() : List()->accessibleName();
    case QAccessible::Value:
        return List()->currentText();
    case QAccessible::Description:
        return List()->accessibleDescription().isEmpty() ? List()->currentText()
                                                         : List()->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State SelectorAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    // Expanded only while the popup view exists and is visible; collapsed is always the opposite.
    s.expanded = List()->view() != nullptr && List()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
}

// One child, the popup view, and only once the combo box has a view.
int SelectorAccessible::childCount() const { return List()->view() != nullptr ? 1 : 0; }

QAccessibleInterface* SelectorAccessible::child(int index) const
{
    if (index != 0 || List()->view() == nullptr)
        return nullptr;
    return QAccessible::queryAccessibleInterface(List()->view());
}

int SelectorAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Index 0 only for an interface of that view; anything else, null included, gives -1.
    return child != nullptr && List()->view() != nullptr && child->object() == List()->view() ? 0 : -1;
}

QStringList SelectorAccessible::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void SelectorAccessible::doAction(const QString& actionName)
{
    // Opens the popup when it is hidden and closes it when it shows, so a second press undoes the
    // first.
    if (actionName == showMenuAction() || actionName == pressAction()) {
        if (List()->view() != nullptr && List()->view()->isVisible())
            List()->hidePopup();
        else
            List()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
