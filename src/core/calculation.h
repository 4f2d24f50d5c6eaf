// What the window's "Càlcul" shows for a count that a result box or the row
// list holds: its working and, when they are few enough, its arrangements
// numbered one per line. A count is kept with the operands that gave it, since
// the calculators share OperandM and OperandN and the next request of another
// section overwrites them.
#pragma once

#include "core/calculatorstate.h"
#include "core/requests.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// More arrangements than this are counted, not listed.
inline constexpr int mostArrangementsListed = 10000;

// A count that a request showed, with its operands.
struct ShownCount {
    enum class Kind { Single, Parts, Row };
    Kind kind = Kind::Single;
    Section section = Section::V; // of a single result
    int m = 0;                    // not of P, nor of the row
    int n = 0;                    // not of PR
    std::vector<int> parts;       // of PR
    std::string shown;            // the result box's text; nothing for the row
};

// From the state that a request which succeeded has just left.
ShownCount SingleResultShown(Section section, const CalculatorState &state,
                             const std::string &shown);
ShownCount PartsCountShown(const CalculatorState &state, const std::string &shown);
ShownCount BinomialRowShown(const CalculatorState &state);

// Whether the input boxes' texts, as they stand now, convert to the operands
// of the count: m and n of a single result (P reads n only), n of the row
// (idN as nText), m and the lines of the parts list of PR.
bool HasOperands(const ShownCount &count, std::string_view mText, std::string_view nText);
bool HasParts(const ShownCount &count, std::string_view mText,
              const std::vector<std::string> &lines);

// The working, a blank line, then the arrangements numbered from 1, or a
// line that says how many there are and that they are not listed. For the
// row, rowLine is the line i whose coefficient C(n,i) is worked out too,
// with the choices of i elements out of n that it counts.
std::vector<std::string> CalculationLines(const ShownCount &count,
                                          std::optional<int> rowLine = std::nullopt);

} // namespace Tovan
