// tovan-count as a user runs it: the built executable, started with a
// command line, its standard output, standard error and exit status.
#include <QProcess>
#include <QTest>

namespace {

const QString shortUsage =
    QStringLiteral("Ús: tovan-count [--exact] V|VR|P|PR|C|CR|row OPERANDS...\n"
                   "    tovan-count [--exact] - | --file FITXER\n"
                   "Vegeu «tovan-count --help».\n");

const QString help = QStringLiteral(R"(Ús: tovan-count [--exact] SECCIÓ OPERANDS...
    tovan-count [--exact] - | --file FITXER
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
  -                  llegeix les peticions de l'entrada estàndard
  --file FITXER      llegeix les peticions del fitxer FITXER
  -h, --help, /?     mostra aquesta ajuda
  -V, --version      mostra la versió

Límits:
  Els operands són enters de -32768 a 32767 que compleixen les condicions de
  la secció: m i n positius, a V també m>=n, i a PR d'una a nou parts
  positives que sumen m.
  Sense --exact, el recompte es calcula en doble precisió, com a la finestra,
  i no passa de 1.8E+308: P, PR i row arriben fins a n = 170, V i C fins a
  n = 170 o menys segons m, i CR fins a m+n = 32767.
  Amb --exact no hi ha cap altre límit: P 32767 té 133730 xifres.

Fulls de peticions (- o --file): una petició per línia, amb les paraules de
la línia d'ordres (C 52 5, PR 10 3 3 4, row 4), i --exact al començament
d'una línia per a aquella petició. Cada petició dona una línia: el recompte,
o els recomptes de la fila separats per tabuladors. Una petició que no és
vàlida dona una línia buida i el seu avís, amb el número de línia, a la
sortida d'error. Les línies en blanc i les que comencen per # no donen res.

Estat de sortida: 0 si s'han calculat tots els recomptes; 1 si alguna
petició no és vàlida, amb l'avís a la sortida d'error, o si no s'ha pogut
escriure la sortida; 2 si la línia d'ordres o alguna línia del full no és
correcta.
)");

// The window's warnings on one line each, after the section's title.
const QString twoPartWarning = QStringLiteral(": m i n han de ser enters positius i m>n\n");
const QString partsWarning =
    QStringLiteral("tovan-count: PRm,n1..nk: m,n1..nk han de ser enters positius i n1+..+nk = m\n");
const QString rowWarning =
    QStringLiteral("tovan-count: Binomi de Newton: n ha de ser un enter positiu\n");
// Operands that pass the section's checks, with a count beyond the double
// range of the window's computation.
const QString doubleLimit = QStringLiteral(
    ": el resultat supera el límit de la doble precisió; amb --exact es calcula exacte\n");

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
        ok("-h", {"-h"}, help);
        ok("/? as on Windows", {"/?"}, help);
        ok("-V", {"-V"}, "tovan-count 1.0.0\n");
        // With --exact only the operands' checks refuse: these fail in the
        // window's double computation, at a 16-bit step or the double range.
        ok("--exact V 32767 1", {"--exact", "V", "32767", "1"}, "32767\n");
        ok("--exact CR 32767 1", {"--exact", "CR", "32767", "1"}, "32767\n");
        ok("--exact C 171 170", {"--exact", "C", "171", "170"}, "171\n");
        ok("--exact CR 2 170", {"--exact", "CR", "2", "170"}, "171\n");
        ok("--exact C 2 5 is 0", {"--exact", "C", "2", "5"}, "0\n");
        ok("--exact PR 171 170 1", {"--exact", "PR", "171", "170", "1"}, "171\n");
        warns("V 2 5", {"V", "2", "5"}, "tovan-count: Vm,n" + twoPartWarning);
        warns("V n = 0", {"V", "5", "0"}, "tovan-count: Vm,n" + twoPartWarning);
        warns("V 32767 1", {"V", "32767", "1"}, "tovan-count: Vm,n" + doubleLimit);
        warns("VR 2 1024", {"VR", "2", "1024"}, "tovan-count: VRm,n" + doubleLimit);
        warns("VR 0 3", {"VR", "0", "3"}, "tovan-count: VRm,n: m i n han de ser enters positius\n");
        warns("P 171", {"P", "171"}, "tovan-count: Pn" + doubleLimit);
        warns("P 0", {"P", "0"}, "tovan-count: Pn: n ha de ser un enter positiu\n");
        warns("C 171 170", {"C", "171", "170"}, "tovan-count: Cm,n" + doubleLimit);
        warns("CR 2 170", {"CR", "2", "170"}, "tovan-count: CRm,n" + doubleLimit);
        warns("C abc 2", {"C", "abc", "2"}, "tovan-count: Cm,n" + twoPartWarning);
        warns("C 40000 2", {"C", "40000", "2"}, "tovan-count: Cm,n" + twoPartWarning);
        warns("C -3 2", {"C", "-3", "2"}, "tovan-count: Cm,n" + twoPartWarning);
        warns("C empty m", {"C", "", "2"}, "tovan-count: Cm,n" + twoPartWarning);
        warns("--exact C 40000 2", {"--exact", "C", "40000", "2"},
              "tovan-count: Cm,n" + twoPartWarning);
        warns("--exact V 2 5", {"--exact", "V", "2", "5"}, "tovan-count: Vm,n" + twoPartWarning);
        warns("PR sum below m", {"PR", "6", "2", "3"}, partsWarning);
        warns("PR ten parts", {"PR", "10", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
              partsWarning);
        warns("--exact PR ten parts",
              {"--exact", "PR", "10", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
              partsWarning);
        warns("--exact PR sum beyond 16 bits", {"--exact", "PR", "30000", "20000", "20000"},
              partsWarning);
        warns("PR 171 170 1", {"PR", "171", "170", "1"}, "tovan-count: PRm,n1..nk" + doubleLimit);
        warns("row 0", {"row", "0"}, rowWarning);
        warns("--exact row 0", {"--exact", "row", "0"}, rowWarning);
        warns("--exact row 40000", {"--exact", "row", "40000"}, rowWarning);
        // The window keeps the 168 lines listed before the overflow; the
        // command prints none of them.
        warns("row 171", {"row", "171"}, "tovan-count: Binomi de Newton" + doubleLimit);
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
