#include "core/numbertext.h"

#include "core/scientific.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Tovan {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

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

    // Fifteen significant digits as d.dddddddddddddde±x, whatever the locale;
    // taken apart in place, without strings of their own (a sheet writes
    // many).
    char buffer[scientificBufferSize];
    const std::string_view scientific(buffer, WriteScientific(value, buffer));
    const std::size_t exponentMark = scientific.find('e');
    char digits[scientificBufferSize];
    std::size_t count = 0;
    for (char c : scientific.substr(0, exponentMark))
        if (IsDigit(c))
            digits[count++] = c;
    std::string_view exponentText = scientific.substr(exponentMark + 1);
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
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
