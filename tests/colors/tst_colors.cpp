/*
 * Checks how a window's background colour is read from a two-line file at start-up, changed in a
 * dialog and written back. A test typically lays down the file, runs the start-up load, opens the
 * dialog, clicks in it, then compares the module's fields, the widget palettes and the bytes on
 * disk. The fixture supplies the shared colour module, with fakes standing in for the message box
 * and the colour chooser, and file names are relative to the current folder. A file must exist
 * before start-up runs, and the dialog helpers work only after the dialog has been opened. Started
 * with --save-child, the same program performs a single save instead, so that limits and a user
 * can be imposed on that process alone.
 */
#include "calculator/ftovan.h"
#include "colors/colors.h"
#include "colors/fcolor.h"
#include "ui/widgetcolors.h"

#include "fakes.h"
#include "files.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Red is in the lowest byte, then green, then blue: 0x00C0C000 has red 0, green 0xC0 and blue
// 0xC0, which is QColor(0, 192, 192). In decimal it is 12632064, the number the saved files below
// contain.
constexpr Tovan::ColorValue teal = 0x00C0C000;
constexpr Tovan::ColorValue red = 0x000000FF;

// The name is the window's object name plus ".clr", so it matches the "FTovan" given to the
// targets here.
const QString colorFile = QStringLiteral("FTovan.clr");

// Teal and red as the screen shows them.
QColor OnScreen(Tovan::ColorValue value)
{
    // The pairs are written out by hand rather than computed, so a swapped red and blue in the
    // module's own conversion shows up as a mismatch. A colour without a branch here aborts the
    // run, so a new data row with another shown colour needs one too.
    if (value == teal)
        return QColor(0, 192, 192);
    if (value == red)
        return QColor(255, 0, 0);
    qFatal("no shown colour for %d", int(value));
}

// In a child process (the test program started with --save-child): the
// colour dialog's OK saving 1 and 0x00123456 in the current directory. Each
// warning is printed as one line "title<TAB>text".
int SaveInChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The fakes are declared before the module that holds on to them, so they are destroyed after
    // it.
    Tovan::Ui::FakeMessageBox messageBox;
    Tovan::Ui::FakeColorChooser chooser;
    Tovan::Colors colors(chooser, messageBox);
    QWidget target;
    target.setObjectName("FTovan");
    colors.TargetForm = &target;
    colors.Choice = 1;
    // Choice 1 and this colour both differ from the 0 and 255 the parent test puts in the file, so
    // a save that did get through would change its bytes.
    colors.BackColors[1] = 0x00123456;
    colors.SaveColorChoice();
    for (const Tovan::Ui::ShownBox &box : messageBox.takeWarnings())
        std::printf("%s\t%s\n", qPrintable(box.title), qPrintable(box.text));
    // A refused save still ends with 0: the parent judges the outcome by the printed warnings and
    // the file, and treats a nonzero code as a child that could not do its work.
    return 0;
}

} // namespace

class tst_Colors : public QObject, private WindowFixture {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> target; // a window the module serves

    void makeTarget()
    {
        target = std::make_unique<QWidget>();
        target->setObjectName("FTovan");
        target->setWindowTitle("any caption");
        // The design colour has to be on the widget before LoadColorChoice runs, since the tests
        // expect teal wherever the file supplies no usable colour.
        Tovan::Ui::SetBackColor(*target, teal);
    }

    // The window's start-up, as the main window's Load runs it.
    void startTarget()
    {
        makeTarget();
        colors->LoadColorChoice(*target);
    }

    // Shows the dialog through the module and returns it, or null if none was made. The module
    // keeps the dialog, so calling this again hands back the same object and the caller must not
    // delete it.
    Tovan::FColor *openDialog()
    {
        colors->ShowColorDialog(*target);
        Tovan::FColor *dialog = colors->dialog();
        if (dialog)
            dialog->setAttribute(Qt::WA_DontShowOnScreen, false);
        return dialog;
    }

