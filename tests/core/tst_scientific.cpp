#include "core/scientific.h"

#include <QTest>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace Tovan;

namespace {

std::string ByPrintf(double value)
{
    char buffer[scientificBufferSize];
    return {buffer, WriteScientificByPrintf(value, buffer)};
}

#if TOVAN_FLOAT_TO_CHARS
std::string ByToChars(double value)
{
    char buffer[scientificBufferSize];
    return {buffer, WriteScientificByToChars(value, buffer)};
}
#endif

// The exact decimal digits of a value (no leading zero) and the exponent of
// the first one, rounded to fifteen digits half to even by hand, as
// "d.dddddddddddddde+xx": the rounding worked out without either
// conversion under test.
std::string RoundedByHand(std::string digits, int exponent)
{
    if (digits.size() > 15) {
        const std::string rest = digits.substr(15);
        digits.resize(15);
        const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string::npos;
        bool up = rest.front() > '5' || (rest.front() == '5' && beyondHalf)
                  || (rest.front() == '5' && (digits.back() - '0') % 2 == 1);
        for (std::size_t i = 15; up && i-- > 0;) {
            up = digits[i] == '9';
            digits[i] = up ? '0' : static_cast<char>(digits[i] + 1);
        }
        if (up) { // 999… carried into a new digit
            digits.insert(digits.begin(), '1');
            digits.resize(15);
            ++exponent;
        }
    }
    digits.resize(15, '0');
    // Appended piece by piece: "literal" + std::string wakes GCC 12's false
    // -Wrestrict alarm.
    const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
    std::string text;
    text.append(digits, 0, 1).append(".").append(digits, 1).append(exponent < 0 ? "e-" : "e+");
    if (power.size() < 2)
        text.append("0");
    return text.append(power);
}

} // namespace

// The number texts of the web build go by snprintf, those of the native
// build by std::to_chars: the two must give the same digits for every
// double, ties, carries and subnormals included.
class tst_Scientific : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if !TOVAN_FLOAT_TO_CHARS
        QSKIP("this standard library has no std::to_chars for doubles to compare with");
#endif
    }

    void known_texts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1.0 << "1.00000000000000e+00";
        QTest::newRow("a tenth") << 0.1 << "1.00000000000000e-01";
        QTest::newRow("just below 24") << 23.999999999999996 << "2.40000000000000e+01";
        QTest::newRow("170!") << 7.257415615307994e306 << "7.25741561530799e+306";
        QTest::newRow("the largest double") << DBL_MAX << "1.79769313486232e+308";
        QTest::newRow("the least normal") << DBL_MIN << "2.22507385850720e-308";
        QTest::newRow("the least subnormal")
            << std::numeric_limits<double>::denorm_min() << "4.94065645841247e-324";
        QTest::newRow("the largest subnormal")
            << std::bit_cast<double>(std::uint64_t{0x000fffffffffffff}) << "2.22507385850720e-308";
        // Ties of the sixteenth digit, exactly representable: to the even digit.
        QTest::newRow("tie to even, down") << 100000000000002.5 << "1.00000000000002e+14";
        QTest::newRow("tie to even, up") << 100000000000003.5 << "1.00000000000004e+14";
        QTest::newRow("tie that carries to 1E+15") << 999999999999999.5 << "1.00000000000000e+15";
        QTest::newRow("just below that tie") << 999999999999999.375 << "9.99999999999999e+14";
        QTest::newRow("a negative value, as its magnitude") << -1234.5 << "1.23450000000000e+03";
        QTest::newRow("a three-digit exponent, negative") << 1e-100 << "1.00000000000000e-100";
    }

    void known_texts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ByPrintf(value)), text);
#if TOVAN_FLOAT_TO_CHARS
        QCOMPARE(QString::fromStdString(ByToChars(value)), text);
#endif
    }

    // Ties of the sixteenth digit, which only doubles from 1E+14 to 1.8E+16
    // can be: a fifteen-digit number and a half, or a sixteen- or
    // seventeen-digit whole number ending in 5 or 50; and their exact
    // neighbours a quarter or one away.
    void ties_round_to_the_even_digit()
    {
        std::mt19937_64 random(20270103);
        const auto check = [](double value, const std::string &digits, int exponent) {
            const std::string expected = RoundedByHand(digits, exponent);
            QCOMPARE(ByPrintf(value), expected);
#if TOVAN_FLOAT_TO_CHARS
            QCOMPARE(ByToChars(value), expected);
#endif
        };
        for (int i = 0; i < 20000; ++i) {
            // head.5 and head.25, head.75 beside it, from 1E+14 up.
            const std::uint64_t head = 100000000000000 + random() % 900000000000000;
            const std::string whole = std::to_string(head);
            check(static_cast<double>(head) + 0.5, whole + "5", 14);
            check(static_cast<double>(head) + 0.25, whole + "25", 14);
            check(static_cast<double>(head) + 0.75, whole + "75", 14);
            // head5 (below 2^53, so whole doubles one apart) and head50
            // (below 1.8E+16, even, two apart).
            const std::uint64_t small = 100000000000000 + random() % 800000000000000;
            for (const std::uint64_t tie :
                 {small * 10 + 5, (small % 80000000000000 + 100000000000000) * 100 + 50}) {
                const std::uint64_t step = tie % 2 == 0 ? 2 : 1;
                for (const std::uint64_t near : {tie - step, tie, tie + step}) {
                    QCOMPARE(static_cast<std::uint64_t>(static_cast<double>(near)), near);
                    const std::string digits = std::to_string(near);
                    check(static_cast<double>(near), digits, static_cast<int>(digits.size()) - 1);
                }
            }
        }
    }

    // Each of the 2,046 binades of normal doubles, and the subnormals, at
    // its least, its greatest and random significands; then random bit
    // patterns over the whole range: the same text by both conversions.
    void every_binade_and_random_doubles_agree()
    {
#if TOVAN_FLOAT_TO_CHARS
        std::mt19937_64 random(1074);
        const auto same = [](std::uint64_t bits) {
            const double value = std::bit_cast<double>(bits);
            if (!std::isfinite(value) || value == 0.0)
                return true;
            return ByPrintf(value) == ByToChars(value);
        };
        constexpr std::uint64_t significand = (std::uint64_t{1} << 52) - 1;
        for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
            const std::uint64_t binade = exponent << 52;
            for (const std::uint64_t low : {std::uint64_t{1}, significand, significand / 2})
                QVERIFY2(same(binade | low), qPrintable(QString::number(binade | low, 16)));
            for (int i = 0; i < 200; ++i) {
                const std::uint64_t bits = binade | (random() & significand);
                QVERIFY2(same(bits), qPrintable(QString::number(bits, 16)));
            }
        }
        for (int i = 0; i < 1000000; ++i) {
            const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
            QVERIFY2(same(bits), qPrintable(QString::number(bits, 16)));
        }
#endif
    }
};

QTEST_APPLESS_MAIN(tst_Scientific)
#include "tst_scientific.moc"
