/*
 * Checks the written working of a count: formula, heading, numbered arrangements and pages of
 * them, in Catalan. The helpers first make a ShownCount, by running a Request on a fresh
 * CalculatorState or, for the binomial row, by setting OperandN directly. The tests pass it to the
 * text functions, whose lines Texts turns into string lists for comparison. An optional index
 * picks one line of the binomial row; without it the row has no arrangements to list.
 */
#include "core/calculationtext.h"

#include "lines.h"

#include <QTest>

using namespace Tovan;

namespace {

// The state a request leaves, for the count it showed.
ShownCount Single(Section section, const char *m, const char *n)
{
    // Request fills the state that ShownCountOf then reads together with the result text, so it
    // has to run first. A warning ends the program through qFatal, since QVERIFY returns without a
    // value and cannot stand in a function that returns one.
    CalculatorState state;
    const Outcome outcome = Request(SectionOf(section), {m, n, {}}, state);
    if (outcome.warning)
        qFatal("the request %s %s fails", m, n);
    return ShownCountOf(SectionOf(section), state, outcome.resultText);
}

ShownCount Parts(const char *m, const std::vector<std::string> &lines)
{
    CalculatorState state;
    // The middle operand stays empty: the parts travel as lines, one number in each, and m is
    // their total.
    const Outcome outcome = Request(SectionOf(Section::PR), {m, {}, lines}, state);
    if (outcome.warning)
        qFatal("the parts request fails");
    return ShownCountOf(SectionOf(Section::PR), state, outcome.resultText);
}

ShownCount Row(int n)
{
    CalculatorState state;
    // No Request is run: OperandN alone describes the row, and the result text is empty because a
    // row has no single count.
    state.OperandN = static_cast<std::int16_t>(n);
    return ShownCountOf(SectionOf(Section::Row), state, {});
}

} // namespace

class tst_CalculationText : public QObject {
    Q_OBJECT

private slots:
    void few_arrangements_are_listed_and_numbered()
    {
        QCOMPARE(Texts(CalculationLines(Single(Section::C, "5", "2"))),
                 (QStringList{"C5,2 = 5! / (2!·3!) = 5·4 / 2! = 20 / 2 = 10", "",
                              "Les 10 agrupacions, en l'ordre del diccionari:", "1. {a, b}",
                              "2. {a, c}", "3. {a, d}", "4. {a, e}", "5. {b, c}", "6. {b, d}",
                              "7. {b, e}", "8. {c, d}", "9. {c, e}", "10. {d, e}"}));
        QCOMPARE(Texts(CalculationLines(Parts("4", {"2", "2"}))),
                 (QStringList{"PR4;2,2 = 4! / (2!·2!) = 4·3 / 2! = 12 / 2 = 6", "",
                              "Les 6 agrupacions, en l'ordre del diccionari:", "1. aabb", "2. abab",
                              "3. abba", "4. baab", "5. baba", "6. bbaa"}));
        QCOMPARE(Texts(CalculationLines(Single(Section::VR, "3", "1"))),
                 (QStringList{"VR3,1 = 3¹ = 3", "", "Les 3 agrupacions, en l'ordre del diccionari:",
                              "1. a", "2. b", "3. c"}));
        QCOMPARE(Texts(CalculationLines(Single(Section::P, "", "1"))),
                 (QStringList{"P1 = 1! = 1", "", "L'única agrupació:", "1. a"}));
        // With no arrangement the formula ends in 0, a sentence tells why, and no list heading
        // follows.
        QCOMPARE(Texts(CalculationLines(Single(Section::C, "2", "5"))),
                 (QStringList{"C2,5 = 0", "No es poden triar 5 elements diferents d'entre 2.", "",
                              "No hi ha cap agrupació."}));
    }

