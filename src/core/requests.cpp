#include "core/requests.h"

#include "core/checked.h"
#include "core/exactresults.h"
#include "core/numbertext.h"
#include "core/operand.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tovan {

namespace {

const std::string positiveOperands = "m i n han de ser enters positius";
const std::string positiveOperandsNotBelowN = positiveOperands + "\r i m>n";

struct SingleResultRule {
    Section section;
    bool readsM;
    bool (*rejects)(std::int16_t m, std::int16_t n);
    double (*count)(std::int16_t m, std::int16_t n);
    Warning warning;
};

bool EitherNotPositive(std::int16_t m, std::int16_t n)
{
    return m <= 0 || n <= 0;
}

const std::array<SingleResultRule, 5> singleResultRules{{
    {Section::V,
     true,
     [](std::int16_t m, std::int16_t n) { return m < n || n <= 0; },
     FallingProduct,
     {positiveOperandsNotBelowN, "Vm,n"}},
    {Section::VR,
     true,
     EitherNotPositive,
     [](std::int16_t m, std::int16_t n) {
         return Checked::Finite(std::pow(static_cast<double>(m), static_cast<double>(n)));
     },
     {positiveOperands, "VRm,n"}},
    {Section::P,
     false,
     [](std::int16_t, std::int16_t n) { return n <= 0; },
     [](std::int16_t, std::int16_t n) { return Factorial(n); },
     {"n ha de ser un enter positiu", "Pn"}},
    {Section::C, true, EitherNotPositive, Binomial, {positiveOperandsNotBelowN, "Cm,n"}},
    {Section::CR, true, EitherNotPositive, MultisetCount, {positiveOperandsNotBelowN, "CRm,n"}},
}};

const Warning partsWarning{"m,n1..nk han de ser enters positius\r i  n1+..+nk = m", "PRm,n1..nk"};
const Warning binomialRowWarning{"n ha de ser un enter positiu", "Binomi de Newton"};

// A count is whole: where its text has plain digits, they are the exact count.
Outcome Succeeded(double count, const std::function<std::string()> &exactDigits)
{
    return {CountText(count, exactDigits), std::nullopt};
}

Outcome Failed(const Warning &warning)
{
    return {{}, warning};
}

const SingleResultRule &RuleOf(Section section)
{
    return *std::find_if(
        singleResultRules.begin(), singleResultRules.end(),
        [section](const SingleResultRule &candidate) { return candidate.section == section; });
}

} // namespace

std::optional<Warning> CheckSingleResult(Section section, std::string_view mText,
                                         std::string_view nText, CalculatorState &state)
{
    const SingleResultRule &rule = RuleOf(section);
    try {
        if (rule.readsM)
            state.OperandM = ConvertOperand(mText);
        state.OperandN = ConvertOperand(nText);
        if (rule.rejects(state.OperandM, state.OperandN))
            return rule.warning;
        return std::nullopt;
    } catch (const Error &) {
        return rule.warning;
    }
}

double SingleResultCount(Section section, std::int16_t m, std::int16_t n)
{
    return RuleOf(section).count(m, n);
}

Outcome RequestSingleResult(Section section, std::string_view mText, std::string_view nText,
                            CalculatorState &state)
{
    if (const auto warning = CheckSingleResult(section, mText, nText, state))
        return Failed(*warning);
    try {
        return Succeeded(SingleResultCount(section, state.OperandM, state.OperandN),
                         [&] { return ExactSingleResult(section, state); });
    } catch (const Error &) {
        return Failed(RuleOf(section).warning);
    }
}

std::optional<Warning> CheckPartsCount(std::string_view mText,
                                       const std::vector<std::string> &lines,
                                       CalculatorState &state)
{
    try {
        state.OperandM = ConvertOperand(mText);
        if (state.OperandM < 1)
            return partsWarning;
        state.Parts.k = Checked::Narrow16(static_cast<std::int64_t>(lines.size()));
        const std::int16_t count = state.Parts.k;
        // A running sum beyond 16 bits is beyond m as well.
        std::int16_t sum = 0;
        for (std::int16_t i = 1; i <= count; i = Checked::Add(i, 1)) {
            const std::string &text = lines[static_cast<std::size_t>(i - 1)];
            // The index is checked before the text is converted: a tenth line
            // fails whatever it holds.
            std::int16_t &part = state.Parts.n(i);
            part = ConvertOperand(text);
            if (part < 1)
                return partsWarning;
            sum = Checked::Add(sum, part);
        }
        if (sum != state.OperandM)
            return partsWarning;
        return std::nullopt;
    } catch (const Error &) {
        return partsWarning;
    }
}

Outcome RequestPartsCount(std::string_view mText, const std::vector<std::string> &lines,
                          CalculatorState &state)
{
    if (const auto warning = CheckPartsCount(mText, lines, state))
        return Failed(*warning);
    try {
        return Succeeded(Multinomial(state.OperandM, state.Parts),
                         [&] { return ExactPartsCount(state); });
    } catch (const Error &) {
        return Failed(partsWarning);
    }
}

std::optional<Warning> CheckBinomialRow(std::string_view nText, CalculatorState &state)
{
    try {
        state.OperandN = ConvertOperand(nText);
        if (state.OperandN < 1)
            return binomialRowWarning;
        return std::nullopt;
    } catch (const Error &) {
        return binomialRowWarning;
    }
}

std::optional<Warning> RequestBinomialRow(std::string_view nText, CalculatorState &state,
                                          BinomialRowList &list)
{
    if (const auto warning = CheckBinomialRow(nText, state))
        return warning;
    try {
        ListBinomialRow(ConvertOperand(nText), list);
        return std::nullopt;
    } catch (const Error &) {
        return binomialRowWarning;
    }
}

} // namespace Tovan
