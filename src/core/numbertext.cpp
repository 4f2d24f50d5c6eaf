#include "core/numbertext.h"

#include "core/scientific.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Tovan {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string NumberText(double value)
{
    if (value == 0.0)
        return " 0"; // also for a negative zero
    if (std::isnan(value))
        return " NaN";
    const std::string sign = std::signbit(value) ? "-" : " ";
    if (std::isinf(value))
        return sign + "Inf";

    // Fifteen significant digits as d.dddddddddddddde±x, whatever the locale.
    char buffer[scientificBufferSize];
    const std::string_view scientific(buffer, WriteScientific(value, buffer));
    const std::size_t exponentMark = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, exponentMark))
        if (IsDigit(c))
            digits += c;
    const int exponent = std::atoi(std::string(scientific.substr(exponentMark + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Appending to the sign, rather than adding strings, also keeps GCC 12's
    // false -Wrestrict alarm on "literal" + std::string away.
    std::string text = sign;
    if (exponent >= 15) {
        text += digits.front();
        if (digits.size() > 1)
            text.append(".").append(digits, 1);
        return text.append("E+").append(std::to_string(exponent));
    }
    if (exponent < 0)
        return text.append("0.")
            .append(static_cast<std::size_t>(-exponent - 1), '0')
            .append(digits);
    const auto integerDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= integerDigits)
        return text.append(digits).append(integerDigits - digits.size(), '0');
    return text.append(digits, 0, integerDigits).append(".").append(digits, integerDigits);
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