    // Both radio buttons carry the object name "Op", so they are told apart by their order among
    // the dialog's children: 0 is the original background, 1 the alternative. The dialog must
    // already exist, as dialog() is used unchecked.
    QRadioButton *option(int i)
    {
        return colors->dialog()->findChildren<QRadioButton *>("Op").at(i);
    }
    QLineEdit *swatch(int i) { return colors->dialog()->findChildren<QLineEdit *>("Id").at(i); }
    void press(const char *button)
    {
        QTest::mouseClick(colors->dialog()->findChild<QPushButton *>(button), Qt::LeftButton);
    }
    // The swatches are disabled line edits, so the colour that is seen comes from the Disabled
    // group, and Base is the role a line edit fills its field with.
    QColor swatchColor(int i)
    {
        return swatch(i)->palette().color(QPalette::Disabled, QPalette::Base);
    }
    QColor targetColor() { return target->palette().color(QPalette::Window); }

private slots:
    void init() { QVERIFY(setUpFixture()); }

    void cleanup()
    {
        // A warning that a test expects must have been removed with takeWarnings() before this
        // point, otherwise it counts as unexpected here.
        VERIFY_NO_UNEXPECTED_BOX(messageBox);
        target.reset();
        // One test takes away write permission on the folder. It is given back before the fixture
        // is torn down, because files cannot be deleted from a folder that is not writable.
        QFile::setPermissions(workDir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ExeOwner);
        tearDownFixture();
    }

