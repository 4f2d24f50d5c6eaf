#include "core/working.h"

#include "core/binomialrow.h"
#include "core/exactengine.h"
#include "core/formulas.h"
#include "core/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace Tovan {

namespace {

constexpr std::string_view times = "·";
// The middle of a long product, as the formula boxes write it: 9·8···2.
constexpr std::string_view middleFactors = "···";
constexpr std::string_view minus = "−";
constexpr std::string_view ellipsis = "…";
// Products of more factors than this keep their first two and their last.
constexpr int mostFactorsShown = 8;
// Rows of more terms than this keep their first three and their last three.
constexpr int mostTermsShown = 11;
constexpr int termsKeptAtEachEnd = 3;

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
    if (high - low + 1 > mostFactorsShown)
        return Cat({Number(high), times, Number(high - 1), middleFactors, Number(low)});
    std::vector<std::string> factors;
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

// The digits of high·(high−1)···low (1 when high < low) when they are few
// enough to stand in a working; nothing otherwise. Their number is
// estimated first, so that a product of thousands of factors is never
// formed only to be left out.
std::optional<std::string> ShortProduct(int high, int low)
{
    double digits = 0;
    for (int factor = high; factor >= low; --factor)
        digits += std::log10(static_cast<double>(factor));
    if (digits > static_cast<double>(longestNumberShown) + 1)
        return std::nullopt;
    Exact::Integer product = 1;
    for (int factor = high; factor >= low; --factor)
        product *= factor;
    std::string text = Exact::Decimal(product);
    if (text.size() > longestNumberShown)
        return std::nullopt;
    return text;
}

// A count as a textbook works it out: m! over the factorials of parts whose
// sum is m, the largest part's factorial cancelled against m! first:
//   m! / (p1!·p2!···) = m·(m−1)···(L+1) / (the other parts' factorials)
// and then, where every number stays short, the two products' values. No
// step when everything cancels (C(m,m), PR(m; m)). For C(m,n) the parts are
// n and m−n, for CR(m,n) the n and m−1 of C(m+n−1, n).
std::vector<std::string> CancelledSteps(int m, std::vector<int> parts)
{
    const auto largest = std::max_element(parts.begin(), parts.end());
    const int cancelled = *largest;
    parts.erase(largest);
    if (cancelled == m)
        return {};
    std::vector<std::string> factorials;
    for (int part : parts)
        factorials.push_back(Bang(part));
    std::vector<std::string> steps{
        Fraction(FallingFactors(m, cancelled + 1), Denominator(factorials))};
    const std::optional<std::string> numerator = ShortProduct(m, cancelled + 1);
    std::optional<std::string> denominator = std::string("1");
    Exact::Integer product = 1;
    for (int part : parts) {
        if (!ShortProduct(part, 1)) {
            denominator.reset();
            break;
        }
        product *= Exact::Factorial(part);
    }
    if (denominator) {
        denominator = Exact::Decimal(product);
        if (denominator->size() > longestNumberShown)
            denominator.reset();
    }
    // Over 1 the product is the count itself, which follows.
    if (numerator && denominator && *denominator != "1")
        steps.push_back(Fraction(*numerator, *denominator));
    return steps;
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

std::vector<std::string> Then(std::vector<std::string> steps, const std::vector<std::string> &more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

std::string_view WithoutLeadingBlanks(std::string_view text)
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
    if (digits.size() > longestNumberShown)
        lines.push_back(Cat({"Valor exacte: ", digits}));
    shown = WithoutLeadingBlanks(shown);
    if (!shown.empty() && shown != digits)
        lines.push_back(Cat({"≈ ", shown, " (el resultat arrodonit de la finestra)"}));
    return lines;
}

} // namespace

std::vector<std::string> VariationsWorking(int m, int n, const Exact::Integer &count,
                                           std::string_view shown)
{
    return Finished(
        Chain({Cat({"V", Number(m), ",", Number(n)}), FallingFactors(m, m - n + 1), Shown(count)}),
        count, shown);
}

std::vector<std::string> PowerWorking(int m, int n, const Exact::Integer &count,
                                      std::string_view shown)
{
    return Finished(
        Chain({Cat({"VR", Number(m), ",", Number(n)}), Number(m) + Superscript(n), Shown(count)}),
        count, shown);
}

std::vector<std::string> PermutationsWorking(int n, const Exact::Integer &count,
                                             std::string_view shown)
{
    return Finished(Chain({Cat({"P", Number(n)}), Bang(n), FallingFactors(n, 1), Shown(count)}),
                    count, shown);
}

std::vector<std::string> CombinationsWorking(int m, int n, const Exact::Integer &count,
                                             std::string_view shown)
{
    const std::string name = Cat({"C", Number(m), ",", Number(n)});
    if (n > m) {
        std::vector<std::string> lines = Finished(name + " = 0", count, shown);
        lines.insert(lines.begin() + 1, Cat({"No es poden triar ", Number(n),
                                             " elements diferents d'entre ", Number(m), "."}));
        return lines;
    }
    return Finished(Chain(Then({name, Fraction(Bang(m), Denominator({Bang(n), Bang(m - n)}))},
                               Then(CancelledSteps(m, {n, m - n}), {Shown(count)}))),
                    count, shown);
}

// CR(m,n) = C(m+n−1, n), worked out as C is.
std::vector<std::string> MultisetsWorking(int m, int n, const Exact::Integer &count,
                                          std::string_view shown)
{
    const int top = m + n - 1;
    return Finished(
        Chain(Then({Cat({"CR", Number(m), ",", Number(n)}),
                    Fraction(Bang(Cat({"(", Number(m), "+", Number(n), minus, "1)"})),
                             Denominator({Bang(n), Bang(Cat({"(", Number(m), minus, "1)"}))})),
                    Fraction(Bang(top), Denominator({Bang(n), Bang(m - 1)}))},
                   Then(CancelledSteps(top, {n, m - 1}), {Shown(count)}))),
        count, shown);
}

std::string ShortenedNumber(const std::string &digits)
{
    if (digits.size() <= longestNumberShown)
        return digits;
    constexpr std::size_t kept = 10;
    return Cat({std::string_view(digits).substr(0, kept), ellipsis,
                std::string_view(digits).substr(digits.size() - kept), " (",
                std::to_string(digits.size()), " xifres)"});
}

std::string Monomial(int aPower, int bPower)
{
    std::string text;
    if (aPower > 0)
        text.append("a").append(aPower > 1 ? Superscript(aPower) : "");
    if (bPower > 0)
        text.append("b").append(bPower > 1 ? Superscript(bPower) : "");
    return text.empty() ? std::string("1") : text;
}

std::vector<std::string> PartsCountWorking(int m, std::span<const int> parts,
                                           const Exact::Integer &count, std::string_view shown)
{
    std::vector<std::string> partNames;
    std::vector<std::string> partFactorials;
    for (int part : parts) {
        partNames.push_back(Number(part));
        partFactorials.push_back(Bang(part));
    }
    return Finished(Chain(Then({Cat({"PR", Number(m), ";", Joined(partNames, ",")}),
                                Fraction(Bang(m), Denominator(partFactorials))},
                               Then(CancelledSteps(m, std::vector<int>(parts.begin(), parts.end())),
                                    {Shown(count)}))),
                    count, shown);
}

std::vector<std::string> BinomialRowWorking(int n)
{
    Require(n >= 0 && n <= INT16_MAX);
    // Only the terms shown are formed: a long row keeps six.
    auto term = [n](int i) {
        const std::string coefficient = Exact::Decimal(Exact::Binomial(n, i));
        const std::string monomial = Monomial(n - i, i);
        if (coefficient == "1")
            return monomial;
        return ShortenedNumber(coefficient) + (monomial == "1" ? "" : monomial);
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
            if (WithoutLeadingBlanks(
                    RowCoefficientText(static_cast<std::int16_t>(n), static_cast<std::int16_t>(i)))
                != Exact::Decimal(Exact::Binomial(n, i)))
                ++rounded;
    } catch (const IntegerOverflowError &) {
        // n = 32767: a 16-bit step of the row's loop, before any double fails.
        lines.emplace_back("La finestra no llista tota aquesta fila: un pas del càlcul supera el "
                           "límit dels enters de 16 bits.");
        return lines;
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

std::vector<std::string> BinomialLineWorking(int n, int i, std::string_view shown)
{
    Require(n >= 1 && i >= 0 && i <= n);
    std::vector<std::string> lines = CombinationsWorking(n, i, Exact::Binomial(n, i), shown);
    lines.push_back(
        Cat({"C", Number(n), ",", Number(i), " compta les maneres de triar ", Number(i), " dels ",
             Number(n), " factors de (a+b)", Superscript(n), ", numerats de l'1 al ", Number(n),
             ": dels triats es pren la b, i dels altres, la a."}));
    return lines;
}

} // namespace Tovan
