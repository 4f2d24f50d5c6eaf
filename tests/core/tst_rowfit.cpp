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
    void lines_keep_index_leading_digits_and_magnitude_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits whole") << " 5       252" << 20 << " 5       252";
        QTest::newRow("exponent kept")
            << " 85       9.14484184513156E+49" << 20 << " 85       9.144…E+49";
        QTest::newRow("plain number shown with its exponent")
            << " 71       96851050941060.1" << 20 << " 71       9.685…E+13";
        QTest::newRow("plain number, a little wider")
            << " 71       96851050941060.1" << 25 << " 71       9.68510509…E+13";
        QTest::newRow("plain number that fits")
            << " 71       96851050941060.1" << 26 << " 71       96851050941060.1";
        QTest::newRow("never a bare point")
            << " 85       9.14484184513156E+49" << 17 << " 85       9…E+49";
        QTest::newRow("three-digit index: fewer blanks")
            << " 100       6.49192216840031E+48" << 16 << " 100      6…E+48";
        QTest::newRow("too narrow for anything")
            << " 85       9.14484184513156E+49" << 8 << " 85 9…E+49";
        QTest::newRow("a short number loses blanks only") << " 3       4" << 5 << " 3  4";
    }

    void lines_keep_index_leading_digits_and_magnitude()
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
