// A line of the binomial row as a list too narrow for it shows it: the
// index, the leading digits and the order of magnitude stay on screen.
#pragma once

#include <functional>
#include <string>

namespace Tovan {

// line: the Number text of i, blanks, and the Number text of C(n,i). A line
// that fits is shown whole. Otherwise the blanks that align the coefficient
// with its heading go first, down to one; a coefficient that still does not
// fit is rounded to as many significant digits as fit, in plain notation
// while its whole part is kept, else in exponent form ("9.1448E+49"), as
// Number text writes it. fits tells whether a text fits the list's width.
std::string FitRowLine(const std::string &line,
                       const std::function<bool(const std::string &)> &fits);

} // namespace Tovan
