// Long texts broken into lines that fit a width, as for a tooltip that holds
// a count of hundreds of digits.
#pragma once

#include <functional>
#include <string>

namespace Tovan {

// text (UTF-8) with each of its lines broken so that every line fits: after
// the last blank that fits, where the line has one, else within its word.
// A line keeps at least one character. fits tells whether a line fits.
std::string WrapText(const std::string &text, const std::function<bool(const std::string &)> &fits);

} // namespace Tovan
