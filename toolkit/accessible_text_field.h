#pragma once

#include <QAccessibleWidget>

class QPlainTextEdit;

// What a screen reader is given of a read-only text field: its text to read,
// the caret and the selection, and nothing through which to change the text.
// Qt's own interface offers editing to assistive technology whether or not
// the field is read-only.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyTextAccessible(QPlainTextEdit* field);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Lines are the rows the text is wrapped into on screen, so that a
    // reader moving down by line hears the row the caret went to, not its
    // whole paragraph again. Other units are Qt's.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;

private:
    struct Row {
        int start;
        int end;
    };

    QPlainTextEdit* Field() const;
    void Select(int startOffset, int endOffset);
    Row RowAt(int offset) const;
    QString RowText(Row row, int* startOffset, int* endOffset) const;
};
