// The working of a request that succeeded, as a student would write it down:
// the section's formula, the request's numbers put in, the value of each
// factorial or power, each product, and the count, joined by "=". Every
// number is the exact one; a number of many digits shows its first and last
// digits and how many there are, so that a line stays readable, and the
// count follows in full when it has no more digits than a double can hold.
// Where the window shows a rounded count, the last line names it.
#pragma once

#include "core/sections.h"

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

// V, VR, P, C or CR of m and n (P reads n only). shown is the text of the
// section's result box for the same operands, with or without its leading
// blank; empty when there is none. Operands that the section's check rejects
// throw std::domain_error; C also takes n = 0, as a coefficient of the row.
std::vector<std::string> SingleResultWorking(Section section, int m, int n, std::string_view shown);

// The working of each section, as the table of sections points to it.
std::vector<std::string> VariationsWorking(int m, int n, std::string_view shown);
std::vector<std::string> PowerWorking(int m, int n, std::string_view shown);
std::vector<std::string> PermutationsWorking(int n, std::string_view shown);
// n = 0 too, as a coefficient of the row.
std::vector<std::string> CombinationsWorking(int m, int n, std::string_view shown);
std::vector<std::string> MultisetsWorking(int m, int n, std::string_view shown);

// PR of m and its parts, in the order of the list.
std::vector<std::string> PartsCountWorking(int m, std::span<const int> parts,
                                           std::string_view shown);

// Row n of the binomial, the expansion of (a+b)ⁿ.
std::vector<std::string> BinomialRowWorking(int n);

} // namespace Tovan
