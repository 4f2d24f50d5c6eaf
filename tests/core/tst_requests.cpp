/*
 * Runs whole requests, from operand texts to an Outcome, and checks the result text, the warning
 * and its cause, and what is left in the CalculatorState. A request converts and stores its
 * operands, refuses those that break the section's rules, and then counts; a row request also
 * writes its lines to a list, for which RecordingList stands in. What a failing request has
 * already stored or listed is part of the expected behaviour. CheckRequest does the operand part
 * alone, and the tests compare it with Request for texts given both as strings and as views. Later
 * tests reuse operands and outcomes between requests to show that nothing stale remains.
 */
#include "core/requests.h"

#include "core/exactvalues.h"

#include "cases.h"
#include "lines.h"

#include <QTest>

#include <algorithm>
#include <span>
#include <string_view>

using namespace Tovan;

// QFETCH and addColumn need these types known to Qt's meta-type system. The macro has to stand
// outside any namespace, hence the full names in spite of the using directive.
Q_DECLARE_METATYPE(Tovan::Section)
Q_DECLARE_METATYPE(Tovan::Cause)

namespace {

// The lines as the window's list shows them, and as they came.
struct RecordingList : BinomialRowList {
    QStringList lines;
    std::vector<RowLine> data;
    // The starting height, which differs from every height the row tests expect a request to set.
    // Finding 280 afterwards therefore means that setHeightTwips was not reached.
    int heightTwips = 280;
    void clear() override
    {
        // The height is left alone, so a test can tell a request that stopped after clearing from
        // one that went on to set the height.
        lines.clear();
        data.clear();
    }
    void setHeightTwips(std::int16_t height) override { heightTwips = height; }
    void append(RowLine line) override
    {
        // The text is made first, because the next line moves the line's contents away.
        lines << QString::fromStdString(RowLineText(line));
        data.push_back(std::move(line));
    }
};

// A request's words as tovan-count takes them, "C 5 2": the section's entry,
// and its operands' texts as views of the words, as a worksheet's line
// hands them.
struct RequestWords {
    explicit RequestWords(const QString &request)
    {
        const QStringList words = request.split(' ');
        // The first word has to be the name of a section, as the entry found is dereferenced at
        // once.
        rule = &*std::find_if(Sections().begin(), Sections().end(), [&](const SectionRule &r) {
            return QString::fromLatin1(r.name) == words.front();
        });
        for (const QString &word : words.mid(1))
            texts.push_back(word.toStdString());
        // The views are made after the last text is in place. A growing vector moves its strings,
        // and views taken earlier could then point at characters that are gone.
        views.assign(texts.begin(), texts.end());
        if (rule->reads.m)
            viewTexts.m = views.front();
        // The last word serves sections with one operand and with two: it is 2 for "C 5 2" and 5
        // for "P 5", where m is not read.
        if (rule->reads.n)
            viewTexts.n = views.back();
        // The parts are a span over the views vector itself, without the word for m: "PR 6 2 3"
        // gives m = 6 and the parts 2 and 3. The vector must not change after this.
        if (rule->reads.parts)
            viewTexts.parts = std::span(views).subspan(1);
    }
    // The views are of the texts held here.
    RequestWords(const RequestWords &) = delete;
    // A copy would have strings of its own, while its views still pointed at those of the source.
    RequestWords &operator=(const RequestWords &) = delete;

    const SectionRule *rule;
    std::vector<std::string> texts;
    std::vector<std::string_view> views;
    OperandViews viewTexts;
};

} // namespace

class tst_Requests : public QObject {
    Q_OBJECT

private slots:
    void single_result_data()
    {
        // The rows come from the shared cases, and a case for which Cases::SectionOf gives no
        // section is passed over. A case's shown text is the expected result, and the name of its
        // warning doubles as the expected title.
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("result"); // empty when a warning is expected
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        for (const Cases::Case &row : Cases::All())
            if (const std::optional<Section> section = Cases::SectionOf(row))
                QTest::newRow(row.tag.c_str())
                    << *section << QString::fromStdString(row.m) << QString::fromStdString(row.n[0])
                    << QString::fromStdString(row.shown)
                    << (row.warning.empty()
                            ? QString()
                            : QString::fromStdString(Cases::WarningMessage(row.warning)))
                    << QString::fromStdString(row.warning);
    }

