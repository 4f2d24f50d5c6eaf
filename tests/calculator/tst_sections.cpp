// The table of sections is the one place of each section's rule: a rule
// changed there changes the window's request, tovan-count's count, its
// steps and its list together.
#include "core/sections.h"
#include "count/command.h"

#include "windowfixture.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <optional>
#include <sstream>

namespace {

// The status starts at -1, which matches neither of the two values the tests expect, 0 for an
// answer and 1 for a refusal.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// The command runs inside this process on string streams, so a SectionRuleSwap held by the calling
// test applies to it too; a tovan-count started as a program of its own would not see the swap.
// Its standard input is empty.
Ran RunCount(const std::vector<std::string> &arguments)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    ran.status = Tovan::Count::Run(arguments, in, out, err);
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

// V of at most three elements taken at a time.
bool AtMostThreeTaken(const Tovan::Operands &operands)
{
    // With m = 5, n = 3 passes every condition, while n = 4 fails only the last one, so a refusal
    // of 5,4 can come from nothing but the limit of three.
    return operands.n >= 1 && operands.m >= operands.n && operands.n <= 3;
}

} // namespace

class tst_Sections : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(setUpFixture());
        QVERIFY(buildWindow(Shown::No));
    }

    void cleanup() { tearDownWindowTest(); }

    void a_rule_changed_in_the_table_changes_every_surface_data()
    {
        QTest::addColumn<bool>("swapped");
        QTest::newRow("the table's rule") << false;
        QTest::newRow("V takes at most three") << true;
    }

    void a_rule_changed_in_the_table_changes_every_surface()
    {
        QFETCH(bool, swapped);
        // The guard is declared outside the if so that the swapped rule holds until the test
        // function ends, and ends with it even when a check returns early.
        std::optional<Tovan::SectionRuleSwap> swap;
        if (swapped) {
            Tovan::SectionRule rule = Tovan::SectionOf(Tovan::Section::V);
            rule.accepts = AtMostThreeTaken;
            swap.emplace(rule);
        }
        const bool refused = swapped;

        // The window.
        const SectionControls &v = controlsOf(Tovan::Section::V);
        // The table's own rule accepts 5,4 and gives 5·4·3·2 = 120; the swapped rule must refuse
        // it.
        type(v.m, "5");
        type(v.n, "4");
        press(v.button);
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(warnings[0].title, QStringLiteral("Vm,n"));
        // A refusal leaves the result box empty. The window shows an accepted number with a blank
        // before it, whereas the command prints it bare.
        QCOMPARE(control<QLineEdit>(v.result)->text(),
                 refused ? QString() : QStringLiteral(" 120"));

        // tovan-count's count, exact count, steps and list.
        const std::string warning = "tovan-count: Vm,n: m i n han de ser enters positius i m>n\n";
        // All four forms must agree on the exit status and on the error text, which is empty when
        // the request is accepted; a refused one prints nothing on standard output.
        for (const std::vector<std::string> &request : {std::vector<std::string>{"V", "5", "4"},
                                                        {"--exact", "V", "5", "4"},
                                                        {"steps", "V", "5", "4"},
                                                        {"list", "V", "5", "4"}}) {
            const Ran ran = RunCount(request);
            QCOMPARE(ran.status, refused ? 1 : 0);
            QCOMPARE(ran.err, refused ? warning : std::string());
            if (refused)
                QCOMPARE(ran.out, std::string());
        }
        if (!refused) {
            QCOMPARE(RunCount({"V", "5", "4"}).out, std::string("120\n"));
            QCOMPARE(RunCount({"steps", "V", "5", "4"}).out, std::string("V5,4 = 5·4·3·2 = 120\n"));
            const std::string list = RunCount({"list", "V", "5", "4"}).out;
            // The list has one line for each arrangement, so its line count must equal the count
            // itself.
            QCOMPARE(std::count(list.begin(), list.end(), '\n'), 120);
        }

        // Three taken stay within the rule either way.
        QCOMPARE(RunCount({"V", "5", "3"}).out, std::string("60\n"));
    }

    // The swap lasts as long as its guard.
    void the_former_rule_comes_back()
    {
        {
            Tovan::SectionRule rule = Tovan::SectionOf(Tovan::Section::V);
            rule.accepts = AtMostThreeTaken;
            const Tovan::SectionRuleSwap swap(rule);
            // The same operands are asked again after the inner block, where the guard has gone,
            // so the two answers can differ only by the swap.
            QVERIFY(!Tovan::Accepts(Tovan::Section::V, {5, 4, {}}));
        }
        QVERIFY(Tovan::Accepts(Tovan::Section::V, {5, 4, {}}));
    }
};

QTEST_MAIN(tst_Sections)
#include "tst_sections.moc"
