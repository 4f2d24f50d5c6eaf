// The binomial row as the list "LstC" shows it: one line per i, the Number
// text of i, alignment blanks and the Number text of C(n,i). Lines are
// written by FormatRowLine and read back by ParseRowLine only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tovan {

// The list that shows a binomial row.
class BinomialRowList {
public:
    virtual ~BinomialRowList() = default;
    virtual void clear() = 0;
    virtual void setHeightTwips(std::int16_t height) = 0;
    virtual void append(const std::string &line) = 0;
    // How many lines are to come, where a list can make room for them.
    virtual void expect(std::size_t) {}
    // Appends a line that the list may keep as it is, without a copy.
    virtual void take(std::string line) { append(line); }
};

// A listed row kept as plain lines, where no list box shows it (a
// terminal, a benchmark).
class RowLines : public BinomialRowList {
public:
    std::vector<std::string> lines;

    void clear() override { lines.clear(); }
    void setHeightTwips(std::int16_t) override {}
    void append(const std::string &line) override { lines.push_back(line); }
    void expect(std::size_t count) override { lines.reserve(count); }
    void take(std::string line) override { lines.push_back(std::move(line)); }
};

inline constexpr int binomialRowLineTwips = 225;
inline constexpr int binomialRowVisibleLines = 6;

// The coefficients of row n in order, Binomial(n, i) for i = 0, 1, ...:
// each bit for bit the double Binomial gives, by the same steps in the same
// order, with the factorial's partial products carried from one i to the
// next. next() throws where Binomial(n, i) would.
class RowCoefficients {
public:
    explicit RowCoefficients(std::int16_t n) : n_(n) {}
    double next();

private:
    // The falling products of the next few i, formed side by side (each in
    // its own order), which the processor multiplies in parallel.
    static constexpr int batch = 4;
    void formProducts(int first);

    std::int16_t n_;
    std::int16_t i_ = 0;
    double factorial_ = 1.0;
    double products_[batch] = {};
    int firstFormed_ = 0; // the i of products_[0]
    int formed_ = 0;
};

// The exact C(n,i) of a row that its lines show in plain digits, from
// both ends of the row, where they are small enough for 64 bits.
class SmallRowCounts {
public:
    explicit SmallRowCounts(std::int16_t n);
    // Appends the decimal digits of C(n, i) to text.
    void appendDigits(std::int16_t i, std::string &text) const;

private:
    std::int16_t n_;
    std::vector<std::uint64_t> ends_; // C(n, 0), C(n, 1), ... while they fit
};

// One line of the row: the index and the coefficient's count text.
std::string FormatRowLine(std::int16_t index, double coefficient, const SmallRowCounts &exact);

// The text of C(n, i) as the row's line shows it (throws where the row
// fails).
std::string RowCoefficientText(std::int16_t n, std::int16_t i);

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