    void single_result()
    {
        QFETCH(Section, section);
        QFETCH(QString, m);
        QFETCH(QString, n);
        QFETCH(QString, result);
        QFETCH(QString, message);
        QFETCH(QString, title);
        CalculatorState state;
        const Outcome outcome =
            Request(SectionOf(section), {m.toStdString(), n.toStdString(), {}}, state);
        // An empty result column stands for a refusal. Without the has_value() check first,
        // reading the warning of a request that wrongly succeeded would be undefined.
        if (result.isEmpty()) {
            QVERIFY(outcome.warning.has_value());
            QCOMPARE(QString::fromStdString(outcome.warning->message), message);
            QCOMPARE(QString::fromStdString(outcome.warning->title), title);
        } else {
            QVERIFY(!outcome.warning.has_value());
            QCOMPARE(QString::fromStdString(outcome.resultText), result);
        }
    }

    void a_failure_in_n_leaves_m_stored()
    {
        // The value 77 is a marker: m is converted and stored before n is looked at, so 9 is kept
        // although "abc" then fails, and n still holds what it held before.
        CalculatorState state;
        state.OperandN = 77;
        const Outcome outcome = Request(SectionOf(Section::V), {"9", "abc", {}}, state);
        QVERIFY(outcome.warning.has_value());
        QCOMPARE(state.OperandM, std::int16_t{9});
        QCOMPARE(state.OperandN, std::int16_t{77});
    }

    void p_never_touches_m()
    {
        CalculatorState state;
        state.OperandM = 42;
        // An m is passed although P does not read one. The 42 must survive, and 4! = 24 must come
        // from n alone.
        QCOMPARE(Request(SectionOf(Section::P), {"7", "4", {}}, state).resultText,
                 std::string(" 24"));
        QCOMPARE(state.OperandM, std::int16_t{42});
        QCOMPARE(state.OperandN, std::int16_t{4});
    }

    void parts_count_data()
    {
        QTest::addColumn<QString>("m");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("result"); // empty when the warning is expected
        for (const Cases::Case &row : Cases::All()) {
            // PR is the section with several lines, so all of row.n is taken here, where
            // single_result takes its first entry.
            if (row.section != "PR")
                continue;
            QStringList lines;
            for (const std::string &line : row.n)
                lines << QString::fromStdString(line);
            QTest::newRow(row.tag.c_str())
                << QString::fromStdString(row.m) << lines << QString::fromStdString(row.shown);
        }
    }

    void parts_count()
    {
        QFETCH(QString, m);
        QFETCH(QStringList, lines);
        QFETCH(QString, result);
        CalculatorState state;
        const Outcome outcome =
            Request(SectionOf(Section::PR), {m.toStdString(), {}, Lines(lines)}, state);
        if (result.isEmpty()) {
            QVERIFY(outcome.warning.has_value());
            // The message holds a bare carriage return as its line break, and the comparison is
            // exact, so a changed line ending fails too.
            QCOMPARE(QString::fromStdString(outcome.warning->message),
                     QStringLiteral("m,n1..nk han de ser enters positius\r i  n1+..+nk = m"));
            QCOMPARE(QString::fromStdString(outcome.warning->title), QStringLiteral("PRm,n1..nk"));
        } else {
            QVERIFY(!outcome.warning.has_value());
            QCOMPARE(QString::fromStdString(outcome.resultText), result);
        }
    }

