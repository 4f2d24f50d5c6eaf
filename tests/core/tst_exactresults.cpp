/*
 * Each test sends operands to a request function, which fills a CalculatorState and returns the
 * rounded text, then asks the Exact functions for the full digits of the same result. The order
 * matters: ExactSingleResult and ExactPartsCount receive no operands of their own, only the state
 * that the request has written. Test functions build their own state, so no operands carry over
 * from one data row to the next. The last two tests check states without a valid result, where
 * std::domain_error is expected instead of digits.
 */
#include "core/exactresults.h"

#include <QTest>

#include <stdexcept>

using namespace Tovan;

// QFETCH and addColumn keep values in Qt's metatype system, so Section has to be declared to it,
// at global scope and before the first column uses it.
Q_DECLARE_METATYPE(Tovan::Section)

namespace {

std::vector<std::string> Lines(const QStringList &texts)
{
    std::vector<std::string> lines;
    for (const QString &text : texts)
        lines.push_back(text.toStdString());
    return lines;
}

} // namespace

// The exact values read from the state that a request left, next to the text
// that the same request shows.
class tst_ExactResults : public QObject {
    Q_OBJECT

private slots:
    void single_results_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("exact");
        // Values are streamed in the order of the addColumn calls above. The C strings end up in
        // QString columns, so a swapped pair of texts would go unnoticed by Qt.
        auto row = [](const char *tag, Section s, const char *m, const char *n, const char *shown,
                      const char *exact) { QTest::newRow(tag) << s << m << n << shown << exact; };
        // The shown text begins with a blank and has at most 15 significant digits; the exact text
        // has neither trait.
        row("V 5,2", Section::V, "5", "2", " 20", "20");
        row("V 32767,2", Section::V, "32767", "2", " 1073643522", "1073643522");
        row("V 30,20 rounded", Section::V, "30", "20", " 7.30965773291973E+25",
            "73096577329197271449600000");
        row("VR 2,10", Section::VR, "2", "10", " 1024", "1024");
        row("VR 1,32767", Section::VR, "1", "32767", " 1", "1");
        // 2^1023 is the largest power of two that a double can hold. The exact text has all 308
        // digits.
        row("VR 2,1023", Section::VR, "2", "1023", " 8.98846567431158E+307",
            "89884656743115795386465259539451236680898848947115328636715040578866337902750481566354"
            "23866120376801056005693993569667882939488440720831124642371531973706218888394671243274"
            "26381511098006230470597265414760425028844190753411712314407369565552704136185816752553"
            "42293149119973622969239858152417678164812112068608");
        // "x" is not a number, so the request could not succeed if this section read m.
        row("P 5 ignores m", Section::P, "x", "5", " 120", "120");
        row("P 20", Section::P, "", "20", " 2.43290200817664E+18", "2432902008176640000");
        row("C 52,5", Section::C, "52", "5", " 2598960", "2598960");
        row("C 60,30", Section::C, "60", "30", " 1.18264581564861E+17", "118264581564861424");
        row("C 24,23", Section::C, "24", "23", " 24", "24");
        // In doubles this quotient comes out as 96851050941060.0625, which 15 digits show as .1.
        // The exact text must be the true whole number.
        row("C 83,71", Section::C, "83", "71", " 96851050941060.1", "96851050941060");
        row("C 2,5", Section::C, "2", "5", " 0", "0");
        // The factors 1, 0 and -1 multiply to a negative zero in doubles, yet neither text may
        // carry a minus sign.
        row("C 1,3", Section::C, "1", "3", " 0", "0");
        row("C 32766,1", Section::C, "32766", "1", " 32766", "32766");
        row("CR 3,2", Section::CR, "3", "2", " 6", "6");
        // Choosing 5 from 2 with repetition is C(2+5-1, 5) = C(6,5) = 6, so m may be smaller than
        // n here.
        row("CR 2,5", Section::CR, "2", "5", " 6", "6");
        row("CR 1,170", Section::CR, "1", "170", " 1", "1");
        row("CR 2,169", Section::CR, "2", "169", " 170", "170");
        row("CR 32766,1", Section::CR, "32766", "1", " 32766", "32766");
        row("CR with blanks", Section::CR, " 3 ", "\t2", " 6", "6");
    }

    void single_results()
    {
        QFETCH(Section, section);
        QFETCH(QString, m);
        QFETCH(QString, n);
        QFETCH(QString, shown);
        QFETCH(QString, exact);
        CalculatorState state;
        const Outcome outcome =
            RequestSingleResult(section, m.toStdString(), n.toStdString(), state);
        QVERIFY(!outcome.warning.has_value());
        QCOMPARE(QString::fromStdString(outcome.resultText), shown);
        // Reads the state only after the request above has filled it.
        QCOMPARE(QString::fromStdString(ExactSingleResult(section, state)), exact);
    }

    void parts_counts_data()
    {
        QTest::addColumn<QString>("m");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("exact");
        // 10! / (3! 3! 4!) = 3628800 / 864 = 4200.
        QTest::newRow("10; 3 3 4") << "10" << QStringList{"3", "3", "4"} << "4200";
        QTest::newRow("5; 3 2") << "5" << QStringList{"3", "2"} << "10";
        // Nine is the highest number of parts that a PartList can hold. With every part 1 the
        // divisor is 1 and 9! remains.
        QTest::newRow("nine parts") << "9" << QStringList(9, "1") << "362880";
        QTest::newRow("170; 170") << "170" << QStringList{"170"} << "1";
        QTest::newRow("170; 1 169") << "170" << QStringList{"1", "169"} << "170";
        // Two equal halves give C(170,85), the same digits that binomial_rows expects in the
        // middle of row 170.
        QTest::newRow("170; 85 85") << "170" << QStringList{"85", "85"}
                                    << "91448418451315549893681152591738975450186892788720";
    }

    void parts_counts()
    {
        QFETCH(QString, m);
        QFETCH(QStringList, lines);
        QFETCH(QString, exact);
        CalculatorState state;
        // The request runs inside the check and must stay ahead of the next line, which depends on
        // the state it leaves.
        QVERIFY(!RequestPartsCount(m.toStdString(), Lines(lines), state).warning.has_value());
        QCOMPARE(QString::fromStdString(ExactPartsCount(state)), exact);
    }

    void binomial_rows()
    {
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // commas inside the braces.
        QCOMPARE(ExactBinomialRow(1), (std::vector<std::string>{"1", "1"}));
        QCOMPARE(ExactBinomialRow(4), (std::vector<std::string>{"1", "4", "6", "4", "1"}));
        QCOMPARE(ExactBinomialRow(0), std::vector<std::string>{"1"});
        // A negative row number gives an empty row, not an exception.
        QCOMPARE(ExactBinomialRow(-1), std::vector<std::string>{});
        CalculatorState state;
        RowLines list;
        QVERIFY(!RequestBinomialRow("170", state, list).has_value());
        // The request stores the row number in OperandN, so the exact row is built from what the
        // request understood, not from a second constant.
        const std::vector<std::string> row = ExactBinomialRow(state.OperandN);
        // Row 170 runs from C(170,0) to C(170,170), which makes 171 entries. A wrong size ends the
        // test here, before the element reads below.
        QCOMPARE(row.size(), std::size_t{171});
        QCOMPARE(row.front(), std::string("1"));
        QCOMPARE(row.at(1), std::string("170"));
        QCOMPARE(row.at(85), std::string("91448418451315549893681152591738975450186892788720"));
        QCOMPARE(row.back(), std::string("1"));
    }

    // Operands that no successful request leaves behind.
    void operands_of_a_failed_request_throw_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        // Section V rejects m < n, whereas the successful cases above expect "0" from section C
        // for 2 and 5.
        QTest::newRow("V m<n") << Section::V << 2 << 5;
        QTest::newRow("V n=0") << Section::V << 5 << 0;
        QTest::newRow("VR m=0") << Section::VR << 0 << 3;
        QTest::newRow("P n=0") << Section::P << 5 << 0;
        QTest::newRow("C m=-3") << Section::C << -3 << 2;
        QTest::newRow("CR n=0") << Section::CR << 5 << 0;
    }

    void operands_of_a_failed_request_throw()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        CalculatorState state;
        // Operands are written straight into the state, bypassing the request. The columns are
        // int, so they are narrowed to the 16-bit fields; all the rows fit.
        state.OperandM = std::int16_t(m);
        state.OperandN = std::int16_t(n);
        QVERIFY_THROWS_EXCEPTION(std::domain_error, ExactSingleResult(section, state));
    }

    void parts_of_a_failed_request_throw()
    {
        CalculatorState state;
        QVERIFY_THROWS_EXCEPTION(std::domain_error, ExactPartsCount(state)); // no parts
        RequestPartsCount("6", Lines({"2", "3"}), state);                    // sum 5
        QVERIFY_THROWS_EXCEPTION(std::domain_error, ExactPartsCount(state));
        // 3 + 0 + 4 does add up to 7, so this case is about the zero part, not the sum.
        RequestPartsCount("7", Lines({"3", "0", "4"}), state);
        QVERIFY_THROWS_EXCEPTION(std::domain_error, ExactPartsCount(state));
    }
};

// The tests need no event loop, so main creates no application object. The moc output is included
// below because the Q_OBJECT class lives in this source file.
QTEST_APPLESS_MAIN(tst_ExactResults)
#include "tst_exactresults.moc"