    // Up to 10,000 are listed; from 10,001 on only counted.
    void the_limit_of_the_list()
    {
        const QStringList tenThousand = Texts(CalculationLines(Single(Section::VR, "10", "4")));
        // Three lines stand before the members: the working, an empty line and the heading. VR10,4
        // has 10⁴ = 10000 members, exactly the limit, and its last is j, the tenth letter, four
        // times.
        QCOMPARE(tenThousand.size(), 3 + 10000);
        QCOMPARE(tenThousand.at(2),
                 QStringLiteral("Les 10000 agrupacions, en l'ordre del diccionari:"));
        QCOMPARE(tenThousand.last(), QStringLiteral("10000. jjjj"));
        QCOMPARE(
            Texts(CalculationLines(Single(Section::C, "10001", "1"))),
            (QStringList{"C10001,1 = 10001! / (1!·10000!) = 10001 / 1! = 10001", "",
                         "Hi ha 10001 agrupacions: com que en passen de 10000, no es llisten."}));
        const QStringList p170 = Texts(CalculationLines(Single(Section::P, "", "170")));
        // A count this long is shortened to its first ten and last ten digits with the number of
        // digits, here 307.
        QCOMPARE(p170.last(),
                 QStringLiteral("Hi ha 7257415615…0000000000 (307 xifres) agrupacions: "
                                "com que en passen de 10000, no es llisten."));
    }

    // The choices of a line are the factors that give b, by their
    // positions: no letter of them is the a or b of (a+b).
    void the_row_and_its_current_line()
    {
        const QString choices42 = QStringLiteral(
            "C4,2 compta les maneres de triar 2 dels 4 factors de (a+b)⁴, numerats de l'1 al 4: "
            "dels triats es pren la b, i dels altres, la a.");
        QCOMPARE(Texts(CalculationLines(Row(4))),
                 QStringList{"(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴"});
        QCOMPARE(Texts(CalculationLines(Row(4), 2)),
                 (QStringList{"(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴", "",
                              "C4,2 = 4! / (2!·2!) = 4·3 / 2! = 12 / 2 = 6", choices42, "",
                              "Les 6 agrupacions, en l'ordre del diccionari:",
                              "1. {1, 2}: b b a a → a²b²", "2. {1, 3}: b a b a → a²b²",
                              "3. {1, 4}: b a a b → a²b²", "4. {2, 3}: a b b a → a²b²",
                              "5. {2, 4}: a b a b → a²b²", "6. {3, 4}: a a b b → a²b²"}));
        QCOMPARE(
            Texts(CalculationLines(Row(4), 0)),
            (QStringList{"(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴", "", "C4,0 = 4! / (0!·4!) = 1",
                         "C4,0 compta les maneres de triar 0 dels 4 factors de (a+b)⁴, "
                         "numerats de l'1 al 4: dels triats es pren la b, i dels altres, la a.",
                         "", "L'única agrupació:", "1. {}: a a a a → a⁴"}));
        // The row's last line, i = n: all n factors give b.
        QCOMPARE(
            Texts(CalculationLines(Row(4), 4)),
            (QStringList{"(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴", "", "C4,4 = 4! / (4!·0!) = 1",
                         "C4,4 compta les maneres de triar 4 dels 4 factors de (a+b)⁴, "
                         "numerats de l'1 al 4: dels triats es pren la b, i dels altres, la a.",
                         "", "L'única agrupació:", "1. {1, 2, 3, 4}: b b b b → b⁴"}));
        // The coefficient's line names the list's rounded value.
        const QStringList row60 = Texts(CalculationLines(Row(60), 30));
        // C60,30 has 18 digits, beyond what the list writes plainly, so the rounded value seen
        // there is given beside the exact working.
        QVERIFY(row60.contains("≈ 1.18264581564861E+17 (el resultat arrodonit de la finestra)"));
        // Row 4 has the indices 0 to 4; an index of 5 is treated as if none were given.
        QCOMPARE(Texts(CalculationLines(Row(4), 5)), Texts(CalculationLines(Row(4))));
    }

