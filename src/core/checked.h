// Checked arithmetic shared by the formulas and the calculators: 16-bit
// integer steps that never wrap, and double steps that never yield an
// infinity or a NaN. Both throw Tovan::OverflowError instead (the 16-bit
// steps its IntegerOverflowError).
#pragma once

#include <cstdint>

namespace Tovan::Checked {

// Narrows a wider value to 16 bits.
std::int16_t Narrow16(std::int64_t value);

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
double Finite(double result);

} // namespace Tovan::Checked
