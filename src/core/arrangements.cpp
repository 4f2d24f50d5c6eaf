/*
 * Walks through arrangements in dictionary order, holding only the current one, as element numbers
 * from 0 in positions. Construction fixes the kind, the number of elements and the length of
 * positions. The first Next goes through First to reach the starting arrangement, and later calls
 * step positions in place until there is no successor, which sets finished for good. The text
 * methods only read that state, so they describe an arrangement only after a Next that returned
 * true.
 */
#include "core/arrangements.h"

#include "core/working.h"

#include <algorithm>
#include <stdexcept>

namespace Tovan {

namespace {

void RequireNotNegative(int value)
{
    if (value < 0)
        throw std::domain_error("arrangements need operands that are not negative");
}

} // namespace

Arrangements::Arrangements(const SectionRule &rule, const Operands &operands)
{
    // The row lists nothing.
    if (!rule.arrangements)
        throw std::domain_error("the section lists no arrangements");
    kind = *rule.arrangements;
    if (kind == Kind::PR) {
        // The distinct words of the parts' multiset.
        elements = static_cast<int>(operands.parts.size());
        for (std::size_t element = 0; element < operands.parts.size(); ++element) {
            if (operands.parts[element] < 1)
                throw std::domain_error("every part of PR is at least 1");
            // Parts 2 and 1 give 0, 0, 1, the word aab. This ascending order is the starting point
            // that First relies on: next_permutation reaches all the words only from the smallest.
            positions.insert(positions.end(), static_cast<std::size_t>(operands.parts[element]),
                             static_cast<int>(element));
        }
        return;
    }
    const int n = operands.n;
    RequireNotNegative(n);
    // A section that reads no m (P) arranges its n elements.
    const int m = rule.reads.m ? operands.m : n;
    RequireNotNegative(m);
    elements = m;
    positions.resize(static_cast<std::size_t>(n));
}

// The factors take the part of the elements and i the length of a choice, so what Next and First
// call m is n here, and their n is i. For n = 4 and i = 2 the walk runs from {1, 2} to {3, 4}, six
// choices.
Arrangements Arrangements::BinomialChoices(int n, int i)
{
    if (i > n)
        throw std::domain_error("a coefficient of row n chooses at most n factors");
    RequireNotNegative(i);
    RequireNotNegative(n);
    Arrangements choices;
    choices.kind = Kind::C;
    choices.elements = n;
    choices.positions.resize(static_cast<std::size_t>(i));
    choices.factorChoices = true;
    return choices;
}

bool Arrangements::Ordered() const
{
    return kind != Kind::C && kind != Kind::CR;
}

bool Arrangements::Next()
{
    // Without this stop the walk would begin again: after the last arrangement VR has wrapped to
    // zeros and next_permutation to the sorted word.
    if (finished)
        return false;
    if (!started) {
        started = true;
        finished = !First();
        return !finished;
    }
    const int m = elements;
    const int n = static_cast<int>(positions.size());
    bool more = false;
    switch (kind) {
    case Kind::V:
        more = NextVariation();
        break;
    case Kind::VR:
        // An odometer over m digits.
        for (int i = n - 1; i >= 0 && !more; --i) {
            // With m = 2, 0 1 1 wraps its last two digits to 0 and raises the first, giving 1 0 0.
            // When all digits wrap, or there are none, more stays false.
            if (++positions[static_cast<std::size_t>(i)] < m)
                more = true;
            else
                positions[static_cast<std::size_t>(i)] = 0;
        }
        break;
    case Kind::P:
    case Kind::PR:
        // Values are compared, not places, so equal letters give no word twice: 0 0 1 is followed
        // by 0 1 0 and 1 0 0, then by false.
        more = std::next_permutation(positions.begin(), positions.end());
        break;
    case Kind::C:
        // The rightmost position that can still grow grows by one, and the
        // ones after it follow it closely.
        for (int i = n - 1; i >= 0; --i) {
            // The limit leaves enough larger elements for the positions to the right. With m = 5
            // and n = 3 the limits are 2, 3 and 4, so in 0 3 4 only the first can grow, and 1 2 3
            // follows.
            if (positions[static_cast<std::size_t>(i)] < m - n + i) {
                int next = positions[static_cast<std::size_t>(i)];
                for (int j = i; j < n; ++j)
                    positions[static_cast<std::size_t>(j)] = ++next;
                more = true;
                break;
            }
        }
        break;
    case Kind::CR:
        for (int i = n - 1; i >= 0; --i) {
            // Positions never decrease from left to right, so each multiset appears in one order
            // only. With m = 3, 0 2 2 becomes 1 1 1, the smallest tail that keeps this rule.
            if (positions[static_cast<std::size_t>(i)] < m - 1) {
                const int next = positions[static_cast<std::size_t>(i)] + 1;
                std::fill(positions.begin() + i, positions.end(), next);
                more = true;
                break;
            }
        }
        break;
    }
    finished = !more;
    return more;
}

bool Arrangements::First()
{
    const int m = elements;
    const int n = static_cast<int>(positions.size());
    switch (kind) {
    case Kind::V:
        if (n > m)
            return false;
        // NextVariation searches used instead of positions, so from here on the two must agree.
        // With n = 0 both loops are skipped and the empty arrangement counts as the first.
        used.assign(static_cast<std::size_t>(m), false);
        for (int i = 0; i < n; ++i) {
            positions[static_cast<std::size_t>(i)] = i;
            used[static_cast<std::size_t>(i)] = true;
        }
        return true;
    case Kind::P:
    case Kind::C:
        if (n > m)
            return false;
        for (int i = 0; i < n; ++i)
            positions[static_cast<std::size_t>(i)] = i;
        return true;
    case Kind::VR:
    case Kind::CR:
        // Without elements only the empty arrangement exists.
        if (m == 0 && n > 0)
            return false;
        std::fill(positions.begin(), positions.end(), 0);
        return true;
    case Kind::PR:
        return true; // the parts stand in order already
    }
    return false;
}

// The next ordered choice of distinct elements: the rightmost position that
// can take a larger unused element takes the smallest such, and the
// positions after it take the smallest unused elements in increasing order.
bool Arrangements::NextVariation()
{
    const int m = elements;
    const int n = static_cast<int>(positions.size());
    for (int i = n - 1; i >= 0; --i) {
        int &position = positions[static_cast<std::size_t>(i)];
        // Positions further right have been released already, so used now marks just the elements
        // to the left of i, and the tail may take any other.
        used[static_cast<std::size_t>(position)] = false;
        int larger = position + 1;
        while (larger < m && used[static_cast<std::size_t>(larger)])
            ++larger;
        if (larger == m)
            continue;
        // With m = 4, 0 3 2 finds nothing larger for its last two positions; the first moves to 1
        // and the tail takes 0 and 2, giving 1 0 2.
        position = larger;
        used[static_cast<std::size_t>(larger)] = true;
        int smallest = 0;
        for (int j = i + 1; j < n; ++j) {
            // This needs no bound: First refuses n > m, so fewer than m elements are in use while
            // a position is still to be filled.
            while (used[static_cast<std::size_t>(smallest)])
                ++smallest;
            positions[static_cast<std::size_t>(j)] = smallest;
            used[static_cast<std::size_t>(smallest)] = true;
        }
        return true;
    }
    return false;
}

void Arrangements::AppendText(std::string &text) const
{
    if (factorChoices) {
        AppendFactorChoice(text);
        return;
    }
    const bool lettered = elements <= mostLetteredElements;
    const bool ordered = Ordered();
    if (lettered && ordered) {
        // An empty word would leave no text at all; the other forms show their brackets even when
        // empty.
        if (positions.empty())
            text.append("()");
        for (int position : positions)
            text.push_back(static_cast<char>('a' + position));
        return;
    }
    text.push_back(ordered ? '(' : '{');
    bool first = true;
    for (int position : positions) {
        if (!first)
            text.append(", ");
        first = false;
        if (lettered)
            text.push_back(static_cast<char>('a' + position));
        else
            text.append(std::to_string(position + 1));
    }
    text.push_back(ordered ? ')' : '}');
}

// "{1, 3}: b a b a → a²b²": the positions, what each factor gives while
// they are few enough to read at a glance, and the term they make.
void Arrangements::AppendFactorChoice(std::string &text) const
{
    text.push_back('{');
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0)
            text.append(", ");
        text.append(std::to_string(positions[i] + 1));
    }
    text.push_back('}');
    if (elements <= mostLetteredElements) {
        text.push_back(':');
        std::size_t next = 0;
        for (int factor = 0; factor < elements; ++factor) {
            // Positions rise strictly in a choice, so next moves along them once as the factors
            // pass. Its bound is tested first because it reaches the end after the last b.
            const bool chosen = next < positions.size() && positions[next] == factor;
            next += chosen ? 1 : 0;
            text.append(chosen ? " b" : " a");
        }
    }
    const int bs = static_cast<int>(positions.size());
    // Each factor gives exactly one letter, so the exponents add up to the number of factors: two
    // b out of 4 leave 2 for a.
    text.append(" → ").append(Monomial(elements - bs, bs));
}

std::string Arrangements::Text() const
{
    std::string text;
    AppendText(text);
    return text;
}

} // namespace Tovan
