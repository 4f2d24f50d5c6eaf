// The table of sections is the one place of each section's rule: a rule
// changed there changes the window's request, tovan-count's count, its
// steps and its list together, and a section added there alone is one of
// tovan-count's commands.
#include "core/checked.h"
#include "core/exactengine.h"
#include "core/sections.h"
#include "count/command.h"

#include "windowfixture.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace {

// What one in-process run of the command leaves behind. The status starts at -1, which no test
// here expects, since they compare with 0, 1 or 2.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command inside the test, with string streams in place of the standard ones, so that the
// caller picks the table and can compare output, errors and status exactly. Without an input
// argument the command finds its standard input empty.
Ran RunCount(Tovan::SectionTable table, const std::vector<std::string> &arguments,
             const std::string &input = {})
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    ran.status = Tovan::Count::Run(table, arguments, in, out, err);
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

// V of at most three elements taken at a time.
bool AtMostThreeTaken(const Tovan::Operands &operands)
{
    // With m = 5, n = 3 passes and n = 4 fails on the last condition alone; the tests use these
    // two requests to tell this rule from the program's.
    return operands.n >= 1 && operands.m >= operands.n && operands.n <= 3;
}

// The program's table with another rule for V.
std::vector<Tovan::SectionRule> WithRuleOfV(bool (*accepts)(const Tovan::Operands &))
{
    // A copy, so the replacement below can't reach the program's own table.
    std::vector<Tovan::SectionRule> table(Tovan::Sections().begin(), Tovan::Sections().end());
    // Only the predicate is replaced. The formulas and the texts of V stay, which is why a refusal
    // under the swapped rule still carries V's usual warning.
    for (Tovan::SectionRule &rule : table)
        if (rule.section == Tovan::Section::V)
            rule.accepts = accepts;
    return table;
}

// A section of the test's own, in no table but the test's: W, the words
// of n letters out of n.
constexpr auto wordsSection = static_cast<Tovan::Section>(100);

bool PositiveN(const Tovan::Operands &operands)
{
    return operands.n >= 1;
}

// A whole section in one entry: its letter, its operands, its rule, its count as a double and
// exactly, its steps, the kind of its list and its warning. W takes n alone.
const Tovan::SectionRule wordsRule{
    wordsSection,
    "W",
    {false, false, true},
    PositiveN,
    [](const Tovan::Operands &o) {
        // 3 gives 27. 200^200 is about 10^460, past the double's limit of about 1.8·10^308, so pow
        // returns infinity and the request has to end in the warning about the range.
        return Tovan::Checked::Finite(std::pow(double(o.n), double(o.n)));
    },
    [](const Tovan::Operands &o) { return Tovan::Exact::Power(o.n, o.n); },
    [](const Tovan::Operands &o, std::string_view digits, std::string_view, std::string &text) {
        // For n = 2 this builds "W2 = 2^2 = ", then appends the result's digits as they were
        // handed in, here "4", and the line's end.
        const std::string n = std::to_string(o.n);
        text.append("W" + n + " = " + n + "^" + n + " = ").append(digits).append("\n");
    },
    Tovan::ArrangementKind::VR,
    std::nullopt,
    {"n ha de ser un enter positiu", "Wn"}};

} // namespace

