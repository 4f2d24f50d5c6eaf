// tovan-count as a user runs it: the built executable, started with a
// command line, its standard output, standard error and exit status.
#include "cases.h"
#include "files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The short usage and the whole help, as golden files beside the test.
const QString shortUsage = QString::fromUtf8(FileBytes(QStringLiteral(TOVAN_COUNT_USAGE)));

QString Help()
{
    return QString::fromUtf8(FileBytes(QStringLiteral(TOVAN_COUNT_HELP)));
}

// The window's warnings on one line each, after the section's title.
const QString twoPartWarning = QStringLiteral(": m i n han de ser enters positius i m>n\n");
// This one and the next hold the whole line, program name and title included, because a single
// section uses each; the other messages here are tails to put after a title.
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

// What one run gave. When RunCount cannot start the program, or it crashes or times out, it
// returns a default Ran with empty output, and the status −1 matches none of the 0, 1 and 2 that
// the tests expect.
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
    // Without this the program would wait for more input after a worksheet's last line. QProcess
    // closes the channel once the written bytes are out.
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

#ifdef Q_OS_UNIX
// Runs a shell script in which $0 is the program.
Ran RunShell(const QString &script)
{
    // sh takes the word after the script as $0. The status returned is the shell's, that of the
    // script's last command, so a script that wants the program's own status from within a
    // pipeline echoes it to standard error.
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), script, QStringLiteral(TOVAN_COUNT_PATH)});
    if (!shell.waitForFinished(60000))
        return {};
    return {shell.readAllStandardOutput(), shell.readAllStandardError(), shell.exitCode()};
}
#endif

// An independent reference for a count far beyond the double range: its
// number of digits from a sum of logarithms, and its residues modulo two
// primes above every factor the counts have, from modular arithmetic alone.
constexpr std::array<std::uint64_t, 2> primes{1000000007, 998244353};

// Two independent marks of a count. The logarithm fixes the number of digits but says nothing of
// their values; the residues fix the value up to a multiple of the two primes' product, near 10¹⁸.
// A wrong, dropped or repeated digit would have to get past both.
struct Reference {
    double log10 = 0; // of the count
    std::array<std::uint64_t, 2> residues{};
};

// Squares the base once per bit of the exponent and multiplies it in where the bit is set: for 3⁵,
// binary 101, the result goes 3, 3, 3·81 = 243. With p below 2³⁰ a product of two residues stays
// below 2⁶⁰, within 64 bits.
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
    // The start value is also the answer for an empty range, so 0! gives 1. The product is below p
    // before each step and the factors here are at most 32767, so 64 bits are enough.
    std::uint64_t product = 1;
    for (std::uint64_t factor = first; factor <= last; ++factor)
        product = product * factor % p;
    return product;
}

// lgamma(n + 1) is the natural logarithm of n!, so this works where n! itself is far past a
// double. For 5 it gives ln 120 / ln 10 ≈ 2.079.
double Log10Factorial(int n)
{
    return std::lgamma(n + 1.0) / std::log(10.0);
}