    void parts_request_stores_what_it_read_before_failing()
    {
        CalculatorState state;
        Request(SectionOf(Section::PR), {"7", {}, Lines({"3", "0", "9"})}, state);
        QCOMPARE(state.OperandM, std::int16_t{7});
        // k is the number of lines given and not the number of parts read: it is 3 although
        // reading stopped at the second line. The refused 0 counts as stored, while the 9 after it
        // never arrives in n(3).
        QCOMPARE(state.Parts.k, std::int16_t{3});
        QCOMPARE(state.Parts.n(1), std::int16_t{3});
        QCOMPARE(state.Parts.n(2), std::int16_t{0});
        QCOMPARE(state.Parts.n(3), std::int16_t{0}); // never read
    }

    void a_rejected_m_reads_no_line()
    {
        CalculatorState state;
        Request(SectionOf(Section::PR), {"0", {}, Lines({"3"})}, state);
        QCOMPARE(state.OperandM, std::int16_t{0});
        // With m refused, even k stays at 0, though one line was given.
        QCOMPARE(state.Parts.k, std::int16_t{0});
    }

    void binomial_rows_data()
    {
        // A row for n has n + 1 lines, for the indexes 0 to n. The expected height is 225 twips a
        // line up to six lines: n = 4 gives 5 x 225 = 1125, while n = 10 has 11 lines and stays at
        // 6 x 225 = 1350.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("heightTwips");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::newRow("n=1 first") << 1 << 450 << 2 << 0 << " 0       1";
        QTest::newRow("n=1 last") << 1 << 450 << 2 << 1 << " 1       1";
        QTest::newRow("n=2") << 2 << 675 << 3 << 1 << " 1       2";
        QTest::newRow("n=3") << 3 << 900 << 4 << 2 << " 2       3";
        QTest::newRow("n=4") << 4 << 1125 << 5 << 2 << " 2       6";
        QTest::newRow("n=10") << 10 << 1350 << 11 << 5 << " 5       252";
        // The row shows the exact whole count here. The double 96851050941060.0625, which
        // tst_operand.cpp uses for C(83,71), would be written with .1 at its end.
        QTest::newRow("n=83 is whole") << 83 << 1350 << 84 << 71 << " 71       96851050941060";
        QTest::newRow("n=118 is exact")
            << 118 << 1350 << 119 << 107 << " 107       956830951635624";
        QTest::newRow("n=170 first") << 170 << 1350 << 171 << 0 << " 0       1";
        QTest::newRow("n=170 middle")
            << 170 << 1350 << 171 << 85 << " 85       9.14484184513156E+49";
        QTest::newRow("n=170 last") << 170 << 1350 << 171 << 170 << " 170       1";
    }

    void binomial_rows()
    {
        QFETCH(int, n);
        QFETCH(int, heightTwips);
        QFETCH(int, lineCount);
        QFETCH(int, index);
        QFETCH(QString, line);
        CalculatorState state;
        RecordingList list;
        // The old line must be gone afterwards. If the request did not clear the list, the size
        // would be one more than lineCount.
        list.lines << "old";
        // The two pointers are the engine for exact values and the list. With a null engine the
        // row is still listed in full.
        QVERIFY(
            !Request(SectionOf(Section::Row), {{}, std::to_string(n), {}}, state, {nullptr, &list})
                 .warning.has_value());
        QCOMPARE(list.heightTwips, heightTwips);
        QCOMPARE(list.lines.size(), lineCount);
        QCOMPARE(list.lines.at(index), line);
        QCOMPARE(state.OperandN, std::int16_t(n));
    }

