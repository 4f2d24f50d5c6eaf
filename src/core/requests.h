// The requests of the calculators, without widgets: each takes the texts of
// its input boxes and the window state it writes, and yields either the text
// for its result box or its section's warning with its cause, and the exact
// count where it is asked for. Steps run in a fixed order and nothing done
// before a failure is undone: operands already stored stay. Every rule,
// count and warning comes from the section's entry of a table of sections.
// This is the one way into a section's request: the window's calculators,
// tovan-count and the fuzz targets all come here.
#pragma once

#include "core/binomialrow.h"
#include "core/calculatorstate.h"
#include "core/outcome.h"
#include "core/sections.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

class ExactValues;

// The texts of a section's input boxes; a section reads only its own
// (SectionRule::reads).
struct OperandTexts {
    std::string m;
    std::string n;
    std::vector<std::string> parts; // PR's lines
};

// The same texts as views, for a caller whose words are split already (a
// worksheet's line): nothing is copied.
struct OperandViews {
    std::string_view m;
    std::string_view n;
    std::span<const std::string_view> parts;
};

// The operands that a section's request stored in the state.
Operands OperandsOf(const SectionRule &rule, const CalculatorState &state);
// The same into operands, whose room for parts is kept from one request to
// the next.
void OperandsOf(const SectionRule &rule, const CalculatorState &state, Operands &operands);

// What a request forms beside its outcome.
struct RequestExtras {
    // The exact count too (Outcome::exact), from these exact values, for
    // operands that pass, even where the double count fails; none: not
    // formed. What they throw goes on to the caller.
    const ExactValues *exact = nullptr;
    // Where the row lists its lines; none: they are formed and forgotten.
    BinomialRowList *row = nullptr;
};

// The operand checks of a request without its count: the texts are
// converted and stored as the request stores them (m, then the parts, then
// n), and the outcome is refused for the operands (Cause::Operands) when
// they are no numbers, leave the 16-bit range or fail the section's rule.
// Operands that pass always have an exact count, even where the double
// count fails.
Outcome CheckRequest(const SectionRule &rule, const OperandTexts &texts, CalculatorState &state);
// The same check of views, which also gives the operands stored, as
// OperandsOf gives them, in operands: a worksheet's line converts its words
// once, into room it keeps.
Outcome CheckRequest(const SectionRule &rule, const OperandViews &texts, CalculatorState &state,
                     Operands &operands);

// A press of the section's "=" (the row's "Ok>"): the check, then the
// count; the row lists its lines.
Outcome Request(const SectionRule &rule, const OperandTexts &texts, CalculatorState &state,
                const RequestExtras &extras = {});
// The same of views, the operands stored given in operands.
Outcome Request(const SectionRule &rule, const OperandViews &texts, CalculatorState &state,
                Operands &operands, const RequestExtras &extras = {});
// The same into outcome, whose texts keep their room from one request to the
// next: a worksheet's requests allocate none for them.
void Request(const SectionRule &rule, const OperandViews &texts, CalculatorState &state,
             Operands &operands, const RequestExtras &extras, Outcome &outcome);

} // namespace Tovan
