// The binomial row as a list too narrow for its lines shows it: the
// indexes in a column of their own, every count from one place, and of a
// count too long for the list its leading digits and its order of magnitude.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Tovan {

struct FittedRow {
    int countLeft = 0;                // where every count starts, in the measure's units
    std::vector<std::string> indexes; // as written, with their leading blank
    std::vector<std::string> counts;  // as shown
    // The fewest significant digits a rounded count keeps; 0: none is rounded.
    std::size_t fewestDigits = 0;
};

// A line of the row to fit: its index as written, with its leading blank
// (" 12"), and its count's text ("7.25741561530799E+306"). A line that is
// no row line has no index, and its whole text as its count.
struct RowFitLine {
    std::string index;
    std::string count;
};

// lines: the row's lines, each written as the Number text of i, the row's
// blanks and the Number text of C(n,i); width: the room a line has;
// advance: the width of a text. Every
// count starts where the widest index and the lines' blanks end, if every
// count fits whole there; else the blanks go, down to one, for the whole row;
// a count that still does not fit is rounded to as many significant digits
// as fit, in plain notation while its whole part is kept, else in exponent
// form ("9.1448E+49"), as Number text writes it. A line that is no row line
// is shown as it is, as its count.
FittedRow FitRow(const std::vector<RowFitLine> &lines, int width,
                 const std::function<int(const std::string &)> &advance);

} // namespace Tovan