    // The rows show that the two lines are judged separately: a bad first number gives choice 0
    // but the second is still used, and a bad second number leaves the alternative teal while
    // choice 1 stands.
    void start_up_reads_the_colour_file_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "(none)": no file
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("alternative");
        QTest::addColumn<int>("shown");
        QTest::newRow("no file") << QByteArray("(none)") << 0 << teal << teal;
        QTest::newRow("red chosen") << QByteArray(" 1 \r\n 255 \r\n") << 1 << red << red;
        QTest::newRow("red kept aside") << QByteArray("0\n255") << 0 << red << teal;
        // Choice 1 is kept, but with no second line the alternative is still the design colour, so
        // the window looks unchanged.
        QTest::newRow("only line 1") << QByteArray("1\r\n") << 1 << teal << teal;
        QTest::newRow("empty file") << QByteArray() << 0 << teal << teal;
        QTest::newRow("first number 7 is a damaged file")
            << QByteArray("7\n255\n") << 0 << red << teal;
        QTest::newRow("first number -1") << QByteArray("-1\n255\n") << 0 << red << teal;
        QTest::newRow("colour 0x7F000000 is unreadable")
            << QByteArray("1\n2130706432\n") << 1 << teal << teal;
        // -2147483623 is 0x80000019: the top byte 0x80 marks a system colour and 0x19 is its
        // index, 25. Index 15 is accepted, as the saving test below shows.
        QTest::newRow("system colour 25 is unreadable")
            << QByteArray("1\n-2147483623\n") << 1 << teal << teal;
        // 4294967295 is 0xFFFFFFFF, one bit pattern too large for a signed 32-bit number; it must
        // be refused, not wrapped round to -1.
        QTest::newRow("second number beyond 32 bits")
            << QByteArray("1\n4294967295\n") << 1 << teal << teal;
        QTest::newRow("10 MB of blanks") << QByteArray(10 * 1024 * 1024, ' ') << 0 << teal << teal;
        // Reading has a limit, so valid numbers placed behind 65536 blanks give the same result as
        // an empty file.
        QTest::newRow("numbers after 64 KiB of blanks are not read")
            << QByteArray(64 * 1024, ' ') + "1\n255\n"
            << 0 << teal << teal;
        QTest::newRow("binary garbage")
            << QByteArray::fromHex("7f454c4602010100ff00fe1b5b") << 0 << teal << teal;
    }

    void start_up_reads_the_colour_file()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, choice);
        QFETCH(int, alternative);
        QFETCH(int, shown);
        // An empty byte array is a row of its own, meaning a file of length zero, so a missing
        // file needs this separate marker.
        if (bytes != "(none)")
            QVERIFY(WriteFile(colorFile, bytes));
        startTarget();
        QCOMPARE(int(colors->Choice), choice);
        // Slot 0 is the original background and stays teal whatever the file contains; only slot 1
        // is taken from it.
        QCOMPARE(colors->BackColors[0], teal);
        QCOMPARE(colors->BackColors[1], alternative);
        QCOMPARE(Tovan::Ui::BackColor(*target), shown);
        // The stored colour value and the palette are compared separately, as the window could
        // report the right number and still be painted wrongly.
        QCOMPARE(targetColor(), OnScreen(shown));
        QVERIFY(messageBox.unexpected().isEmpty());
    }

    void what_is_not_a_file_is_no_file_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("directory") << "directory";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a device") << "device";
    }

    // Start-up must find out what the name refers to before reading from it. If it does not, the
    // FIFO and device rows hang instead of failing a comparison.
    void what_is_not_a_file_is_no_file()
    {
        QFETCH(QString, kind);
        if (kind == "directory") {
            QVERIFY(QDir().mkdir("FTovan.clr"));
        } else {
#ifdef Q_OS_UNIX
            if (kind == "fifo")
                QCOMPARE(::mkfifo("FTovan.clr", 0600), 0); // opening it to read would block
            else
                QVERIFY(QFile::link("/dev/zero", "FTovan.clr")); // reading it would never end
#else
            QSKIP("FIFOs and device files are Unix files");
#endif
        }
        startTarget();
        QCOMPARE(int(colors->Choice), 0);
        QCOMPARE(colors->BackColors[1], teal);
        QCOMPARE(Tovan::Ui::BackColor(*target), teal);
    }

    void the_main_window_starts_with_the_stored_background()
    {
        // The file has to be in place first, because building the window already runs the load.
        QVERIFY(WriteFile(colorFile, " 1 \r\n 255 \r\n"));
        QVERIFY(buildWindow(Shown::No));
        QCOMPARE(Tovan::Ui::BackColor(*window), red);
        // The central widget lies over the window's own surface, so the colour must reach its
        // palette as well to be seen.
        QCOMPARE(window->centralWidget()->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(int(colors->Choice), 1);
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
    }

    void the_file_is_named_after_the_window_not_its_caption()
    {
        makeTarget();
        // The object name is now "Other" while the caption remains "any caption", so finding
        // Other.clr proves which of the two is used.
        target->setObjectName("Other");
        QVERIFY(WriteFile("Other.clr", "1\n255\n"));
        colors->LoadColorChoice(*target);
        QCOMPARE(Tovan::Ui::BackColor(*target), red);
    }

    void saving_rewrites_the_two_lines()
    {
        QVERIFY(WriteFile(colorFile, "1\r\n")); // one line only
        startTarget();
        colors->TargetForm = target.get();
        colors->SaveColorChoice();
        // A number that is not negative gets a blank where the sign would go, a blank after it and
        // then CR LF. The missing second line is filled with the alternative still in memory,
        // teal.
        QCOMPARE(FileBytes(colorFile), QByteArray(" 1 \r\n 12632064 \r\n"));
        colors->Choice = 0;
        // As a signed 32-bit number 0x8000000F is -2147483633, so in the file the minus sign takes
        // the place of the leading blank.
        colors->BackColors[1] = int(0x8000000Fu);
        colors->SaveColorChoice();
        QCOMPARE(FileBytes(colorFile), QByteArray(" 0 \r\n-2147483633 \r\n"));
        startTarget(); // and reads it back unchanged
        QCOMPARE(colors->BackColors[1], int(0x8000000Fu));
        QVERIFY(messageBox.unexpected().isEmpty());
    }

    void a_failing_save_keeps_the_old_file_and_warns_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "no hi ha permís";
        // In a writable folder a read-only file could still be replaced by renaming another over
        // it, so this row requires the save to respect the file's own permission.
        QTest::newRow("read-only file") << "read-only file"
                                        << "no hi ha permís";
        QTest::newRow("file size limit (a full disk)") << "file size limit"
                                                       << "el fitxer supera la mida permesa";
    }

    // The save runs in a child process, whose limits and user the test sets;
    // the size limit's signal keeps its default action, which would end it.
    void a_failing_save_keeps_the_old_file_and_warns()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a process file-size limit and POSIX permissions");
