#include "core/operand.h"

#include "core/checked.h"
#include "core/formulas.h"

#include <limits>
#include <optional>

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
    // A spreadsheet's cell comes with one line break after it.
    if (text.substr(pos) == "\r\n")
        pos += 2;
    else if (pos + 1 == text.size() && (text[pos] == '\n' || text[pos] == '\r'))
        ++pos;
    if (pos != text.size())
        throw ConversionError();

    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        throw OverflowError();
    return static_cast<std::int32_t>(value);
}

// Most operands are a few plain digits, read at once; anything else, or more
// digits than 32 bits always hold, goes the whole way.
std::optional<std::int32_t> PlainDigits(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::int16_t ConvertOperand(std::string_view text)
{
    if (const std::optional<std::int32_t> plain = PlainDigits(text))
        return Checked::Narrow16(*plain);
    return Checked::Narrow16(ConvertToInt32(text));
}

} // namespace Tovan
