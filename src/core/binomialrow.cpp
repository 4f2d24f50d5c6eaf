#include "core/binomialrow.h"

#include "core/checked.h"
#include "core/exactengine.h"
#include "core/formulas.h"
#include "core/numbertext.h"

#include <charconv>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace Tovan {

namespace {

// Beyond this no line shows a count in plain digits: a double below 1e15
// is this close to its count.
constexpr std::uint64_t plainCountsEnd = 2'000'000'000'000'000;

} // namespace

double RowCoefficients::next()
{
    const std::int16_t i = i_;
    if (i > n_)
        throw std::out_of_range("the row has no more coefficients");
    i_ = Checked::Add(i_, 1);
    if (i == 0)
        return 1.0;
    // Factorial(i) = i·(i−1)!, its last step; it comes first, as in Binomial.
    if (i >= 2)
        factorial_ = Checked::Finite(static_cast<double>(i) * factorial_);
    // FallingProduct(n, i)'s 16-bit steps, which fail only for n = 32767.
    FallingProductSteps(n_, i);
    if (i >= firstFormed_ + formed_)
        formProducts(i);
    // Its factors are at least 1, so an overflow stays infinite to the end,
    // where one check sees it.
    const double product = Checked::Finite(products_[i - firstFormed_]);
    return Checked::Finite(product / factorial_);
}

// FallingProduct(n, i): (n−i+1)·(n−i+2)···n from the small end, for i = first
// and the next ones up to n; the counter is the whole double that steps of
// 1.0 give. The products of one batch end on the same factor n, and the one
// of each larger i starts one factor lower.
void RowCoefficients::formProducts(int first)
{
    firstFormed_ = first;
    formed_ = std::min(batch, n_ - first + 1);
    for (int k = 0; k < formed_; ++k)
        products_[k] = n_ - (first + k) + 1;
    const int lowest = n_ - (first + formed_ - 1) + 1;
    int counter = lowest + 1;
    // The lower-started products take their first factors alone...
    for (; counter <= n_ && counter <= lowest + formed_ - 1; ++counter)
        for (int k = formed_ - 1; k >= 0 && n_ - (first + k) + 1 < counter; --k)
            products_[k] *= static_cast<double>(counter);
    // ...then every product takes every factor.
    if (formed_ == batch)
        for (; counter <= n_; ++counter) {
            const double factor = counter;
            products_[0] *= factor;
            products_[1] *= factor;
            products_[2] *= factor;
            products_[3] *= factor;
        }
    else
        for (; counter <= n_; ++counter)
            for (int k = 0; k < formed_; ++k)
                products_[k] *= static_cast<double>(counter);
}

SmallRowCounts::SmallRowCounts(std::int16_t n) : n_(n)
{
    if (n < 0)
        return;
    // C(n, i) = C(n, i−1)·(n−i+1)/i, where the product would leave 64 bits
    // divided before it is multiplied.
    std::uint64_t count = 1;
    ends_.push_back(count);
    for (std::uint64_t i = 1; 2 * i <= static_cast<std::uint64_t>(n); ++i) {
        const std::uint64_t factor = static_cast<std::uint64_t>(n) - i + 1;
        if (count <= std::numeric_limits<std::uint64_t>::max() / factor) {
            count = count * factor / i;
        } else {
            const std::uint64_t common = std::gcd(count, i);
            const std::uint64_t rest = factor / (i / common);
            if (count / common > plainCountsEnd / rest)
                break;
            count = count / common * rest;
        }
        if (count > plainCountsEnd)
            break;
        ends_.push_back(count);
    }
}

void SmallRowCounts::appendDigits(std::int16_t i, std::string &text) const
{
    const int fromEnd = std::min<int>(i, n_ - i);
    if (fromEnd < 0 || static_cast<std::size_t>(fromEnd) >= ends_.size()) {
        text += Exact::Decimal(Exact::Binomial(n_, i));
        return;
    }
    char digits[24];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, ends_[static_cast<std::size_t>(fromEnd)]).ptr;
    text.append(digits, end);
}

RowLine RowLineOf(std::int16_t index, double coefficient, const SmallRowCounts &exact)
{
    // One allocation a line: a row is listed many times over on the command
    // line.
    RowLine line{index, coefficient, {}};
    line.countText.reserve(32);
    AppendCountText(line.countText, coefficient,
                    [&](std::string &text) { exact.appendDigits(index, text); });
    // A count is never negative: its text's first character is the blank.
    line.countText.erase(0, 1);
    return line;
}

std::string RowLineText(const RowLine &line)
{
    std::string text = NumberText(line.index);
    text.append(rowLineBlanks, ' ').append(line.countText);
    return text;
}

std::string RowCoefficientText(std::int16_t n, std::int16_t i)
{
    std::string text;
    AppendCountText(text, Binomial(n, i),
                    [&](std::string &digits) { SmallRowCounts(n).appendDigits(i, digits); });
    return text;
}

void ListBinomialRow(std::int16_t n, BinomialRowList &list)
{
    list.clear();
    const std::int16_t lines = SmallerOf(Checked::Add(n, 1), binomialRowVisibleLines);
    list.setHeightTwips(Checked::Multiply(lines, binomialRowLineTwips));
    const std::int16_t last = n;
    // No row lists more lines than that of 170 before a double overflows.
    if (n >= 0)
        list.expect(static_cast<std::size_t>(std::min<int>(n, 170)) + 1);
    RowCoefficients coefficients(n);
    const SmallRowCounts exact(n);
    for (std::int16_t i = 0; i <= last; i = Checked::Add(i, 1))
        list.append(RowLineOf(i, coefficients.next(), exact));
}

std::string RowTableLine(std::string_view index, std::string_view count)
{
    std::string line(index);
    line.append("\t").append(count).append("\n");
    return line;
}

std::string RowAsTable(const std::vector<RowLine> &lines)
{
    std::string table;
    for (const RowLine &line : lines)
        table.append(RowTableLine(std::to_string(line.index), line.countText));
    return table;
}

} // namespace Tovan