    void binomial_row_failures_leave_what_was_done_data()
    {
        QTest::addColumn<QString>("n");
        QTest::addColumn<int>("lineCount"); // -1: the old list is untouched
        QTest::addColumn<int>("heightTwips");
        // C(171,168) is small, but 171!/3!, about 2.07E+308, is above the largest double, about
        // 1.80E+308. 171!/4! still fits, which agrees with the 168 lines for the indexes 0 to 167
        // being listed before the stop.
        QTest::newRow("171 stops at C(171,168)") << "171" << 168 << 1350;
        QTest::newRow("200") << "200" << 149 << 1350;
        QTest::newRow("1000") << "1000" << 104 << 1350;
        // The failure falls between two steps: the list has been cleared, but the height has not
        // been set. The rows below fail on the operand itself, before the list is touched.
        QTest::newRow("32767 empties, keeps the height") << "32767" << 0 << 280;
        QTest::newRow("0") << "0" << -1 << 280;
        QTest::newRow("-3") << "-3" << -1 << 280;
        QTest::newRow("abc") << "abc" << -1 << 280;
        QTest::newRow("empty") << "" << -1 << 280;
        QTest::newRow("40000") << "40000" << -1 << 280;
    }

    void binomial_row_failures_leave_what_was_done()
    {
        QFETCH(QString, n);
        QFETCH(int, lineCount);
        QFETCH(int, heightTwips);
        CalculatorState state;
        RecordingList list;
        list.lines << "old";
        const auto warning =
            Request(SectionOf(Section::Row), {{}, n.toStdString(), {}}, state, {nullptr, &list})
                .warning;
        QVERIFY(warning.has_value());
        QCOMPARE(QString::fromStdString(warning->message),
                 QStringLiteral("n ha de ser un enter positiu"));
        QCOMPARE(QString::fromStdString(warning->title), QStringLiteral("Binomi de Newton"));
        // With -1 expected, the one line left is the old one put in above.
        QCOMPARE(list.lines.size(), lineCount < 0 ? 1 : lineCount);
        QCOMPARE(list.heightTwips, heightTwips);
        // The lines already listed stay, and the last of them has the index lineCount - 1: 167 for
        // n = 171. The test for a positive count matters, since last() must not be called on an
        // empty list.
        if (lineCount > 0)
            QVERIFY(list.lines.last().startsWith(QStringLiteral(" %1       ").arg(lineCount - 1)));
    }

    void a_row_copies_as_a_table()
    {
        CalculatorState state;
        RecordingList list;
        const SectionRule &row = SectionOf(Section::Row);
        Request(row, {{}, "83", {}}, state, {nullptr, &list});
        // Lines arrive in the order of their indexes from 0, so position 71 holds the count for
        // index 71. They are copied out because the next request refills the list.
        const std::vector<RowLine> lines{list.data[0], list.data[71], list.data[83]};
        QCOMPARE(QString::fromStdString(RowAsTable(lines)),
                 QStringLiteral("0\t1\n71\t96851050941060\n83\t1\n"));
        Request(row, {{}, "170", {}}, state, {nullptr, &list});
        // In a table the index and the count lose their leading blanks and are parted by one tab,
        // and each line ends with a line feed. No lines give an empty text.
        QCOMPARE(QString::fromStdString(RowAsTable({list.data[85]})),
                 QStringLiteral("85\t9.14484184513156E+49\n"));
        QCOMPARE(RowAsTable({}), std::string());
    }

