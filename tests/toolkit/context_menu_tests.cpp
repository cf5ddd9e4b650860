#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "toolkit/context_menu.h"
#include "toolkit/controls.h"
#include "toolkit/widget_access.h"
#include "toolkit_fixture.h"

namespace {

enum : int { LIST = 25, BUTTON = 4, PICTURE_BUTTON = 30, BAR = 45, LABEL = 55, SPIN = 2 };
enum : int { FIRST = 60, SECOND = 61, MORE = 62 };

int opened = 0;

// A menu like the program's: a submenu of two choices, the second marked,
// then a separator, a command and a note that tells the time it was built.
ContextMenu TestMenu()
{
    ++opened;
    MenuEntry submenu{MenuEntryKind::Submenu, u"Timer", 0, false, {}};
    submenu.entries = {
        {MenuEntryKind::Choice, u"First", FIRST, false, {}},
        {MenuEntryKind::Choice, u"Second & last", SECOND, true, {}},
        {MenuEntryKind::Separator, u"", 0, false, {}},
        {MenuEntryKind::Command, u"More", MORE, false, {}},
        {MenuEntryKind::Note, u"Opened " + std::u16string(1, static_cast<char16_t>(u'0' + opened)), 0, false, {}},
    };
    return ContextMenu{u"Test menu", {submenu}};
}

class ContextMenuTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        opened = 0;
        ASSERT_TRUE(CreateDropDown(WINDOW, LIST, Box{0, 0, 230, 36}));
        AddListEntry(LIST, u"Entry");
        ASSERT_TRUE(CreateTextButton(WINDOW, BUTTON, Box{0, 40, 100, 36}, u"Press"));
        ASSERT_TRUE(CreatePictureButton(WINDOW, PICTURE_BUTTON, Box{100, 40, 100, 36}, 21));
        ASSERT_TRUE(CreateTrackBar(WINDOW, BAR, Box{0, 80, 80, 36}, 1, 1000));
        ASSERT_TRUE(CreateLabel(WINDOW, LABEL, Box{0, 120, 80, 36}, u"RATE"));
        ASSERT_TRUE(CreateSpinField(WINDOW, SPIN, Box{0, 160, 107, 36}, 0, 23));
        SetContextMenu(WINDOW, TestMenu);
        QApplication::setActiveWindow(WindowWidget(WINDOW));
        DrainEvents();
    }

    void TearDown() override
    {
        CloseMenus();
        SetContextMenu(WINDOW, nullptr);
        ToolkitTest::TearDown();
    }

    static void CloseMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
    }

    // A right click as the window system brings it, at the middle of the
    // control (or at a point of the window when control is 0).
    static void RightClick(int control)
    {
        QWidget* window = WindowWidget(WINDOW);
        const QPoint at = control == 0 ? QPoint(350, 250)
                                       : ControlWidget(control)->mapTo(window, ControlWidget(control)->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
        QApplication::processEvents();
    }

    static void ShiftF10(int control)
    {
        QWidget* target = control == 0 ? WindowWidget(WINDOW) : ControlWidget(control);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
        QApplication::processEvents();
    }

    // The program's menu when it shows, else nullptr.
    static QMenu* ShownMenu()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->accessibleName() == "Test menu" ? menu : nullptr;
    }

    static std::vector<Event> MenuCommands()
    {
        std::vector<Event> commands;
        for (const Event& e : DrainEvents()) {
            if (e.kind == EventKind::MenuCommand)
                commands.push_back(e);
        }
        return commands;
    }
};

