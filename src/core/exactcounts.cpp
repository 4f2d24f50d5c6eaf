#include "core/exactcounts.h"

#include <algorithm>
#include <stdexcept>

namespace Tovan::Exact {

namespace {

void RequireNotNegative(int value)
{
    if (value < 0)
        throw std::domain_error("a count needs operands that are not negative");
}

// Product of the whole numbers first..last (1 when the range is empty).
Integer RangeProduct(int first, int last)
{
    Integer product = 1;
    for (int factor = first; factor <= last; ++factor)
        product *= factor;
    return product;
}

} // namespace

Integer Factorial(int n)
{
    RequireNotNegative(n);
    return RangeProduct(2, n);
}

Integer Variations(int m, int n)
{
    RequireNotNegative(m);
    RequireNotNegative(n);
    if (n > m)
        return 0;
    return RangeProduct(m - n + 1, m);
}

Integer Power(int m, int n)
{
    RequireNotNegative(m);
    RequireNotNegative(n);
    return boost::multiprecision::pow(Integer(m), static_cast<unsigned>(n));
}

Integer Binomial(int m, int n)
{
    RequireNotNegative(m);
    RequireNotNegative(n);
    if (n > m)
        return 0;
    // After step i the value is C(m - k + i, i), a whole number, so every
    // division is exact; the shorter of the two symmetric products is taken.
    const int k = std::min(n, m - n);
    Integer value = 1;
    for (int i = 1; i <= k; ++i) {
        value *= m - k + i;
        value /= i;
    }
    return value;
}

Integer MultisetCount(int m, int n)
{
    RequireNotNegative(m);
    RequireNotNegative(n);
    if (n == 0)
        return 1;
    if (m == 0)
        return 0;
    return Binomial(m + n - 1, n);
}

Integer Multinomial(int m, std::span<const int> parts)
{
    RequireNotNegative(m);
    // The product of the binomials C(s_j, n_j), s_j the sum of the first j
    // parts, keeps every intermediate value a whole number far below m!.
    Integer value = 1;
    int sum = 0;
    for (int part : parts) {
        RequireNotNegative(part);
        if (part > m - sum)
            throw std::domain_error("the parts add up to more than m");
        sum += part;
        value *= Binomial(sum, part);
    }
    if (sum != m)
        throw std::domain_error("the parts add up to less than m");
    return value;
}

std::vector<Integer> BinomialRow(int n)
{
    RequireNotNegative(n);
    std::vector<Integer> row;
    row.reserve(static_cast<std::size_t>(n) + 1);
    row.emplace_back(1);
    // C(n,i+1) = C(n,i)·(n-i)/(i+1), each division exact.
    for (int i = 0; i < n; ++i)
        row.push_back(row.back() * (n - i) / (i + 1));
    return row;
}

void WalkBinomialRow(int n, const std::function<bool(std::string_view digits)> &take)
{
    RequireNotNegative(n);
    Integer coefficient = 1;
    for (int i = 0; take(Decimal(coefficient)) && i < n; ++i) {
        coefficient *= n - i;
        coefficient /= i + 1;
    }
}

std::string Decimal(const Integer &value)
{
    return value.str();
}

} // namespace Tovan::Exact
