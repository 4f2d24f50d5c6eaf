// Checked arithmetic shared by the formulas and the calculators: 16-bit
// integer steps that never wrap, and double steps that never yield an
// infinity or a NaN. Both throw Tovan::OverflowError instead (the 16-bit
// steps its IntegerOverflowError).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tovan::Checked {

// The throws, out of line, so that the checks below inline to a compare:
// a worksheet runs millions of steps.
[[noreturn]] void ThrowIntegerOverflow();
[[noreturn]] void ThrowOverflow();

// Narrows a wider value to 16 bits.
inline std::int16_t Narrow16(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min()
        || value > std::numeric_limits<std::int16_t>::max())
        ThrowIntegerOverflow();
    return static_cast<std::int16_t>(value);
}

inline std::int16_t Add(std::int16_t a, std::int16_t b)
{
    return Narrow16(std::int64_t{a} + b);
}

inline std::int16_t Subtract(std::int16_t a, std::int16_t b)
{
    return Narrow16(std::int64_t{a} - b);
}

inline std::int16_t Multiply(std::int16_t a, std::int16_t b)
{
    return Narrow16(std::int64_t{a} * b);
}

// Passes a finite result through; an infinity or a NaN is an overflow.
inline double Finite(double result)
{
    if (!std::isfinite(result))
        ThrowOverflow();
    return result;
}

} // namespace Tovan::Checked