#else
        QFETCH(QString, obstacle);
        QFETCH(QString, reason);
        QVERIFY(WriteFile(colorFile, " 0 \r\n 255 \r\n"));
        QProcess child;
        child.setWorkingDirectory(workDir->path());
        if (obstacle == "file size limit") {
            // Writing past the limit fails with EFBIG, as a full disk fails.
            child.setChildProcessModifier([] {
                // A limit of 0 bytes makes the first byte written to a regular file fail. The
                // child's standard output is a pipe, which the limit does not cover, so its
                // warning still arrives.
                const struct rlimit none {
                    0, 0
                };
                // Both settings survive the start of the new program. The signal is reset
                // explicitly because an ignored signal would be inherited too, and the save would
                // then not be tested against the default action.
                if (::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &none) != 0)
                    ::_exit(3);
            });
        } else {
            if (obstacle == "read-only folder") {
                // Others keep read and execute permission so that a child that has given up root
                // can still enter the folder and look up the file, and fails only on writing.
                QVERIFY(QFile::setPermissions(
                    workDir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                         | QFileDevice::ReadOther | QFileDevice::ExeOther));
            } else {
                // A folder where anyone may make files, and a file no one may write.
                QVERIFY(QFile::setPermissions(workDir->path(), QFileDevice::Permissions(0x7777)));
                QVERIFY(QFile::setPermissions("FTovan.clr", QFileDevice::ReadOwner
                                                                | QFileDevice::ReadGroup
                                                                | QFileDevice::ReadOther));
            }
            // Root ignores permissions: the child gives up root first.
            child.setChildProcessModifier([] {
                // The group is changed first, since a process that is no longer root may not
                // change it. A test run by an ordinary user skips both calls and is stopped by the
                // permissions as it is.
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                    ::_exit(3);
            });
        }
        child.start(QCoreApplication::applicationFilePath(), {"--save-child"});
        // After giving up root the child may lack access to the folder holding this program, which
        // says nothing about saving. The size limit row changes no user, so there a failed start
        // is left to fail the next check.
        if (!child.waitForStarted() && obstacle != "file size limit")
            QSKIP("this test program cannot be started by an unprivileged user from its folder");
        QVERIFY(child.waitForFinished(30000));
        // A child killed by the file size signal would be reported as a crash, so this shows that
        // the save coped with the signal and went on to warn.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QStringList warnings =
            QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The expected text uses the path with links resolved, because the temporary folder may be
        // reached through a symbolic link while the current folder is reported by its real path.
        const QString folder =
            QDir::toNativeSeparators(QFileInfo(workDir->path()).canonicalFilePath());
        // Comparing the whole list also requires that there is exactly one warning. The tab
        // separates title and text as the child printed them.
        QCOMPARE(warnings,
                 QStringList{"Color de fons\tNo s'ha pogut desar el color a \"FTovan.clr\" "
                             "de la carpeta \""
                             + folder + "\": " + reason + "."});
        QCOMPARE(FileBytes(colorFile), QByteArray(" 0 \r\n 255 \r\n"));
        // Hidden and system entries are listed too, so a temporary file left by the failed save
        // would be noticed even if its name starts with a dot.
        QCOMPARE(
            QDir(workDir->path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"FTovan.clr"});
