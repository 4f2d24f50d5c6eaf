// The main window's single results: each section's request from its boxes, its
// warnings, the exact count a result box carries and copies.
#include "calculator/ftovan.h"
#include "core/exactvalues.h"

#include "cases.h"
#include "ftovanfixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <new>
#include <optional>
#include <stdexcept>

namespace {

// An exact engine that fails at every request, by a broken precondition
// or by running out of memory.
class FailingEngine : public Tovan::ExactValues {
public:
    // True makes both requests throw std::bad_alloc, false std::domain_error. The choice is fixed
    // for the object's life.
    explicit FailingEngine(bool noMemory) : noMemory(noMemory) {}
    // Throws before it touches the string, so the caller's text stays as it was before the call.
    void appendCount(const Tovan::SectionRule &, const Tovan::Operands &,
                     std::string &) const override
    {
        // The type must be spelled out, since no argument lets the compiler deduce it. It has no
        // effect here: the call ends in a throw.
        fail<int>();
    }
    std::vector<std::string> binomialRow(std::int16_t, std::size_t) const override
    {
        return fail<std::vector<std::string>>();
    }

private:
    // Throws on both paths, so it needs no return statement. Its return type T lets a function
    // with a result write "return fail<...>()" and still compile.
    template <class T> T fail() const
    {
        // The two exceptions share just std::exception as a base: domain_error is a logic_error,
        // bad_alloc is not. A handler for logic errors alone would let the second one through.
        if (noMemory)
            throw std::bad_alloc();
        throw std::domain_error("precondition");
    }
    bool noMemory;
};

} // namespace

// Drives the real window through its boxes and buttons and reads back the result boxes. The
// message box is a recorder: a warning is taken from it with takeWarnings(), and a test that
// expects none checks that unexpected() is empty. QCOMPARE and QVERIFY leave the test function
// when they fail, so a size check placed before warnings[0] also guards that access.
class tst_FTovanResults : public QObject, private FTovanFixture {
    Q_OBJECT

private:
    // Puts text in a box as the user does: typed, or pasted where it holds
    // a tab, which a key would take to the next control.
    void enter(const char *box, const QString &text)
    {
        if (!text.contains(QLatin1Char('\t'))) {
            type(box, text);
            return;
        }
        // With the old text selected, insert() replaces it, as a paste over a selection does.
        // Without selectAll() the new text would be added to what the box already holds.
        auto *edit = control<QLineEdit>(box);
        edit->selectAll();
        edit->insert(text);
    }

private slots:
    // Qt Test runs this before each test function and again before each row of its data, so a row
    // starts from a newly set up window and can't lean on the row before it.
    void init() { setUpMainWindowTest(); }
    void cleanup() { tearDownWindowTest(); }

