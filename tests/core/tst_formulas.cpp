/*
 * Calls the counting formulas directly, without requests or text, and pins down their double
 * results to the last bit. Most cases are data rows that carry the call itself as a std::function,
 * so one short test body can run them all and the call happens inside the test, not while the
 * table is built. Other tests fix where OverflowError begins, either because a 16-bit intermediate
 * value no longer fits or because a double would become infinite. The rest cover the subscript
 * range of PartList and the common base of the exceptions.
 */
#include "core/formulas.h"

#include <QTest>

#include <cmath>
#include <functional>

using namespace Tovan;

namespace {

// PartList counts from 1, so i is raised before each write and ends as the number of parts. {3, 2,
// 5} sets n(1) = 3, n(2) = 2, n(3) = 5 and k = 3. A tenth value would throw SubscriptError.
PartList Parts(std::initializer_list<std::int16_t> values)
{
    PartList parts;
    int i = 0;
    for (std::int16_t value : values)
        parts.n(++i) = value;
    parts.k = static_cast<std::int16_t>(i);
    return parts;
}

// Identical doubles, the sign of a zero included.
bool SameDouble(double a, double b)
{
    // 0.0 == -0.0 is true, so the sign bits have to be compared as well.
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

using Formula = std::function<double()>;
Q_DECLARE_METATYPE(Formula)

class tst_Formulas : public QObject {
    Q_OBJECT

private slots:
    void smallerOf()
    {
        QCOMPARE(SmallerOf(7, 6), std::int16_t{6});
        QCOMPARE(SmallerOf(3, 6), std::int16_t{3});
        QCOMPARE(SmallerOf(6, 6), std::int16_t{6});
        // The lowest 16-bit value: a comparison by 16-bit subtraction would overflow here.
        QCOMPARE(SmallerOf(-32768, 6), std::int16_t{-32768});
    }

    void results_agree_to_the_bit_data()
    {
        QTest::addColumn<Formula>("formula");
        QTest::addColumn<double>("expected");
        // Taking a Formula turns each lambda, which has a type of its own, into the one type that
        // the column stores.
        auto row = [](const char *tag, Formula formula, double expected) {
            QTest::newRow(tag) << formula << expected;
        };
        row(
            "0!", [] { return Factorial(0); }, 1.0);
        row(
            "1!", [] { return Factorial(1); }, 1.0);
        row(
            "(-5)!", [] { return Factorial(-5); }, 1.0);
        row(
            "5!", [] { return Factorial(5); }, 120.0);
        row(
            "170!", [] { return Factorial(170); }, 7.257415615307994e306);
        row(
            "V(5,2)", [] { return FallingProduct(5, 2); }, 20.0);
        row(
            "V(3,3)", [] { return FallingProduct(3, 3); }, 6.0);
        row(
            "V(32766,1)", [] { return FallingProduct(32766, 1); }, 32766.0);
        row(
            "V(32767,2)", [] { return FallingProduct(32767, 2); }, 1073643522.0);
        // With n = 0 the result is the lowest factor m - n + 1 = 6, not the empty product 1.
        row(
            "V(5,0) is m+1", [] { return FallingProduct(5, 0); }, 6.0);
        // The factors run from -2 to 2. Two of them are negative, so the zero is positive.
        row(
            "V(2,5) odd gap: +0", [] { return FallingProduct(2, 5); }, 0.0);
        // The factors are -1, 0 and 1. The single negative one makes the zero negative.
        row(
            "V(1,3) even gap: -0", [] { return FallingProduct(1, 3); }, -0.0);
        row(
            "C(5,2)", [] { return Binomial(5, 2); }, 10.0);
        row(
            "C(5,0)", [] { return Binomial(5, 0); }, 1.0);
        row(
            "C(-7,0) answers n=0 first", [] { return Binomial(-7, 0); }, 1.0);
        row(
            "C(2,5) is +0", [] { return Binomial(2, 5); }, 0.0);
        row(
            "C(1,3) is -0", [] { return Binomial(1, 3); }, -0.0);
        row(
            "C(170,170)", [] { return Binomial(170, 170); }, 1.0);
        row(
            "C(32766,1)", [] { return Binomial(32766, 1); }, 32766.0);
        // 24! and 23! both need more than 53 bits, so rounded values are divided. The test holds
        // on to that result; a formula returning exactly 24 would fail.
        row(
            "C(24,23) as rounded", [] { return Binomial(24, 23); }, 23.999999999999996);
        row(
            "C(23,21) as rounded", [] { return Binomial(23, 21); }, 253.00000000000003);
        row(
            "C(83,71) keeps its fraction", [] { return Binomial(83, 71); }, 96851050941060.0625);
        row(
            "CR(3,2)", [] { return MultisetCount(3, 2); }, 6.0);
        row(
            "CR(2,5)", [] { return MultisetCount(2, 5); }, 6.0);
        // Unlike C(5,0), this is not 1. It matches the falling product for m + n - 1 = 4 and n =
        // 0, which is 4 + 1 = 5.
        row(
            "CR(5,0) is m", [] { return MultisetCount(5, 0); }, 5.0);
        row(
            "CR(32766,1)", [] { return MultisetCount(32766, 1); }, 32766.0);
        row(
            "CR(1,170)", [] { return MultisetCount(1, 170); }, 1.0);
        row(
            "CR(2,169)", [] { return MultisetCount(2, 169); }, 170.0);
        row(
            "PR(4;2,2)",
            [] {
                return Multinomial(4, Parts({2, 2}));
            },
            6.0);
        // 3628800 / 6 / 2 / 120 = 2520.
        row(
            "PR(10;3,2,5)",
            [] {
                return Multinomial(10, Parts({3, 2, 5}));
            },
            2520.0);
        // An empty list has k = 0, so 5! stays undivided.
        row(
            "PR(5;) divides nothing", [] { return Multinomial(5, PartList{}); }, 120.0);
        // Each division is rounded on its own, in the order of the parts.
        row(
            "PR(170;85,85)",
            [] {
                // The exact quotient begins 9.14484184513155499, so the expected value lies
                // slightly above it because of the roundings.
                return Multinomial(170, Parts({85, 85}));
            },
            9.144841845131556e+49);
    }

    void results_agree_to_the_bit()
    {
        QFETCH(Formula, formula);
        QFETCH(double, expected);
        const double actual = formula();
        // QCOMPARE treats nearly equal doubles as equal and would accept 24 for
        // 23.999999999999996. The message uses 17 digits, enough to tell any two different doubles
        // apart.
        QVERIFY2(SameDouble(actual, expected),
                 qPrintable(
                     QStringLiteral("%1 != %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }

    void overflows_data()
    {
        QTest::addColumn<Formula>("formula");
        auto row = [](const char *tag, Formula formula) { QTest::newRow(tag) << formula; };
        row("171!", [] { return Factorial(171); });
        row("32767!", [] { return Factorial(32767); });
        // 32767 - 1 + 2 = 32768, one more than 16 bits can hold, although the result itself would
        // be just 32767.
        row("V(32767,1): m-n+2 leaves 16 bits", [] { return FallingProduct(32767, 1); });
        row("V(-32768,1): m-n leaves 16 bits", [] { return FallingProduct(-32768, 1); });
        row("C(32767,1)", [] { return Binomial(32767, 1); });
        // The product 171·170·…·2 equals 171!, which exceeds the double range even though the
        // quotient would be 171.
        row("C(171,170): 170! fits, the product does not", [] { return Binomial(171, 170); });
        row("C(171,171): n! first", [] { return Binomial(171, 171); });
        row("CR(32767,1): m+n", [] { return MultisetCount(32767, 1); });
        row("CR(32766,2): m+n", [] { return MultisetCount(32766, 2); });
        row("CR(2,170)", [] { return MultisetCount(2, 170); });
        // The count would be 1, but 171! is already too large.
        row("CR(1,171)", [] { return MultisetCount(1, 171); });
        row("PR(171;170,1): m! first", [] { return Multinomial(171, Parts({170, 1})); });
    }

    void overflows()
    {
        QFETCH(Formula, formula);
        QVERIFY_THROWS_EXCEPTION(OverflowError, formula());
    }

    // The largest m by n at which a call still succeeds, and one above it.
    void limits_hold_exactly_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("boundVandC");
        QTest::addColumn<int>("boundCR");
        // The columns are n, the bound for V and C, and the bound for CR. Up to n = 68 the 16-bit
        // range decides: for CR, m + n may reach 32767, as in 32699 + 68. From n = 69 the double
        // range decides, and the CR bound is the V bound less n - 1: 29373 - 68 = 29305.
        const int rows[][3] = {{1, 32766, 32766},  {2, 32767, 32765},  {10, 32767, 32757},
                               {68, 32767, 32699}, {69, 29373, 29305}, {70, 25364, 25295},
                               {80, 7171, 7092},   {100, 1259, 1160},  {150, 196, 47},
                               {169, 170, 2},      {170, 170, 1}};
        for (const auto &row : rows)
            QTest::addRow("n=%d", row[0]) << row[0] << row[1] << row[2];
    }

    void limits_hold_exactly()
    {
        QFETCH(int, n);
        QFETCH(int, boundVandC);
        QFETCH(int, boundCR);
        const auto n16 = static_cast<std::int16_t>(n);
        const auto atV = static_cast<std::int16_t>(boundVandC);
        const auto atCR = static_cast<std::int16_t>(boundCR);
        // At the bound each call succeeds (it would throw, never return an infinity).
        QVERIFY_THROWS_NO_EXCEPTION(FallingProduct(atV, n16));
        QVERIFY_THROWS_NO_EXCEPTION(Binomial(atV, n16));
        QVERIFY_THROWS_NO_EXCEPTION(MultisetCount(atCR, n16));
        // 32767 is the top of the 16-bit range, so there is no m above it to try.
        if (boundVandC < 32767) {
            const auto aboveV = static_cast<std::int16_t>(boundVandC + 1);
            QVERIFY_THROWS_EXCEPTION(OverflowError, FallingProduct(aboveV, n16));
            QVERIFY_THROWS_EXCEPTION(OverflowError, Binomial(aboveV, n16));
        }
        // Needs no such guard, because the largest CR bound in the table is 32766.
        const auto aboveCR = static_cast<std::int16_t>(boundCR + 1);
        QVERIFY_THROWS_EXCEPTION(OverflowError, MultisetCount(aboveCR, n16));
    }

    void from_n_171_on_every_m_fails()
    {
        // For m >= 171 the product of 171 factors is at least 171!, so a larger m cannot help.
        for (std::int16_t m : {171, 1000, 32767}) {
            QVERIFY_THROWS_EXCEPTION(OverflowError, FallingProduct(m, 171));
            QVERIFY_THROWS_EXCEPTION(OverflowError, Binomial(m, 171));
        }
        QVERIFY_THROWS_EXCEPTION(OverflowError, MultisetCount(1, 171));
    }

    void part_list_subscripts()
    {
        PartList parts;
        QCOMPARE(parts.k, std::int16_t{0});
        // Unused slots read as zero. std::as_const selects the const overload of n, so both
        // overloads get tested.
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(std::as_const(parts).n(i), std::int16_t{0});
        parts.n(9) = 4;
        QCOMPARE(std::as_const(parts).n(9), std::int16_t{4});
        QVERIFY_THROWS_EXCEPTION(SubscriptError, parts.n(0));
        QVERIFY_THROWS_EXCEPTION(SubscriptError, parts.n(10));
        QVERIFY_THROWS_EXCEPTION(SubscriptError, std::as_const(parts).n(-1));
    }

    void multinomial_stops_at_the_tenth_part()
    {
        PartList parts = Parts({1, 1, 1, 1, 1, 1, 1, 1, 1});
        // k is set by hand, since Parts would itself throw on a tenth value. The nine valid parts
        // are all 1, and the exception comes from reading n(10).
        parts.k = 10;
        QVERIFY_THROWS_EXCEPTION(SubscriptError, Multinomial(10, parts));
    }

    void errors_share_one_base()
    {
        // The macro also accepts derived exceptions, so naming the base type here proves the
        // inheritance.
        QVERIFY_THROWS_EXCEPTION(Error, Factorial(171));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PartList{}.n(10));
    }
};

// The formulas need no application object, so a plain main is enough.
QTEST_APPLESS_MAIN(tst_Formulas)
#include "tst_formulas.moc"
