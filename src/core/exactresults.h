// Exact counts of the calculators' requests, as decimal digits without the
// leading blank of a result box's text. They are read from the operands a
// request stored in the window's state, so they belong to the latest request
// of the section only when that request succeeded; the window and tovan-count
// ask for them only then.
#pragma once

#include "core/requests.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// V, VR, P, C or CR from OperandM and OperandN (P reads OperandN only).
// Operands that the section's check rejects throw std::domain_error.
std::string ExactSingleResult(Section section, const CalculatorState &state);

// PR from OperandM and Parts. Parts that are not 1 to 9 positive values
// adding up to OperandM throw std::domain_error.
std::string ExactPartsCount(const CalculatorState &state);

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
    virtual std::string singleResult(Section section, const CalculatorState &state) const
    {
        return ExactSingleResult(section, state);
    }
    virtual std::string partsCount(const CalculatorState &state) const
    {
        return ExactPartsCount(state);
    }
    virtual std::vector<std::string> binomialRow(std::int16_t n) const
    {
        return ExactBinomialRow(n);
    }
};

} // namespace Tovan
