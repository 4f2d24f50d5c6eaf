// The table of sections: for each calculator of the window, and for the
// binomial row, what its request reads, the rule its operands must meet,
// its double count, its exact count, its working, the arrangements it
// lists, its warning and the limits of its double count. The requests, the
// exact values, the working, the "Càlcul" content, the arrangements and
// tovan-count all read their section's row here, so that a rule changed
// here changes every one of them.
#pragma once

#include "core/exactengine.h"
#include "core/outcome.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// The sections of the window: five with one result box, PR with its parts
// list, and the binomial row.
enum class Section { V, VR, P, PR, C, CR, Row };

// The operands of a request once converted. A section reads only some of
// them (SectionRule::reads); the others stay 0 or empty.
struct Operands {
    int m = 0;
    int n = 0;
    std::vector<int> parts; // PR's, in the order of the list
};

// What a section's request reads, in this order: m, then the parts, then n.
struct Reads {
    bool m;
    bool parts;
    bool n;
};

// The kinds of arrangements, one per section that lists them: V ordered
// choices of distinct elements, VR words, P orderings of n elements, PR the
// distinct words of a multiset, C sets, CR multisets.
enum class ArrangementKind { V, VR, P, PR, C, CR };

// Which limits can end a double count whose operands met the rule.
struct Limits {
    bool integerStep; // a 16-bit step of the computation (V 32767 1, CR m+n > 32767)
    bool doubleRange; // a double beyond its range (P 171)
};

struct SectionRule {
    Section section;
    std::string_view name; // as tovan-count names it
    Reads reads;
    bool (*accepts)(const Operands &operands);
    // Of operands that the rule accepts; they throw where the window's
    // double computation fails. The row has none of its own: its lines are
    // the counts of lineSection.
    double (*count)(const Operands &operands);
    Exact::Integer (*exactCount)(const Operands &operands);
    // The working of operands that the rule accepts; shown is the result
    // box's text for them, empty when it shows none.
    std::vector<std::string> (*working)(const Operands &operands, std::string_view shown);
    std::optional<ArrangementKind> arrangements; // none: it lists none
    std::optional<Section> lineSection;          // the row: each line i is C(n,i)
    Warning warning;
    Limits limits;
};

// The row of a section.
const SectionRule &SectionOf(Section section);

// Every section, in the window's order.
const std::vector<Section> &AllSections();

// Whether the section's rule accepts the operands.
bool Accepts(Section section, const Operands &operands);

// A whole number that an operand must be at least: m and n of every
// section, and each part of PR.
bool PositiveOperand(int value);

// Puts a rule in place of its section's row for as long as it lives, and
// the former row back when it goes: a test can change a rule once and see
// every surface follow.
class SectionRuleSwap {
public:
    explicit SectionRuleSwap(const SectionRule &rule);
    ~SectionRuleSwap();
    SectionRuleSwap(const SectionRuleSwap &) = delete;
    SectionRuleSwap &operator=(const SectionRuleSwap &) = delete;

private:
    SectionRule former;
};

} // namespace Tovan