#endif
    }

    // The warning says where the program tried to save, in the system's
    // own way of writing a folder.
    void a_failed_save_names_the_folder()
    {
        // This obstacle needs neither permissions nor a limit, so the save can run in this process
        // and on every platform.
        QVERIFY(QDir().mkdir("FTovan.clr")); // a folder where the file should be
        makeTarget();
        colors->TargetForm = target.get();
        colors->SaveColorChoice();
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        const QString folder =
            QDir::toNativeSeparators(QFileInfo(workDir->path()).canonicalFilePath());
#ifdef Q_OS_WIN
        QVERIFY(folder.contains('\\') && !folder.contains('/'));
#endif
        QCOMPARE(warnings[0].text, "No s'ha pogut desar el color a \"FTovan.clr\" de la carpeta \""
                                       + folder + "\": és una carpeta.");
    }

    // A folder whose name cannot be had any more is called the current one.
    void a_save_in_a_deleted_folder_warns()
    {
#ifndef Q_OS_UNIX
        QSKIP("Windows does not delete the current folder");
#else
        QVERIFY(QDir().mkdir("gone"));
        QVERIFY(QDir::setCurrent("gone"));
        // Unix lets a folder be removed while it is a process's current one. Its path can then no
        // longer be looked up, so the warning has no name to quote.
        QVERIFY(QDir(workDir->path()).rmdir("gone"));
        makeTarget();
        colors->TargetForm = target.get();
        colors->SaveColorChoice();
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Color de fons"));
        // Why it failed depends on the file system.
        QVERIFY2(warnings[0].text.startsWith(
                     "No s'ha pogut desar el color a \"FTovan.clr\" de la carpeta actual: "),
                 qPrintable(warnings[0].text));
#endif
    }

    void saving_never_writes_through_what_is_not_the_file_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saves"); // else: refused with the warning
        QTest::newRow("link to a file elsewhere") << "link" << true;
        QTest::newRow("dangling link") << "dangling" << true;
        QTest::newRow("FIFO") << "fifo" << false;
    }

    // A link named like the colour file is replaced by the file, its target
    // left as it was; a FIFO there is neither opened nor replaced.
    void saving_never_writes_through_what_is_not_the_file()
    {
#ifndef Q_OS_UNIX
        QSKIP("symbolic links and FIFOs are Unix files");
#else
        QFETCH(QString, kind);
        QFETCH(bool, saves);
        QTemporaryDir elsewhere;
        // For the dangling link and the FIFO this file is not created. Its absence at the end
        // shows that the save did not make it by following the link.
        const QString linkTarget = elsewhere.filePath("someone-elses-file");
        if (kind == "link") {
            QVERIFY(WriteFile(linkTarget, "precious\n"));
            QVERIFY(QFile::link(linkTarget, "FTovan.clr"));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(linkTarget, "FTovan.clr"));
        } else {
            QCOMPARE(::mkfifo("FTovan.clr", 0600), 0);
        }
        makeTarget();
        colors->TargetForm = target.get();
        colors->Choice = 1;
        colors->BackColors[1] = red;
        colors->SaveColorChoice(); // a FIFO opened for writing would block here

        QFileInfo name("FTovan.clr");
        if (saves) {
            QVERIFY(messageBox.unexpected().isEmpty());
            // This is checked before isFile(), which follows links and would also be true for an
            // untouched link to a regular file.
            QVERIFY(!name.isSymLink());
            QVERIFY(name.isFile());
            QCOMPARE(FileBytes(colorFile), QByteArray(" 1 \r\n 255 \r\n"));
        } else {
            const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
            QCOMPARE(warnings.size(), 1);
            QCOMPARE(warnings[0].text,
                     "No s'ha pogut desar el color a \"FTovan.clr\" de la carpeta \""
                         + QDir::toNativeSeparators(QDir::currentPath())
                         + "\": no és un fitxer normal.");
            // lstat looks at the name itself without opening it, so the check cannot block on the
            // FIFO.
            struct stat status {};
            QCOMPARE(::lstat("FTovan.clr", &status), 0);
            QVERIFY(S_ISFIFO(status.st_mode));
        }
        if (kind == "link")
            QCOMPARE(FileBytes(linkTarget), QByteArray("precious\n"));
        else
            QVERIFY(!QFileInfo::exists(linkTarget));
        // The System filter is needed for the FIFO, which Files alone does not list. One entry
        // means that no temporary file stayed beside it.
        QCOMPARE(QDir().entryList(QDir::Files | QDir::System).size(), 1); // no file left behind