    // The checks alone refuse what the operands' rules refuse, and pass
    // requests whose double count fails; the request itself still fails
    // those, with the same warning.
    void checks_without_the_count_data()
    {
        QTest::addColumn<QString>("request"); // section and operands, as tovan-count takes them
        QTest::addColumn<bool>("checkPasses");
        QTest::addColumn<bool>("requestSucceeds");
        QTest::addColumn<QString>("title");
        QTest::newRow("C 5 2") << "C 5 2" << true << true << "Cm,n";
        // C(171,170) is just 171, so it is a value on the way to the count, not the count, that
        // leaves the range of a double.
        QTest::newRow("C 171 170 fails in double") << "C 171 170" << true << false << "Cm,n";
        QTest::newRow("V 32767 1 fails at a 16-bit step") << "V 32767 1" << true << false << "Vm,n";
        QTest::newRow("V 2 5") << "V 2 5" << false << false << "Vm,n";
        QTest::newRow("VR 2 1024") << "VR 2 1024" << true << false << "VRm,n";
        QTest::newRow("VR 0 3") << "VR 0 3" << false << false << "VRm,n";
        QTest::newRow("P 171") << "P 171" << true << false << "Pn";
        QTest::newRow("P 40000") << "P 40000" << false << false << "Pn";
        QTest::newRow("CR 32767 1") << "CR 32767 1" << true << false << "CRm,n";
        QTest::newRow("CR abc 1") << "CR abc 1" << false << false << "CRm,n";
        QTest::newRow("PR 171 170 1") << "PR 171 170 1" << true << false << "PRm,n1..nk";
        QTest::newRow("PR 6 2 3") << "PR 6 2 3" << false << false << "PRm,n1..nk";
        // Ten ones do add up to 10 and each is positive, so it is the number of parts that is
        // refused here.
        QTest::newRow("PR ten parts")
            << "PR 10 1 1 1 1 1 1 1 1 1 1" << false << false << "PRm,n1..nk";
        // The parts add up to 40000, which is neither m nor a 16-bit value. The check has to
        // refuse this without letting the sum wrap round.
        QTest::newRow("PR 30000 20000 20000")
            << "PR 30000 20000 20000" << false << false << "PRm,n1..nk";
        QTest::newRow("row 171") << "row 171" << true << false << "Binomi de Newton";
        QTest::newRow("row 32767") << "row 32767" << true << false << "Binomi de Newton";
        QTest::newRow("row 0") << "row 0" << false << false << "Binomi de Newton";
    }

    void checks_without_the_count()
    {
        QFETCH(QString, request);
        QFETCH(bool, checkPasses);
        QFETCH(bool, requestSucceeds);
        QFETCH(QString, title);
        // Each call gets a state of its own. With a shared one, the comparison of stored operands
        // below would hold whatever the second call did.
        CalculatorState checked;
        CalculatorState requested;
        // The words as views, and as the strings of input boxes.
        const RequestWords words(request);
        const SectionRule &rule = *words.rule;
        const OperandViews &viewTexts = words.viewTexts;
        const OperandTexts texts{
            std::string(viewTexts.m), std::string(viewTexts.n),
            std::vector<std::string>(viewTexts.parts.begin(), viewTexts.parts.end())};
        RecordingList list;
        const std::optional<Warning> check = CheckRequest(rule, texts, checked).warning;
        const std::optional<Warning> failure =
            Request(rule, texts, requested, {nullptr, &list}).warning;
        QCOMPARE(!check.has_value(), checkPasses);
        QCOMPARE(!failure.has_value(), requestSucceeds);
        if (check)
            QCOMPARE(QString::fromStdString(check->title), title);
        if (failure)
            QCOMPARE(QString::fromStdString(failure->title), title);
        // Both store the operands alike.
        QCOMPARE(checked.OperandM, requested.OperandM);
        QCOMPARE(checked.OperandN, requested.OperandN);
        QCOMPARE(checked.Parts.k, requested.Parts.k);

        // The same words as views, into operands kept from a PR request
        // before: the same outcomes, and the operands stored, none of the
        // earlier request's left.
        Operands kept{6, 99, {1, 2, 3}};
        CalculatorState viewed;
        const std::optional<Warning> viewCheck =
            CheckRequest(rule, viewTexts, viewed, kept).warning;
        QCOMPARE(!viewCheck.has_value(), checkPasses);
        QCOMPARE(viewed.OperandM, checked.OperandM);
        QCOMPARE(viewed.OperandN, checked.OperandN);
        QCOMPARE(viewed.Parts.k, checked.Parts.k);
        // The kept operands are compared just for requests that pass. After a refusal this test
        // asks nothing of them beyond the state's own fields.
        if (checkPasses) {
            const Operands stored = OperandsOf(rule, checked);
            QCOMPARE(kept.m, stored.m);
            QCOMPARE(kept.n, stored.n);
            QCOMPARE(kept.parts, stored.parts);
        }
        RecordingList viewList;
        // The check above has overwritten the operands, so the old values are put back before the
        // full request is tried.
        kept = {6, 99, {1, 2, 3}};
        CalculatorState viewRequested;
        const std::optional<Warning> viewFailure =
            Request(rule, viewTexts, viewRequested, kept, {nullptr, &viewList}).warning;
        QCOMPARE(!viewFailure.has_value(), requestSucceeds);
        // For a row this shows that both forms of the texts stop at the same line. For the other
        // sections both lists are empty.
        QCOMPARE(viewList.lines.size(), list.lines.size());
    }

