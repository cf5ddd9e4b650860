// What the toolkit's controls give an assistive technology, read through
// Qt's accessibility interfaces: the same interfaces the AT-SPI bridge
// serves to a screen reader.
#include <QAccessible>
#include <QKeyEvent>
#include <QTest>

#include "ico_fixture.h"
#include "toolkit/controls.h"
#include "toolkit/pictures.h"
#include "toolkit/widget_access.h"
#include "toolkit_fixture.h"

namespace {

using AccessibilityTest = ToolkitTest;

QAccessibleInterface* Accessible(int control) { return QAccessible::queryAccessibleInterface(ControlWidget(control)); }

int clicks = 0;

TEST_F(AccessibilityTest, ListsAreNamedByTheProgramWithTheChosenEntryAsTheirValue)
{
    for (const int control : {25, 26}) {
        ASSERT_TRUE(CreateDropDown(WINDOW, control, Box{0, 36 * (control - 25), 230, 36}));
        AddListEntry(control, u"Brown");
        AddListEntry(control, u"White");
    }
    SetAccessibleName(25, u"Sound, row 1");
    SetAccessibleName(26, u"Sound, row 2");
    SetControlState(26, 1);  // "White"

    struct Expected {
        int control;
        QString name;
        QString chosen;
    };
    for (const Expected& e : {Expected{25, "Sound, row 1", "Brown"}, Expected{26, "Sound, row 2", "White"}}) {
        QAccessibleInterface* list = Accessible(e.control);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->role(), QAccessible::ComboBox);
        EXPECT_EQ(list->text(QAccessible::Name), e.name);
        EXPECT_EQ(list->text(QAccessible::Value), e.chosen);
        EXPECT_EQ(list->text(QAccessible::Description), e.chosen);
        // The entries can be walked, and the list opened by an action.
        ASSERT_EQ(list->childCount(), 1);
        EXPECT_EQ(list->child(0)->role(), QAccessible::List);
        EXPECT_EQ(list->indexOfChild(list->child(0)), 0);
        ASSERT_NE(list->actionInterface(), nullptr);
        EXPECT_TRUE(list->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }

    // The user's choice changes what is heard as the value, not the name.
    QTest::keyClick(ControlWidget(25), Qt::Key_Down);
    EXPECT_EQ(Accessible(25)->text(QAccessible::Name), "Sound, row 1");
    EXPECT_EQ(Accessible(25)->text(QAccessible::Value), "White");
}

TEST_F(AccessibilityTest, TheReadOnlyTextCanBeReadButNotChanged)
{
    ASSERT_TRUE(CreateTextField(WINDOW, 9, Box{0, 0, 300, 200}));
    SetControlText(9, u"first line\nsecond line");
    SetAccessibleName(9, u"Help text");
    QAccessibleInterface* field = Accessible(9);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), "Help text");
    EXPECT_TRUE(field->state().readOnly);
    EXPECT_FALSE(field->state().editable);

    // Nothing is offered through which the text could change.
    EXPECT_EQ(field->editableTextInterface(), nullptr);

    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 22);
    EXPECT_EQ(text->text(0, 10), "first line");
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(14, QAccessible::LineBoundary, &start, &end).trimmed(), "second line");

    // A reader may move the caret and select, as the keyboard may.
    text->setSelection(0, 6, 10);
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(QPair(start, end), QPair(6, 10));
    text->setCursorPosition(3);
    EXPECT_EQ(text->cursorPosition(), 3);
    EXPECT_EQ(ControlText(9), u"first line\nsecond line");
}

TEST_F(AccessibilityTest, PictureControlIsAFocusableLinkThatKeysAndReadersPress)
{
    ASSERT_TRUE(LoadPicture(22, MakeIco(64, 48, QColor(200, 0, 0))));
    ASSERT_TRUE(CreatePictureControl(WINDOW, 23, Box{5, 1, 210, 400}, 22));
    SetAccessibleName(23, u"Home page, https://example.org/");
    clicks = 0;
    BindClickHandler(23, [] { ++clicks; });
    QWidget* picture = ControlWidget(23);

    QAccessibleInterface* link = Accessible(23);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "Home page, https://example.org/");
    EXPECT_TRUE(link->state().focusable);
    EXPECT_EQ(picture->focusPolicy(), Qt::StrongFocus);

    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ControlEventNumbers(), std::vector<int>{23});

    // Return and Space click once each; a key held down clicks once; other
    // keys do nothing.
    clicks = 0;
    QTest::keyClick(picture, Qt::Key_Return);
    QTest::keyClick(picture, Qt::Key_Space);
    QTest::keyClick(picture, Qt::Key_A);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(picture, &repeated);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ControlEventNumbers(), (std::vector<int>{23, 23}));
}

}  // namespace
