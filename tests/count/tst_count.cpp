// tovan-count as a user runs it: the built executable, started with a
// command line, its standard output, standard error and exit status.
#include <QProcess>
#include <QTest>

namespace {

const QString shortUsage =
    QStringLiteral("Ús: tovan-count [--exact] [steps|list] V|VR|P|PR|C|CR|row OPERANDS...\n"
                   "Vegeu «tovan-count --help».\n");

const QString help = QStringLiteral(R"(Ús: tovan-count [--exact] SECCIÓ OPERANDS...
    tovan-count steps|list SECCIÓ OPERANDS...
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

Ordres, davant de la secció:
  steps              el càlcul pas a pas: la fórmula, els nombres, cada
                     producte i el recompte exacte
  list               les agrupacions que es compten, una per línia, en
                     l'ordre del diccionari; totes les de V, VR, P, PR, C i CR

Opcions:
  --exact            el valor exacte, amb totes les xifres, en lloc del valor
                     arrodonit a 15 xifres significatives
  --help             mostra aquesta ajuda
  --version          mostra la versió

Estat de sortida: 0 si s'ha calculat el recompte; 1 si la petició no és
vàlida, amb l'avís de la secció a la sortida d'error; 2 si la línia d'ordres
no és correcta; 3 si no s'ha pogut escriure la sortida.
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
        ok("C 52 5", {"C", "52", "5"}, "2598960\n");
        ok("V 5 2", {"V", "5", "2"}, "20\n");
        ok("VR 2 1023", {"VR", "2", "1023"}, "8.98846567431158E+307\n");
        ok("P 170", {"P", "170"}, "7.25741561530799E+306\n");
        ok("PR 10 3 3 4", {"PR", "10", "3", "3", "4"}, "4200\n");
        ok("CR 2 5", {"CR", "2", "5"}, "6\n");
        ok("C 60 30 rounded", {"C", "60", "30"}, "1.18264581564861E+17\n");
        ok("C 83 71 keeps its fraction", {"C", "83", "71"}, "96851050941060.1\n");
        ok("C 1 3 negative zero", {"C", "1", "3"}, "0\n");
        ok("row 4", {"row", "4"}, "0\t1\n1\t4\n2\t6\n3\t4\n4\t1\n");
        ok("row 1", {"row", "1"}, "0\t1\n1\t1\n");
        ok("--exact C 60 30", {"--exact", "C", "60", "30"}, "118264581564861424\n");
        ok("--exact after the operands", {"C", "60", "30", "--exact"}, "118264581564861424\n");
        ok("--exact P 25", {"--exact", "P", "25"}, "15511210043330985984000000\n");
        ok("--exact PR 170 85 85", {"--exact", "PR", "170", "85", "85"},
           "91448418451315549893681152591738975450186892788720\n");
        ok("--exact row 5", {"--exact", "row", "5"}, "0\t1\n1\t5\n2\t10\n3\t10\n4\t5\n5\t1\n");
        ok("lower case", {"cr", "3", "2"}, "6\n");
        ok("mixed case", {"Row", "2"}, "0\t1\n1\t2\n2\t1\n");
        ok("upper case", {"ROW", "1"}, "0\t1\n1\t1\n");
        ok("operands with blanks", {"C", " 5 ", "\t2"}, "10\n");
        ok("-- ends the options", {"--", "C", "5", "2"}, "10\n");
        // The program reads no locale; these rows hold it to that wherever
        // the locales are installed.
        ok("German locale", {"C", "83", "71"}, "96851050941060.1\n", "de_DE.UTF-8");
        ok("Catalan locale", {"--exact", "P", "20"}, "2432902008176640000\n", "ca_ES.UTF-8");
        ok("--version", {"--version"}, "tovan-count 1.0.0\n");
        ok("--help", {"--help"}, help);
        ok("--help wins over the rest", {"C", "x", "--help"}, help);
        warns("V 2 5", {"V", "2", "5"}, "Vm,n\n" + twoPartWarning);
        warns("V 32767 1", {"V", "32767", "1"}, "Vm,n\n" + twoPartWarning);
        warns("VR 2 1024", {"VR", "2", "1024"}, "VRm,n\nm i n han de ser enters positius\n");
        warns("P 171", {"P", "171"}, "Pn\nn ha de ser un enter positiu\n");
        warns("--exact C 171 170", {"--exact", "C", "171", "170"}, "Cm,n\n" + twoPartWarning);
        warns("CR 2 170", {"CR", "2", "170"}, "CRm,n\n" + twoPartWarning);
        warns("C abc 2", {"C", "abc", "2"}, "Cm,n\n" + twoPartWarning);
        warns("C 40000 2", {"C", "40000", "2"}, "Cm,n\n" + twoPartWarning);
        warns("C -3 2", {"C", "-3", "2"}, "Cm,n\n" + twoPartWarning);
        warns("C empty m", {"C", "", "2"}, "Cm,n\n" + twoPartWarning);
        warns("PR sum below m", {"PR", "6", "2", "3"},
              "PRm,n1..nk\nm,n1..nk han de ser enters positius\n i  n1+..+nk = m\n");
        warns("PR ten parts", {"PR", "10", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
              "PRm,n1..nk\nm,n1..nk han de ser enters positius\n i  n1+..+nk = m\n");
        warns("row 0", {"row", "0"}, "Binomi de Newton\nn ha de ser un enter positiu\n");
        // The window keeps the 168 lines listed before the overflow; the
        // command prints none of them.
        warns("row 171", {"row", "171"}, "Binomi de Newton\nn ha de ser un enter positiu\n");
        warns("--exact row 171", {"--exact", "row", "171"},
              "Binomi de Newton\nn ha de ser un enter positiu\n");
        ok("steps C 5 2", {"steps", "C", "5", "2"}, "C5,2 = 5! / (2!·3!) = 120 / (2·6) = 10\n");
        ok("steps PR 10 3 3 4", {"steps", "PR", "10", "3", "3", "4"},
           "PR10;3,3,4 = 10! / (3!·3!·4!) = 3628800 / 864 = 4200\n");
        ok("steps names the rounded count", {"steps", "c", "60", "30"},
           "C60,30 = 60! / (30!·30!) = 8320987112…0000000000 (82 xifres) / (2652528598…8480000000 "
           "(33 xifres)·2652528598…8480000000 (33 xifres)) = 118264581564861424\n"
           "≈ 1.18264581564861E+17 (el resultat arrodonit de la finestra)\n");
        ok("steps P with --exact", {"--exact", "steps", "P", "4"}, "P4 = 4! = 4·3·2·1 = 24\n");
        ok("steps row 4", {"steps", "row", "4"}, "(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴\n");
        ok("list C 4 2", {"list", "C", "4", "2"},
           "{a, b}\n{a, c}\n{a, d}\n{b, c}\n{b, d}\n{c, d}\n");
        ok("list PR 4 2 2", {"list", "PR", "4", "2", "2"}, "aabb\nabab\nabba\nbaab\nbaba\nbbaa\n");
        ok("list V 3 2", {"list", "V", "3", "2"}, "ab\nac\nba\nbc\nca\ncb\n");
        ok("list C 2 5 is empty", {"list", "C", "2", "5"}, "");
        ok("list CR 27 1 in numbers", {"list", "CR", "27", "1"},
           "{1}\n{2}\n{3}\n{4}\n{5}\n{6}\n{7}\n{8}\n{9}\n{10}\n{11}\n{12}\n{13}\n{14}\n"
           "{15}\n{16}\n{17}\n{18}\n{19}\n{20}\n{21}\n{22}\n{23}\n{24}\n{25}\n{26}\n{27}\n");
        warns("steps of a failing request", {"steps", "V", "2", "5"}, "Vm,n\n" + twoPartWarning);
        warns("list of a failing request", {"list", "P", "171"},
              "Pn\nn ha de ser un enter positiu\n");
        wrong("list of a row", {"list", "row", "4"},
              "la fila del binomi no té agrupacions per llistar");
        wrong("steps without a section", {"steps"}, "falta la secció");
        wrong("steps of an unknown section", {"steps", "list"}, "secció desconeguda: «list»");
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

    // Lists far too long to keep, through a pipe as a shell runs them.
    void long_lists_through_a_pipe_data()
    {
        QTest::addColumn<QString>("pipeline"); // "$0" is tovan-count
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // A reader that stops early ends the list quietly and with success,
        // not by the pipe's signal (status 141) nor with a message.
        QTest::newRow("| head") << R"("$0" list P 12 | head -n 3; echo "${PIPESTATUS[0]}")"
                                << "abcdefghijkl\nabcdefghijlk\nabcdefghikjl\n0\n"
                                << "";
        QTest::newRow("| head -c 1") << R"("$0" list VR 30 9 | head -c 1; echo "${PIPESTATUS[0]}")"
                                     << "(0\n"
                                     << "";
        QTest::newRow("every line of P 10")
            << R"("$0" list P 10 | wc -l; "$0" list P 10 | tail -n 1)"
            << "3628800\njihgfedcba\n"
            << "";
        // Any other failure to write is no quiet end.
        QTest::newRow("a full disk") << R"("$0" list P 10 >/dev/full; echo "$?")"
                                     << "3\n"
                                     << "tovan-count: no s'ha pogut escriure la llista\n";
    }

    void long_lists_through_a_pipe()
    {
#ifdef Q_OS_WIN
        QSKIP("The pipelines are bash's");
#endif
        QFETCH(QString, pipeline);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess process;
        process.start("bash", {"-c", pipeline, QStringLiteral(TOVAN_COUNT_PATH)});
        QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), err);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).remove(' '), out);
    }

    // The bash completion, as bash calls it after a Tab.
    void completion_data()
    {
        QTest::addColumn<QStringList>("words"); // the last one is being typed
        QTest::addColumn<QString>("offered");
        QTest::newRow("first word")
            << QStringList{""} << "steps list V VR P PR C CR row --exact --help --version";
        QTest::newRow("l") << QStringList{"l"} << "list";
        QTest::newRow("after steps")
            << QStringList{"steps", ""} << "V VR P PR C CR row --exact --help --version";
        QTest::newRow("after list, no row")
            << QStringList{"list", ""} << "V VR P PR C CR --exact --help --version";
        QTest::newRow("after --exact") << QStringList{"--exact", "s"} << "steps";
        QTest::newRow("operands get none") << QStringList{"list", "C", ""} << "";
        QTest::newRow("options after the section") << QStringList{"steps", "C", "--e"} << "--exact";
    }

    void completion()
    {
#ifdef Q_OS_WIN
        QSKIP("Bash completion is for bash");
#endif
        QFETCH(QStringList, words);
        QFETCH(QString, offered);
        const QString script = QStringLiteral(
            "source \"$0\"; COMP_WORDS=(tovan-count \"$@\"); COMP_CWORD=$#; _tovan_count; "
            "echo \"${COMPREPLY[*]}\"");
        QProcess process;
        process.start("bash",
                      QStringList{"-c", script, QStringLiteral(TOVAN_COMPLETION_PATH)} + words);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), offered + "\n");
    }
};

QTEST_GUILESS_MAIN(tst_Count)
#include "tst_count.moc"
