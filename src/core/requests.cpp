#include "core/requests.h"

#include "core/checked.h"
#include "core/exactvalues.h"
#include "core/numbertext.h"
#include "core/operand.h"

namespace Tovan {

namespace {

Outcome Refused(Section section, Cause cause)
{
    return {{}, SectionOf(section).warning, cause};
}

// The parts one by one: each index is checked before its text is converted
// (a tenth line fails whatever it holds), each part must be positive before
// the next is read, and the running sum stays within 16 bits (beyond them it
// is beyond m as well). False for a part that is not positive.
bool ReadParts(const std::vector<std::string> &lines, CalculatorState &state)
{
    state.Parts.k = Checked::Narrow16(static_cast<std::int64_t>(lines.size()));
    const std::int16_t count = state.Parts.k;
    std::int16_t sum = 0;
    for (std::int16_t i = 1; i <= count; i = Checked::Add(i, 1)) {
        const std::string &text = lines[static_cast<std::size_t>(i - 1)];
        std::int16_t &part = state.Parts.n(i);
        part = ConvertOperand(text);
        if (!PositiveOperand(part))
            return false;
        sum = Checked::Add(sum, part);
    }
    return true;
}

std::optional<Warning> WarningOf(const Outcome &outcome)
{
    return outcome.warning;
}

} // namespace

Operands OperandsOf(Section section, const CalculatorState &state)
{
    const Reads &reads = SectionOf(section).reads;
    Operands operands;
    if (reads.m)
        operands.m = state.OperandM;
    if (reads.n)
        operands.n = state.OperandN;
    if (reads.parts)
        for (int i = 1; i <= state.Parts.k; ++i)
            operands.parts.push_back(state.Parts.n(i));
    return operands;
}

Outcome CheckRequest(Section section, const OperandTexts &texts, CalculatorState &state)
{
    const SectionRule &rule = SectionOf(section);
    try {
        if (rule.reads.m)
            state.OperandM = ConvertOperand(texts.m);
        // Parts are read only for an m that may have them.
        if (rule.reads.parts
            && (!PositiveOperand(state.OperandM) || !ReadParts(texts.parts, state)))
            return Refused(section, Cause::Operands);
        if (rule.reads.n)
            state.OperandN = ConvertOperand(texts.n);
        if (!rule.accepts(OperandsOf(section, state)))
            return Refused(section, Cause::Operands);
        return {};
    } catch (const Error &) {
        return Refused(section, Cause::Operands);
    }
}

Outcome Request(Section section, const OperandTexts &texts, CalculatorState &state,
                BinomialRowList *row)
{
    const Outcome checked = CheckRequest(section, texts, state);
    if (checked.warning)
        return checked;
    const SectionRule &rule = SectionOf(section);
    try {
        if (!rule.count) {
            // The row: n converted once more, straight from its text.
            RowLines unseen;
            ListBinomialRow(ConvertOperand(texts.n), row ? *row : unseen);
            return {};
        }
        const Operands operands = OperandsOf(section, state);
        // A count is whole: where its text has plain digits, they are the
        // exact count, not the double's fraction.
        return {CountText(rule.count(operands),
                          [&] { return Exact::Decimal(rule.exactCount(operands)); }),
                std::nullopt, Cause::None};
    } catch (const IntegerOverflowError &) {
        return Refused(section, Cause::IntegerStep);
    } catch (const Error &) {
        return Refused(section, Cause::DoubleRange);
    }
}

Outcome RequestSingleResult(Section section, std::string_view mText, std::string_view nText,
                            CalculatorState &state)
{
    return Request(section, {std::string(mText), std::string(nText), {}}, state);
}

Outcome RequestPartsCount(std::string_view mText, const std::vector<std::string> &lines,
                          CalculatorState &state)
{
    return Request(Section::PR, {std::string(mText), {}, lines}, state);
}

std::optional<Warning> RequestBinomialRow(std::string_view nText, CalculatorState &state,
                                          BinomialRowList &list)
{
    return WarningOf(Request(Section::Row, {{}, std::string(nText), {}}, state, &list));
}

std::optional<Warning> CheckSingleResult(Section section, std::string_view mText,
                                         std::string_view nText, CalculatorState &state)
{
    return WarningOf(CheckRequest(section, {std::string(mText), std::string(nText), {}}, state));
}

std::optional<Warning> CheckPartsCount(std::string_view mText,
                                       const std::vector<std::string> &lines,
                                       CalculatorState &state)
{
    return WarningOf(CheckRequest(Section::PR, {std::string(mText), {}, lines}, state));
}

std::optional<Warning> CheckBinomialRow(std::string_view nText, CalculatorState &state)
{
    return WarningOf(CheckRequest(Section::Row, {{}, std::string(nText), {}}, state));
}

} // namespace Tovan
