// The text of a computed number as a result box shows it, independent of
// the user's locale.
#pragma once

#include <cstdint>
#include <string>

namespace Tovan {

// One blank (or "-" for a negative value), then the value rounded to 15
// significant digits: plain decimal below 1e15, from there on a mantissa
// without trailing zeros and "E+exponent", as in " 7.25741561530799E+306".
std::string NumberText(double value);
std::string NumberText(std::int16_t value);

} // namespace Tovan
