// The window "Càlcul", alone and as the main window opens it from the
// context menus of its result boxes and of the row list.
#include "calculator/fcalcul.h"
#include "calculator/ftovan.h"
#include "colors/colors.h"
#include "ui/announcer.h"
#include "ui/widgetcolors.h"

#include "designfonts.h"
#include "fakes.h"
#include "files.h"
#include "lines.h"
#include "placement.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGlyphRun>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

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

// The working of C5,2 as the main window hands it over, and its heading.
const QString c52Heading = QStringLiteral("Combinacions (Cm,n): C5,2");

Tovan::Calculator::TitledCalculation Titled(const QStringList &lines)
{
    return {QStringLiteral("Combinacions (Cm,n)"), {"C5,2", "10", Lines(lines)}};
}

// A text as a saved file holds it: each line break the platform's.
QString WithPlatformLineEnds(QString text)
{
#ifdef Q_OS_WIN
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
#endif
    return text;
}

// The text "Càlcul" shows of a working: its heading, a blank line, its lines.
QString Headed(const QString &heading, const QStringList &lines)
{
    return heading + "\n\n" + lines.join('\n');
}

// Windows builds may lack pdftotext, which reads a printed PDF back.
#ifdef Q_OS_WIN
#define NeedPdfToText()                                                                            \
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())                                     \
    QSKIP("no pdftotext to read the PDF back")
#else
#define NeedPdfToText()
#endif

