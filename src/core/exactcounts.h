// Exact counts as arbitrary-precision integers, beside the double formulas
// and independent of them: each count is formed by its own exact method, so
// that the two can check each other. Operands are whole numbers; a count
// that does not exist for them (a negative operand) throws
// std::domain_error. Nothing here is limited to the range of a double.
#pragma once

// GMP, through Boost.Multiprecision's front end: the value type keeps the
// arithmetic operators the tests and callers use, and the counts themselves
// call GMP's own factorial, binomial and power functions.
// The front end includes <iostream> for its stream operators alone; with
// libstdc++ that sets up the standard streams at every start of the window,
// which never uses them (a third of a megabyte of memory). The streams'
// declarations serve instead.
#include <istream>
#include <ostream>
#ifndef _GLIBCXX_IOSTREAM
#define _GLIBCXX_IOSTREAM 1
#define TOVAN_IOSTREAM_LEFT_OUT
#endif
#include <boost/multiprecision/gmp.hpp>
#ifdef TOVAN_IOSTREAM_LEFT_OUT
#undef _GLIBCXX_IOSTREAM
#undef TOVAN_IOSTREAM_LEFT_OUT
#endif

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Exact {

using Integer = boost::multiprecision::mpz_int;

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

// The decimal digits of a value, with "-" before a negative one.
std::string Decimal(const Integer &value);

} // namespace Tovan::Exact
