#include "core/calculators.h"

#include <QTest>

using namespace Tovan;

class tst_Calculators : public QObject {
    Q_OBJECT

private slots:
    // A box shows the count of its operands as long as its text and its
    // section's boxes still hold them.
    void a_box_is_current_while_it_holds_its_operands()
    {
        Calculators calculators;
        const Press shown = calculators.press(Section::C, {"5", "2", {}});
        QCOMPARE(shown.shown, std::string(" 10"));
        QCOMPARE(shown.exact, std::string("10"));
        QVERIFY(calculators.showsCurrent(Section::C, " 10", {"5", "2", {}}));
        QVERIFY(calculators.showsCurrent(Section::C, " 10", {" 5", "2 ", {}}));
        QVERIFY(!calculators.showsCurrent(Section::C, " 11", {"5", "2", {}})); // typed over
        QVERIFY(!calculators.showsCurrent(Section::C, " 10", {"6", "2", {}}));
        QVERIFY(!calculators.showsCurrent(Section::CR, " 10", {"5", "2", {}}));

        // A warning leaves the earlier count in the box, no longer current.
        const Press refused = calculators.press(Section::C, {"5", "0", {}});
        QCOMPARE(refused.outcome.cause, Cause::Operands);
        QCOMPARE(refused.shown, std::string(" 10"));
        QVERIFY(!calculators.showsCurrent(Section::C, " 10", {"5", "0", {}}));
        QVERIFY(calculators.showsCurrent(Section::C, " 10", {"5", "2", {}}));

        // PR holds its parts, in order.
        calculators.press(Section::PR, {"5", {}, {"2", "3"}});
        QVERIFY(calculators.showsCurrent(Section::PR, " 10", {"5", {}, {"2", "3"}}));
        QVERIFY(!calculators.showsCurrent(Section::PR, " 10", {"5", {}, {"3", "2"}}));
        QCOMPARE(calculators.state().OperandM, std::int16_t{5});
    }

    // A row that stops at a warning keeps its lines, each with its exact
    // count, and is no whole row for the working.
    void a_row_that_stops_keeps_its_exact_counts()
    {
        Calculators calculators;
        const Press press = calculators.press(Section::Row, {{}, "171", {}});
        QVERIFY(press.rowListed);
        QCOMPARE(press.outcome.cause, Cause::DoubleRange);
        QCOMPARE(calculators.row().lines.size(), std::size_t{168});
        QVERIFY(calculators.rowHasExactCounts());
        QCOMPARE(calculators.row().lines[167].exact, std::string("34389810"));
        QVERIFY(!calculators.showsCurrent(Section::Row, {}, {{}, "171", {}}));
        const std::string table = calculators.rowTable({}, true);
        QVERIFY(table.starts_with("0\t1\n1\t171\n2\t14535\n"));
        QVERIFY(table.ends_with("\n167\t34389810\n"));

        // A failed check leaves the list alone.
        QVERIFY(!calculators.press(Section::Row, {{}, "0", {}}).rowListed);
        QCOMPARE(calculators.row().lines.size(), std::size_t{168});

        calculators.press(Section::Row, {{}, "4", {}});
        QVERIFY(calculators.showsCurrent(Section::Row, {}, {{}, "4", {}}));
        const std::vector<int> some{3, 1};
        QCOMPARE(calculators.rowTable(some, false), std::string("3\t4\n1\t4\n"));
        QCOMPARE(calculators.row().heightTwips, std::optional<std::int16_t>(1125));
    }
};

QTEST_APPLESS_MAIN(tst_Calculators)
#include "tst_calculators.moc"
