#include "calculator/operand.h"

#include "formulas/checked.h"
#include "formulas/tovan.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Tovan {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::int32_t ConvertToInt32(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t firstDigit = pos;
    // The magnitude saturates just above the 32-bit range, so that a long
    // run of digits is still checked for its form before it overflows.
    constexpr std::int64_t beyondRange = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        if (magnitude < beyondRange)
            magnitude = magnitude * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == firstDigit)
        throw ConversionError();
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (pos != text.size())
        throw ConversionError();

    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        throw OverflowError();
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int16_t ConvertOperand(std::string_view text)
{
    return Checked::Narrow16(ConvertToInt32(text));
}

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
    char buffer[64];
    // 64 characters always suffice for 15 digits and an exponent.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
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

std::string NumberText(std::int16_t value)
{
    std::string text = value < 0 ? "" : " ";
    return text.append(std::to_string(value));
}

} // namespace Tovan
