// The window "Càlcul", alone and as the main window opens it from the
// context menus of its result boxes and of the row list.
#include "calculator/fcalcul.h"
#include "calculator/ftovan.h"
#include "colors/colors.h"
#include "ui/widgetcolors.h"

#include "designfonts.h"
#include "fakes.h"
#include "lines.h"
#include "placement.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QStringList c52{"C5,2 = 5! / (2!·3!) = 5·4 / 2! = 20 / 2 = 10",
                      "",
                      "Les 10 agrupacions, en l'ordre del diccionari:",
                      "1. {a, b}",
                      "2. {a, c}",
                      "3. {a, d}",
                      "4. {a, e}",
                      "5. {b, c}",
                      "6. {b, d}",
                      "7. {b, e}",
                      "8. {c, d}",
                      "9. {c, e}",
                      "10. {d, e}"};

} // namespace

class tst_FCalcul : public QObject, private WindowFixture {
    Q_OBJECT

private:
    void enterPart(const QString &text)
    {
        auto *parts = control<QComboBox>("npr");
        QTest::keyClicks(parts, text);
        QTest::keyClick(parts, Qt::Key_Return);
    }

    // Opens the context menu of a control from the keyboard, as the user
    // does with Shift+F10, and runs act on it while it is open.
    void withContextMenu(QWidget *widget, const std::function<void(QMenu &)> &act)
    {
        // The keys reach the main window only while it is the active one,
        // which the "Càlcul" window, once open, may be instead. (The main
        // window counts as active along with it, so its own test says yes.)
        window->activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            opened = true;
            act(*menu);
            menu->close();
        });
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY2(opened, "no context menu opened");
    }

    QAction *calculationAction(QMenu &menu)
    {
        for (QAction *action : menu.actions())
            if (action->text() == QStringLiteral("Mostra el càlcul…"))
                return action;
        return nullptr;
    }

    // Whether the box's menu offers the working, enabled.
    bool offersCalculation(const char *box)
    {
        bool enabled = false;
        withContextMenu(control(box), [&](QMenu &menu) {
            QAction *action = calculationAction(menu);
            enabled = action && action->isEnabled();
        });
        return enabled;
    }

    // Shows the working of a box from its menu; the window it opened.
    Tovan::FCalcul *showCalculationOf(const char *box)
    {
        withContextMenu(control(box), [&](QMenu &menu) {
            if (QAction *action = calculationAction(menu))
                action->trigger();
        });
        return window->findChild<Tovan::FCalcul *>();
    }