// The pages of a PDF file as pdftotext reads them: "-raw" in the order
// drawn, "-layout" as they stand on the page.
QStringList PdfPages(const QString &path, const char *mode)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        qFatal("pdftotext (poppler-utils) is missing");
    QProcess reader;
    reader.start(pdftotext, {mode, "-enc", "UTF-8", path, "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        qFatal("pdftotext failed");
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
    pages.removeLast(); // after the last page's end
    return pages;
}

// The window alone, with the modal parts that a test answers for, showing
// a working of C whose problem is given.
struct LoneCalcul {
    Tovan::Ui::FakePrintDialog printDialog;
    Tovan::Ui::FakeFileChooser files;
    Tovan::FCalcul calcul;

    LoneCalcul(Tovan::Ui::FakeMessageBox &messageBox, const QStringList &lines,
               const std::string &problem)
    {
        calcul.useModalParts(printDialog, files, messageBox);
        calcul.showCalculation(
            {QStringLiteral("Combinacions (Cm,n)"), {problem, "10", Lines(lines)}}, 0x0080FFFF);
    }
};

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
        calcul.showCalculation(Titled(c52), 0x0080FFFF);
        QVERIFY(QTest::qWaitForWindowActive(&calcul));
        QCOMPARE(calcul.windowTitle(), QStringLiteral("Càlcul"));
        QVERIFY(!calcul.isModal());
        QCOMPARE(calcul.text(), Headed(c52Heading, c52));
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
        QCOMPARE(accessible->textInterface()->text(0, 25), c52Heading);

        // The keyboard selects as in any text; typing changes nothing.
        QTest::keyClick(sheet, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(sheet->textCursor().selectedText().size(),
                 (QStringList{c52Heading, QString()} + c52).join(QChar(0x2029)).size());
        QTest::keyClicks(sheet, "x");
        QCOMPARE(calcul.text(), Headed(c52Heading, c52));

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(calcul.findChild<QPushButton *>("cmdCopy"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), Headed(c52Heading, c52));

        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!calcul.isVisible());
    }

    // "Imprimeix…" prints the working as a textbook's page: the problem and
    // its count on top of each page, its number at the foot, the heading,
    // the arrangements in columns, and a line too long for the paper
    // wrapped; printing to a PDF file needs no printer.
    void the_window_prints_its_working_to_a_pdf()
    {
        NeedPdfToText();
        QStringList lines = c52;
        lines << ""
              << "P170 = 170! = 170·169···1 = 7257415615…0000000000 (307 xifres)"
              << "Valor exacte: " + QString(307 - 30, '7') + QString(30, '0');
        Tovan::Ui::FakePrintDialog printDialog;
        Tovan::Ui::FakeFileChooser files;
        Tovan::FCalcul calcul;
        calcul.useModalParts(printDialog, files, messageBox);
        calcul.showCalculation(Titled(lines), 0x0080FFFF);

        QTest::mouseClick(calcul.findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(printDialog.opened, 1); // cancelled: nothing printed, nothing said

        QTemporaryDir folder;
        printDialog.pdfPath = folder.filePath("càlcul.pdf");
        QTest::mouseClick(calcul.findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(printDialog.opened, 2);
        QVERIFY(messageBox.takeWarnings().isEmpty());
        QFile pdf(printDialog.pdfPath);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        const QStringList pages = PdfPages(printDialog.pdfPath, "-raw");
        QCOMPARE(pages.size(), 1);
        QStringList printed = pages[0].split('\n', Qt::SkipEmptyParts);
        QCOMPARE(printed.takeFirst(), QStringLiteral("C5,2 = 10"));
        QCOMPARE(printed.takeLast(), QStringLiteral("1"));
        QCOMPARE(printed.mid(0, 3), (QStringList{c52Heading, c52[0], c52[2]}));
        // The long number wraps anywhere; nothing is lost.
        const auto withoutBlanks = [](QString text) {
            text.remove(QRegularExpression(QStringLiteral("\\s")));
            return text;
        };
        QCOMPARE(withoutBlanks(printed.join('\n')), withoutBlanks(c52Heading + lines.join('\n')));
        // The ten arrangements side by side, down each column in turn.
        const QStringList laidOut = PdfPages(printDialog.pdfPath, "-layout")[0].split('\n');
        const auto row = std::find_if(laidOut.begin(), laidOut.end(),
                                      [](const QString &line) { return line.startsWith("1. "); });
        QVERIFY(row != laidOut.end());
        QCOMPARE(row->split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts),
                 (QStringList{"1. {a, b}", "3. {a, d}", "5. {b, c}", "7. {b, e}", "9. {c, e}"}));
        QCOMPARE((row + 1)->split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts),
                 (QStringList{"2. {a, c}", "4. {a, e}", "6. {b, d}", "8. {c, d}", "10. {d, e}"}));
    }

    // "Desa…" writes the text in UTF-8, whole or not at all, with the
    // platform's line breaks; it proposes a name for the count.
    void the_window_saves_its_working_as_text()
    {
        Tovan::Ui::FakePrintDialog printDialog;
        Tovan::Ui::FakeFileChooser files;
        Tovan::FCalcul calcul;
        calcul.useModalParts(printDialog, files, messageBox);
        calcul.showCalculation(Titled(c52), 0x0080FFFF);
        auto *save = calcul.findChild<QPushButton *>("cmdSave");
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("Desa…"));

        QTest::mouseClick(save, Qt::LeftButton); // cancelled
        QCOMPARE(files.suggestions.size(), 1);
        QCOMPARE(QFileInfo(files.suggestions[0]).fileName(), QStringLiteral("Càlcul C5,2.txt"));

        QTemporaryDir folder;
        files.answer = folder.filePath("càlcul.txt");
        QTest::mouseClick(save, Qt::LeftButton);
        QFile saved(files.answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), WithPlatformLineEnds(Headed(c52Heading, c52) + '\n').toUtf8());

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

    // "Desa…" and the PDF of "Imprimeix…" first propose the user's documents
    // folder, never the current one (the program's own, from the menu), and
    // then the folder last chosen in this run, by either of them.
    void saving_proposes_the_documents_folder_then_the_last_one()
    {
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath("Documents"));
        QVERIFY(QDir(home.path()).mkpath(".config/tovan"));
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QString oldCurrent = QDir::currentPath();
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(QDir::setCurrent(home.filePath(".config/tovan")));
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            if (!oldConfig.isNull())
                qputenv("XDG_CONFIG_HOME", oldConfig);
            QDir::setCurrent(oldCurrent);
        });
#ifdef Q_OS_WIN
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#else
        const QString documents = home.filePath("Documents");
