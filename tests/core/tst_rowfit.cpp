#include "core/rowfit.h"

#include <QTest>

namespace {

// A text fits when it has at most width characters (code points).
std::function<bool(const std::string &)> AtMost(int width)
{
    return
        [width](const std::string &text) { return QString::fromStdString(text).size() <= width; };
}

} // namespace

class tst_RowFit : public QObject {
    Q_OBJECT

private slots:
    // Widths in characters; the window's own widths are in pixels
    // (tst_ftovan_row).
    void lines_give_up_blanks_then_digits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits whole") << " 5       252" << 20 << " 5       252";
        QTest::newRow("blanks go one by one") << " 4       33585370" << 14 << " 4    33585370";
        QTest::newRow("a whole number stays whole with one blank")
            << " 4       33585370" << 11 << " 4 33585370";
        QTest::newRow("a whole number too long for one blank: exponent form")
            << " 4       33585370" << 10 << " 4 3.36E+7";
        QTest::newRow("exponent kept, mantissa rounded")
            << " 85       9.14484184513156E+49" << 14 << " 85 9.1448E+49";
        QTest::newRow("rounding carries into the exponent")
            << " 1       9.9996E+20" << 9 << " 1 1E+21";
        QTest::newRow("rounded, no trailing zeros")
            << " 11       342700125300" << 13 << " 11 3.427E+11";
        QTest::newRow("plain number that fits with one blank")
            << " 71       96851050941060.1" << 20 << " 71 96851050941060.1";
        QTest::newRow("plain number loses its fraction first")
            << " 71       96851050941060.1" << 18 << " 71 96851050941060";
        QTest::newRow("plain fraction rounded up") << " 2       1234.56" << 9 << " 2 1234.6";
        QTest::newRow("plain number too long for its whole part")
            << " 71       96851050941060.1" << 17 << " 71 9.6851051E+13";
        QTest::newRow("three-digit index")
            << " 100       6.49192216840031E+48" << 14 << " 100 6.492E+48";
        QTest::newRow("too narrow for anything")
            << " 85       9.14484184513156E+49" << 5 << " 85 9E+49";
        QTest::newRow("a short number loses blanks only") << " 3       4" << 5 << " 3  4";
        QTest::newRow("not a row line") << "abc" << 1 << "abc";
    }

    void lines_give_up_blanks_then_digits()
    {
        QFETCH(QString, line);
        QFETCH(int, width);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(Tovan::FitRowLine(line.toStdString(), AtMost(width))),
                 shown);
    }
};

QTEST_APPLESS_MAIN(tst_RowFit)
#include "tst_rowfit.moc"
