/*
 * Keeps what a shown count was calculated from and later turns it into lines of explanation. Three
 * functions take the operands from the calculator's state into a ShownCount, one for each kind;
 * HasOperands and HasParts tell whether operand texts still convert to those values.
 * CalculationLines writes the working and then the numbered arrangements, whose exact count
 * decides beforehand whether they are listed at all.
 */
#include "core/calculation.h"

#include "core/arrangements.h"
#include "core/exactengine.h"
#include "core/formulas.h"
#include "core/numbertext.h"
#include "core/operand.h"
#include "core/working.h"

namespace Tovan {

namespace {

// Text that ConvertOperand rejects with an Error counts as a mismatch, so a half-typed operand
// gives false instead of an exception.
bool Converts(std::string_view text, int value)
{
    try {
        return ConvertOperand(text) == value;
    } catch (const Error &) {
        return false;
    }
}

// The number of arrangements that Arrangements walks through for the same section and operands. P
// does not use m.
Exact::Integer CountOf(Section section, int m, int n)
{
    switch (section) {
    case Section::V:
        return Exact::Variations(m, n);
    case Section::VR:
        return Exact::Power(m, n);
    case Section::P:
        return Exact::Factorial(n);
    case Section::C:
        return Exact::Binomial(m, n);
    case Section::CR:
        return Exact::MultisetCount(m, n);
    }
    return 0;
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
    // Tested before the first Next, so the limit bounds both the time and the lines of a listing.
    // A count equal to the limit is still listed.
    if (count > mostArrangementsListed) {
        heading.append("Hi ha ")
            .append(ShortenedNumber(Exact::Decimal(count)))
            .append(" agrupacions: com que en passen de ")
            .append(std::to_string(mostArrangementsListed))
            .append(", no es llisten.");
        lines.push_back(std::move(heading));
        return;
    }
    // An empty arrangement counts too: P with n = 0 has this heading and the line "1. ()".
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

ShownCount SingleResultShown(Section section, const CalculatorState &state,
                             const std::string &shown)
{
    ShownCount count;
    count.section = section;
    // P has no m, so a fixed 0 is kept instead of whatever the state holds.
    count.m = section == Section::P ? 0 : state.OperandM;
    count.n = state.OperandN;
    count.shown = shown;
    return count;
}

ShownCount PartsCountShown(const CalculatorState &state, const std::string &shown)
{
    ShownCount count;
    count.kind = ShownCount::Kind::Parts;
    count.m = state.OperandM;
    // The state numbers its parts from 1 to k, while count.parts starts at 0.
    for (int i = 1; i <= state.Parts.k; ++i)
        count.parts.push_back(state.Parts.n(i));
    count.shown = shown;
    return count;
}

// Keeps only n: CalculationLines works out the text of a chosen coefficient itself.
ShownCount BinomialRowShown(const CalculatorState &state)
{
    ShownCount count;
    count.kind = ShownCount::Kind::Row;
    count.n = state.OperandN;
    return count;
}

bool HasOperands(const ShownCount &count, std::string_view mText, std::string_view nText)
{
    switch (count.kind) {
    case ShownCount::Kind::Single:
        // For P the text of m is ignored, whatever it holds.
        return (count.section == Section::P || Converts(mText, count.m))
               && Converts(nText, count.n);
    case ShownCount::Kind::Row:
        return Converts(nText, count.n);
    case ShownCount::Kind::Parts:
        return false;
    }
    return false;
}

bool HasParts(const ShownCount &count, std::string_view mText,
              const std::vector<std::string> &lines)
{
    // The sizes are compared before the loop indexes both lists. Parts must also agree in order:
    // 1, 2 does not match 2, 1.
    if (count.kind != ShownCount::Kind::Parts || !Converts(mText, count.m)
        || lines.size() != count.parts.size())
        return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!Converts(lines[i], count.parts[i]))
            return false;
    return true;
}

std::vector<std::string> CalculationLines(const ShownCount &count, std::optional<int> rowLine)
{
    std::vector<std::string> lines;
    switch (count.kind) {
    case ShownCount::Kind::Single:
        lines = SingleResultWorking(count.section, count.m, count.n, count.shown);
        AppendArrangements(lines, Arrangements(count.section, count.m, count.n),
                           CountOf(count.section, count.m, count.n));
        break;
    case ShownCount::Kind::Parts:
        lines = PartsCountWorking(count.m, count.parts, count.shown);
        // Each part has to be at least 1, or the Arrangements constructor throws.
        AppendArrangements(lines, Arrangements(count.parts),
                           Exact::Multinomial(count.m, count.parts));
        break;
    case ShownCount::Kind::Row:
        lines = BinomialRowWorking(count.n);
        // A line's number is its i, so 0 to n are valid. Without a valid line only the working of
        // the row is returned.
        if (!rowLine || *rowLine < 0 || *rowLine > count.n)
            break;
        lines.emplace_back();
        // The coefficient as the list shows it: the row's lines are the
        // Number texts of Binomial(n, i).
        std::string shown;
        // When the coefficient cannot be calculated as a double, shown stays empty and the
        // explanation goes on; the exact count below does not depend on it.
        try {
            shown = NumberText(
                Binomial(static_cast<std::int16_t>(count.n), static_cast<std::int16_t>(*rowLine)));
        } catch (const Error &) {
        }
        for (std::string &line : SingleResultWorking(Section::C, count.n, *rowLine, shown))
            lines.push_back(std::move(line));
        // Lists plain sets of elements such as "{a, b}", not the factor choices that
        // BinomialChoices would give.
        AppendArrangements(lines, Arrangements(Section::C, count.n, *rowLine),
                           Exact::Binomial(count.n, *rowLine));
        break;
    }
    return lines;
}

} // namespace Tovan