#endif
        LoneCalcul lone(messageBox, c52, "C52,5");
        auto &[printDialog, files, calcul] = lone;
        auto *save = calcul.findChild<QPushButton *>("cmdSave");
        auto *print = calcul.findChild<QPushButton *>("cmdPrint");

        QTest::mouseClick(save, Qt::LeftButton); // cancelled: nothing remembered
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(files.suggestions, QStringList{documents + "/Càlcul C52,5.txt"});
        QCOMPARE(printDialog.proposed, QStringList{documents + "/Càlcul C52,5.pdf"});

        QTemporaryDir chosen;
        files.answer = chosen.filePath("treball.txt");
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(QFile::exists(files.answer));
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(printDialog.proposed.last(), chosen.path() + "/Càlcul C52,5.pdf");

        // A PDF chosen in the print dialog leads the next save there.
        QTemporaryDir other;
        printDialog.pdfPath = other.filePath("full.pdf");
        QTest::mouseClick(print, Qt::LeftButton);
        QVERIFY(QFile::exists(printDialog.pdfPath));
        files.answer.clear();
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(files.suggestions.last(), other.path() + "/Càlcul C52,5.txt");
    }

    // Where no printer is installed, "Imprimeix…" asks where to save a PDF
    // file instead, saying why.
    void without_a_printer_the_print_is_a_pdf()
    {
        LoneCalcul lone(messageBox, c52, "C5,2");
        auto &[printDialog, files, calcul] = lone;
        printDialog.printerInstalled = false;
        QTemporaryDir folder;
        files.answer = folder.filePath("c.pdf");
        QTest::mouseClick(calcul.findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        QCOMPARE(printDialog.opened, 0);
        QCOMPARE(files.titles,
                 QStringList{"No hi ha cap impressora instal·lada: desa el càlcul en PDF"});
        QCOMPARE(QFileInfo(files.suggestions.value(0)).fileName(),
                 QStringLiteral("Càlcul C5,2.pdf"));
        QCOMPARE(files.filters, QStringList{"PDF (*.pdf)"});
        QCOMPARE(FileBytes(files.answer).left(5), QByteArray("%PDF-"));
    }

#ifdef Q_OS_UNIX
    // A file that cannot be written whole, saved or printed to a PDF: the
    // message names the cause, and the old file stays, or no file is left.
    // A size limit's signal would have ended the program.
    void a_file_that_cannot_be_written_is_left_as_it_was_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("message");
        const QString save = QStringLiteral("No s'ha pogut desar el càlcul a «%1»: ");
        const QString pdf = QStringLiteral("No s'ha pogut desar el càlcul en PDF a «%1»: ");
        QTest::newRow("Desa…, a size limit")
            << "cmdSave"
            << "size limit" << save + "el fitxer supera la mida permesa";
        QTest::newRow("Desa…, an old file and a size limit")
            << "cmdSave"
            << "old file, size limit" << save + "el fitxer supera la mida permesa";
        QTest::newRow("PDF, a size limit")
            << "cmdPrint"
            << "size limit" << pdf + "el fitxer supera la mida permesa";
        QTest::newRow("PDF, an old file and a size limit")
            << "cmdPrint"
            << "old file, size limit" << pdf + "el fitxer supera la mida permesa";
        QTest::newRow("PDF, /dev/full") << "cmdPrint"
                                        << "/dev/full" << pdf + "no és un fitxer normal";
        QTest::newRow("PDF, a missing folder") << "cmdPrint"
                                               << "missing folder" << pdf + "no existeix";
    }

    void a_file_that_cannot_be_written_is_left_as_it_was()
    {
        QFETCH(QString, button);
        QFETCH(QString, obstacle);
        QFETCH(QString, message);
        QStringList lines;
        for (int i = 0; i < 20000; ++i)
            lines << QStringLiteral("%1. {a, b, c, d, e}").arg(i + 1);
        LoneCalcul lone(messageBox, lines, "C5,2");
        auto &[printDialog, files, calcul] = lone;
        QTemporaryDir folder;
        QString path = folder.filePath("càlcul");
        if (obstacle == "/dev/full")
            path = obstacle;
        else if (obstacle == "missing folder")
            path = folder.filePath("no such folder/càlcul");
        if (obstacle.startsWith("old file"))
            QVERIFY(WriteFile(path, "the old file\n"));
        files.answer = path;
        printDialog.pdfPath = path;
        struct rlimit before {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &before); });
        if (obstacle.endsWith("size limit")) {
            const struct rlimit limit {
                100 * 1024, before.rlim_max
            };
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        QTest::mouseClick(calcul.findChild<QPushButton *>(button), Qt::LeftButton);
        ::setrlimit(RLIMIT_FSIZE, &before);
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].text, message.arg(QDir::toNativeSeparators(path)));
        if (obstacle != "/dev/full")
            QCOMPARE(FileBytes(path), obstacle.startsWith("old file") ? QByteArray("the old file\n")
                                                                      : QByteArray("(no file)"));
        QCOMPARE(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            obstacle.startsWith("old file") ? QStringList{"càlcul"} : QStringList());
    }

    // A PDF on a full disk: the message names the cause, and no file, not
    // even an empty one, is left there. Root mounts a small file system.
    void a_pdf_on_a_full_disk_leaves_no_file()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to mount a full file system");
        QTemporaryDir folder;
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder.path()})
            != 0)
            QSKIP("no tmpfs could be mounted");
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {folder.path()}); });
        QFile fill(folder.filePath("fill"));
        QVERIFY(fill.open(QIODevice::WriteOnly));
        while (fill.write(QByteArray(4096, 'x')) == 4096 && fill.flush()) {
        }
        fill.close();
        QStringList lines;
        for (int i = 0; i < 2000; ++i)
            lines << QStringLiteral("%1. {a, b, c, d, e}").arg(i + 1);
        LoneCalcul lone(messageBox, lines, "C5,2");
        auto &[printDialog, files, calcul] = lone;
        printDialog.pdfPath = folder.filePath("càlcul.pdf");
        QTest::mouseClick(calcul.findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(
            warnings[0].text,
            QStringLiteral("No s'ha pogut desar el càlcul en PDF a «%1»: no queda espai al disc")
                .arg(printDialog.pdfPath));
        QCOMPARE(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"fill"});
    }

    // "Desa…" over a shared file keeps its group, its ACL and its extended
    // attributes, so that the others keep their access.
    void saving_over_a_file_keeps_who_may_use_it()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("càlcul.txt");
        const QByteArray encoded = QFile::encodeName(path);
        QVERIFY(WriteFile(path, "the old file\n"));
        // A group of the user's other than its own: any group, for root.
        gid_t group = ::getegid() == 0 ? 4444 : ::getegid();
        std::vector<gid_t> groups(64);
        const int count = ::getgroups(int(groups.size()), groups.data());
        for (int i = 0; ::geteuid() != 0 && i < count; ++i)
            if (groups[std::size_t(i)] != ::getegid())
                group = groups[std::size_t(i)];
        if (group == ::getegid())
            QSKIP("the user has no group but its own");
        QCOMPARE(::chown(encoded.constData(), ::geteuid(), group), 0);
        QCOMPARE(::chmod(encoded.constData(), 0660), 0);
        const bool hasSetfacl = !QStandardPaths::findExecutable("setfacl").isEmpty();
        if (hasSetfacl)
            QCOMPARE(QProcess::execute("setfacl", {"-m", "u:65534:rw,g::r", path}), 0);
        const bool hasAttribute =
            ::setxattr(encoded.constData(), "user.tovan.test", "kept", 4, 0) == 0;

        LoneCalcul lone(messageBox, c52, "C5,2");
        auto &[printDialog, files, calcul] = lone;
        files.answer = path;
        QTest::mouseClick(calcul.findChild<QPushButton *>("cmdSave"), Qt::LeftButton);
        QVERIFY(FileBytes(path).startsWith("Combinacions (Cm,n): C5,2\n\nC5,2 = "));
        struct stat after {};
        QCOMPARE(::stat(encoded.constData(), &after), 0);
        QCOMPARE(after.st_gid, group);
        QCOMPARE(int(after.st_mode & 07777), 0660);
        if (hasSetfacl)
            QCOMPARE(
                AclOf(path),
                QStringLiteral("user::rw-\nuser:65534:rw-\ngroup::r--\nmask::rw-\nother::---"));
        if (hasAttribute) {
            char value[16] = {};
            QCOMPARE(::getxattr(encoded.constData(), "user.tovan.test", value, sizeof value),
                     ssize_t(4));
        }
    }
