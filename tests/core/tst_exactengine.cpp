// The exact engine against known values, and the double formulas against the
// exact engine: every double count that succeeds lies within the rounding
// that its order of operations allows.
//
// The bound. Every operand of a double step is a whole number, and a step
// whose exact result is a whole number below 2^53 is exact. A step that
// rounds multiplies the relative error by (1 + d) or 1 / (1 + d) with
// |d| <= u = 2^-53 (rounding to nearest), so after k rounding steps the
// result r of a count E satisfies |r - E| <= g(k)·E, g(k) = k·u / (1 - k·u).
// k counts, along the formula's own order: the multiplications of a product
// chain whose exact partial product reaches 2^53 (before the first of them
// every partial product is exact, after it every one is at least as large),
// the same for each factorial, and every division. With k = 0 the double must
// be the count itself. VR's power function is not a fixed chain of steps,
// and its last bits are the platform's: its results must be exact up to 2^53,
// and beyond within g(2) with glibc, whose pow stays below one unit in the
// last place, and within g(32) with MinGW-w64's pow, which this sweep finds
// up to 25 u off (measured under wine).
#include "core/exactengine.h"
#include "core/formulas.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tovan;
using Exact::Integer;

namespace {

const Integer twoTo53 = Integer(1) << 53;

#ifdef __MINGW32__
constexpr int powerSteps = 32;
#else
constexpr int powerSteps = 2;
#endif

// How many multiplications of the chain first·(first+1)···last round, in the
// order the double formulas multiply: the chain starts from first itself.
int RoundedSteps(int first, int last)
{
    Integer product = first;
    int rounded = 0;
    for (int factor = first + 1; factor <= last; ++factor) {
        product *= factor;
        if (product >= twoTo53)
            ++rounded;
    }
    return rounded;
}

// Factorial multiplies 1·2·3···n, starting from 1.0.
int RoundedFactorialSteps(int n)
{
    return RoundedSteps(1, n);
}

// |r - E|·(2^53 - k) <= k·E, in whole numbers: r = M·2^s exactly.
bool WithinSteps(double r, const Integer &exact, int k)
{
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(r), &exponent);
    const Integer mantissa(std::ldexp(fraction, 53)); // a whole number below 2^53, exactly
    const int shift = exponent - 53;
    Integer value = mantissa;
    Integer scaledExact = exact;
    if (shift >= 0)
        value <<= shift;
    else
        scaledExact <<= -shift;
    Integer difference = value - scaledExact;
    if (difference < 0)
        difference = -difference;
    return difference * (twoTo53 - k) <= scaledExact * k;
}

struct SweepResult {
    int checked = 0;
    int worstSteps = 0; // the largest k that a checked result allowed
    QStringList failures;
};

class Sweep {
public:
    // Checks one double count; a formula that fails (overflow) is outside the
    // domain and skipped. describe() names the count in a failure.
    template <class Describe>
    void check(Describe describe, const std::function<double()> &formula, const Integer &exact,
               int k)
    {
        double r = 0;
        try {
            r = formula();
        } catch (const OverflowError &) {
            return;
        }
        ++result.checked;
        result.worstSteps = std::max(result.worstSteps, k);
        if (!WithinSteps(r, exact, k) && result.failures.size() < 5)
            result.failures << QStringLiteral("%1 = %2, exact %3, k = %4")
                                   .arg(describe())
                                   .arg(r, 0, 'g', 17)
                                   .arg(QString::fromStdString(Exact::Decimal(exact)))
                                   .arg(k);
    }
    SweepResult result;
};

// The m of the samples: every m up to 200, and the limits of the larger ones.
std::vector<int> SampleM()
{
    std::vector<int> m;
    for (int i = 1; i <= 200; ++i)
        m.push_back(i);
    for (int i : {255,   256,   1000,  1159,  1160,  1161,  1259,  1260,  4096,
                  7092,  7093,  7171,  7172,  10000, 25295, 25296, 25364, 25365,
                  29305, 29306, 29373, 29374, 32699, 32700, 32765, 32766, 32767})
        m.push_back(i);
    return m;
}

SweepResult FactorialSweep()
{
    Sweep sweep;
    for (int n = 1; n <= 171; ++n)
        sweep.check([&] { return QStringLiteral("%1!").arg(n); },
                    [n] { return Factorial(std::int16_t(n)); }, Exact::Factorial(n),
                    RoundedFactorialSteps(n));
    return sweep.result;
}