    // The outcome names what refused it, with its section's warning.
    void an_outcome_carries_its_cause_data()
    {
        QTest::addColumn<QString>("request"); // section and operands, as tovan-count takes them
        QTest::addColumn<Cause>("cause");
        QTest::addColumn<QString>("title"); // of the warning, where there is one
        // An empty title means that no warning is expected, which goes with Cause::None.
        QTest::newRow("V 5 2") << "V 5 2" << Cause::None << "";
        QTest::newRow("V 2 5") << "V 2 5" << Cause::Operands << "Vm,n";
        QTest::newRow("V abc 1") << "V abc 1" << Cause::Operands << "Vm,n";
        // V(32767,1) is 32767 and would fit, yet the request stops at a 16-bit integer step. That
        // is a cause of its own, apart from refused operands and from counts beyond a double.
        QTest::newRow("V 32767 1") << "V 32767 1" << Cause::IntegerStep << "Vm,n";
        QTest::newRow("V 1000 200") << "V 1000 200" << Cause::DoubleRange << "Vm,n";
        QTest::newRow("VR 2 1024") << "VR 2 1024" << Cause::DoubleRange << "VRm,n";
        QTest::newRow("P 171") << "P 171" << Cause::DoubleRange << "Pn";
        QTest::newRow("P 0") << "P 0" << Cause::Operands << "Pn";
        QTest::newRow("C 32767 1") << "C 32767 1" << Cause::IntegerStep << "Cm,n";
        QTest::newRow("C 171 170") << "C 171 170" << Cause::DoubleRange << "Cm,n";
        QTest::newRow("CR 32767 1") << "CR 32767 1" << Cause::IntegerStep << "CRm,n";
        QTest::newRow("CR 2 170") << "CR 2 170" << Cause::DoubleRange << "CRm,n";
        QTest::newRow("PR 171 170 1") << "PR 171 170 1" << Cause::DoubleRange << "PRm,n1..nk";
        QTest::newRow("PR 30000 20000 20000")
            << "PR 30000 20000 20000" << Cause::Operands << "PRm,n1..nk";
        QTest::newRow("row 4") << "row 4" << Cause::None << "";
        QTest::newRow("row 171") << "row 171" << Cause::DoubleRange << "Binomi de Newton";
        QTest::newRow("row 32767") << "row 32767" << Cause::IntegerStep << "Binomi de Newton";
        QTest::newRow("row 0") << "row 0" << Cause::Operands << "Binomi de Newton";
    }

    void an_outcome_carries_its_cause()
    {
        QFETCH(QString, request);
        QFETCH(Cause, cause);
        QFETCH(QString, title);
        const QStringList words = request.split(' ');
        const auto section =
            std::find_if(Sections().begin(), Sections().end(), [&](const SectionRule &r) {
                // The length is passed along with the pointer, so the name need not end in a null
                // character.
                return QString::fromLatin1(r.name.data(), qsizetype(r.name.size()))
                       == words.front();
            });
        // QVERIFY leaves the test function when it fails, so the end iterator is not dereferenced
        // below.
        QVERIFY(section != Sections().end());
        const SectionRule &rule = *section;
        OperandTexts texts;
        QStringList operands = words.mid(1);
        // takeFirst removes the word, so the order matters: m goes first, and what is left is n or
        // the list of parts.
        if (rule.reads.m)
            texts.m = operands.takeFirst().toStdString();
        if (rule.reads.parts)
            for (const QString &part : operands)
                texts.parts.push_back(part.toStdString());
        else
            texts.n = operands.takeFirst().toStdString();
        CalculatorState state;
        RecordingList list;
        const Outcome outcome = Request(rule, texts, state, {nullptr, &list});
        QCOMPARE(outcome.cause, cause);
        QCOMPARE(outcome.warning.has_value(), cause != Cause::None);
        if (outcome.warning)
            QCOMPARE(QString::fromStdString(outcome.warning->title), title);
    }

