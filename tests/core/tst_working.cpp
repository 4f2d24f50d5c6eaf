/*
 * Checks the written workings of the counts, step by step, against literal lines, digests of very
 * long numbers and a Pascal's triangle built here. A table slot supplies rows to the slot of the
 * same name, which passes section, operands and the result box's text to Working, or calls a
 * function that appends to a std::string, and compares the lines as a QStringList. Requests
 * outside the accepted ranges must throw std::domain_error. The tests share only constants and the
 * Lines helper, so they can run in any order.
 */
#include "core/sections.h"
#include "core/working.h"

#include "lines.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace Tovan;

// Lets a Section travel through QVariant as a column of the test tables; it has to come before the
// first addColumn<Section>.
Q_DECLARE_METATYPE(Tovan::Section)

namespace {

// Ends the ≈ line, which is expected just where the result box's text has lost digits of the exact
// count.
const QString windowRounded = QStringLiteral(" (el resultat arrodonit de la finestra)");

// 170!, as Python's math.factorial gives it.
const QString factorial170 = QStringLiteral(
    "725741561530799896739672821112926311471699168129645137654357779890056184340170615785235074"
    "924261745951149099123783852077666602256544275302532890077320751090240043028005829560396661"
    "259965825710439855829425756896631343961226257109494680671120556888045719334021266145280000"
    "0000000000000000000000000000000000000");

// The lines that a working of one section appends to a text.
template <typename AppendWorking> QStringList Lines(AppendWorking appendWorking)
{
    // Starting from an empty text makes the returned lines those of this one call and nothing
    // else.
    std::string text;
    appendWorking(text);
    return Texts(WorkingLines(text));
}

} // namespace

