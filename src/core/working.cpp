#include "core/working.h"

#include "core/binomialrow.h"
#include "core/exactengine.h"
#include "core/formulas.h"
#include "core/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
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

// A working's many short pieces written in place at the end of its text,
// which grows in large steps and is cut to what was written when the
// writer goes: a piece costs a copy, not a call to grow the string.
class Writer {
public:
    explicit Writer(std::string &text)
        : text(text), first(text.size()), at(text.data() + first), end(at)
    {
    }
    ~Writer() { text.resize(size()); }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    Writer &operator<<(std::string_view piece)
    {
        std::memcpy(room(piece.size()), piece.data(), piece.size());
        at += piece.size();
        return *this;
    }
    Writer &operator<<(char c)
    {
        *room(1) = c;
        ++at;
        return *this;
    }
    Writer &operator<<(int value) { return number(value); }
    Writer &operator<<(std::uint64_t value) { return number(value); }

    // Every line of a working ends so.
    void endLine() { *this << '\n'; }

    // Room for at least size more characters, then written up to an end
    // within it.
    char *room(std::size_t size)
    {
        if (static_cast<std::size_t>(end - at) < size)
            grow(size);
        return at;
    }
    void wroteUpTo(char *written) { at = written; }

    std::size_t size() const { return static_cast<std::size_t>(at - text.data()); }
    std::string_view since(std::size_t start) const
    {
        return {text.data() + start, size() - start};
    }
    std::string_view between(std::size_t start, std::size_t end) const
    {
        return {text.data() + start, end - start};
    }
    void cutTo(std::size_t size) { at = text.data() + size; }

private:
    void grow(std::size_t size)
    {
        const std::size_t used = this->size();
        text.resize(std::max(used + size, used + 2 * (used - first) + 256));
        at = text.data() + used;
        end = text.data() + text.size();
    }
    template <typename Whole> Writer &number(Whole value)
    {
        constexpr std::size_t longest = 20;
        char *const start = room(longest);
        at = std::to_chars(start, start + longest, value).ptr;
        return *this;
    }

    std::string &text;
    const std::size_t first; // where the writer began
    char *at;
    char *end;
};

void Superscript(Writer &out, int value)
{
    static constexpr std::array<std::string_view, 10> superscripts{"⁰", "¹", "²", "³", "⁴",
                                                                   "⁵", "⁶", "⁷", "⁸", "⁹"};
    // Each of at most three bytes: three copied (a literal of two has its
    // null after them), and as many kept as it has.
    constexpr std::size_t longest = 3;
    std::array<char, 12> digits;
    const char *end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    char *at = out.room(longest * static_cast<std::size_t>(end - digits.data()));
    for (const char *digit = digits.data(); digit != end; ++digit) {
        const std::string_view superscript = superscripts[static_cast<std::size_t>(*digit - '0')];
        std::memcpy(at, superscript.data(), longest);
        at += superscript.size();
    }
    out.wroteUpTo(at);
}

void Bang(Writer &out, int n)
{
    out << n << '!';
}

// A section's name and its operands: "C52,5".
void Name(Writer &out, std::string_view name, int m, int n)
{
    out << name << m << ',' << n;
}

// high·(high−1)···low, the middle left out when it is long.
void FallingFactors(Writer &out, int high, int low)
{
    if (high - low + 1 > mostFactorsShown) {
        out << high << times << high - 1 << middleFactors << low;
        return;
    }
    for (int factor = high; factor >= low; --factor) {
        if (factor != high)
            out << times;
        out << factor;
    }
}

constexpr std::size_t noPart = SIZE_MAX;

// The factorials of parts, all but the one at skipped; a denominator of
// several factors stands in parentheses.
void Denominator(Writer &out, std::span<const int> parts, std::size_t skipped = noPart)
{
    const bool several = parts.size() - (skipped < parts.size() ? 1 : 0) > 1;
    if (several)
        out << '(';
    bool first = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i == skipped)
            continue;
        if (!first)
            out << times;
        first = false;
        Bang(out, parts[i]);
    }
    if (several)
        out << ')';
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
    void writeTo(Writer &out) const
    {
        if (high == 0) {
            out << low;
            return;
        }
        std::array<char, 20> digits;
        // The low word's digits, its leading zeros too: those after the 1.
        std::to_chars(digits.begin(), digits.end(), low + base);
        out << high << std::string_view(digits.data() + 1, baseDigits);
    }

