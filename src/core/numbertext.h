// The text of a computed number as a result box shows it, independent of
// the user's locale.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace Tovan {

// One blank (or "-" for a negative value), then the value rounded to 15
// significant digits: plain decimal below 1e15, from there on a mantissa
// without trailing zeros and "E+exponent", as in " 7.25741561530799E+306".
std::string NumberText(double value);
// The same text appended to text.
void AppendNumberText(std::string &text, double value);
std::string NumberText(std::int16_t value);

// Whether NumberText writes the value in exponent form: from 1e15 up, after
// rounding to 15 digits.
bool InExponentForm(double value);

// The text of a count computed as a double: in exponent form as NumberText
// writes it; below that, where NumberText would show the double's rounding
// as a fraction (96851050941060.0625 for C(83,71) = 96851050941060), the
// whole count itself, one blank and exactDigits().
std::string CountText(double count, const std::function<std::string()> &exactDigits);

// The same text appended to text; appendExactDigits(text) appends the count's
// digits where they are needed (a row of many lines forms no strings for
// them).
template <class AppendExactDigits>
void AppendCountText(std::string &text, double count, AppendExactDigits &&appendExactDigits)
{
    if (std::isfinite(count) && !InExponentForm(count)) {
        text += ' ';
        appendExactDigits(text);
    } else {
        AppendNumberText(text, count);
    }
}

} // namespace Tovan
