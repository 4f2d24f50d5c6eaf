// What only the native Windows side shows: the window styles that keep the
// colour dialog and the About window out of the taskbar, the programs'
// version resources, icons and application manifests, the design fonts
// Windows has, the command interpreter that starts "Info.bat", and the GMP
// library shipped beside the programs. Runs on the windows platform plugin.
#include "about/fquant.h"
#include "calculator/ftovan.h"
#include "colors/colors.h"
#include "colors/fcolor.h"
#include "ui/fonts.h"

#include "fakes.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/exactengine.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef TOVAN_WITH_GMP
#include <gmp.h>
#endif

namespace {

constexpr const char *notWindows = "native Windows windows and resources exist on Windows only";

#ifdef Q_OS_WIN
// winId() creates the native window if the widget has none yet, so even asking for the handle can
// have an effect.
HWND Handle(QWidget &window)
{
    return reinterpret_cast<HWND>(window.winId());
}

// Judges by the extended styles alone: WS_EX_APPWINDOW asks for a taskbar entry, WS_EX_TOOLWINDOW
// prevents one, and a window with neither counts as having one. An owner also keeps a window out
// of the taskbar, which this does not see, so the test checks the owner separately.
bool InTaskbarByStyle(QWidget &window)
{
    const LONG_PTR style = GetWindowLongPtrW(Handle(window), GWL_EXSTYLE);
    return (style & WS_EX_APPWINDOW) || !(style & WS_EX_TOOLWINDOW);
}

// Reads one named text from a version resource already loaded into info. It looks in a single
// language and code page block, so a text stored under another block comes back empty, as does a
// missing one.
QString VersionString(const std::vector<char> &info, const wchar_t *name)
{
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040304B0\\") + name;
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0)
        return {};
    // The length counts characters including the closing null, hence the - 1. The value points
    // into info, and fromWCharArray makes a copy that does not depend on it.
    return QString::fromWCharArray(static_cast<const wchar_t *>(value), int(length) - 1);
}
#endif

} // namespace

// The class has the same tests on every platform; those that need native calls skip themselves
// elsewhere. The fixture supplies the main window, new for each row.
class tst_WindowsNative : public QObject, private WindowFixture {
    Q_OBJECT

private:
    QString startDir;
    QString program;      // the real program's file
    QString countProgram; // and tovan-count's

    // Runs a menu command of the main window and returns the one other
    // window then shown.
    QWidget *open(const QString &command)
    {
        window->findChild<QAction *>(command)->trigger();
        QList<QWidget *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible())
                shown << widget;
        if (shown.size() != 1 || !QTest::qWaitForWindowExposed(shown.first()))
            return nullptr;
        return shown.first();
    }

