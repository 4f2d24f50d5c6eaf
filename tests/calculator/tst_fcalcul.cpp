// The window "Càlcul", alone and as the main window opens it from the
// context menus of its result boxes and of the row list.
#include "calculator/fcalcul.h"
#include "calculator/ftovan.h"
#include "colors/colors.h"
#include "ui/widgetcolors.h"

#include "designfonts.h"
#include "fakes.h"
#include "files.h"
#include "lines.h"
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

// The window alone, with the modal parts that a test answers for.
struct LoneCalcul {
    Tovan::Ui::FakePrintDialog printDialog;
    Tovan::Ui::FakeFileChooser files;
    Tovan::FCalcul calcul;

    LoneCalcul(Tovan::Ui::FakeMessageBox &messageBox, const QStringList &lines,
               const std::string &name)
    {
        calcul.useModalParts(printDialog, files, messageBox);
        calcul.showCalculation(Lines(lines), name, 0x0080FFFF);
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
        calcul.showCalculation(Lines(c52), "C5,2", 0x0080FFFF);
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
        calcul.showCalculation(Lines(lines), "C5,2", 0x0080FFFF);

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

    // "Desa…" writes the text in UTF-8, whole or not at all, with the
    // platform's line breaks; it proposes a name for the count.
    void the_window_saves_its_working_as_text()
    {
        Tovan::Ui::FakePrintDialog printDialog;
        Tovan::Ui::FakeFileChooser files;
        Tovan::FCalcul calcul;
        calcul.useModalParts(printDialog, files, messageBox);
        calcul.showCalculation(Lines(c52), "C5,2", 0x0080FFFF);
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
#ifdef Q_OS_WIN
        QCOMPARE(saved.readAll(), (c52.join("\r\n") + "\r\n").toUtf8());
#else
        QCOMPARE(saved.readAll(), (c52.join('\n') + '\n').toUtf8());
#endif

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
        QVERIFY(FileBytes(path).startsWith("C5,2 = "));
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
        const auto covered = [&](const QRect &where) {
            const QRect over = where.intersected(main);
            return over.isEmpty() ? 0 : over.width() * over.height();
        };
        int least = covered(placed);
        for (int y = available.top(); y + placed.height() <= available.bottom() + 1; y += 2)
            for (int x = available.left(); x + placed.width() <= available.right() + 1; x += 2)
                least = std::min(least, covered(QRect(QPoint(x, y), placed.size())));
        QCOMPARE(covered(placed), least);
        QVERIFY(covered(placed) < main.width() * main.height() / 2);

        // Shown again while open, it stays where the user put it.
        calcul->move(available.topLeft() + QPoint(40, 30));
        const QPoint moved = calcul->pos();
        QCOMPARE(showCalculationOf("Comb"), calcul);
        QCOMPARE(calcul->pos(), moved);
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
        // The last line, i = n.
        list->setCurrentRow(4);
        withContextMenu(list, [](QMenu &menu) {
            for (QAction *offered : menu.actions())
                if (offered->text() == QStringLiteral("Mostra el càlcul…"))
                    offered->trigger();
        });
        QCOMPARE(
            calcul->text(),
            QStringLiteral("(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴\n\n"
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
