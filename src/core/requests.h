// The requests of the calculators, without widgets: each takes the texts of
// its input boxes and the window state it writes, and yields either the text
// for its result box or its section's warning with its cause. Steps run in a
// fixed order and nothing done before a failure is undone: operands already
// stored stay. Every rule, count and warning comes from the table of
// sections.
#pragma once

#include "core/binomialrow.h"
#include "core/calculatorstate.h"
#include "core/outcome.h"
#include "core/sections.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// The texts of a section's input boxes; a section reads only its own
// (SectionRule::reads).
struct OperandTexts {
    std::string m;
    std::string n;
    std::vector<std::string> parts; // PR's lines
};

// The operands that a section's request stored in the state.
Operands OperandsOf(Section section, const CalculatorState &state);

// The operand checks of a request without its count: the texts are
// converted and stored as the request stores them (m, then the parts, then
// n), and the outcome is refused for the operands (Cause::Operands) when
// they are no numbers, leave the 16-bit range or fail the section's rule.
// Operands that pass always have an exact count, even where the double
// count fails.
Outcome CheckRequest(Section section, const OperandTexts &texts, CalculatorState &state);

// A press of the section's "=" (the row's "Ok>"): the check, then the count;
// the row lists its lines into row, which it needs.
Outcome Request(Section section, const OperandTexts &texts, CalculatorState &state,
                BinomialRowList *row = nullptr);

// The same requests by their sections' own operands.
Outcome RequestSingleResult(Section section, std::string_view mText, std::string_view nText,
                            CalculatorState &state);
Outcome RequestPartsCount(std::string_view mText, const std::vector<std::string> &lines,
                          CalculatorState &state);
// The "Ok>" request: the warning, if any.
std::optional<Warning> RequestBinomialRow(std::string_view nText, CalculatorState &state,
                                          BinomialRowList &list);

std::optional<Warning> CheckSingleResult(Section section, std::string_view mText,
                                         std::string_view nText, CalculatorState &state);
std::optional<Warning> CheckPartsCount(std::string_view mText,
                                       const std::vector<std::string> &lines,
                                       CalculatorState &state);
std::optional<Warning> CheckBinomialRow(std::string_view nText, CalculatorState &state);

} // namespace Tovan
