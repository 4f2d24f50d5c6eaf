#include "core/requests.h"

#include "core/checked.h"
#include "core/exactengine.h"
#include "core/exactvalues.h"
#include "core/numbertext.h"
#include "core/operand.h"

#include <algorithm>

namespace Tovan {

namespace {

// The section's warning, as an outcome holds it.
Warning WarningOf(const SectionRule &rule)
{
    return {std::string(rule.warning.message), std::string(rule.warning.title)};
}

Outcome Refuse(const SectionRule &rule, Cause cause)
{
    return {{}, WarningOf(rule), cause, {}};
}

// The parts one by one: each index is checked before its text is converted
// (a tenth line fails whatever it holds), each part must be positive before
// the next is read, and the running sum stays within 16 bits (beyond them it
// is beyond m as well). False for a part that is not positive.
template <class Lines> bool ReadParts(const Lines &lines, CalculatorState &state)
{
    state.Parts.k = Checked::Narrow16(static_cast<std::int64_t>(lines.size()));
    const std::int16_t count = state.Parts.k;
    std::int16_t sum = 0;
    for (std::int16_t i = 1; i <= count; i = Checked::Add(i, 1)) {
        const std::string_view text = lines[static_cast<std::size_t>(i - 1)];
        std::int16_t &part = state.Parts.n(i);
        part = ConvertOperand(text);
        if (!PositiveOperand(part))
            return false;
        sum = Checked::Add(sum, part);
    }
    return true;
}

// The check of texts held as strings or as views alike: whether the
// operands pass.
template <class Texts>
bool Passes(const SectionRule &rule, const Texts &texts, CalculatorState &state, Operands &operands)
{
    try {
        if (rule.reads.m)
            state.OperandM = ConvertOperand(texts.m);
        // Parts are read only for an m that may have them.
        if (rule.reads.parts
            && (!PositiveOperand(state.OperandM) || !ReadParts(texts.parts, state)))
            return false;
        if (rule.reads.n)
            state.OperandN = ConvertOperand(texts.n);
        OperandsOf(rule, state, operands);
        return rule.accepts(operands);
    } catch (const Error &) {
        return false;
    }
}

template <class Texts>
Outcome Check(const SectionRule &rule, const Texts &texts, CalculatorState &state,
              Operands &operands)
{
    return Passes(rule, texts, state, operands) ? Outcome{} : Refuse(rule, Cause::Operands);
}

// A refusal written into outcome.
void RefuseInto(const SectionRule &rule, Cause cause, Outcome &outcome)
{
    outcome.resultText.clear();
    outcome.warning = WarningOf(rule);
    outcome.cause = cause;
}

// The request's outcome written into outcome, its texts into the room they
// have.
template <class Texts>
void RequestOf(const SectionRule &rule, const Texts &texts, CalculatorState &state,
               Operands &operands, const RequestExtras &extras, Outcome &outcome)
{
    outcome.resultText.clear();
    outcome.exact.clear();
    outcome.cause = Cause::None;
    outcome.warning.reset();
    if (!Passes(rule, texts, state, operands)) {
        RefuseInto(rule, Cause::Operands, outcome);
        return;
    }
    std::string &exact = outcome.exact;
    // Operands that pass have an exact count; the row has one per line.
    if (extras.exact && rule.exactCount)
        extras.exact->appendCount(rule, operands, exact);
    try {
        if (!rule.count) {
            // The row: n converted once more, straight from its text.
            RowLines unseen;
            ListBinomialRow(ConvertOperand(texts.n), extras.row ? *extras.row : unseen);
            return;
        }
        // A count is whole: where its text has plain digits, they are the
        // exact count, not the double's fraction.
        AppendCountText(outcome.resultText, rule.count(operands), [&](std::string &digits) {
            if (exact.empty())
                AppendExactCount(rule, operands, digits);
            else
                digits += exact;
        });
    } catch (const IntegerOverflowError &) {
        RefuseInto(rule, Cause::IntegerStep, outcome);
    } catch (const Error &) {
        RefuseInto(rule, Cause::DoubleRange, outcome);
    }
}

} // namespace

Operands OperandsOf(const SectionRule &rule, const CalculatorState &state)
{
    Operands operands;
    OperandsOf(rule, state, operands);
    return operands;
}

void OperandsOf(const SectionRule &rule, const CalculatorState &state, Operands &operands)
{
    const Reads &reads = rule.reads;
    operands.m = reads.m ? state.OperandM : 0;
    operands.n = reads.n ? state.OperandN : 0;
    operands.parts.clear();
    if (reads.parts)
        for (int i = 1; i <= state.Parts.k; ++i)
            operands.parts.push_back(state.Parts.n(i));
}

Outcome CheckRequest(const SectionRule &rule, const OperandTexts &texts, CalculatorState &state)
{
    Operands operands;
    return Check(rule, texts, state, operands);
}

Outcome CheckRequest(const SectionRule &rule, const OperandViews &texts, CalculatorState &state,
                     Operands &operands)
{
    return Check(rule, texts, state, operands);
}

Outcome Request(const SectionRule &rule, const OperandTexts &texts, CalculatorState &state,
                const RequestExtras &extras)
{
    Operands operands;
    Outcome outcome;
    RequestOf(rule, texts, state, operands, extras, outcome);
    return outcome;
}

Outcome Request(const SectionRule &rule, const OperandViews &texts, CalculatorState &state,
                Operands &operands, const RequestExtras &extras)
{
    Outcome outcome;
    RequestOf(rule, texts, state, operands, extras, outcome);
    return outcome;
}

void Request(const SectionRule &rule, const OperandViews &texts, CalculatorState &state,
             Operands &operands, const RequestExtras &extras, Outcome &outcome)
{
    RequestOf(rule, texts, state, operands, extras, outcome);
}

} // namespace Tovan
