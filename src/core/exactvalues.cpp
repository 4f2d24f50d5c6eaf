/*
 * Forms counts as decimal digits, one for a section's operands or a row of C(n,i). Single counts,
 * even those read from the state, all pass one check against the section's rule before they are
 * computed. Rows come from one walk that hands each count to a callback, which decides when to
 * stop.
 */
#include "core/exactvalues.h"

#include "core/exactengine.h"

#include <stdexcept>

namespace Tovan {

std::string ExactCount(Section section, const Operands &operands)
{
    const SectionRule &rule = SectionOf(section);
    // A section without an exactCount, such as the row, stops here before its rule is asked.
    if (!rule.exactCount || !rule.accepts(operands))
        throw std::domain_error("the operands of a request that cannot succeed");
    return Exact::Decimal(rule.exactCount(operands));
}

std::string ExactSingleResult(Section section, const CalculatorState &state)
{
    return ExactCount(section, OperandsOf(section, state));
}

std::string ExactPartsCount(const CalculatorState &state)
{
    // More parts than the list holds are no request's.
    if (state.Parts.k > PartList::capacity)
        throw std::domain_error("more parts than a request takes");
    return ExactCount(Section::PR, OperandsOf(Section::PR, state));
}

std::vector<std::string> ExactBinomialRow(std::int16_t n)
{
    std::vector<std::string> row;
    ExactBinomialRow(n, [&row](std::string_view count) {
        row.emplace_back(count);
        return true;
    });
    return row;
}

void ExactBinomialRow(std::int16_t n, const std::function<bool(std::string_view count)> &take)
{
    if (n >= 0)
        Exact::WalkBinomialRow(n, take);
}

std::vector<std::string> ExactValues::binomialRow(std::int16_t n, std::size_t lines) const
{
    std::vector<std::string> row;
    // The callback below stores a count before it compares sizes, so zero lines would still yield
    // one.
    if (lines == 0)
        return row;
    ExactBinomialRow(n, [&](std::string_view count) {
        row.emplace_back(count);
        return row.size() < lines;
    });
    return row;
}

} // namespace Tovan
