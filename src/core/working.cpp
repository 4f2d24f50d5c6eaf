#include "core/working.h"

#include "core/binomialrow.h"
#include "core/exactengine.h"
#include "core/formulas.h"
#include "core/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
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
constexpr int termsKeptAtEachEnd = 3;
constexpr int mostTermsShown = 11;

void Require(bool condition)
{
    if (!condition)
        throw std::domain_error("the operands of a request that cannot succeed");
}

// Every line of a working is appended to its text with its line end.
void EndLine(std::string &text)
{
    text.push_back('\n');
}

void AppendNumber(std::string &text, std::uint64_t value)
{
    std::array<char, 20> digits;
    text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr);
}

void AppendNumber(std::string &text, int value)
{
    std::array<char, 12> digits;
    text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr);
}

void AppendSuperscript(std::string &text, int value)
{
    static constexpr std::array<std::string_view, 10> superscripts{"⁰", "¹", "²", "³", "⁴",
                                                                   "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::array<char, 12> digits;
    const char *end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    for (const char *digit = digits.data(); digit != end; ++digit)
        text.append(superscripts[static_cast<std::size_t>(*digit - '0')]);
}

void AppendBang(std::string &text, int n)
{
    AppendNumber(text, n);
    text.push_back('!');
}

// A section's name and its operands: "C52,5".
void AppendName(std::string &text, std::string_view name, int m, int n)
{
    text.append(name);
    AppendNumber(text, m);
    text.push_back(',');
    AppendNumber(text, n);
}

// high·(high−1)···low, the middle left out when it is long.
void AppendFallingFactors(std::string &text, int high, int low)
{
    if (high - low + 1 > mostFactorsShown) {
        AppendNumber(text, high);
        text.append(times);
        AppendNumber(text, high - 1);
        text.append(middleFactors);
        AppendNumber(text, low);
        return;
    }
    for (int factor = high; factor >= low; --factor) {
        if (factor != high)
            text.append(times);
        AppendNumber(text, factor);
    }
}

// The factorials of parts, all but the one at skipped; a denominator of
// several factors stands in parentheses.
void AppendDenominator(std::string &text, std::span<const int> parts,
                       std::size_t skipped = std::span<const int>::extent)
{
    const bool several = parts.size() - (skipped < parts.size() ? 1 : 0) > 1;
    if (several)
        text.push_back('(');
    bool first = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i == skipped)
            continue;
        if (!first)
            text.append(times);
        first = false;
        AppendBang(text, parts[i]);
    }
    if (several)
        text.push_back(')');
}

// A product of whole factors while it stays short enough for a working to
// write its value (below 10^24): two machine words of twelve decimal digits
// each, so that no product is formed in full only to be left out.
class ShortProduct {
public:
    // False once the product has more digits than a working writes; a
    // factor is at most 2^16, an operand's sum.
    bool times(std::uint64_t factor)
    {
        low *= factor;
        high = high * factor + low / base;
        low %= base;
        return high < base;
    }
    // high·(high−1)···low, 1 when high < low.
    bool timesFalling(int highest, int lowest)
    {
        for (int factor = highest; factor >= lowest; --factor)
            if (!times(static_cast<std::uint64_t>(factor)))
                return false;
        return true;
    }
    bool isOne() const { return high == 0 && low == 1; }
    void appendTo(std::string &text) const
    {
        if (high == 0) {
            AppendNumber(text, low);
            return;
        }
        AppendNumber(text, high);
        std::array<char, 20> digits;
        char *const end = std::to_chars(digits.begin(), digits.end(), low + base).ptr;
        text.append(digits.data() + 1, end); // the twelve digits after the 1
    }

private:
    static constexpr std::uint64_t base = 1'000'000'000'000;
    static_assert(longestNumberShown == 24);
    std::uint64_t high = 0;
    std::uint64_t low = 1;
};

// The steps of a working joined by " = " as they are appended to its text,
// a step that reads like the one before it left out (P1 = 1! = 1, not
// 1! = 1 = 1).
class Chain {
public:
    explicit Chain(std::string &text) : text(text) {}

