#include "core/numbertext.h"

#include "core/scientific.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Tovan {

std::string NumberText(double value)
{
    std::string text;
    AppendNumberText(text, value);
    return text;
}

void AppendNumberText(std::string &text, double value)
{
    if (value == 0.0) {
        text += " 0"; // also for a negative zero
        return;
    }
    if (std::isnan(value)) {
        text += " NaN";
        return;
    }
    text += std::signbit(value) ? '-' : ' ';
    if (std::isinf(value)) {
        text += "Inf";
        return;
    }

    // Fifteen significant digits as d.dddddddddddddde±x, whatever the locale:
    // the first digit, the point, fourteen more and the exponent, always at
    // the same places. Taken apart in place, without strings of their own
    // (a sheet writes many).
    constexpr std::size_t significantDigits = 15;
    constexpr std::size_t exponentMark = significantDigits + 1;
    char buffer[scientificBufferSize];
    const std::size_t length = WriteScientific(value, buffer);
    char digits[significantDigits];
    digits[0] = buffer[0];
    std::copy(buffer + 2, buffer + exponentMark, digits + 1);
    std::size_t count = significantDigits;
    int exponent = 0;
    for (std::size_t i = exponentMark + 2; i < length; ++i)
        exponent = exponent * 10 + (buffer[i] - '0');
    if (buffer[exponentMark + 1] == '-')
        exponent = -exponent;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    if (exponent >= 15) {
        // Formed in place and appended at once: a sheet writes many.
        char shown[scientificBufferSize + 8];
        char *at = shown;
        *at++ = digits[0];
        if (count > 1) {
            *at++ = '.';
            at = std::copy(digits + 1, digits + count, at);
        }
        *at++ = 'E';
        *at++ = '+';
        at = std::to_chars(at, shown + sizeof shown, exponent).ptr;
        text.append(shown, at);
        return;
    }
    if (exponent < 0) {
        text.append("0.")
            .append(static_cast<std::size_t>(-exponent - 1), '0')
            .append(digits, count);
        return;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent + 1);
    if (count <= integerDigits) {
        text.append(digits, count).append(integerDigits - count, '0');
        return;
    }
    text.append(digits, integerDigits)
        .append(".")
        .append(digits + integerDigits, count - integerDigits);
}

bool InExponentForm(double value)
{
    // The least value whose 15 digits round up to 1E+15: a tie, rounded to
    // the even digit, which carries.
    return std::isfinite(value) && std::fabs(value) >= 999999999999999.5;
}

std::string CountText(double count, const std::function<std::string()> &exactDigits)
{
    std::string text;
    AppendCountText(text, count, [&](std::string &digits) { digits += exactDigits(); });
    return text;
}

std::string NumberText(std::int16_t value)
{
    char buffer[8] = {' '};
    char *const digits = value < 0 ? buffer : buffer + 1;
    const auto end = std::to_chars(digits, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

} // namespace Tovan
