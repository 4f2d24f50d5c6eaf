// Exact counts as arbitrary-precision integers, beside the double formulas
// and independent of them: each count is formed by its own exact method, so
// that the two can check each other. Operands are whole numbers; a count
// that does not exist for them (a negative operand) throws
// std::domain_error. Nothing here is limited to the range of a double.
#pragma once

// GMP through its own C++ class: the value type keeps the arithmetic
// operators the tests and callers use, and the counts themselves call GMP's
// own factorial, binomial and power functions. gmpxx.h declares the streams
// without setting them up, so the window, which never uses them, does not
// pay for them at start-up.
#include <gmpxx.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Exact {

using Integer = mpz_class;

// n!
Integer Factorial(int n);
// V(m,n) = m!/(m-n)!, the ordered choices of n out of m: 0 when n > m.
Integer Variations(int m, int n);
// VR(m,n) = m^n.
Integer Power(int m, int n);
// C(m,n): 0 when n > m.
Integer Binomial(int m, int n);
// CR(m,n) = C(m+n-1, n), the choices of n out of m with repetition; 1 for
// n = 0.
Integer MultisetCount(int m, int n);
// m!/(n1!·n2!···nk!); the parts must add up to m.
Integer Multinomial(int m, std::span<const int> parts);
// C(n,i) for i = 0..n.
std::vector<Integer> BinomialRow(int n);
// The decimal digits of C(n,i) for i = 0, 1, ... n, each handed to take as
// soon as it is formed, until take returns false.
void WalkBinomialRow(int n, const std::function<bool(std::string_view digits)> &take);

// Up to this n every C(n,i)·(n-i), the step from one coefficient of the
// row to the next, fits 64 bits: the row needs no GMP, nor its conversion.
constexpr int lastShortRow = 62;
// The digits of C(n,i) for i = 0, 1, ... n, separated by separator,
// appended to text, for n up to lastShortRow (std::domain_error beyond).
void AppendShortRow(int n, char separator, std::string &text);

// A count no longer needed, whose room the next count formed here (by this
// thread) takes over: a sheet of many counts allocates none for each.
void Recycle(Integer &&value);

// The decimal digits of a value, with "-" before a negative one.
std::string Decimal(const Integer &value);
// The same digits appended to text.
void AppendDecimal(const Integer &value, std::string &text);

} // namespace Tovan::Exact
