// The limit that tovan-count's worksheets are measured against: a sheet of
// well-formed requests read in one block, each count made by GMP's own
// functions (with --exact) or by the window's double formulas in their
// order of operations, and written with mpz_get_str or std::to_chars into
// one output block. It checks nothing that the benchmark's sheets do not
// need: every line is "SECTION NUMBER..." and every count succeeds.
//   tovan_sheet_limit [--exact] SHEET
// prints what tovan-count [--exact] --file SHEET prints for such a sheet.
#include "windowcounts.h"

#include <gmp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using WindowCounts::Whole;

std::string out;

void Flush()
{
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
}

void AppendDigits(const mpz_t value)
{
    if (mpz_fits_ulong_p(value)) {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, mpz_get_ui(value)).ptr);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + mpz_sizeinbase(value, 10) + 2);
    mpz_get_str(out.data() + start, 10, value);
    out.resize(start + std::strlen(out.data() + start));
}

using WindowCounts::Binomial;
using WindowCounts::Factorial;
using WindowCounts::FallingProduct;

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
    if (count < WindowCounts::exponentFormFrom)
        WindowCounts::AppendWhole(out, whole());
    else
        WindowCounts::AppendExponentForm(out, count);
}

void DoubleCount(const std::string &section, const std::vector<int> &numbers)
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
        AppendCount(WindowCounts::Multinomial(m, numbers.data() + 1, numbers.size() - 1), [&] {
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
        AppendCount(WindowCounts::MultisetCount(m, n), [&] { return WholeBinomial(m + n - 1, n); });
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

void ExactCount(const std::string &section, const std::vector<int> &numbers, mpz_t value,
                mpz_t factor)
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
            AppendDigits(value);
            if (i == m)
                return;
            out += '\t';
            mpz_mul_ui(value, value, m - i);
            mpz_divexact_ui(value, value, i + 1);
        }
    }
    AppendDigits(value);
}

} // namespace

int main(int argc, char **argv)
{
    const bool exact = argc == 3 && std::strcmp(argv[1], "--exact") == 0;
    std::FILE *const file = argc >= 2 ? std::fopen(argv[argc - 1], "rb") : nullptr;
    if (file == nullptr)
        return 2;
    std::string sheet;
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        sheet.append(block, got);
    std::fclose(file);

    mpz_t value, factor;
    mpz_init(value);
    mpz_init(factor);
    std::string section;
    std::vector<int> numbers;
    out.reserve(1 << 17);
    const char *at = sheet.data();
    const char *const end = at + sheet.size();
    while (at < end) {
        const char *const lineEnd = static_cast<const char *>(std::memchr(at, '\n', end - at));
        const char *const stop = lineEnd != nullptr ? lineEnd : end;
        const char *word = static_cast<const char *>(std::memchr(at, ' ', stop - at));
        section.assign(at, word);
        numbers.clear();
        while (word < stop) {
            int number = 0;
            word = std::from_chars(word + 1, stop, number).ptr;
            numbers.push_back(number);
        }
        if (exact)
            ExactCount(section, numbers, value, factor);
        else
            DoubleCount(section, numbers);
        out += '\n';
        if (out.size() >= (1 << 16))
            Flush();
        at = stop + 1;
    }
    Flush();
    mpz_clear(factor);
    mpz_clear(value);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
