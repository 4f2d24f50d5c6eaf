// What the limits of the worksheets share: the sheet read in one block and
// taken request by request, one output block, a count's digits, and the
// window's double formulas in their order of operations with the text of a
// count of 1e15 or more as its result box shows it.
#pragma once

#include <gmp.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace Limits {

// The output, written a block at a time.
inline std::string out;

inline void Flush()
{
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
}

// The sheet at path, whole; false when it cannot be read.
inline bool ReadSheet(const char *path, std::string &sheet)
{
    std::FILE *const file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        sheet.append(block, got);
    return std::fclose(file) == 0;
}

// request(section, numbers) for each line "SECTION NUMBER...", in order,
// the output flushed whenever it passes a block; then the output flushed.
// The sheet's requests have at most ten numbers (PR: m and nine parts).
template <class Request> void ForEachRequest(const std::string &sheet, Request &&request)
{
    int numbers[10];
    out.reserve(1 << 17);
    const char *at = sheet.data();
    const char *const end = at + sheet.size();
    while (at < end) {
        const char *const lineEnd = static_cast<const char *>(std::memchr(at, '\n', end - at));
        const char *const stop = lineEnd != nullptr ? lineEnd : end;
        const char *const blank = static_cast<const char *>(std::memchr(at, ' ', stop - at));
        const char *const sectionEnd = blank != nullptr ? blank : stop;
        std::size_t count = 0;
        for (const char *word = sectionEnd; word < stop;)
            word = std::from_chars(word + 1, stop, numbers[count++]).ptr;
        request(std::string_view(at, static_cast<std::size_t>(sectionEnd - at)),
                std::span<const int>(numbers, count));
        if (out.size() >= (1 << 16))
            Flush();
        at = stop + 1;
    }
    Flush();
}

// The digits of value, appended to text.
inline void AppendDigits(std::string &text, const mpz_t value)
{
    if (mpz_fits_ulong_p(value)) {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, mpz_get_ui(value)).ptr);
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + mpz_sizeinbase(value, 10) + 2);
    mpz_get_str(text.data() + start, 10, value);
    text.resize(start + std::strlen(text.data() + start));
}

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
inline double Multinomial(int m, std::span<const int> parts)
{
    double result = Factorial(m);
    for (const int part : parts)
        result /= Factorial(part);
    return result;
}

} // namespace Limits
