/*
 * Turns the operands stored in a CalculatorState into exact decimal digits. The single and parts
 * counts check their operands first, then the Exact engine computes and Decimal converts. The row
 * streams its digits through a callback instead.
 */
#include "core/exactresults.h"

#include "core/exactengine.h"

#include <stdexcept>

namespace Tovan {

namespace {

void Require(bool condition)
{
    if (!condition)
        throw std::domain_error("the operands of a request that cannot succeed");
}

} // namespace

std::string ExactSingleResult(Section section, const CalculatorState &state)
{
    const int m = state.OperandM;
    const int n = state.OperandN;
    switch (section) {
    case Section::V:
        Require(n >= 1 && m >= n);
        return Exact::Decimal(Exact::Variations(m, n));
    case Section::VR:
        Require(m >= 1 && n >= 1);
        return Exact::Decimal(Exact::Power(m, n));
    case Section::P:
        Require(n >= 1);
        return Exact::Decimal(Exact::Factorial(n));
    case Section::C:
        // n > m passes here: C(3,5) comes out as 0.
        Require(m >= 1 && n >= 1);
        return Exact::Decimal(Exact::Binomial(m, n));
    case Section::CR:
        Require(m >= 1 && n >= 1);
        return Exact::Decimal(Exact::MultisetCount(m, n));
    }
    throw std::domain_error("no such section");
}

std::string ExactPartsCount(const CalculatorState &state)
{
    const int k = state.Parts.k;
    Require(state.OperandM >= 1 && k >= 1 && k <= PartList::capacity);
    std::vector<int> parts;
    for (int i = 1; i <= k; ++i) {
        parts.push_back(state.Parts.n(i));
        Require(parts.back() >= 1);
    }
    // Multinomial throws unless the parts sum to OperandM; 10 with 3, 3, 4 gives 1·20·210 = 4200.
    return Exact::Decimal(Exact::Multinomial(state.OperandM, parts));
}

std::vector<std::string> ExactBinomialRow(std::int16_t n)
{
    std::vector<std::string> row;
    ExactBinomialRow(n, [&row](std::string_view count) {
        // Copied, because the engine reuses the viewed buffer for the next coefficient.
        row.emplace_back(count);
        return true;
    });
    return row;
}

void ExactBinomialRow(std::int16_t n, const std::function<bool(std::string_view count)> &take)
{
    // Without this test the engine would throw std::domain_error for a negative n.
    if (n >= 0)
        Exact::WalkBinomialRow(n, take);
}

} // namespace Tovan
