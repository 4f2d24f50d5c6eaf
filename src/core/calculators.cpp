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

// The exact values of a press, where a failure of the engine gives none.
class ExactOrNone : public ExactValues {
public:
    explicit ExactOrNone(const ExactValues &values) : values(values) {}
    void appendCount(const SectionRule &rule, const Operands &operands,
                     std::string &digits) const override
    {
        const std::size_t start = digits.size();
        if (!ExactOrNothing([&] {
                values.appendCount(rule, operands, digits);
                return true;
            }))
            digits.resize(start);
    }
    std::vector<std::string> binomialRow(std::int16_t n, std::size_t lines) const override
    {
        return ExactOrNothing([&] { return values.binomialRow(n, lines); });
    }

private:
    const ExactValues &values;
};

// The list as the request fills it.
class RowRecorder : public BinomialRowList {
public:
    explicit RowRecorder(ListedRow &row) : row(row) {}
    void clear() override { row.lines.clear(); }
    void setHeightTwips(std::int16_t height) override { row.heightTwips = height; }
    void append(RowLine line) override { row.lines.push_back({std::move(line), {}}); }

private:
    ListedRow &row;
};

} // namespace

Calculators::Calculators() : exactValues(&exactEngine)
{
    useSections(Sections());
}

void Calculators::useSections(SectionTable sections)
{
    table = sections;
    shown.clear();
    for (const SectionRule &rule : table)
        shown.emplace_back(rule.section, std::nullopt);
}

std::optional<ShownCount> &Calculators::shownBy(Section section)
{
    return std::find_if(shown.begin(), shown.end(),
                        [&](const auto &s) { return s.first == section; })
        ->second;
}

const std::optional<ShownCount> *Calculators::shownBy(Section section) const
{
    const auto found =
        std::find_if(shown.begin(), shown.end(), [&](const auto &s) { return s.first == section; });
    return found == shown.end() ? nullptr : &found->second;
}

Press Calculators::press(Section section, const OperandTexts &texts)
{
    const SectionRule &rule = RuleOf(table, section);
    // A listing, such as the row, has no count of its own.
    if (!rule.count)
        return pressRow(rule, texts);
    std::optional<ShownCount> &box = shownBy(section);
    Press press;
    const ExactOrNone exact(*exactValues);
    press.outcome = Request(rule, texts, calculatorState, {&exact, nullptr});
    if (press.outcome.warning) {
        // The box keeps its text, and with it its count.
        if (box) {
            press.shown = box->shown;
            press.exact = box->exact;
        }
        return press;
    }
    box = ShownCountOf(rule, calculatorState, press.outcome.resultText);
    box->exact = press.outcome.exact;
    press.shown = box->shown;
    press.exact = box->exact;
    return press;
}

Press Calculators::pressRow(const SectionRule &rule, const OperandTexts &texts)
{
    std::optional<ShownCount> &list = shownBy(rule.section);
    RowRecorder recorder(listedRow);
    Press press;
    press.outcome = Request(rule, texts, calculatorState, {nullptr, &recorder});
    // A failed check leaves the list as it was; anything else emptied it.
    press.rowListed = press.outcome.cause != Cause::Operands;
    if (!press.rowListed)
        return press;
    // A row that fails part way leaves lines that are no whole row, each
    // with its count all the same.
    list.reset();
    if (!press.outcome.warning)
        list = ShownCountOf(rule, calculatorState, {});
    if (listedRow.lines.empty())
        return press;
    const std::vector<std::string> exact =
        ExactOrNone(*exactValues).binomialRow(calculatorState.OperandN, listedRow.lines.size());
    for (std::size_t i = 0; i < listedRow.lines.size() && i < exact.size(); ++i)
        listedRow.lines[i].exact = exact[i];
    return press;
}

const ShownCount *Calculators::current(Section section, std::string_view boxText,
                                       const OperandTexts &now) const
{
    const std::optional<ShownCount> *box = shownBy(section);
    // The box may have been typed into since.
    if (!box || !*box || boxText != (*box)->shown || !HoldsOperands(**box, now))
        return nullptr;
    return &**box;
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
    std::string rows;
    for (const int position : positions) {
        if (position < 0 || static_cast<std::size_t>(position) >= listedRow.lines.size())
            continue;
        const ListedLine &line = listedRow.lines[static_cast<std::size_t>(position)];
        rows.append(RowTableLine(std::to_string(position), exact ? line.exact : line.countText));
    }
    return rows;
}

} // namespace Tovan
