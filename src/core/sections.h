// The table of sections: for each calculator of the window, and for the
// binomial row, what its request reads, the rule its operands must meet,
// its double count, its exact count, its working, the arrangements it
// lists and its warning. The requests, the exact values, the working, the
// "Càlcul" content, the arrangements and tovan-count all go by a section's
// entry here, so that a rule changed here changes every one of them. The
// table is constant data, formed before the program runs: nothing in it
// needs memory at start-up.
#pragma once

#include "core/exactengine.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// The sections of the window: five with one result box, PR with its parts
// list, and the binomial row. Only a key: no order of them is assumed.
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

// The kinds of arrangements: V ordered choices of distinct elements, VR
// words, P orderings of n elements, PR the distinct words of a multiset,
// C sets, CR multisets.
enum class ArrangementKind { V, VR, P, PR, C, CR };

// A section's warning as the table holds it.
struct WarningText {
    std::string_view message; // may hold a lone carriage return as line break
    std::string_view title;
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
    // The working of operands that the rule accepts and of their exact
    // count's digits (none for the row, which has a count per line),
    // appended to text a line at a time; shown is the result box's text for
    // them, empty when it shows none.
    void (*working)(const Operands &operands, std::string_view digits, std::string_view shown,
                    std::string &text);
    std::optional<ArrangementKind> arrangements; // none: it lists none
    std::optional<Section> lineSection;          // the row: each line i is C(n,i)
    WarningText warning;
};

// A table of sections: the program's own, or one that a test makes.
using SectionTable = std::span<const SectionRule>;

// The program's table, every section in the window's order.
SectionTable Sections();

// A section's entry in a table; std::out_of_range for a section that it
// does not hold.
const SectionRule &RuleOf(SectionTable table, Section section);

// A section's entry in the program's table.
const SectionRule &SectionOf(Section section);

// Whether the section's rule accepts the operands.
bool Accepts(Section section, const Operands &operands);

// The working of a section's operands, by its entry: the rule checked, the
// exact count formed, then the entry's working. shown is the text of the
// section's result box for the same operands, with or without its leading
// blank; empty when there is none. Operands that the rule rejects throw
// std::domain_error. AppendWorking appends its lines to text, each ended by
// '\n'; Working gives them one by one.
void AppendWorking(const SectionRule &rule, const Operands &operands, std::string_view shown,
                   std::string &text);
// The same for a caller that has formed the exact count's digits already (a
// request's Outcome::exact), which are not formed again.
void AppendWorkingOfDigits(const SectionRule &rule, const Operands &operands,
                           std::string_view digits, std::string_view shown, std::string &text);
std::vector<std::string> Working(const SectionRule &rule, const Operands &operands,
                                 std::string_view shown);

// A request as the window and its working write it, by its entry: "C52,5",
// "P5", "PR11;1,4,4,2", and "(a+b)⁴" for row 4.
std::string RequestNotation(const SectionRule &rule, const Operands &operands);

// A whole number that an operand must be at least: m and n of every
// section, and each part of PR.
bool PositiveOperand(int value);

} // namespace Tovan
