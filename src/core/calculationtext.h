// What the window's "Càlcul" shows for a count that a result box or the row
// list holds: its working and, when they are few enough, its arrangements
// numbered one per line. A count is kept with the operands that gave it, since
// the calculators share OperandM and OperandN and the next request of another
// section overwrites them.
#pragma once

#include "core/arrangements.h"
#include "core/calculatorstate.h"
#include "core/exactengine.h"
#include "core/requests.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// More arrangements than this are counted, not listed.
inline constexpr int mostArrangementsListed = 10000;

// A count that a request showed, with its operands.
struct ShownCount {
    Section section = Section::V;
    Operands operands;
    std::string shown; // the result box's text; nothing for the row
    std::string exact; // its exact value; empty when it has none
};

// From the state that a request of the section which succeeded has just left.
ShownCount ShownCountOf(const SectionRule &rule, const CalculatorState &state,
                        const std::string &shown);

// Whether the input boxes' texts, as they stand now, convert to the operands
// of the count: those that its section reads (P n only, the row n, PR m and
// the lines of the parts list).
bool HoldsOperands(const ShownCount &count, const OperandTexts &now);

// The working, a blank line, then the arrangements numbered from 1, or a
// line that says how many there are and that they are not listed. For the
// row, rowLine is the line i whose coefficient C(n,i) is worked out too,
// with the choices of i elements out of n that it counts.
std::vector<std::string> CalculationLines(const ShownCount &count,
                                          std::optional<int> rowLine = std::nullopt);

// The same lines but the arrangements' own: the working, then the heading
// of the arrangements (or the line that says they are not listed), with how
// many there are; a page shows the arrangements a few at a time.
struct CalculationHead {
    std::vector<std::string> lines;
    std::optional<Exact::Integer> arrangements; // none: it counts none (a row without its line)
    bool listed = false;                        // the window's lines go on with every arrangement
};
CalculationHead CalculationHeadOf(const ShownCount &count,
                                  std::optional<int> rowLine = std::nullopt);

// The arrangements of the count numbered first + 1 to first + howMany
// ("1. ab", as CalculationLines numbers them), fewer at the end, in
// constant memory; time grows with first + howMany.
std::vector<std::string> ArrangementLines(const ShownCount &count, std::optional<int> rowLine,
                                          std::uint64_t first, std::uint64_t howMany);

// The same pages of one count, one after another: a page that begins at or
// after the last one's end goes on from there rather than from the first
// arrangement, so that paging on through a long list takes time for the
// pages alone.
class ArrangementPages {
public:
    ArrangementPages(ShownCount count, std::optional<int> rowLine);
    const ShownCount &count() const { return shown; }
    std::optional<int> rowLine() const { return line; }
    std::vector<std::string> page(std::uint64_t first, std::uint64_t howMany);

private:
    ShownCount shown;
    std::optional<int> line;
    bool started = false;
    std::optional<Arrangements> walk; // none: the count lists none
    std::uint64_t walked = 0;         // the arrangements gone past
};

// A working with the problem it solves, as a handout heads it.
struct Calculation {
    // As the working's first step writes it: "C52,5", "PR11;1,4,4,2",
    // "(a+b)⁴"; for a line of the row, the row and the line's count,
    // "(a+b)⁴, C4,2".
    std::string problem;
    // The working's last step, the count ("2598960"), shortened as the
    // working shortens it; empty for the row alone, which has no one count.
    std::string count;
    std::vector<std::string> lines; // CalculationLines
    bool operator==(const Calculation &) const = default;
};

Calculation CalculationOf(const ShownCount &count, std::optional<int> rowLine = std::nullopt);

} // namespace Tovan
