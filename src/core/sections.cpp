/*
 * Keeps one constant entry per section, with its operand rule, double count, exact count, working
 * and warning, and offers the lookups and text builders that go through such an entry. Operands
 * are judged by the entry's rule before its counting and working functions see them, because those
 * are written only for operands that pass. The working path checks the rule, turns the exact count
 * into decimal digits and hands both digits and shown text to the entry's working function.
 * Nothing here changes after start-up, so calls share no mutable state.
 */
#include "core/sections.h"

#include "core/checked.h"
#include "core/formulas.h"
#include "core/working.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace Tovan {

namespace {

constexpr std::string_view positiveOperands = "m i n han de ser enters positius";
constexpr std::string_view positiveOperandsNotBelowN = "m i n han de ser enters positius\r i m>n";
constexpr std::string_view positiveN = "n ha de ser un enter positiu";

// Operands holds ints, but the formulas for the double counts take 16-bit values. The exact counts
// and the workings get the ints unchanged.
std::int16_t Operand16(int value)
{
    return Checked::Narrow16(value);
}

// Does not compare m with n: m = 3, n = 5 passes for every section that uses this rule.
bool BothPositive(const Operands &o)
{
    return PositiveOperand(o.m) && PositiveOperand(o.n);
}

bool PositiveN(const Operands &o)
{
    return PositiveOperand(o.n);
}

// V takes m = n (n!), never m < n.
bool VariationsRule(const Operands &o)
{
    // m needs no check of its own, since n >= 1 and m >= n already make it positive. m = 5, n = 5
    // passes; m = 4, n = 5 does not.
    return PositiveOperand(o.n) && o.m >= o.n;
}

// One to nine positive parts adding up to a positive m.
bool PartsRule(const Operands &o)
{
    // The size is bounded here, before PartListOf fills a list of that capacity. The sum is taken
    // in int. For m = 11, the parts 1, 4, 4, 2 pass, while 1, 4, 4 add up to 9 and fail.
    return PositiveOperand(o.m) && !o.parts.empty() && o.parts.size() <= PartList::capacity
           && std::all_of(o.parts.begin(), o.parts.end(), PositiveOperand)
           && std::accumulate(o.parts.begin(), o.parts.end(), 0) == o.m;
}

PartList PartListOf(const Operands &o)
{
    PartList parts;
    parts.k = Checked::Narrow16(static_cast<std::int64_t>(o.parts.size()));
    // The vector counts from 0 and PartList from 1, so parts[0] becomes n(1).
    for (std::size_t i = 0; i < o.parts.size(); ++i)
        parts.n(static_cast<int>(i) + 1) = Operand16(o.parts[i]);
    return parts;
}

// The initializers are positional and must follow the order of SectionRule's fields. The lambdas
// capture nothing, which lets them convert to plain function pointers in a constant table. The
// row's count and exactCount are null, so a caller tests them before calling.
constexpr SectionRule table[]{
    {Section::V,
     "V",
     {true, false, true},
     VariationsRule,
     [](const Operands &o) { return FallingProduct(Operand16(o.m), Operand16(o.n)); },
     [](const Operands &o) { return Exact::Variations(o.m, o.n); },
     [](const Operands &o, std::string_view digits, std::string_view shown, std::string &text) {
         VariationsWorking(o.m, o.n, digits, shown, text);
     },
     ArrangementKind::V,
     std::nullopt,
     {positiveOperandsNotBelowN, "Vm,n"}},
    {Section::VR,
     "VR",
     {true, false, true},
     BothPositive,
     [](const Operands &o) {
         // pow returns infinity past a double's range, as for m = 10, n = 400, so its result goes
         // through Checked::Finite first.
         return Checked::Finite(std::pow(static_cast<double>(o.m), static_cast<double>(o.n)));
     },
     [](const Operands &o) { return Exact::Power(o.m, o.n); },
     [](const Operands &o, std::string_view digits, std::string_view shown, std::string &text) {
         PowerWorking(o.m, o.n, digits, shown, text);
     },
     ArrangementKind::VR,
     std::nullopt,
     {positiveOperands, "VRm,n"}},
    {Section::P,
     "P",
     {false, false, true},
     PositiveN,
     [](const Operands &o) { return Factorial(Operand16(o.n)); },
     [](const Operands &o) { return Exact::Factorial(o.n); },
     [](const Operands &o, std::string_view digits, std::string_view shown, std::string &text) {
         PermutationsWorking(o.n, digits, shown, text);
     },
     ArrangementKind::P,
     std::nullopt,
     {positiveN, "Pn"}},
    {Section::PR,
     "PR",
     {true, true, false},
     PartsRule,
     [](const Operands &o) { return Multinomial(Operand16(o.m), PartListOf(o)); },
     [](const Operands &o) { return Exact::Multinomial(o.m, o.parts); },
     [](const Operands &o, std::string_view digits, std::string_view shown, std::string &text) {
         PartsCountWorking(o.m, o.parts, digits, shown, text);
     },
     ArrangementKind::PR,
     std::nullopt,
     {"m,n1..nk han de ser enters positius\r i  n1+..+nk = m", "PRm,n1..nk"}},
    {Section::C,
     "C",
     {true, false, true},
     BothPositive,
     [](const Operands &o) { return Binomial(Operand16(o.m), Operand16(o.n)); },
     [](const Operands &o) { return Exact::Binomial(o.m, o.n); },
     [](const Operands &o, std::string_view digits, std::string_view shown, std::string &text) {
         CombinationsWorking(o.m, o.n, digits, shown, text);
     },
     ArrangementKind::C,
     std::nullopt,
     {positiveOperandsNotBelowN, "Cm,n"}},
    {Section::CR,
     "CR",
     {true, false, true},
     BothPositive,
     [](const Operands &o) { return MultisetCount(Operand16(o.m), Operand16(o.n)); },
     [](const Operands &o) { return Exact::MultisetCount(o.m, o.n); },
     [](const Operands &o, std::string_view digits, std::string_view shown, std::string &text) {
         MultisetsWorking(o.m, o.n, digits, shown, text);
     },
     ArrangementKind::CR,
     std::nullopt,
     {positiveOperandsNotBelowN, "CRm,n"}},
    {Section::Row,
     "row",
     {false, false, true},
     PositiveN,
     nullptr,
     nullptr,
     [](const Operands &o, std::string_view, std::string_view, std::string &text) {
         BinomialRowWorking(o.n, text);
     },
     std::nullopt,
     Section::C,
     {positiveN, "Binomi de Newton"}},
};

} // namespace

