// The window "Ajuda": its text is the help file of docs/help, F1 opens it
// from the main window, Esc closes it, and the guide's links put the focus
// in a section of the main window.
#include "calculator/sectioncontrols.h"
#include "help/fajuda.h"
#include "ui/announcer.h"
#include "ui/widgetcolors.h"

#include "fakes.h"
#include "placement.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>

namespace {

// Each calculator's part of the help: its link within the page, its heading.
struct Part {
    const char *row;
    const char *link;
    const char *heading;
};

const Part parts[] = {
    {"V", "#V", "Variacions, V(m,n)"},
    {"VR", "#VR", "Variacions amb repetició, VR(m,n)"},
    {"P", "#P", "Permutacions, P(n)"},
    {"PR", "#PR", "Permutacions amb repetició, PR(m; n1..nk)"},
    {"C", "#C", "Combinacions, C(m,n)"},
    {"CR", "#CR", "Combinacions amb repetició, CR(m,n)"},
    {"binomial row", "#binomi", "Binomi de Newton, la fila n"},
};

QByteArray HelpFile()
{
    QFile file(QStringLiteral(TOVAN_HELP_FILE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no help file at %s", TOVAN_HELP_FILE);
    return file.readAll();
}

} // namespace

class tst_FAjuda : public QObject, private WindowFixture {
    Q_OBJECT

private:
    // F1 in the main window, wherever its focus is; the help it opened.
    Tovan::FAjuda *pressF1()
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        Tovan::FAjuda *help = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<Tovan::FAjuda *>(top))
                help = found;
        // Its platform window is active before the application knows it.
        if (!help || !QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }))
            return nullptr;
        return help;
    }

    // Tab from the top of the page to the link with that address.
    static bool tabToLink(QTextEdit &page, const QString &link)
    {
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(&page, Qt::Key_Tab);
            const QTextCursor cursor = page.textCursor();
            if (cursor.hasSelection() && cursor.charFormat().anchorHref() == link)
                return true;
        }
        return false;
    }

private slots:
    void init()
    {
        QVERIFY(setUpFixture());
        QVERIFY(buildWindow());
    }

    void cleanup() { tearDownWindowTest(); }

    // The program carries the file of docs/help byte for byte, and the
    // window shows what that file says.
    void the_help_is_the_file_of_the_docs()
    {
        const QByteArray file = HelpFile();
        QCOMPARE(Tovan::FAjuda::Source().toUtf8(), file);
        QTextDocument rendered;
        rendered.setHtml(QString::fromUtf8(file));
        Tovan::FAjuda help;
        QCOMPARE(help.text(), rendered.toPlainText());
        // The guide comes first.
        QVERIFY(help.text().startsWith("Ajuda de Tovan\nQuin recompte he de fer?\n"));
    }

#ifdef TOVAN_MAN_PAGE
    // tovan(1) sends its reader to F1 and to the installed file.
    void the_man_page_points_to_the_help()
    {
        QFile page(QStringLiteral(TOVAN_MAN_PAGE));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        QVERIFY(text.contains("F1 obre la finestra «Ajuda»"));
        QVERIFY(text.contains("/usr/share/doc/tovan/ajuda.html"));
    }
