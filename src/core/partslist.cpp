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
    if (ask("Eliminar " + box.line(state.EditIndex) + "?", "Confirmar eliminar")) {
        box.remove(state.EditIndex);
        box.clearEditField();
    }
    state.EditIndex = -1;
}

void PartsListEditor::emptyList()
{
    if (box.count() == 0)
        return;
    if (!ask("Buidar la llista de parts?", "Confirmar buidar"))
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

std::string PartsCountText(int count)
{
    if (count == 0)
        return "Cap part";
    return std::to_string(count) + (count == 1 ? " part" : " parts");
}

std::string PartChangeText(PartChange change, const std::string &part, int count)
{
    if (change == PartChange::Emptied)
        return "Llista buidada; " + PartsCountText(count);
    const char *done = change == PartChange::Added      ? "afegida"
                       : change == PartChange::Replaced ? "canviada"
                                                        : "eliminada";
    // An empty line is a part as well; its text alone would vanish.
    const std::string what = part.empty() ? std::string("Part buida ") + done
                                          : std::string("Part ") + done + ": " + part;
    return what + "; " + PartsCountText(count);
}

std::string PartsListText(const std::vector<std::string> &lines)
{
    if (lines.empty())
        return PartsCountText(0);
    std::string text = "Parts: ";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.append(i == 0 ? "" : ", ").append(lines[i]);
    return text;
}

} // namespace Tovan
