// The calculators of the main window without its widgets: the state they
// share (EditIndex, Parts, OperandM, OperandN), what each result box and
// the row list show, with the operands and the exact value of what they
// show. The window hands a press of "=" (or "Ok>") here with its section's
// operand texts and writes back what comes out; it asks here whether a box
// still shows the count of the operands its section holds now.
#pragma once

#include "core/calculationtext.h"
#include "core/calculatorstate.h"
#include "core/exactvalues.h"
#include "core/requests.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tovan {

// What one press leaves in its section's box.
struct Press {
    Outcome outcome;
    std::string shown;      // the box's text: the new count, or the earlier one after a warning
    std::string exact;      // the exact value of the shown count; empty when there is none
    bool rowListed = false; // the row list was emptied and listed anew (its lines may stop short)
};

// A line of the row list (its index and its count), with its exact
// coefficient.
struct ListedLine : RowLine {
    std::string exact; // empty when the engine gave none
};

// The row list as the latest "Ok>" that reached it left it.
struct ListedRow {
    std::vector<ListedLine> lines;
    std::optional<std::int16_t> heightTwips; // none: never sized, the design height holds
};

class Calculators {
public:
    Calculators();

    // Where the exact values come from: the exact engine unless a test
    // stands in for it.
    void useExactValues(const ExactValues &values) { exactValues = &values; }
    // Whose rules the presses follow: the program's table of sections unless
    // a test gives one of its own, which must outlive the calculators and
    // hold every section the window presses.
    void useSections(SectionTable table);

    CalculatorState &state() { return calculatorState; }
    const CalculatorState &state() const { return calculatorState; }

    // A press of the section's "=" (the row's "Ok>") with the texts of its
    // boxes.
    Press press(Section section, const OperandTexts &texts);

    // The count that the section's box shows, if boxText is still that
    // count's text and the section's boxes (now) still hold its operands;
    // for the row, the row when it was listed whole for the n in its box.
    const ShownCount *current(Section section, std::string_view boxText,
                              const OperandTexts &now) const;
    bool showsCurrent(Section section, std::string_view boxText, const OperandTexts &now) const
    {
        return current(section, boxText, now) != nullptr;
    }

    const ListedRow &row() const { return listedRow; }
    // Whether every listed line has its exact coefficient.
    bool rowHasExactCounts() const;
    // The listed lines at the positions given (every line when none is
    // given) as a table, with the counts they show or their exact ones.
    std::string rowTable(std::span<const int> positions, bool exact) const;

private:
    Press pressRow(const SectionRule &rule, const OperandTexts &texts);

    std::optional<ShownCount> &shownBy(Section section);
    const std::optional<ShownCount> *shownBy(Section section) const;

    CalculatorState calculatorState;
    const ExactValues *exactValues;
    SectionTable table;
    // What each section shows, one for each section of the table.
    std::vector<std::pair<Section, std::optional<ShownCount>>> shown;
    ListedRow listedRow;
};

} // namespace Tovan
