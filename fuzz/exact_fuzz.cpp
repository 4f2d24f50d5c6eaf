// The exact engine on small operands, against a schoolbook big number of
// its own (the counts built by multiplying and dividing by small numbers,
// each division exact), and against the double formulas: where a double
// count succeeds, it lies within its rounding bound of the exact count.
//
// Input: one byte picks the count (its value modulo 6: Factorial,
// Variations, Power, Binomial, MultisetCount, Multinomial), then bytes for
// the operands: m and n as little-endian 16-bit values taken modulo 400
// (Power's exponent modulo 120), and for Multinomial up to nine parts of
// one byte each, modulo 40. Bytes missing at the end count as 0.
#include "core/exactengine.h"
#include "core/formulas.h"
#include "observe.h"
#include "reference.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Reference::Check;

// A whole number in base 10^9, least significant limb first.
class Schoolbook {
public:
    explicit Schoolbook(std::uint32_t value = 1)
    {
        if (value != 0)
            limbs.push_back(value);
    }

    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        while (carry) {
            limbs.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
        trim();
    }

    // Divides by divisor, which must divide the number.
    void divideExactly(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
            const std::uint64_t current = remainder * base + *limb;
            *limb = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Check(remainder == 0);
        trim();
    }

    std::string decimal() const
    {
        if (limbs.empty())
            return "0";
        std::string text = std::to_string(limbs.back());
        for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
            const std::string digits = std::to_string(*limb);
            text.append(9 - digits.size(), '0').append(digits);
        }
        return text;
    }

private:
    static constexpr std::uint64_t base = 1000000000;
    void trim()
    {
        while (!limbs.empty() && limbs.back() == 0)
            limbs.pop_back();
    }
    std::vector<std::uint32_t> limbs;
};

Schoolbook Falling(int m, int n) // m·(m−1)···(m−n+1)
{
    Schoolbook value;
    for (int i = 0; i < n; ++i)
        value.multiply(static_cast<std::uint32_t>(m - i));
    return value;
}

Schoolbook Choose(int m, int n)
{
    if (n > m)
        return Schoolbook(0);
    // After step i the value is C(m−n+i, i), a whole number.
    Schoolbook value;
    for (int i = 1; i <= n; ++i) {
        value.multiply(static_cast<std::uint32_t>(m - n + i));
        value.divideExactly(static_cast<std::uint32_t>(i));
    }
    return value;
}

class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : data(data), size(size) {}
    std::uint8_t byte() { return pos < size ? data[pos++] : 0; }
    int value16() { return byte() | byte() << 8; }

private:
    const std::uint8_t *data;
    std::size_t size;
    std::size_t pos = 0;
};

// A double count that succeeded is within steps·2^-53/(1 − steps·2^-53) of
// the exact count, relatively: a generous bound that any wrong method or
// operand order overshoots by far.
void CheckNear(const Reference::Outcome<double> &rounded, const std::string &exact, int steps)
{
    if (rounded.kind != Reference::Kind::Value)
        return;
    const long double expected = std::strtold(exact.c_str(), nullptr);
    const long double u = std::ldexp(1.0L, -53) * (steps + 1);
    Check(std::fabs(static_cast<long double>(rounded.value) - expected)
          <= expected * u / (1 - u) + 0.5L);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    namespace Exact = Tovan::Exact;
    Input input(data, size);
    const int count = input.byte() % 6;
    const int m = input.value16() % 400;
    const int n = input.value16() % (count == 2 ? 120 : 400);
    const auto m16 = static_cast<std::int16_t>(m);
    const auto n16 = static_cast<std::int16_t>(n);
    switch (count) {
    case 0: {
        const std::string exact = Exact::Decimal(Exact::Factorial(m));
        Check(exact == Falling(m, m).decimal());
        CheckNear(Reference::Observe([&] { return Tovan::Factorial(m16); }), exact, m);
        break;
    }
    case 1: {
        const std::string exact = Exact::Decimal(Exact::Variations(m, n));
        Check(exact == (n > m ? std::string("0") : Falling(m, n).decimal()));
        if (n >= 1 && n <= m)
            CheckNear(Reference::Observe([&] { return Tovan::FallingProduct(m16, n16); }), exact,
                      n);
        break;
    }
    case 2: {
        Schoolbook power;
        for (int i = 0; i < n; ++i)
            power.multiply(static_cast<std::uint32_t>(m));
        Check(Exact::Decimal(Exact::Power(m, n)) == power.decimal());
        break;
    }
    case 3: {
        const std::string exact = Exact::Decimal(Exact::Binomial(m, n));
        Check(exact == Choose(m, n).decimal());
        if (n >= 1 && n <= m)
            CheckNear(Reference::Observe([&] { return Tovan::Binomial(m16, n16); }), exact,
                      3 * n + 2);
        break;
    }
    case 4: {
        if (m < 1)
            break;
        const std::string exact = Exact::Decimal(Exact::MultisetCount(m, n));
        Check(exact == Choose(m + n - 1, n).decimal());
        if (n >= 1 && m + n - 1 <= 32767)
            CheckNear(Reference::Observe([&] { return Tovan::MultisetCount(m16, n16); }), exact,
                      3 * n + 2);
        break;
    }
    default: {
        // Parts of 1 to 40, and their sum as m.
        const int k = 1 + input.byte() % 9;
        std::vector<int> parts;
        Tovan::PartList list;
        list.k = static_cast<std::int16_t>(k);
        int total = 0;
        for (int i = 1; i <= k; ++i) {
            parts.push_back(1 + input.byte() % 40);
            list.n(i) = static_cast<std::int16_t>(parts.back());
            total += parts.back();
        }
        // total! divided by each part's factorial, one factor at a time:
        // every quotient on the way is a multinomial count times a
        // factorial, so a whole number.
        Schoolbook expected = Falling(total, total);
        for (const int part : parts)
            for (int i = 2; i <= part; ++i)
                expected.divideExactly(static_cast<std::uint32_t>(i));
        const std::string exact = Exact::Decimal(Exact::Multinomial(total, parts));
        Check(exact == expected.decimal());
        CheckNear(Reference::Observe(
                      [&] { return Tovan::Multinomial(static_cast<std::int16_t>(total), list); }),
                  exact, 3 * total + 2);
    }
    }
    return 0;
}
