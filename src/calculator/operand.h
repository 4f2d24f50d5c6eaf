// The text conversions the calculators share: an input box's text to a
// 16-bit operand, and a computed number to the text shown to the user.
// Both are independent of the user's locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tovan {

// An optionally signed decimal whole number of ASCII digits, with optional
// blanks (spaces, tabs) around it. Anything else throws ConversionError; a
// value outside 32 bits, or outside 16 bits once narrowed, OverflowError.
std::int16_t ConvertOperand(std::string_view text);

// One blank (or "-" for a negative value), then the value rounded to 15
// significant digits: plain decimal below 1e15, from there on a mantissa
// without trailing zeros and "E+exponent", as in " 7.25741561530799E+306".
std::string NumberText(double value);
std::string NumberText(std::int16_t value);

} // namespace Tovan
