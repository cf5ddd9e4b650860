#include "toolkit/accessible_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

ReadOnlyTextAccessible::ReadOnlyTextAccessible(QPlainTextEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

QPlainTextEdit* ReadOnlyTextAccessible::Field() const { return static_cast<QPlainTextEdit*>(widget()); }

QAccessible::State ReadOnlyTextAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString ReadOnlyTextAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Field()->toPlainText();
    return QAccessibleWidget::text(t);
}

void* ReadOnlyTextAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // No EditableTextInterface: not even an assistive technology may change
    // the text.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int ReadOnlyTextAccessible::characterCount() const { return Field()->document()->characterCount() - 1; }

QString ReadOnlyTextAccessible::text(int startOffset, int endOffset) const
{
    const QString all = Field()->toPlainText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int ReadOnlyTextAccessible::cursorPosition() const { return Field()->textCursor().position(); }

void ReadOnlyTextAccessible::setCursorPosition(int position) { Select(position, position); }

int ReadOnlyTextAccessible::selectionCount() const { return Field()->textCursor().hasSelection() ? 1 : 0; }

void ReadOnlyTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = Field()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

// Moves the caret, selecting from startOffset to it; a user may do the same
// with the keyboard, so nothing of the text changes.
void ReadOnlyTextAccessible::Select(int startOffset, int endOffset)
{
    const int last = characterCount();
    QTextCursor cursor(Field()->document());
    cursor.setPosition(std::clamp(startOffset, 0, last));
    cursor.setPosition(std::clamp(endOffset, 0, last), QTextCursor::KeepAnchor);
    Field()->setTextCursor(cursor);
}

void ReadOnlyTextAccessible::addSelection(int startOffset, int endOffset) { Select(startOffset, endOffset); }

void ReadOnlyTextAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Select(cursorPosition(), cursorPosition());
}

void ReadOnlyTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        Select(startOffset, endOffset);
}

QRect ReadOnlyTextAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return {};
    QTextCursor cursor(Field()->document());
    cursor.setPosition(offset);
    QRect box = Field()->cursorRect(cursor);
    const QChar character = Field()->document()->characterAt(offset);
    box.setWidth(std::max(1, Field()->fontMetrics().horizontalAdvance(character)));
    return QRect(Field()->viewport()->mapToGlobal(box.topLeft()), box.size());
}

int ReadOnlyTextAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inside = Field()->viewport()->mapFromGlobal(point);
    if (!Field()->viewport()->rect().contains(inside))
        return -1;
    return Field()->cursorForPosition(inside).position();
}

void ReadOnlyTextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Select(startIndex, endIndex);
    Field()->ensureCursorVisible();
}

QString ReadOnlyTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One plain text without formatting: no attributes anywhere.
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return {};
}

// The row holding `offset`, from its first character to the first of the
// next row: the row that ends a paragraph takes its line break along, and
// the offset just past the text belongs to the last row. An offset outside
// the text is clamped into it.
ReadOnlyTextAccessible::Row ReadOnlyTextAccessible::RowAt(int offset) const
{
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    const QTextDocument* document = Field()->document();
    QTextBlock block = document->findBlock(offset);
    if (!block.isValid())
        block = document->lastBlock();
    // Asking for the block's box lays it out if it was not yet, as a block
    // scrolled out of sight may not be.
    document->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    const Row paragraph{block.position(), std::min(block.position() + block.length(), count)};
    const QTextLine line = layout != nullptr ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
    if (!line.isValid())
        return paragraph;
    const int start = block.position() + line.textStart();
    if (line.lineNumber() == layout->lineCount() - 1)
        return Row{start, paragraph.end};
    return Row{start, start + line.textLength()};
}

QString ReadOnlyTextAccessible::RowText(Row row, int* startOffset, int* endOffset) const
{
    *startOffset = row.start;
    *endOffset = row.end;
    return text(row.start, row.end);
}

QString ReadOnlyTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    return RowText(RowAt(offset), startOffset, endOffset);
}

// Before the first row and after the last there is nothing: an empty text
// at the start or the end.
QString ReadOnlyTextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    const Row row = RowAt(offset);
    if (row.start == 0)
        return RowText(Row{0, 0}, startOffset, endOffset);
    return RowText(RowAt(row.start - 1), startOffset, endOffset);
}

QString ReadOnlyTextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    const Row row = RowAt(offset);
    const int count = characterCount();
    if (row.end >= count)
        return RowText(Row{count, count}, startOffset, endOffset);
    return RowText(RowAt(row.end), startOffset, endOffset);
}
