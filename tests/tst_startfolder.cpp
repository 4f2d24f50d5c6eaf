// The folder the program starts to work in: the current one, or with
// --user-folder the user's own, made when missing; when that fails, a
// Catalan warning and the current folder.
#include "startfolder.h"

#include "fakes.h"
#include "files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <cstdlib>
#include <windows.h>
#else
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The variables that name the user's folder on each system.
const QList<QByteArray> folderVariables{"APPDATA", "XDG_CONFIG_HOME", "HOME"};

#ifndef Q_OS_WIN
// The current folder's bytes, as the system has them.
QByteArray CurrentBytes()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? QByteArray(buffer) : QByteArray();
}

QByteArray RealBytes(const QByteArray &path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.constData(), buffer) ? QByteArray(buffer) : QByteArray();
}

// The permission bits of a folder, or -1 where there is none.
int Mode(const QByteArray &path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return -1;
    return int(status.st_mode & 07777);
}
#endif

} // namespace

class tst_StartFolder : public QObject {
    Q_OBJECT

private:
    QString startDir;
    QMap<QByteArray, std::optional<QByteArray>> savedEnvironment;
    Tovan::Ui::FakeMessageBox messageBox;

private slots:
    void initTestCase()
    {
        startDir = QDir::currentPath();
        for (const QByteArray &name : folderVariables)
            savedEnvironment[name] =
                qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }

    void cleanup()
    {
        QDir::setCurrent(startDir); // Windows removes no folder that is current
        for (const QByteArray &name : folderVariables) {
            if (savedEnvironment[name])
                qputenv(name, *savedEnvironment[name]);
            else
                qunsetenv(name);
        }
        VERIFY_NO_UNEXPECTED_BOX(messageBox);
    }

    void the_start_folder_data()
    {
        // base: what the system's variable names, relative to a fresh
        // folder ("" unset; "file" names a file, so nothing can be made
        // under it). entered: where the program then works, relative to the
        // same folder ("." the current one).
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("warning"); // the start of the warning, or none
        const QString made = Tovan::SystemFolderRules() == Tovan::FolderRules::Windows
                                 ? "profile/Tovan"
                                 : "profile/tovan";
        QTest::newRow("without the option: the current folder") << QStringList{"tovan"} << "profile"
                                                                << "."
                                                                << "";
        QTest::newRow("the user's folder, made with its parent")
            << QStringList{"tovan", "--user-folder"} << "profile" << made << "";
        QTest::newRow("another option is not it")
            << QStringList{"tovan", "--user-folder=x"} << "profile"
            << "."
            << "";
        QTest::newRow("the folder cannot be made")
            << QStringList{"tovan", "--user-folder"} << "file"
            << "."
            << "No s'ha pogut crear la carpeta \"";
        QTest::newRow("no folder of the user is known")
            << QStringList{"tovan", "--user-folder"} << ""
            << "."
            << "No s'ha trobat la carpeta de l'usuari. Tovan treballa a la carpeta actual, \"";
    }

    void the_start_folder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, base);
        QFETCH(QString, entered);
        QFETCH(QString, warning);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(WriteFile(root.filePath("file"), QByteArray()));
        const QString current = root.filePath("current");
        QVERIFY(QDir().mkpath(current));
        QVERIFY(QDir::setCurrent(current));
        for (const QByteArray &name : folderVariables)
            qunsetenv(name);
        const QByteArray variable = Tovan::SystemFolderRules() == Tovan::FolderRules::Windows
                                        ? "APPDATA"
                                        : "XDG_CONFIG_HOME";
        if (!base.isEmpty())
            qputenv(variable, QDir::toNativeSeparators(root.filePath(base)).toUtf8());

        const bool entered_ok = Tovan::EnterStartFolder(arguments, messageBox);

        const QString expected = entered == "." ? current : root.filePath(entered);
        QCOMPARE(QDir::current().canonicalPath(), QDir(expected).canonicalPath());
        QCOMPARE(entered_ok, warning.isEmpty());
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        if (warning.isEmpty()) {
            QCOMPARE(warnings.size(), 0);
            return;
        }
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Tovan"));
        QVERIFY2(warnings[0].text.startsWith(warning), qPrintable(warnings[0].text));
        // It names the folder it goes on in.
        QVERIFY2(warnings[0].text.endsWith(QDir::toNativeSeparators(current) + "\"."),
                 qPrintable(warnings[0].text));
    }

