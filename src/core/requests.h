// The requests of the calculators, without widgets: each takes the texts of
// its input boxes and the window state it writes, and yields either the text
// for its result box or its section's warning. Steps run in a fixed order and
// nothing done before a failure is undone: operands already stored stay.
#pragma once

#include "core/binomialrow.h"
#include "core/calculatorstate.h"
#include "core/outcome.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// The sections with one result box.
enum class Section { V, VR, P, C, CR };

// V, VR, P, C and CR. P has no m box and ignores mText.
Outcome RequestSingleResult(Section section, std::string_view mText, std::string_view nText,
                            CalculatorState &state);

// PR(m; n1..nk) from the text of m and the lines of the parts list.
Outcome RequestPartsCount(std::string_view mText, const std::vector<std::string> &lines,
                          CalculatorState &state);

// The "Ok>" request: the warning, if any.
std::optional<Warning> RequestBinomialRow(std::string_view nText, CalculatorState &state,
                                          BinomialRowList &list);

// The operand checks of each request without its count: the texts are
// converted and stored as the request stores them, and the section's warning
// comes back when they are not numbers, leave the 16-bit range or fail the
// section's conditions on m, n and the parts. Operands that pass always have
// an exact count, even where the double count fails.
std::optional<Warning> CheckSingleResult(Section section, std::string_view mText,
                                         std::string_view nText, CalculatorState &state);
std::optional<Warning> CheckPartsCount(std::string_view mText,
                                       const std::vector<std::string> &lines,
                                       CalculatorState &state);
std::optional<Warning> CheckBinomialRow(std::string_view nText, CalculatorState &state);

} // namespace Tovan