private slots:
    void initTestCase()
    {
        startDir = QDir::currentPath();
#ifdef TOVAN_PROGRAM
        // Made absolute at once, since a relative path would mean another file after a change of
        // the current folder. Without the build's definition the path stays empty.
        program = QFileInfo(QStringLiteral(TOVAN_PROGRAM)).absoluteFilePath();
#endif
#ifdef TOVAN_COUNT_PROGRAM
        countProgram = QFileInfo(QStringLiteral(TOVAN_COUNT_PROGRAM)).absoluteFilePath();
#endif
    }

    // Windows removes no folder that is some program's current one.
    void cleanupTestCase()
    {
        QDir::setCurrent(startDir);
    }

    void init()
    {
        // Qt Test calls init before every data row. If the fixture fails, QVERIFY returns here and
        // no window is built on it.
        QVERIFY(setUpFixture());
        QVERIFY(buildWindow(Shown::Exposed));
    }

    void cleanup()
    {
        tearDownWindowTest();
    }

    void dialogs_have_no_owner_and_no_taskbar_entry_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("colour dialog") << "OpColor";
        QTest::newRow("About window") << "quant";
    }

    void dialogs_have_no_owner_and_no_taskbar_entry()
    {
#ifndef Q_OS_WIN
        QSKIP(notWindows);
#else
        QFETCH(QString, command);
        QWidget *dialog = open(command);
        QVERIFY(dialog);
        // An owned window has no taskbar entry anyway, so without this check the style tested next
        // would prove little.
        QCOMPARE(GetWindow(Handle(*dialog), GW_OWNER), HWND(nullptr));
        QVERIFY(!InTaskbarByStyle(*dialog));
        // Still a dialog frame with a caption, not a borderless window.
        QVERIFY(GetWindowLongPtrW(Handle(*dialog), GWL_STYLE) & WS_CAPTION);
        // Hidden and shown again, it stays out of the taskbar.
        dialog->hide();
        // The command runs again, so the dialog takes the program's own way of being shown a
        // second time, when its native styles could have been lost.
        dialog = open(command);
        QVERIFY(dialog);
        QVERIFY(!InTaskbarByStyle(*dialog));
        // The main window has its entry.
        QVERIFY(InTaskbarByStyle(*window));
#endif
    }

    void the_dialogs_keep_their_client_area()
    {
#ifndef Q_OS_WIN
        QSKIP(notWindows);
#else
        // Design sizes in pixels at 96 dpi: 2385 x 1575 and 5730 x 3555 twips.
        QWidget *colourDialog = open("OpColor");
        QVERIFY(qobject_cast<Tovan::FColor *>(colourDialog));
        RECT client{};
        QVERIFY(GetClientRect(Handle(*colourDialog), &client));
        // A client rectangle starts at 0, 0, so right and bottom are its size: 2385 / 15 = 159 and
        // 1575 / 15 = 105.
        QCOMPARE(QSize(client.right, client.bottom), QSize(159, 105));
        // Hidden first, because open() accepts only one window besides the main one.
        colourDialog->hide();

        QWidget *about = open("quant");
        QVERIFY(qobject_cast<Tovan::FQuant *>(about));
        QVERIFY(GetClientRect(Handle(*about), &client));
        // 5730 / 15 = 382 and 3555 / 15 = 237.
        QCOMPARE(QSize(client.right, client.bottom), QSize(382, 237));
#endif
    }

    void the_programs_carry_their_version_icon_and_manifest_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The paths are filled by now, since initTestCase runs before the _data functions.
        QTest::newRow("tovan.exe") << program << "tovan"
                                   << "Tovan";
        QTest::newRow("tovan-count.exe") << countProgram << "tovan-count"
                                         << "Tovan: recomptes des de la línia d'ordres";
    }

    void the_programs_carry_their_version_icon_and_manifest()
    {
#ifndef Q_OS_WIN
        QSKIP(notWindows);
#else
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, description);
        const std::wstring path = QDir::toNativeSeparators(file).toStdWString();
        DWORD unused = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &unused);
        // A size of 0 means that the file has no version resource or cannot be read.
        QVERIFY(size > 0);
        std::vector<char> info(size);
        QVERIFY(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        // The root block holds the fixed, numeric version; the pointer leads into info and is
        // valid only as long as that vector.
        QVERIFY(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
        QCOMPARE(fixed->dwFileVersionMS, DWORD(0x00010000));
        QCOMPARE(fixed->dwFileVersionLS, DWORD(0x00000000));
        QCOMPARE(VersionString(info, L"FileVersion"), QStringLiteral("1.0.0.0"));
        QCOMPARE(VersionString(info, L"ProductName"), QStringLiteral("Tovan"));
        QCOMPARE(VersionString(info, L"FileDescription"), description);
        QCOMPARE(VersionString(info, L"OriginalFilename"), name + ".exe");
        QCOMPARE(VersionString(info, L"LegalCopyright"),
                 QStringLiteral("© 2026 Els desenvolupadors de Tovan"));
        // With index -1 and no arrays to fill, the call only counts the icons in the file.
        QVERIFY(ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0) >= 1);

        // The manifest Windows reads when it starts the program.
        const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        QVERIFY(module);
        // Type 24 is RT_MANIFEST, and 1 is the number under which a program's own manifest is
        // stored.
        const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
        const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
        // The bytes are copied, because the resource's memory goes away with FreeLibrary below.
        const QByteArray manifest =
            loaded ? QByteArray(static_cast<const char *>(LockResource(loaded)),
                                SizeofResource(module, resource))
                   : QByteArray();
        FreeLibrary(module);
        QVERIFY2(!manifest.isEmpty(), "no application manifest");
        // simplified() turns line breaks and runs of blanks into single blanks, so the marks are
        // found however the manifest is laid out. A missing mark is itself the failure message.
        for (const char *mark :
             {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
              "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>", // Windows 10 and 11
              ">PerMonitorV2</dpiAwareness>", "level=\"asInvoker\""})
            QVERIFY2(manifest.simplified().contains(mark), mark);
#endif
    }

    // The cross-built GMP runs on Windows and agrees with the exact engine,
    // which computes each count its own way.
    void the_shipped_gmp_computes_exact_counts_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n"); // -1: m!
        QTest::newRow("0!") << 0 << -1;
        QTest::newRow("25!") << 25 << -1;
        QTest::newRow("1000!") << 1000 << -1;
        QTest::newRow("C(1000,500)") << 1000 << 500;
        // A number of nearly ten thousand digits, far beyond any built-in type.
        QTest::newRow("C(32767,16383)") << 32767 << 16383;
    }

    void the_shipped_gmp_computes_exact_counts()
    {
#ifndef TOVAN_WITH_GMP
        QSKIP("the shipped GMP is the Windows build's");
#else
        QFETCH(int, m);
        QFETCH(int, n);
        mpz_t value;
        mpz_init(value);
        if (n < 0)
            mpz_fac_ui(value, static_cast<unsigned long>(m));
        else
            mpz_bin_uiui(value, static_cast<unsigned long>(m), static_cast<unsigned long>(n));
        // Two more than the digits, for a sign and the closing null, as mpz_get_str asks. In base
        // 10 the size may come out one too large, so the string is cut at its null afterwards: for
        // 0! it has at least 3 characters and ends up as "1".
        std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
        mpz_get_str(digits.data(), 10, value);
        // Freed before the comparisons, since a failing one returns from the function.
        mpz_clear(value);
        digits.resize(std::char_traits<char>::length(digits.c_str()));
        const std::string expected = Tovan::Exact::Decimal(n < 0 ? Tovan::Exact::Factorial(m)
                                                                 : Tovan::Exact::Binomial(m, n));
        // The lengths come first: they make a short message, and the check below does not print
        // thousands of digits.
        QCOMPARE(digits.size(), expected.size());
        QVERIFY(digits == expected);
#endif
    }

    void design_fonts_that_windows_has_are_used_as_they_are_data()
    {
        QTest::addColumn<QString>("design");
        for (const char *family :
             {"MS Sans Serif", "Arial", "Verdana", "Comic Sans MS", "Symbol", "Small Fonts"})
            QTest::newRow(family) << family;
    }

    void design_fonts_that_windows_has_are_used_as_they_are()
    {
#ifndef Q_OS_WIN
        QSKIP(notWindows);
#else
        QFETCH(QString, design);
        // A font that is not installed would be replaced by another family, and the comparison
        // would then say nothing about DesignFont.
        if (!QFontDatabase::hasFamily(design))
            QSKIP("this Windows lacks the font (wine has no Arial, Verdana or Comic Sans MS)");
        const QFont font = Tovan::Ui::DesignFont(qPrintable(design), 8.25);
        QCOMPARE(QFontInfo(font).family(), design);
#endif
    }

    void info_runs_the_system_command_interpreter()
    {
#ifndef Q_OS_WIN
        QSKIP(notWindows);
#else
        // A cmd.exe of its own in the current folder and on PATH: this test
        // program again, which leaves a mark when it runs under that name.
        QTemporaryDir bin;
        // QFile::copy does not overwrite, so a file left from before would make the copy fail.
        QFile::remove("cmd.exe");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), "cmd.exe"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), bin.filePath("cmd.exe")));
        QFile script("Info.bat");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("@echo off\r\necho ran> info-ran\r\n");
        script.close();
        const QByteArray oldPath = qgetenv("PATH");
        // Put at the front, so a search along PATH would meet the planted cmd.exe before the
        // system's.
        qputenv("PATH", QDir::toNativeSeparators(bin.path()).toLocal8Bit() + ";" + oldPath);
        Tovan::Ui::QtProgramStarter realStarter;
        const bool started = realStarter.start("Info.bat");
        // Restored before the first check, which would leave the function on failure and keep the
        // changed PATH for later tests.
        qputenv("PATH", oldPath);
        QVERIFY(started);
        // The script runs on its own, so its file is waited for; only then is it checked that no
        // planted copy left a mark.
        QTRY_VERIFY(QFile::exists("info-ran"));
        QVERIFY(!QFile::exists("fake-cmd-ran"));
        QVERIFY(!QFile::exists(bin.filePath("fake-cmd-ran")));
#endif
    }
};

// Written out instead of using QTEST_MAIN, because the name the program was started under has to
// be looked at before a QApplication is made or a test runs. Otherwise a planted copy would start
// the whole test again.
int main(int argc, char *argv[])
{
    // Started as the planted cmd.exe: leave the mark and do nothing else.
    if (QString::fromLocal8Bit(argv[0]).endsWith(QStringLiteral("cmd.exe"), Qt::CaseInsensitive)) {
        QFile mark("fake-cmd-ran");
        return mark.open(QIODevice::WriteOnly) ? 0 : 1;
    }
    QApplication app(argc, argv);
    tst_WindowsNative test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsnative.moc"
