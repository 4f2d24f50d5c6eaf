#include "core/scientific.h"

#include <cmath>
#include <cstdio>
#if TOVAN_FLOAT_TO_CHARS
#include <charconv>
#endif

namespace Tovan {

namespace {

constexpr int fractionDigits = 14;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

#if TOVAN_FLOAT_TO_CHARS
std::size_t WriteScientificByToChars(double value, char (&buffer)[scientificBufferSize])
{
    const auto written = std::to_chars(buffer, buffer + scientificBufferSize, std::fabs(value),
                                       std::chars_format::scientific, fractionDigits);
    return static_cast<std::size_t>(written.ptr - buffer);
}
#endif

std::size_t WriteScientificByPrintf(double value, char (&buffer)[scientificBufferSize])
{
    // printf rounds the exact binary value as to_chars does. Its decimal
    // point is the locale's, perhaps of several bytes: the text is written
    // again with a point, as to_chars writes it.
    char printed[scientificBufferSize * 2];
    const int length =
        std::snprintf(printed, sizeof printed, "%.*e", fractionDigits, std::fabs(value));
    std::size_t size = 0;
    int digits = 0;
    for (int i = 0; i < length; ++i) {
        const char c = printed[i];
        if (digits <= fractionDigits) {
            if (!IsDigit(c))
                continue;
            buffer[size++] = c;
            if (++digits == 1)
                buffer[size++] = '.';
        } else {
            buffer[size++] = c; // the exponent: "e+xx", as to_chars writes it
        }
    }
    return size;
}

std::size_t WriteScientific(double value, char (&buffer)[scientificBufferSize])
{
#if TOVAN_FLOAT_TO_CHARS
    return WriteScientificByToChars(value, buffer);
#else
    return WriteScientificByPrintf(value, buffer);
#endif
}

} // namespace Tovan
