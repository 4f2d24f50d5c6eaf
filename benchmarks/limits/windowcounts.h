// The window's double formulas in their order of operations, and the text
// of a count of 1e15 or more as its result box shows it: what the limits of
// the double sheet and of the steps sheet both reproduce.
#pragma once

#include <charconv>
#include <cstring>
#include <string>

namespace WindowCounts {

// Wide enough for every product of a count below 1e15 by a factor of 16
// bits, and for every number of 24 digits that a working shows.
__extension__ typedef unsigned __int128 Whole;

// The decimal digits of value, appended to out (std::to_chars takes no
// 128-bit integer).
inline void AppendWhole(std::string &out, Whole value)
{
    char digits[40];
    char *end = digits + sizeof digits;
    char *start = end;
    do {
        *--start = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    out.append(start, end);
}

// The least count whose text is in exponent form: its 15 digits round up to
// 1E+15. Below it a result box shows the exact digits.
inline constexpr double exponentFormFrom = 999999999999999.5;

// Fifteen significant digits, "E+" and the exponent, appended to out.
inline void AppendExponentForm(std::string &out, double value)
{
    char buffer[32];
    const char *end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const char *mark = static_cast<const char *>(std::memchr(buffer, 'e', end - buffer));
    const char *last = mark;
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    out.append(buffer, static_cast<std::size_t>(last - buffer)).append("E+");
    int exponent = 0;
    std::from_chars(mark + 2, end, exponent);
    char digits[8];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, exponent).ptr);
}

inline double Factorial(int n)
{
    double result = 1.0;
    for (int i = 2; i <= n; ++i)
        result = i * result;
    return result;
}

inline double FallingProduct(int m, int n)
{
    double result = m - n + 1;
    for (double counter = m - n + 2; counter <= m; counter += 1.0)
        result *= counter;
    return result;
}

inline double Binomial(int m, int n)
{
    return n == 0 ? 1.0 : FallingProduct(m, n) / Factorial(n);
}

// m·(m+1)···(m+n−1), then divided by n!.
inline double MultisetCount(int m, int n)
{
    double count = m;
    for (double counter = m + 1; counter <= m + n - 1; counter += 1.0)
        count *= counter;
    return count / Factorial(n);
}

// m! divided by each part's factorial in turn.
inline double Multinomial(int m, const int *parts, std::size_t count)
{
    double result = Factorial(m);
    for (std::size_t j = 0; j < count; ++j)
        result /= Factorial(parts[j]);
    return result;
}

} // namespace WindowCounts