// Everywhere on the window but in the spin field, which keeps its own edit
// menu, a right click or Shift+F10 opens the window's menu; a drop-down
// list opens the menu rather than its list.
TEST_F(ContextMenuTest, OpensWhereNoControlHasAMenuOfItsOwn)
{
    const struct {
        const char* name;
        int control;
        bool windowMenu;
    } places[] = {{"window", 0, true}, {"list", LIST, true}, {"button", BUTTON, true},
                  {"picture button", PICTURE_BUTTON, true}, {"track bar", BAR, true},
                  {"label", LABEL, true}, {"spin field", SPIN, false}};
    for (const auto& place : places) {
        for (const bool keyboard : {false, true}) {
            SCOPED_TRACE(std::string(place.name) + (keyboard ? ", Shift+F10" : ", right click"));
            if (keyboard && place.control == LABEL)
                continue;  // a label takes no focus
            // The spin field's own menu runs a loop of its own until it
            // closes: it is looked at, and closed, from inside.
            bool ownMenu = false;
            QTimer::singleShot(20, [&] {
                QWidget* popup = QApplication::activePopupWidget();
                ownMenu = popup != nullptr && ShownMenu() == nullptr;
                if (ownMenu)
                    popup->close();
            });
            keyboard ? ShiftF10(place.control) : RightClick(place.control);
            QTest::qWait(50);
            EXPECT_EQ(ShownMenu() != nullptr, place.windowMenu);
            EXPECT_EQ(ContextMenuShowing(), place.windowMenu);
            EXPECT_EQ(ownMenu, !place.windowMenu);
            auto* list = qobject_cast<QComboBox*>(ControlWidget(LIST));
            EXPECT_FALSE(list->view()->isVisible()) << "the list opened";
            CloseMenus();
            EXPECT_FALSE(ContextMenuShowing());
        }
    }
}

// What the menu holds, as a screen reader reads it, and as the program
// built it the moment it opened.
TEST_F(ContextMenuTest, HoldsTheEntriesAsBuiltEachTimeItOpens)
{
    RightClick(0);
    QMenu* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* timer = menu->actions()[0];
    EXPECT_EQ(timer->text(), "Timer");
    QMenu* submenu = timer->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->accessibleName(), "Timer");
    const QList<QAction*> entries = submenu->actions();
    ASSERT_EQ(entries.size(), 5);
    const struct {
        const char* text;
        bool separator, checkable, checked, enabled;
    } expected[] = {{"First", false, true, false, true},
                    {"Second && last", false, true, true, true},
                    {"", true, false, false, true},
                    {"More", false, false, false, true},
                    {"Opened 1", false, false, false, false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i]->text(), expected[i].text);
        EXPECT_EQ(entries[i]->isSeparator(), expected[i].separator);
        EXPECT_EQ(entries[i]->isCheckable(), expected[i].checkable);
        EXPECT_EQ(entries[i]->isChecked(), expected[i].checked);
        EXPECT_EQ(entries[i]->isEnabled(), expected[i].enabled);
    }
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), "Test menu");
    EXPECT_EQ(reader->role(), QAccessible::PopupMenu);
    QAccessibleInterface* items = QAccessible::queryAccessibleInterface(submenu);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->childCount(), 5);
    EXPECT_EQ(items->child(1)->text(QAccessible::Name), "Second & last");
    EXPECT_TRUE(items->child(1)->state().checked);
    EXPECT_FALSE(items->child(0)->state().checked);
    EXPECT_TRUE(items->child(4)->state().disabled);
    CloseMenus();

    ShiftF10(BUTTON);
    ASSERT_NE(ShownMenu(), nullptr);
    EXPECT_EQ(ShownMenu()->actions()[0]->menu()->actions()[4]->text(), "Opened 2");
}

// Arrow keys reach every entry, the note too, so that a screen reader
// reads it; Return raises the command of the entry, and the menu closes;
// on the note it raises nothing.
TEST_F(ContextMenuTest, TheKeyboardChoosesAnEntry)
{
    const struct {
        int downs;  // in the submenu, from its first entry
        std::vector<int> commands;
    } cases[] = {{0, {FIRST}}, {1, {SECOND}}, {2, {MORE}}, {3, {}}, {4, {FIRST}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.downs);
        ShiftF10(0);
        QMenu* menu = ShownMenu();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Right);
        auto* submenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(submenu, nullptr);
        ASSERT_EQ(submenu->accessibleName(), "Timer");
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(submenu, Qt::Key_Down);
        if (c.downs == 3) {
            EXPECT_EQ(submenu->activeAction(), submenu->actions()[4]) << "the note is out of reach";
        }
        QTest::keyClick(submenu, Qt::Key_Return);
        QApplication::processEvents();
        std::vector<int> commands;
        for (const Event& e : MenuCommands())
            commands.push_back(e.number);
        EXPECT_EQ(commands, c.commands);
        if (!c.commands.empty()) {
            EXPECT_FALSE(ContextMenuShowing());
        }
        CloseMenus();
    }
}

TEST_F(ContextMenuTest, AWindowWithoutOneOpensNone)
{
    SetContextMenu(WINDOW, nullptr);
    RightClick(0);
    ShiftF10(BUTTON);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(opened, 0);
}

}  // namespace
