#include "core/rowfit.h"

#include "core/binomialrow.h"

namespace Tovan {

std::string FitRowLine(const std::string &line,
                       const std::function<bool(const std::string &)> &fits)
{
    if (fits(line))
        return line;
    const RowLineParts parts = ParseRowLine(line);
    if (parts.count.empty())
        return line;
    const std::string count(parts.count);

    std::string mantissa = count;
    std::string exponent;
    if (const std::size_t mark = count.find('E'); mark != std::string::npos) {
        mantissa = count.substr(0, mark);
        exponent = count.substr(mark);
    } else {
        const std::size_t point = count.find('.');
        const std::string whole = count.substr(0, point);
        const std::string fraction = point == std::string::npos ? "" : count.substr(point + 1);
        if (whole.size() > 1) {
            mantissa = whole.substr(0, 1) + "." + whole.substr(1) + fraction;
            exponent = "E+" + std::to_string(whole.size() - 1);
        }
    }

    // As many digits as fit after the blanks that align the line with its
    // heading; where not even one does, fewer blanks.
    const std::string ellipsis = "\u2026";
    const std::string index(parts.index);
    for (std::size_t blanks = parts.blanks.size(); blanks >= 1; --blanks) {
        const std::string head = index + std::string(blanks, ' ');
        for (std::size_t keep = mantissa.size(); keep >= 1; --keep) {
            const std::string digits = mantissa.substr(0, keep);
            if (digits.back() == '.')
                continue; // a point with no digit after it says nothing
            const std::string shown =
                head + digits + (keep < mantissa.size() ? ellipsis : "") + exponent;
            if (fits(shown))
                return shown;
        }
    }
    return index + " " + mantissa.substr(0, 1) + (mantissa.size() > 1 ? ellipsis : "") + exponent;
}

} // namespace Tovan
