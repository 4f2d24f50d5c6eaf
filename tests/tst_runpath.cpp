// No program of the project looks for its libraries in the current folder:
// an empty entry or a relative one in a RUNPATH or RPATH is read by the
// dynamic loader from the folder the program was started in, and Tovan is
// started in folders of the user's choice. Every executable the build makes
// is read with readelf.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

QStringList BuiltExecutables()
{
    QFile list(QStringLiteral(TOVAN_EXECUTABLES_LIST));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The search path entries of every RUNPATH and RPATH in the dynamic section.
QStringList SearchPathEntries(const QString &executable, QString &failure)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("--dynamic"), QStringLiteral("--wide"), executable});
    if (!readelf.waitForFinished(30000) || readelf.exitStatus() != QProcess::NormalExit
        || readelf.exitCode() != 0) {
        failure = QStringLiteral("readelf failed: ") + readelf.errorString() + ' '
                  + QString::fromLocal8Bit(readelf.readAllStandardError());
        return {};
    }
    QStringList entries;
    static const QRegularExpression pathLine(
        QStringLiteral(R"(\((?:RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\])"));
    const QString output = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    for (const QString &line : output.split('\n')) {
        if (!line.contains(QLatin1String("(RUNPATH)")) && !line.contains(QLatin1String("(RPATH)")))
            continue;
        const QRegularExpressionMatch match = pathLine.match(line);
        if (!match.hasMatch()) {
            failure = QStringLiteral("unreadable line from readelf: ") + line;
            return {};
        }
        entries += match.captured(1).split(':'); // an empty entry stays in the list
    }
    return entries;
}

} // namespace

class tst_Runpath : public QObject {
    Q_OBJECT

private slots:
    void every_program_is_listed()
    {
        QStringList names;
        for (const QString &path : BuiltExecutables())
            names += QFileInfo(path).fileName();
        // One of each folder that makes executables: the programs, the
        // benchmarks, the tests.
        for (const char *name : {"tovan", "tovan-count", "tovan_startup_baseline", "tst_runpath"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
    }

    void no_library_from_the_current_folder_data()
    {
        QTest::addColumn<QString>("executable");
        for (const QString &path : BuiltExecutables())
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void no_library_from_the_current_folder()
    {
        QFETCH(QString, executable);
        QVERIFY2(QFileInfo(executable).isFile(), qPrintable(executable + " was not built"));
        QString failure;
        const QStringList entries = SearchPathEntries(executable, failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        for (const QString &entry : entries)
            QVERIFY2(entry.startsWith('/') || entry.startsWith(QLatin1String("$ORIGIN"))
                         || entry.startsWith(QLatin1String("${ORIGIN}")),
                     qPrintable(QStringLiteral("search path entry \"%1\" in [%2]")
                                    .arg(entry, entries.join(':'))));
    }
};

QTEST_APPLESS_MAIN(tst_Runpath)
#include "tst_runpath.moc"
