// A binomial row of one line fitted to a list's width, against the rule: a
// line that fits is shown whole; otherwise the alignment blanks go first, down to
// one, the count kept whole; then the count is rounded to fewer significant
// digits, written as Number text writes numbers, its index always kept.
//
// Input: two bytes for the index i (modulo 32768), eight bytes for the
// count (a double made a whole number from 1 up, as a row's counts are;
// not a number or infinity stands for 1), one byte for the width in characters. Bytes missing at
// the end count as 0.
#include "core/binomialrow.h"
#include "core/rowfit.h"
#include "reference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Reference::Check;

// Number text without its leading blank, of a count that is not negative.
std::string Count(double value)
{
    return Reference::NumberText(value).substr(1);
}

struct Written {
    std::string digits; // significant digits
    int exponent = 0;   // of the first
    bool plain = true;
};

// A number as Number text writes it: "12.5", "3E+20", "9.1448E+49".
Written Read(const std::string &text)
{
    Written read;
    std::string mantissa = text;
    const std::size_t mark = text.find('E');
    if (mark != std::string::npos) {
        read.plain = false;
        Check(text.compare(mark, 2, "E+") == 0 || text.compare(mark, 2, "E-") == 0);
        Check(text.size() > mark + 2
              && text.find_first_not_of("0123456789", mark + 2) == std::string::npos);
        read.exponent = std::atoi(text.c_str() + mark + 1);
        mantissa = text.substr(0, mark);
        // One digit before the point, none of the mantissa's zeros at its end.
        Check(mantissa.size() == 1 || (mantissa.size() >= 3 && mantissa[1] == '.'));
        Check(mantissa.size() == 1 || mantissa.back() != '0');
    }
    const std::size_t point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
    Check(!whole.empty() && whole.find_first_not_of("0123456789") == std::string::npos);
    Check(fraction.find_first_not_of("0123456789") == std::string::npos);
    Check(point == std::string::npos || (!fraction.empty() && fraction.back() != '0'));
    Check(whole.size() == 1 || whole.front() != '0');
    const std::string all = whole + fraction;
    const std::size_t first = all.find_first_not_of('0');
    Check(first != std::string::npos);
    read.digits = all.substr(first);
    read.exponent += static_cast<int>(whole.size()) - 1 - static_cast<int>(first);
    return read;
}

std::size_t Characters(const std::string &text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t bytes[11] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    const int index = (bytes[0] | bytes[1] << 8) % 32768;
    double value = 0;
    std::memcpy(&value, bytes + 2, sizeof value);
    // A row's counts are whole numbers from 1 up.
    value = std::isfinite(value) ? std::max(1.0, std::floor(std::fabs(value))) : 1.0;
    const std::size_t width = bytes[10];

    const std::string head = " " + std::to_string(index);
    const std::string count = Count(value);
    const std::string line = head + std::string(Tovan::rowLineBlanks, ' ') + count;
    const auto fits = [width](const std::string &text) { return Characters(text) <= width; };
    // A row of this one line, each character a unit of width: the line as
    // the list draws it, its count from where the row's counts start.
    const Tovan::FittedRow fitted =
        Tovan::FitRow({{head, count}}, static_cast<int>(width),
                      [](const std::string &text) { return static_cast<int>(Characters(text)); });
    Check(fitted.indexes.size() == 1 && fitted.counts.size() == 1 && fitted.indexes[0] == head);
    const auto countLeft = static_cast<std::size_t>(fitted.countLeft);
    Check(countLeft > head.size());
    const std::string shown = head + std::string(countLeft - head.size(), ' ') + fitted.counts[0];

    if (fits(line)) {
        Check(shown == line);
        return 0;
    }
    // The index, then blanks, then the count: the first blanks that fit, or
    // one blank and a rounded count.
    Check(shown.compare(0, head.size(), head) == 0);
    const std::size_t countStart = shown.find_first_not_of(' ', head.size());
    Check(countStart != std::string::npos && countStart > head.size());
    const std::size_t blanks = countStart - head.size();
    const std::string shownCount = shown.substr(countStart);
    for (std::size_t fewer = Tovan::rowLineBlanks - 1; fewer > blanks; --fewer)
        Check(!fits(head + std::string(fewer, ' ') + count));
    if (shownCount == count) {
        // Whole after fewer blanks; or a count of one digit, which has
        // nothing to give up, after one.
        Check(blanks < Tovan::rowLineBlanks);
        Check(fits(shown) || (blanks == 1 && Read(count).digits.size() == 1));
        return 0;
    }
    Check(blanks == 1 && !fits(head + " " + count));
    // Rounded from the line's own count to fewer digits, half away from zero.
    const Written original = Read(count);
    const Written rounded = Read(shownCount);
    Check(rounded.digits.size() < original.digits.size());
    // The original's digits, cut after as many as are shown and rounded up
    // when the next is 5 or more, are the shown digits (trailing zeros, which
    // the written form drops, aside).
    const std::size_t keep = rounded.digits.size();
    std::string expected = original.digits.substr(0, keep);
    expected.append(keep - std::min(keep, expected.size()), '0');
    int exponent = original.exponent;
    if (original.digits.size() > keep && original.digits[keep] >= '5') {
        std::size_t i = keep;
        while (i > 0 && expected[i - 1] == '9')
            expected[--i] = '0';
        if (i == 0) {
            expected.insert(expected.begin(), '1');
            ++exponent;
        } else {
            ++expected[i - 1];
        }
    }
    const auto withoutTrailingZeros = [](std::string digits) {
        digits.erase(digits.find_last_not_of('0') + 1);
        return digits;
    };
    Check(withoutTrailingZeros(expected) == withoutTrailingZeros(rounded.digits));
    Check(exponent == rounded.exponent);
    // Plain only while the count was plain and its whole part is all there.
    if (rounded.plain)
        Check(original.plain && rounded.exponent >= 0
              && rounded.digits.size() >= static_cast<std::size_t>(rounded.exponent) + 1);
    // It fits, unless even one digit does not.
    Check(fits(shown) || rounded.digits.size() == 1);
    return 0;
}
