// Ending the program: closing the main window ends the whole program with
// exit status 0, whatever other windows are open. The program runs in a
// child process exactly as main() runs it, while the test drives it.
#include "colors/fcolor.h"
#include "program.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstring>

namespace {

// In the child: opens what the variant names, then asks the main window to
// close as the window system does.
int RunProgramThenCloseMainWindow(int argc, char *argv[], const QString &variant)
{
    QApplication app(argc, argv);
    Tovan::Program program;
    program.show();
    Tovan::FTovan &window = program.mainWindow();
    // Both timers fire only once app.exec() runs below, so their lambdas may hold window and
    // variant by reference. The words of variant are looked for one by one: "help about color"
    // opens all three, "alone" none.
    QTimer::singleShot(100, [&] {
        if (variant.contains("about"))
            window.findChild<QAction *>("quant")->trigger();
        if (variant.contains("color"))
            window.findChild<QAction *>("OpColor")->trigger();
        // The signal is emitted directly, so the help opens without a key press reaching a focused
        // window.
        if (variant.contains("help"))
            for (QShortcut *shortcut : window.findChildren<QShortcut *>())
                if (shortcut->key() == QKeySequence(Qt::Key_F1))
                    emit shortcut->activated();
        // This has to follow the "color" step: the dialog must have been opened before its Cancel
        // button can be clicked.
        if (variant.contains("hidden")) {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<Tovan::FColor *>(top))
                    dialog->findChild<QPushButton *>("CancelButton")->click();
        }
    });
    // The close comes 300 ms after the windows were opened, and goes through the QWindow, which
    // exists since the window was shown.
    QTimer::singleShot(400, [&] { window.windowHandle()->close(); });
    return app.exec();
}

} // namespace

// The test executable is also the program under test: it starts itself with "--child" and a
// variant, and judges the child by its exit.
class tst_Ending : public QObject {
    Q_OBJECT

private slots:
    void closing_the_main_window_ends_the_program_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("main window alone") << "alone";
        QTest::newRow("About window open") << "about";
        QTest::newRow("colour dialog shown") << "color";
        QTest::newRow("colour dialog used and hidden") << "color hidden";
        QTest::newRow("About window and colour dialog") << "about color";
        QTest::newRow("help open") << "help";
        QTest::newRow("help, About window and colour dialog") << "help about color";
    }

    void closing_the_main_window_ends_the_program()
    {
        QFETCH(QString, variant);
        // A fresh folder, so that a file found in it at the end can only come from the child.
        QTemporaryDir workDir;
        QProcess child;
        child.setWorkingDirectory(workDir.path());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {"--child", variant});
        QVERIFY(child.waitForStarted());
        const bool ended = child.waitForFinished(5000);
        // Killed before the check, because a failing QVERIFY2 leaves the function at once.
        if (!ended)
            child.kill();
        QVERIFY2(ended, "the program kept running after its main window closed");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // The clock started before the child did, so starting and ending together must fit in the
        // 5 seconds.
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(QDir(workDir.path()).entryList(QDir::Files).isEmpty()); // nothing saved at the end
    }

    void without_a_display_the_program_says_so_and_ends()
    {
#ifndef Q_OS_UNIX
        QSKIP("a Windows session always has its display");
#else
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With xcb forced and neither variable set, Qt has no display to connect to.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(environment);
        program.start(TOVAN_PROGRAM, {});
        QVERIFY(program.waitForFinished(10000));
        // Qt aborts the process when it cannot load its platform plugin; a normal exit with status
        // 1 shows that the program ended by itself.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(QString::fromUtf8(program.readAllStandardError())
                    .contains("no s'ha trobat cap pantalla on obrir la finestra"));
#endif
    }
};

int main(int argc, char *argv[])
{
    // Decided before any QApplication exists, since the child makes its own and a process may have
    // only one. The child's Qt gets an argc of 1 and so sees just the program name.
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunProgramThenCloseMainWindow(1, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    tst_Ending test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ending.moc"
