// The window "Ajuda": its text is the help file of docs/help, F1 opens it
// from the main window, Esc closes it, and the guide's links put the focus
// in a section of the main window.
#include "help/fajuda.h"
#include "ui/widgetcolors.h"

#include "fakes.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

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
        auto *help = window->findChild<Tovan::FAjuda *>();
        // Its platform window is active before the application knows it.
        if (!help || !QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }))
            return nullptr;
        return help;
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
        QTest::newRow("V") << "Variacions, V(m,n)";
        QTest::newRow("VR") << "Variacions amb repetició, VR(m,n)";
        QTest::newRow("P") << "Permutacions, P(n)";
        QTest::newRow("PR") << "Permutacions amb repetició, PR(m; n1..nk)";
        QTest::newRow("C") << "Combinacions, C(m,n)";
        QTest::newRow("CR") << "Combinacions amb repetició, CR(m,n)";
        QTest::newRow("binomial row") << "Binomi de Newton, la fila n";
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

        auto *page = help->findChild<QTextBrowser *>("txtAjuda");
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
        Tovan::FAjuda *help = pressF1();
        QVERIFY(help);
        auto *page = help->findChild<QTextBrowser *>("txtAjuda");
        // Tab walks the links from the top, the guide's first.
        bool found = false;
        for (int i = 0; i < 40 && !found; ++i) {
            QTest::keyClick(page, Qt::Key_Tab);
            const QTextCursor cursor = page->textCursor();
            found = cursor.hasSelection() && cursor.charFormat().anchorHref() == link;
        }
        QVERIFY2(found, qPrintable(link));
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), control(qPrintable(box)));
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QVERIFY(help->isVisible()); // it stays open for the next question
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
