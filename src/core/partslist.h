// The PR section's parts list as a state machine, apart from any widget:
// picking a line for editing, Enter (a new part, or the picked line
// replaced) and emptying the edit field of a picked line (the question,
// then the line deleted). The state is EditIndex, kept in the window's
// CalculatorState; the lines and the edit field sit behind PartLines, and
// the question behind a callback, so sequences of events can be driven and
// checked without a popup or a mouse.
#pragma once

#include "core/calculatorstate.h"

#include <functional>
#include <string>
#include <vector>

namespace Tovan {

// The parts box: its lines and its edit field.
class PartLines {
public:
    virtual ~PartLines() = default;
    virtual int count() const = 0;
    virtual std::string line(int index) const = 0;
    virtual std::string editText() const = 0;
    virtual void append(const std::string &text) = 0;
    virtual void replace(int index, const std::string &text) = 0;
    virtual void remove(int index) = 0;
    // Removes every line.
    virtual void removeAll() = 0;
    // Empties the edit field and leaves no line picked.
    virtual void clearEditField() = 0;
};

// What the editor asks before it deletes: one part, or the whole list. The
// window words the question.
enum class PartsQuestion { RemovePart, EmptyList };
// Asks a question with Yes and No; true for Yes. part: the line to delete.
using AskYesNo = std::function<bool(PartsQuestion question, const std::string &part)>;

class PartsListEditor {
public:
    PartsListEditor(PartLines &lines, CalculatorState &state, AskYesNo ask);

    // The user picked line index (-1: none).
    void pick(int index);
    // Enter in the box: the edit field's text becomes a new last line, or
    // replaces the picked one; the field is emptied, and no line is picked.
    // An empty field (blanks alone are no part either) adds no line.
    void enter();
    // The user asked to empty the list: after Yes to the question, every
    // line goes and no line is picked.
    void emptyList();
    // The user changed the edit field's text: emptied on a picked line, it
    // asks whether to delete that line.
    void edited();

    // The lines, as the PR request reads them.
    std::vector<std::string> lines() const;

private:
    PartLines &box;
    CalculatorState &state;
    AskYesNo ask;
};

// A change of the lines, as the window tells a screen reader of it.
enum class PartChange { Added, Replaced, Removed, Emptied };

} // namespace Tovan