    // A step appended by appendStep(text).
    template <typename AppendStep> void step(AppendStep appendStep)
    {
        const std::size_t before = text.size();
        if (steps > 0)
            text.append(" = ");
        const std::size_t start = text.size();
        appendStep(text);
        const std::string_view added(text.data() + start, text.size() - start);
        if (steps > 0 && added == std::string_view(text.data() + lastStart, lastEnd - lastStart)) {
            text.resize(before);
            return;
        }
        lastStart = start;
        lastEnd = text.size();
        ++steps;
    }
    void step(std::string_view words)
    {
        step([words](std::string &t) { t.append(words); });
    }

private:
    std::string &text;
    int steps = 0;
    std::size_t lastStart = 0;
    std::size_t lastEnd = 0;
};

// A count as a textbook works it out: m! over the factorials of parts whose
// sum is m, the largest part's factorial cancelled against m! first:
//   m! / (p1!·p2!···) = m·(m−1)···(L+1) / (the other parts' factorials)
// and then, where every number stays short, the two products' values. No
// step when everything cancels (C(m,m), PR(m; m)). For C(m,n) the parts are
// n and m−n, for CR(m,n) the n and m−1 of C(m+n−1, n).
void CancelledSteps(Chain &chain, int m, std::span<const int> parts)
{
    const auto largest = std::max_element(parts.begin(), parts.end());
    const int cancelled = *largest;
    const auto skipped = static_cast<std::size_t>(largest - parts.begin());
    if (cancelled == m)
        return;
    chain.step([&](std::string &text) {
        AppendFallingFactors(text, m, cancelled + 1);
        text.append(" / ");
        AppendDenominator(text, parts, skipped);
    });
    ShortProduct numerator;
    if (!numerator.timesFalling(m, cancelled + 1))
        return;
    ShortProduct denominator;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (i != skipped && !denominator.timesFalling(parts[i], 1))
            return;
    // Over 1 the product is the count itself, which follows.
    if (denominator.isOne())
        return;
    chain.step([&](std::string &text) {
        numerator.appendTo(text);
        text.append(" / ");
        denominator.appendTo(text);
    });
}

std::string_view WithoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

void AppendShortened(std::string &text, std::string_view digits)
{
    if (digits.size() <= longestNumberShown) {
        text.append(digits);
        return;
    }
    constexpr std::size_t kept = 10;
    text.append(digits.substr(0, kept))
        .append(ellipsis)
        .append(digits.substr(digits.size() - kept));
    text.append(" (");
    AppendNumber(text, static_cast<std::uint64_t>(digits.size()));
    text.append(" xifres)");
}

// The lines after the chain: the count in full where the chain shortens it,
// then the window's count where it differs from the exact one.
void AppendCountLines(std::string &text, std::string_view digits, std::string_view shown)
{
    if (digits.size() > longestNumberShown) {
        text.append("Valor exacte: ").append(digits);
        EndLine(text);
    }
    shown = WithoutLeadingBlanks(shown);
    if (!shown.empty() && shown != digits) {
        text.append("≈ ").append(shown).append(" (el resultat arrodonit de la finestra)");
        EndLine(text);
    }
}

// A working whose chain ends in its count: the chain's steps, formed by
// steps(chain), then the count, shortened, and the lines after it.
template <typename Steps>
void AppendWorkingOf(std::string &text, const Exact::Integer &count, std::string_view shown,
                     Steps steps)
{
    std::string digits;
    Exact::AppendDecimal(count, digits);
    Chain chain(text);
    steps(chain);
    chain.step([&](std::string &t) { AppendShortened(t, digits); });
    EndLine(text);
    AppendCountLines(text, digits, shown);
}

// C(m,n) of n ≤ 5, or of any n ≤ 2 for m up to 2^16: one machine word.
std::uint64_t SmallBinomial(int m, int n)
{
    std::uint64_t value = 1;
    for (int j = 0; j < n; ++j)
        value = value * static_cast<std::uint64_t>(m - j) / static_cast<std::uint64_t>(j + 1);
    return value;
}