SectionTable Sections()
{
    // The span views static storage and stays valid for the whole program.
    return table;
}

// Searches by key, so entries may stand in any order; of two entries for one section the first is
// found. The reference points into the caller's table and lives no longer than that table does.
const SectionRule &RuleOf(SectionTable rules, Section section)
{
    const auto rule = std::find_if(rules.begin(), rules.end(), [section](const SectionRule &r) {
        return r.section == section;
    });
    if (rule == rules.end())
        throw std::out_of_range("a section that the table does not hold");
    return *rule;
}

const SectionRule &SectionOf(Section section)
{
    return RuleOf(table, section);
}

bool Accepts(Section section, const Operands &operands)
{
    return SectionOf(section).accepts(operands);
}

std::string RequestNotation(const SectionRule &rule, const Operands &operands)
{
    // The row is recognised by its lineSection, not its name, and returns before the name is
    // written.
    if (rule.lineSection)
        return "(a+b)" + SuperscriptDigits(operands.n);
    std::string text(rule.name);
    if (rule.reads.m)
        text += std::to_string(operands.m);
    // A semicolon parts m from the list and commas part the rest: m = 11 with 1, 4, 4, 2 gives
    // "PR11;1,4,4,2".
    if (rule.reads.parts)
        for (std::size_t i = 0; i < operands.parts.size(); ++i)
            text.append(i == 0 ? ";" : ",").append(std::to_string(operands.parts[i]));
    // The comma is written only when m stands before n: "C52,5", but "P5".
    if (rule.reads.n)
        text.append(rule.reads.m ? "," : "").append(std::to_string(operands.n));
    return text;
}

namespace {

// Throws before any count is formed or any text appended, so the caller's text is unchanged when
// operands are rejected.
void RequireAccepted(const SectionRule &rule, const Operands &operands)
{
    if (!rule.accepts(operands))
        throw std::domain_error("the operands of a request that cannot succeed");
}

} // namespace

void AppendWorking(const SectionRule &rule, const Operands &operands, std::string_view shown,
                   std::string &text)
{
    RequireAccepted(rule, operands);
    // Stays empty for a section without an exact count.
    std::string digits;
    if (rule.exactCount)
        Exact::AppendDecimal(rule.exactCount(operands), digits);
    rule.working(operands, digits, shown, text);
}

// Only the operands are checked. The digits are taken as given, so they must be the exact count of
// these same operands.
void AppendWorkingOfDigits(const SectionRule &rule, const Operands &operands,
                           std::string_view digits, std::string_view shown, std::string &text)
{
    RequireAccepted(rule, operands);
    rule.working(operands, digits, shown, text);
}

std::vector<std::string> Working(const SectionRule &rule, const Operands &operands,
                                 std::string_view shown)
{
    std::string text;
    AppendWorking(rule, operands, shown, text);
    return WorkingLines(text);
}

// Zero fails, which also rejects an operand left at its default. PartsRule passes this function by
// name to an algorithm, so an overload would make that use ambiguous.
bool PositiveOperand(int value)
{
    return value >= 1;
}

} // namespace Tovan