    // An outcome kept from one request to the next, as a worksheet keeps
    // it, holds only the last request's texts, warning and cause.
    void a_kept_outcome_holds_only_the_last_request_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("resultText");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<Cause>("cause");
        QTest::addColumn<QString>("title"); // of the warning, where there is one
        QTest::newRow("a success, then a rejected V") << "P 25"
                                                      << "V 2 5"
                                                      << ""
                                                      << "" << Cause::Operands << "Vm,n";
        // Each pair puts a request that fills a field before one that should leave it empty or
        // shorter. After the long exact count of 171!, for example, the exact text must be just
        // 10.
        QTest::newRow("a rejected V, then a success") << "V 2 5"
                                                      << "P 5"
                                                      << " 120"
                                                      << "120" << Cause::None << "";
        QTest::newRow("a long count, then a short one") << "P 171"
                                                        << "C 5 2"
                                                        << " 10"
                                                        << "10" << Cause::None << "";
        QTest::newRow("a double beyond range, then one in exponent form")
            << "VR 2 1024"
            << "P 25"
            << " 1.5511210043331E+25"
            << "15511210043330985984000000" << Cause::None << "";
        // The double count fails here, but the engine's exact text is still delivered beside the
        // warning.
        QTest::newRow("a success, then a 16-bit step") << "P 25"
                                                       << "V 32767 1"
                                                       << ""
                                                       << "32767" << Cause::IntegerStep << "Vm,n";
        // A row delivers its counts through the list, so both texts must be empty and not those of
        // 25!.
        QTest::newRow("a success, then a row") << "P 25"
                                               << "row 4"
                                               << ""
                                               << "" << Cause::None << "";
        // The parts 0 and 5 do add up to 5, so the first request is refused for its zero. Its
        // operands must not reach the second, which gives 4!/(2! x 2!) = 6.
        QTest::newRow("a rejected part, then PR") << "PR 5 0 5"
                                                  << "PR 4 2 2"
                                                  << " 6"
                                                  << "6" << Cause::None << "";
    }

    void a_kept_outcome_holds_only_the_last_request()
    {
        QFETCH(QString, before);
        QFETCH(QString, request);
        QFETCH(QString, resultText);
        QFETCH(QString, exact);
        QFETCH(Cause, cause);
        QFETCH(QString, title);
        const ExactValues engine;
        Operands operands;
        Outcome outcome;
        // The operands and the outcome live across both turns, while the state and the list are
        // new each time, so anything left over can come from those two alone. The words end with
        // each turn, so the texts compared below have to be the outcome's own.
        for (const QString &line : {before, request}) {
            const RequestWords words(line);
            CalculatorState state;
            RecordingList list;
            Request(*words.rule, words.viewTexts, state, operands, {&engine, &list}, outcome);
        }
        QCOMPARE(QString::fromStdString(outcome.resultText), resultText);
        QCOMPARE(QString::fromStdString(outcome.exact), exact);
        QCOMPARE(outcome.cause, cause);
        QCOMPARE(outcome.warning.has_value(), cause != Cause::None);
        if (outcome.warning)
            QCOMPARE(QString::fromStdString(outcome.warning->title), title);
    }
};

QTEST_APPLESS_MAIN(tst_Requests)
#include "tst_requests.moc"
