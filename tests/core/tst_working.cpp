#include "core/working.h"

#include <QTest>

#include <stdexcept>

using namespace Tovan;

Q_DECLARE_METATYPE(Tovan::Section)

namespace {

QStringList Lines(const std::vector<std::string> &lines)
{
    QStringList texts;
    for (const std::string &line : lines)
        texts << QString::fromStdString(line);
    return texts;
}

const QString windowRounded = QStringLiteral(" (el resultat arrodonit de la finestra)");

// 170!, as Python's math.factorial gives it.
const QString factorial170 = QStringLiteral(
    "725741561530799896739672821112926311471699168129645137654357779890056184340170615785235074"
    "924261745951149099123783852077666602256544275302532890077320751090240043028005829560396661"
    "259965825710439855829425756896631343961226257109494680671120556888045719334021266145280000"
    "0000000000000000000000000000000000000");

} // namespace

class tst_Working : public QObject {
    Q_OBJECT

private slots:
    void shortened_numbers_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "120"
                               << "120";
        QTest::newRow("24 digits, the longest kept whole") << "123456789012345678901234"
                                                           << "123456789012345678901234";
        QTest::newRow("25 digits") << "1234567890123456789012345"
                                   << "1234567890…6789012345 (25 xifres)";
        QTest::newRow("170!") << factorial170 << "7257415615…0000000000 (307 xifres)";
    }

    void shortened_numbers()
    {
        QFETCH(QString, digits);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ShortenedNumber(digits.toStdString())), shown);
    }

    // The working line by line; shown is the result box's text for the same
    // operands.
    void single_results_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("lines");
        auto row = [](const char *tag, Section s, int m, int n, const char *shown,
                      const QStringList &lines) {
            QTest::newRow(tag) << s << m << n << shown << lines;
        };
        row("V 5,2", Section::V, 5, 2, " 20", {"V5,2 = 5·4 = 20"});
        row("V 5,1 says 5 once", Section::V, 5, 1, " 5", {"V5,1 = 5"});
        row("V 6,6 every factor", Section::V, 6, 6, " 720", {"V6,6 = 6·5·4·3·2·1 = 720"});
        row("V 7,7 shortened product", Section::V, 7, 7, " 5040", {"V7,7 = 7·6·…·1 = 5040"});
        row("V 32767,2", Section::V, 32767, 2, " 1073643522",
            {"V32767,2 = 32767·32766 = 1073643522"});
        row("VR 2,3", Section::VR, 2, 3, " 8", {"VR2,3 = 2³ = 8"});
        row("VR 3,1", Section::VR, 3, 1, " 3", {"VR3,1 = 3¹ = 3"});
        row("VR 10,12", Section::VR, 10, 12, " 1000000000000", {"VR10,12 = 10¹² = 1000000000000"});
        row("VR 2,1023 rounded", Section::VR, 2, 1023, " 8.98846567431158E+307",
            {"VR2,1023 = 2¹⁰²³ = 8988465674…2112068608 (308 xifres)",
             "Valor exacte: "
             "8988465674311579538646525953945123668089884894711532863671504057886633790275048156635"
             "423"
             "8661203768010560056939935696678829394884407208311246423715319737062188883946712432742"
             "638"
             "1511098006230470597265414760425028844190753411712314407369565552704136185816752553422"
             "931"
             "49119973622969239858152417678164812112068608",
             "≈ 8.98846567431158E+307" + windowRounded});
        row("P 4", Section::P, 0, 4, " 24", {"P4 = 4! = 4·3·2·1 = 24"});
        row("P 1", Section::P, 0, 1, " 1", {"P1 = 1! = 1"});
        row("P 170", Section::P, 0, 170, " 7.25741561530799E+306",
            {"P170 = 170! = 170·169·…·1 = 7257415615…0000000000 (307 xifres)",
             "Valor exacte: " + factorial170, "≈ 7.25741561530799E+306" + windowRounded});
        // More digits than a double has: no window shows it, and the count
        // stays shortened.
        row("V 200,200 beyond a double", Section::V, 200, 200, "",
            {"V200,200 = 200·199·…·1 = 7886578673…0000000000 (375 xifres)"});
        row("C 5,2", Section::C, 5, 2, " 10", {"C5,2 = 5! / (2!·3!) = 120 / (2·6) = 10"});
        row("C 4,0, a coefficient of the row", Section::C, 4, 0, "",
            {"C4,0 = 4! / (0!·4!) = 24 / (1·24) = 1"});
        row("C 24,23 shown exactly", Section::C, 24, 23, " 24",
            {"C24,23 = 24! / (23!·1!) = 620448401733239439360000 / (25852016738884976640000·1) = "
             "24"});
        row("C 60,30", Section::C, 60, 30, " 1.18264581564861E+17",
            {"C60,30 = 60! / (30!·30!) = 8320987112…0000000000 (82 xifres) / "
             "(2652528598…8480000000 "
             "(33 xifres)·2652528598…8480000000 (33 xifres)) = 118264581564861424",
             "≈ 1.18264581564861E+17" + windowRounded});
        row("C 83,71 shown whole", Section::C, 83, 71, " 96851050941060",
            {"C83,71 = 83! / (71!·12!) = 3945523969…0000000000 (125 xifres) / "
             "(8504785885…0000000000 "
             "(102 xifres)·479001600) = 96851050941060"});
        row("C 2,5", Section::C, 2, 5, " 0",
            {"C2,5 = 0", "No es poden triar 5 elements diferents d'entre 2."});
        row("C 32767,2 from the largest factorials", Section::C, 32767, 2, " 536821761",
            {"C32767,2 = 32767! / (2!·32765!) = 2774928679…0000000000 (133730 xifres) / "
             "(2·2584590343…0000000000 (133721 xifres)) = 536821761"});
        row("CR 3,2", Section::CR, 3, 2, " 6",
            {"CR3,2 = (3+2−1)! / (2!·(3−1)!) = 4! / (2!·2!) = 24 / 4 = 6"});
        row("CR 1,3", Section::CR, 1, 3, " 1",
            {"CR1,3 = (1+3−1)! / (3!·(1−1)!) = 3! / (3!·0!) = 6 / 6 = 1"});
        row("CR 2,5", Section::CR, 2, 5, " 6",
            {"CR2,5 = (2+5−1)! / (5!·(2−1)!) = 6! / (5!·1!) = 720 / 120 = 6"});
        row("without a result box", Section::C, 60, 30, "",
            {"C60,30 = 60! / (30!·30!) = 8320987112…0000000000 (82 xifres) / "
             "(2652528598…8480000000 "
             "(33 xifres)·2652528598…8480000000 (33 xifres)) = 118264581564861424"});
    }

    void single_results()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(QString, shown);
        QFETCH(QStringList, lines);
        QCOMPARE(Lines(SingleResultWorking(section, m, n, shown.toStdString())), lines);
    }

    void parts_counts_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("PR 10;3,3,4")
            << 10 << QList<int>{3, 3, 4} << " 4200"
            << QStringList{"PR10;3,3,4 = 10! / (3!·3!·4!) = 3628800 / 864 = 4200"};
        QTest::newRow("one part") << 5 << QList<int>{5} << " 1"
                                  << QStringList{"PR5;5 = 5! / 5! = 120 / 120 = 1"};
        QTest::newRow("PR 170;85,85 rounded")
            << 170 << QList<int>{85, 85} << " 9.14484184513155E+49"
            << QStringList{"PR170;85,85 = 170! / (85!·85!) = 7257415615…0000000000 (307 xifres) / "
                           "7936075591…0000000000 (257 xifres) = 9144841845…6892788720 (50 xifres)",
                           "Valor exacte: 91448418451315549893681152591738975450186892788720",
                           "≈ 9.14484184513155E+49" + windowRounded};
    }

    void parts_counts()
    {
        QFETCH(int, m);
        QFETCH(QList<int>, parts);
        QFETCH(QString, shown);
        QFETCH(QStringList, lines);
        const std::vector<int> values(parts.begin(), parts.end());
        QCOMPARE(Lines(PartsCountWorking(m, values, shown.toStdString())), lines);
    }

    void binomial_rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("0") << 0 << QStringList{"(a+b)⁰ = 1"};
        QTest::newRow("1") << 1 << QStringList{"(a+b)¹ = a + b"};
        QTest::newRow("4") << 4 << QStringList{"(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴"};
        QTest::newRow("10, every term")
            << 10
            << QStringList{
                   "(a+b)¹⁰ = a¹⁰ + 10a⁹b + 45a⁸b² + 120a⁷b³ + 210a⁶b⁴ + 252a⁵b⁵ + 210a⁴b⁶ + "
                   "120a³b⁷ + 45a²b⁸ + 10ab⁹ + b¹⁰"};
        QTest::newRow("12, shortened")
            << 12
            << QStringList{"(a+b)¹² = a¹² + 12a¹¹b + 66a¹⁰b² + … + 66a²b¹⁰ + 12ab¹¹ + b¹²",
                           "Són 13 termes, un per a cada i = 0..12: C12,i·a¹²⁻ⁱ·bⁱ."};
        // Python's floats, in the formulas' order of operations, give the
        // window's coefficients: 23 of row 60 are not the exact ones.
        QTest::newRow("60, rounded in the window")
            << 60
            << QStringList{"(a+b)⁶⁰ = a⁶⁰ + 60a⁵⁹b + 1770a⁵⁸b² + … + 1770a²b⁵⁸ + 60ab⁵⁹ + b⁶⁰",
                           "Són 61 termes, un per a cada i = 0..60: C60,i·a⁶⁰⁻ⁱ·bⁱ.",
                           "Els coeficients són els exactes; la llista de la finestra en mostra 23 "
                           "d'arrodonits."};
    }

    void binomial_rows()
    {
        QFETCH(int, n);
        QFETCH(QStringList, lines);
        QCOMPARE(Lines(BinomialRowWorking(n)), lines);
    }

    void rejected_requests_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::newRow("V m < n") << Section::V << 2 << 5;
        QTest::newRow("V n = 0") << Section::V << 5 << 0;
        QTest::newRow("VR m = 0") << Section::VR << 0 << 3;
        QTest::newRow("P n = 0") << Section::P << 0 << 0;
        QTest::newRow("C m = 0") << Section::C << 0 << 2;
        QTest::newRow("C n < 0") << Section::C << 5 << -1;
        QTest::newRow("CR n = 0") << Section::CR << 5 << 0;
    }

    void rejected_requests()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        QVERIFY_THROWS_EXCEPTION(std::domain_error, SingleResultWorking(section, m, n, ""));
    }

    void rejected_parts()
    {
        const std::vector<int> sumTooSmall{2, 2};
        QVERIFY_THROWS_EXCEPTION(std::domain_error, PartsCountWorking(5, sumTooSmall, ""));
        const std::vector<int> zeroPart{5, 0};
        QVERIFY_THROWS_EXCEPTION(std::domain_error, PartsCountWorking(5, zeroPart, ""));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, PartsCountWorking(5, {}, ""));
        const std::vector<int> tenParts(10, 1);
        QVERIFY_THROWS_EXCEPTION(std::domain_error, PartsCountWorking(10, tenParts, ""));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, BinomialRowWorking(-1));
    }
};

QTEST_APPLESS_MAIN(tst_Working)
#include "tst_working.moc"