    // The last row names the parts box, which is handled apart in the test: its text has to be
    // entered as a line before PR can use it.
    void input_boxes_cut_a_long_text_visibly_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("m of V") << "mv"
                                << "okV"
                                << "Vm,n";
        QTest::newRow("n of the binomial row") << "idN"
                                               << "OkNwt"
                                               << "Binomi de Newton";
        QTest::newRow("a part") << "npr"
                                << "okpr"
                                << "PRm,n1..nk";
    }

    // A pasted text of 40,000 digits is cut visibly, never into a number,
    // and its section warns.
    void input_boxes_cut_a_long_text_visibly()
    {
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, title);
        const QString digits(40000, QLatin1Char('4'));
        // The first 1000 digits and an ellipsis, 1001 characters in all. The ellipsis keeps the
        // cut text from reading as a smaller but valid number.
        const QString kept = digits.left(1000) + QChar(0x2026);
        // The text goes by the clipboard and Ctrl+V, so it passes through the box's own handling
        // of a paste.
        QGuiApplication::clipboard()->setText(digits);
        QWidget *target = control(qPrintable(box));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        // The parts box takes two checks: the cut text in its edit field, then the same text as a
        // line once Return has entered it. PR also gets an m, 4, so that its m box is not the one
        // left empty.
        if (box == "npr") {
            QCOMPARE(parts()->currentText(), kept);
            keyInParts(Qt::Key_Return);
            QCOMPARE(partLines(), QStringList{kept});
            type("mpr", "4");
        } else {
            QCOMPARE(control<QLineEdit>(qPrintable(box))->text(), kept);
        }
        press(qPrintable(button));
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, title);
    }

    void sections_compute_from_the_window_data()
    {
        using Tovan::Section;
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("m");     // ignored where the section has no m box
        QTest::addColumn<QStringList>("n"); // PR's parts
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("warningTitle"); // empty: no warning
        // 5·4 = 20. The result carries a leading blank, as the box shows it.
        QTest::newRow("V 5,2") << Section::V << "5" << QStringList{"2"} << " 20"
                               << "";
        QTest::newRow("V 2,5 warns") << Section::V << "2" << QStringList{"5"} << ""
                                     << "Vm,n";
        QTest::newRow("VR 2,10") << Section::VR << "2" << QStringList{"10"} << " 1024"
                                 << "";
        // 2^1024 lies just past the largest finite double, so this is the first power of 2 without
        // a result.
        QTest::newRow("VR 2,1024 warns") << Section::VR << "2" << QStringList{"1024"} << ""
                                         << "VRm,n";
        QTest::newRow("P 5") << Section::P << "" << QStringList{"5"} << " 120"
                             << "";
        QTest::newRow("P abc warns") << Section::P << "" << QStringList{"abc"} << ""
                                     << "Pn";
        QTest::newRow("C 24,23") << Section::C << "24" << QStringList{"23"} << " 24"
                                 << "";
        // The count itself would be just 171, but 171! is beyond a double, whose largest factorial
        // is 170!. The request is expected to warn all the same.
        QTest::newRow("C 171,170 warns") << Section::C << "171" << QStringList{"170"} << ""
                                         << "Cm,n";
        // With repetition, 2 things taken 5 at a time: C(2+5-1, 5) = C(6, 5) = 6.
        QTest::newRow("CR 2,5") << Section::CR << "2" << QStringList{"5"} << " 6"
                                << "";
        QTest::newRow("CR 40000 warns") << Section::CR << "40000" << QStringList{"5"} << ""
                                        << "CRm,n";
        // The cases that the requests, the exact values and tovan-count are
        // held to, but those with an empty part, which the parts box does
        // not take as a line.
        for (const Cases::Case &row : Cases::All()) {
            // Empty for a case that belongs to no single section. Of those, the PR cases are kept
            // and the others skipped.
            const std::optional<Section> single = Cases::SectionOf(row);
            if (!single && row.section != "PR")
                continue;
            QStringList n;
            for (const std::string &text : row.n)
                n << QString::fromStdString(text);
            // QString() compares equal to an empty text, so this finds an empty part. Enter adds
            // no line for one, and the list would then differ from the case's parts.
            if (!single && n.contains(QString()))
                continue;
            // The prefix keeps these row names apart from the ones written above. A case without a
            // single section can only be PR here, which value_or() fills in.
            QTest::addRow("shared: %s", row.tag.c_str())
                << single.value_or(Section::PR) << QString::fromStdString(row.m) << n
                << QString::fromStdString(row.shown) << QString::fromStdString(row.warning);
        }
    }

    // The section's boxes and button as the form names them: a warning
    // keeps the result box's earlier text, and the boxes keep the user's.
    void sections_compute_from_the_window()
    {
        QFETCH(Tovan::Section, section);
        QFETCH(QString, m);
        QFETCH(QStringList, n);
        QFETCH(QString, result);
        QFETCH(QString, warningTitle);
        const SectionControls &controls = controlsOf(section);
        auto *resultEdit = control<QLineEdit>(controls.result);
        // A known text to start from: a success has to replace it, and a warning has to leave it,
        // neither cleared nor overwritten.
        resultEdit->setText(QStringLiteral(" 7")); // as left by an earlier request
        // Null for a section without an m box, such as P; the check after the request needs the
        // same test.
        if (controls.m)
            enter(controls.m, m);
        if (section == Tovan::Section::PR) {
            for (const QString &part : n)
                enterPart(part);
        } else {
            // value(0) gives an empty text for an empty list, where n[0] would be out of range.
            enter(controls.n, n.value(0));
        }
        press(controls.button);
        if (warningTitle.isEmpty()) {
            QVERIFY(messageBox.unexpected().isEmpty());
            QCOMPARE(resultEdit->text(), result);
        } else {
            const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
            QCOMPARE(warnings.size(), 1);
            QCOMPARE(warnings[0].title, warningTitle);
            // The expected text is looked up by the warning's title, so the data needs no column
            // for it.
            QCOMPARE(warnings[0].text,
                     QString::fromStdString(Cases::WarningMessage(warningTitle.toStdString())));
            QCOMPARE(resultEdit->text(), QStringLiteral(" 7"));
        }
        if (controls.m)
            QCOMPARE(control<QLineEdit>(controls.m)->text(), m);
        if (section == Tovan::Section::PR)
            QCOMPARE(partLines(), n);
        else
            QCOMPARE(control<QLineEdit>(controls.n)->text(), n.value(0));
    }

    void a_warning_keeps_the_previous_result_of_its_section()
    {
        type("mc", "5");
        type("nc", "2");
        press("okC");
        QCOMPARE(control<QLineEdit>("Comb")->text(), QStringLiteral(" 10"));
        // m is still 5, so the 10 in the box no longer belongs to what the section holds, and yet
        // it has to stay.
        type("nc", "");
        press("okC");
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].text, QString::fromStdString(Cases::twoPartWarning));
        QCOMPARE(control<QLineEdit>("Comb")->text(), QStringLiteral(" 10"));
    }

    void a_result_box_copies_its_text()
    {
        type("mv", "5");
        type("nv", "2");
        press("okV");
        auto *result = control<QLineEdit>("V");
        result->setFocus();
        // Ctrl+C copies the selection, so the text is selected first. The leading blank is part of
        // it and comes along.
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 20"));
    }

    // Each row's section must have an m box: the test types into controls.m without checking it
    // for null, so a row for P can't be added here.
    void result_boxes_carry_the_exact_count_data()
    {
        using Tovan::Section;
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("note");
        // The count has 18 digits, more than the box shows, so the note adds that the shown value
        // is rounded.
        QTest::newRow("C 60,30 is rounded")
            << Section::C << "60"
            << "30"
            << "Valor exacte: 118264581564861424 (el valor mostrat és arrodonit)";
        QTest::newRow("C 5,2 is exact") << Section::C << "5"
                                        << "2"
                                        << "Valor exacte: 10";
        QTest::newRow("C 24,23 shows 24") << Section::C << "24"
                                          << "23"
                                          << "Valor exacte: 24";
        // 2^60 is a power of 2 and so exact in a double, yet the note calls it rounded: the remark
        // is about the text shown, not the number behind it.
        QTest::newRow("VR 2,60") << Section::VR << "2"
                                 << "60"
                                 << "Valor exacte: 1152921504606846976 (el valor mostrat és "
                                    "arrodonit)";
        // C(3+2-1, 2) = C(4, 2) = 6.
        QTest::newRow("CR 3,2") << Section::CR << "3"
                                << "2"
                                << "Valor exacte: 6";
        // m = n: the edge of the exact counts' own checks.
        QTest::newRow("V 3,3") << Section::V << "3"
                               << "3"
                               << "Valor exacte: 6";
        QTest::newRow("C 5,5") << Section::C << "5"
                               << "5"
                               << "Valor exacte: 1";
    }

    // After a success the exact count is the box's tooltip and description,
    // and its context menu copies it; a warning keeps both.
    void result_boxes_carry_the_exact_count()
    {
        QFETCH(Tovan::Section, section);
        QFETCH(QString, m);
        QFETCH(QString, n);
        QFETCH(QString, note);
        const SectionControls &controls = controlsOf(section);
        type(controls.m, m);
        type(controls.n, n);
        press(controls.button);
        auto *box = control<QLineEdit>(controls.result);
        QCOMPARE(box->toolTip(), note);
        QCOMPARE(box->accessibleDescription(), note);

        // Emptied first, so that digits left by an earlier copy can't pass for this one.
        QGuiApplication::clipboard()->clear();
        // Naming an entry makes menuEntries() trigger it as well. The map tells whether each entry
        // is enabled, and value() gives false for one that is not there.
        QVERIFY(menuEntries(box, "Copia el valor exacte").value("Copia el valor exacte"));
        // The third field between blanks: "Valor exacte: 10" splits into "Valor", "exacte:" and
        // "10".
        const QString digits = note.section(' ', 2, 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), digits);

        // A warning keeps the box's text and its note; the note still tells
        // of the text.
        type(controls.m, "abc");
        press(controls.button);
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QCOMPARE(box->toolTip(), note);
    }

    // "Copia el valor exacte" and "Mostra el càlcul…" are offered only while
    // the box shows the count of the operands its section holds now.
    void a_box_copies_its_exact_value_only_while_it_holds_its_operands_data()
    {
        QTest::addColumn<QStringList>("then"); // pairs of a box and its text; "=" presses
        QTest::addColumn<bool>("offered");
        QTest::newRow("as shown") << QStringList{} << true;
        // n = 0 makes C warn, and the box goes on showing the 10 of 5 and 2 beside operands that
        // are now 5 and 0.
        QTest::newRow("a warning left the earlier count")
            << QStringList{"nc", "0", "=", ""} << false;
        QTest::newRow("the operands changed") << QStringList{"mc", "6"} << false;
        // No request is made in between: putting the 5 back is enough, so what counts is the
        // operands at the time the menu opens, not whether they were edited.
        QTest::newRow("changed and changed back") << QStringList{"mc", "6", "mc", "5"} << true;
        QTest::newRow("a warning, then the operands back")
            << QStringList{"nc", "0", "=", "", "nc", "2"} << true;
        // Here the operands still fit, but the text is no longer their count.
        QTest::newRow("the box typed over") << QStringList{"Comb", "11"} << false;
    }

    void a_box_copies_its_exact_value_only_while_it_holds_its_operands()
    {
        QFETCH(QStringList, then);
        QFETCH(bool, offered);
        typeAll({"mc", "5", "nc", "2"});
        press("okC");
        // Steps through the pairs. "=" stands with an empty second text to keep the pairs in step,
        // and is used just where the request warns, since one warning is expected of it.
        for (int i = 0; i + 1 < then.size(); i += 2) {
            if (then[i] == "=") {
                press("okC");
                QCOMPARE(messageBox.takeWarnings().size(), 1);
            } else {
                type(qPrintable(then[i]), then[i + 1]);
            }
        }
        auto *box = control<QLineEdit>("Comb");
        QGuiApplication::clipboard()->clear();
        const QMap<QString, bool> entries = menuEntries(box, "Copia el valor exacte");
        // The entry is in the menu in either case; when it is not offered it is disabled, and
        // triggering it leaves the clipboard empty.
        QVERIFY(entries.contains("Copia el valor exacte"));
        QCOMPARE(entries.value("Copia el valor exacte"), offered);
        QCOMPARE(entries.value(QStringLiteral("Mostra el càlcul…")), offered);
        QCOMPARE(QGuiApplication::clipboard()->text(), offered ? QStringLiteral("10") : QString());
    }

    // P(170) has 307 digits: its tooltip breaks them into lines within the
    // screen, and the description keeps them on one line.
    void exact_tooltips_stay_within_the_screen()
    {
        type("nP", "170");
        press("okP");
        auto *box = control<QLineEdit>("Perm");
        const QString description = box->accessibleDescription();
        QVERIFY(description.startsWith("Valor exacte: 7257415615307998967396728211129263114716"));
        QVERIFY(!description.contains('\n'));
        const QString tip = box->toolTip();
        QVERIFY(tip.count('\n') > 0);
        // Blanks and line breaks are dropped on both sides: the breaking may move white space but
        // must not lose or change a digit.
        QCOMPARE(QString(tip).remove('\n').remove(' '), QString(description).remove(' '));

        box->setFocus();
        // Sends the tooltip event itself in place of a resting pointer, so no hover delay is
        // involved.
        QHelpEvent hover(QEvent::ToolTip, box->rect().center(),
                         box->mapToGlobal(box->rect().center()));
        QCoreApplication::sendEvent(box, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        // Qt shows tooltips in a private widget class, QTipLabel, so the widget is looked for by
        // class name among the visible top-level ones.
        QWidget *shown = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                shown = widget;
        QVERIFY(shown);
        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(screen.contains(shown->frameGeometry()),
                 qPrintable(QStringLiteral("tooltip %1 wide at %2 on a screen %3 wide")
                                .arg(shown->width())
                                .arg(shown->x())
                                .arg(screen.width())));
        QToolTip::hideText();

        // A line of the row, likewise.
        listRow(170);
        QListWidgetItem *line = control<QListWidget>("LstC")->item(85);
        const QString lineTip = line->toolTip();
        const QFontMetrics metrics(QToolTip::font());
        // No line may take more than 0.6 of the screen's width: 600 pixels on a screen 1000 wide.
        for (const QString &tipLine : lineTip.split('\n'))
            QVERIFY2(metrics.horizontalAdvance(tipLine) <= screen.width() * 0.6,
                     qPrintable(tipLine));
        QCOMPARE(QString(lineTip).remove('\n').remove(' '),
                 line->data(Qt::AccessibleDescriptionRole).toString().remove('\n').remove(' '));
    }

    // Whatever the exact engine does, the window goes on: the result is
    // shown and announced, and the box simply has no exact value.
    void a_failing_exact_engine_leaves_the_window_working_data()
    {
        QTest::addColumn<bool>("runsOutOfMemory");
        QTest::newRow("precondition") << false;
        QTest::newRow("allocation") << true;
    }

    void a_failing_exact_engine_leaves_the_window_working()
    {
        QFETCH(bool, runsOutOfMemory);
        const FailingEngine engine(runsOutOfMemory);
        // Set before the first request, so that no exact value from the window's earlier engine is
        // there to be found below.
        window->useExactValues(engine);

        typeAll({"mc", "5", "nc", "2"});
        press("okC");
        QCOMPARE(control<QLineEdit>("Comb")->text(), QStringLiteral(" 10"));
        QCOMPARE(control<QLineEdit>("Comb")->toolTip(), QString());
        QCOMPARE(control<QPushButton>("okC")->accessibleDescription(),
                 QStringLiteral("Resultat: 10"));

        // 4!/(2!·2!) = 6.
        type("mpr", "4");
        enterPart("2");
        enterPart("2");
        press("okpr");
        QCOMPARE(control<QLineEdit>("PR")->text(), QStringLiteral(" 6"));

        type("idN", "4");
        press("OkNwt");
        auto *row = control<QListWidget>("LstC");
        QCOMPARE(row->count(), 5);
        // An invalid variant means that the line holds no exact value, while its shown count is
        // there as usual.
        QVERIFY(!row->item(2)->data(Qt::UserRole).isValid());

        // The exact copy is offered greyed out.
        bool offered = false;
        // Both flags start at the value that fails, so a menu that did not open, or lacks the
        // entry, can't pass.
        bool enabled = true;
        // Queued before the key press, because the open menu runs an event loop of its own and
        // keyClick() does not return until it ends. The lambda runs inside that loop.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                if (action->text() == "Copia el valor exacte") {
                    offered = true;
                    enabled = action->isEnabled();
                }
            // Ends the menu's loop, which lets the keyClick() below return.
            menu->close();
        });
        auto *box = control<QLineEdit>("Comb");
        box->setFocus();
        // Shift+F10 is the keyboard's way to open a context menu.
        QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(offered);
        QVERIFY(!enabled);
        QVERIFY(messageBox.takeWarnings().isEmpty());
    }
};

QTEST_MAIN(tst_FTovanResults)
#include "tst_ftovan_results.moc"