    // A page asks for the working and the heading, then the arrangements a
    // page at a time, numbered as in the whole list; past the limit too.
    void the_arrangements_in_pages()
    {
        // The head holds the lines up to the heading, without the arrangements; listed tells
        // whether the full list follows, and arrangements holds their number.
        const CalculationHead c52 = CalculationHeadOf(Single(Section::C, "5", "2"));
        QCOMPARE(Texts(c52.lines), (QStringList{"C5,2 = 5! / (2!·3!) = 5·4 / 2! = 20 / 2 = 10", "",
                                                "Les 10 agrupacions, en l'ordre del diccionari:"}));
        QVERIFY(c52.listed);
        QVERIFY(c52.arrangements && *c52.arrangements == 10);
        // The last two arguments are the start, counted from 0, and the most lines wanted:
        // starting at 3 gives the number 4 first.
        QCOMPARE(Texts(ArrangementLines(Single(Section::C, "5", "2"), std::nullopt, 3, 4)),
                 (QStringList{"4. {a, e}", "5. {b, c}", "6. {b, d}", "7. {b, e}"}));
        // The last page stops at the last one; a page beyond it is empty.
        QCOMPARE(Texts(ArrangementLines(Single(Section::C, "5", "2"), std::nullopt, 8, 5)),
                 (QStringList{"9. {c, e}", "10. {d, e}"}));
        QCOMPARE(Texts(ArrangementLines(Single(Section::C, "5", "2"), std::nullopt, 10, 5)),
                 QStringList{});
        // P 12: 479001600 orderings, not listed by the window, a page of them.
        const CalculationHead p12 = CalculationHeadOf(Single(Section::P, "", "12"));
        // 12! is above the limit, so listed is false, yet a page can still be asked for: the limit
        // binds the whole list, not the pages.
        QVERIFY(!p12.listed);
        QCOMPARE(p12.lines.back(), std::string("Hi ha 479001600 agrupacions: com que en passen "
                                               "de 10000, no es llisten."));
        QVERIFY(p12.arrangements && *p12.arrangements == 479001600);
        QCOMPARE(Texts(ArrangementLines(Single(Section::P, "", "12"), std::nullopt, 0, 2)),
                 (QStringList{"1. abcdefghijkl", "2. abcdefghijlk"}));
        // 10000 = 1·7! + 6·6! + 5·5! + 1·4! + 2·3! + 2·2!: the letters left at
        // those places, after abcd.
        QCOMPARE(Texts(ArrangementLines(Single(Section::P, "", "12"), std::nullopt, 10000, 1)),
                 (QStringList{"10001. abcdflkgijeh"}));
        // The row's line: its choices; the row alone counts none.
        const CalculationHead row4 = CalculationHeadOf(Row(4), 2);
        QCOMPARE(row4.lines.back(), std::string("Les 6 agrupacions, en l'ordre del diccionari:"));
        QCOMPARE(Texts(ArrangementLines(Row(4), 2, 5, 10)),
                 QStringList{"6. {3, 4}: a a b b → a²b²"});
        // No value at all, which differs from the 0 that an impossible choice gives below.
        QVERIFY(!CalculationHeadOf(Row(4)).arrangements);
        QCOMPARE(Texts(ArrangementLines(Row(4), std::nullopt, 0, 10)), QStringList{});
        // Pages one after another go on where the last one ended; a page
        // before that starts again from the first arrangement.
        ArrangementPages pages(Single(Section::C, "5", "2"), std::nullopt);
        // The object keeps its place between calls. After starts 0 and 3 the walk stands at 5;
        // start 7 skips two, start 1 lies behind and begins afresh, start 9 goes forward again and
        // stops at the tenth, and start 10 finds nothing.
        QCOMPARE(Texts(pages.page(0, 3)), (QStringList{"1. {a, b}", "2. {a, c}", "3. {a, d}"}));
        QCOMPARE(Texts(pages.page(3, 2)), (QStringList{"4. {a, e}", "5. {b, c}"}));
        QCOMPARE(Texts(pages.page(7, 1)), QStringList{"8. {c, d}"});
        QCOMPARE(Texts(pages.page(1, 1)), QStringList{"2. {a, c}"});
        QCOMPARE(Texts(pages.page(9, 5)), QStringList{"10. {d, e}"});
        QCOMPARE(Texts(pages.page(10, 5)), QStringList{});
        ArrangementPages rowPages(Row(4), std::nullopt);
        QCOMPARE(Texts(rowPages.page(0, 3)), QStringList{});
        // Nothing to list: counted as none.
        const CalculationHead none = CalculationHeadOf(Single(Section::C, "2", "5"));
        QVERIFY(!none.listed);
        QVERIFY(none.arrangements && *none.arrangements == 0);
    }

