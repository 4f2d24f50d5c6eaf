#include "ui/textlimit.h"

#include <QLineEdit>
#include <QValidator>

namespace Tovan::Ui {

namespace {

// Qt cuts an insertion at the box's maximum length before it keeps any of
// it, cheaply, but silently: "5" and ten million blanks would become a
// valid 5. One character more than the text kept tells a cut text, and
// this marks it.
class CutMark : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        if (input.size() > longestBoxText) {
            input.truncate(longestBoxText);
            input.append(QChar(0x2026)); // …
            position = std::min(position, int(input.size()));
        }
        return Acceptable;
    }
};

} // namespace

void LimitTextLength(QLineEdit &box)
{
    box.setMaxLength(longestBoxText + 1);
    box.setValidator(new CutMark(&box));
}

void LimitUndoSteps(QLineEdit &box)
{
    QObject::connect(&box, &QLineEdit::textEdited, &box, [&box, edits = 0]() mutable {
        if (++edits < mostUndoneEdits)
            return;
        edits = 0;
        // Setting the text forgets the steps; the same text changes nothing
        // else but the cursor and the selection, which are put back.
        const int cursor = box.cursorPosition();
        const int start = box.selectionStart();
        const int length = box.selectionLength();
        box.setText(box.text());
        if (start < 0)
            box.setCursorPosition(cursor);
        else if (cursor == start)
            box.setSelection(start + length, -length);
        else
            box.setSelection(start, length);
    });
}

} // namespace Tovan::Ui
