#include "core/exactengine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Tovan::Exact {

namespace {

// An operand as GMP's functions take it, once it is known not to be negative.
unsigned long Operand(int value)
{
    if (value < 0)
        throw std::domain_error("a count needs operands that are not negative");
    return static_cast<unsigned long>(value);
}

mpz_ptr Raw(Integer &value)
{
    return value.get_mpz_t();
}

mpz_srcptr Raw(const Integer &value)
{
    return value.get_mpz_t();
}

// A value of this thread's own for the factors of a product, whose limbs
// stay from one count to the next: GMP allocates a value's limbs afresh
// each time one is made.
Integer &Scratch()
{
    thread_local Integer scratch;
    return scratch;
}

// The room of the count recycled last, taken over by the next count.
Integer &Recycled()
{
    thread_local Integer kept;
    return kept;
}

// A value for a count to be formed in, its content undefined: the room of
// the count recycled last, if any.
Integer Fresh()
{
    Integer value;
    mpz_swap(Raw(value), Raw(Recycled()));
    return value;
}

// The digits of value appended to text, which keeps its capacity from one
// value to the next: a row converts many values of growing size.
void AppendDigits(mpz_srcptr value, std::string &text)
{
    // Most counts of a worksheet fit a machine word, whose digits
    // std::to_chars writes without GMP's sizing and conversion.
    if (mpz_fits_ulong_p(value)) {
        char digits[24];
        char *const end = std::to_chars(digits, digits + sizeof digits, mpz_get_ui(value)).ptr;
        text.append(digits, end);
        return;
    }
    // Room for the digits, a sign and GMP's terminating null; the size in
    // base 10 may be one too large.
    const std::size_t start = text.size();
    text.resize(start + mpz_sizeinbase(value, 10) + 2);
    mpz_get_str(text.data() + start, 10, value);
    text.resize(start + std::strlen(text.c_str() + start));
}

// The digits of value into text.
void WriteDecimal(mpz_srcptr value, std::string &text)
{
    text.clear();
    AppendDigits(value, text);
}

} // namespace

Integer Factorial(int n)
{
    Integer value = Fresh();
    mpz_fac_ui(Raw(value), Operand(n));
    return value;
}

Integer Variations(int m, int n)
{
    // C(m,n)·n!, two of GMP's own functions rather than a long product.
    Integer value = Binomial(m, n);
    Integer &orderings = Scratch();
    mpz_fac_ui(Raw(orderings), Operand(n));
    mpz_mul(Raw(value), Raw(value), Raw(orderings));
    return value;
}

Integer Power(int m, int n)
{
    Integer value = Fresh();
    mpz_ui_pow_ui(Raw(value), Operand(m), Operand(n));
    return value;
}

Integer Binomial(int m, int n)
{
    Integer value = Fresh();
    // GMP gives 0 for n > m.
    mpz_bin_uiui(Raw(value), Operand(m), Operand(n));
    return value;
}

Integer MultisetCount(int m, int n)
{
    Operand(m);
    Operand(n);
    if (n == 0)
        return 1;
    if (m == 0)
        return 0;
    return Binomial(m + n - 1, n);
}

Integer Multinomial(int m, std::span<const int> parts)
{
    Operand(m);
    // The product of the binomials C(s_j, n_j), s_j the sum of the first j
    // parts, keeps every intermediate value a whole number far below m!.
    Integer value = Fresh();
    mpz_set_ui(Raw(value), 1);
    int sum = 0;
    for (int part : parts) {
        Operand(part);
        if (part > m - sum)
            throw std::domain_error("the parts add up to more than m");
        sum += part;
        Integer &factor = Scratch();
        mpz_bin_uiui(Raw(factor), Operand(sum), Operand(part));
        mpz_mul(Raw(value), Raw(value), Raw(factor));
    }
    if (sum != m)
        throw std::domain_error("the parts add up to less than m");
    return value;
}

std::vector<Integer> BinomialRow(int n)
{
    const unsigned long last = Operand(n);
    std::vector<Integer> row;
    row.reserve(last + 1);
    row.emplace_back(1);
    // C(n,i+1) = C(n,i)·(n-i)/(i+1), each division exact: far cheaper than a
    // binomial of its own for each i.
    for (unsigned long i = 0; i < last; ++i) {
        Integer next;
        mpz_mul_ui(Raw(next), Raw(row.back()), last - i);
        mpz_divexact_ui(Raw(next), Raw(next), i + 1);
        row.push_back(std::move(next));
    }
    return row;
}

namespace {

constexpr auto lastWordRow = static_cast<unsigned long>(lastShortRow);

void WalkWordRow(unsigned long last, const std::function<bool(std::string_view digits)> &take)
{
    std::uint64_t coefficient = 1;
    char digits[24];
    for (unsigned long i = 0;; ++i) {
        char *const end = std::to_chars(digits, digits + sizeof digits, coefficient).ptr;
        if (!take(std::string_view(digits, static_cast<std::size_t>(end - digits))) || i == last)
            return;
        coefficient = coefficient * (last - i) / (i + 1);
    }
}

} // namespace

void WalkBinomialRow(int n, const std::function<bool(std::string_view digits)> &take)
{
    const unsigned long last = Operand(n);
    if (last <= lastWordRow) {
        WalkWordRow(last, take);
        return;
    }
    Integer coefficient = 1;
    std::string digits;
    for (unsigned long i = 0;; ++i) {
        WriteDecimal(Raw(coefficient), digits);
        if (!take(digits) || i == last)
            return;
        mpz_mul_ui(Raw(coefficient), Raw(coefficient), last - i);
        mpz_divexact_ui(Raw(coefficient), Raw(coefficient), i + 1);
    }
}

void Recycle(Integer &&value)
{
    mpz_swap(Raw(value), Raw(Recycled()));
}

void AppendShortRow(int n, char separator, std::string &text)
{
    const unsigned long last = Operand(n);
    if (last > lastWordRow)
        throw std::domain_error("a row too long for machine words");
    // The first half, which the second repeats backwards: half the
    // divisions.
    std::array<std::uint64_t, lastWordRow / 2 + 1> half;
    half[0] = 1;
    for (unsigned long i = 0; i < last / 2; ++i)
        half[i + 1] = half[i] * (last - i) / (i + 1);
    // Each count has at most 20 digits; written in place, the room left
    // over cut off after.
    const std::size_t start = text.size();
    text.resize(start + (last + 1) * 21);
    char *at = text.data() + start;
    char *const room = text.data() + text.size();
    for (unsigned long i = 0; i <= last; ++i) {
        if (i > 0)
            *at++ = separator;
        at = std::to_chars(at, room, half[std::min(i, last - i)]).ptr;
    }
    text.resize(static_cast<std::size_t>(at - text.data()));
}

std::string Decimal(const Integer &value)
{
    std::string text;
    WriteDecimal(Raw(value), text);
    return text;
}

void AppendDecimal(const Integer &value, std::string &text)
{
    AppendDigits(Raw(value), text);
}

} // namespace Tovan::Exact
