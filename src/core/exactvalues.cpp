/*
 * Turns operands into exact decimal digits, and row n of the binomials into lines. A single count
 * passes the rule's check before it is formed and appended. Both vector forms of the row collect
 * from the callback form, which alone calls the engine's walk.
 */
#include "core/exactvalues.h"

#include "core/exactengine.h"

#include <stdexcept>
#include <utility>

namespace Tovan {

std::string ExactCount(const SectionRule &rule, const Operands &operands)
{
    std::string text;
    AppendExactCount(rule, operands, text);
    return text;
}

void AppendExactCount(const SectionRule &rule, const Operands &operands, std::string &text)
{
    // Tested before anything is appended, so a refusal leaves text as it was.
    if (!rule.exactCount || !rule.accepts(operands))
        throw std::domain_error("the operands of a request that cannot succeed");
    Exact::Integer count = rule.exactCount(operands);
    Exact::AppendDecimal(count, text);
    // Its room for the next count: a sheet's counts allocate none of their own.
    Exact::Recycle(std::move(count));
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
    // The callback can stop the walk only after storing a count, so zero lines must return here.
    if (lines == 0)
        return row;
    ExactBinomialRow(n, [&](std::string_view count) {
        row.emplace_back(count);
        // For n = 4 and lines = 3, the third count (1, 4, 6) ends the walk.
        return row.size() < lines;
    });
    return row;
}

} // namespace Tovan
