// The arrangements that a count counts, one at a time and in the order a
// dictionary lists them, so that any number of them can be walked through in
// constant memory.
//
// The elements are the letters a, b, c… or, when there are more than 26, the
// numbers 1…m. Ordered arrangements are words ("ab", "aab") or, of numbers,
// tuples ("(1, 27)"); unordered ones are sets ("{a, b}", "{1, 27}"), with a
// repeated element written as often as it occurs ("{a, a, b}"). PR lists the
// distinct words of its multiset: the first part's copies of a, the
// second's of b, and so on.
//
// The choices that a coefficient C(n,i) of the binomial row counts are named
// by the positions of the factors of (a+b)ⁿ, numbered from 1, so that they
// are not taken for the a and b of the binomial: "{1, 3}: b a b a → a²b²",
// the factors 1 and 3 giving b and the others a.
#pragma once

#include "core/sections.h"

#include <span>
#include <string>
#include <vector>

namespace Tovan {

// Letters name the elements up to this many.
inline constexpr int mostLetteredElements = 26;

class Arrangements {
public:
    // The arrangements that the section's count counts for the operands,
    // of the kind its entry in the table of sections names: m elements
    // taken n at a time (a section that reads no m, as P, arranges n
    // elements), or for PR the words of its parts, each at least 1.
    // Negative operands, and a section that lists no arrangements, throw
    // std::domain_error; a count of 0 (V or C with n > m) gives no
    // arrangement at all.
    Arrangements(const SectionRule &rule, const Operands &operands);
    // The choices of i of the n factors of (a+b)ⁿ, those that give b.
    static Arrangements BinomialChoices(int n, int i);

    // Moves to the next arrangement, the first one at the first call; false
    // once there are no more.
    bool Next();

    // The current arrangement as positions of its elements, 0 for a.
    std::span<const int> Current() const { return positions; }
    // Appends its text, without a line break.
    void AppendText(std::string &text) const;
    std::string Text() const;

    // Whether the order of the elements counts.
    bool Ordered() const;
    int ElementCount() const { return elements; }

private:
    using Kind = ArrangementKind;

    Arrangements() = default;

    bool First();
    bool NextVariation();
    void AppendFactorChoice(std::string &text) const;

    Kind kind = Kind::V;
    int elements = 0;
    std::vector<int> positions;
    std::vector<bool> used;     // V: the elements the current arrangement holds
    bool factorChoices = false; // C as the choices of a coefficient of the row
    bool started = false;
    bool finished = false;
};

} // namespace Tovan
