#include "core/rowfit.h"

#include "core/binomialrow.h"

#include <algorithm>
#include <cstdlib>

namespace Tovan {

namespace {

// A coefficient as its significant digits and the power of ten of the first.
struct Digits {
    std::string digits; // no point, no leading zero
    int exponent = 0;
    bool plain = true; // written without an exponent
};

// Reads a count as Number text writes it: "96851050941060.1", "1E+15",
// "7.25741561530799E+306". Empty digits for anything else.
Digits ReadCount(const std::string &count)
{
    Digits read;
    const std::size_t mark = count.find('E');
    const std::string mantissa = count.substr(0, mark);
    if (mark != std::string::npos) {
        read.plain = false;
        try {
            read.exponent = std::stoi(count.substr(mark + 1));
        } catch (...) {
            return {};
        }
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::string whole = mantissa.substr(0, point);
    std::string all = whole + mantissa.substr(std::min(point + 1, mantissa.size()));
    if (all.empty()
        || !std::all_of(all.begin(), all.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    read.exponent += static_cast<int>(whole.size()) - 1 - static_cast<int>(first);
    read.digits = all.substr(first);
    return read;
}

// The number rounded to keep significant digits, half away from zero.
Digits Round(Digits number, std::size_t keep)
{
    if (number.digits.size() <= keep)
        return number;
    const bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    for (std::size_t i = keep; up && i-- > 0;) {
        if (number.digits[i] != '9') {
            ++number.digits[i];
            break;
        }
        number.digits[i] = '0';
        if (i == 0) { // 9.99… became 10.0…
            number.digits.insert(number.digits.begin(), '1');
            number.digits.pop_back();
            ++number.exponent;
        }
    }
    return number;
}

// A rounded count written as Number text writes its numbers, without
// trailing zeros after a point: plain while the whole part is kept and the
// count was plain, else in exponent form.
std::string Write(const Digits &number)
{
    std::string digits = number.digits;
    const auto wholeDigits = static_cast<std::size_t>(number.exponent) + 1;
    if (number.plain && number.exponent >= 0 && digits.size() >= wholeDigits) {
        std::string text = digits.substr(0, wholeDigits);
        std::string fraction = digits.substr(wholeDigits);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        if (!fraction.empty())
            text.append(".").append(fraction);
        return text;
    }
    digits.erase(std::max<std::size_t>(digits.find_last_not_of('0') + 1, 1));
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1)
        text.append(".").append(digits, 1);
    return text.append(number.exponent < 0 ? "E-" : "E+")
        .append(std::to_string(std::abs(number.exponent)));
}

} // namespace

FittedRow FitRow(const std::vector<RowFitLine> &lines, int width,
                 const std::function<int(const std::string &)> &advance)
{
    FittedRow row;
    std::size_t blanks = 1;
    for (const RowFitLine &line : lines) {
        const bool isRowLine = !line.index.empty() && !line.count.empty();
        row.indexes.push_back(isRowLine ? line.index : std::string());
        row.counts.push_back(line.count);
        if (isRowLine)
            blanks = rowLineBlanks;
    }
    // Where the widest index and its blanks end.
    const auto after = [&](std::size_t count) {
        int widest = 0;
        for (const std::string &index : row.indexes)
            widest = std::max(widest, advance(index + std::string(count, ' ')));
        return widest;
    };
    const auto allFit = [&](int countLeft) {
        return std::all_of(row.counts.begin(), row.counts.end(), [&](const std::string &count) {
            return advance(count) <= width - countLeft;
        });
    };
    // The alignment goes first, for the whole row: the counts whole after
    // fewer blanks.
    for (; blanks > 1; --blanks) {
        row.countLeft = after(blanks);
        if (allFit(row.countLeft))
            return row;
    }
    row.countLeft = after(1);
    const int room = width - row.countLeft;
    // Then digits, rounded away from the end.
    for (std::size_t i = 0; i < row.counts.size(); ++i) {
        std::string &count = row.counts[i];
        const Digits digits = ReadCount(count);
        if (row.indexes[i].empty() || digits.digits.empty() || advance(count) <= room)
            continue;
        std::size_t keep = digits.digits.size();
        std::string shown = Write(digits);
        while (keep > 1 && advance(shown) > room)
            shown = Write(Round(digits, --keep));
        count = shown;
        row.fewestDigits = row.fewestDigits == 0 ? keep : std::min(row.fewestDigits, keep);
    }
    return row;
}

} // namespace Tovan
