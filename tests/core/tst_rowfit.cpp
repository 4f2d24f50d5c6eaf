/*
 * Checks how FitRow squeezes the lines of a row into a given width. It first narrows the blanks
 * between index and count, for all lines alike, and then shortens the counts that are still too
 * long. Widths come from a measuring function passed in, here one character each, so the expected
 * values can be worked out by hand.
 */
#include "core/rowfit.h"

#include <QTest>

namespace {

// A text's width is its number of characters (code points).
int Characters(const std::string &text)
{
    return int(QString::fromStdString(text).size());
}

} // namespace

class tst_RowFit : public QObject {
    Q_OBJECT

private slots:
    // Widths in characters; the window's own widths are in pixels
    // (tst_ftovan_row).
    void rows_give_up_blanks_then_digits_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("countLeft");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<int>("fewestDigits");
        // With room to spare, the counts start seven blanks after the widest index, here at 2 + 7
        // = 9. A fewestDigits of 0 means that no count was rounded.
        QTest::newRow("fits whole")
            << QStringList{" 0       1", " 5       252"} << 20 << 9 << QStringList{"1", "252"} << 0;
        QTest::newRow("counts in one column after the widest index")
            << QStringList{" 9       5", " 10       7"} << 20 << 10 << QStringList{"5", "7"} << 0;
        // The longest count settles the column for every line: 14 - 8 = 6.
        QTest::newRow("blanks go for the whole row")
            << QStringList{" 4       33585370", " 5       252"} << 14 << 6
            << QStringList{"33585370", "252"} << 0;
        // One blank is the least that stays: 2 + 1 + 8 = 11 just fits.
        QTest::newRow("a whole number stays whole with one blank")
            << QStringList{" 4       33585370"} << 11 << 3 << QStringList{"33585370"} << 0;
        QTest::newRow("too long for one blank: exponent form, short counts stay")
            << QStringList{" 4       33585370", " 0       1"} << 10 << 3
            << QStringList{"3.36E+7", "1"} << 3;
        QTest::newRow("exponent kept, mantissa rounded")
            << QStringList{" 85       9.14484184513156E+49"} << 14 << 4 << QStringList{"9.1448E+49"}
            << 5;
        // The count has 9 - 3 = 6 characters. Four digits give 1.000E+21, which fits once its
        // zeros are dropped; fewestDigits tells the digits rounded to, not those shown.
        QTest::newRow("rounding carries into the exponent")
            << QStringList{" 1       9.9996E+20"} << 9 << 3 << QStringList{"1E+21"} << 4;
        QTest::newRow("rounded, no trailing zeros")
            << QStringList{" 11       342700125300", " 1       60"} << 13 << 4
            << QStringList{"3.427E+11", "60"} << 6; // 3.42700E+11
        QTest::newRow("plain number loses its fraction first")
            << QStringList{" 71       96851050941060.1"} << 18 << 4 << QStringList{"96851050941060"}
            << 14;
        QTest::newRow("plain fraction rounded up")
            << QStringList{" 2       1234.56"} << 9 << 3 << QStringList{"1234.6"} << 5;
        // The 13 characters left cannot hold the 14 digits before the point, so the count changes
        // to exponent form with the eight digits that fit.
        QTest::newRow("plain number too long for its whole part")
            << QStringList{" 71       96851050941060.1"} << 17 << 4 << QStringList{"9.6851051E+13"}
            << 8;
        QTest::newRow("three-digit exponent")
            << QStringList{" 100       6.39290338047837E+139", " 99       1.2E+5"} << 14 << 5
            << QStringList{"6.39E+139", "1.2E+5"} << 3;
        // One digit is the limit: 9E+49 is kept although a single character is left for it.
        QTest::newRow("too narrow for anything")
            << QStringList{" 85       9.14484184513156E+49"} << 5 << 4 << QStringList{"9E+49"} << 1;
        // A text without an index is passed through unshortened, even where it is too wide.
        QTest::newRow("not a row line") << QStringList{"abc"} << 1 << 1 << QStringList{"abc"} << 0;
    }

    void rows_give_up_blanks_then_digits()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, width);
        QFETCH(int, countLeft);
        QFETCH(QStringList, counts);
        QFETCH(int, fewestDigits);
        // Each line taken apart as the list holds it: its index as written,
        // and its count after the blanks.
        std::vector<Tovan::RowFitLine> row;
        for (const QString &line : lines) {
            // Splitting drops the blanks, so the index gets its leading one back; FitRow measures
            // it as part of the width. A line that is not two words goes in whole as a count with
            // an empty index.
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() == 2)
                row.push_back(
                    {(QLatin1Char(' ') + words[0]).toStdString(), words[1].toStdString()});
            else
                row.push_back({{}, line.toStdString()});
        }
        const Tovan::FittedRow fitted = Tovan::FitRow(row, width, Characters);
        QCOMPARE(fitted.countLeft, countLeft);
        QStringList shown;
        for (const std::string &count : fitted.counts)
            shown << QString::fromStdString(count);
        QCOMPARE(shown, counts);
        QCOMPARE(int(fitted.fewestDigits), fewestDigits);
        // Each line given must come back with an index, the empty one included.
        QCOMPARE(int(fitted.indexes.size()), int(lines.size()));
    }
};

QTEST_APPLESS_MAIN(tst_RowFit)
#include "tst_rowfit.moc"