// Holds no state between slots: each one builds its own text or request.
class tst_Working : public QObject {
    Q_OBJECT

private slots:
    void shortened_numbers_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "120"
                               << "120";
        // The limit from both sides: 24 digits stay whole and 25 are cut.
        QTest::newRow("24 digits, the longest kept whole") << "123456789012345678901234"
                                                           << "123456789012345678901234";
        // The first ten and the last ten digits are kept, so here just the middle 12345 gives way
        // to the ellipsis, and the count in brackets is that of the whole number.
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
        // A shown text starts with a blank, which must not be doubled in the ≈ line: "
        // 7.25741561530799E+306" is expected there as "≈ 7.25741561530799E+306".
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("lines");
        auto row = [](const char *tag, Section s, int m, int n, const char *shown,
                      const QStringList &lines) {
            // Qt Test stores a streamed const char * as a QString, so shown fits its column
            // without a conversion here.
            QTest::newRow(tag) << s << m << n << shown << lines;
        };
        row("V 5,2", Section::V, 5, 2, " 20", {"V5,2 = 5·4 = 20"});
        // A single factor is already the result, so the chain stops at 5 instead of repeating it
        // as "5 = 5".
        row("V n = 1", Section::V, 5, 1, " 5", {"V5,1 = 5"});
        row("V n = m", Section::V, 6, 6, " 720", {"V6,6 = 6·5·4·3·2·1 = 720"});
        row("V 8 factors whole", Section::V, 8, 8, " 40320", {"V8,8 = 8·7·6·5·4·3·2·1 = 40320"});
        // Up to eight factors are written out; from nine on, the first two and the last stand for
        // the product.
        row("V 9 factors shortened", Section::V, 9, 9, " 362880", {"V9,9 = 9·8···1 = 362880"});
        row("V 32767,2", Section::V, 32767, 2, " 1073643522",
            {"V32767,2 = 32767·32766 = 1073643522"});
        row("VR 2,3", Section::VR, 2, 3, " 8", {"VR2,3 = 2³ = 8"});
        row("VR n = 1", Section::VR, 3, 1, " 3", {"VR3,1 = 3¹ = 3"});
        row("VR 10,12", Section::VR, 10, 12, " 1000000000000", {"VR10,12 = 10¹² = 1000000000000"});
        // All three lines appear: the count has 308 digits, so the chain shortens it and a second
        // line gives it whole, and the result box rounds it, so a third line quotes that text.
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
        // P takes its operand from n, and m is left at 0. The factorial is a step of its own
        // before the product.
        row("P 4", Section::P, 0, 4, " 24", {"P4 = 4! = 4·3·2·1 = 24"});
        // The product of 1! and its value are both 1, and the repeated step is written once.
        row("P 1", Section::P, 0, 1, " 1", {"P1 = 1! = 1"});
        row("P 170", Section::P, 0, 170, " 7.25741561530799E+306",
            {"P170 = 170! = 170·169···1 = 7257415615…0000000000 (307 xifres)",
             "Valor exacte: " + factorial170, "≈ 7.25741561530799E+306" + windowRounded});
        // The textbook's example: the larger factorial cancelled first.
        row("C 52,5", Section::C, 52, 5, " 2598960",
            {"C52,5 = 52! / (5!·47!) = 52·51·50·49·48 / 5! = 311875200 / 120 = 2598960"});
        // Of 2! and 3! the larger is cancelled against 5!, which leaves 5·4 over 2!, then 20 / 2,
        // then 10.
        row("C 5,2", Section::C, 5, 2, " 10", {"C5,2 = 5! / (2!·3!) = 5·4 / 2! = 20 / 2 = 10"});
        // Over 1! the step with both products worked out, 5 / 1, is left out, since it would say
        // nothing that 5 / 1! does not.
        row("C n = 1", Section::C, 5, 1, " 5", {"C5,1 = 5! / (1!·4!) = 5 / 1! = 5"});
        // Cancelling 5! leaves no factor above, so the chain goes straight from the factorials to
        // 1.
        row("C n = m", Section::C, 5, 5, " 1", {"C5,5 = 5! / (5!·0!) = 1"});
        row("C 170,170", Section::C, 170, 170, " 1", {"C170,170 = 170! / (170!·0!) = 1"});
        // m − n is the smaller one: 24 over 1!, not two 24-digit factorials.
        row("C 24,23", Section::C, 24, 23, " 24", {"C24,23 = 24! / (23!·1!) = 24 / 1! = 24"});
        // Products of more than 24 digits are not written out.
        row("C 60,30", Section::C, 60, 30, " 1.18264581564861E+17",
            {"C60,30 = 60! / (30!·30!) = 60·59···31 / 30! = 118264581564861424",
             "≈ 1.18264581564861E+17" + windowRounded});
        // The numerator has 23 digits and is therefore written out. The count fits whole in the
        // result box, so no ≈ line follows, unlike C 60,30, whose 18 digits were rounded there.
        // Neither has a "Valor exacte" line, since both counts already stand whole in the chain.
        row("C 83,71 shown whole", Section::C, 83, 71, " 96851050941060",
            {"C83,71 = 83! / (71!·12!) = 83·82···72 / 12! = 46391808362449245696000 / 479001600 "
             "= 96851050941060"});
        // More elements asked for than there are is a valid request for C: the count is 0 and a
        // sentence explains it. The same operands make V throw.
        row("C n > m", Section::C, 2, 5, " 0",
            {"C2,5 = 0", "No es poden triar 5 elements diferents d'entre 2."});
        row("C 32767,2", Section::C, 32767, 2, " 536821761",
            {"C32767,2 = 32767! / (2!·32765!) = 32767·32766 / 2! = 1073643522 / 2 = 536821761"});
        // CR is worked out as C of m+n−1 elements: 3+2−1 = 4 and 3−1 = 2 turn it into 4! /
        // (2!·2!). The formula with the operands put in comes first, then the same steps as for C.
        row("CR 3,2", Section::CR, 3, 2, " 6",
            {"CR3,2 = (3+2−1)! / (2!·(3−1)!) = 4! / (2!·2!) = 4·3 / 2! = 12 / 2 = 6"});
        row("CR n = 1", Section::CR, 5, 1, " 5",
            {"CR5,1 = (5+1−1)! / (1!·(5−1)!) = 5! / (1!·4!) = 5 / 1! = 5"});
        // With m = 1 the second factorial is 0! and the first equals the numerator, so everything
        // cancels to 1.
        row("CR m = 1", Section::CR, 1, 3, " 1",
            {"CR1,3 = (1+3−1)! / (3!·(1−1)!) = 3! / (3!·0!) = 1"});
        // n may exceed m here, as elements repeat. Now n! is the larger factorial and is the one
        // cancelled, which leaves 6 over 1!.
        row("CR n > m", Section::CR, 2, 5, " 6",
            {"CR2,5 = (2+5−1)! / (5!·(2−1)!) = 6! / (5!·1!) = 6 / 1! = 6"});
        row("CR 32766,1", Section::CR, 32766, 1, " 32766",
            {"CR32766,1 = (32766+1−1)! / (1!·(32766−1)!) = 32766! / (1!·32765!) = 32766 / 1! = "
             "32766"});
        row("CR 4,6", Section::CR, 4, 6, " 84",
            {"CR4,6 = (4+6−1)! / (6!·(4−1)!) = 9! / (6!·3!) = 9·8·7 / 3! = 504 / 6 = 84"});
        // Products of more than twelve digits, the longest of 24 written and
        // one of 25 left out: 35·34···21 is 4247252019 then 052922880000.
        row("C 35,15, a zero in the middle of a product", Section::C, 35, 15, " 3247943160",
            {"C35,15 = 35! / (15!·20!) = 35·34···21 / 15! = 4247252019052922880000 / "
             "1307674368000 = 3247943160"});
        row("C 34,17, a numerator of 24 digits", Section::C, 34, 17, " 2333606220",
            {"C34,17 = 34! / (17!·17!) = 34·33···18 / 17! = 830034394580628357120000 / "
             "355687428096000 = 2333606220"});
        // One digit past the limit, the step with the products worked out disappears entirely
        // instead of being shortened, and the count follows the cancelled fraction directly.
        row("C 35,17, a numerator of 25 digits", Section::C, 35, 17, " 4537567650",
            {"C35,17 = 35! / (17!·18!) = 35·34···19 / 17! = 4537567650"});
        // An empty shown text means there is nothing to compare with, so the ≈ line is missing
        // although the count has 18 digits.
        row("without a result box", Section::C, 60, 30, "",
            {"C60,30 = 60! / (30!·30!) = 60·59···31 / 30! = 118264581564861424"});
    }

    void single_results()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(QString, shown);
        QFETCH(QStringList, lines);
        // Whole lists are compared, so a line too many or too few fails as well as a wrong one.
        QCOMPARE(Texts(Working(SectionOf(section), {m, n, {}}, shown.toStdString())), lines);
    }

    // A sheet's workings follow one another in one text: each is appended
    // whole after what the text holds, its steps compared with its own.
    void workings_are_appended_to_the_text()
    {
        // The text already holds the very line that is appended next. It must be written again,
        // since a step may be dropped only for repeating one of its own working.
        std::string text = "P1 = 1! = 1\n";
        AppendWorking(SectionOf(Section::P), {0, 1, {}}, "", text);
        AppendWorking(SectionOf(Section::V), {5, 1, {}}, " 5", text);
        QCOMPARE(QString::fromStdString(text),
                 QStringLiteral("P1 = 1! = 1\nP1 = 1! = 1\nV5,1 = 5\n"));
    }

    // C's working for n = 0 as well, which no request of C takes: a
    // coefficient of the row.
    void a_coefficient_of_the_row_is_worked_out_as_c()
    {
        // With n = 0 the larger factorial is 4! itself, so nothing is left of the fraction and the
        // chain ends in 1 at once.
        QCOMPARE(Lines([](std::string &text) { CombinationsWorking(4, 0, "1", "", text); }),
                 QStringList{"C4,0 = 4! / (0!·4!) = 1"});
    }

    // Beyond a double the count follows in full all the same. Its digits are
    // those of Python's math.comb and math.perm, by their SHA-256.
    void the_limits_data()
    {
        // A digest stands in for the digits, as the longest count here has 133730 of them.
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("chain");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QByteArray>("sha256");
        // The two lower factorials differ by one. The larger, 16384!, is cancelled, so the product
        // runs from 32767 down to 16385 over 16383!.
        QTest::newRow("C 32767,16383")
            << Section::C << 32767 << 16383
            << "C32767,16383 = 32767! / (16383!·16384!) = 32767·32766···16385 / 16383! = "
               "3119462019…3531838755 (9862 xifres)"
            << 9862
            << QByteArray("f31064fec29bfc55e6b87ee917c1ea4fa4250b74f2bcc17e37ea452ae3a0341d");
        QTest::newRow("P 32767") << Section::P << 0 << 32767
                                 << "P32767 = 32767! = 32767·32766···1 = 2774928679…0000000000 "
                                    "(133730 xifres)"
                                 << 133730
                                 << QByteArray("6d630ccc98061368529f1a204a6cbdb2878d36b722d8a7af7"
                                               "a042928d10cbb6b");
        QTest::newRow("V 200,200")
            << Section::V << 200 << 200
            << "V200,200 = 200·199···1 = 7886578673…0000000000 (375 xifres)" << 375
            << QByteArray("aa0c5f330696a83ce09240c8ecf1e638d616ffcf3b41573ff"
                          "a17775fecafa09b");
    }

    void the_limits()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(QString, chain);
        QFETCH(int, digits);
        QFETCH(QByteArray, sha256);
        const QStringList lines = Texts(Working(SectionOf(section), {m, n, {}}, ""));
        // The empty shown text rules out a ≈ line, which leaves the chain and the exact value. The
        // size is checked before the indexing below, because a failed QCOMPARE leaves the slot.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], chain);
        const QString exact = QStringLiteral("Valor exacte: ");
        QVERIFY(lines[1].startsWith(exact));
        // The digest covers the digits alone, so the label is cut off first. Digits take one byte
        // each in Latin-1, which makes the size below a count of digits.
        const QByteArray count = lines[1].mid(exact.size()).toLatin1();
        QCOMPARE(count.size(), digits);
        // toHex gives lower-case letters, and the expected digests have to be written the same
        // way.
        QCOMPARE(QCryptographicHash::hash(count, QCryptographicHash::Sha256).toHex(), sha256);
    }

    // Every C(m,n) and CR(m,n) of up to 66 elements (their counts fit in 64
    // bits): the working ends in the count of Pascal's triangle, and no
    // number of more than 24 digits stands in it.
    void every_small_working_ends_in_its_count()
    {
        // The largest entry, C(66,33), is about 7.2·10¹⁸, under the 1.8·10¹⁹ that a quint64 can
        // hold, so no sum below overflows.
        constexpr int most = 66;
        std::vector<std::vector<quint64>> pascal(most + 1);
        for (int m = 0; m <= most; ++m) {
            // Filling the row with ones sets both edges; the inner loop replaces the rest and does
            // not run for rows 0 and 1, so row −1 is never read. Row 3, 1 3 3 1, gives 1+3 = 4 and
            // 3+3 = 6 for row 4.
            pascal[m].assign(static_cast<std::size_t>(m + 1), 1);
            for (int n = 1; n < m; ++n)
                pascal[m][n] = pascal[m - 1][n - 1] + pascal[m - 1][n];
        }
        // The counts themselves have at most 20 digits here, so a match can only come from an
        // intermediate product that should have been left out.
        const QRegularExpression longNumber(QStringLiteral("\\d{25,}"));
        // Looks at the first line alone, which is the chain; the sentence that follows a count of
        // 0 is not examined.
        const auto check = [&](Section section, int m, int n, quint64 count) {
            // C(m,0), which no request of C takes, as a line of row m.
            const QString chain =
                (n == 0 ? Lines([m](std::string &text) { BinomialLineWorking(m, 0, "", text); })
                        : Texts(Working(SectionOf(section), {m, n, {}}, "")))[0];
            const QString tag = QStringLiteral("%1, %2: %3").arg(m).arg(n).arg(chain);
            // The sign in front of the number matters: without it a chain ending in 16 would pass
            // for a count of 6.
            QVERIFY2(chain.endsWith(QStringLiteral(" = %1").arg(count)), qPrintable(tag));
            QVERIFY2(!chain.contains(longNumber), qPrintable(tag));
        };
        // Running n two past m covers the zero counts too; the condition keeps those from reading
        // beyond the end of row m.
        for (int m = 1; m <= most; ++m)
            for (int n = 0; n <= m + 2; ++n)
                check(Section::C, m, n, n <= m ? pascal[m][n] : 0);
        // CR(m,n) equals C(m+n−1,n), so the bound on m+n−1 keeps the row inside the triangle.
        // CR(3,2), for instance, is read from row 4 at place 2, which is 6.
        for (int m = 1; m <= most; ++m)
            for (int n = 1; m + n - 1 <= most; ++n)
                check(Section::CR, m, n, pascal[m + n - 1][n]);
    }

    void parts_counts_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("lines");
        // The largest part's 4! is cancelled, which leaves 10 down to 5, or 151200, over 3!·3! =
        // 36. The remaining parts keep the order of the request.
        QTest::newRow("PR 10;3,3,4")
            << 10 << QList<int>{3, 3, 4} << " 4200"
            << QStringList{"PR10;3,3,4 = 10! / (3!·3!·4!) = 10·9·8·7·6·5 / (3!·3!) = 151200 / 36 "
                           "= 4200"};
        // The largest part cancelled: one of the two 4!.
        QTest::newRow("PR 11;1,4,4,2")
            << 11 << QList<int>{1, 4, 4, 2} << " 34650"
            << QStringList{"PR11;1,4,4,2 = 11! / (1!·4!·4!·2!) = 11·10·9·8·7·6·5 / (1!·4!·2!) = "
                           "1663200 / 48 = 34650"};
        // A single factorial below the line takes no brackets, and cancelling it leaves 1.
        QTest::newRow("a part equal to m")
            << 5 << QList<int>{5} << " 1" << QStringList{"PR5;5 = 5! / 5! = 1"};
        QTest::newRow("over 1!") << 5 << QList<int>{4, 1} << " 5"
                                 << QStringList{"PR5;4,1 = 5! / (4!·1!) = 5 / 1! = 5"};
        // Nine parts is the most that is accepted. One 1! is cancelled, so the product stops at 2
        // and has eight factors, few enough to be written whole, over the eight 1! that remain.
        QTest::newRow("nine parts")
            << 9 << QList<int>(9, 1) << " 362880"
            << QStringList{"PR9;1,1,1,1,1,1,1,1,1 = 9! / (1!·1!·1!·1!·1!·1!·1!·1!·1!) = "
                           "9·8·7·6·5·4·3·2 / (1!·1!·1!·1!·1!·1!·1!·1!) = 362880"};
        QTest::newRow("PR 170;85,85 rounded")
            << 170 << QList<int>{85, 85} << " 9.14484184513156E+49"
            << QStringList{"PR170;85,85 = 170! / (85!·85!) = 170·169···86 / 85! = "
                           "9144841845…6892788720 (50 xifres)",
                           "Valor exacte: 91448418451315549893681152591738975450186892788720",
                           "≈ 9.14484184513156E+49" + windowRounded};
    }

    void parts_counts()
    {
        QFETCH(int, m);
        QFETCH(QList<int>, parts);
        QFETCH(QString, shown);
        QFETCH(QStringList, lines);
        // The request holds its parts in a std::vector, so the QList of the column is copied. PR
        // does not use n, which is passed as 0.
        const std::vector<int> values(parts.begin(), parts.end());
        QCOMPARE(Texts(Working(SectionOf(Section::PR), {m, 0, values}, shown.toStdString())),
                 lines);
    }

    void binomial_rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("lines");
        // The power 0 is written out, yet the row is just its one term, with neither a nor b.
        QTest::newRow("0") << 0 << QStringList{"(a+b)⁰ = 1"};
        // Coefficients and exponents of 1 are not written, and neither is a letter to the power 0:
        // a + b, not 1a¹b⁰ + 1a⁰b¹.
        QTest::newRow("1") << 1 << QStringList{"(a+b)¹ = a + b"};
        QTest::newRow("4") << 4 << QStringList{"(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴"};
        QTest::newRow("10, every term")
            << 10
            << QStringList{
                   "(a+b)¹⁰ = a¹⁰ + 10a⁹b + 45a⁸b² + 120a⁷b³ + 210a⁶b⁴ + 252a⁵b⁵ + 210a⁴b⁶ + "
                   "120a³b⁷ + 45a²b⁸ + 10ab⁹ + b¹⁰"};
        // Three terms are kept at either end, and a sentence then gives the number of terms, n + 1
        // = 13, and the general term with this n put in.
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
        QCOMPARE(Lines([n](std::string &text) { BinomialRowWorking(n, text); }), lines);
    }

    void rejected_requests_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        // Throws for V, whereas C with the same operands answers 0.
        QTest::newRow("V m < n") << Section::V << 2 << 5;
        QTest::newRow("V n = 0") << Section::V << 5 << 0;
        QTest::newRow("VR m = 0") << Section::VR << 0 << 3;
        // m is 0 in valid requests of P as well, so the rejection rests on n alone.
        QTest::newRow("P n = 0") << Section::P << 0 << 0;
        // An empty set is refused even though n > m otherwise gives C a count of 0.
        QTest::newRow("C m = 0") << Section::C << 0 << 2;
        QTest::newRow("C n < 0") << Section::C << 5 << -1;
        QTest::newRow("CR n = 0") << Section::CR << 5 << 0;
    }

    void rejected_requests()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        // Passes only if std::domain_error or a class derived from it is thrown; a working
        // returned normally fails the row.
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Working(SectionOf(section), {m, n, {}}, ""));
    }

    void rejected_parts()
    {
        // The parts must add up to m, and 2 + 2 falls short of 5.
        const std::vector<int> sumTooSmall{2, 2};
        QVERIFY_THROWS_EXCEPTION(std::domain_error,
                                 Working(SectionOf(Section::PR), {5, 0, sumTooSmall}, ""));
        // The sum is right, 5 + 0 = 5, so the zero part alone is the reason for the rejection.
        const std::vector<int> zeroPart{5, 0};
        QVERIFY_THROWS_EXCEPTION(std::domain_error,
                                 Working(SectionOf(Section::PR), {5, 0, zeroPart}, ""));
        QVERIFY_THROWS_EXCEPTION(std::domain_error,
                                 Working(SectionOf(Section::PR), {5, 0, std::vector<int>{}}, ""));
        // Ten ones do add up to 10, which leaves the number of parts as the reason; nine ones are
        // accepted in the table above.
        const std::vector<int> tenParts(10, 1);
        QVERIFY_THROWS_EXCEPTION(std::domain_error,
                                 Working(SectionOf(Section::PR), {10, 0, tenParts}, ""));
        // The row's function is called directly and needs a text to append to. Its least valid
        // power is 0.
        std::string text;
        QVERIFY_THROWS_EXCEPTION(std::domain_error, BinomialRowWorking(-1, text));
    }

    // The request as a worksheet's heading names it, in the working's own
    // notation.
    void request_notation_data()
    {
        // The expected texts are what a chain has before its first equals sign, so a heading and
        // its working name the request alike.
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<std::vector<int>>("parts");
        QTest::addColumn<QString>("notation");
        QTest::newRow("V") << Section::V << 12 << 3 << std::vector<int>{} << "V12,3";
        QTest::newRow("VR") << Section::VR << 3 << 2 << std::vector<int>{} << "VR3,2";
        QTest::newRow("P, n alone") << Section::P << 0 << 5 << std::vector<int>{} << "P5";
        // n does not appear for PR: m comes first and the parts follow the semicolon in the order
        // given.
        QTest::newRow("PR, its parts")
            << Section::PR << 11 << 0 << std::vector<int>{1, 4, 4, 2} << "PR11;1,4,4,2";
        QTest::newRow("C") << Section::C << 52 << 5 << std::vector<int>{} << "C52,5";
        QTest::newRow("CR") << Section::CR << 3 << 2 << std::vector<int>{} << "CR3,2";
        // The row uses n alone, written as a superscript power of (a+b).
        QTest::newRow("the row") << Section::Row << 0 << 14 << std::vector<int>{} << "(a+b)¹⁴";
    }

    void request_notation()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(std::vector<int>, parts);
        QFETCH(QString, notation);
        QCOMPARE(QString::fromStdString(RequestNotation(SectionOf(section), {m, n, parts})),
                 notation);
    }
};

// Runs without an application object, as nothing here needs an event loop or a window.
QTEST_APPLESS_MAIN(tst_Working)
#include "tst_working.moc"
