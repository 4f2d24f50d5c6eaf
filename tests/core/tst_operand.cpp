/*
 * Checks both directions of the text handling: ConvertOperand, which reads text into a 16-bit
 * integer, and NumberText, which writes a number out again. The data-driven tests work in pairs:
 * Qt Test runs the slot ending in _data first, then the slot of the same name once for each row
 * added. The conversion rows are sorted by outcome, into a value, a ConversionError or an
 * OverflowError, so a text that changes from one kind of outcome to another fails its row.
 */
#include "core/formulas.h"
#include "core/numbertext.h"
#include "core/operand.h"

#include <QTest>

#include <cmath>

using namespace Tovan;

class tst_Operand : public QObject {
    Q_OBJECT

private slots:
    void whole_numbers_convert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "5" << 5;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("blanks around") << " \t 12 \t" << 12;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("16-bit top") << "32767" << 32767;
        QTest::newRow("zero") << "0" << 0;
        // The range is judged by the value and not by the length: nine and ten digits still give
        // 32767 here, because the leading zeros add nothing.
        QTest::newRow("nine digits with leading zeros") << "000032767" << 32767;
        QTest::newRow("ten digits with leading zeros") << "0000032767" << 32767;
        QTest::newRow("16-bit bottom") << "-32768" << -32768;
        QTest::newRow("negative zero") << "-0" << 0;
        QTest::newRow("a copied cell, LF") << "10\n" << 10;
        QTest::newRow("a copied cell, CR LF") << "10\r\n" << 10;
        QTest::newRow("a copied cell, CR") << "10\r" << 10;
        // Blanks may stand before the closing line break but not after it: this text gives 10,
        // while "5\n " is among the texts refused below.
        QTest::newRow("blanks, then a line break") << " 10 \t\n" << 10;
    }

    void whole_numbers_convert()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(int(ConvertOperand(text.toStdString())), value);
    }

    void other_texts_do_not_convert_data()
    {
        QTest::addColumn<QString>("text");
        // The last text has far more digits than 16 bits can hold, but its trailing x makes it no
        // number at all, so a ConversionError is expected and not an OverflowError.
        for (const char *text :
             {"", "   ", "abc", "5.5", "1e3", "0x10", "&H10", "5 5", "1,000", "--5", "+-5", "-",
              "+", "5-", "- 5", "\xd9\xa3", "99999999999999999999x"})
            QTest::newRow(qPrintable(QStringLiteral("[%1]").arg(QString::fromUtf8(text))))
                << QString::fromUtf8(text);
        // A line break stays out of the number, and only one ends it.
        for (const char *text : {"\n5", "\n", "5\n\n", "5\n6", "5\n ", "5\r\r"})
            QTest::newRow(qPrintable(QStringLiteral("[%1]").arg(QString::fromUtf8(text))))
                << QString::fromUtf8(text);
    }

    void other_texts_do_not_convert()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(ConversionError, ConvertOperand(text.toStdString()));
    }

    void values_outside_16_bits_overflow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("just above 16 bits") << "32768";
        QTest::newRow("just below 16 bits") << "-32769";
        QTest::newRow("40000") << "40000";
        QTest::newRow("nine digits") << "999999999";
        QTest::newRow("32-bit top") << "2147483647";
        // From this row on the values leave 32 bits too, and the 30 digits of the last row leave
        // 64 bits. Digits gathered without a limit would wrap round, perhaps back into range.
        QTest::newRow("above 32 bits") << "2147483648";
        QTest::newRow("below 32 bits") << "-2147483649";
        QTest::newRow("very many digits") << "123456789012345678901234567890";
    }

    void values_outside_16_bits_overflow()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(OverflowError, ConvertOperand(text.toStdString()));
    }

    void number_text_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // A number that is not negative starts with a blank, in the place where a minus sign would
        // stand.
        QTest::newRow("whole") << 20.0 << " 20";
        QTest::newRow("V(32767,2)") << 1073643522.0 << " 1073643522";
        QTest::newRow("C(24,23) rounds to 24") << 23.999999999999996 << " 24";
        QTest::newRow("C(23,21) rounds to 253") << 253.00000000000003 << " 253";
        // The text holds at most 15 significant digits. Here 14 of them stand before the point, so
        // one is left for the fraction and .0625 becomes .1.
        QTest::newRow("C(83,71) keeps a fraction") << 96851050941060.0625 << " 96851050941060.1";
        QTest::newRow("zero") << 0.0 << " 0";
        QTest::newRow("negative zero") << -0.0 << " 0";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("below one") << 0.015625 << " 0.015625";
        QTest::newRow("largest plain") << 999999999999999.0 << " 999999999999999";
        // The form is chosen after rounding: the value lies below 1E+15, but its 15 digits round
        // up to it.
        QTest::newRow("rounds up into exponent form") << 999999999999999.9 << " 1E+15";
        QTest::newRow("1e15") << 1e15 << " 1E+15";
        QTest::newRow("1.5e15") << 1.5e15 << " 1.5E+15";
        QTest::newRow("170!") << 7.257415615307994e306 << " 7.25741561530799E+306";
        QTest::newRow("2^1023") << std::ldexp(1.0, 1023) << " 8.98846567431158E+307";
    }

    void number_text()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(NumberText(value)), text);
        // Appended after what the text holds.
        std::string appended = "count:";
        AppendNumberText(appended, value);
        QCOMPARE(QString::fromStdString(appended), QStringLiteral("count:") + text);
    }

    // Where plain digits end, as a count's text decides it without writing
    // the digits.
    void exponent_form_begins_where_number_text_uses_it()
    {
        // Each edge is tested with its closest neighbours: eight steps down, then 16 values going
        // up. Just below 1E+15 one step is 0.125, so the values around it run from 999999999999999
        // to 1000000000000000.875 and cross the change of form.
        for (const double edge : {999999999999999.5, 1e15, 1e14, 99999999999999.95, 1e16}) {
            double value = edge;
            for (int step = 0; step < 8; ++step)
                value = std::nextafter(value, 0.0);
            for (int step = 0; step < 16; ++step, value = std::nextafter(value, 1e300))
                QCOMPARE(InExponentForm(value), NumberText(value).find('E') != std::string::npos);
        }
    }

    void number_text_of_16_bit_integers()
    {
        QCOMPARE(NumberText(std::int16_t{3}), std::string(" 3"));
        QCOMPARE(NumberText(std::int16_t{0}), std::string(" 0"));
        // The magnitude 32768 does not fit 16 bits, so negating the value in its own type before
        // writing the digits would not work.
        QCOMPARE(NumberText(std::int16_t{-32768}), std::string("-32768"));
    }
};

QTEST_APPLESS_MAIN(tst_Operand)
#include "tst_operand.moc"