void AppendMonomial(std::string &text, int aPower, int bPower)
{
    if (aPower > 0) {
        text.push_back('a');
        if (aPower > 1)
            AppendSuperscript(text, aPower);
    }
    if (bPower > 0) {
        text.push_back('b');
        if (bPower > 1)
            AppendSuperscript(text, bPower);
    }
}

} // namespace

void VariationsWorking(int m, int n, const Exact::Integer &count, std::string_view shown,
                       std::string &text)
{
    AppendWorkingOf(text, count, shown, [&](Chain &chain) {
        chain.step([&](std::string &t) { AppendName(t, "V", m, n); });
        chain.step([&](std::string &t) { AppendFallingFactors(t, m, m - n + 1); });
    });
}

void PowerWorking(int m, int n, const Exact::Integer &count, std::string_view shown,
                  std::string &text)
{
    AppendWorkingOf(text, count, shown, [&](Chain &chain) {
        chain.step([&](std::string &t) { AppendName(t, "VR", m, n); });
        chain.step([&](std::string &t) {
            AppendNumber(t, m);
            AppendSuperscript(t, n);
        });
    });
}

void PermutationsWorking(int n, const Exact::Integer &count, std::string_view shown,
                         std::string &text)
{
    AppendWorkingOf(text, count, shown, [&](Chain &chain) {
        chain.step([&](std::string &t) {
            t.push_back('P');
            AppendNumber(t, n);
        });
        chain.step([&](std::string &t) { AppendBang(t, n); });
        chain.step([&](std::string &t) { AppendFallingFactors(t, n, 1); });
    });
}

void CombinationsWorking(int m, int n, const Exact::Integer &count, std::string_view shown,
                         std::string &text)
{
    if (n > m) {
        AppendName(text, "C", m, n);
        text.append(" = 0");
        EndLine(text);
        text.append("No es poden triar ");
        AppendNumber(text, n);
        text.append(" elements diferents d'entre ");
        AppendNumber(text, m);
        text.push_back('.');
        EndLine(text);
        std::string digits;
        Exact::AppendDecimal(count, digits);
        AppendCountLines(text, digits, shown);
        return;
    }
    const std::array<int, 2> parts{n, m - n};
    AppendWorkingOf(text, count, shown, [&](Chain &chain) {
        chain.step([&](std::string &t) { AppendName(t, "C", m, n); });
        chain.step([&](std::string &t) {
            AppendBang(t, m);
            t.append(" / ");
            AppendDenominator(t, parts);
        });
        CancelledSteps(chain, m, parts);
    });
}

// CR(m,n) = C(m+n−1, n), worked out as C is.
void MultisetsWorking(int m, int n, const Exact::Integer &count, std::string_view shown,
                      std::string &text)
{
    const int top = m + n - 1;
    const std::array<int, 2> parts{n, m - 1};
    AppendWorkingOf(text, count, shown, [&](Chain &chain) {
        chain.step([&](std::string &t) { AppendName(t, "CR", m, n); });
        chain.step([&](std::string &t) {
            t.push_back('(');
            AppendNumber(t, m);
            t.push_back('+');
            AppendNumber(t, n);
            t.append(minus).append("1)! / (");
            AppendBang(t, n);
            t.append(times).push_back('(');
            AppendNumber(t, m);
            t.append(minus).append("1)!)");
        });
        chain.step([&](std::string &t) {
            AppendBang(t, top);
            t.append(" / ");
            AppendDenominator(t, parts);
        });
        CancelledSteps(chain, top, parts);
    });
}

void PartsCountWorking(int m, std::span<const int> parts, const Exact::Integer &count,
                       std::string_view shown, std::string &text)
{
    AppendWorkingOf(text, count, shown, [&](Chain &chain) {
        chain.step([&](std::string &t) {
            t.append("PR");
            AppendNumber(t, m);
            t.push_back(';');
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    t.push_back(',');
                AppendNumber(t, parts[i]);
            }
        });
        chain.step([&](std::string &t) {
            AppendBang(t, m);
            t.append(" / ");
            AppendDenominator(t, parts);
        });
        CancelledSteps(chain, m, parts);
    });
}

