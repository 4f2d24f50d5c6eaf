#include "core/binomialrow.h"

#include "core/checked.h"
#include "core/formulas.h"
#include "core/numbertext.h"

namespace Tovan {

namespace {

// The blanks between the index and the coefficient, as the list has always
// aligned them.
constexpr std::string_view alignment = "      ";

} // namespace

std::string FormatRowLine(std::int16_t index, double coefficient)
{
    return NumberText(index).append(alignment).append(NumberText(coefficient));
}

RowLineParts ParseRowLine(std::string_view line)
{
    RowLineParts parts;
    const std::size_t indexStart = line.find_first_not_of(' ');
    if (indexStart == std::string_view::npos)
        return parts;
    const std::size_t indexEnd = std::min(line.find(' ', indexStart), line.size());
    // The index keeps the blank that stands for its sign.
    parts.index = line.substr(0, indexEnd);
    const std::size_t countStart = std::min(line.find_first_not_of(' ', indexEnd), line.size());
    parts.blanks = line.substr(indexEnd, countStart - indexEnd);
    parts.count = line.substr(countStart);
    return parts;
}

void ListBinomialRow(std::int16_t n, BinomialRowList &list)
{
    list.clear();
    const std::int16_t lines = SmallerOf(Checked::Add(n, 1), binomialRowVisibleLines);
    list.setHeightTwips(Checked::Multiply(lines, binomialRowLineTwips));
    const std::int16_t last = n;
    for (std::int16_t i = 0; i <= last; i = Checked::Add(i, 1))
        list.append(FormatRowLine(i, Binomial(n, i)));
}

std::string RowTableLine(std::string_view index, std::string_view count)
{
    std::string line(index);
    line.append("\t").append(count).append("\n");
    return line;
}

std::string RowAsTable(const std::vector<std::string> &lines)
{
    std::string table;
    for (const std::string &line : lines) {
        const RowLineParts parts = ParseRowLine(line);
        if (parts.index.empty())
            continue;
        std::string_view index = parts.index;
        index.remove_prefix(std::min(index.find_first_not_of(' '), index.size()));
        table.append(RowTableLine(index, parts.count));
    }
    return table;
}

} // namespace Tovan