// m!/(n1!···nk!), from its factorials.
Reference Multinomial(int m, const std::vector<int> &parts)
{
    // The parts need not add up to m: with none the result is m!, and with the single part m − n
    // it is the number of variations. Combinations take both n and m − n.
    Reference reference;
    reference.log10 = Log10Factorial(m);
    for (std::size_t i = 0; i < primes.size(); ++i) {
        std::uint64_t value = ProductModulo(1, std::uint64_t(m), primes[i]);
        for (int part : parts) {
            const std::uint64_t factorial = ProductModulo(1, std::uint64_t(part), primes[i]);
            // Division modulo a prime: by Fermat's little theorem the inverse of f is f^(p−2). It
            // holds because the parts are below p, so p does not divide their factorials.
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
    // For 2^1024 this is about 308.25, which means 309 digits.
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
        // Row 0, a single 1: with braces this is one element, not a size.
        std::vector<std::uint64_t> line{1};
        for (int k = 1; k <= n; ++k) {
            // Row k has k + 1 entries. Filling with ones sets both ends; the loop overwrites the
            // rest with sums from the row before.
            std::vector<std::uint64_t> next(std::size_t(k) + 1, 1);
            for (std::size_t i = 1; i < std::size_t(k); ++i)
                next[i] = (line[i - 1] + line[i]) % primes[p];
            line.swap(next);
        }
        for (int i = 0; i <= n; ++i)
            row[i].residues[p] = line[std::size_t(i)];
    }
    // The sizes come from factorials, since the sums above are kept modulo p and have lost them.
    for (int i = 0; i <= n; ++i)
        row[i].log10 = Log10Factorial(n) - Log10Factorial(i) - Log10Factorial(n - i);
    return row;
}

// Whether the digits agree with the reference; what differs otherwise.
QString Disagreement(const QByteArray &digits, const Reference &reference)
{
    // A single 0 passes; "" and "012" do not. The reported text is cut at 40 bytes because a wrong
    // output may run to a hundred thousand.
    if (digits.isEmpty() || (digits.size() > 1 && digits.front() == '0'))
        return QStringLiteral("not a whole number: \"%1\"")
            .arg(QString::fromLatin1(digits.left(40)));
    for (std::size_t i = 0; i < primes.size(); ++i) {
        std::uint64_t residue = 0;
        for (const char digit : digits) {
            if (digit < '0' || digit > '9')
                return QStringLiteral("not a digit: %1").arg(digit);
            // Takes in the digits from the left, reduced at every step: 120 goes 1, 12, 120. The
            // value before the reduction is near 10¹⁰ at most, so a number of any length works in
            // 64 bits.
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
    // A count of d digits has its logarithm from d − 1 up to d, so 2.079 gives 3 digits. Right at
    // a whole number, as for 1000, the rounding error of the logarithms could tip the floor to the
    // wrong side.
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
    // A count refused at a limit, and its steps, blame the same limit.
    void the_count_and_its_steps_blame_one_limit_data()
    {
        QTest::addColumn<QStringList>("request");
        QTest::addColumn<bool>("integerStep"); // or else the double range
        // 32767 is the largest 16-bit integer, so the operands themselves pass and the refusal
        // comes from a step of the computation.
        QTest::newRow("V 32767 1") << QStringList{"V", "32767", "1"} << true;
        QTest::newRow("C 32767 1") << QStringList{"C", "32767", "1"} << true;
        QTest::newRow("CR 32767 1") << QStringList{"CR", "32767", "1"} << true;
        QTest::newRow("V 1000 200") << QStringList{"V", "1000", "200"} << false;
        // 170! is about 7.3·10³⁰⁶ and still fits in a double; 171! does not.
        QTest::newRow("P 171") << QStringList{"P", "171"} << false;
        // The count is just 171, yet it is refused: its computation passes the double range on the
        // way.
        QTest::newRow("PR 171 170 1") << QStringList{"PR", "171", "170", "1"} << false;
        QTest::newRow("row 32767") << QStringList{"row", "32767"} << true;
        QTest::newRow("row 171") << QStringList{"row", "171"} << false;
    }

    void the_count_and_its_steps_blame_one_limit()
    {
        QFETCH(QStringList, request);
        QFETCH(bool, integerStep);
        const Ran count = RunCount(request);
        QCOMPARE(count.status, 1);
        // The steps of the same request succeed with status 0: they show the exact working and
        // name the limit in their last line.
        const Ran steps = RunCount(QStringList{"steps"} + request);
        QCOMPARE(steps.status, 0);
        const QString said = QString::fromUtf8(count.err);
        // The trailing line break is trimmed first, or the last section would be empty.
        const QString lastStep = QString::fromUtf8(steps.out).trimmed().section('\n', -1);
        QVERIFY2(said.endsWith(integerStep ? integerLimit : doubleLimit), qPrintable(said));
        const QString limit = integerStep ? QStringLiteral("enters de 16 bits")
                                          : QStringLiteral("límit de la doble precisió");
        // The two messages are worded differently, one for the request and one for the window, so
        // what they must share is the phrase naming the limit.
        QVERIFY2(lastStep.startsWith("La finestra no") && lastStep.contains(limit),
                 qPrintable(lastStep));
    }

    void command_lines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale"); // LC_ALL and LANG; empty: as CTest runs it
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("status");
        // Three kinds of outcome, one helper for each: ok expects output and status 0, warns one
        // line of error and status 1, wrong a reason followed by the short usage and status 2.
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
                // The pattern takes line breaks too, so a warning that is broken over lines in the
                // window comes out as one.
                reason = ": " + reason.replace(QRegularExpression("\\s+"), " ") + "\n";
                // At a limit the command line says something else than the window: its message
                // points to --exact, so it replaces the window's text whole.
                if (row.limit == Cases::Case::Limit::Integers)
                    reason = integerLimit;
                else if (row.limit == Cases::Case::Limit::Double)
                    reason = doubleLimit;
                warns(row.tag.c_str(), arguments,
                      "tovan-count: " + QString::fromStdString(row.warning) + reason);
                continue;
            }
            // The shown text begins with the result box's blank, which the command line does not
            // print: " 20" becomes "20".
            ok(row.tag.c_str(), arguments, QString::fromStdString(row.shown).mid(1) + "\n");
            ok(("--exact " + row.tag).c_str(), QStringList{"--exact"} << arguments,
               QString::fromStdString(row.exact) + "\n");
        }
        // A row prints i, a tab and the coefficient on each line.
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
        // A golden file that could not be read would give an empty text; this stops the table here
        // instead of letting the rows compare against it.
        QVERIFY(shortUsage.startsWith(QStringLiteral("Ús: tovan-count")));
        const QString help = Help();
        QVERIFY(help.startsWith(QStringLiteral("Ús: tovan-count")));
        ok("--help", {"--help"}, help);
        ok("--help wins over the rest", {"C", "x", "--help"}, help);
        ok("-h", {"-h"}, help);
        ok("/? as on Windows", {"/?"}, help);
        ok("-V", {"-V"}, "tovan-count 1.0.0\n");
        // With --exact only the operands' checks refuse: these fail in the
        // window's double computation, at a 16-bit step or the double range.
        ok("--exact V 32767 1", {"--exact", "V", "32767", "1"}, "32767\n");
        ok("--exact CR 32767 1", {"--exact", "CR", "32767", "1"}, "32767\n");
        // C171,170 is 171, and so is CR2,170, which is C(171,170).
        ok("--exact C 171 170", {"--exact", "C", "171", "170"}, "171\n");
        ok("--exact CR 2 170", {"--exact", "CR", "2", "170"}, "171\n");
        // Choosing 5 of 2 is a valid request with no solutions, so it prints 0 with status 0,
        // while V 2 5 below is refused.
        ok("--exact C 2 5 is 0", {"--exact", "C", "2", "5"}, "0\n");
        ok("--exact PR 171 170 1", {"--exact", "PR", "171", "170", "1"}, "171\n");
        warns("V 2 5", {"V", "2", "5"}, "tovan-count: Vm,n" + twoPartWarning);
        warns("V n = 0", {"V", "5", "0"}, "tovan-count: Vm,n" + twoPartWarning);
        warns("V 32767 1", {"V", "32767", "1"}, "tovan-count: Vm,n" + integerLimit);
        warns("CR 32767 1", {"CR", "32767", "1"}, "tovan-count: CRm,n" + integerLimit);
        warns("row 32767", {"row", "32767"}, "tovan-count: Binomi de Newton" + integerLimit);
        // 2^1023 is the largest power of two in a double, so 1024 is the first exponent refused
        // for base 2.
        warns("VR 2 1024", {"VR", "2", "1024"}, "tovan-count: VRm,n" + doubleLimit);
        // This warning asks for no m>n, since with repetition n may be the larger.
        warns("VR 0 3", {"VR", "0", "3"}, "tovan-count: VRm,n: m i n han de ser enters positius\n");
        warns("P 171", {"P", "171"}, "tovan-count: Pn" + doubleLimit);
        warns("P 0", {"P", "0"}, "tovan-count: Pn: n ha de ser un enter positiu\n");
        warns("C 171 170", {"C", "171", "170"}, "tovan-count: Cm,n" + doubleLimit);
        warns("CR 2 170", {"CR", "2", "170"}, "tovan-count: CRm,n" + doubleLimit);
        warns("C abc 2", {"C", "abc", "2"}, "tovan-count: Cm,n" + twoPartWarning);
        // 40000 is beyond 16 bits, so it fails as an operand, with the same words as abc, and not
        // as a limit that --exact goes past.
        warns("C 40000 2", {"C", "40000", "2"}, "tovan-count: Cm,n" + twoPartWarning);
        // After the section, -3 is read as an operand, not as an unknown option.
        warns("C -3 2", {"C", "-3", "2"}, "tovan-count: Cm,n" + twoPartWarning);
        warns("C empty m", {"C", "", "2"}, "tovan-count: Cm,n" + twoPartWarning);
        // --exact lifts the limits of the computation, not those of the operands.
        warns("--exact C 40000 2", {"--exact", "C", "40000", "2"},
              "tovan-count: Cm,n" + twoPartWarning);
        warns("--exact V 2 5", {"--exact", "V", "2", "5"}, "tovan-count: Vm,n" + twoPartWarning);
        warns("PR sum below m", {"PR", "6", "2", "3"}, partsWarning);
        // The ten ones do add up to 10; it is their number that is refused.
        warns("PR ten parts", {"PR", "10", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
              partsWarning);
        warns("--exact PR ten parts",
              {"--exact", "PR", "10", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
              partsWarning);
        // 20000 + 20000 is 40000, past the 32767 of a 16-bit sum. It has to be refused as a sum
        // that is not m, without blaming a limit.
        warns("--exact PR sum beyond 16 bits", {"--exact", "PR", "30000", "20000", "20000"},
              partsWarning);
        warns("PR 171 170 1", {"PR", "171", "170", "1"}, "tovan-count: PRm,n1..nk" + doubleLimit);
        warns("row 0", {"row", "0"}, rowWarning);
        warns("--exact row 0", {"--exact", "row", "0"}, rowWarning);
        warns("--exact row 40000", {"--exact", "row", "40000"}, rowWarning);
        // The window keeps the 168 lines listed before the overflow; the
        // command prints none of them.
        warns("row 171", {"row", "171"}, "tovan-count: Binomi de Newton" + doubleLimit);
        ok("steps C 5 2", {"steps", "C", "5", "2"},
           "C5,2 = 5! / (2!·3!) = 5·4 / 2! = 20 / 2 = 10\n");
        ok("steps PR 10 3 3 4", {"steps", "PR", "10", "3", "3", "4"},
           "PR10;3,3,4 = 10! / (3!·3!·4!) = 10·9·8·7·6·5 / (3!·3!) = 151200 / 36 = 4200\n");
        // The section is printed as C though it was typed as c. The exact count has 18 digits and
        // the window shows 15, hence the second line.
        ok("steps names the rounded count", {"steps", "c", "60", "30"},
           "C60,30 = 60! / (30!·30!) = 60·59···31 / 30! = 118264581564861424\n"
           "≈ 1.18264581564861E+17 (el resultat arrodonit de la finestra)\n");
        // 1000! is far past a double, but just 1000·999 is multiplied, so no line about a limit
        // follows.
        ok("steps beyond the double range", {"steps", "V", "1000", "2"},
           "V1000,2 = 1000·999 = 999000\n");
        // 375 digits are too many for the chain, so they get a line of their own, and the limit
        // stands last.
        ok("steps of a count the window cannot reach", {"steps", "P", "200"},
           "P200 = 200! = 200·199···1 = 7886578673…0000000000 (375 xifres)\n"
           "Valor exacte: "
           "78865786736479050355236321393218506229513597768717326329474253324435944996340334"
           "29203042840119846239041772121389196388302576427902426371050619266249528299311134"
           "62857270763317237396988943922445621451664240254033291864131227428294853277524242"
           "40757390324032125740557956866022603190417032406235170085879617892222278962370389"
           "7374720000000000000000000000000000000000000000000000000\n"
           "La finestra no el calcula: supera el límit de la doble precisió.\n");
        ok("steps P with --exact", {"--exact", "steps", "P", "4"}, "P4 = 4! = 4·3·2·1 = 24\n");
        ok("steps row 4", {"steps", "row", "4"}, "(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴\n");
        ok("steps row 200", {"steps", "row", "200"},
           "(a+b)²⁰⁰ = a²⁰⁰ + 200a¹⁹⁹b + 19900a¹⁹⁸b² + … + 19900a²b¹⁹⁸ + 200ab¹⁹⁹ + b²⁰⁰\n"
           "Són 201 termes, un per a cada i = 0..200: C200,i·a²⁰⁰⁻ⁱ·bⁱ.\n"
           "La finestra no llista tota aquesta fila: els seus coeficients superen el límit de la "
           "doble precisió.\n");
        // Combinations stand in braces because order does not count in them; the arrangements of V
        // and PR below are plain words. The lines come in dictionary order.
        ok("list C 4 2", {"list", "C", "4", "2"},
           "{a, b}\n{a, c}\n{a, d}\n{b, c}\n{b, d}\n{c, d}\n");
        ok("list PR 4 2 2", {"list", "PR", "4", "2", "2"}, "aabb\nabab\nabba\nbaab\nbaba\nbbaa\n");
        ok("list V 3 2", {"list", "V", "3", "2"}, "ab\nac\nba\nbc\nca\ncb\n");
        // A count of 0 is an empty list, not a refusal.
        ok("list C 2 5 is empty", {"list", "C", "2", "5"}, "");
        // 27 elements are one more than the alphabet's letters, so numbers take their place.
        ok("list CR 27 1 in numbers", {"list", "CR", "27", "1"},
           "{1}\n{2}\n{3}\n{4}\n{5}\n{6}\n{7}\n{8}\n{9}\n{10}\n{11}\n{12}\n{13}\n{14}\n"
           "{15}\n{16}\n{17}\n{18}\n{19}\n{20}\n{21}\n{22}\n{23}\n{24}\n{25}\n{26}\n{27}\n");
        ok("fila 4", {"fila", "4"}, "0\t1\n1\t4\n2\t6\n3\t4\n4\t1\n");
        // The message repeats the word that was used for the section: fila here, row further down.
        wrong("fila without n", {"fila"}, "la secció fila pren els operands n");
        warns("steps of a failing request", {"steps", "V", "2", "5"},
              "tovan-count: Vm,n" + twoPartWarning);
        warns("list of a failing request", {"list", "P", "0"},
              "tovan-count: Pn: n ha de ser un enter positiu\n");
        // A row is a known section but has nothing to list, so this is an error of usage, status
        // 2, not a warning.
        wrong("list of a row", {"list", "row", "4"},
              "la fila del binomi no té agrupacions per llistar");
        wrong("steps without a section", {"steps"}, "falta la secció");
        wrong("steps of an unknown section", {"steps", "list"}, "secció desconeguda: «list»");
        wrong("steps of a worksheet and a request", {"steps", "-", "C", "5", "2"},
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
        // Status 2 as for wrong usage, but without the usage text, so the helper does not fit.
        QTest::newRow("--file that does not exist")
            << QStringList{"--file", "/nonexistent/full"} << QString() << QString()
            << QStringLiteral("tovan-count: no es pot obrir «/nonexistent/full»: no existeix\n")
            << 2;
        // A word from the user is shown on one short line: its start, and
        // its control characters escaped.
        wrong("a long unknown section", {QString(300, 'x')},
              "secció desconeguda: «" + QString(40, 'x') + "…»");
        // ç takes two bytes in UTF-8, so this row tells a cut after 40 characters from a cut after
        // 40 bytes.
        wrong("a long word of accents", {QString(50, QChar(0xE7))},
              "secció desconeguda: «" + QString(40, QChar(0xE7)) + "…»");
        // The two dashes count towards the 40 characters, which leaves 38 for the y.
        wrong("a long unknown option", {"--" + QString(100, 'y')},
              "opció desconeguda: «--" + QString(38, 'y') + "…»");
        wrong("an option with an escape sequence", {"--\x1b[2J"},
              "opció desconeguda: «--\\x1B[2J»");
        // The line break is shown as \n to keep the message on one line. Windows forbids it in a
        // file name, so the cause named there is another.
        QTest::newRow("--file named with a line break")
            << QStringList{"--file", "/nonexistent/a\nb"} << QString() << QString()
#ifdef Q_OS_WIN
            << QStringLiteral(
                   "tovan-count: no es pot obrir «/nonexistent/a\\nb»: el nom no és vàlid\n")
#else
            << QStringLiteral("tovan-count: no es pot obrir «/nonexistent/a\\nb»: no existeix\n")
#endif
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
        // After a crash the exit code has no meaning, so the way the program ended is checked
        // first.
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

    // The Catalan words fila, passos and llista do what row, steps and list
    // do, in any mix.
    void catalan_words_data()
    {
        QTest::addColumn<QStringList>("catalan");
        QTest::addColumn<QStringList>("english");
        QTest::newRow("fila") << QStringList{"fila", "5"} << QStringList{"row", "5"};
        QTest::newRow("FILA, exact")
            << QStringList{"--exact", "FILA", "200"} << QStringList{"--exact", "row", "200"};
        QTest::newRow("passos") << QStringList{"passos", "C", "52", "5"}
                                << QStringList{"steps", "C", "52", "5"};
        QTest::newRow("passos fila")
            << QStringList{"passos", "fila", "6"} << QStringList{"steps", "row", "6"};
        QTest::newRow("passos of a failing request")
            << QStringList{"passos", "V", "2", "5"} << QStringList{"steps", "V", "2", "5"};
        QTest::newRow("llista") << QStringList{"llista", "PR", "5", "2", "3"}
                                << QStringList{"list", "PR", "5", "2", "3"};
        // Both are refused here, so the message must not repeat the word that was typed.
        QTest::newRow("llista fila")
            << QStringList{"llista", "fila", "4"} << QStringList{"list", "row", "4"};
    }

    void catalan_words()
    {
        QFETCH(QStringList, catalan);
        QFETCH(QStringList, english);
        const Ran ran = RunCount(catalan);
        const Ran expected = RunCount(english);
        // Guards against a program that cannot be run: both results would then be default ones,
        // and equal.
        QVERIFY(!expected.out.isEmpty() || !expected.err.isEmpty());
        QCOMPARE(ran.out, expected.out);
        QCOMPARE(ran.err, expected.err);
        QCOMPARE(ran.status, expected.status);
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
        // %1 is the line's number in the sheet, counted from 1 with comments and blank lines
        // included.
        const QString line = QStringLiteral("tovan-count: línia %1: ");
        // In a sheet a row takes one output line, its coefficients separated by tabs and without
        // their i, so that output lines match requests.
        QTest::newRow("every section, comments and blank lines skipped")
            << QStringList()
            << QByteArray("C 52 5\n# a comment\n   \n\t# another\n\nrow 4\n"
                          "V 5 2\nVR 2 10\nP 5\nPR 10 3 3 4\ncr 3 2\n")
            << "2598960\n1\t4\t6\t4\t1\n20\n1024\n120\n4200\n6\n"
            << QString() << 0;
        // The option holds for its own line alone: the first request is rounded and the second is
        // not. Blanks before it are skipped.
        QTest::newRow("--exact at the start of a line")
            << QStringList() << QByteArray("C 60 30\n--exact C 60 30\n  --exact row 3\n")
            << "1.18264581564861E+17\n118264581564861424\n1\t3\t3\t1\n"
            << QString() << 0;
        QTest::newRow("--exact for the whole run")
            << QStringList{"--exact"} << QByteArray("C 60 30\nVR 2 100\nC 171 170\n")
            << "118264581564861424\n1267650600228229401496703205376\n171\n"
            << QString() << 0;
        // A refused request leaves an empty line in the output, here three between 10 and 120, so
        // that a result can be matched to its request by position.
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
        // The CR is not part of the last operand; were it kept, 2 would be no number.
        QTest::newRow("lines ended by CR LF")
            << QStringList() << QByteArray("C 5 2\r\nrow 2\r\n") << "10\n1\t2\t1\n"
            << QString() << 0;
        QTest::newRow("last line without its line break")
            << QStringList() << QByteArray("C 5 2\nP 3") << "10\n6\n"
            << QString() << 0;
        QTest::newRow("empty sheet")
            << QStringList() << QByteArray() << QString() << QString() << 0;
        // A list's worksheet: each request's arrangements, a blank line
        // between them (an empty list is an empty block); a refused request
        // gives only its message.
        const QString commandInSheet =
            QStringLiteral("l'ordre «%1» va a la línia d'ordres, davant del full: "
                           "tovan-count %1 - (o --file FITXER)\n");
        // Blank lines separate the blocks and do not end them. The two after {b, c} are the
        // separators on either side of the empty list of C 2 5. A line may repeat the sheet's own
        // command, in Catalan or in English; another command, steps here, is refused.
        QTest::newRow("a worksheet of lists")
            << QStringList{"llista"}
            << QByteArray("C 3 2\nV 2 5\n# c\n\nC 2 5\r\nP 2\nrow 2\nsteps C 3 1\nllista V 2 "
                          "1\nlist P 1\n")
            << "{a, b}\n{a, c}\n{b, c}\n\n\nab\nba\n\na\nb\n\na\n"
            << line.arg(2) + "Vm,n: m i n han de ser enters positius i m>n\n" + line.arg(7)
                   + "la fila del binomi no té agrupacions per llistar\n" + line.arg(8)
                   + commandInSheet.arg("steps")
            << 2;
        QTest::newRow("a worksheet of counts refuses a command, clearly")
            << QStringList() << QByteArray("steps C 5 2\nC 5 2\nllista P 2\n") << "\n10\n\n"
            << line.arg(1) + commandInSheet.arg("steps") + line.arg(3)
                   + commandInSheet.arg("llista")
            << 2;
        // Lines are read in bounded memory: one longer than 4096 bytes is
        // refused, and the sheet goes on.
        const QString tooLong = QStringLiteral("la línia passa de 4096 bytes\n");
        // Each 1 becomes a 1 and a blank, so the line has 5 + 6000 bytes.
        QTest::newRow("a line of many words beyond the bound")
            << QStringList() << "PR 5 " + QByteArray(3000, '1').replace("1", "1 ") + "\nC 5 2\n"
            << "\n10\n"
            << line.arg(1) + tooLong << 2;
        // "C 5 2" is 5 bytes and 4091 blanks make it 4096, the most allowed; the CR LF after it
        // does not count. The second line reaches 4096 as 3 + 4093.
        QTest::newRow("the longest line, and CR LF after it")
            << QStringList() << "C 5 2" + QByteArray(4091, ' ') + "\r\nP 3" + QByteArray(4093, ' ')
            << "10\n6\n"
            << QString() << 0;
        // 5 + 4092 is 4097. The refused line keeps its place, and the one after it is read from
        // its own start.
        QTest::newRow("one byte beyond the longest line")
            << QStringList() << "P 3\nC 5 2" + QByteArray(4092, ' ') + "\r\nP 4\n"
            << "6\n\n24\n"
            << line.arg(2) + tooLong << 2;
        // 16 << 20 is 16777216 bytes: the rest of such a line has to be skipped up to its break
        // without being kept.
        QTest::newRow("a 16 MiB word") << QStringList() << QByteArray(16 << 20, 'X') + "\nP 3\n"
                                       << "\n6\n"
                                       << line.arg(1) + tooLong << 2;
        // What a line holds reaches a message escaped, on one line.
        QTest::newRow("control characters and bytes that are not UTF-8")
            << QStringList()
            << QByteArray("\rC 5 2\n\x1b[2J\n\xff\xc3(\na\xc2\x9b\n") + '\0' + "X\nC\xc3\xa7\n"
            << "\n\n\n\n\n\n"
            << line.arg(1) + "secció desconeguda: «\\rC»\n" + line.arg(2)
                   + "secció desconeguda: «\\x1B[2J»\n" + line.arg(3)
                   + "secció desconeguda: «\\xFF\\xC3(»\n" + line.arg(4)
                   + "secció desconeguda: «a\\xC2\\x9B»\n" + line.arg(5)
                   + "secció desconeguda: «\\x00X»\n" + line.arg(6) + "secció desconeguda: «Cç»\n"
            << 2;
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

    // A worksheet of workings gives, for each request, what the same
    // request gives on the command line, a blank line between them; each
    // refusal keeps its message, after the line's number.
    void worksheets_of_workings_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("steps") << "steps";
        QTest::newRow("passos") << "passos";
    }

    void worksheets_of_workings()
    {
        QFETCH(QString, command);
        // A mix of accepted, refused and skipped lines. Seven give a working, V 2 5 and X 1 are
        // refused, and the comment and the blank line give nothing.
        const QList<QByteArray> lines{"C 52 5", "V 2 5",         "# a comment", "",
                                      "row 4",  "PR 11 1 4 4 2", "--exact P 3", "steps C 5 2",
                                      "fila 3", "X 1",           "P 200"};
        QByteArray sheet;
        QByteArray out;
        QByteArray err;
        // Builds the sheet and, line by line, the output expected of it, by running each request
        // on its own as a command line.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            sheet += lines[i] + "\r\n";
            QStringList words = QString::fromLatin1(lines[i]).split(' ', Qt::SkipEmptyParts);
            // Skipped after the line was added to the sheet, so that it still counts in the line
            // numbers.
            if (words.isEmpty() || words.front().startsWith('#'))
                continue;
            // A line may name the sheet's command itself; on the command line that would put the
            // command there twice.
            if (words.front() == "steps")
                words.removeFirst();
            const Ran alone = RunCount(QStringList{command} + words);
            if (alone.status == 0) {
                // The separator goes before a block unless it is the first, and a refused request
                // adds none.
                out += (out.isEmpty() ? "" : "\n") + alone.out;
            } else {
                QVERIFY(alone.err.startsWith("tovan-count: "));
                // 13 is the length of "tovan-count: ". The text is taken up to and with its first
                // line break, which leaves out the usage printed after X 1.
                const QByteArray reason = alone.err.mid(13, alone.err.indexOf('\n') - 13 + 1);
                err += "tovan-count: línia " + QByteArray::number(i + 1) + ": " + reason;
            }
        }
        // Seven workings have six blank lines between them; this fails if the single runs gave too
        // little to compare.
        QVERIFY(out.count("\n\n") >= 5);
        const Ran fromInput = RunCount({command, "-"}, sheet);
        QCOMPARE(QString::fromUtf8(fromInput.out), QString::fromUtf8(out));
        QCOMPARE(QString::fromUtf8(fromInput.err), QString::fromUtf8(err));
        QCOMPARE(fromInput.status, 2);

        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(sheet);
        file.close();
        const Ran fromFile = RunCount({"--file", file.fileName(), command});
        QCOMPARE(fromFile.out, fromInput.out);
        QCOMPARE(fromFile.err, fromInput.err);
        QCOMPARE(fromFile.status, 2);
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
        // 16383 + 16384 = 32767: the two parts of a combination are n and m − n.
        single("C 32767 16383", {"C", "32767", "16383"}, Multinomial(32767, {16383, 16384}));
        // V is m!/(m−n)!, so the one part is 32767 − 1000.
        single("V 32767 1000", {"V", "32767", "1000"}, Multinomial(32767, {31767}));
        single("VR 2 1024", {"VR", "2", "1024"}, Power(2, 1024));
        single("VR 32767 32767", {"VR", "32767", "32767"}, Power(32767, 32767));
        // CR is C(m+n−1, n): 30000 + 2767 − 1 = 32766, the parts being n and m − 1.
        single("CR 30000 2767", {"CR", "30000", "2767"}, Multinomial(32766, {2767, 29999}));
        single("PR 32767 in three parts", {"PR", "32767", "10000", "10000", "12767"},
               Multinomial(32767, {10000, 10000, 12767}));
        // Rows come from Pascal's rule instead, with one reference for each of the n + 1 lines.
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
        // The last line break is chopped off before the split; left in, it would add an empty line
        // to the count.
        QVERIFY(ran.out.endsWith('\n'));
        const QList<QByteArray> lines = ran.out.chopped(1).split('\n');
        // Both have to be equal in length, or counts[i] below could run out of range.
        QCOMPARE(lines.size(), counts.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray digits = lines[i];
            if (row) {
                // A row's line starts with its i and a tab. They are checked and removed, so that
                // the digits alone go to Disagreement.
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
        // C3 B3 is ó in UTF-8; a conversion to a local code page would give another byte here.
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
        // /dev/full takes no byte: a write to it fails for lack of space. The status is echoed to
        // standard error, so it comes after the message in the one text compared.
        QTest::newRow("full disk") << QStringLiteral("\"$0\" C 5 2 > /dev/full; echo $? >&2")
                                   << cannotWrite + "no queda espai al disc\n1\n";
        QTest::newRow("closed descriptor") << QStringLiteral("\"$0\" C 5 2 >&-; echo $? >&2")
                                           << cannotWrite + "el descriptor és tancat\n1\n";
        QTest::newRow("a worksheet to a full disk")
            << QStringLiteral("printf 'C 5 2\\nP 3\\n' | \"$0\" - > /dev/full; echo $? >&2")
            << cannotWrite + "no queda espai al disc\n1\n";
        // The reader stops after one byte of a long output: the program ends
        // by the signal, or quietly where the signal is ignored.
        QTest::newRow("closed pipe")
            << QStringLiteral("{ \"$0\" --exact row 3000; echo $? >&2; } | head -c 1 > /dev/null")
            << QStringLiteral("141\n");
        QTest::newRow("a list to a full disk")
            << QStringLiteral("\"$0\" list P 10 > /dev/full; echo $? >&2")
            << cannotWrite + "no queda espai al disc\n1\n";
        // 141 is 128 + 13, how a shell reports an end by SIGPIPE. The braces keep the echo on the
        // left side of the pipe, where $? is tovan-count's and not head's.
        QTest::newRow("a list into a closed pipe")
            << QStringLiteral("{ \"$0\" list P 12; echo $? >&2; } | head -n 3 > /dev/null")
            << QStringLiteral("141\n");
        // The list stops at the first failed block, not after its 479001600 lines.
        QTest::newRow("a list into a closed pipe, its signal ignored")
            << QStringLiteral("trap '' PIPE; { \"$0\" list P 12; echo $? >&2; } | head -c 1 > "
                              "/dev/null")
            << QStringLiteral("1\n");
        // A signal ignored by the shell stays ignored in the programs it starts. The write then
        // fails with an error instead, which gives status 1 and no message.
        QTest::newRow("closed pipe, its signal ignored")
            << QStringLiteral("trap '' PIPE; { \"$0\" --exact row 3000; echo $? >&2; } | head -c 1 "
                              "> /dev/null")
            << QStringLiteral("1\n");
    }

    void output_that_cannot_be_written()
    {
        QFETCH(QString, script);
        QFETCH(QString, err);
        QCOMPARE(QString::fromUtf8(RunShell(script).err), err);
    }

    // Standard input that cannot be read fails as a --file that cannot be
    // read does: one line naming the cause, status 2.
    void standard_input_that_cannot_be_read_data()
    {
        QTest::addColumn<QString>("script"); // $0 is tovan-count
        QTest::addColumn<QString>("err");
        const QString cannotRead =
            QStringLiteral("tovan-count: no es pot llegir l'entrada estàndard: ");
        // The shell can open a folder for reading; the error comes when the program reads from it.
        QTest::newRow("a folder") << QStringLiteral("\"$0\" - < /; echo $? >&2")
                                  << cannotRead + "és una carpeta\n2\n";
        QTest::newRow("closed") << QStringLiteral("\"$0\" - <&-; echo $? >&2")
                                << cannotRead + "el descriptor és tancat\n2\n";
        // 0> opens descriptor 0 for writing, so it is open but cannot be read.
        QTest::newRow("open for writing only")
            << QStringLiteral("\"$0\" - 0>/dev/null; echo $? >&2")
            << cannotRead + "no és oberta per llegir\n2\n";
        // The shell's own memory, alive while the program reads it from
        // address 0, which no process maps.
        QTest::newRow("an I/O error")
            << QStringLiteral("\"$0\" - < /proc/$$/mem; echo $? >&2")
            << cannotRead + "error d'entrada i sortida del dispositiu\n2\n";
        QTest::newRow("--file of a folder")
            << QStringLiteral("\"$0\" --file /; echo $? >&2")
            << QStringLiteral("tovan-count: no es pot llegir «/»: és una carpeta\n2\n");
    }

    void standard_input_that_cannot_be_read()
    {
        QFETCH(QString, script);
        QFETCH(QString, err);
        const Ran ran = RunShell(script);
        QCOMPARE(QString::fromUtf8(ran.out), QString());
        QCOMPARE(QString::fromUtf8(ran.err), err);
    }

    // Under a memory limit that the program starts in but its request does
    // not fit, whichever allocation fails (the C++ library's or GMP's), it
    // ends with one Catalan line and status 1, never with an abort.
    void a_failed_allocation_is_one_line()
    {
        // ulimit -v counts in KiB and binds this shell and what it starts, so the test itself is
        // not limited. exec puts the program in the shell's place, so the status is the program's
        // own.
        auto run = [](int kilobytes, const QString &command) {
            return RunShell(QStringLiteral("ulimit -v %1 && exec %2").arg(kilobytes).arg(command));
        };
        // A sanitizer's shadow memory does not fit in any such limit.
        if (run(1 << 20, QStringLiteral("\"$0\" --version")).status != 0)
            QSKIP("the program does not run under a limit of its address space");
        // The lowest limit at which the program gets to run its own code:
        // below it the loader or the C++ library's start-up gives up first.
        int lowest = 2000;
        // Climbs by 100 KiB until the program answers, either with its version or with its own
        // message about memory; both show that its code has been reached.
        for (; lowest < 64000; lowest += 100) {
            const Ran version = run(lowest, QStringLiteral("\"$0\" --version"));
            if (version.status == 0 || version.err == "tovan-count: no hi ha prou memòria\n")
                break;
        }
        QVERIFY(lowest < 64000);
        int failed = 0;
        // Goes up from there. Until the factorial fits, each run must fail in the one accepted
        // way; the first that fits is checked and ends the loop. Small steps let the failure fall
        // on different allocations.
        for (int kilobytes = lowest; kilobytes < lowest + 20000; kilobytes += 100) {
            const Ran ran = run(kilobytes, QStringLiteral("\"$0\" --exact P 32767"));
            if (ran.status == 0) {
                // The 133730 digits of 32767! and the line break.
                QCOMPARE(ran.out.size(), 133731);
                QCOMPARE(ran.err, QByteArray());
                break;
            }
            QCOMPARE(ran.err, QByteArray("tovan-count: no hi ha prou memòria\n"));
            QCOMPARE(ran.status, 1);
            ++failed;
        }
        // Without a failed run the loop would have tested nothing of the failure.
        QVERIFY(failed > 0);
    }

    // Under every limit of its address space from the lowest the loader
    // takes up to one that fits the request, the program either never
    // starts (the loader's own failure, status 127), or says in one Catalan
    // line that memory is short (status 1), or counts: never an abort, not
    // even where the C++ library had no memory for its exceptions.
    void every_memory_limit_ends_in_a_line_or_the_count()
    {
        // A sanitizer's shadow memory does not fit in any such limit.
        if (RunShell(QStringLiteral("ulimit -v 1048576 && exec \"$0\" --version")).status != 0)
            QSKIP("the program does not run under a limit of its address space");
        // One line a limit: the limit in KiB, the status, the error's first
        // line; up to the first limit that counts.
        const Ran ran = RunShell(
            QStringLiteral("err=$(mktemp) || exit; kb=2000; while [ $kb -lt 64000 ]; do"
                           "  out=$( (ulimit -v $kb && exec \"$0\" C 5 2) 2>\"$err\" ); status=$?;"
                           "  echo \"$kb $status $(head -n 1 \"$err\")\";"
                           "  [ $status = 0 ] && [ \"$out\" = 10 ] && break;"
                           "  kb=$((kb + 4)); done; rm -f \"$err\""));
        const QStringList lines = QString::fromUtf8(ran.out).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last().section(' ', 1, 1) == "0", qPrintable(lines.last()));
        int said = 0;
        for (const QString &line : lines) {
            const QString status = line.section(' ', 1, 1);
            const QString err = line.section(' ', 2);
            if (status == "127")
                continue; // the loader, before any of the program's code
            if (status == "1") {
                QCOMPARE(err, QStringLiteral("tovan-count: no hi ha prou memòria"));
                ++said;
                continue;
            }
            QVERIFY2(status == "0" && line == lines.last(), qPrintable(line));
        }
        QVERIFY(said > 0);
    }

    // Lists far too long to keep, streamed through a pipe.
    void long_lists_through_a_pipe()
    {
        // 10! is 3628800 lines, and the last is the ten letters in reverse. head closes the third
        // pipe after two of the 39916800 lines of P 11, which must end that list without a
        // message.
        const Ran ran = RunShell(QStringLiteral("\"$0\" list P 10 | wc -l; \"$0\" list P 10 | "
                                                "tail -n 1; \"$0\" list P 11 | head -n 2"));
        QCOMPARE(QString::fromUtf8(ran.err), QString());
        // Some versions of wc pad the number with blanks.
        QCOMPARE(QString::fromUtf8(ran.out).remove(' '),
                 QStringLiteral("3628800\njihgfedcba\nabcdefghijk\nabcdefghikj\n"));
    }
#endif
};

QTEST_GUILESS_MAIN(tst_Count)
#include "tst_count.moc"
