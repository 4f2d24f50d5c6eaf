// The limit that tovan-count's worksheets are measured against: a sheet of
// well-formed requests read in one block, each count made by GMP's own
// functions (with --exact) or by the window's double formulas in their
// order of operations, and written with mpz_get_str or std::to_chars into
// one output block. It checks nothing that the benchmark's sheets do not
// need: every line is "SECTION NUMBER..." and every count succeeds.
//   tovan_sheet_limit [--exact] SHEET
// prints what tovan-count [--exact] --file SHEET prints for such a sheet.
#include "sheets.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

using Limits::AppendDigits;
using Limits::out;
using Limits::Whole;

using Limits::Binomial;
using Limits::Factorial;
using Limits::FallingProduct;

Whole WholeBinomial(int m, int n)
{
    // From the smaller end, so that no step passes the count.
    n = std::min(n, m - n);
    Whole value = 1;
    for (int i = 0; i < n; ++i)
        value = value * static_cast<unsigned>(m - i) / static_cast<unsigned>(i + 1);
    return value;
}

// A double count as a result box shows it, without its blank: below 1e15
// its exact digits, which whole is at once.
template <class Whole> void AppendCount(double count, Whole whole)
{
    if (count < Limits::exponentFormFrom)
        Limits::AppendWhole(out, whole());
    else
        Limits::AppendExponentForm(out, count);
}

void DoubleCount(std::string_view section, std::span<const int> numbers)
{
    const int m = numbers[0];
    const int n = numbers.size() > 1 ? numbers[1] : 0;
    if (section == "V") {
        AppendCount(FallingProduct(m, n), [&] {
            Whole value = 1;
            for (int i = m - n + 1; i <= m; ++i)
                value *= static_cast<unsigned>(i);
            return value;
        });
    } else if (section == "VR") {
        AppendCount(std::pow(static_cast<double>(m), static_cast<double>(n)), [&] {
            Whole value = 1;
            for (int i = 0; i < n; ++i)
                value *= static_cast<unsigned>(m);
            return value;
        });
    } else if (section == "P") {
        AppendCount(Factorial(m), [&] {
            Whole value = 1;
            for (int i = 2; i <= m; ++i)
                value *= static_cast<unsigned>(i);
            return value;
        });
    } else if (section == "PR") {
        AppendCount(Limits::Multinomial(m, numbers.subspan(1)), [&] {
            Whole value = 1;
            int sum = 0;
            for (std::size_t j = 1; j < numbers.size(); ++j) {
                sum += numbers[j];
                value *= WholeBinomial(sum, numbers[j]);
            }
            return value;
        });
    } else if (section == "C") {
        AppendCount(Binomial(m, n), [&] { return WholeBinomial(m, n); });
    } else if (section == "CR") {
        AppendCount(Limits::MultisetCount(m, n), [&] { return WholeBinomial(m + n - 1, n); });
    } else { // row
        Whole value = 1;
        for (int i = 0; i <= m; ++i) {
            if (i > 0)
                out += '\t';
            AppendCount(Binomial(m, i), [&] { return value; });
            value = value * static_cast<unsigned>(m - i) / static_cast<unsigned>(i + 1);
        }
    }
}

void ExactCount(std::string_view section, std::span<const int> numbers, mpz_t value, mpz_t factor)
{
    const unsigned long m = static_cast<unsigned long>(numbers[0]);
    const unsigned long n = numbers.size() > 1 ? static_cast<unsigned long>(numbers[1]) : 0;
    if (section == "V") {
        mpz_bin_uiui(value, m, n);
        mpz_fac_ui(factor, n);
        mpz_mul(value, value, factor);
    } else if (section == "VR") {
        mpz_ui_pow_ui(value, m, n);
    } else if (section == "P") {
        mpz_fac_ui(value, m);
    } else if (section == "PR") {
        mpz_set_ui(value, 1);
        unsigned long sum = 0;
        for (std::size_t j = 1; j < numbers.size(); ++j) {
            sum += static_cast<unsigned long>(numbers[j]);
            mpz_bin_uiui(factor, sum, static_cast<unsigned long>(numbers[j]));
            mpz_mul(value, value, factor);
        }
    } else if (section == "C") {
        mpz_bin_uiui(value, m, n);
    } else if (section == "CR") {
        mpz_bin_uiui(value, m + n - 1, n);
    } else { // row
        mpz_set_ui(value, 1);
        for (unsigned long i = 0;; ++i) {
            AppendDigits(out, value);
            if (i == m)
                return;
            out += '\t';
            mpz_mul_ui(value, value, m - i);
            mpz_divexact_ui(value, value, i + 1);
        }
    }
    AppendDigits(out, value);
}

} // namespace

int main(int argc, char **argv)
{
    const bool exact = argc == 3 && std::strcmp(argv[1], "--exact") == 0;
    std::string sheet;
    if (argc < 2 || !Limits::ReadSheet(argv[argc - 1], sheet))
        return 2;
    mpz_t value, factor;
    mpz_init(value);
    mpz_init(factor);
    Limits::ForEachRequest(sheet, [&](std::string_view section, std::span<const int> numbers) {
        if (exact)
            ExactCount(section, numbers, value, factor);
        else
            DoubleCount(section, numbers);
        out += '\n';
    });
    mpz_clear(factor);
    mpz_clear(value);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
