// The binomial row as the list "LstC" shows it: one line per i, the Number
// text of i, alignment blanks and the Number text of C(n,i). A line is kept
// as data (its index and its count); each surface writes it its own way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tovan {

// One line of the row: C(n, index).
struct RowLine {
    std::int16_t index = 0;
    double count = 0;      // as the double formula gives it
    std::string countText; // as the line shows it, without a leading blank:
                           // the exact digits below 1e15, else exponent form
};

// The blanks between a line's index and its count's digits: six that align
// them, and the count's own blank.
inline constexpr std::size_t rowLineBlanks = 7;

// The line as the window's list shows it: " 5       252".
std::string RowLineText(const RowLine &line);

// The list that shows a binomial row.
class BinomialRowList {
public:
    virtual ~BinomialRowList() = default;
    virtual void clear() = 0;
    virtual void setHeightTwips(std::int16_t height) = 0;
    virtual void append(RowLine line) = 0;
    // How many lines are to come, where a list can make room for them.
    virtual void expect(std::size_t) {}
};

// A listed row kept as plain lines, where no list box shows it (a
// terminal, a benchmark).
class RowLines : public BinomialRowList {
public:
    std::vector<RowLine> lines;

    void clear() override { lines.clear(); }
    void setHeightTwips(std::int16_t) override {}
    void append(RowLine line) override { lines.push_back(std::move(line)); }
    void expect(std::size_t count) override { lines.reserve(count); }
};

inline constexpr int binomialRowLineTwips = 225;
inline constexpr int binomialRowVisibleLines = 6;
// Up to this n every count of the row is below 1e15, as a double and
// exactly: each line shows the exact digits alone, and no step of the
// double row fails. C(54,27) is beyond.
inline constexpr std::int16_t lastPlainRow = 53;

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

// One line of the row, its count's text made with the exact digits.
RowLine RowLineOf(std::int16_t index, double coefficient, const SmallRowCounts &exact);

// The text of C(n, i) as the row's line shows it (throws where the row
// fails).
std::string RowCoefficientText(std::int16_t n, std::int16_t i);

// Empties the list, sizes it for min(n+1, 6) lines and lists C(n, i) for
// i = 0..n. Throws at the first failing step; what was done stays done.
void ListBinomialRow(std::int16_t n, BinomialRowList &list);

// One line of the row as a table for notes and spreadsheets: i, a tab, the
// count without a leading blank, a line break. Every table of the row, the
// window's copies and tovan-count's output, is made of these lines.
std::string RowTableLine(std::string_view index, std::string_view count);

// Listed lines as such a table, with the counts the lines show.
std::string RowAsTable(const std::vector<RowLine> &lines);

} // namespace Tovan
