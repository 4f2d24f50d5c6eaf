// The requests of the calculators, without widgets: each takes the texts of
// its input boxes and the window state it writes, and yields either the text
// for its result box or its section's warning. Steps run in a fixed order and
// nothing done before a failure is undone: operands already stored stay.
#pragma once

#include "formulas/tovan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// The main window's calculator state; all zero when the window is created.
struct CalculatorState {
    std::int16_t EditIndex = 0; // picked line of the parts list, -1 for none
    PartList Parts;             // parts of the latest PR request
    std::int16_t OperandM = 0;  // m of the latest request
    std::int16_t OperandN = 0;  // n of the latest request
};

struct Warning {
    std::string message; // may hold a lone carriage return as line break
    std::string title;
};

struct Outcome {
    std::string resultText; // meaningful only without a warning
    std::optional<Warning> warning;
};

enum class Section { V, VR, P, C, CR };

// V, VR, P, C and CR. P has no m box and ignores mText.
Outcome RequestSingleResult(Section section, std::string_view mText, std::string_view nText,
                            CalculatorState &state);

// PR(m; n1..nk) from the text of m and the lines of the parts list.
Outcome RequestPartsCount(std::string_view mText, const std::vector<std::string> &lines,
                          CalculatorState &state);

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

// Empties the list, sizes it for min(n+1, 6) lines and lists C(n, i) for
// i = 0..n. Throws at the first failing step; what was done stays done.
void ListBinomialRow(std::int16_t n, BinomialRowList &list);

// The "Ok>" request: the warning, if any.
std::optional<Warning> RequestBinomialRow(std::string_view nText, CalculatorState &state,
                                          BinomialRowList &list);

// Listed lines as plain text for notes and spreadsheets: one line per i,
// i and C(n,i) separated by a tab, without the numbers' leading blanks.
std::string RowAsTable(const std::vector<std::string> &lines);

} // namespace Tovan
