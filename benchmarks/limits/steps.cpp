// The limit that tovan-count's sheet of workings is measured against: a
// sheet of well-formed requests read in one block, each count made by GMP's
// own functions and the window's by its double formulas, and each working
// written straight into one output block, the numbers by std::to_chars or
// mpz_get_str. It checks nothing that the benchmark's sheet does not need:
// every line is "SECTION NUMBER...", C has n <= m, a row n <= 170, and the
// window counts every request.
//   tovan_steps_limit SHEET
// prints what tovan-count passos --file SHEET prints for such a sheet.
#include "sheets.h"

#include <gmp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

using Limits::out;
using Limits::Whole;

// A number of more digits than this is shortened in a working.
constexpr std::size_t longestShown = 24;
// Products of more factors than this keep their first two and their last.
constexpr int mostFactorsShown = 8;
// Rows of more terms than this keep their first three and their last three.
constexpr int mostTermsShown = 11;
// The least number of 25 digits; every number below it is shown whole.
constexpr Whole longFrom = static_cast<Whole>(1'000'000'000'000) * 1'000'000'000'000;
// C(53,26) = 973469712824056 is the largest count of the rows up to 53:
// none of their coefficients is rounded by the window's list.
constexpr int lastRowInDigits = 53;

constexpr std::string_view superscripts[10] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

void Put(std::string_view text)
{
    out.append(text);
}