private:
    static constexpr std::size_t baseDigits = 12;
    static constexpr std::uint64_t base = 1'000'000'000'000;
    // Two words hold every number that a working writes whole.
    static_assert(2 * baseDigits == longestNumberShown);
    std::uint64_t high = 0;
    std::uint64_t low = 1;
};

// The steps of a working joined by " = " as they are written, a step that
// reads like the one before it left out (P1 = 1! = 1, not 1! = 1 = 1).
class Chain {
public:
    explicit Chain(Writer &out) : out(out) {}

    // A step written by writeStep(out).
    template <typename WriteStep> void step(WriteStep writeStep)
    {
        const std::size_t before = out.size();
        if (steps > 0)
            out << " = ";
        const std::size_t start = out.size();
        writeStep(out);
        if (steps > 0 && out.since(start) == out.between(lastStart, lastEnd)) {
            out.cutTo(before);
            return;
        }
        lastStart = start;
        lastEnd = out.size();
        ++steps;
    }

private:
    Writer &out;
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
    chain.step([&](Writer &out) {
        FallingFactors(out, m, cancelled + 1);
        out << " / ";
        Denominator(out, parts, skipped);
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
    chain.step([&](Writer &out) {
        numerator.writeTo(out);
        out << " / ";
        denominator.writeTo(out);
    });
}

std::string_view WithoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

void Shortened(Writer &out, std::string_view digits)
{
    if (digits.size() <= longestNumberShown) {
        out << digits;
        return;
    }
    constexpr std::size_t kept = 10;
    out << digits.substr(0, kept) << ellipsis << digits.substr(digits.size() - kept) << " ("
        << static_cast<std::uint64_t>(digits.size()) << " xifres)";
}

// The lines after the chain: the count in full where the chain shortens it,
// then the window's count where it differs from the exact one.
void CountLines(Writer &out, std::string_view digits, std::string_view shown)
{
    if (digits.size() > longestNumberShown) {
        out << "Valor exacte: " << digits;
        out.endLine();
    }
    shown = WithoutLeadingBlanks(shown);
    if (!shown.empty() && shown != digits) {
        out << "≈ " << shown << " (el resultat arrodonit de la finestra)";
        out.endLine();
    }
}

// A working whose chain ends in its count: the chain's steps, written by
// steps(chain), then the count, shortened, and the lines after it.
template <typename Steps>
void WorkingOf(std::string &text, std::string_view digits, std::string_view shown, Steps steps)
{
    Writer out(text);
    Chain chain(out);
    steps(chain);
    chain.step([&](Writer &w) { Shortened(w, digits); });
    out.endLine();
    CountLines(out, digits, shown);
}

// C(m,n) of n ≤ 5, or of any n ≤ 2 for m up to 2^16: one machine word.
std::uint64_t SmallBinomial(int m, int n)
{
    std::uint64_t value = 1;
    for (int j = 0; j < n; ++j)
        value = value * static_cast<std::uint64_t>(m - j) / static_cast<std::uint64_t>(j + 1);
    return value;
}

void MonomialOf(Writer &out, int aPower, int bPower)
{
    if (aPower > 0) {
        out << 'a';
        if (aPower > 1)
            Superscript(out, aPower);
    }
    if (bPower > 0) {
        out << 'b';
        if (bPower > 1)
            Superscript(out, bPower);
    }
}

} // namespace

void VariationsWorking(int m, int n, std::string_view digits, std::string_view shown,
                       std::string &text)
{
    WorkingOf(text, digits, shown, [&](Chain &chain) {
        chain.step([&](Writer &out) { Name(out, "V", m, n); });
        chain.step([&](Writer &out) { FallingFactors(out, m, m - n + 1); });
    });
}

void PowerWorking(int m, int n, std::string_view digits, std::string_view shown, std::string &text)
{
    WorkingOf(text, digits, shown, [&](Chain &chain) {
        chain.step([&](Writer &out) { Name(out, "VR", m, n); });
        chain.step([&](Writer &out) {
            out << m;
            Superscript(out, n);
        });
    });
}

void PermutationsWorking(int n, std::string_view digits, std::string_view shown, std::string &text)
{
    WorkingOf(text, digits, shown, [&](Chain &chain) {
        chain.step([&](Writer &out) { out << 'P' << n; });
        chain.step([&](Writer &out) { Bang(out, n); });
        chain.step([&](Writer &out) { FallingFactors(out, n, 1); });
    });
}

void CombinationsWorking(int m, int n, std::string_view digits, std::string_view shown,
                         std::string &text)
{
    if (n > m) {
        Writer out(text);
        Name(out, "C", m, n);
        out << " = 0";
        out.endLine();
        out << "No es poden triar " << n << " elements diferents d'entre " << m << '.';
        out.endLine();
        CountLines(out, digits, shown);
        return;
    }
    const std::array<int, 2> parts{n, m - n};
    WorkingOf(text, digits, shown, [&](Chain &chain) {
        chain.step([&](Writer &out) { Name(out, "C", m, n); });
        chain.step([&](Writer &out) {
            Bang(out, m);
            out << " / ";
            Denominator(out, parts);
        });
        CancelledSteps(chain, m, parts);
    });
}

// CR(m,n) = C(m+n−1, n), worked out as C is.
void MultisetsWorking(int m, int n, std::string_view digits, std::string_view shown,
                      std::string &text)
{
    const int top = m + n - 1;
    const std::array<int, 2> parts{n, m - 1};
    WorkingOf(text, digits, shown, [&](Chain &chain) {
        chain.step([&](Writer &out) { Name(out, "CR", m, n); });
        chain.step([&](Writer &out) {
            out << '(' << m << '+' << n << minus << "1)! / (";
            Bang(out, n);
            out << times << '(' << m << minus << "1)!)";
        });
        chain.step([&](Writer &out) {
            Bang(out, top);
            out << " / ";
            Denominator(out, parts);
        });
        CancelledSteps(chain, top, parts);
    });
}

void PartsCountWorking(int m, std::span<const int> parts, std::string_view digits,
                       std::string_view shown, std::string &text)
{
    WorkingOf(text, digits, shown, [&](Chain &chain) {
        chain.step([&](Writer &out) {
            out << "PR" << m << ';';
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    out << ',';
                out << parts[i];
            }
        });
        chain.step([&](Writer &out) {
            Bang(out, m);
            out << " / ";
            Denominator(out, parts);
        });
        CancelledSteps(chain, m, parts);
    });
}