int BinomialSteps(int m, int n)
{
    return RoundedFactorialSteps(n) + RoundedSteps(m - n + 1, m) + 1;
}

SweepResult BinomialRowSweep()
{
    Sweep sweep;
    for (int n = 0; n <= 170; ++n) {
        const std::vector<Integer> row = Exact::BinomialRow(n);
        for (int i = 0; i <= n; ++i)
            sweep.check([&] { return QStringLiteral("C(%1,%2)").arg(n).arg(i); },
                        [n, i] { return Binomial(std::int16_t(n), std::int16_t(i)); },
                        row[static_cast<std::size_t>(i)], i == 0 ? 0 : BinomialSteps(n, i));
    }
    return sweep.result;
}

SweepResult BinomialSweep()
{
    Sweep sweep;
    for (int m : SampleM())
        for (int n = 1; n <= 171; ++n)
            sweep.check([&] { return QStringLiteral("C(%1,%2)").arg(m).arg(n); },
                        [m, n] { return Binomial(std::int16_t(m), std::int16_t(n)); },
                        Exact::Binomial(m, n), n > m ? 0 : BinomialSteps(m, n));
    return sweep.result;
}

SweepResult VariationsSweep()
{
    Sweep sweep;
    for (int m : SampleM())
        for (int n = 1; n <= std::min(m, 171); ++n)
            sweep.check([&] { return QStringLiteral("V(%1,%2)").arg(m).arg(n); },
                        [m, n] { return FallingProduct(std::int16_t(m), std::int16_t(n)); },
                        Exact::Variations(m, n), RoundedSteps(m - n + 1, m));
    return sweep.result;
}

SweepResult MultisetSweep()
{
    Sweep sweep;
    for (int m : SampleM())
        for (int n = 1; n <= std::min(171, 32767 - m); ++n)
            sweep.check([&] { return QStringLiteral("CR(%1,%2)").arg(m).arg(n); },
                        [m, n] { return MultisetCount(std::int16_t(m), std::int16_t(n)); },
                        Exact::MultisetCount(m, n),
                        RoundedSteps(m, m + n - 1) + RoundedFactorialSteps(n) + 1);
    return sweep.result;
}

SweepResult MultinomialSweep()
{
    Sweep sweep;
    // A fixed engine and plain modular draws, so that every platform draws
    // the same parts.
    std::minstd_rand draw(20261222);
    for (int m = 1; m <= 171; ++m) {
        for (int k = 1; k <= std::min(m, 9); ++k) {
            std::vector<std::vector<int>> samples;
            // As even as possible, one large part, and three random splits.
            std::vector<int> even(static_cast<std::size_t>(k), m / k);
            for (int i = 0; i < m % k; ++i)
                ++even[static_cast<std::size_t>(i)];
            samples.push_back(even);
            std::vector<int> oneLarge(static_cast<std::size_t>(k), 1);
            oneLarge.back() = m - (k - 1);
            samples.push_back(oneLarge);
            for (int s = 0; s < 3; ++s) {
                std::vector<int> parts(static_cast<std::size_t>(k), 1);
                for (int rest = m - k; rest > 0; --rest)
                    ++parts[draw() % static_cast<unsigned>(k)];
                samples.push_back(parts);
            }
            for (const std::vector<int> &parts : samples) {
                PartList list;
                QStringList names;
                int steps = RoundedFactorialSteps(m);
                for (int i = 0; i < k; ++i) {
                    list.n(i + 1) = std::int16_t(parts[static_cast<std::size_t>(i)]);
                    names << QString::number(parts[static_cast<std::size_t>(i)]);
                    steps += RoundedFactorialSteps(parts[static_cast<std::size_t>(i)]) + 1;
                }
                list.k = std::int16_t(k);
                sweep.check(
                    [&] { return QStringLiteral("PR(%1; %2)").arg(m).arg(names.join(',')); },
                    [m, list] { return Multinomial(std::int16_t(m), list); },
                    Exact::Multinomial(m, parts), steps);
            }
        }
    }
    return sweep.result;
}