void Put(int value)
{
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void PutSuperscript(int value)
{
    char digits[12];
    const char *const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (const char *digit = digits; digit != end; ++digit)
        out.append(superscripts[*digit - '0']);
}

void PutBang(int value)
{
    Put(value);
    out += '!';
}

// high·(high−1)···low, the middle left out when it is long.
void PutFallingFactors(int high, int low)
{
    if (high - low + 1 > mostFactorsShown) {
        Put(high);
        Put("·");
        Put(high - 1);
        Put("···");
        Put(low);
        return;
    }
    for (int factor = high; factor >= low; --factor) {
        if (factor != high)
            Put("·");
        Put(factor);
    }
}

// The factorials of the parts, in parentheses when they are several.
void PutDenominator(const int *parts, int count)
{
    if (count > 1)
        out += '(';
    for (int j = 0; j < count; ++j) {
        if (j > 0)
            Put("·");
        PutBang(parts[j]);
    }
    if (count > 1)
        out += ')';
}

// A number as a working shows it: whole up to 24 digits, else its first and
// last ten and how many digits it has.
void PutShown(std::string_view digits)
{
    if (digits.size() <= longestShown) {
        Put(digits);
        return;
    }
    Put(digits.substr(0, 10));
    Put("…");
    Put(digits.substr(digits.size() - 10));
    Put(" (");
    Put(static_cast<int>(digits.size()));
    Put(" xifres)");
}

// The steps of a working joined by " = ", as they are written: a step that
// reads like the one before it is taken out again (P1 = 1! = 1).
class Chain {
public:
    Chain() : start_(out.size()) {}

    // The step written is complete, and the next one begins.
    void Next()
    {
        End();
        Put(" = ");
        start_ = out.size();
    }

    void End()
    {
        const std::size_t end = out.size();
        if (end - start_ == previousEnd_ - previous_
            && std::memcmp(out.data() + start_, out.data() + previous_, end - start_) == 0) {
            out.resize(previousEnd_);
            return;
        }
        previous_ = start_;
        previousEnd_ = end;
    }

private:
    std::size_t start_;
    std::size_t previous_ = 0;
    std::size_t previousEnd_ = 0; // none before the first step: no step is empty
};

// high·(high−1)···low (1 when high < low) when it has at most 24 digits,
// 0 when it has more.
Whole ShortProduct(int high, int low)
{
    Whole product = 1;
    for (int factor = high; factor >= low; --factor)
        if ((product *= static_cast<unsigned>(factor)) >= longFrom)
            return 0;
    return product;
}

// m! over the parts' factorials, the largest part's factorial cancelled
// against m!, then the two products' values where both are short and the
// denominator is not 1; nothing when the largest part is m.
void PutCancelledSteps(Chain &chain, int m, const int *parts, int count)
{
    const int largest = static_cast<int>(std::max_element(parts, parts + count) - parts);
    const int cancelled = parts[largest];
    if (cancelled == m)
        return;
    int others[9];
    int otherCount = 0;
    for (int j = 0; j < count; ++j)
        if (j != largest)
            others[otherCount++] = parts[j];
    chain.Next();
    PutFallingFactors(m, cancelled + 1);
    Put(" / ");
    PutDenominator(others, otherCount);
    const Whole numerator = ShortProduct(m, cancelled + 1);
    if (numerator == 0)
        return;
    Whole denominator = 1;
    for (int j = 0; j < otherCount; ++j)
        for (int factor = 2; factor <= others[j]; ++factor)
            if ((denominator *= static_cast<unsigned>(factor)) >= longFrom)
                return;
    if (denominator == 1)
        return;
    chain.Next();
    Limits::AppendWhole(out, numerator);
    Put(" / ");
    Limits::AppendWhole(out, denominator);
}

// The count ending the chain, then its digits in full where the chain
// shortens them, then the window's count where it is in exponent form
// (below that the window shows the exact digits).
void PutEnd(Chain &chain, std::string_view digits, double window)
{
    chain.Next();
    PutShown(digits);
    chain.End();
    if (digits.size() > longestShown) {
        Put("\nValor exacte: ");
        Put(digits);
    }
    if (window >= Limits::exponentFormFrom) {
        Put("\n≈ ");
        Limits::AppendExponentForm(out, window);
        Put(" (el resultat arrodonit de la finestra)");
    }
}

void PutMonomial(int aPower, int bPower)
{
    if (aPower > 0) {
        out += 'a';
        if (aPower > 1)
            PutSuperscript(aPower);
    }
    if (bPower > 0) {
        out += 'b';
        if (bPower > 1)
            PutSuperscript(bPower);
    }
}

// The coefficient of a term shown: from the nearer end of the row, where a
// long row shows only three.
Whole RowCoefficient(int n, int i)
{
    const int k = std::min(i, n - i);
    Whole value = 1;
    for (int j = 0; j < k; ++j)
        value = value * static_cast<unsigned>(n - j) / static_cast<unsigned>(j + 1);
    return value;
}

void PutRow(int n)
{
    Put("(a+b)");
    PutSuperscript(n);
    Put(" = ");
    const bool shortened = n + 1 > mostTermsShown;
    for (int i = 0; i <= n; ++i) {
        if (i > 0)
            Put(" + ");
        if (shortened && i == 3) {
            Put("… + ");
            i = n - 2;
        }
        if (i != 0 && i != n)
            Limits::AppendWhole(out, RowCoefficient(n, i));
        PutMonomial(n - i, i);
    }
    if (shortened) {
        Put("\nSón ");
        Put(n + 1);
        Put(" termes, un per a cada i = 0..");
        Put(n);
        Put(": C");
        Put(n);
        Put(",i·a");
        PutSuperscript(n);
        Put("⁻ⁱ·bⁱ.");
    }
    if (n <= lastRowInDigits)
        return;
    // The window's list shows a coefficient of 1e15 or more in exponent
    // form, rounded.
    int rounded = 0;
    for (int i = 0; i <= n; ++i)
        rounded += Limits::Binomial(n, i) >= Limits::exponentFormFrom ? 1 : 0;
    if (rounded > 0) {
        Put("\nEls coeficients són els exactes; la llista de la finestra en mostra ");
        Put(rounded);
        Put(rounded == 1 ? " d'arrodonit." : " d'arrodonits.");
    }
}

enum class Section { V, VR, P, PR, C, CR, Row };

Section SectionNamed(std::string_view name)
{
    if (name == "V")
        return Section::V;
    if (name == "VR")
        return Section::VR;
    if (name == "P")
        return Section::P;
    if (name == "PR")
        return Section::PR;
    if (name == "C")
        return Section::C;
    if (name == "CR")
        return Section::CR;
    return Section::Row;
}

// The working of one request: m first, n or the parts after it.
void PutWorking(Section section, std::span<const int> numbers, mpz_t value, mpz_t factor,
                std::string &digits)
{
    const int m = numbers[0];
    const int n = numbers.size() > 1 ? numbers[1] : 0;
    const auto um = static_cast<unsigned long>(m);
    const auto un = static_cast<unsigned long>(n);
    Chain chain;
    double window = 0;
    switch (section) {
    case Section::V:
        Put("V");
        Put(m);
        Put(",");
        Put(n);
        chain.Next();
        PutFallingFactors(m, m - n + 1);
        mpz_bin_uiui(value, um, un);
        mpz_fac_ui(factor, un);
        mpz_mul(value, value, factor);
        window = Limits::FallingProduct(m, n);
        break;
    case Section::VR:
        Put("VR");
        Put(m);
        Put(",");
        Put(n);
        chain.Next();
        Put(m);
        PutSuperscript(n);
        mpz_ui_pow_ui(value, um, un);
        window = std::pow(static_cast<double>(m), static_cast<double>(n));
        break;
    case Section::P:
        Put("P");
        Put(m);
        chain.Next();
        PutBang(m);
        chain.Next();
        PutFallingFactors(m, 1);
        mpz_fac_ui(value, um);
        window = Limits::Factorial(m);
        break;
    case Section::PR: {
        const int *const parts = numbers.data() + 1;
        const int partCount = static_cast<int>(numbers.size()) - 1;
        Put("PR");
        Put(m);
        for (int j = 0; j < partCount; ++j) {
            out += j == 0 ? ';' : ',';
            Put(parts[j]);
        }
        chain.Next();
        PutBang(m);
        Put(" / ");
        PutDenominator(parts, partCount);
        PutCancelledSteps(chain, m, parts, partCount);
        mpz_set_ui(value, 1);
        unsigned long sum = 0;
        for (int j = 0; j < partCount; ++j) {
            sum += static_cast<unsigned long>(parts[j]);
            mpz_bin_uiui(factor, sum, static_cast<unsigned long>(parts[j]));
            mpz_mul(value, value, factor);
        }
        window = Limits::Multinomial(m, numbers.subspan(1));
        break;
    }
    case Section::C: {
        Put("C");
        Put(m);
        Put(",");
        Put(n);
        const int parts[2] = {n, m - n};
        chain.Next();
        PutBang(m);
        Put(" / ");
        PutDenominator(parts, 2);
        PutCancelledSteps(chain, m, parts, 2);
        mpz_bin_uiui(value, um, un);
        window = Limits::Binomial(m, n);
        break;
    }
    case Section::CR: {
        // CR(m,n) = C(m+n−1, n), worked out as C is.
        const int top = m + n - 1;
        Put("CR");
        Put(m);
        Put(",");
        Put(n);
        chain.Next();
        Put("(");
        Put(m);
        Put("+");
        Put(n);
        Put("−1)! / (");
        PutBang(n);
        Put("·(");
        Put(m);
        Put("−1)!)");
        const int parts[2] = {n, m - 1};
        chain.Next();
        PutBang(top);
        Put(" / ");
        PutDenominator(parts, 2);
        PutCancelledSteps(chain, top, parts, 2);
        mpz_bin_uiui(value, static_cast<unsigned long>(top), un);
        window = Limits::MultisetCount(m, n);
        break;
    }
    case Section::Row:
        PutRow(m);
        out += '\n';
        return;
    }
    digits.clear();
    Limits::AppendDigits(digits, value);
    PutEnd(chain, digits, window);
    out += '\n';
}

} // namespace

int main(int argc, char **argv)
{
    std::string sheet;
    if (argc != 2 || !Limits::ReadSheet(argv[1], sheet))
        return 2;
    mpz_t value, factor;
    mpz_init(value);
    mpz_init(factor);
    std::string digits; // of each count, kept from one working to the next
    bool first = true;
    Limits::ForEachRequest(sheet, [&](std::string_view section, std::span<const int> numbers) {
        // A blank line between one working and the next.
        if (!first)
            out += '\n';
        first = false;
        PutWorking(SectionNamed(section), numbers, value, factor, digits);
    });
    mpz_clear(factor);
    mpz_clear(value);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
