// Exact counts of the calculators' requests, as decimal digits without the
// leading blank of a result box's text, by the exact count of the section's
// entry in a table of sections.
#pragma once

#include "core/requests.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// The exact count of a section's operands. Operands that the section's rule
// rejects, and the row (which has a count per line), throw
// std::domain_error.
std::string ExactCount(const SectionRule &rule, const Operands &operands);
// The same digits appended to text, which keeps its room from one count to
// the next.
void AppendExactCount(const SectionRule &rule, const Operands &operands, std::string &text);

// C(n,i) for i = 0..n; empty for a negative n.
std::vector<std::string> ExactBinomialRow(std::int16_t n);

// The same row handed to take one count at a time, as each is formed, so
// that a long row needs no memory for the whole of it; take returns false to
// stop. Nothing for a negative n.
void ExactBinomialRow(std::int16_t n, const std::function<bool(std::string_view count)> &take);

// The exact values as the window asks for them, so that a test can stand in
// for the engine (one that fails, say).
class ExactValues {
public:
    virtual ~ExactValues() = default;
    // Of operands that the section's rule has accepted: the request has
    // checked them. The digits are appended to digits, which keeps its room
    // from one count to the next.
    virtual void appendCount(const SectionRule &rule, const Operands &operands,
                             std::string &digits) const
    {
        AppendExactCount(rule, operands, digits);
    }
    // The same digits as a string of their own.
    std::string count(const SectionRule &rule, const Operands &operands) const
    {
        std::string digits;
        appendCount(rule, operands, digits);
        return digits;
    }
    // C(n,i) for the first lines of row n, i = 0..lines-1.
    virtual std::vector<std::string> binomialRow(std::int16_t n, std::size_t lines) const;
};

} // namespace Tovan
