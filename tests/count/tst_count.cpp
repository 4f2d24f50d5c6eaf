// tovan-count as a user runs it: the built executable, started with a
// command line, its standard output, standard error and exit status.
#include "cases.h"

#include <QProcess>
#include <QTest>

namespace {

const QString shortUsage =
    QStringLiteral("Ús: tovan-count [--exact] V|VR|P|PR|C|CR|row OPERANDS...\n"
                   "Vegeu «tovan-count --help».\n");

const QString help = QStringLiteral(R"(Ús: tovan-count [--exact] SECCIÓ OPERANDS...
Calcula un recompte com ho fa la finestra de Tovan.

Seccions i operands:
  V m n              variacions
  VR m n             variacions amb repetició
  P n                permutacions
  PR m n1 [n2 ...]   permutacions amb repetició, d'una a nou parts
  C m n              combinacions
  CR m n             combinacions amb repetició
  row n              fila n del binomi de Newton: i i Cn,i separats per un
                     tabulador, una línia per a cada i
Els noms de les seccions no distingeixen majúscules i minúscules.

Opcions:
  --exact            el valor exacte, amb totes les xifres, en lloc del valor
                     arrodonit a 15 xifres significatives
  --help             mostra aquesta ajuda
  --version          mostra la versió

Estat de sortida: 0 si s'ha calculat el recompte; 1 si la petició no és
vàlida, amb l'avís de la secció a la sortida d'error; 2 si la línia d'ordres
no és correcta.
)");

const QString twoPartWarning = QStringLiteral("m i n han de ser enters positius\n i m>n\n");

} // namespace

class tst_Count : public QObject {
    Q_OBJECT

private slots:
    void command_lines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale"); // LC_ALL and LANG; empty: as CTest runs it
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("status");
        auto ok = [](const char *tag, const QStringList &arguments, const QString &out,
                     const QString &locale = {}) {
            QTest::newRow(tag) << arguments << locale << out << QString() << 0;
        };
        auto warns = [](const char *tag, const QStringList &arguments, const QString &err) {
            QTest::newRow(tag) << arguments << QString() << QString() << err << 1;
        };
        auto wrong = [](const char *tag, const QStringList &arguments, const QString &reason) {
            QTest::newRow(tag) << arguments << QString() << QString()
                               << "tovan-count: " + reason + "\n" + shortUsage << 2;
        };
        // The shared cases, as a user types them: the shown count, or the
        // warning; --exact gives every digit.
        for (const Cases::Case &row : Cases::All()) {
            if (!row.onCommandLine)
                continue;
            QStringList arguments{QString::fromStdString(row.section)};
            if (row.section != "P")
                arguments << QString::fromStdString(row.m);
            for (const std::string &operand : row.n)
                arguments << QString::fromStdString(operand);
            if (!row.warning.empty()) {
                const QString message = QString::fromStdString(Cases::WarningMessage(row.warning));
                warns(row.tag.c_str(), arguments,
                      QString::fromStdString(row.warning) + "\n"
                          + QString(message).replace('\r', '\n') + "\n");
                continue;
            }
            ok(row.tag.c_str(), arguments, QString::fromStdString(row.shown).mid(1) + "\n");
            ok(("--exact " + row.tag).c_str(), QStringList{"--exact"} << arguments,
               QString::fromStdString(row.exact) + "\n");
        }
        ok("row 4", {"row", "4"}, "0\t1\n1\t4\n2\t6\n3\t4\n4\t1\n");
        ok("row 1", {"row", "1"}, "0\t1\n1\t1\n");
        ok("--exact after the operands", {"C", "60", "30", "--exact"}, "118264581564861424\n");
        ok("--exact P 25", {"--exact", "P", "25"}, "15511210043330985984000000\n");
        ok("--exact row 5", {"--exact", "row", "5"}, "0\t1\n1\t5\n2\t10\n3\t10\n4\t5\n5\t1\n");
        ok("lower case", {"cr", "3", "2"}, "6\n");
        ok("mixed case", {"Row", "2"}, "0\t1\n1\t2\n2\t1\n");
        ok("upper case", {"ROW", "1"}, "0\t1\n1\t1\n");
        ok("-- ends the options", {"--", "C", "5", "2"}, "10\n");
        // The program reads no locale; these rows hold it to that wherever
        // the locales are installed.
        ok("German locale", {"C", "83", "71"}, "96851050941060.1\n", "de_DE.UTF-8");
        ok("Catalan locale", {"--exact", "P", "20"}, "2432902008176640000\n", "ca_ES.UTF-8");
        ok("--version", {"--version"}, "tovan-count 1.0.0\n");
        ok("--help", {"--help"}, help);
        ok("--help wins over the rest", {"C", "x", "--help"}, help);
        warns("--exact C 171 170", {"--exact", "C", "171", "170"}, "Cm,n\n" + twoPartWarning);
        warns("row 0", {"row", "0"}, "Binomi de Newton\nn ha de ser un enter positiu\n");
        // The window keeps the 168 lines listed before the overflow; the
        // command prints none of them.
        warns("row 171", {"row", "171"}, "Binomi de Newton\nn ha de ser un enter positiu\n");
        warns("--exact row 171", {"--exact", "row", "171"},
              "Binomi de Newton\nn ha de ser un enter positiu\n");
        wrong("nothing", {}, "falta la secció");
        wrong("only --exact", {"--exact"}, "falta la secció");
        wrong("unknown section", {"X", "1", "2"}, "secció desconeguda: «X»");
        wrong("unknown option", {"--bogus", "C", "5", "2"}, "opció desconeguda: «--bogus»");
        wrong("C with one operand", {"C", "5"}, "la secció C pren els operands m n");
        wrong("P with two operands", {"P", "5", "2"}, "la secció P pren els operands n");
        wrong("PR without parts", {"PR", "10"}, "la secció PR pren els operands m n1 [n2 ...]");
        wrong("row without n", {"row"}, "la secció row pren els operands n");
    }

    void command_lines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, status);
        QProcess process;
        if (!locale.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("LC_ALL", locale);
            environment.insert("LANG", locale);
            process.setProcessEnvironment(environment);
        }
        process.start(QStringLiteral(TOVAN_COUNT_PATH), arguments);
        QVERIFY2(process.waitForFinished(30000), qPrintable(process.errorString()));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QString standardOutput = QString::fromUtf8(process.readAllStandardOutput());
        QString standardError = QString::fromUtf8(process.readAllStandardError());
#ifdef Q_OS_WIN
        // Text mode writes a line break as CR LF there.
        standardOutput.replace("\r\n", "\n");
        standardError.replace("\r\n", "\n");
#endif
        QCOMPARE(standardOutput, out);
        QCOMPARE(standardError, err);
        QCOMPARE(process.exitCode(), status);
    }
};

QTEST_GUILESS_MAIN(tst_Count)
#include "tst_count.moc"