std::string ShortenedNumber(const std::string &digits)
{
    std::string text;
    AppendShortened(text, digits);
    return text;
}

std::string Monomial(int aPower, int bPower)
{
    std::string text;
    AppendMonomial(text, aPower, bPower);
    return text.empty() ? std::string("1") : text;
}

void BinomialRowWorking(int n, std::string &text)
{
    Require(n >= 0 && n <= INT16_MAX);
    text.append("(a+b)");
    AppendSuperscript(text, n);
    text.append(" = ");
    // Only the terms shown are formed, each of a coefficient of one machine
    // word: a long row keeps the three at each end.
    const bool shortened = n + 1 > mostTermsShown;
    for (int i = 0; i <= n; ++i) {
        if (i > 0)
            text.append(" + ");
        if (shortened && i == termsKeptAtEachEnd) {
            text.append(ellipsis).append(" + ");
            i = n - termsKeptAtEachEnd + 1;
        }
        if (const std::uint64_t coefficient = SmallBinomial(n, std::min(i, n - i));
            coefficient != 1)
            AppendNumber(text, coefficient);
        else if (n == 0)
            text.push_back('1'); // a⁰b⁰
        AppendMonomial(text, n - i, i);
    }
    EndLine(text);
    if (shortened) {
        text.append("Són ");
        AppendNumber(text, n + 1);
        text.append(" termes, un per a cada i = 0..");
        AppendNumber(text, n);
        text.append(": C");
        AppendNumber(text, n);
        text.append(",i·a");
        AppendSuperscript(text, n);
        text.append("⁻ⁱ·bⁱ.");
        EndLine(text);
    }

    // The window's list shows the coefficients as doubles, exactly up to
    // lastPlainRow, and from n = 171 on fails before the row is complete.
    if (n <= lastPlainRow)
        return;
    // The row as the window lists it, against the exact row, each formed
    // once.
    int rounded = 0;
    try {
        RowLines listed;
        ListBinomialRow(static_cast<std::int16_t>(n), listed);
        std::size_t i = 0;
        Exact::WalkBinomialRow(n, [&](std::string_view digits) {
            rounded += listed.lines[i++].countText == digits ? 0 : 1;
            return true;
        });
    } catch (const IntegerOverflowError &) {
        // n = 32767: a 16-bit step of the row's loop, before any double fails.
        text.append("La finestra no llista tota aquesta fila: un pas del càlcul supera el "
                    "límit dels enters de 16 bits.");
        EndLine(text);
        return;
    } catch (const Error &) {
        text.append("La finestra no llista tota aquesta fila: els seus coeficients superen el "
                    "límit de la doble precisió.");
        EndLine(text);
        return;
    }
    if (rounded > 0) {
        text.append("Els coeficients són els exactes; la llista de la finestra en mostra ");
        AppendNumber(text, rounded);
        text.append(rounded == 1 ? " d'arrodonit." : " d'arrodonits.");
        EndLine(text);
    }
}

void BinomialLineWorking(int n, int i, std::string_view shown, std::string &text)
{
    Require(n >= 1 && i >= 0 && i <= n);
    CombinationsWorking(n, i, Exact::Binomial(n, i), shown, text);
    AppendName(text, "C", n, i);
    text.append(" compta les maneres de triar ");
    AppendNumber(text, i);
    text.append(" dels ");
    AppendNumber(text, n);
    text.append(" factors de (a+b)");
    AppendSuperscript(text, n);
    text.append(", numerats de l'1 al ");
    AppendNumber(text, n);
    text.append(": dels triats es pren la b, i dels altres, la a.");
    EndLine(text);
}

std::vector<std::string> WorkingLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string SuperscriptDigits(int value)
{
    std::string text;
    AppendSuperscript(text, value);
    return text;
}

} // namespace Tovan
