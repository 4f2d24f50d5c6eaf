// Any double as Number text: one blank or "-", then the value rounded to 15
// significant digits, plain below 1e15 and in exponent form from there on.
#include "core/numbertext.h"
#include "core/operand.h"
#include "reference.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool AllDigits(const std::string &text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

using Reference::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size != sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const std::string text = Tovan::NumberText(value);
    if (!std::isfinite(value))
        return 0; // no count of the program is infinite or NaN
    if (value == 0) {
        Check(text == " 0");
        return 0;
    }
    Check(text[0] == (std::signbit(value) ? '-' : ' '));
    const std::string body = text.substr(1);

    // The form: digits with an optional fraction that ends in a non-zero
    // digit, or a mantissa d[.ddd] with "E+" and an exponent of 15 or more.
    const std::size_t mark = body.find('E');
    const std::string mantissa = body.substr(0, mark);
    const std::size_t point = mantissa.find('.');
    Check(AllDigits(mantissa.substr(0, point)));
    if (point != std::string::npos) {
        const std::string fraction = mantissa.substr(point + 1);
        Check(AllDigits(fraction) && fraction.back() != '0');
    }
    std::string digits = mantissa;
    if (point != std::string::npos)
        digits.erase(point, 1);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    Check(digits.size() <= 15);
    if (mark != std::string::npos) {
        Check(point == std::string::npos || point == 1);
        Check(mantissa[0] != '0');
        Check(body.compare(mark, 2, "E+") == 0 && AllDigits(body.substr(mark + 2)));
        Check(body[mark + 2] != '0' && std::atoi(body.c_str() + mark + 2) >= 15);
    }

    // The text reads back as the value rounded to 15 significant digits.
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.14e", std::fabs(value));
    const double expected = std::strtod(rounded, nullptr);
    Check(std::strtod(body.c_str(), nullptr) == expected);
    Check((mark != std::string::npos) == (expected >= 1e15));

    // And letter for letter the text the rules give, which also rules out
    // leading zeros in the whole part.
    Check(text == Reference::NumberText(value));
    return 0;
}
