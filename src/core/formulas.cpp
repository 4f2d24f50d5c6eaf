#include "core/formulas.h"

#include "core/checked.h"

namespace Tovan {

using Checked::Finite;

std::int16_t &PartList::n(int i)
{
    if (i < 1 || i > capacity)
        throw SubscriptError();
    return parts[static_cast<std::size_t>(i - 1)];
}

std::int16_t PartList::n(int i) const
{
    if (i < 1 || i > capacity)
        throw SubscriptError();
    return parts[static_cast<std::size_t>(i - 1)];
}

std::int16_t SmallerOf(std::int16_t a, std::int16_t b)
{
    return b < a ? b : a;
}

double Factorial(std::int16_t n)
{
    double result = 1.0;
    for (std::int16_t i = 2; i <= n; i = Checked::Add(i, 1))
        result = Finite(static_cast<double>(i) * result);
    return result;
}

// (m-n+1)·(m-n+2)···m, with a double counter that steps by 1.0. With n > m
// the factors run through 0, which gives a zero whose sign follows the
// number of negative factors before it.
FallingProductStart FallingProductSteps(std::int16_t m, std::int16_t n)
{
    std::int16_t first = Checked::Subtract(m, n);
    first = Checked::Add(first, 1);
    std::int16_t second = Checked::Subtract(m, n);
    second = Checked::Add(second, 2);
    return {first, second};
}

double FallingProduct(std::int16_t m, std::int16_t n)
{
    const FallingProductStart start = FallingProductSteps(m, n);
    double result = start.first;
    const double limit = m;
    for (double counter = start.second; counter <= limit; counter = Finite(counter + 1.0))
        result = Finite(result * counter);
    return result;
}

double Binomial(std::int16_t m, std::int16_t n)
{
    if (n == 0)
        return 1.0;
    // n! comes first, so every n of 171 or more fails even where C(m,n) fits.
    const double divisor = Factorial(n);
    const double product = FallingProduct(m, n);
    return Finite(product / divisor);
}

double MultisetCount(std::int16_t m, std::int16_t n)
{
    std::int16_t last = Checked::Add(m, n);
    last = Checked::Subtract(last, 1);
    const double limit = last;
    double result = m;
    const std::int16_t second = Checked::Add(m, 1);
    for (double counter = second; counter <= limit; counter = Finite(counter + 1.0))
        result = Finite(result * counter);
    // Unlike Binomial, the factorial comes after the product.
    const double divisor = Factorial(n);
    return Finite(result / divisor);
}

double Multinomial(std::int16_t m, const PartList &parts)
{
    double result = Factorial(m);
    // The divisions run in the order of the parts, each rounded on its own.
    for (std::int16_t i = 1; i <= parts.k; i = Checked::Add(i, 1))
        result = Finite(result / Factorial(parts.n(i)));
    return result;
}

} // namespace Tovan
