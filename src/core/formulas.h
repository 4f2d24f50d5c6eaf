// Counting formulas of Tovan: the factorial and the counting functions
// behind V, C, CR and PR, in double precision over 16-bit operands.
//
// The order of the operations, the 16-bit intermediate values and the check
// after every step are part of the contract: they decide the last bits of
// every result and the exact limits at which a request fails. Errors travel
// as the exceptions of core/errors.h; nothing here catches them.
#pragma once

#include "core/errors.h"

#include <array>
#include <cstdint>

namespace Tovan {

// The parts of a PR problem: k parts in use out of nine, indexed 1..9.
struct PartList {
    static constexpr int capacity = 9;

    std::int16_t k = 0;

    std::int16_t &n(int i);
    std::int16_t n(int i) const;

private:
    std::array<std::int16_t, capacity> parts{};
};

std::int16_t SmallerOf(std::int16_t a, std::int16_t b);
double Factorial(std::int16_t n);
double FallingProduct(std::int16_t m, std::int16_t n);
// FallingProduct(m, n)'s 16-bit steps, in their order, which decide where
// it fails before any double does: its first factor m−n+1 and where its
// counter starts, m−n+2. The binomial row, which forms the same products
// side by side, takes them from here.
struct FallingProductStart {
    std::int16_t first;
    std::int16_t second;
};
FallingProductStart FallingProductSteps(std::int16_t m, std::int16_t n);
double Binomial(std::int16_t m, std::int16_t n);
double MultisetCount(std::int16_t m, std::int16_t n);
double Multinomial(std::int16_t m, const PartList &parts);

} // namespace Tovan
