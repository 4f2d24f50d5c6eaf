// The working of a request that succeeded, as a textbook writes it: the
// section's formula with the request's numbers put in, the factorials
// cancelled before anything is multiplied (C52,5 = 52! / (5!·47!) =
// 52·51·50·49·48 / 5! = 311875200 / 120 = 2598960), and the count, joined by
// "=". Every number is the exact one. A product of many factors shows its
// first two and its last (32767·32766···16385); the values of the products
// are written only while they are short, and a count of many digits shows
// its first and last digits and how many there are, then follows in full.
// Where the window shows a rounded count, the last line names it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// Numbers of more digits than this are shortened.
inline constexpr std::size_t longestNumberShown = 24;

// The digits of a whole number as a line of the working shows them: all of
// them, or for a long number the first and last ten with "…" between and the
// count after, as in "7257415615…0000000000 (307 xifres)".
std::string ShortenedNumber(const std::string &digits);

// The working of each section, as the table of sections names it (the way
// in is the table's Working): the operands that its rule accepts and the
// digits of their exact count. shown is the text of the section's result box for the same
// operands, with or without its leading blank; empty when there is none.
// Each appends its lines to text, every line ended by '\n', so that a sheet
// of workings is formed in one buffer.
void VariationsWorking(int m, int n, std::string_view digits, std::string_view shown,
                       std::string &text);
void PowerWorking(int m, int n, std::string_view digits, std::string_view shown, std::string &text);
void PermutationsWorking(int n, std::string_view digits, std::string_view shown, std::string &text);
// n = 0 too, as a coefficient of the row.
void CombinationsWorking(int m, int n, std::string_view digits, std::string_view shown,
                         std::string &text);
void MultisetsWorking(int m, int n, std::string_view digits, std::string_view shown,
                      std::string &text);
// PR of m and its parts, in the order of the list.
void PartsCountWorking(int m, std::span<const int> parts, std::string_view digits,
                       std::string_view shown, std::string &text);

// Row n of the binomial, the expansion of (a+b)ⁿ, for n = 0 too; a
// negative n throws std::domain_error.
void BinomialRowWorking(int n, std::string &text);

// Line i of row n: the working of C(n,i), shown as in C's working, and
// what it counts, the choices of the i factors of (a+b)ⁿ that give b.
void BinomialLineWorking(int n, int i, std::string_view shown, std::string &text);

// The lines of a working's text, without their line ends.
std::vector<std::string> WorkingLines(std::string_view text);

// A whole number's digits as superscripts, as a power writes them: "¹⁴".
std::string SuperscriptDigits(int value);

// aᵖbᵠ as a term of the row writes it: "a²b²", "a³b", "b⁴", and "1" for
// both powers 0.
std::string Monomial(int aPower, int bPower);

} // namespace Tovan
