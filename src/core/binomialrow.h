// The binomial row as the list "LstC" shows it: one line per i, the Number
// text of i, alignment blanks and the Number text of C(n,i). Lines are
// written by FormatRowLine and read back by ParseRowLine only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// The list that shows a binomial row.
class BinomialRowList {
public:
    virtual ~BinomialRowList() = default;
    virtual void clear() = 0;
    virtual void setHeightTwips(std::int16_t height) = 0;
    virtual void append(const std::string &line) = 0;
};

// A listed row kept as plain lines, where no list box shows it (a
// terminal, a benchmark).
class RowLines : public BinomialRowList {
public:
    std::vector<std::string> lines;

    void clear() override { lines.clear(); }
    void setHeightTwips(std::int16_t) override {}
    void append(const std::string &line) override { lines.push_back(line); }
};

inline constexpr int binomialRowLineTwips = 225;
inline constexpr int binomialRowVisibleLines = 6;

// One line of the row.
std::string FormatRowLine(std::int16_t index, double coefficient);

// A row line taken apart: its index as written (with its leading blank),
// the alignment blanks after it and the coefficient's text. A line that is
// not a row line has an empty index or count.
struct RowLineParts {
    std::string_view index; // e.g. " 12"
    std::string_view blanks;
    std::string_view count; // e.g. "7.25741561530799E+306"
};
RowLineParts ParseRowLine(std::string_view line);

// Empties the list, sizes it for min(n+1, 6) lines and lists C(n, i) for
// i = 0..n. Throws at the first failing step; what was done stays done.
void ListBinomialRow(std::int16_t n, BinomialRowList &list);

// One line of the row as a table for notes and spreadsheets: i, a tab, the
// count without a leading blank, a line break. Every table of the row, the
// window's copies and tovan-count's output, is made of these lines.
std::string RowTableLine(std::string_view index, std::string_view count);

// Listed lines as such a table, with the counts the lines show.
std::string RowAsTable(const std::vector<std::string> &lines);

} // namespace Tovan