    void operands_still_in_the_boxes_data()
    {
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("n");
        QTest::addColumn<bool>("still");
        QTest::newRow("the same texts") << "5"
                                        << "2" << true;
        // Blanks around a number are passed over: the values are compared, not the texts.
        QTest::newRow("the same numbers") << " 5"
                                          << "2\t" << true;
        QTest::newRow("m changed") << "6"
                                   << "2" << false;
        QTest::newRow("n changed") << "5"
                                   << "3" << false;
        // Text that is no number counts as changed, not as an error; the same holds for an empty
        // box.
        QTest::newRow("no number") << "abc"
                                   << "2" << false;
        QTest::newRow("empty") << "5"
                               << "" << false;
    }

    void operands_still_in_the_boxes()
    {
        QFETCH(QString, m);
        QFETCH(QString, n);
        QFETCH(bool, still);
        const ShownCount count = Single(Section::V, "5", "2");
        QCOMPARE(HoldsOperands(count, {m.toStdString(), n.toStdString(), {}}), still);
    }

    void p_and_the_row_read_n_alone()
    {
        const ShownCount p = Single(Section::P, "", "4");
        // P does not read m, so even text that is no number there changes nothing.
        QVERIFY(HoldsOperands(p, {"whatever", "4", {}}));
        QVERIFY(!HoldsOperands(p, {"", "5", {}}));
        QVERIFY(HoldsOperands(Row(4), {"", "4", {}}));
        QVERIFY(!HoldsOperands(Row(4), {"", "3", {}}));
    }

    void parts_still_in_the_list()
    {
        const ShownCount count = Parts("4", {"1", "3"});
        QVERIFY(HoldsOperands(count, {"4", {}, {"1", "3"}}));
        QVERIFY(HoldsOperands(count, {" 4", {}, {"1 ", "3"}}));
        // The parts are compared in order and in number, so 3, 1 is not 1, 3, and a further part
        // of 0 is a change as well.
        QVERIFY(!HoldsOperands(count, {"4", {}, {"3", "1"}}));
        QVERIFY(!HoldsOperands(count, {"4", {}, {"1", "3", "0"}}));
        QVERIFY(!HoldsOperands(count, {"5", {}, {"1", "3"}}));
        QVERIFY(!HoldsOperands(count, {"4", {}, {"1"}}));
        // A number given as n cannot stand in for the parts; with none listed the operands no
        // longer match.
        QVERIFY(!HoldsOperands(count, {"4", "1", {}}));
    }

    // The problem a handout heads a working with, and its count.
    void the_problem_and_its_count()
    {
        // The problem is the left side of the working and the count its final result in digits:
        // 311875200 / 120 = 2598960.
        const Calculation c = CalculationOf(Single(Section::C, "52", "5"));
        QCOMPARE(c.problem, std::string("C52,5"));
        QCOMPARE(c.count, std::string("2598960"));
        QCOMPARE(c.lines.front(), std::string("C52,5 = 52! / (5!·47!) = 52·51·50·49·48 / 5! = "
                                              "311875200 / 120 = 2598960"));
        // By hand, 11! / (1!·4!·4!·2!) = 39916800 / 1152 = 34650.
        const Calculation pr = CalculationOf(Parts("11", {"1", "4", "4", "2"}));
        QCOMPARE(pr.problem, std::string("PR11;1,4,4,2"));
        QCOMPARE(pr.count, std::string("34650"));
        const Calculation p = CalculationOf(Single(Section::P, "", "170"));
        QCOMPARE(p.count, std::string("7257415615…0000000000 (307 xifres)"));
        // The row has no one count; one of its lines has.
        const Calculation row = CalculationOf(Row(4));
        QCOMPARE(row.problem, std::string("(a+b)⁴"));
        QCOMPARE(row.count, std::string());
        const Calculation line = CalculationOf(Row(4), 2);
        QCOMPARE(line.problem, std::string("(a+b)⁴, C4,2"));
        QCOMPARE(line.count, std::string("6"));
    }
};

QTEST_APPLESS_MAIN(tst_CalculationText)
#include "tst_calculationtext.moc"