SweepResult PowerSweep()
{
    Sweep sweep;
    for (int m : SampleM()) {
        Integer exact = 1;
        // Every n, up to the first power beyond the double range.
        for (int n = 1; n <= 32767; ++n) {
            exact *= m;
            // What the VR calculator computes: a power of doubles, checked.
            auto power = [m, n] {
                const double r = std::pow(static_cast<double>(m), static_cast<double>(n));
                if (!std::isfinite(r))
                    throw OverflowError();
                return r;
            };
            const int checkedBefore = sweep.result.checked;
            sweep.check([&] { return QStringLiteral("VR(%1,%2)").arg(m).arg(n); }, power, exact,
                        exact <= twoTo53 ? 0 : powerSteps);
            if (sweep.result.checked == checkedBefore)
                break;
        }
    }
    return sweep.result;
}

} // namespace

using Computed = std::function<Integer()>;
using SweepFunction = std::function<SweepResult()>;
Q_DECLARE_METATYPE(Computed)
Q_DECLARE_METATYPE(SweepFunction)

class tst_ExactCounts : public QObject {
    Q_OBJECT

private slots:
    void known_values_data()
    {
        QTest::addColumn<Computed>("computed");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *tag, Computed computed, const char *expected) {
            QTest::newRow(tag) << computed << QString::fromLatin1(expected);
        };
        row(
            "0!", [] { return Exact::Factorial(0); }, "1");
        row(
            "1!", [] { return Exact::Factorial(1); }, "1");
        row(
            "170!", [] { return Exact::Factorial(170); },
            "72574156153079989673967282111292631147169916812964513765435777989005618434017061578523"
            "50749242617459511490991237838520776666022565442753025328900773207510902400430280058295"
            "60396661259965825710439855829425756896631343961226257109494680671120556888045719334021"
            "2661452800000000000000000000000000000000000000000");
        row(
            "V(5,2)", [] { return Exact::Variations(5, 2); }, "20");
        row(
            "V(32767,2)", [] { return Exact::Variations(32767, 2); }, "1073643522");
        row(
            "V(2,5) is 0", [] { return Exact::Variations(2, 5); }, "0");
        row(
            "V(32767,68)", [] { return Exact::Variations(32767, 68); },
            "10458777064077565544104590715517588179950672923421465712340844279737589303705458257120"
            "55722828580907995805374184912930836265529137854314026775879642749091380060215254875482"
            "61746030040760714645783620615691135943917953259591044568238398720177479646891284233098"
            "53631719228410681488831842091008000000000000000000");
        row(
            "VR(2,10)", [] { return Exact::Power(2, 10); }, "1024");
        row(
            "VR(1,32767)", [] { return Exact::Power(1, 32767); }, "1");
        row(
            "VR(2,1023)", [] { return Exact::Power(2, 1023); },
            "89884656743115795386465259539451236680898848947115328636715040578866337902750481566354"
            "23866120376801056005693993569667882939488440720831124642371531973706218888394671243274"
            "26381511098006230470597265414760425028844190753411712314407369565552704136185816752553"
            "42293149119973622969239858152417678164812112068608");
        row(
            "C(52,5)", [] { return Exact::Binomial(52, 5); }, "2598960");
        row(
            "C(60,30)", [] { return Exact::Binomial(60, 30); }, "118264581564861424");
        row(
            "C(83,71)", [] { return Exact::Binomial(83, 71); }, "96851050941060");
        row(
            "C(170,85)", [] { return Exact::Binomial(170, 85); },
            "91448418451315549893681152591738975450186892788720");
        row(
            "C(171,168) beyond the double formula", [] { return Exact::Binomial(171, 168); },
            "818805");
        row(
            "C(2,5) is 0", [] { return Exact::Binomial(2, 5); }, "0");
        row(
            "C(5,0)", [] { return Exact::Binomial(5, 0); }, "1");
        row(
            "CR(3,2)", [] { return Exact::MultisetCount(3, 2); }, "6");
        row(
            "CR(2,5)", [] { return Exact::MultisetCount(2, 5); }, "6");
        row(
            "CR(1,170)", [] { return Exact::MultisetCount(1, 170); }, "1");
        row(
            "CR(2,169)", [] { return Exact::MultisetCount(2, 169); }, "170");
        row(
            "CR(2,170) beyond the double formula", [] { return Exact::MultisetCount(2, 170); },
            "171");
        row(
            "CR(32766,1)", [] { return Exact::MultisetCount(32766, 1); }, "32766");
        row(
            "CR(32699,68)", [] { return Exact::MultisetCount(32699, 68); },
            "42084366203520517565797809807817214923069005845896032477614059285125750122436958472357"
            "31511653083394620161598118662691102824033814290512500159940838343037182776767765280059"
            "774341857562342840254908695486892909125");
        row(
            "CR(5,0)", [] { return Exact::MultisetCount(5, 0); }, "1");
        row(
            "PR(10; 3,3,4)",
            [] {
                return Exact::Multinomial(10, std::vector{3, 3, 4});
            },
            "4200");
        row(
            "PR(10; 3,2,5)",
            [] {
                return Exact::Multinomial(10, std::vector{3, 2, 5});
            },
            "2520");
        row(
            "PR(170; 18,19x8)",
            [] {
                return Exact::Multinomial(170, std::vector{18, 19, 19, 19, 19, 19, 19, 19, 19});
            },
            "23641988669365370841068346389903643032727753577890689325519248719219512066641960385355"
            "821563559934959754990785450296804911457901553191245337600000000000000");
        row(
            "PR(9; nine 1s)", [] { return Exact::Multinomial(9, std::vector(9, 1)); }, "362880");
        row(
            "PR(170; 170)", [] { return Exact::Multinomial(170, std::vector{170}); }, "1");
        row(
            "row 170 adds up to 2^170",
            [] {
                Integer sum = 0;
                for (const Integer &c : Exact::BinomialRow(170))
                    sum += c;
                return sum;
            },
            "1496577676626844588240573268701473812127674924007424");
        row(
            "row 170, i = 85", [] { return Exact::BinomialRow(170).at(85); },
            "91448418451315549893681152591738975450186892788720");
    }

    void known_values()
    {
        QFETCH(Computed, computed);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(Exact::Decimal(computed())), expected);
    }

    // A count formed in the room of one recycled before it owes nothing to
    // that one's value: each known value again, after a long value and a
    // negative one were recycled.
    void known_values_in_recycled_room_data() { known_values_data(); }

    void known_values_in_recycled_room()
    {
        QFETCH(Computed, computed);
        QFETCH(QString, expected);
        Exact::Recycle(Exact::Factorial(1000));
        QCOMPARE(QString::fromStdString(Exact::Decimal(computed())), expected);
        Exact::Recycle(Integer(-12345));
        Integer again = computed();
        QCOMPARE(QString::fromStdString(Exact::Decimal(again)), expected);
        Exact::Recycle(std::move(again));
        QCOMPARE(QString::fromStdString(Exact::Decimal(computed())), expected);
    }

    // Short rows are walked in machine words, longer ones by GMP: the
    // middle and the end of the rows on either side of the change.
    void walked_rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("beforeLast");
        QTest::addRow("62") << 62 << "465428353255261088"
                            << "62";
        QTest::addRow("63") << 63 << "916312070471295267"
                            << "63";
        QTest::addRow("67") << 67 << "14226520737620288370"
                            << "67";
        QTest::addRow("100") << 100 << "100891344545564193334812497256"
                             << "100";
    }

    void walked_rows()
    {
        QFETCH(int, n);
        QFETCH(QString, middle);
        QFETCH(QString, beforeLast);
        QStringList row;
        Exact::WalkBinomialRow(n, [&](std::string_view digits) {
            row.append(QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size())));
            return true;
        });
        QCOMPARE(row.size(), n + 1);
        QCOMPARE(row.at(n / 2), middle);
        QCOMPARE(row.at(n - 1), beforeLast);
        QCOMPARE(row.front(), QStringLiteral("1"));
        QCOMPARE(row.back(), QStringLiteral("1"));
    }

    // A short row as one line: every count, the separator between them
    // only, after what the text held.
    void short_rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("line");
        QTest::addRow("0") << 0 << "before|1";
        QTest::addRow("4") << 4 << "before|1,4,6,4,1";
        QTest::addRow("10") << 10 << "before|1,10,45,120,210,252,210,120,45,10,1";
    }

    void short_rows()
    {
        QFETCH(int, n);
        QFETCH(QString, line);
        std::string text = "before|";
        Exact::AppendShortRow(n, ',', text);
        QCOMPARE(QString::fromStdString(text), line);
    }

    // The longest short row is the same as the row walked for it, and one
    // longer is refused rather than overflowing.
    void the_longest_short_row()
    {
        std::string text;
        Exact::AppendShortRow(62, '\t', text);
        const std::size_t middle = text.find("\t465428353255261088\t");
        QVERIFY(middle != std::string::npos);
        QCOMPARE(std::count(text.begin(), text.end(), '\t'), 62);
        QVERIFY(text.starts_with("1\t62\t1891\t"));
        QVERIFY(text.ends_with("\t1891\t62\t1"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Exact::AppendShortRow(63, '\t', text));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Exact::AppendShortRow(-1, '\t', text));
    }

    void binomial_rows_are_whole()
    {
        QCOMPARE(Exact::BinomialRow(0), std::vector<Integer>{1});
        QCOMPARE(Exact::BinomialRow(4), (std::vector<Integer>{1, 4, 6, 4, 1}));
        QCOMPARE(Exact::BinomialRow(170).size(), std::size_t{171});
    }

    void counts_that_do_not_exist_throw_data()
    {
        QTest::addColumn<Computed>("computed");
        QTest::newRow("(-1)!") << Computed([] { return Exact::Factorial(-1); });
        QTest::newRow("V(-1,2)") << Computed([] { return Exact::Variations(-1, 2); });
        QTest::newRow("C(5,-1)") << Computed([] { return Exact::Binomial(5, -1); });
        QTest::newRow("CR(-2,3)") << Computed([] { return Exact::MultisetCount(-2, 3); });
        QTest::newRow("VR(2,-1)") << Computed([] { return Exact::Power(2, -1); });
        QTest::newRow("PR parts below m") << Computed([] {
            return Exact::Multinomial(6, std::vector{2, 3});
        });
        QTest::newRow("PR parts above m") << Computed([] {
            return Exact::Multinomial(4, std::vector{2, 3});
        });
        QTest::newRow("PR negative part") << Computed([] {
            return Exact::Multinomial(2, std::vector{-2, 4});
        });
        QTest::newRow("row -1") << Computed([] { return Exact::BinomialRow(-1).front(); });
    }

    void counts_that_do_not_exist_throw()
    {
        QFETCH(Computed, computed);
        QVERIFY_THROWS_EXCEPTION(std::domain_error, computed());
    }

    // The model of the bound itself, on results that are known to the bit.
    void the_bound_separates_known_doubles()
    {
        // C(24,23) = 23.999999999999996 = 24 - 2^-48, two units in the last place
        // below 24.
        QVERIFY(WithinSteps(23.999999999999996, 24, BinomialSteps(24, 23)));
        QVERIFY(!WithinSteps(23.999999999999996, 24, 0));
        // C(83,71) = 96851050941060.0625 is 5.8 u above the count.
        QVERIFY(WithinSteps(96851050941060.0625, Integer("96851050941060"), 6));
        QVERIFY(!WithinSteps(96851050941060.0625, Integer("96851050941060"), 5));
        QVERIFY(WithinSteps(7.257415615307994e306, Exact::Factorial(170), 152));
        QVERIFY(!WithinSteps(7.257415615307994e306 * (1 + 0x1p-45), Exact::Factorial(170), 152));
        QCOMPARE(RoundedFactorialSteps(18), 0); // 18! < 2^53 <= 19!
        QCOMPARE(RoundedFactorialSteps(19), 1);
        QCOMPARE(RoundedFactorialSteps(170), 152);
    }

    void doubles_round_as_their_order_allows_data()
    {
        QTest::addColumn<SweepFunction>("sweep");
        QTest::addColumn<int>("atLeast"); // results that succeed in the sweep
        QTest::newRow("P, n = 1..171") << SweepFunction(FactorialSweep) << 170;
        QTest::newRow("C rows, n = 0..170") << SweepFunction(BinomialRowSweep) << 14706;
        QTest::newRow("C, sampled m, n = 1..171") << SweepFunction(BinomialSweep) << 30000;
        QTest::newRow("V, sampled m, n = 1..m") << SweepFunction(VariationsSweep) << 20000;
        QTest::newRow("CR, sampled m, n = 1..171") << SweepFunction(MultisetSweep) << 15000;
        QTest::newRow("PR, m = 1..171, 1..9 parts") << SweepFunction(MultinomialSweep) << 7000;
        QTest::newRow("VR, sampled m, every n") << SweepFunction(PowerSweep) << 30000;
    }

    void doubles_round_as_their_order_allows()
    {
        QFETCH(SweepFunction, sweep);
        QFETCH(int, atLeast);
        const SweepResult result = sweep();
        QVERIFY2(result.failures.isEmpty(), qPrintable(result.failures.join('\n')));
        QVERIFY2(result.checked >= atLeast, qPrintable(QString::number(result.checked)));
        qInfo("%d results, at most %d rounded steps", result.checked, result.worstSteps);
    }
};

QTEST_APPLESS_MAIN(tst_ExactCounts)
#include "tst_exactengine.moc"
