// Counting formulas of Tovan: the factorial and the counting functions
// behind V, C, CR and PR, in double precision over 16-bit operands.
//
// The order of the operations, the 16-bit intermediate values and the check
// after every step are part of the contract: they decide the last bits of
// every result and the exact limits at which a request fails. Errors travel
// as exceptions derived from Tovan::Error; nothing here catches them.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

namespace Tovan {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A 16-bit or double result outside its range.
class OverflowError : public Error {
public:
    OverflowError();
};

// The overflow of a 16-bit step, told apart for tovan-count's messages.
class IntegerOverflowError : public OverflowError {
public:
    using OverflowError::OverflowError;
};

// A part index outside 1..9.
class SubscriptError : public Error {
public:
    SubscriptError();
};

// A text that is not a number.
class ConversionError : public Error {
public:
    ConversionError();
};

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
double Binomial(std::int16_t m, std::int16_t n);
double MultisetCount(std::int16_t m, std::int16_t n);
double Multinomial(std::int16_t m, const PartList &parts);

} // namespace Tovan
