#include "core/calculationtext.h"

#include "core/arrangements.h"
#include "core/binomialrow.h"
#include "core/errors.h"
#include "core/exactengine.h"
#include "core/numbertext.h"
#include "core/operand.h"
#include "core/working.h"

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

// The arrangements numbered "1. ab", after a heading; or, past the limit,
// how many there are.
void AppendArrangements(std::vector<std::string> &lines, Arrangements arrangements,
                        const Exact::Integer &count)
{
    lines.emplace_back();
    if (count == 0) {
        lines.emplace_back("No hi ha cap agrupació.");
        return;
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
        return;
    }
    if (count == 1)
        heading = "L'única agrupació:";
    else
        heading.append("Les ")
            .append(Exact::Decimal(count))
            .append(" agrupacions, en l'ordre del diccionari:");
    lines.push_back(std::move(heading));
    int number = 0;
    while (arrangements.Next()) {
        std::string line = std::to_string(++number);
        line.append(". ");
        arrangements.AppendText(line);
        lines.push_back(std::move(line));
    }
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

std::vector<std::string> CalculationLines(const ShownCount &count, std::optional<int> rowLine)
{
    const SectionRule &rule = SectionOf(count.section);
    const Operands &operands = count.operands;
    std::vector<std::string> lines = Working(rule, operands, count.shown);
    if (rule.arrangements) {
        AppendArrangements(lines, Arrangements(rule, operands), rule.exactCount(operands));
        return lines;
    }
    // A listing: its line i is the count of (n, i) in the section of its lines.
    if (!rule.lineSection || !rowLine || *rowLine < 0 || *rowLine > operands.n)
        return lines;
    const SectionRule &line = SectionOf(*rule.lineSection);
    const Operands lineOperands{operands.n, *rowLine, {}};
    lines.emplace_back();
    // The coefficient as the list shows it.
    std::string shown;
    try {
        shown = RowCoefficientText(static_cast<std::int16_t>(operands.n),
                                   static_cast<std::int16_t>(*rowLine));
    } catch (const Error &) {
    }
    // Its working and its choices name the factors of (a+b)ⁿ by position,
    // so that they are not taken for the a and b of the binomial.
    for (std::string &text : BinomialLineWorking(operands.n, *rowLine, shown))
        lines.push_back(std::move(text));
    AppendArrangements(lines, Arrangements::BinomialChoices(operands.n, *rowLine),
                       line.exactCount(lineOperands));
    return lines;
}

} // namespace Tovan
