#include "core/working.h"

#include "core/exactengine.h"
#include "core/formulas.h"
#include "core/numbertext.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <stdexcept>

namespace Tovan {

namespace {

constexpr std::string_view times = "·";
constexpr std::string_view minus = "−";
constexpr std::string_view ellipsis = "…";
// Products of more factors than this keep their first two and their last.
constexpr int mostFactorsShown = 6;
// Rows of more terms than this keep their first three and their last three.
constexpr int mostTermsShown = 11;
constexpr int termsKeptAtEachEnd = 3;
constexpr std::size_t mostDigitsOfADouble = 309;

void Require(bool condition)
{
    if (!condition)
        throw std::domain_error("the operands of a request that cannot succeed");
}

// Pieces put together in one string; "literal" + std::string would wake
// GCC 12's false -Wrestrict alarm.
std::string Cat(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (std::string_view piece : pieces)
        text.append(piece);
    return text;
}

std::string Number(int value)
{
    return std::to_string(value);
}

std::string Shown(const Exact::Integer &value)
{
    return ShortenedNumber(Exact::Decimal(value));
}

std::string Superscript(int value)
{
    static constexpr std::array<std::string_view, 10> digits{"⁰", "¹", "²", "³", "⁴",
                                                             "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text;
    for (char digit : Number(value))
        text.append(digits[static_cast<std::size_t>(digit - '0')]);
    return text;
}

std::string Bang(int n)
{
    return Number(n) + "!";
}

std::string Bang(const std::string &expression)
{
    return expression + "!";
}

std::string Joined(const std::vector<std::string> &items, std::string_view separator)
{
    std::string text;
    for (const std::string &item : items) {
        if (!text.empty())
            text.append(separator);
        text.append(item);
    }
    return text;
}

// high·(high−1)···low, the middle left out when it is long.
std::string FallingFactors(int high, int low)
{
    std::vector<std::string> factors;
    if (high - low + 1 > mostFactorsShown)
        factors = {Number(high), Number(high - 1), std::string(ellipsis), Number(low)};
    else
        for (int factor = high; factor >= low; --factor)
            factors.push_back(Number(factor));
    return Joined(factors, times);
}

// A denominator of several factors stands in parentheses.
std::string Denominator(const std::vector<std::string> &factors)
{
    const std::string product = Joined(factors, times);
    return factors.size() > 1 ? Cat({"(", product, ")"}) : product;
}

std::string Fraction(const std::string &numerator, const std::string &denominator)
{
    return Cat({numerator, " / ", denominator});
}

// The steps joined by " = ", a step that reads like the one before it left
// out (P1 = 1! = 1, not 1! = 1 = 1).
std::string Chain(const std::vector<std::string> &steps)
{
    std::vector<std::string> kept;
    for (const std::string &step : steps)
        if (kept.empty() || kept.back() != step)
            kept.push_back(step);
    return Joined(kept, " = ");
}

std::string_view WithoutBlank(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// The chain, then the count in full where the chain shortens it, then the
// window's count where it differs from the exact one.
std::vector<std::string> Finished(std::string chain, const Exact::Integer &count,
                                  std::string_view shown)
{
    std::vector<std::string> lines{std::move(chain)};
    const std::string digits = Exact::Decimal(count);
    // In full as long as the window could show the count at all (a double
    // has at most 309 digits); beyond that, tovan-count --exact writes it.
    if (digits.size() > longestNumberShown && digits.size() <= mostDigitsOfADouble)
        lines.push_back(Cat({"Valor exacte: ", digits}));
    shown = WithoutBlank(shown);
    if (!shown.empty() && shown != digits)
        lines.push_back(Cat({"≈ ", shown, " (el resultat arrodonit de la finestra)"}));
    return lines;
}

std::vector<std::string> VariationsWorking(int m, int n, std::string_view shown)
{
    Require(n >= 1 && m >= n);
    const Exact::Integer count = Exact::Variations(m, n);
    return Finished(
        Chain({Cat({"V", Number(m), ",", Number(n)}), FallingFactors(m, m - n + 1), Shown(count)}),
        count, shown);
}

std::vector<std::string> PowerWorking(int m, int n, std::string_view shown)
{
    Require(m >= 1 && n >= 1);
    const Exact::Integer count = Exact::Power(m, n);
    return Finished(
        Chain({Cat({"VR", Number(m), ",", Number(n)}), Number(m) + Superscript(n), Shown(count)}),
        count, shown);
}

std::vector<std::string> PermutationsWorking(int n, std::string_view shown)
{
    Require(n >= 1);
    const Exact::Integer count = Exact::Factorial(n);
    return Finished(Chain({Cat({"P", Number(n)}), Bang(n), FallingFactors(n, 1), Shown(count)}),
                    count, shown);
}

std::vector<std::string> CombinationsWorking(int m, int n, std::string_view shown)
{
    Require(m >= 1 && n >= 0);
    const std::string name = Cat({"C", Number(m), ",", Number(n)});
    if (n > m) {
        std::vector<std::string> lines = Finished(name + " = 0", 0, shown);
        lines.insert(lines.begin() + 1, Cat({"No es poden triar ", Number(n),
                                             " elements diferents d'entre ", Number(m), "."}));
        return lines;
    }
    const Exact::Integer count = Exact::Binomial(m, n);
    return Finished(
        Chain({name, Fraction(Bang(m), Denominator({Bang(n), Bang(m - n)})),
               Fraction(Shown(Exact::Factorial(m)),
                        Denominator({Shown(Exact::Factorial(n)), Shown(Exact::Factorial(m - n))})),
               Shown(count)}),
        count, shown);
}

std::vector<std::string> MultisetsWorking(int m, int n, std::string_view shown)
{
    Require(m >= 1 && n >= 1);
    const Exact::Integer count = Exact::MultisetCount(m, n);
    const int top = m + n - 1;
    return Finished(
        Chain({Cat({"CR", Number(m), ",", Number(n)}),
               Fraction(Bang(Cat({"(", Number(m), "+", Number(n), minus, "1)"})),
                        Denominator({Bang(n), Bang(Cat({"(", Number(m), minus, "1)"}))})),
               Fraction(Bang(top), Denominator({Bang(n), Bang(m - 1)})),
               Fraction(Shown(Exact::Factorial(top)),
                        Shown(Exact::Factorial(n) * Exact::Factorial(m - 1))),
               Shown(count)}),
        count, shown);
}

} // namespace

std::string ShortenedNumber(const std::string &digits)
{
    if (digits.size() <= longestNumberShown)
        return digits;
    constexpr std::size_t kept = 10;
    return Cat({std::string_view(digits).substr(0, kept), ellipsis,
                std::string_view(digits).substr(digits.size() - kept), " (",
                std::to_string(digits.size()), " xifres)"});
}

std::vector<std::string> SingleResultWorking(Section section, int m, int n, std::string_view shown)
{
    switch (section) {
    case Section::V:
        return VariationsWorking(m, n, shown);
    case Section::VR:
        return PowerWorking(m, n, shown);
    case Section::P:
        return PermutationsWorking(n, shown);
    case Section::C:
        return CombinationsWorking(m, n, shown);
    case Section::CR:
        return MultisetsWorking(m, n, shown);
    }
    throw std::domain_error("no such section");
}

std::vector<std::string> PartsCountWorking(int m, std::span<const int> parts,
                                           std::string_view shown)
{
    Require(m >= 1 && !parts.empty() && parts.size() <= PartList::capacity
            && std::accumulate(parts.begin(), parts.end(), 0) == m);
    std::vector<std::string> partNames;
    std::vector<std::string> partFactorials;
    Exact::Integer denominator = 1;
    for (int part : parts) {
        Require(part >= 1);
        partNames.push_back(Number(part));
        partFactorials.push_back(Bang(part));
        denominator *= Exact::Factorial(part);
    }
    const Exact::Integer count = Exact::Multinomial(m, parts);
    return Finished(Chain({Cat({"PR", Number(m), ";", Joined(partNames, ",")}),
                           Fraction(Bang(m), Denominator(partFactorials)),
                           Fraction(Shown(Exact::Factorial(m)), Shown(denominator)), Shown(count)}),
                    count, shown);
}

std::vector<std::string> BinomialRowWorking(int n)
{
    Require(n >= 0 && n <= INT16_MAX);
    // Only the terms shown are formed: a long row keeps six.
    auto term = [n](int i) {
        const std::string coefficient = Exact::Decimal(Exact::Binomial(n, i));
        std::string text = coefficient == "1" ? "" : ShortenedNumber(coefficient);
        if (n - i > 0)
            text.append("a").append(n - i > 1 ? Superscript(n - i) : "");
        if (i > 0)
            text.append("b").append(i > 1 ? Superscript(i) : "");
        return text.empty() ? std::string("1") : text;
    };
    std::vector<std::string> terms;
    const bool shortened = n + 1 > mostTermsShown;
    for (int i = 0; i <= n; ++i) {
        if (shortened && i == termsKeptAtEachEnd) {
            terms.emplace_back(ellipsis);
            i = n - termsKeptAtEachEnd + 1;
        }
        terms.push_back(term(i));
    }
    std::vector<std::string> lines{Cat({"(a+b)", Superscript(n), " = ", Joined(terms, " + ")})};
    if (shortened)
        lines.push_back(Cat({"Són ", Number(n + 1), " termes, un per a cada i = 0..", Number(n),
                             ": C", Number(n), ",i·a", Superscript(n), "⁻ⁱ·bⁱ."}));

    // The window's list shows the coefficients as doubles, and from n = 171
    // on fails before the row is complete.
    int rounded = 0;
    try {
        for (int i = 0; i <= n; ++i)
            if (WithoutBlank(NumberText(
                    Tovan::Binomial(static_cast<std::int16_t>(n), static_cast<std::int16_t>(i))))
                != Exact::Decimal(Exact::Binomial(n, i)))
                ++rounded;
    } catch (const Error &) {
        lines.emplace_back(
            "La finestra no llista tota aquesta fila: els seus coeficients superen el "
            "límit de la doble precisió.");
        return lines;
    }
    if (rounded > 0)
        lines.push_back(Cat({"Els coeficients són els exactes; la llista de la finestra en mostra ",
                             Number(rounded), rounded == 1 ? " d'arrodonit." : " d'arrodonits."}));
    return lines;
}

} // namespace Tovan