std::string ShortenedNumber(const std::string &digits)
{
    std::string text;
    {
        Writer out(text);
        Shortened(out, digits);
    }
    return text;
}

std::string Monomial(int aPower, int bPower)
{
    std::string text;
    {
        Writer out(text);
        MonomialOf(out, aPower, bPower);
    }
    return text.empty() ? std::string("1") : text;
}

void BinomialRowWorking(int n, std::string &text)
{
    Require(n >= 0 && n <= INT16_MAX);
    Writer out(text);
    out << "(a+b)";
    Superscript(out, n);
    out << " = ";
    // Only the terms shown are formed, each of a coefficient of one machine
    // word: a long row keeps the three at each end.
    const bool shortened = n + 1 > mostTermsShown;
    for (int i = 0; i <= n; ++i) {
        if (i > 0)
            out << " + ";
        if (shortened && i == termsKeptAtEachEnd) {
            out << ellipsis << " + ";
            i = n - termsKeptAtEachEnd + 1;
        }
        if (const std::uint64_t coefficient = SmallBinomial(n, std::min(i, n - i));
            coefficient != 1)
            out << coefficient;
        else if (n == 0)
            out << '1'; // a⁰b⁰
        MonomialOf(out, n - i, i);
    }
    out.endLine();
    if (shortened) {
        out << "Són " << n + 1 << " termes, un per a cada i = 0.." << n << ": C" << n << ",i·a";
        Superscript(out, n);
        out << "⁻ⁱ·bⁱ.";
        out.endLine();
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
        out << "La finestra no llista tota aquesta fila: un pas del càlcul supera el "
               "límit dels enters de 16 bits.";
        out.endLine();
        return;
    } catch (const Error &) {
        out << "La finestra no llista tota aquesta fila: els seus coeficients superen el "
               "límit de la doble precisió.";
        out.endLine();
        return;
    }
    if (rounded > 0) {
        out << "Els coeficients són els exactes; la llista de la finestra en mostra " << rounded
            << (rounded == 1 ? " d'arrodonit." : " d'arrodonits.");
        out.endLine();
    }
}

void BinomialLineWorking(int n, int i, std::string_view shown, std::string &text)
{
    Require(n >= 1 && i >= 0 && i <= n);
    CombinationsWorking(n, i, Exact::Decimal(Exact::Binomial(n, i)), shown, text);
    Writer out(text);
    Name(out, "C", n, i);
    out << " compta les maneres de triar " << i << " dels " << n << " factors de (a+b)";
    Superscript(out, n);
    out << ", numerats de l'1 al " << n << ": dels triats es pren la b, i dels altres, la a.";
    out.endLine();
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
    {
        Writer out(text);
        Superscript(out, value);
    }
    return text;
}

} // namespace Tovan