#endif

    // Each calculator's part says what it counts, the questions that
    // choose it, an example, the formula and the limits.
    void every_calculator_has_its_part_data()
    {
        QTest::addColumn<QString>("heading");
        for (const Part &part : parts)
            QTest::newRow(part.row) << part.heading;
    }

    void every_calculator_has_its_part()
    {
        QFETCH(QString, heading);
        Tovan::FAjuda help;
        const QStringList lines = help.text().split('\n');
        const qsizetype start = lines.indexOf(heading);
        QVERIFY2(start > lines.indexOf("Quin recompte he de fer?"), qPrintable(heading));
        QStringList part;
        for (qsizetype i = start + 1; i < lines.size() && !lines[i].isEmpty(); ++i)
            part << lines[i];
        const QString text = part.join(' ');
        for (const char *label :
             {"Què compta: ", "Les preguntes: ", "Exemple: ", "Fórmula: ", "Límits: "})
            QVERIFY2(text.contains(QString::fromUtf8(label)), label);
        // The example works with numbers.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Exemple: [^:]*= \\d"))));
    }

    // Every section's part of the help, as the window's table names it, has
    // its heading's anchor, a link of the guide and a link within the page;
    // every link of the guide leads to a section of the table.
    void the_links_name_the_sections_of_the_window()
    {
        const QString file = QString::fromUtf8(HelpFile());
        for (const Tovan::Calculator::SectionControlNames &names :
             Tovan::Calculator::sectionControls) {
            const QString part = QLatin1String(names.helpPart);
            for (const QString &wanted : {"<a name=\"" + part + "\">",
                                          "href=\"seccio:" + part + "\"", "href=\"#" + part + "\""})
                QVERIFY2(file.contains(wanted), qPrintable(wanted));
        }
        const QRegularExpression link(QStringLiteral("href=\"seccio:([^\"]*)\""));
        int links = 0;
        for (const QRegularExpressionMatch &found : link.globalMatch(file)) {
            ++links;
            QVERIFY2(Tovan::Calculator::SectionOfHelpPart(found.captured(1).toStdString()),
                     qPrintable(found.captured(1)));
        }
        QVERIFY(links >= 7);
    }

    // Sharing identical objects out among people: the guide asks it and
    // leads to CR with m the people and n the objects, and CR's part says
    // why, for "each gets at least one" as well.
    void the_guide_covers_sharing_out()
    {
        Tovan::FAjuda help;
        const QString text = help.text();
        const QString guide = text.section("Com es fa servir la finestra", 0, 0);
        for (const char *said : {"Repartiu objectes iguals entre persones?",
                                 "amb m les persones i n els objectes: CR(3,10) = 66",
                                 "Si cada nen n'ha de rebre un com a mínim", "CR(3,7) = 36"})
            QVERIFY2(guide.contains(QString::fromUtf8(said)), said);
        const QString part = text.section("Combinacions amb repetició, CR(m,n)\n", 1)
                                 .section("Binomi de Newton, la fila n", 0, 0);
        for (const char *said :
             {"Per això les persones són els m tipus", "CR(3,10) = C(12,10) = 12·11 / 2! = 66",
              "No és CR(10,3) = 220", "ni VR(3,10) = 59049", "CR(3,7) = C(9,7) = 9·8 / 2! = 36"})
            QVERIFY2(part.contains(QString::fromUtf8(said)), said);
    }

    void the_limits_are_explained()
    {
        Tovan::FAjuda help;
        const QString text = help.text();
        for (const char *fact : {"32767", "170!", "nou parts", "C(n,0) = 1"})
            QVERIFY2(text.contains(QString::fromUtf8(fact)), fact);
    }

    // F1 opens it beside the main window, which goes on working; Esc
    // closes it; it takes the main window's background and reads as a
    // named read-only text.
    void f1_opens_the_help_and_esc_closes_it()
    {
        Tovan::Ui::SetBackColor(*window, 0x00FFC0C0);
        type("nv", "2");
        Tovan::FAjuda *help = pressF1();
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QStringLiteral("Ajuda"));
        QVERIFY(!help->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Tovan::Ui::BackColor(*help), 0x00FFC0C0u);
        QVERIFY(help->autoFillBackground());

        auto *page = help->findChild<QTextEdit *>("txtAjuda");
        QVERIFY(page);
        QCOMPARE(QApplication::focusWidget(), page);
        QVERIFY(page->isReadOnly());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(page);
        QVERIFY(accessible && accessible->textInterface());
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Ajuda"));
        QCOMPARE(accessible->textInterface()->text(0, 14), QStringLiteral("Ajuda de Tovan"));

        // The main window goes on meanwhile.
        type("mv", "5");
        press("okV");
        QCOMPARE(control<QLineEdit>("V")->text(), QStringLiteral(" 20"));
        QVERIFY(help->isVisible());

        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QCOMPARE(pressF1(), help); // the same window again
        QVERIFY(help->isVisible());
    }

    // A window of its own, which the main window does not keep behind
    // itself; it opens beside it where the screen has room, else where it
    // covers least of it (the offscreen screen is too small for both), all
    // of it on the screen.
    void it_opens_beside_the_main_window_as_a_window_of_its_own()
    {
        Tovan::FAjuda *help = pressF1();
        QVERIFY(help);
        QCOMPARE(help->windowType(), Qt::Window);
        QVERIFY(!help->parentWidget());
        QVERIFY(!help->windowHandle()->transientParent());
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QRect available = window->screen()->availableGeometry();
        const QRect main = window->frameGeometry();
        const QRect placed = help->frameGeometry();
        QVERIFY(available.contains(placed));
        QVERIFY(CoveredArea(placed, main) <= LeastCoveredArea(placed.size(), main, available));

        // F1 again while it is open: it stays where the user put it.
        help->move(available.topLeft() + QPoint(40, 30));
        const QPoint moved = help->pos();
        QCOMPARE(pressF1(), help);
        QCOMPARE(help->pos(), moved);
    }

    // The page reads as a document: a read-only text whose caret the arrows
    // move line by line; Tab selects a link and a screen reader hears it
    // named, and a link within the page says where it led.
    void the_page_reads_as_a_document()
    {
        Tovan::FAjuda *help = pressF1();
        QVERIFY(help);
        auto *page = help->findChild<QTextEdit *>("txtAjuda");
        auto *announcer = help->findChild<Tovan::Ui::Announcer *>();
        QVERIFY(announcer);
        QSignalSpy said(announcer, &Tovan::Ui::Announcer::announced);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(page);
        QCOMPARE(read->role(), QAccessible::EditableText);
        QVERIFY(read->state().readOnly);
        QCOMPARE(page->textCursor().block().text(), QStringLiteral("Ajuda de Tovan"));
        QTest::keyClick(page, Qt::Key_Down);
        QCOMPARE(page->textCursor().block().text(), QStringLiteral("Quin recompte he de fer?"));
        QCOMPARE(read->textInterface()->cursorPosition(), page->textCursor().position());

        QTest::keyClick(page, Qt::Key_Tab);
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("fila del binomi de Newton"));
        QTest::keyClick(page, Qt::Key_Tab);
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("com funciona"));
        QTest::keyClick(page, Qt::Key_Backtab);
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("fila del binomi de Newton"));
        QTest::keyClick(page, Qt::Key_Tab);
        QTest::keyClick(page, Qt::Key_Return);
        QCOMPARE(said.size(), 5);
        QCOMPARE(said[0][0].toString(), QStringLiteral("Enllaç: fila del binomi de Newton"));
        QCOMPARE(said[1][0].toString(), QStringLiteral("Enllaç: com funciona"));
        QCOMPARE(said[2][0].toString(), QStringLiteral("Enllaç: fila del binomi de Newton"));
        QCOMPARE(said[3][0].toString(), QStringLiteral("Enllaç: com funciona"));
        QCOMPARE(said[4][0].toString(), QStringLiteral("Binomi de Newton, la fila n"));
    }

    // Closed, by Esc or by "Tanca", it gives the focus back to where it was
    // when F1 opened it.
    void closing_it_gives_the_focus_back_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("Tanca") << false;
    }

    void closing_it_gives_the_focus_back()
    {
        QFETCH(bool, byEsc);
        control("nc")->setFocus();
        Tovan::FAjuda *help = pressF1();
        QVERIFY(help);
        QCOMPARE(QApplication::focusWidget()->window(), help);
        if (byEsc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(help->findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
        QVERIFY(!help->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QTRY_COMPARE(QApplication::focusWidget(), control("nc"));
    }

    // A link of "Quin recompte he de fer?", followed from the keyboard, puts
    // the focus in the section's m box (P: its n box).
    void the_guides_links_move_the_focus_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("box");
        QTest::newRow("V") << "seccio:V"
                           << "mv";
        QTest::newRow("VR") << "seccio:VR"
                            << "mvr";
        QTest::newRow("P") << "seccio:P"
                           << "nP";
        QTest::newRow("PR") << "seccio:PR"
                            << "mpr";
        QTest::newRow("C") << "seccio:C"
                           << "mc";
        QTest::newRow("CR") << "seccio:CR"
                            << "mcr";
        QTest::newRow("binomial row") << "seccio:binomi"
                                      << "idN";
    }

    void the_guides_links_move_the_focus()
    {
        QFETCH(QString, link);
        QFETCH(QString, box);
        // The box holds a number already: typing replaces it.
        auto *target = control<QLineEdit>(qPrintable(box));
        target->setText(QStringLiteral("8"));
        Tovan::FAjuda *help = pressF1();
        QVERIFY(help);
        auto *page = help->findChild<QTextEdit *>("txtAjuda");
        const QString shown = help->text();
        // Tab walks the links from the top, the guide's first.
        QVERIFY2(tabToLink(*page, link), qPrintable(link));
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), control(qPrintable(box)));
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QCOMPARE(target->selectedText(), QStringLiteral("8"));
        QTest::keyClicks(target, "7");
        QCOMPARE(target->text(), QStringLiteral("7"));
        // It stays open for the next question, as it was.
        QVERIFY(help->isVisible());
        QCOMPARE(help->text(), shown);
        // F1 brings it back to the front.
        QCOMPARE(pressF1(), help);
    }

    // A click on a link follows it, Enter on the keypad as well.
    void a_click_or_keypad_enter_follows_a_link()
    {
        Tovan::FAjuda *help = pressF1();
        QVERIFY(help);
        auto *page = help->findChild<QTextEdit *>("txtAjuda");
        QVERIFY(tabToLink(*page, "seccio:binomi"));
        QTextCursor within = page->textCursor();
        within.setPosition(within.selectionStart() + 2);
        page->setTextCursor(within); // nothing selected
        QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->cursorRect().center());
        QTRY_COMPARE(QApplication::focusWidget(), control("idN"));

        QCOMPARE(pressF1(), help);
        QVERIFY(tabToLink(*page, "seccio:P"));
        QTest::keyClick(page, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(QApplication::focusWidget(), control("nP"));
    }

    // A link to a section brings back a minimized main window.
    void a_link_restores_a_minimized_main_window()
    {
        Tovan::FAjuda *help = pressF1();
        QVERIFY(help);
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        help->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), help);
        auto *page = help->findChild<QTextEdit *>("txtAjuda");
        QVERIFY(tabToLink(*page, "seccio:C"));
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_VERIFY(!window->isMinimized());
        QTRY_COMPARE(QApplication::focusWidget(), control("mc"));
    }

    // A link within the page ("com funciona") takes the caret to the
    // start of its part, at the top of the page, and leaves the page as it
    // was.
    void the_links_within_the_page_lead_to_their_part_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("heading");
        for (const Part &part : parts)
            QTest::newRow(part.row) << part.link << part.heading;
        QTest::newRow("sharing out") << "#repartiments"
                                     << "Repartiments: repartir n objectes iguals";
    }

    void the_links_within_the_page_lead_to_their_part()
    {
        QFETCH(QString, link);
        QFETCH(QString, heading);
        Tovan::FAjuda *help = pressF1();
        QVERIFY(help);
        auto *page = help->findChild<QTextEdit *>("txtAjuda");
        const QString shown = help->text();
        QVERIFY2(tabToLink(*page, link), qPrintable(link));
        QTest::keyClick(page, Qt::Key_Return);
        const QTextCursor caret = page->textCursor();
        QVERIFY2(caret.block().text().startsWith(heading), qPrintable(caret.block().text()));
        QCOMPARE(caret.positionInBlock(), 0);
        QVERIFY(!caret.hasSelection());
        QVERIFY2(page->cursorRect().top() < page->viewport()->height() / 4,
                 qPrintable(QString::number(page->cursorRect().top())));
        QCOMPARE(help->text(), shown);
        QCOMPARE(QApplication::focusWidget(), page);
    }

    // The message when "Info.bat" does not start points to the help.
    void info_that_does_not_start_points_to_f1()
    {
        starter.succeeds = false;
        window->findChild<QAction *>("OpInfo")->trigger();
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].text,
                 QStringLiteral("No s'ha pogut iniciar \"Info.bat\".\rF1 obre l'ajuda."));
        QCOMPARE(warnings[0].title, QStringLiteral("Info"));
    }
};

QTEST_MAIN(tst_FAjuda)
#include "tst_fajuda.moc"
