// The folder the program starts to work in: the current one, or with
// --user-folder the user's own, made when missing; when that fails, a
// Catalan warning and the current folder.
#include "startfolder.h"

#include "fakes.h"
#include "files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The variables that name the user's folder on each system.
const QList<QByteArray> folderVariables{"APPDATA", "XDG_CONFIG_HOME", "HOME"};

} // namespace

class tst_StartFolder : public QObject {
    Q_OBJECT

private:
    QString startDir;
    QMap<QByteArray, std::optional<QByteArray>> savedEnvironment;
    FakeMessageBox messageBox;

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
        const QString made =
            SystemFolderRules() == Tovan::FolderRules::Windows ? "profile/Tovan" : "profile/tovan";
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
        const QByteArray variable =
            SystemFolderRules() == Tovan::FolderRules::Windows ? "APPDATA" : "XDG_CONFIG_HOME";
        if (!base.isEmpty())
            qputenv(variable, QDir::toNativeSeparators(root.filePath(base)).toUtf8());

        const bool entered_ok = EnterStartFolder(arguments, messageBox);

        const QString expected = entered == "." ? current : root.filePath(entered);
        QCOMPARE(QDir::current().canonicalPath(), QDir(expected).canonicalPath());
        QCOMPARE(entered_ok, warning.isEmpty());
        const QList<ShownBox> warnings = messageBox.takeWarnings();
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
};

QTEST_GUILESS_MAIN(tst_StartFolder)
#include "tst_startfolder.moc"