private slots:
    void init()
    {
        QVERIFY(setUpFixture());
        QVERIFY(buildWindow());
    }

    void cleanup() { tearDownWindowTest(); }

    // The window alone: its text to read and select, its copy button, Esc.
    void the_window_shows_selects_copies_and_closes()
    {
        Tovan::FCalcul calcul;
        calcul.showCalculation(Lines(c52), 0x0080FFFF);
        QVERIFY(QTest::qWaitForWindowActive(&calcul));
        QCOMPARE(calcul.windowTitle(), QStringLiteral("Càlcul"));
        QVERIFY(!calcul.isModal());
        QCOMPARE(calcul.text(), c52.join('\n'));
        QCOMPARE(Tovan::Ui::BackColor(calcul), 0x0080FFFFu);
        QCOMPARE(calcul.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
        QVERIFY(calcul.autoFillBackground());

        auto *sheet = calcul.findChild<QPlainTextEdit *>("txtCalcul");
        QVERIFY(sheet);
        QCOMPARE(QApplication::focusWidget(), sheet);
        QVERIFY(sheet->isReadOnly());
        QVERIFY(sheet->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        // MS Sans Serif 9.75 bold.
        QVERIFY2(FamiliesFor("MS Sans Serif").contains(sheet->font().family()),
                 qPrintable(sheet->font().family()));
        QCOMPARE(sheet->font().pixelSize(), 13);
        QVERIFY(sheet->font().bold());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(sheet);
        QVERIFY(accessible && accessible->textInterface());
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Càlcul"));
        QCOMPARE(accessible->textInterface()->text(0, 8), QStringLiteral("C5,2 = 5"));

        // The keyboard selects as in any text; typing changes nothing.
        QTest::keyClick(sheet, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(sheet->textCursor().selectedText().size(), c52.join(QChar(0x2029)).size());
        QTest::keyClicks(sheet, "x");
        QCOMPARE(calcul.text(), c52.join('\n'));

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(calcul.findChild<QPushButton *>("cmdCopy"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), c52.join('\n'));

        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!calcul.isVisible());
    }

    // "Imprimeix…" prints the text as it stands, wrapped where a line is
    // too long for the paper; printing to a PDF file needs no printer.
    void the_window_prints_its_working_to_a_pdf()
    {
        QStringList lines = c52;
        lines << ""
              << "P170 = 170! = 170·169···1 = 7257415615…0000000000 (307 xifres)"
              << "Valor exacte: " + QString(307 - 30, '7') + QString(30, '0');
        Tovan::Ui::FakePrintDialog printDialog;
        Tovan::Ui::FakeFileChooser files;
        Tovan::FCalcul calcul;
        calcul.useModalParts(printDialog, files, messageBox);
        calcul.showCalculation(Lines(lines), 0x0080FFFF);

        QTest::mouseClick(calcul.findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(printDialog.opened, 1); // cancelled: nothing printed, nothing said

        QTemporaryDir folder;
        printDialog.pdfPath = folder.filePath("càlcul.pdf");
        QTest::mouseClick(calcul.findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(printDialog.opened, 2);
        QFile pdf(printDialog.pdfPath);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
#ifdef Q_OS_WIN
        if (pdftotext.isEmpty())
            QSKIP("no pdftotext to read the PDF back");
#endif
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is missing");
        QProcess reader;
        reader.start(pdftotext, {"-enc", "UTF-8", printDialog.pdfPath, "-"});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        // Each page ends in its number, as Qt prints a text.
        QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
        QCOMPARE(pages.takeLast().trimmed(), QString());
        QStringList printedLines;
        for (int page = 0; page < pages.size(); ++page) {
            QStringList pageLines = pages[page].split('\n', Qt::SkipEmptyParts);
            QVERIFY(!pageLines.isEmpty());
            QCOMPARE(pageLines.takeLast(), QString::number(page + 1));
            printedLines += pageLines;
        }
        // Line by line where no line wraps; the long number wraps anywhere.
        QCOMPARE(printedLines.mid(0, c52.size() - 1), c52.mid(0, 1) + c52.mid(2));
        const auto withoutBlanks = [](QString text) {
            text.remove(QRegularExpression(QStringLiteral("\\s")));
            return text;
        };
        QCOMPARE(withoutBlanks(printedLines.join('\n')), withoutBlanks(lines.join('\n')));
    }

    // "Desa…" writes the text in UTF-8, whole or not at all.
    void the_window_saves_its_working_as_text()
    {
        Tovan::Ui::FakePrintDialog printDialog;
        Tovan::Ui::FakeFileChooser files;
        Tovan::FCalcul calcul;
        calcul.useModalParts(printDialog, files, messageBox);
        calcul.showCalculation(Lines(c52), 0x0080FFFF);
        auto *save = calcul.findChild<QPushButton *>("cmdSave");
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("Desa…"));

        QTest::mouseClick(save, Qt::LeftButton); // cancelled
        QCOMPARE(files.suggestions, QStringList{"Càlcul.txt"});

        QTemporaryDir folder;
        files.answer = folder.filePath("càlcul.txt");
        QTest::mouseClick(save, Qt::LeftButton);
        QFile saved(files.answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), (c52.join('\n') + '\n').toUtf8());

        files.answer = folder.filePath("no such folder/càlcul.txt");
        QTest::mouseClick(save, Qt::LeftButton);
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        // The cause in tovan-count's words.
        QCOMPARE(warnings[0].text,
                 QStringLiteral("No s'ha pogut desar el càlcul a «%1»: no existeix")
                     .arg(QDir::toNativeSeparators(files.answer)));
        QCOMPARE(warnings[0].title, QStringLiteral("Càlcul"));
    }

    // From a result box's menu, without blocking the main window; with the
    // chosen background.
    void a_result_box_shows_its_calculation()
    {
        Tovan::Ui::SetBackColor(*window, 0x00FFC0C0);
        type("mc", "5");
        type("nc", "2");
        press("okC");
        Tovan::FCalcul *calcul = showCalculationOf("Comb");
        QVERIFY(calcul);
        QVERIFY(QTest::qWaitForWindowExposed(calcul));
        QCOMPARE(calcul->text(), c52.join('\n'));
        QCOMPARE(Tovan::Ui::BackColor(*calcul), 0x00FFC0C0u);
        QVERIFY(!QApplication::activeModalWidget());
        // The main window goes on with the next request meanwhile.
        type("mv", "5");
        type("nv", "2");
        press("okV");
        QCOMPARE(control<QLineEdit>("V")->text(), QStringLiteral(" 20"));
        // The same window serves the next box.
        QCOMPARE(showCalculationOf("V"), calcul);
        QVERIFY(calcul->text().startsWith("V5,2 = 5·4 = 20\n\nLes 20 agrupacions"));
        QVERIFY(calcul->text().endsWith("\n20. ed"));
    }

    // Beside the main window where the screen has room, else where it
    // covers least of it (the offscreen screen is too small for both).
    void it_opens_beside_the_main_window()
    {
        type("mc", "5");
        type("nc", "2");
        press("okC");
        Tovan::FCalcul *calcul = showCalculationOf("Comb");
        QVERIFY(calcul);
        QVERIFY(QTest::qWaitForWindowExposed(calcul));
        const QRect available = window->screen()->availableGeometry();
        const QRect main = window->frameGeometry();
        const QRect placed = calcul->frameGeometry();
        QVERIFY(available.contains(placed));
        QVERIFY(CoveredArea(placed, main) <= LeastCoveredArea(placed.size(), main, available));
        QVERIFY(CoveredArea(placed, main) < main.width() * main.height() / 2);

        // Shown again while open, it stays where the user put it.
        calcul->move(available.topLeft() + QPoint(40, 30));
        const QPoint moved = calcul->pos();
        QCOMPARE(showCalculationOf("Comb"), calcul);
        QCOMPARE(calcul->pos(), moved);
    }

    // Closed by Esc, it gives the focus back to the box whose working it
    // showed.
    void closing_it_gives_the_focus_back()
    {
        type("mc", "5");
        type("nc", "2");
        press("okC");
        Tovan::FCalcul *calcul = showCalculationOf("Comb");
        QVERIFY(calcul);
        QVERIFY(QTest::qWaitForWindowActive(calcul));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!calcul->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QTRY_COMPARE(QApplication::focusWidget(), control("Comb"));
    }

    // Shown again while open, behind the main window, it comes to the
    // front with the keyboard in its text.
    void shown_again_it_takes_the_keyboard()
    {
        type("mc", "5");
        type("nc", "2");
        press("okC");
        Tovan::FCalcul *calcul = showCalculationOf("Comb");
        QVERIFY(calcul);
        QVERIFY(QTest::qWaitForWindowActive(calcul));
        auto *sheet = calcul->findChild<QPlainTextEdit *>("txtCalcul");
        QCOMPARE(QApplication::focusWidget(), sheet);
        // Tabbed on to its buttons, then the main window back in front, the
        // keyboard in one of its boxes; the working of another box is asked
        // for.
        QTest::keyClick(sheet, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), calcul->findChild<QPushButton *>("cmdCopy"));
        type("mv", "5");
        type("nv", "2");
        press("okV");
        QCOMPARE(showCalculationOf("V"), calcul);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == calcul; }));
        QCOMPARE(QApplication::focusWidget(), sheet);
        QVERIFY(calcul->text().startsWith("V5,2"));
    }

    void many_arrangements_are_only_counted()
    {
        type("nP", "10");
        press("okP");
        Tovan::FCalcul *calcul = showCalculationOf("Perm");
        QVERIFY(calcul);
        QCOMPARE(calcul->text(),
                 QStringLiteral("P10 = 10! = 10·9···1 = 3628800\n\nHi ha 3628800 agrupacions: com "
                                "que en passen de 10000, no es llisten."));
    }

    // Greyed out unless the box holds the result of the operands that its
    // section's boxes hold now.
    void the_calculation_needs_the_result_of_the_current_operands()
    {
        QVERIFY(!offersCalculation("Comb")); // nothing computed yet
        type("mc", "5");
        type("nc", "2");
        press("okC");
        QVERIFY(offersCalculation("Comb"));
        type("mc", "6"); // typed, not yet computed
        QVERIFY(!offersCalculation("Comb"));
        type("mc", " 5");
        QVERIFY(offersCalculation("Comb"));
        type("mc", "abc");
        press("okC"); // the warning keeps the old result in the box
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QCOMPARE(control<QLineEdit>("Comb")->text(), QStringLiteral(" 10"));
        QVERIFY(!offersCalculation("Comb"));
        type("mc", "5");
        QVERIFY(offersCalculation("Comb"));
        type("Comb", " 11"); // the result box itself typed into
        QVERIFY(!offersCalculation("Comb"));
        // Another section's request, which overwrites the shared operands,
        // changes nothing here.
        type("mc", "5");
        type("Comb", " 10");
        type("nP", "3");
        press("okP");
        QVERIFY(offersCalculation("Comb"));
        QVERIFY(showCalculationOf("Comb")->text().startsWith("C5,2 = "));
    }

    void the_parts_result_follows_its_list()
    {
        type("mpr", "4");
        enterPart("2");
        enterPart("2");
        press("okpr");
        QVERIFY(offersCalculation("PR"));
        QVERIFY(showCalculationOf("PR")->text().endsWith("\n5. baba\n6. bbaa"));
        enterPart("1");
        QVERIFY(!offersCalculation("PR"));
    }

    // The row list's menu works out the row and the current line's
    // coefficient, with the choices it counts.
    void the_row_shows_its_calculation()
    {
        auto *list = control<QListWidget>("LstC");
        auto *action = list->findChild<QAction *>("showRowCalculation");
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Mostra el càlcul…"));
        QVERIFY(!action->isEnabled());
        type("idN", "4");
        press("OkNwt");
        QVERIFY(action->isEnabled());
        list->setCurrentRow(2);
        withContextMenu(list, [](QMenu &menu) {
            for (QAction *offered : menu.actions())
                if (offered->text() == QStringLiteral("Mostra el càlcul…"))
                    offered->trigger();
        });
        Tovan::FCalcul *calcul = window->findChild<Tovan::FCalcul *>();
        QVERIFY(calcul);
        QCOMPARE(
            calcul->text(),
            QStringLiteral("(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴\n\n"
                           "C4,2 = 4! / (2!·2!) = 4·3 / 2! = 12 / 2 = 6\n"
                           "C4,2 compta les maneres de triar 2 dels 4 factors de (a+b)⁴, "
                           "numerats de l'1 al 4: dels triats es pren la b, i dels altres, la a."
                           "\n\nLes 6 agrupacions, en l'ordre del diccionari:\n"
                           "1. {1, 2}: b b a a → a²b²\n2. {1, 3}: b a b a → a²b²\n"
                           "3. {1, 4}: b a a b → a²b²\n4. {2, 3}: a b b a → a²b²\n"
                           "5. {2, 4}: a b a b → a²b²\n6. {3, 4}: a a b b → a²b²"));
        type("idN", "5");
        QVERIFY(!action->isEnabled());
        type("idN", "4");
        QVERIFY(action->isEnabled());
        type("idN", "171");
        press("OkNwt"); // lines up to the overflow stay: no whole row
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QVERIFY(!action->isEnabled());
    }

    void the_calculation_window_goes_with_the_main_window()
    {
        type("mc", "5");
        type("nc", "2");
        press("okC");
        QPointer<Tovan::FCalcul> calcul = showCalculationOf("Comb");
        QVERIFY(calcul);
        window.reset();
        QVERIFY(!calcul);
    }
};

QTEST_MAIN(tst_FCalcul)
#include "tst_fcalcul.moc"
