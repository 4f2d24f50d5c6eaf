// tovan-count as a user runs it: the built executable, started with a
// command line, its standard output, standard error and exit status.
#include "cases.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const QString shortUsage =
    QStringLiteral("Ús: tovan-count [--exact] V|VR|P|PR|C|CR|row OPERANDS...\n"
                   "    tovan-count [--exact] - | --file FITXER\n"
                   "    tovan-count steps|list SECCIÓ OPERANDS...\n"
                   "Vegeu «tovan-count --help».\n");

const QString help = QStringLiteral(R"(Ús: tovan-count [--exact] SECCIÓ OPERANDS...
    tovan-count [--exact] - | --file FITXER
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
// Or at one of its 16-bit steps.
const QString integerLimit = QStringLiteral(
    ": un pas del càlcul supera el límit dels enters de 16 bits; amb --exact es calcula exacte\n");

struct Ran {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

// Runs the program with the arguments and the bytes of its standard input.
Ran RunCount(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(TOVAN_COUNT_PATH), arguments);
    if (!process.waitForStarted(30000))
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    Ran ran{process.readAllStandardOutput(), process.readAllStandardError(), process.exitCode()};
#ifdef Q_OS_WIN
    // Text mode writes a line break as CR LF there.
    ran.out.replace("\r\n", "\n");
    ran.err.replace("\r\n", "\n");
#endif
    return ran;
}

// An independent reference for a count far beyond the double range: its
// number of digits from a sum of logarithms, and its residues modulo two
// primes above every factor the counts have, from modular arithmetic alone.
constexpr std::array<std::uint64_t, 2> primes{1000000007, 998244353};

struct Reference {
    double log10 = 0; // of the count
    std::array<std::uint64_t, 2> residues{};
};

std::uint64_t PowerModulo(std::uint64_t base, std::uint64_t exponent, std::uint64_t p)
{
    std::uint64_t result = 1;
    base %= p;
    for (; exponent != 0; exponent >>= 1, base = base * base % p)
        if (exponent & 1)
            result = result * base % p;
    return result;
}

// first·(first+1)···last, modulo p.
std::uint64_t ProductModulo(std::uint64_t first, std::uint64_t last, std::uint64_t p)
{
    std::uint64_t product = 1;
    for (std::uint64_t factor = first; factor <= last; ++factor)
        product = product * factor % p;
    return product;
}

double Log10Factorial(int n)
{
    return std::lgamma(n + 1.0) / std::log(10.0);
}

// m!/(n1!···nk!), from its factorials.
Reference Multinomial(int m, const std::vector<int> &parts)
{
    Reference reference;
    reference.log10 = Log10Factorial(m);
    for (std::size_t i = 0; i < primes.size(); ++i) {
        std::uint64_t value = ProductModulo(1, std::uint64_t(m), primes[i]);
        for (int part : parts) {
            const std::uint64_t factorial = ProductModulo(1, std::uint64_t(part), primes[i]);
            value = value * PowerModulo(factorial, primes[i] - 2, primes[i]) % primes[i];
        }
        reference.residues[i] = value;
    }
    for (int part : parts)
        reference.log10 -= Log10Factorial(part);
    return reference;
}

Reference Power(int m, int n)
{
    Reference reference;
    reference.log10 = n * std::log10(double(m));
    for (std::size_t i = 0; i < primes.size(); ++i)
        reference.residues[i] = PowerModulo(std::uint64_t(m), std::uint64_t(n), primes[i]);
    return reference;
}

// Row n by Pascal's rule, additions modulo p only.
QList<Reference> Row(int n)
{
    QList<Reference> row(n + 1);
    for (std::size_t p = 0; p < primes.size(); ++p) {
        std::vector<std::uint64_t> line{1};
        for (int k = 1; k <= n; ++k) {
            std::vector<std::uint64_t> next(std::size_t(k) + 1, 1);
            for (std::size_t i = 1; i < std::size_t(k); ++i)
                next[i] = (line[i - 1] + line[i]) % primes[p];
            line.swap(next);
        }
        for (int i = 0; i <= n; ++i)
            row[i].residues[p] = line[std::size_t(i)];
    }
    for (int i = 0; i <= n; ++i)
        row[i].log10 = Log10Factorial(n) - Log10Factorial(i) - Log10Factorial(n - i);
    return row;
}

// Whether the digits agree with the reference; what differs otherwise.
QString Disagreement(const QByteArray &digits, const Reference &reference)
{
    if (digits.isEmpty() || (digits.size() > 1 && digits.front() == '0'))
        return QStringLiteral("not a whole number: \"%1\"")
            .arg(QString::fromLatin1(digits.left(40)));
    for (std::size_t i = 0; i < primes.size(); ++i) {
        std::uint64_t residue = 0;
        for (const char digit : digits) {
            if (digit < '0' || digit > '9')
                return QStringLiteral("not a digit: %1").arg(digit);
            residue = (residue * 10 + std::uint64_t(digit - '0')) % primes[i];
        }
        if (residue != reference.residues[i])
            return QStringLiteral("residue mod %1 is %2, not %3")
                .arg(primes[i])
                .arg(residue)
                .arg(reference.residues[i]);
    }
    // A logarithm too close to a whole number to round safely is left to
    // the residues.
    const double whole = std::floor(reference.log10 + 0.5);
    if (std::fabs(reference.log10 - whole) > 1e-6) {
        const qsizetype expected = qsizetype(std::floor(reference.log10)) + 1;
        if (digits.size() != expected)
            return QStringLiteral("%1 digits, not %2").arg(digits.size()).arg(expected);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Reference)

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
                // One line: the title, then the warning without the window's
                // line break, or the limit that --exact goes past.
                QString reason = QString::fromStdString(Cases::WarningMessage(row.warning));
                reason = ": " + reason.replace(QRegularExpression("\\s+"), " ") + "\n";
                if (row.limit == Cases::Case::Limit::Integers)
                    reason = integerLimit;
                else if (row.limit == Cases::Case::Limit::Double)
                    reason = doubleLimit;
                warns(row.tag.c_str(), arguments,
                      "tovan-count: " + QString::fromStdString(row.warning) + reason);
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
        ok("German locale", {"C", "83", "71"}, "96851050941060\n", "de_DE.UTF-8");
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
        warns("V 32767 1", {"V", "32767", "1"}, "tovan-count: Vm,n" + integerLimit);
        warns("CR 32767 1", {"CR", "32767", "1"}, "tovan-count: CRm,n" + integerLimit);
        warns("row 32767", {"row", "32767"}, "tovan-count: Binomi de Newton" + integerLimit);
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
        ok("steps C 5 2", {"steps", "C", "5", "2"}, "C5,2 = 5! / (2!·3!) = 120 / (2·6) = 10\n");
        ok("steps PR 10 3 3 4", {"steps", "PR", "10", "3", "3", "4"},
           "PR10;3,3,4 = 10! / (3!·3!·4!) = 3628800 / 864 = 4200\n");
        ok("steps names the rounded count", {"steps", "c", "60", "30"},
           "C60,30 = 60! / (30!·30!) = 8320987112…0000000000 (82 xifres) / (2652528598…8480000000 "
           "(33 xifres)·2652528598…8480000000 (33 xifres)) = 118264581564861424\n"
           "≈ 1.18264581564861E+17 (el resultat arrodonit de la finestra)\n");
        ok("steps beyond the double range", {"steps", "V", "1000", "2"},
           "V1000,2 = 1000·999 = 999000\n");
        ok("steps of a count the window cannot reach", {"steps", "P", "200"},
           "P200 = 200! = 200·199·…·1 = 7886578673…0000000000 (375 xifres)\n"
           "La finestra no el calcula: supera el límit de la doble precisió.\n");
        ok("steps P with --exact", {"--exact", "steps", "P", "4"}, "P4 = 4! = 4·3·2·1 = 24\n");
        ok("steps row 4", {"steps", "row", "4"}, "(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴\n");
        ok("steps row 200", {"steps", "row", "200"},
           "(a+b)²⁰⁰ = a²⁰⁰ + 200a¹⁹⁹b + 19900a¹⁹⁸b² + … + 19900a²b¹⁹⁸ + 200ab¹⁹⁹ + b²⁰⁰\n"
           "Són 201 termes, un per a cada i = 0..200: C200,i·a²⁰⁰⁻ⁱ·bⁱ.\n"
           "La finestra no llista tota aquesta fila: els seus coeficients superen el límit de la "
           "doble precisió.\n");
        ok("list C 4 2", {"list", "C", "4", "2"},
           "{a, b}\n{a, c}\n{a, d}\n{b, c}\n{b, d}\n{c, d}\n");
        ok("list PR 4 2 2", {"list", "PR", "4", "2", "2"}, "aabb\nabab\nabba\nbaab\nbaba\nbbaa\n");
        ok("list V 3 2", {"list", "V", "3", "2"}, "ab\nac\nba\nbc\nca\ncb\n");
        ok("list C 2 5 is empty", {"list", "C", "2", "5"}, "");
        ok("list CR 27 1 in numbers", {"list", "CR", "27", "1"},
           "{1}\n{2}\n{3}\n{4}\n{5}\n{6}\n{7}\n{8}\n{9}\n{10}\n{11}\n{12}\n{13}\n{14}\n"
           "{15}\n{16}\n{17}\n{18}\n{19}\n{20}\n{21}\n{22}\n{23}\n{24}\n{25}\n{26}\n{27}\n");
        warns("steps of a failing request", {"steps", "V", "2", "5"},
              "tovan-count: Vm,n" + twoPartWarning);
        warns("list of a failing request", {"list", "P", "0"},
              "tovan-count: Pn: n ha de ser un enter positiu\n");
        wrong("list of a row", {"list", "row", "4"},
              "la fila del binomi no té agrupacions per llistar");
        wrong("steps without a section", {"steps"}, "falta la secció");
        wrong("steps of an unknown section", {"steps", "list"}, "secció desconeguda: «list»");
        wrong("steps of a worksheet", {"steps", "-"},
              "un full de peticions no pren cap altra petició");
        wrong("nothing", {}, "falta la secció");
        wrong("only --exact", {"--exact"}, "falta la secció");
        wrong("unknown section", {"X", "1", "2"}, "secció desconeguda: «X»");
        wrong("unknown section with an accent", {"Ç", "1"}, "secció desconeguda: «Ç»");
        wrong("unknown option", {"--bogus", "C", "5", "2"}, "opció desconeguda: «--bogus»");
        wrong("C with one operand", {"C", "5"}, "la secció C pren els operands m n");
        wrong("P with two operands", {"P", "5", "2"}, "la secció P pren els operands n");
        wrong("PR without parts", {"PR", "10"}, "la secció PR pren els operands m n1 [n2 ...]");
        wrong("row without n", {"row"}, "la secció row pren els operands n");
        wrong("a sheet and a request", {"-", "C", "5", "2"},
              "un full de peticions no pren cap altra petició");
        wrong("two sheets", {"-", "--file", "x"}, "un full de peticions no pren cap altra petició");
        wrong("--file without its file", {"--file"}, "falta el fitxer de --file");
        QTest::newRow("--file that does not exist")
            << QStringList{"--file", "/nonexistent/full"} << QString() << QString()
            << QStringLiteral("tovan-count: no es pot obrir «/nonexistent/full»: no existeix\n")
            << 2;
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

    // Worksheets, from standard input and from a file: one output line for
    // each request line, in its place; the worst line decides the status.
    void worksheets_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("status");
        const QString line = QStringLiteral("tovan-count: línia %1: ");
        QTest::newRow("every section, comments and blank lines skipped")
            << QStringList()
            << QByteArray("C 52 5\n# a comment\n   \n\t# another\n\nrow 4\n"
                          "V 5 2\nVR 2 10\nP 5\nPR 10 3 3 4\ncr 3 2\n")
            << "2598960\n1\t4\t6\t4\t1\n20\n1024\n120\n4200\n6\n"
            << QString() << 0;
        QTest::newRow("--exact at the start of a line")
            << QStringList() << QByteArray("C 60 30\n--exact C 60 30\n  --exact row 3\n")
            << "1.18264581564861E+17\n118264581564861424\n1\t3\t3\t1\n"
            << QString() << 0;
        QTest::newRow("--exact for the whole run")
            << QStringList{"--exact"} << QByteArray("C 60 30\nVR 2 100\nC 171 170\n")
            << "118264581564861424\n1267650600228229401496703205376\n171\n"
            << QString() << 0;
        QTest::newRow("refused requests keep their lines")
            << QStringList() << QByteArray("C 5 2\nV 2 5\nP 171\nrow 171\nP 5\n")
            << "10\n\n\n\n120\n"
            << line.arg(2) + "Vm,n: m i n han de ser enters positius i m>n\n" + line.arg(3) + "Pn"
                   + doubleLimit + line.arg(4) + "Binomi de Newton" + doubleLimit
            << 1;
        QTest::newRow("malformed lines keep their lines and win")
            << QStringList()
            << QByteArray("V 2 5\nX 1\nC 5\nC 5 2\n--bogus C 5 2\n--exact\nPR 10\n")
            << "\n\n\n10\n\n\n\n"
            << line.arg(1) + "Vm,n: m i n han de ser enters positius i m>n\n" + line.arg(2)
                   + "secció desconeguda: «X»\n" + line.arg(3)
                   + "la secció C pren els operands m n\n" + line.arg(5)
                   + "opció desconeguda: «--bogus»\n" + line.arg(6) + "falta la secció\n"
                   + line.arg(7) + "la secció PR pren els operands m n1 [n2 ...]\n"
            << 2;
        QTest::newRow("lines ended by CR LF")
            << QStringList() << QByteArray("C 5 2\r\nrow 2\r\n") << "10\n1\t2\t1\n"
            << QString() << 0;
        QTest::newRow("last line without its line break")
            << QStringList() << QByteArray("C 5 2\nP 3") << "10\n6\n"
            << QString() << 0;
        QTest::newRow("empty sheet")
            << QStringList() << QByteArray() << QString() << QString() << 0;
    }

    void worksheets()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, sheet);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, status);
        const Ran fromInput = RunCount(options + QStringList{"-"}, sheet);
        QCOMPARE(QString::fromUtf8(fromInput.out), out);
        QCOMPARE(QString::fromUtf8(fromInput.err), err);
        QCOMPARE(fromInput.status, status);

        // A name beyond ASCII, which Windows must open by its wide form.
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/full-ç-XXXXXX.txt"));
        QVERIFY(file.open());
        file.write(sheet);
        file.close();
        const Ran fromFile = RunCount(options + QStringList{"--file", file.fileName()});
        QCOMPARE(QString::fromUtf8(fromFile.out), out);
        QCOMPARE(QString::fromUtf8(fromFile.err), err);
        QCOMPARE(fromFile.status, status);
    }

    // --exact is exact for every request the operands' checks accept, far
    // beyond the double range: each count against its reference.
    void exact_beyond_the_double_range_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QList<Reference>>("counts"); // one per line; a row's i before a tab
        QTest::addColumn<bool>("row");
        auto single = [](const char *tag, const QStringList &arguments, const Reference &count) {
            QTest::newRow(tag) << (QStringList{"--exact"} + arguments) << QList<Reference>{count}
                               << false;
        };
        single("P 171", {"P", "171"}, Multinomial(171, {}));
        single("P 32767", {"P", "32767"}, Multinomial(32767, {}));
        single("C 340 170", {"C", "340", "170"}, Multinomial(340, {170, 170}));
        single("C 32767 16383", {"C", "32767", "16383"}, Multinomial(32767, {16383, 16384}));
        single("V 32767 1000", {"V", "32767", "1000"}, Multinomial(32767, {31767}));
        single("VR 2 1024", {"VR", "2", "1024"}, Power(2, 1024));
        single("VR 32767 32767", {"VR", "32767", "32767"}, Power(32767, 32767));
        single("CR 30000 2767", {"CR", "30000", "2767"}, Multinomial(32766, {2767, 29999}));
        single("PR 32767 in three parts", {"PR", "32767", "10000", "10000", "12767"},
               Multinomial(32767, {10000, 10000, 12767}));
        QTest::newRow("row 171") << QStringList{"--exact", "row", "171"} << Row(171) << true;
        QTest::newRow("row 1000") << QStringList{"--exact", "row", "1000"} << Row(1000) << true;
    }

    void exact_beyond_the_double_range()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QList<Reference>, counts);
        QFETCH(bool, row);
        const Ran ran = RunCount(arguments);
        QCOMPARE(ran.err, QByteArray());
        QCOMPARE(ran.status, 0);
        QVERIFY(ran.out.endsWith('\n'));
        const QList<QByteArray> lines = ran.out.chopped(1).split('\n');
        QCOMPARE(lines.size(), counts.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray digits = lines[i];
            if (row) {
                const QByteArray index = QByteArray::number(i) + '\t';
                QVERIFY2(digits.startsWith(index), digits.left(20).constData());
                digits.remove(0, index.size());
            }
            const QString disagreement = Disagreement(digits, counts[i]);
            QVERIFY2(disagreement.isEmpty(),
                     qPrintable(QStringLiteral("line %1: %2").arg(i).arg(disagreement)));
        }
    }

    // Piped output is the program's UTF-8, byte for byte, on every system.
    void a_pipe_gets_utf8_bytes()
    {
        const Ran help = RunCount({"--help"});
        QVERIFY(help.out.contains("variacions amb repetici\xC3\xB3"));
        const Ran unknown = RunCount({"X"});
        QVERIFY(unknown.err.startsWith(
            "tovan-count: secci\xC3\xB3 desconeguda: \xC2\xABX\xC2\xBB\n\xC3\x9As: tovan-count"));
    }

