// A line of the binomial row as a list too narrow for it shows it: the
// index, the leading digits and the order of magnitude stay on screen.
#pragma once

#include <functional>
#include <string>

namespace Tovan {

// line: the Number text of i, blanks, and the Number text of C(n,i). A line
// that fits is shown whole. Otherwise the coefficient keeps as many leading
// digits as fit, then "…", then its exponent ("E+49"); a coefficient in
// plain notation is shown with an exponent for that. fits tells whether a
// text fits the list's width.
std::string FitRowLine(const std::string &line,
                       const std::function<bool(const std::string &)> &fits);

} // namespace Tovan
