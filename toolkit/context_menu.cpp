#include "toolkit/context_menu.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <map>

#include "toolkit/context_menu_popup.h"
#include "toolkit/event_queue.h"
#include "toolkit/menu_style.h"
#include "toolkit/text_conversion.h"

static std::map<int, ContextMenuBuilder> builders;
static QPointer<QMenu> showing;

void SetContextMenu(int window, ContextMenuBuilder builder)
{
    if (builder == nullptr)
        builders.erase(window);
    else
        builders[window] = builder;
}

bool ContextMenuShowing() { return !showing.isNull() && showing->isVisible(); }

// Qt takes an "&" as the mark of a shortcut letter; menu texts are plain.
static QString EntryText(const std::u16string& text) { return ButtonCaption(ToQString(text)); }

static void AddEntries(QMenu* menu, const std::vector<MenuEntry>& entries)
{
    QActionGroup* choices = nullptr;
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntryKind::Command:
        case MenuEntryKind::Choice: {
            QAction* action = menu->addAction(EntryText(entry.text));
            if (entry.kind == MenuEntryKind::Choice) {
                if (choices == nullptr) {
                    choices = new QActionGroup(menu);
                    choices->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
                }
                action->setCheckable(true);
                action->setChecked(entry.chosen);
                choices->addAction(action);
            }
            const int command = entry.command;
            QObject::connect(action, &QAction::triggered, action,
                             [command] { QueueEvent(EventKind::MenuCommand, command); });
            break;
        }
        case MenuEntryKind::Note:
            menu->addAction(EntryText(entry.text))->setEnabled(false);
            break;
        case MenuEntryKind::Separator:
            menu->addSeparator();
            break;
        case MenuEntryKind::Submenu: {
            QMenu* submenu = menu->addMenu(EntryText(entry.text));
            submenu->setStyle(SharedMenuStyle());
            submenu->setAccessibleName(ToQString(entry.text));
            AddEntries(submenu, entry.entries);
            break;
        }
        }
    }
}

bool PopUpContextMenu(int window, QWidget* owner, int x, int y)
{
    const auto it = builders.find(window);
    if (it == builders.end() || owner == nullptr)
        return false;
    const ContextMenu built = it->second();
    if (!showing.isNull())
        showing->close();
    // A child of the window: it goes when the window goes, and it deletes
    // itself when it closes, with its submenus.
    auto* menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyle(SharedMenuStyle());
    menu->setTitle(ToQString(built.name));
    menu->setAccessibleName(ToQString(built.name));
    AddEntries(menu, built.entries);
    showing = menu;
    // popup(), not exec(): exec() would run a loop of its own inside the
    // program's wait, and the clock's and the sounds' events would pile up
    // behind it.
    menu->popup(QPoint(x, y));
    return true;
}

void OpenContextMenuFromKeyboard(QWidget* window)
{
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != window)
        target = window;
    // Where Qt opens the menu for the Menu key: the middle of the control
    // (or of a text field's cursor).
    const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), QApplication::keyboardModifiers());
    // Passed on to the parents, up to the window, while a control ignores it.
    QApplication::sendEvent(target, &event);
}