#ifdef Q_OS_UNIX
    // Output that cannot be written, through a shell: the status of
    // tovan-count itself is written after its messages.
    void output_that_cannot_be_written_data()
    {
        QTest::addColumn<QString>("script"); // $0 is tovan-count
        QTest::addColumn<QString>("err");
        const QString cannotWrite =
            QStringLiteral("tovan-count: no s'ha pogut escriure la sortida: ");
        QTest::newRow("full disk") << QStringLiteral("\"$0\" C 5 2 > /dev/full; echo $? >&2")
                                   << cannotWrite + "no queda espai al dispositiu\n1\n";
        QTest::newRow("closed descriptor") << QStringLiteral("\"$0\" C 5 2 >&-; echo $? >&2")
                                           << cannotWrite + "el descriptor és tancat\n1\n";
        QTest::newRow("a worksheet to a full disk")
            << QStringLiteral("printf 'C 5 2\\nP 3\\n' | \"$0\" - > /dev/full; echo $? >&2")
            << cannotWrite + "no queda espai al dispositiu\n1\n";
        // The reader stops after one byte of a long output: the program ends
        // by the signal, or quietly where the signal is ignored.
        QTest::newRow("closed pipe")
            << QStringLiteral("{ \"$0\" --exact row 3000; echo $? >&2; } | head -c 1 > /dev/null")
            << QStringLiteral("141\n");
        QTest::newRow("a list to a full disk")
            << QStringLiteral("\"$0\" list P 10 > /dev/full; echo $? >&2")
            << cannotWrite + "no queda espai al dispositiu\n1\n";
        QTest::newRow("a list into a closed pipe")
            << QStringLiteral("{ \"$0\" list P 12; echo $? >&2; } | head -n 3 > /dev/null")
            << QStringLiteral("141\n");
        // The list stops at the first failed block, not after its 479001600 lines.
        QTest::newRow("a list into a closed pipe, its signal ignored")
            << QStringLiteral("trap '' PIPE; { \"$0\" list P 12; echo $? >&2; } | head -c 1 > "
                              "/dev/null")
            << QStringLiteral("1\n");
        QTest::newRow("closed pipe, its signal ignored")
            << QStringLiteral("trap '' PIPE; { \"$0\" --exact row 3000; echo $? >&2; } | head -c 1 "
                              "> /dev/null")
            << QStringLiteral("1\n");
    }

    void output_that_cannot_be_written()
    {
        QFETCH(QString, script);
        QFETCH(QString, err);
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), script, QStringLiteral(TOVAN_COUNT_PATH)});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), err);
    }

    // Lists far too long to keep, streamed through a pipe.
    void long_lists_through_a_pipe()
    {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("\"$0\" list P 10 | wc -l; \"$0\" list P 10 | tail -n 1; "
                                    "\"$0\" list P 11 | head -n 2"),
                     QStringLiteral(TOVAN_COUNT_PATH)});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), QString());
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).remove(' '),
                 QStringLiteral("3628800\njihgfedcba\nabcdefghijk\nabcdefghikj\n"));
    }
#endif
};

QTEST_GUILESS_MAIN(tst_Count)
#include "tst_count.moc"