class tst_Sections : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    // Runs before each data row, so every row starts from a new window, with the program's table
    // until the test gives it another.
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
        // Both rows go through the same copying, the first one putting V's own predicate back, so
        // the predicate is the only difference between them.
        const std::vector<Tovan::SectionRule> table =
            WithRuleOfV(swapped ? AtMostThreeTaken : Tovan::SectionOf(Tovan::Section::V).accepts);
        window->useSections(table);
        const bool refused = swapped;

        // The window.
        const SectionControls &v = controlsOf(Tovan::Section::V);
        type(v.m, "5");
        type(v.n, "4");
        press(v.button);
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        // A refusal shows exactly one warning and leaves the result empty; an accepted request
        // shows none and gives 5·4·3·2 = 120.
        QCOMPARE(warnings.size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(warnings[0].title, QStringLiteral("Vm,n"));
        QCOMPARE(control<QLineEdit>(v.result)->text(),
                 refused ? QString() : QStringLiteral(" 120"));

        // tovan-count's count, exact count, steps and list.
        const std::string warning = "tovan-count: Vm,n: m i n han de ser enters positius i m>n\n";
        // The same operands through four forms of the command: under the swapped rule each must
        // fail with status 1, the same warning and no output at all.
        for (const std::vector<std::string> &request : {std::vector<std::string>{"V", "5", "4"},
                                                        {"--exact", "V", "5", "4"},
                                                        {"steps", "V", "5", "4"},
                                                        {"list", "V", "5", "4"}}) {
            const Ran ran = RunCount(table, request);
            QCOMPARE(ran.status, refused ? 1 : 0);
            QCOMPARE(ran.err, refused ? warning : std::string());
            if (refused)
                QCOMPARE(ran.out, std::string());
        }
        if (!refused) {
            QCOMPARE(RunCount(table, {"V", "5", "4"}).out, std::string("120\n"));
            QCOMPARE(RunCount(table, {"steps", "V", "5", "4"}).out,
                     std::string("V5,4 = 5·4·3·2 = 120\n"));
            const std::string list = RunCount(table, {"list", "V", "5", "4"}).out;
            // The list has one arrangement to a line, so its line ends must add up to the count,
            // 120.
            QCOMPARE(std::count(list.begin(), list.end(), '\n'), 120);
        }

        // Three taken stay within the rule either way.
        QCOMPARE(RunCount(table, {"V", "5", "3"}).out, std::string("60\n"));
    }

    // A table of the test's own leaves the program's as it was.
    void the_programs_table_stays()
    {
        const std::vector<Tovan::SectionRule> table = WithRuleOfV(AtMostThreeTaken);
        // The copy refuses four taken, while the two checks after it, which use the program's
        // table, still accept them.
        QVERIFY(!Tovan::RuleOf(table, Tovan::Section::V).accepts({5, 4, {}}));
        QVERIFY(Tovan::Accepts(Tovan::Section::V, {5, 4, {}}));
        QCOMPARE(RunCount(Tovan::Sections(), {"V", "5", "4"}).out, std::string("120\n"));
    }

    // A section that only a table holds gets its count, its exact count,
    // its working and its list in tovan-count, and its warning.
    void a_section_added_only_in_the_table_data()
    {
        QTest::addColumn<QStringList>("request");
        QTest::addColumn<QString>("input"); // a worksheet on standard input
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("count") << QStringList{"W", "3"} << "" << 0 << "27\n"
                               << "";
        // 30^30 has 45 digits, more than a double can hold exactly, so this row passes only if the
        // exact function of the rule is used.
        QTest::newRow("exact") << QStringList{"--exact", "W", "30"} << "" << 0
                               << "205891132094649000000000000000000000000000000\n"
                               << "";
        QTest::newRow("beyond the double range") << QStringList{"W", "200"} << "" << 1 << ""
                                                 << "tovan-count: Wn: el resultat supera el límit "
                                                    "de la doble precisió; amb --exact es calcula "
                                                    "exacte\n";
        QTest::newRow("steps") << QStringList{"steps", "W", "2"} << "" << 0 << "W2 = 2^2 = 4\n"
                               << "";
        // The section's letter is accepted in lower case too. Two letters in two places, with
        // repetition, make 2^2 = 4 words.
        QTest::newRow("list") << QStringList{"list", "w", "2"} << "" << 0 << "aa\nab\nba\nbb\n"
                              << "";
        // Each line is a request of its own, with its own --exact. The V line shows that the added
        // section leaves the others working beside it.
        QTest::newRow("a worksheet") << QStringList{"-"} << "W 3\n--exact W 2\nV 5 2\n"
                                     << 0 << "27\n4\n20\n"
                                     << "";
        QTest::newRow("refused") << QStringList{"W", "0"} << "" << 1 << ""
                                 << "tovan-count: Wn: n ha de ser un enter positiu\n";
        // Wrong operands end in status 2, unlike the 1 of a refused value. The message takes W's
        // operands from the table, but the usage's list of sections doesn't name W.
        QTest::newRow("its operands in the usage")
            << QStringList{"W", "2", "3"} << "" << 2 << ""
            << "tovan-count: la secció W pren els operands n\n"
               "Ús: tovan-count [--exact] V|VR|P|PR|C|CR|fila OPERANDS...\n"
               "    tovan-count [--exact] [--enunciats] - | --file FITXER\n"
               "    tovan-count passos|llista SECCIÓ OPERANDS... | - | --file FITXER\n"
               "Vegeu «tovan-count --help».\n";
    }

    void a_section_added_only_in_the_table()
    {
        QFETCH(QStringList, request);
        QFETCH(QString, input);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        std::vector<Tovan::SectionRule> table(Tovan::Sections().begin(), Tovan::Sections().end());
        // W joins a copy of the program's sections; nothing else is told of it.
        table.push_back(wordsRule);
        std::vector<std::string> arguments;
        for (const QString &word : request)
            arguments.push_back(word.toStdString());
        const Ran ran = RunCount(table, arguments, input.toStdString());
        // The texts are compared before the status, so a failing row reports the message that
        // differs and not just a number.
        QCOMPARE(QString::fromStdString(ran.err), err);
        QCOMPARE(QString::fromStdString(ran.out), out);
        QCOMPARE(ran.status, status);
        // The program's own table has no such section.
        QCOMPARE(RunCount(Tovan::Sections(), arguments, input.toStdString()).status, 2);
    }
};

QTEST_MAIN(tst_Sections)
#include "tst_sections.moc"
