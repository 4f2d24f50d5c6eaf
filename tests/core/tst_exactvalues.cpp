/*
 * Sends operands through Request and then works out the exact count a second time from the
 * CalculatorState that the request filled, by way of OperandsOf and ExactCount. The shared table
 * in Cases supplies the inputs and expected texts for the successful requests, and binomial rows
 * are compared with counts written out here. The last tests turn to operands that break a
 * section's rules, where ExactCount has to throw std::domain_error. State is local to a test
 * function, and Request has to come before the count is read wherever the operands are typed text.
 */
#include "core/exactvalues.h"

#include "cases.h"
#include "lines.h"

#include <QTest>

#include <stdexcept>

using namespace Tovan;

// QTest stores column values as QVariant, so addColumn and QFETCH need Section registered as a
// metatype; the macro has to stand at global scope.
Q_DECLARE_METATYPE(Tovan::Section)

// The exact values read from the state that a request left, next to the text
// that the same request shows.
class tst_ExactValues : public QObject {
    Q_OBJECT

private slots:
    void single_results_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("exact");
        // Cases that expect a warning or map to no Section are skipped, since they have no exact
        // count to compare here. A case that gets through must have an n[0].
        for (const Cases::Case &row : Cases::All())
            if (const std::optional<Section> section = Cases::SectionOf(row);
                section && row.warning.empty())
                QTest::newRow(row.tag.c_str())
                    << *section << QString::fromStdString(row.m) << QString::fromStdString(row.n[0])
                    << QString::fromStdString(row.shown) << QString::fromStdString(row.exact);
    }

    void single_results()
    {
        QFETCH(Section, section);
        QFETCH(QString, m);
        QFETCH(QString, n);
        QFETCH(QString, shown);
        QFETCH(QString, exact);
        CalculatorState state;
        const SectionRule &rule = SectionOf(section);
        const ExactValues engine;
        const Outcome outcome =
            Request(rule, {m.toStdString(), n.toStdString(), {}}, state, {&engine, nullptr});
        QVERIFY(!outcome.warning.has_value());
        QCOMPARE(QString::fromStdString(outcome.resultText), shown);
        QCOMPARE(QString::fromStdString(outcome.exact), exact);
        // Formed afresh from the operands left in state, so this fails if the request stored
        // anything other than what it counted, even when outcome.exact is right.
        QCOMPARE(QString::fromStdString(ExactCount(rule, OperandsOf(rule, state))), exact);
        // Appended after what the text holds, small counts and large alike.
        std::string text = "count: ";
        AppendExactCount(rule, OperandsOf(rule, state), text);
        QCOMPARE(QString::fromStdString(text), QStringLiteral("count: ") + exact);
    }

    void parts_counts_data()
    {
        QTest::addColumn<QString>("m");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("exact");
        for (const Cases::Case &row : Cases::All()) {
            // PR is picked by its name and keeps every line of n, because its operands are a list
            // of parts and not a single n.
            if (row.section != "PR" || !row.warning.empty())
                continue;
            QStringList lines;
            for (const std::string &line : row.n)
                lines << QString::fromStdString(line);
            QTest::newRow(row.tag.c_str())
                << QString::fromStdString(row.m) << lines << QString::fromStdString(row.exact);
        }
    }

    void parts_counts()
    {
        QFETCH(QString, m);
        QFETCH(QStringList, lines);
        QFETCH(QString, exact);
        CalculatorState state;
        const SectionRule &rule = SectionOf(Section::PR);
        // No engine is passed, so the exact count below rests on state alone.
        QVERIFY(!Request(rule, {m.toStdString(), {}, Lines(lines)}, state).warning.has_value());
        QCOMPARE(QString::fromStdString(ExactCount(rule, OperandsOf(rule, state))), exact);
    }

    void binomial_rows()
    {
        QCOMPARE(ExactBinomialRow(1), (std::vector<std::string>{"1", "1"}));
        QCOMPARE(ExactBinomialRow(4), (std::vector<std::string>{"1", "4", "6", "4", "1"}));
        QCOMPARE(ExactBinomialRow(0), std::vector<std::string>{"1"});
        // A negative n gives an empty list here, whereas Exact::BinomialRow(-1) throws.
        QCOMPARE(ExactBinomialRow(-1), std::vector<std::string>{});
        CalculatorState state;
        RowLines list;
        QVERIFY(!Request(SectionOf(Section::Row), {{}, "170", {}}, state, {nullptr, &list})
                     .warning.has_value());
        // The row is built from OperandN, not from list: n = 170 gives 171 counts, i = 0 to 170,
        // with the largest at i = 85.
        const std::vector<std::string> row = ExactBinomialRow(state.OperandN);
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
        // The engine alone would not throw for some of these: Exact::Variations(2, 5) is 0, and
        // Exact::Factorial(0) and Exact::MultisetCount(5, 0) are 1. ExactCount has to refuse them
        // by the section's own rules.
        QTest::newRow("V m<n") << Section::V << 2 << 5;
        QTest::newRow("V m=n-1") << Section::V << 4 << 5;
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
        // Written straight into state, without Request, so that ExactCount meets these operands
        // itself.
        state.OperandM = std::int16_t(m);
        state.OperandN = std::int16_t(n);
        const SectionRule &rule = SectionOf(section);
        QVERIFY_THROWS_EXCEPTION(std::domain_error, ExactCount(rule, OperandsOf(rule, state)));
    }

    void parts_of_a_failed_request_throw()
    {
        CalculatorState state;
        const SectionRule &rule = SectionOf(Section::PR);
        // Captures state by reference, so each call sees what the latest Request left; the order
        // of the steps below matters.
        const auto exact = [&] { return ExactCount(rule, OperandsOf(rule, state)); };
        QVERIFY_THROWS_EXCEPTION(std::domain_error, exact()); // no parts
        Request(rule, {"6", {}, Lines({"2", "3"})}, state);   // sum 5
        QVERIFY_THROWS_EXCEPTION(std::domain_error, exact());
        // These parts do add up to m, 3 + 0 + 4 = 7, so the zero part is what sets them apart from
        // a valid split.
        Request(rule, {"7", {}, Lines({"3", "0", "4"})}, state);
        QVERIFY_THROWS_EXCEPTION(std::domain_error, exact());
    }
};

QTEST_APPLESS_MAIN(tst_ExactValues)
#include "tst_exactvalues.moc"
