/*
 * Turns picking, Enter and deletion into changes of the box, steered by the state's EditIndex:
 * negative means no line is picked. A pick sets it; Enter, an emptied field and a confirmed
 * emptying of the list use it or reset it to -1.
 */
#include "core/partslist.h"

#include <utility>

namespace Tovan {

PartsListEditor::PartsListEditor(PartLines &lines, CalculatorState &state, AskYesNo ask)
    : box(lines), state(state), ask(std::move(ask))
{
}

void PartsListEditor::pick(int index)
{
    state.EditIndex = static_cast<std::int16_t>(index);
}

void PartsListEditor::enter()
{
    // Fixed order: the line first, then the emptied field, then EditIndex.
    const std::string text = box.editText();
    const bool blank = text.find_first_not_of(" \t") == std::string::npos;
    // Blanks stop Enter only when no line is picked; over a picked line they go on to replace it.
    if (state.EditIndex < 0 && blank)
        return;
    if (state.EditIndex < 0)
        box.append(text);
    else
        box.replace(state.EditIndex, text);
    box.clearEditField();
    state.EditIndex = -1;
}

void PartsListEditor::edited()
{
    if (!box.editText().empty() || state.EditIndex < 0)
        return;
    if (ask(PartsQuestion::RemovePart, box.line(state.EditIndex))) {
        box.remove(state.EditIndex);
        box.clearEditField();
    }
    // Yes or No, the pick ends: after No the line stays, and the next Enter appends.
    state.EditIndex = -1;
}

void PartsListEditor::emptyList()
{
    if (box.count() == 0)
        return;
    if (!ask(PartsQuestion::EmptyList, {}))
        return;
    box.removeAll();
    box.clearEditField();
    state.EditIndex = -1;
}

std::vector<std::string> PartsListEditor::lines() const
{
    std::vector<std::string> all;
    for (int i = 0; i < box.count(); ++i)
        all.push_back(box.line(i));
    return all;
}

} // namespace Tovan
