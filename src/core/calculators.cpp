#include "core/calculators.h"

#include <algorithm>
#include <utility>

namespace Tovan {

namespace {

const ExactValues exactEngine;

// An exact value, or none: whatever the engine does (a precondition not
// met, an exception, no memory), the calculators go on without it.
template <class Compute> auto ExactOrNothing(Compute compute) -> decltype(compute())
{
    try {
        return compute();
    } catch (...) {
        return {};
    }
}

std::size_t PlaceOf(Section section)
{
    const std::vector<Section> &all = AllSections();
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), section) - all.begin());
}

// The list as the request fills it.
class RowRecorder : public BinomialRowList {
public:
    explicit RowRecorder(ListedRow &row) : row(row) {}
    void clear() override { row.lines.clear(); }
    void setHeightTwips(std::int16_t height) override { row.heightTwips = height; }
    void append(const std::string &line) override { row.lines.push_back({line, {}}); }

private:
    ListedRow &row;
};

} // namespace

Calculators::Calculators() : exactValues(&exactEngine) {}

Press Calculators::press(Section section, const OperandTexts &texts)
{
    if (!SectionOf(section).count)
        return pressRow(texts);
    std::optional<ShownCount> &box = shown[PlaceOf(section)];
    Press press;
    press.outcome = Request(section, texts, calculatorState);
    if (press.outcome.warning) {
        // The box keeps its text, and with it its count.
        if (box) {
            press.shown = box->shown;
            press.exact = box->exact;
        }
        return press;
    }
    box = ShownCountOf(section, calculatorState, press.outcome.resultText);
    box->exact = ExactOrNothing([&] { return exactValues->count(section, box->operands); });
    press.shown = box->shown;
    press.exact = box->exact;
    return press;
}

Press Calculators::pressRow(const OperandTexts &texts)
{
    std::optional<ShownCount> &list = shown[PlaceOf(Section::Row)];
    RowRecorder recorder(listedRow);
    Press press;
    press.outcome = Request(Section::Row, texts, calculatorState, &recorder);
    // A failed check leaves the list as it was; anything else emptied it.
    press.rowListed = press.outcome.cause != Cause::Operands;
    if (!press.rowListed)
        return press;
    // A row that fails part way leaves lines that are no whole row, each
    // with its count all the same.
    list.reset();
    if (!press.outcome.warning)
        list = ShownCountOf(Section::Row, calculatorState, {});
    if (listedRow.lines.empty())
        return press;
    const std::vector<std::string> exact = ExactOrNothing(
        [&] { return exactValues->binomialRow(calculatorState.OperandN, listedRow.lines.size()); });
    for (std::size_t i = 0; i < listedRow.lines.size() && i < exact.size(); ++i)
        listedRow.lines[i].exact = exact[i];
    return press;
}

const ShownCount *Calculators::current(Section section, std::string_view boxText,
                                       const OperandTexts &now) const
{
    const std::optional<ShownCount> &box = shown[PlaceOf(section)];
    // The box may have been typed into since.
    if (!box || boxText != box->shown || !HoldsOperands(*box, now))
        return nullptr;
    return &*box;
}

bool Calculators::rowHasExactCounts() const
{
    return std::all_of(listedRow.lines.begin(), listedRow.lines.end(),
                       [](const ListedLine &line) { return !line.exact.empty(); });
}

std::string Calculators::rowTable(std::span<const int> positions, bool exact) const
{
    std::vector<int> all;
    if (positions.empty()) {
        for (std::size_t i = 0; i < listedRow.lines.size(); ++i)
            all.push_back(static_cast<int>(i));
        positions = all;
    }
    std::string table;
    for (const int position : positions) {
        if (position < 0 || static_cast<std::size_t>(position) >= listedRow.lines.size())
            continue;
        const ListedLine &line = listedRow.lines[static_cast<std::size_t>(position)];
        table.append(RowTableLine(std::to_string(position), exact ? std::string_view(line.exact)
                                                                  : ParseRowLine(line.text).count));
    }
    return table;
}

} // namespace Tovan
