// The main window's single results: each section's request from its boxes, its
// warnings, the exact count a result box carries and copies.
#include "calculator/ftovan.h"
#include "core/exactresults.h"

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
#include <stdexcept>

namespace {

// An exact engine that fails at every request, by a broken precondition
// or by running out of memory.
class FailingEngine : public Tovan::ExactValues {
public:
    explicit FailingEngine(bool noMemory) : noMemory(noMemory) {}
    std::string count(Tovan::Section, const Tovan::Operands &) const override
    {
        return fail<std::string>();
    }
    std::vector<std::string> binomialRow(std::int16_t, std::size_t) const override
    {
        return fail<std::vector<std::string>>();
    }

private:
    template <class T> T fail() const
    {
        if (noMemory)
            throw std::bad_alloc();
        throw std::domain_error("precondition");
    }
    bool noMemory;
};

} // namespace

class tst_FTovanResults : public QObject, private FTovanFixture {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(setUpFixture());
        QVERIFY(buildWindow());
        QVERIFY(listenToAnnouncements());
    }

    void cleanup()
    {
        tearDownFixture();
        VERIFY_NO_UNEXPECTED_BOX(messageBox);
    }

    void input_boxes_take_any_length_data()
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

    // A pasted text of 40,000 digits stays whole, and its section warns.
    void input_boxes_take_any_length()
    {
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, title);
        const QString digits(40000, QLatin1Char('4'));
        QGuiApplication::clipboard()->setText(digits);
        QWidget *target = control(qPrintable(box));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        if (box == "npr") {
            QCOMPARE(parts()->currentText().size(), digits.size());
            keyInParts(Qt::Key_Return);
            QCOMPARE(partLines(), QStringList{digits});
            type("mpr", "4");
        } else {
            QCOMPARE(control<QLineEdit>(qPrintable(box))->text().size(), digits.size());
        }
        press(qPrintable(button));
        const QList<ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, title);
    }

    void sections_compute_from_the_window_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxesAndTexts"); // box, text, box, text...
        QTest::addColumn<QString>("resultBox");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("warningTitle"); // empty: no warning
        QTest::newRow("V 5,2") << "okV" << QStringList{"mv", "5", "nv", "2"} << "V"
                               << " 20"
                               << "";
        QTest::newRow("V 2,5 warns") << "okV" << QStringList{"mv", "2", "nv", "5"} << "V"
                                     << ""
                                     << "Vm,n";
        QTest::newRow("VR 2,10") << "okVR" << QStringList{"mvr", "2", "nvr", "10"} << "VR"
                                 << " 1024"
                                 << "";
        QTest::newRow("VR 2,1024 warns") << "okVR" << QStringList{"mvr", "2", "nvr", "1024"} << "VR"
                                         << ""
                                         << "VRm,n";
        QTest::newRow("P 5") << "okP" << QStringList{"nP", "5"} << "Perm"
                             << " 120"
                             << "";
        QTest::newRow("P abc warns") << "okP" << QStringList{"nP", "abc"} << "Perm"
                                     << ""
                                     << "Pn";
        QTest::newRow("C 24,23") << "okC" << QStringList{"mc", "24", "nc", "23"} << "Comb"
                                 << " 24"
                                 << "";
        QTest::newRow("C 171,170 warns") << "okC" << QStringList{"mc", "171", "nc", "170"} << "Comb"
                                         << ""
                                         << "Cm,n";
        QTest::newRow("CR 2,5") << "okCR" << QStringList{"mcr", "2", "ncr", "5"} << "CombR"
                                << " 6"
                                << "";
        QTest::newRow("CR 40000 warns")
            << "okCR" << QStringList{"mcr", "40000", "ncr", "5"} << "CombR"
            << ""
            << "CRm,n";
    }

    void sections_compute_from_the_window()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, boxesAndTexts);
        QFETCH(QString, resultBox);
        QFETCH(QString, result);
        QFETCH(QString, warningTitle);
        auto *resultEdit = control<QLineEdit>(qPrintable(resultBox));
        resultEdit->setText(QStringLiteral(" 7")); // as left by an earlier request
        typeAll(boxesAndTexts);
        press(qPrintable(button));
        if (warningTitle.isEmpty()) {
            QVERIFY(messageBox.unexpected().isEmpty());
            QCOMPARE(resultEdit->text(), result);
        } else {
            const QList<ShownBox> warnings = messageBox.takeWarnings();
            QCOMPARE(warnings.size(), 1);
            QCOMPARE(warnings[0].title, warningTitle);
            QCOMPARE(resultEdit->text(), QStringLiteral(" 7"));
        }
        for (int i = 0; i < boxesAndTexts.size(); i += 2)
            QCOMPARE(control<QLineEdit>(qPrintable(boxesAndTexts[i]))->text(),
                     boxesAndTexts[i + 1]);
    }

    void a_warning_keeps_the_previous_result_of_its_section()
    {
        type("mc", "5");
        type("nc", "2");
        press("okC");
        QCOMPARE(control<QLineEdit>("Comb")->text(), QStringLiteral(" 10"));
        type("nc", "");
        press("okC");
        const QList<ShownBox> warnings = messageBox.takeWarnings();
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
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 20"));
    }

    void result_boxes_carry_the_exact_count_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxesAndTexts");
        QTest::addColumn<QString>("resultBox");
        QTest::addColumn<QString>("note");
        QTest::newRow("C 60,30 is rounded")
            << "okC" << QStringList{"mc", "60", "nc", "30"} << "Comb"
            << "Valor exacte: 118264581564861424 (el valor mostrat és arrodonit)";
        QTest::newRow("C 5,2 is exact") << "okC" << QStringList{"mc", "5", "nc", "2"} << "Comb"
                                        << "Valor exacte: 10";
        QTest::newRow("C 24,23 shows 24") << "okC" << QStringList{"mc", "24", "nc", "23"} << "Comb"
                                          << "Valor exacte: 24";
        QTest::newRow("VR 2,60") << "okVR" << QStringList{"mvr", "2", "nvr", "60"} << "VR"
                                 << "Valor exacte: 1152921504606846976 (el valor mostrat és "
                                    "arrodonit)";
        QTest::newRow("CR 3,2") << "okCR" << QStringList{"mcr", "3", "ncr", "2"} << "CombR"
                                << "Valor exacte: 6";
        // m = n: the edge of the exact counts' own checks.
        QTest::newRow("V 3,3") << "okV" << QStringList{"mv", "3", "nv", "3"} << "V"
                               << "Valor exacte: 6";
        QTest::newRow("C 5,5") << "okC" << QStringList{"mc", "5", "nc", "5"} << "Comb"
                               << "Valor exacte: 1";
    }

    // After a success the exact count is the box's tooltip and description,
    // and its context menu copies it; a warning keeps both.
    void result_boxes_carry_the_exact_count()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, boxesAndTexts);
        QFETCH(QString, resultBox);
        QFETCH(QString, note);
        typeAll(boxesAndTexts);
        press(qPrintable(button));
        auto *box = control<QLineEdit>(qPrintable(resultBox));
        QCOMPARE(box->toolTip(), note);
        QCOMPARE(box->accessibleDescription(), note);

        QGuiApplication::clipboard()->clear();
        QVERIFY(menuEntries(box, "Copia el valor exacte").value("Copia el valor exacte"));
        const QString digits = note.section(' ', 2, 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), digits);

        // A warning keeps the box's text and its note; the note still tells
        // of the text.
        type(qPrintable(boxesAndTexts[0]), "abc");
        press(qPrintable(button));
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
        QTest::newRow("a warning left the earlier count")
            << QStringList{"nc", "0", "=", ""} << false;
        QTest::newRow("the operands changed") << QStringList{"mc", "6"} << false;
        QTest::newRow("changed and changed back") << QStringList{"mc", "6", "mc", "5"} << true;
        QTest::newRow("a warning, then the operands back")
            << QStringList{"nc", "0", "=", "", "nc", "2"} << true;
        QTest::newRow("the box typed over") << QStringList{"Comb", "11"} << false;
    }

    void a_box_copies_its_exact_value_only_while_it_holds_its_operands()
    {
        QFETCH(QStringList, then);
        QFETCH(bool, offered);
        typeAll({"mc", "5", "nc", "2"});
        press("okC");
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
        QCOMPARE(QString(tip).remove('\n').remove(' '), QString(description).remove(' '));

        box->setFocus();
        QHelpEvent hover(QEvent::ToolTip, box->rect().center(),
                         box->mapToGlobal(box->rect().center()));
        QCoreApplication::sendEvent(box, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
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
        window->useExactValues(engine);

        typeAll({"mc", "5", "nc", "2"});
        press("okC");
        QCOMPARE(control<QLineEdit>("Comb")->text(), QStringLiteral(" 10"));
        QCOMPARE(control<QLineEdit>("Comb")->toolTip(), QString());
        QCOMPARE(control<QPushButton>("okC")->accessibleDescription(),
                 QStringLiteral("Resultat: 10"));

        type("mpr", "4");
        enterPart("2");
        enterPart("2");
        press("okpr");
        QCOMPARE(control<QLineEdit>("PR")->text(), QStringLiteral(" 6"));

        type("idN", "4");
        press("OkNwt");
        auto *row = control<QListWidget>("LstC");
        QCOMPARE(row->count(), 5);
        QVERIFY(!row->item(2)->data(Qt::UserRole).isValid());

        // The exact copy is offered greyed out.
        bool offered = false;
        bool enabled = true;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                if (action->text() == "Copia el valor exacte") {
                    offered = true;
                    enabled = action->isEnabled();
                }
            menu->close();
        });
        auto *box = control<QLineEdit>("Comb");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(offered);
        QVERIFY(!enabled);
        QVERIFY(messageBox.takeWarnings().isEmpty());
    }
};

QTEST_MAIN(tst_FTovanResults)
#include "tst_ftovan_results.moc"