#ifdef Q_OS_WIN
    // Windows keeps names in UTF-16 that need not be valid: an unpaired
    // surrogate stays one on the way from APPDATA to the folder.
    void a_name_that_is_not_utf16()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::wstring base =
            QDir::toNativeSeparators(root.path()).toStdWString() + L"\\Jos\xD800";
        // NTFS keeps such a name as it is; wine's folders, on a Linux file
        // system in UTF-8, cannot hold it at all.
        const std::wstring probe = base + L"-probe";
        bool keptAsItIs = false;
        if (CreateDirectoryW(probe.c_str(), nullptr)) {
            WIN32_FIND_DATAW found;
            const HANDLE search = FindFirstFileW(
                (QDir::toNativeSeparators(root.path()).toStdWString() + L"\\Jos*").c_str(), &found);
            if (search != INVALID_HANDLE_VALUE) {
                keptAsItIs = std::wstring(found.cFileName) == L"Jos\xD800-probe";
                FindClose(search);
            }
            RemoveDirectoryW(probe.c_str());
        }
        if (!keptAsItIs)
            QSKIP("this file system cannot hold a name with an unpaired surrogate");
        for (const QByteArray &name : folderVariables)
            qunsetenv(name);
        QCOMPARE(_wputenv_s(L"APPDATA", base.c_str()), 0);

        QVERIFY(Tovan::EnterStartFolder({"tovan", "--user-folder"}, messageBox));

        wchar_t current[MAX_PATH * 4];
        const DWORD length = GetCurrentDirectoryW(MAX_PATH * 4, current);
        QVERIFY(length > 0);
        const std::wstring entered(current, length);
        QVERIFY(entered.ends_with(L"\\Jos\xD800\\Tovan"));
    }
#else
    void a_name_that_is_not_utf8_data();
    void a_name_that_is_not_utf8();
    void only_the_folders_named_are_made_private();
#endif
};

#ifndef Q_OS_WIN
// The folder's name as the system gives it, byte for byte, also where it is
// not UTF-8 ("Jos\xe9" in Latin-1), through XDG_CONFIG_HOME or HOME.
void tst_StartFolder::a_name_that_is_not_utf8_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("below"); // the user's folder below the variable's
    QTest::newRow("XDG_CONFIG_HOME") << QByteArray("XDG_CONFIG_HOME") << QByteArray("/tovan");
    QTest::newRow("HOME") << QByteArray("HOME") << QByteArray("/.config/tovan");
}

void tst_StartFolder::a_name_that_is_not_utf8()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, below);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QByteArray base = RealBytes(QFile::encodeName(root.path())) + "/Jos\xe9";
    for (const QByteArray &name : folderVariables)
        qunsetenv(name);
    qputenv(variable, base);

    QVERIFY(Tovan::EnterStartFolder({"tovan", "--user-folder"}, messageBox));

    QCOMPARE(CurrentBytes(), base + below);
    QCOMPARE(Mode(RealBytes(QFile::encodeName(root.path())) + "/Jos\xef\xbf\xbd"), -1);
}

// Only the folders the path names are made, each private to the user; a
// folder that was there keeps its mode.
void tst_StartFolder::only_the_folders_named_are_made_private()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QByteArray top = RealBytes(QFile::encodeName(root.path()));
    QVERIFY(::mkdir(top + "/kept", 0755) == 0);
    QVERIFY(::chmod(top + "/kept", 0755) == 0);
    for (const QByteArray &name : folderVariables)
        qunsetenv(name);
    qputenv("XDG_CONFIG_HOME", top + "/kept/nonexist/../new/./dd");
    const mode_t mask = ::umask(022);

    const bool entered = Tovan::EnterStartFolder({"tovan", "--user-folder"}, messageBox);
    ::umask(mask);

    QVERIFY(entered);
    QCOMPARE(CurrentBytes(), top + "/kept/new/dd/tovan");
    QCOMPARE(Mode(top + "/kept/nonexist"), -1);
    QCOMPARE(Mode(top + "/kept"), 0755);
    QCOMPARE(Mode(top + "/kept/new"), 0700);
    QCOMPARE(Mode(top + "/kept/new/dd"), 0700);
    QCOMPARE(Mode(top + "/kept/new/dd/tovan"), 0700);
}
#endif

QTEST_GUILESS_MAIN(tst_StartFolder)
#include "tst_startfolder.moc"
