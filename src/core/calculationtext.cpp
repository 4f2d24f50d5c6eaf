#include "core/calculationtext.h"

#include "core/arrangements.h"
#include "core/binomialrow.h"
#include "core/errors.h"
#include "core/exactengine.h"
#include "core/numbertext.h"
#include "core/operand.h"
#include "core/working.h"

#include <algorithm>

namespace Tovan {

namespace {

bool Converts(std::string_view text, int value)
{
    try {
        return ConvertOperand(text) == value;
    } catch (const Error &) {
        return false;
    }
}

// The heading of the arrangements, after a blank line; or, past the limit,
// how many there are. Whether they are listed after it.
bool AppendArrangementsHeading(std::vector<std::string> &lines, const Exact::Integer &count)
{
    lines.emplace_back();
    if (count == 0) {
        lines.emplace_back("No hi ha cap agrupació.");
        return false;
    }
    // Appended piece by piece: "literal" + std::string wakes GCC 12's false
    // -Wrestrict alarm.
    std::string heading;
    if (count > mostArrangementsListed) {
        heading.append("Hi ha ")
            .append(ShortenedNumber(Exact::Decimal(count)))
            .append(" agrupacions: com que en passen de ")
            .append(std::to_string(mostArrangementsListed))
            .append(", no es llisten.");
        lines.push_back(std::move(heading));
        return false;
    }
    if (count == 1)
        heading = "L'única agrupació:";
    else
        heading.append("Les ")
            .append(Exact::Decimal(count))
            .append(" agrupacions, en l'ordre del diccionari:");
    lines.push_back(std::move(heading));
    return true;
}

// The arrangements that the count counts, with how many there are; none
// for a row without a valid line.
struct Counted {
    Arrangements arrangements;
    Exact::Integer count;
};

std::optional<Counted> ArrangementsOf(const ShownCount &count, std::optional<int> rowLine)
{
    const SectionRule &rule = SectionOf(count.section);
    const Operands &operands = count.operands;
    if (rule.arrangements)
        return Counted{Arrangements(rule, operands), rule.exactCount(operands)};
    // A listing: its line i is the count of (n, i) in the section of its lines.
    if (!rule.lineSection || !rowLine || *rowLine < 0 || *rowLine > operands.n)
        return std::nullopt;
    return Counted{Arrangements::BinomialChoices(operands.n, *rowLine),
                   SectionOf(*rule.lineSection).exactCount({operands.n, *rowLine, {}})};
}

// The arrangements numbered from first + 1, "1. ab", at most howMany;
// walked is how many of them the arrangements have gone past, at most first.
void AppendArrangements(std::vector<std::string> &lines, Arrangements &arrangements,
                        std::uint64_t &walked, std::uint64_t first, std::uint64_t howMany)
{
    while (walked < first && arrangements.Next())
        ++walked;
    while (howMany-- > 0 && arrangements.Next()) {
        std::string line = std::to_string(++walked);
        line.append(". ");
        arrangements.AppendText(line);
        lines.push_back(std::move(line));
    }
}

// The first and the last step of a chain ("C5,2 = … = 10"); the whole line
// for both when it is no chain.
std::string_view FirstStep(std::string_view chain)
{
    return chain.substr(0, chain.find(" = "));
}

std::string_view LastStep(std::string_view chain)
{
    const std::size_t last = chain.rfind(" = ");
    return last == std::string_view::npos ? chain : chain.substr(last + 3);
}

} // namespace

ShownCount ShownCountOf(const SectionRule &rule, const CalculatorState &state,
                        const std::string &shown)
{
    return {rule.section, OperandsOf(rule, state), shown, {}};
}

bool HoldsOperands(const ShownCount &count, const OperandTexts &now)
{
    const Reads &reads = SectionOf(count.section).reads;
    const Operands &held = count.operands;
    if ((reads.m && !Converts(now.m, held.m)) || (reads.n && !Converts(now.n, held.n)))
        return false;
    if (!reads.parts)
        return true;
    if (now.parts.size() != held.parts.size())
        return false;
    for (std::size_t i = 0; i < now.parts.size(); ++i)
        if (!Converts(now.parts[i], held.parts[i]))
            return false;
    return true;
}

CalculationHead CalculationHeadOf(const ShownCount &count, std::optional<int> rowLine)
{
    const SectionRule &rule = SectionOf(count.section);
    const Operands &operands = count.operands;
    CalculationHead head;
    head.lines = Working(rule, operands, count.shown);
    std::optional<Counted> counted = ArrangementsOf(count, rowLine);
    if (!counted)
        return head;
    if (!rule.arrangements) {
        // The row line: the coefficient as the list shows it.
        head.lines.emplace_back();
        std::string shown;
        try {
            shown = RowCoefficientText(static_cast<std::int16_t>(operands.n),
                                       static_cast<std::int16_t>(*rowLine));
        } catch (const Error &) {
        }
        // Its working and its choices name the factors of (a+b)ⁿ by position,
        // so that they are not taken for the a and b of the binomial.
        std::string working;
        BinomialLineWorking(operands.n, *rowLine, shown, working);
        for (std::string &text : WorkingLines(working))
            head.lines.push_back(std::move(text));
    }
    head.listed = AppendArrangementsHeading(head.lines, counted->count);
    head.arrangements = std::move(counted->count);
    return head;
}

ArrangementPages::ArrangementPages(ShownCount count, std::optional<int> rowLine)
    : shown(std::move(count)), line(rowLine)
{
}

std::vector<std::string> ArrangementPages::page(std::uint64_t first, std::uint64_t howMany)
{
    std::vector<std::string> lines;
    // A page before the last one's end walks from the first arrangement.
    if (!started || walked > first) {
        started = true;
        walked = 0;
        walk.reset();
        if (std::optional<Counted> counted = ArrangementsOf(shown, line))
            walk = std::move(counted->arrangements);
    }
    if (walk)
        AppendArrangements(lines, *walk, walked, first, howMany);
    return lines;
}

std::vector<std::string> ArrangementLines(const ShownCount &count, std::optional<int> rowLine,
                                          std::uint64_t first, std::uint64_t howMany)
{
    return ArrangementPages(count, rowLine).page(first, howMany);
}

std::vector<std::string> CalculationLines(const ShownCount &count, std::optional<int> rowLine)
{
    CalculationHead head = CalculationHeadOf(count, rowLine);
    if (head.listed)
        for (std::string &line : ArrangementLines(count, rowLine, 0, mostArrangementsListed))
            head.lines.push_back(std::move(line));
    return std::move(head.lines);
}

Calculation CalculationOf(const ShownCount &count, std::optional<int> rowLine)
{
    Calculation calculation;
    calculation.lines = CalculationLines(count, rowLine);
    const std::vector<std::string> &lines = calculation.lines;
    if (lines.empty())
        return calculation;
    calculation.problem = FirstStep(lines.front());
    if (!SectionOf(count.section).lineSection) {
        calculation.count = LastStep(lines.front());
        return calculation;
    }
    // The row, then a blank line and the working of its line's count.
    const auto blank = std::find(lines.begin(), lines.end(), std::string());
    if (blank == lines.end() || blank + 1 == lines.end())
        return calculation;
    calculation.problem.append(", ").append(FirstStep(*(blank + 1)));
    calculation.count = LastStep(*(blank + 1));
    return calculation;
}

} // namespace Tovan
