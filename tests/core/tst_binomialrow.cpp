// The binomial row's own computation against the straightforward one: the
// same doubles bit for bit, the same failure, and whole counts in its lines.
#include "core/binomialrow.h"
#include "core/exactengine.h"
#include "core/formulas.h"

#include <QTest>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

using namespace Tovan;

class tst_BinomialRow : public QObject {
    Q_OBJECT

private slots:
    void coefficients_are_binomials_bit_for_bit()
    {
        // Every row up to 170 whole, and rows that fail part way: the same
        // i fails, with the same error.
        for (int n = 0; n <= 175; ++n) {
            const auto row = static_cast<std::int16_t>(n);
            // next() hands out the row from i = 0 upwards and keeps its place, so the loop calls
            // it exactly once per i and a fresh object is made for each row.
            RowCoefficients coefficients(row);
            for (int i = 0; i <= n; ++i) {
                const auto index = static_cast<std::int16_t>(i);
                std::optional<double> expected;
                try {
                    // An overflow leaves expected empty, which marks the i at which next() has to
                    // fail too; any other exception escapes and fails the test.
                    expected = Binomial(row, index);
                } catch (const OverflowError &) {
                }
                if (!expected) {
                    QVERIFY_THROWS_EXCEPTION(OverflowError, coefficients.next());
                    // Rows up to 170 must come out whole, so an overflow there is a failure even
                    // if both sides agree on it.
                    QVERIFY2(n > 170, qPrintable(QStringLiteral("C(%1,%2)").arg(n).arg(i)));
                    break;
                }
                const double actual = coefficients.next();
                // The bits are compared because QCOMPARE on doubles allows a small relative
                // difference, and == takes 0.0 and -0.0 for equal.
                if (std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(*expected))
                    QFAIL(qPrintable(QStringLiteral("C(%1,%2): %3, not %4")
                                         .arg(n)
                                         .arg(i)
                                         .arg(actual, 0, 'g', 17)
                                         .arg(*expected, 0, 'g', 17)));
            }
        }
    }

    void long_rows_fail_where_binomial_does_data()
    {
        QTest::addColumn<int>("n");
        // The number of lines written before the overflow, which is also the first index that
        // fails, since indices start at 0: row 171 lists i = 0 to 167 and fails at 168.
        QTest::addColumn<int>("listed");
        QTest::newRow("171") << 171 << 168;
        QTest::newRow("200") << 200 << 149;
        QTest::newRow("1000") << 1000 << 104;
        QTest::newRow("32766") << 32766 << 69;
    }

    void long_rows_fail_where_binomial_does()
    {
        QFETCH(int, n);
        QFETCH(int, listed);
        RowLines list;
        QVERIFY_THROWS_EXCEPTION(OverflowError,
                                 ListBinomialRow(static_cast<std::int16_t>(n), list));
        // The lines added before the exception stay in the list, so its size tells where the row
        // broke off.
        QCOMPARE(list.lines.size(), std::size_t(listed));
        QVERIFY_THROWS_EXCEPTION(OverflowError, Binomial(static_cast<std::int16_t>(n),
                                                         static_cast<std::int16_t>(listed)));
    }

    // A line in plain digits shows the exact count, even where the double
    // has a fraction or lies nearer another whole number; a line in
    // exponent form shows the double, from 10^15 up (the table below).
    void lines_show_whole_counts()
    {
        for (int n = 1; n <= 170; ++n) {
            const auto row = static_cast<std::int16_t>(n);
            RowLines list;
            ListBinomialRow(row, list);
            const std::vector<Exact::Integer> exact = Exact::BinomialRow(n);
            // Row n has n + 1 coefficients; equal sizes make the indexing below valid for both
            // lists.
            QCOMPARE(list.lines.size(), exact.size());
            for (int i = 0; i <= n; ++i) {
                const auto index = static_cast<std::int16_t>(i);
                const RowLine &line = list.lines[std::size_t(i)];
                QCOMPARE(line.index, index);
                const std::string &count = line.countText;
                const std::string digits = Exact::Decimal(exact[std::size_t(i)]);
                const bool exponentForm = count.find('E') != std::string::npos;
                // 10^15 is the first number of 16 digits, so exponent form is wrong for a shorter
                // count. In plain form the text must equal the exact digits.
                if (exponentForm ? digits.size() < 16 : count != digits)
                    QFAIL(qPrintable(
                        QStringLiteral("C(%1,%2): %3, exactly %4")
                            .arg(n)
                            .arg(i)
                            .arg(QString::fromStdString(count), QString::fromStdString(digits))));
                // The coefficient asked for alone reads as in the list, with a space before it.
                QCOMPARE(RowCoefficientText(row, index), " " + count);
            }
        }
    }

    // Up to the last row of plain digits, the double row's lines are the
    // exact row's short line, which a worksheet writes in their place.
    void plain_rows_are_the_short_rows()
    {
        for (int n = 0; n <= lastPlainRow; ++n) {
            RowLines list;
            ListBinomialRow(static_cast<std::int16_t>(n), list);
            std::string joined;
            // The tab goes between counts only: joined is empty just before the first one, which
            // is the non-empty text 1.
            for (const RowLine &line : list.lines)
                joined.append(joined.empty() ? "" : "\t").append(line.countText);
            std::string shortRow;
            Exact::AppendShortRow(n, '\t', shortRow);
            QCOMPARE(joined, shortRow);
            QVERIFY(joined.find('E') == std::string::npos);
        }
        RowLines beyond;
        ListBinomialRow(static_cast<std::int16_t>(lastPlainRow + 1), beyond);
        // Index 27 is the middle of row 54, where the coefficient is largest: C(54,27) is about
        // 1.95·10^15.
        QVERIFY(beyond.lines.at(std::size_t{27}).countText.find('E') != std::string::npos);
    }

    void lines_as_the_list_shows_them_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("line");
        // The exponent form carries 15 significant digits, here of a count with 16.
        QTest::newRow("C(55,27), beyond 10^15") << 55 << 27 << " 27       3.82434530038022E+15";
        QTest::newRow("C(53,26), the last row of plain digits")
            << 53 << 26 << " 26       973469712824056";
        QTest::newRow("C(54,27), the first row beyond them")
            << 54 << 27 << " 27       1.94693942564811E+15";
        QTest::newRow("C(170,85)") << 170 << 85 << " 85       9.14484184513156E+49";
        QTest::newRow("C(170,1) stays plain") << 170 << 1 << " 1       170";
        QTest::newRow("C(83,71) whole, not the double's fraction")
            << 83 << 71 << " 71       96851050941060";
    }

    void lines_as_the_list_shows_them()
    {
        QFETCH(int, n);
        QFETCH(int, i);
        QFETCH(QString, line);
        RowLines list;
        // The whole row is listed and one line picked by its index; at() throws if the row is
        // shorter than that.
        ListBinomialRow(static_cast<std::int16_t>(n), list);
        QCOMPARE(QString::fromStdString(RowLineText(list.lines.at(std::size_t(i)))), line);
    }
};

QTEST_APPLESS_MAIN(tst_BinomialRow)
#include "tst_binomialrow.moc"
