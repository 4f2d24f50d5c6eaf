// The counting formulas on any 16-bit operands, against the reference steps:
// the same value to the last bit (a zero's sign included), or the same error.
//
// Input: one byte picks the formula (its value modulo 6: SmallerOf,
// Factorial, FallingProduct, Binomial, MultisetCount, Multinomial), then
// little-endian 16-bit values: a and b (for Multinomial m and k), then the
// nine parts n(1)..n(9). Bytes missing at the end count as 0.
#include "core/formulas.h"
#include "observe.h"
#include "reference.h"

#include <cstring>

namespace {

using Reference::Check;
namespace R = Reference::Formulas;

class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : data(data), size(size) {}

    std::uint8_t byte() { return pos < size ? data[pos++] : 0; }

    std::int16_t value16()
    {
        const unsigned low = byte();
        const unsigned high = byte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
    }

private:
    const std::uint8_t *data;
    std::size_t size;
    std::size_t pos = 0;
};

void CheckSame(const Reference::Outcome<double> &actual, const Reference::Outcome<double> &expected)
{
    Check(actual.kind == expected.kind);
    if (expected.kind == Reference::Kind::Value)
        Check(std::memcmp(&actual.value, &expected.value, sizeof(double)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(data, size);
    const int formula = input.byte() % 6;
    const std::int16_t a = input.value16();
    const std::int16_t b = input.value16();
    switch (formula) {
    case 0:
        Check(Tovan::SmallerOf(a, b) == R::SmallerOf(a, b));
        break;
    case 1:
        CheckSame(Reference::Observe([&] { return Tovan::Factorial(a); }),
                  R::Evaluate([&] { return R::Factorial(a); }));
        break;
    case 2:
        CheckSame(Reference::Observe([&] { return Tovan::FallingProduct(a, b); }),
                  R::Evaluate([&] { return R::FallingProduct(a, b); }));
        break;
    case 3:
        CheckSame(Reference::Observe([&] { return Tovan::Binomial(a, b); }),
                  R::Evaluate([&] { return R::Binomial(a, b); }));
        break;
    case 4:
        CheckSame(Reference::Observe([&] { return Tovan::MultisetCount(a, b); }),
                  R::Evaluate([&] { return R::MultisetCount(a, b); }));
        break;
    default: {
        Tovan::PartList list;
        list.k = b;
        int parts[9];
        for (int i = 1; i <= 9; ++i)
            parts[i - 1] = list.n(i) = input.value16();
        CheckSame(Reference::Observe([&] { return Tovan::Multinomial(a, list); }),
                  R::Evaluate([&] { return R::Multinomial(a, b, parts); }));
    }
    }
    return 0;
}