#endif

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
        QCOMPARE(calcul->text(), Headed(c52Heading, c52));
        QCOMPARE(Tovan::Ui::BackColor(*calcul), 0x00FFC0C0u);
        QVERIFY(!QApplication::activeModalWidget());
        // The main window goes on with the next request meanwhile.
        type("mv", "5");
        type("nv", "2");
        press("okV");
        QCOMPARE(control<QLineEdit>("V")->text(), QStringLiteral(" 20"));
        // The same window serves the next box.
        QCOMPARE(showCalculationOf("V"), calcul);
        QVERIFY(calcul->text().startsWith(
            "Variacions (Vm,n): V5,2\n\nV5,2 = 5·4 = 20\n\nLes 20 agrupacions"));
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
        QVERIFY(calcul->text().startsWith("Variacions (Vm,n): V5,2\n\nV5,2 = "));
    }

    void many_arrangements_are_only_counted()
    {
        type("nP", "10");
        press("okP");
        Tovan::FCalcul *calcul = showCalculationOf("Perm");
        QVERIFY(calcul);
        QCOMPARE(calcul->text(),
                 QStringLiteral("Permutacions (Pn): P10\n\n"
                                "P10 = 10! = 10·9···1 = 3628800\n\nHi ha 3628800 agrupacions: com "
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
        QVERIFY(showCalculationOf("Comb")->text().startsWith(c52Heading + "\n\nC5,2 = "));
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
            QStringLiteral("Binomi de Newton (a+b)ⁿ: (a+b)⁴, C4,2\n\n"
                           "(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴\n\n"
                           "C4,2 = 4! / (2!·2!) = 4·3 / 2! = 12 / 2 = 6\n"
                           "C4,2 compta les maneres de triar 2 dels 4 factors de (a+b)⁴, "
                           "numerats de l'1 al 4: dels triats es pren la b, i dels altres, la a."
                           "\n\nLes 6 agrupacions, en l'ordre del diccionari:\n"
                           "1. {1, 2}: b b a a → a²b²\n2. {1, 3}: b a b a → a²b²\n"
                           "3. {1, 4}: b a a b → a²b²\n4. {2, 3}: a b b a → a²b²\n"
                           "5. {2, 4}: a b a b → a²b²\n6. {3, 4}: a a b b → a²b²"));
        // The last line, i = n.
        list->setCurrentRow(4);
        withContextMenu(list, [](QMenu &menu) {
            for (QAction *offered : menu.actions())
                if (offered->text() == QStringLiteral("Mostra el càlcul…"))
                    offered->trigger();
        });
        QCOMPARE(
            calcul->text(),
            QStringLiteral("Binomi de Newton (a+b)ⁿ: (a+b)⁴, C4,4\n\n"
                           "(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴\n\n"
                           "C4,4 = 4! / (4!·0!) = 1\n"
                           "C4,4 compta les maneres de triar 4 dels 4 factors de (a+b)⁴, "
                           "numerats de l'1 al 4: dels triats es pren la b, i dels altres, la a."
                           "\n\nL'única agrupació:\n1. {1, 2, 3, 4}: b b b b → b⁴"));
        type("idN", "5");
        QVERIFY(!action->isEnabled());
        type("idN", "4");
        QVERIFY(action->isEnabled());
        type("idN", "171");
        press("OkNwt"); // lines up to the overflow stay: no whole row
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QVERIFY(!action->isEnabled());
    }

    // C52,5, PR11;1,4,4,2 and V12,3 as one handout: each headed, PR's parts
    // above its m, V12,3's 1,320 arrangements in columns on A4.
    void the_session_prints_as_textbook_pages()
    {
        NeedPdfToText();
        type("mc", "52");
        type("nc", "5");
        press("okC");
        QVERIFY(showCalculationOf("Comb"));
        type("mpr", "11");
        for (const char *part : {"1", "4", "4", "2"})
            enterPart(part);
        press("okpr");
        QVERIFY(showCalculationOf("PR"));
        type("mv", "12");
        type("nv", "3");
        press("okV");
        Tovan::FCalcul *calcul = showCalculationOf("V");
        QVERIFY(calcul);
        Tovan::Ui::FakePrintDialog printDialog;
        Tovan::Ui::FakeFileChooser files;
        calcul->useModalParts(printDialog, files, messageBox);
        QTemporaryDir folder;
        printDialog.pdfPath = folder.filePath("V.pdf");
        QTest::mouseClick(calcul->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        // V12,3 alone: three pages where one column took 21.
        QStringList pages = PdfPages(printDialog.pdfPath, "-raw");
        QCOMPARE(pages.size(), 3);
        for (int page = 0; page < pages.size(); ++page) {
            const QStringList lines = pages[page].split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.first(), QStringLiteral("V12,3 = 1320"));
            QCOMPARE(lines.last(), QString::number(page + 1));
        }
        QStringList laidOut = PdfPages(printDialog.pdfPath, "-layout")[0].split('\n');
        const auto row = std::find_if(laidOut.begin(), laidOut.end(),
                                      [](const QString &line) { return line.startsWith("1. "); });
        QVERIFY(row != laidOut.end());
        QCOMPARE(row->split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts).size(), 8);

        auto *whole = calcul->findChild<QCheckBox *>("chkWholeSession");
        whole->setChecked(true);
        QTest::mouseClick(calcul->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        pages = PdfPages(printDialog.pdfPath, "-raw");
        QCOMPARE(pages.size(), 3);
        const QStringList first = pages[0].split('\n', Qt::SkipEmptyParts);
        // Each working headed, its chain whole on one line.
        QCOMPARE(
            first.mid(0, 4),
            (QStringList{"C52,5 = 2598960", "Combinacions (Cm,n): C52,5",
                         "C52,5 = 52! / (5!·47!) = 52·51·50·49·48 / 5! = 311875200 / 120 = "
                         "2598960",
                         "Hi ha 2598960 agrupacions: com que en passen de 10000, no es llisten."}));
        // PR's parts drawn above its m, after it in the text.
        QCOMPARE(first.mid(4, 6),
                 (QStringList{
                     "Perm. amb Repetició (PR m,n1,n2...): PR11;", "1,4,4,2", "PR11;", "1,4,4,2",
                     "= 11! / (1!·4!·4!·2!) = 11·10·9·8·7·6·5 / (1!·4!·2!) = 1663200 / 48 = "
                     "34650",
                     "Hi ha 34650 agrupacions: com que en passen de 10000, no es llisten."}));
        QCOMPARE(first.mid(10, 4),
                 (QStringList{"Variacions (Vm,n): V12,3", "V12,3 = 12·11·10 = 1320",
                              "Les 1320 agrupacions, en l'ordre del diccionari:", "1. abc"}));
        QVERIFY(messageBox.takeWarnings().isEmpty());
    }

    // The session's workings in the order opened: the keyboard goes back to
    // any, saves and prints them all as one document, and empties the list.
    void the_session_keeps_its_workings()
    {
        // The operand boxes and texts, the button and the result box of each.
        const struct {
            QStringList operands;
            const char *button;
            const char *result;
        } opened[] = {{{"nP", "2"}, "okP", "Perm"},
                      {{"mv", "3", "nv", "1"}, "okV", "V"},
                      {{"mvr", "2", "nvr", "1"}, "okVR", "VR"},
                      {{"mc", "2", "nc", "2"}, "okC", "Comb"},
                      {{"mcr", "2", "ncr", "1"}, "okCR", "CombR"}};
        Tovan::FCalcul *calcul = nullptr;
        for (const auto &working : opened) {
            typeAll(working.operands);
            press(working.button);
            calcul = showCalculationOf(working.result);
        }
        QVERIFY(calcul);
        auto *session = calcul->findChild<QComboBox *>("cmbSession");
        QVERIFY(session);
        const QStringList entries{"1. Permutacions (Pn): P2", "2. Variacions (Vm,n): V3,1",
                                  "3. Variacions amb repetició (VRm,n): VR2,1",
                                  "4. Combinacions (Cm,n): C2,2",
                                  "5. Combinacions amb repetició (CRm,n): CR2,1"};
        const auto listed = [session] {
            QStringList texts;
            for (int i = 0; i < session->count(); ++i)
                texts << session->itemText(i);
            return texts;
        };
        QCOMPARE(listed(), entries);
        QCOMPARE(session->currentIndex(), 4);
        // Opened again, a working keeps its place.
        QCOMPARE(showCalculationOf("V"), calcul);
        QCOMPARE(listed(), entries);
        QCOMPARE(session->currentIndex(), 1);
        QVERIFY(calcul->text().startsWith("Variacions (Vm,n): V3,1\n\nV3,1 = 3\n"));

        // Every part by the keyboard, in the order seen, with its name.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == calcul; }));
        session->setFocus();
        // A screen reader hears the working picked, as the box is entered
        // (its text) and as the arrows pick another (an announcement).
        QAccessibleInterface *sessionAccessible = QAccessible::queryAccessibleInterface(session);
        QVERIFY(sessionAccessible && sessionAccessible->textInterface());
        QCOMPARE(sessionAccessible->textInterface()->text(0, 100),
                 QStringLiteral("2. Variacions (Vm,n): V3,1"));
        QSignalSpy said(calcul->findChild<Tovan::Ui::Announcer *>(),
                        &Tovan::Ui::Announcer::announced);
        QTest::keyClick(session, Qt::Key_Up);
        QCOMPARE(session->currentIndex(), 0);
        QVERIFY(calcul->text().startsWith("Permutacions (Pn): P2\n\nP2 = 2! = 2·1 = 2\n"));
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0][0].toString(), QStringLiteral("1. Permutacions (Pn): P2"));
        QCOMPARE(sessionAccessible->textInterface()->text(0, 100),
                 QStringLiteral("1. Permutacions (Pn): P2"));
        const QStringList order{"cmdEmpty", "txtCalcul", "chkWholeSession", "cmdCopy"};
        for (const QString &name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        const auto nameOf = [calcul](const char *name) {
            QAccessibleInterface *accessible =
                QAccessible::queryAccessibleInterface(calcul->findChild<QWidget *>(name));
            return accessible ? accessible->text(QAccessible::Name) : QString();
        };
        QCOMPARE(nameOf("cmbSession"), QStringLiteral("Càlculs de la sessió"));
        QCOMPARE(nameOf("cmdEmpty"), QStringLiteral("Buida la llista"));
        QCOMPARE(nameOf("chkWholeSession"), QStringLiteral("Desa i imprimeix tots els càlculs"));

        Tovan::Ui::FakePrintDialog printDialog;
        Tovan::Ui::FakeFileChooser files;
        calcul->useModalParts(printDialog, files, messageBox);
        QTemporaryDir folder;
        files.answer = folder.filePath("sessió.txt");
        auto *whole = calcul->findChild<QCheckBox *>("chkWholeSession");
        whole->setFocus();
        QTest::keyClick(whole, Qt::Key_Space);
        QVERIFY(whole->isChecked());
        QTest::mouseClick(calcul->findChild<QPushButton *>("cmdSave"), Qt::LeftButton);
        QFile saved(files.answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()),
                 WithPlatformLineEnds(
                     "Permutacions (Pn): P2\n\nP2 = 2! = 2·1 = 2\n\n"
                     "Les 2 agrupacions, en l'ordre del diccionari:\n1. ab\n2. ba\n\n\n"
                     "Variacions (Vm,n): V3,1\n\nV3,1 = 3\n\n"
                     "Les 3 agrupacions, en l'ordre del diccionari:\n1. a\n2. b\n3. c\n\n\n"
                     "Variacions amb repetició (VRm,n): VR2,1\n\nVR2,1 = 2¹ = 2\n\n"
                     "Les 2 agrupacions, en l'ordre del diccionari:\n1. a\n2. b\n\n\n"
                     "Combinacions (Cm,n): C2,2\n\nC2,2 = 2! / (2!·0!) = 1\n\n"
                     "L'única agrupació:\n1. {a, b}\n\n\n"
                     "Combinacions amb repetició (CRm,n): CR2,1\n\n"
                     "CR2,1 = (2+1−1)! / (1!·(2−1)!) = 2! / (1!·1!) = 2 / 1! = 2\n\n"
                     "Les 2 agrupacions, en l'ordre del diccionari:\n1. {a}\n2. {b}\n"));
        NeedPdfToText();
        printDialog.pdfPath = folder.filePath("sessió.pdf");
        QTest::mouseClick(calcul->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        const QStringList pages = PdfPages(printDialog.pdfPath, "-raw");
        QCOMPARE(pages.size(), 1);
        QStringList headings;
        for (const QString &line : pages[0].split('\n'))
            if (line.contains("): "))
                headings << line;
        QCOMPARE(headings,
                 QStringList(entries).replaceInStrings(QRegularExpression("^\\d\\. "), ""));
        QCOMPARE(pages[0].split('\n', Qt::SkipEmptyParts).first(), QStringLiteral("P2 = 2"));

        // Emptied, the list keeps the working shown.
        auto *empty = calcul->findChild<QPushButton *>("cmdEmpty");
        empty->setFocus();
        QTest::keyClick(empty, Qt::Key_Space);
        QCOMPARE(listed(), QStringList{"1. Permutacions (Pn): P2"});
        QVERIFY(calcul->text().startsWith("Permutacions (Pn): P2\n\n"));
        QVERIFY(!whole->isChecked());
        QVERIFY(!whole->isEnabled());
        QVERIFY(!session->isEnabled());
    }

    // In a narrow window a chain breaks only before a step's "=", and the
    // superscripts of the row all come from one font.
    void the_window_sets_chains_and_superscripts()
    {
        type("mc", "52");
        type("nc", "5");
        press("okC");
        Tovan::FCalcul *calcul = showCalculationOf("Comb");
        QVERIFY(calcul);
        auto *sheet = calcul->findChild<QPlainTextEdit *>("txtCalcul");
        calcul->resize(calcul->minimumSizeHint());
        QTRY_VERIFY(sheet->viewport()->width() < 400);
        const QTextBlock chain = sheet->document()->findBlockByNumber(2);
        QVERIFY(chain.text().startsWith("C52,5 ="));
        QTextLayout *layout = chain.layout();
        QVERIFY(layout->lineCount() > 1);
        for (int i = 1; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QVERIFY2(chain.text().mid(line.textStart()).startsWith("="),
                     qPrintable(chain.text().mid(line.textStart(), line.textLength())));
        }
        // The copy keeps plain blanks, of the whole and of a selection.
        const QString chainText =
            "C52,5 = 52! / (5!·47!) = 52·51·50·49·48 / 5! = 311875200 / 120 = 2598960";
        QVERIFY(calcul->text().contains(chainText));
        QTextCursor selection(chain);
        selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        sheet->setTextCursor(selection);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(sheet, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), chainText);

        type("idN", "8");
        press("OkNwt");
        control<QListWidget>("LstC")->setCurrentRow(4);
        withContextMenu(control("LstC"), [](QMenu &menu) {
            for (QAction *offered : menu.actions())
                if (offered->text() == QStringLiteral("Mostra el càlcul…"))
                    offered->trigger();
        });
        const QTextBlock row = sheet->document()->findBlockByNumber(2);
        QVERIFY(row.text()
                    .replace(QChar::Nbsp, ' ')
                    .startsWith("(a+b)⁸ = a⁸ + 8a⁷b + 28a⁶b² + 56a⁵b³"));
        QSet<QString> families;
        for (int at = 0; at < row.text().size(); ++at)
            if (QStringLiteral("²³⁴⁵⁶⁷⁸").contains(row.text()[at]))
                for (const QGlyphRun &run : row.layout()->glyphRuns(at, 1))
                    families << run.rawFont().familyName();
        QCOMPARE(families.size(), 1);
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
