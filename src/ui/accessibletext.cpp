/*
 * Gives chosen line edits an accessible interface of their own in place of Qt's. ReadWholeText
 * marks a box with a property and installs a factory; when Qt asks for the box's interface, the
 * factory answers with a WholeTextLineEdit if it finds the mark. That object keeps no copy of the
 * text: it reads and changes the QLineEdit when called. What it reads out passes through shown(),
 * so a password comes out as stars or not at all, while edits work on the real text.
 */
#include "ui/accessibletext.h"

#include "ui/captionfit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include <algorithm>

namespace Tovan::Ui {

namespace {

// Links the two halves: ReadWholeText sets it on the box, WholeTextInterface looks for it.
constexpr const char *wholeTextProperty = "readsWholeText";

// What Qt's interface for a line edit does, but for the attribute runs.
class WholeTextLineEdit : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit WholeTextLineEdit(QLineEdit *box) : QAccessibleWidget(box, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // The casts matter: each base class lies at its own address within the object, and a plain
    // this returned as void * would lead the caller to the wrong one.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Value)
            text = shown();
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        // The placeholder serves as description only where the box has none of its own.
        if (text.isEmpty() && kind == QAccessible::Description)
            text = box()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        box()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = box()->isReadOnly();
        // Every echo mode but Normal counts as a password, the same test that hidden() makes.
        state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // Text: the box has no attributes, over the whole of its text.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int count = characterCount();
        // An offset equal to the count is valid, since the cursor can stand after the last
        // character. For " 311875200", 10 characters, offsets 0 to 10 all give the run 0 to 10; 11
        // gives -1 and -1.
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return {};
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, number 0; other numbers get an empty range. With
        // "187" selected from place 3 the range is 3 to 6, the end being exclusive. With nothing
        // selected selectionStart() is -1, and so are both offsets.
        if (selectionIndex != 0)
            return;
        *startOffset = box()->selectionStart();
        *endOffset = *startOffset + int(box()->selectedText().size());
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        // Replaces the present selection, as the box cannot hold a second.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLineEdit wants a start and a length, not an end: 3 to 6 becomes 3 and 3.
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        // mid() cuts a range that runs past the end, so characterRect() gets an empty string for
        // the offset after the last character.
        return shown().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        if (hidden(startOffset, endOffset))
            return {};
        // Qt's base class finds the word or line boundaries from this object's own text(); at()
        // first turns the special offset -2 into a real place.
        return QAccessibleTextInterface::textBeforeOffset(at(offset), boundary, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        if (hidden(startOffset, endOffset))
            return {};
        return QAccessibleTextInterface::textAfterOffset(at(offset), boundary, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        if (hidden(startOffset, endOffset))
            return {};
        return QAccessibleTextInterface::textAtOffset(at(offset), boundary, startOffset, endOffset);
    }
    // Counts the real text. The stars of shown() are as many, so offsets mean the same in both.
    int characterCount() const override { return int(box()->text().size()); }

    // Where a character is: laid out as the box lays out a text that it
    // shows whole.
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics(box()->font());
        const int line = TextLineWidth(*box());
        const int width = metrics.horizontalAdvance(box()->text());
        // The text line lies centred in the box, and the alignment places the text within it. In a
        // box 100 wide with a line of 90 and a text of 60, left is 5; centred text starts at 20,
        // right-aligned text at 35. The max() keeps a text wider than the line at the line's left
        // edge.
        int left = (box()->width() - line) / 2;
        if (box()->alignment() & Qt::AlignHCenter)
            left += std::max(0, (line - width) / 2);
        else if (box()->alignment() & Qt::AlignRight)
            left += std::max(0, line - width);
        const QRect rect(left + metrics.horizontalAdvance(box()->text().left(offset)),
                         (box()->height() - metrics.height()) / 2,
                         metrics.horizontalAdvance(character), metrics.height());
        // Screen readers work in screen coordinates; only the corner needs mapping, the size
        // stays.
        return QRect(box()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The start is set last, so that it is the end of the range the box keeps in view. This
        // moves the user's cursor and drops any selection.
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // Editable text.
    void deleteText(int startOffset, int endOffset) override
    {
        // This and the two methods below build the new text and set it whole. setText() emits
        // textChanged but not textEdited, clears the undo history and leaves the cursor at the
        // end.
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        box()->setText(box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *box() const { return static_cast<QLineEdit *>(object()); }

    // The text as the box shows it: none of a password's.
    QString shown() const
    {
        if (box()->echoMode() == QLineEdit::Normal)
            return box()->text();
        if (box()->echoMode() == QLineEdit::NoEcho)
            return {};
        // One star for each character, so that offsets into the stars fit the box's own.
        return QString(box()->text().size(), QLatin1Char('*'));
    }
    // For a box that is not in Normal mode, sets both offsets to -1 and returns true: the caller
    // then answers with no text.
    bool hidden(int *startOffset, int *endOffset) const
    {
        if (box()->echoMode() == QLineEdit::Normal)
            return false;
        *startOffset = *endOffset = -1;
        return true;
    }
    // With the cursor at 4, -2 becomes 4; other offsets pass unchanged.
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// Qt calls this for objects of many kinds. A null result leaves the object to the other factories,
// so unmarked line edits keep Qt's interface.
QAccessibleInterface *WholeTextInterface(const QString &, QObject *object)
{
    auto *box = qobject_cast<QLineEdit *>(object);
    if (box && box->property(wholeTextProperty).toBool())
        return new WholeTextLineEdit(box);
    return nullptr;
}

} // namespace

void ReadWholeText(QLineEdit &box)
{
    // The static makes the factory go in once, at the first call, however many boxes follow.
    static const bool installed = [] {
        QAccessible::installFactory(WholeTextInterface);
        return true;
    }();
    (void)installed;
    // Must come before the query below, which may run the factory at once: without the mark it
    // would make Qt's own interface.
    box.setProperty(wholeTextProperty, true);
    // An interface made before is Qt's own: the next one asked for is this.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(&box);
    // One of this class, made just now or by an earlier call for the same box, stays.
    if (made && !dynamic_cast<WholeTextLineEdit *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace Tovan::Ui