#endif
    }

    void a_choice_outside_0_and_1_before_start_up_ends_as_0()
    {
        // With no file to overwrite it, the 7 is still there when start-up runs and has to be
        // brought back to 0, or it would be used to pick one of two colours.
        colors->Choice = 7; // no colour file
        QVERIFY(buildWindow(Shown::No));
        QCOMPARE(int(colors->Choice), 0);
        QCOMPARE(Tovan::Ui::BackColor(*window), teal);
        QCOMPARE(colors->ChosenBackground(), teal);
    }

    void first_opening_shows_the_design()
    {
        startTarget();
        Tovan::FColor *dialog = openDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The dialog is modeless and has no parent, so it is a top-level window of its own beside
        // the one it serves.
        QVERIFY(!dialog->isModal());
        QVERIFY(!dialog->parentWidget());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Color de fons"));
        QCOMPARE(option(0)->text(), QStringLiteral("Fons original"));
        QCOMPARE(option(1)->text(), QStringLiteral("Fons alternatiu"));
        QCOMPARE(dialog->findChild<QPushButton *>("BtTriar")->text(), QStringLiteral("Triar"));
        QCOMPARE(dialog->findChild<QPushButton *>("CancelButton")->text(), QStringLiteral("Surt"));
        QCOMPARE(dialog->findChild<QPushButton *>("OKButton")->text(), QStringLiteral("OK"));
        QVERIFY(option(0)->isChecked() && !option(1)->isChecked());
        QCOMPARE(swatchColor(0), QColor(0, 192, 192));
        QCOMPARE(swatchColor(1), QColor(0, 192, 192));
        QVERIFY(!swatch(0)->isEnabled() && !swatch(1)->isEnabled());
        QCOMPARE(dialog->geometry(), QRect(403, 250, 159, 105));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!dialog->windowIcon().isNull());
        // Focus arrives only once the window system has activated the dialog, so the check is
        // repeated until it holds or times out.
        QTRY_COMPARE(QApplication::focusWidget(), dialog->findChild<QPushButton *>("OKButton"));
    }

    // Picking changes slot 1 at once, and Cancel does not undo that. Choice, the target and the
    // file wait for OK. The later OK therefore writes choice 0 together with the picked red, 255.
    void pick_then_cancel_stores_nothing_yet()
    {
        startTarget();
        openDialog();
        chooser.answer = QColor(255, 0, 0);
        press("BtTriar");
        QCOMPARE(swatchColor(1), QColor(255, 0, 0));
        QVERIFY(option(1)->isChecked());
        press("CancelButton");
        QVERIFY(!colors->dialog()->isVisible());
        QCOMPARE(Tovan::Ui::BackColor(*target), teal);
        // FileBytes answers "(no file)" for a missing file, which keeps it apart from an empty
        // one.
        QCOMPARE(FileBytes(colorFile), QByteArray("(no file)"));

        openDialog(); // the picked colour stays, the option comes from Choice
        QCOMPARE(swatchColor(1), QColor(255, 0, 0));
        QVERIFY(option(0)->isChecked());
        press("OKButton");
        QCOMPARE(FileBytes(colorFile), QByteArray(" 0 \r\n 255 \r\n"));
        QCOMPARE(Tovan::Ui::BackColor(*target), teal);
    }

    void pick_then_ok_applies_and_stores()
    {
        startTarget();
        openDialog();
        chooser.answer = QColor(255, 0, 0);
        press("BtTriar");
        // Picking has already selected the alternative option, so OK stores choice 1 without a
        // click on the radio button.
        press("OKButton");
        QVERIFY(!colors->dialog()->isVisible());
        QCOMPARE(Tovan::Ui::BackColor(*target), red);
        QCOMPARE(targetColor(), QColor(255, 0, 0));
        QCOMPARE(FileBytes(colorFile), QByteArray(" 1 \r\n 255 \r\n"));
        QVERIFY(messageBox.unexpected().isEmpty());
    }

    void original_then_ok_returns_to_the_design()
    {
        QVERIFY(WriteFile(colorFile, " 1 \r\n 255 \r\n"));
        startTarget();
        openDialog();
        QVERIFY(option(1)->isChecked());
        QTest::mouseClick(option(0), Qt::LeftButton);
        press("OKButton");
        QCOMPARE(Tovan::Ui::BackColor(*target), teal);
        // Going back to the original does not forget the alternative: 255 stays on the second line
        // for later use.
        QCOMPARE(FileBytes(colorFile), QByteArray(" 0 \r\n 255 \r\n"));
    }

    void a_cancelled_chooser_keeps_the_alternative_colour()
    {
        QVERIFY(WriteFile(colorFile, " 0 \r\n 255 \r\n"));
        startTarget();
        openDialog();
        chooser.answer = QColor(); // the user cancels
        press("BtTriar");
        // The list holds the colour each chooser was opened with, so this also proves that it was
        // opened just once.
        QCOMPARE(chooser.offered, QList<QColor>{QColor(255, 0, 0)}); // opened on the alternative
        QCOMPARE(colors->BackColors[1], red);
        QCOMPARE(swatchColor(1), QColor(255, 0, 0));
        // Pressing the button selects the alternative even when no colour comes back.
        QVERIFY(option(1)->isChecked());
    }

    // Without a file the alternative starts out equal to the design colour, so choosing it stores
    // 1 and 12632064 and the window stays teal.
    void ok_without_a_picked_colour_writes_the_original()
    {
        startTarget();
        openDialog();
        QTest::mouseClick(option(1), Qt::LeftButton);
        press("OKButton");
        QCOMPARE(Tovan::Ui::BackColor(*target), teal);
        QCOMPARE(FileBytes(colorFile), QByteArray(" 1 \r\n 12632064 \r\n"));
    }

    void the_dialogs_buttons_take_enter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << "OKButton";
        QTest::newRow("Surt") << "CancelButton";
        QTest::newRow("Triar") << "BtTriar";
    }

    void the_dialogs_buttons_take_enter()
    {
        QFETCH(QString, button);
        startTarget();
        Tovan::FColor *dialog = openDialog();
        auto *pushButton = dialog->findChild<QPushButton *>(button);
        pushButton->setFocus();
        // Key_Enter with the keypad modifier is the Enter key of the number pad; the main
        // keyboard's key is Key_Return.
        QTest::keyClick(pushButton, Qt::Key_Enter, Qt::KeypadModifier);
        // Choosing a colour leaves the dialog open, while the other two buttons hide it. Of the
        // three, only OK creates the file.
        QCOMPARE(dialog->isVisible(), button == "BtTriar");
        QCOMPARE(chooser.offered.size(), button == "BtTriar" ? 1 : 0);
        QCOMPARE(FileBytes(colorFile),
                 button == "OKButton" ? QByteArray(" 0 \r\n 12632064 \r\n") : "(no file)");
    }

    void reopening_while_shown_refills_the_one_dialog()
    {
        startTarget();
        Tovan::FColor *first = openDialog();
        chooser.answer = QColor(0, 0, 255);
        press("BtTriar"); // selects the alternative, unconfirmed
        Tovan::FColor *second = openDialog();
        QCOMPARE(second, first);
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Comparing the two pointers would not reveal a spare dialog, so the top-level windows are
        // counted as well; a dialog without a parent appears among them.
        QCOMPARE(
            std::count_if(windows.begin(), windows.end(),
                          [](QWidget *w) { return qobject_cast<Tovan::FColor *>(w) != nullptr; }),
            1);
        // Reopening sets the options from Choice, still 0, and so drops the unconfirmed selection.
        // The blue remains because picking had already put it in slot 1.
        QVERIFY(option(0)->isChecked() && !option(1)->isChecked());
        QCOMPARE(swatchColor(1), QColor(0, 0, 255));
    }

    void a_choice_outside_0_and_1_selects_neither()
    {
        startTarget();
        colors->Choice = 5;
        openDialog();
        QVERIFY(!option(0)->isChecked() && !option(1)->isChecked());
        // OK takes the choice from the radio buttons, not from the old 5, and with neither
        // selected the result is 0.
        press("OKButton");
        QCOMPARE(int(colors->Choice), 0);
        QCOMPARE(Tovan::Ui::BackColor(*target), teal);
    }

    // Closing by the window frame must act like Cancel: the alternative is selected in the dialog
    // at that moment, yet Choice remains 0 and no file is written.
    void closing_the_dialog_applies_nothing()
    {
        startTarget();
        Tovan::FColor *dialog = openDialog();
        chooser.answer = QColor(255, 0, 0);
        press("BtTriar");
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(int(colors->Choice), 0);
        QCOMPARE(Tovan::Ui::BackColor(*target), teal);
        QCOMPARE(FileBytes(colorFile), QByteArray("(no file)"));
    }

    void captions_follow_the_language_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions"); // window, Op(0), Op(1), BtTriar, CancelButton
        QTest::newRow("0 Catalan")
            << 0
            << QStringList{"Color de fons", "Fons original", "Fons alternatiu", "Triar", "Surt"};
        QTest::newRow("1 Spanish") << 1
                                   << QStringList{"Color de fondo", "Fondo original",
                                                  "Fondo alternativo", "Elegir", "Salir"};
        QTest::newRow("2 English") << 2
                                   << QStringList{"Background color", "Original bckg",
                                                  "Alternativ bckg", "Select", "Cancel"};
        // The design text "Fons d'origen" differs from the Catalan caption "Fons original", so
        // these rows can tell a language without captions from a fall back to language 0.
        QTest::newRow("5 keeps the design")
            << 5
            << QStringList{"Color de fons", "Fons d'origen", "Fons alternatiu", "Triar", "Surt"};
        // Just past either end of the table of captions.
        QTest::newRow("3 keeps the design")
            << 3
            << QStringList{"Color de fons", "Fons d'origen", "Fons alternatiu", "Triar", "Surt"};
        QTest::newRow("-1 keeps the design")
            << -1
            << QStringList{"Color de fons", "Fons d'origen", "Fons alternatiu", "Triar", "Surt"};
    }

    void captions_follow_the_language()
    {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        startTarget();
        colors->Language = static_cast<std::int16_t>(language);
        Tovan::FColor *dialog = openDialog();
        const QStringList shown{dialog->windowTitle(), option(0)->text(), option(1)->text(),
                                dialog->findChild<QPushButton *>("BtTriar")->text(),
                                dialog->findChild<QPushButton *>("CancelButton")->text()};
        QCOMPARE(shown, captions);
        // The window caption is set only when the dialog is created.
        colors->Language = 0;
        // On reopening, the option texts follow the new language but the window caption does not.
        // In the English row the title stays "Background color" above an option reading "Fons
        // original".
        openDialog();
        QCOMPARE(dialog->windowTitle(), captions[0]);
        QCOMPARE(option(0)->text(), QStringLiteral("Fons original"));
    }

    void the_color_command_opens_the_dialog_in_catalan()
    {
        QVERIFY(buildWindow(Shown::No));
        // Any value but 0 would do here: the command must set the language back to 0 before the
        // dialog is created, because the window caption is fixed at that moment.
        colors->Language = 2;
        window->findChild<QAction *>("OpColor")->trigger();
        QCOMPARE(int(colors->Language), 0);
        QCOMPARE(colors->TargetForm.data(), window.get());
        QVERIFY(colors->dialog() && colors->dialog()->isVisible());
        QCOMPARE(colors->dialog()->windowTitle(), QStringLiteral("Color de fons"));
        chooser.answer = QColor(255, 0, 0);
        press("BtTriar");
        press("OKButton");
        QCOMPARE(window->centralWidget()->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(FileBytes(colorFile), QByteArray(" 1 \r\n 255 \r\n"));
    }
};

// The child's switch is looked for before QtTest sees the arguments, as it would reject an option
// it does not know. An argument count of 1 is passed on, which hides the switch from the child's
// QApplication.
int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--save-child") == 0)
        return SaveInChild(1, argv);
    QApplication app(argc, argv);
    tst_Colors test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_colors.moc"
