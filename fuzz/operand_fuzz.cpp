// Any bytes as an input box's text: a value in range, or the conversion or
// the overflow error, never anything else.
#include "calculator/operand.h"
#include "formulas/tovan.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::int16_t value = 0;
    try {
        value = Tovan::ConvertOperand(text);
    } catch (const Tovan::ConversionError &) {
        return 0;
    } catch (const Tovan::OverflowError &) {
        return 0;
    }
    // What converted is a signed decimal number with blanks around it, and
    // its value is the one std::from_chars reads.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos)
        std::abort();
    std::string_view number = text.substr(first, last - first + 1);
    if (number.front() == '+')
        number.remove_prefix(1);
    long long expected = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), expected);
    if (error != std::errc() || end != number.data() + number.size() || expected != value)
        std::abort();
    return 0;
}
