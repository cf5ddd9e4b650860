// What the toolkit's controls give an assistive technology, read through
// Qt's accessibility interfaces: the same interfaces the AT-SPI bridge
// serves to a screen reader.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include "heard_announcements.h"
#include "ico_fixture.h"
#include "toolkit/control_alert.h"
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

TEST_F(AccessibilityTest, AChoiceMadeWithTheListClosedIsAnnounced)
{
    ASSERT_TRUE(CreateDropDown(WINDOW, 25, Box{0, 0, 230, 36}));
    for (const char16_t* entry : {u"Brown", u"White", u"Pink"})
        AddListEntry(25, entry);
    auto* list = static_cast<QComboBox*>(ControlWidget(25));
    HeardAnnouncements announcements;

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(announcements.Take(), (std::vector<QString>{"White", "Pink", "White"}));

    // The program's own choice is not the user's doing.
    SetControlText(25, u"Brown");
    EXPECT_TRUE(announcements.Take().empty());

    // A reader reads the opened list's entries as the user moves through
    // them: the choice made there is not said again.
    list->showPopup();
    ASSERT_TRUE(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(ControlText(25), u"White");
    EXPECT_TRUE(announcements.Take().empty());

    // Closed again, the arrow keys are heard again.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(announcements.Take(), std::vector<QString>{"Pink"});
    EXPECT_EQ(ControlEventNumbers(), (std::vector<int>{25, 25, 25, 25, 25}));
}

// Announcements reach a screen reader from a notification in a status bar;
// neither takes the focus or any room, so the window shows and tabs as
// before.
TEST_F(AccessibilityTest, AnnouncementsAreHeardWithoutShowingAnything)
{
    ASSERT_TRUE(CreateTextButton(WINDOW, 4, Box{0, 0, 100, 36}, u"Play"));
    ASSERT_TRUE(CreateTextButton(WINDOW, 5, Box{100, 0, 100, 36}, u"Stop"));
    HeardAnnouncements announcements;
    AnnounceControlChange(4, u"Playing");
    AnnounceControlChange(5, u"Stopped");
    AnnounceControlChange(5, u"Stopped");  // the same again is heard again
    AnnounceControlChange(5, u"");
    AnnounceControlChange(70, u"no such control");
    EXPECT_EQ(announcements.Take(), (std::vector<QString>{"Playing", "Stopped", "Stopped"}));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WindowWidget(WINDOW));
    std::vector<QAccessibleInterface*> bars;
    for (int i = 0; i < window->childCount(); ++i) {
        if (window->child(i)->role() == QAccessible::StatusBar)
            bars.push_back(window->child(i));
    }
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_EQ(bars[0]->childCount(), 1);
    QAccessibleInterface* notification = bars[0]->child(0);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    ASSERT_EQ(notification->childCount(), 1);
    QAccessibleInterface* message = notification->child(0);
    EXPECT_EQ(message->role(), QAccessible::StaticText);
    EXPECT_EQ(message->text(QAccessible::Name), "Stopped");
    for (QAccessibleInterface* shown : {bars[0], notification, message}) {
        EXPECT_TRUE(shown->rect().isEmpty());
        EXPECT_FALSE(shown->state().focusable);
    }

    // An alert is announced the same way, and stays as the description.
    SetControlAlert(5, u"The alarm is ringing");
    EXPECT_EQ(announcements.Take(), std::vector<QString>{"The alarm is ringing"});
    EXPECT_EQ(Accessible(5)->text(QAccessible::Description), "The alarm is ringing");
    SetControlAlert(5, u"");
    EXPECT_TRUE(announcements.Take().empty());
    EXPECT_EQ(Accessible(5)->text(QAccessible::Description), "");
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

// A reader moving down by line hears one row of the wrapped text at a time.
TEST_F(AccessibilityTest, TheTextsLinesAreTheRowsItIsWrappedInto)
{
    ASSERT_TRUE(CreateTextField(WINDOW, 9, Box{0, 0, 200, 300}));
    const QString paragraph = "Select a sound from the drop down boxes on the left and click play on the right to "
                              "hear it. You can play several sounds together.";
    SetControlText(9, (paragraph + "\n\nShort line").toStdU16String());
    QAccessibleTextInterface* text = Accessible(9)->textInterface();
    ASSERT_NE(text, nullptr);

    struct Row {
        int start;
        int end;
        QString text;
    };
    std::vector<Row> rows;
    Row row{};
    row.text = text->textAtOffset(0, QAccessible::LineBoundary, &row.start, &row.end);
    while (!row.text.isEmpty() && rows.size() < 100) {
        rows.push_back(row);
        row.text = text->textAfterOffset(row.start, QAccessible::LineBoundary, &row.start, &row.end);
    }

    // The rows follow one another through the whole text; the paragraph
    // takes several, none wider than the field, and a row that ends a
    // paragraph takes its line break along.
    const auto* field = static_cast<QPlainTextEdit*>(ControlWidget(9));
    const QFontMetrics metrics(field->font());
    QString joined;
    int paragraphRows = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].start, static_cast<int>(joined.size())) << "row " << i;
        EXPECT_EQ(rows[i].end - rows[i].start, rows[i].text.size()) << "row " << i;
        EXPECT_LE(metrics.horizontalAdvance(rows[i].text.trimmed()), field->viewport()->width()) << qPrintable(rows[i].text);
        EXPECT_FALSE(rows[i].text.chopped(1).contains('\n')) << qPrintable(rows[i].text);
        joined += rows[i].text;
        if (joined.size() <= paragraph.size())
            ++paragraphRows;
    }
    EXPECT_EQ(joined, text->text(0, text->characterCount()));
    EXPECT_GE(paragraphRows, 3);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[rows.size() - 2].text, "\n");
    EXPECT_EQ(rows.back().text, "Short line");

    // Any offset in a row gives that row, and the row before is the one
    // before; there is none before the first.
    int start = 0;
    int end = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const int offset : {rows[i].start, (rows[i].start + rows[i].end) / 2}) {
            EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), rows[i].text);
            const QString before = text->textBeforeOffset(offset, QAccessible::LineBoundary, &start, &end);
            EXPECT_EQ(before, i == 0 ? QString() : rows[i - 1].text) << "offset " << offset;
        }
    }
    // The end of the text is in the last row.
    EXPECT_EQ(text->textAtOffset(text->characterCount(), QAccessible::LineBoundary, &start, &end), "Short line");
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
