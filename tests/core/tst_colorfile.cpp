/*
 * Checks both directions of the colour file, which holds a choice on its first line and an
 * alternative colour on its second. Format must give exact bytes, and Parse must read them back to
 * the same two numbers. Parse is then given files in other shapes: it takes blanks, signs and line
 * ends loosely, and leaves a number it can't read as an empty optional instead of failing.
 */
#include "core/colorfile.h"

#include <QTest>

#include <optional>

using Tovan::ColorFile::Content;

class tst_ColorFile : public QObject {
    Q_OBJECT

private slots:
    void writes_the_exact_bytes_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("alternative");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("red chosen") << 1 << 255 << QByteArray::fromHex("2031200D0A20323535200D0A");
        QTest::newRow("teal kept")
            << 0 << 0x00C0C000 << QByteArray::fromHex("2030200D0A203132363332303634200D0A");
        // A colour is written as a signed 32-bit number. 0x8000000F has its top bit set and
        // becomes -2147483648 + 15 = -2147483633; the minus sign takes the place of the blank that
        // stands before other numbers.
        QTest::newRow("system colour")
            << 0 << int(0x8000000Fu) << QByteArray(" 0 \r\n-2147483633 \r\n");
        // The lowest value has no positive counterpart in 32 bits, so negating it before writing
        // would overflow.
        QTest::newRow("lowest 32-bit value")
            << 1 << int(0x80000000u) << QByteArray(" 1 \r\n-2147483648 \r\n");
    }

    void writes_the_exact_bytes()
    {
        QFETCH(int, choice);
        QFETCH(int, alternative);
        QFETCH(QByteArray, bytes);
        const std::string written =
            Tovan::ColorFile::Format(static_cast<std::int16_t>(choice), alternative);
        QCOMPARE(QByteArray::fromStdString(written), bytes);
        // What is written reads back unchanged.
        const Content content = Tovan::ColorFile::Parse(written);
        QCOMPARE(content.choice, std::optional<std::int16_t>(choice));
        QCOMPARE(content.alternative, std::optional<std::int32_t>(alternative));
    }

    void reads_tolerantly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // -99 marks a number that must be missing, so no row can expect -99 as a value that was
        // read.
        QTest::addColumn<int>("choice");         // -99: none read
        QTest::addColumn<qint64>("alternative"); // -99: none read
        QTest::newRow("as written") << QByteArray(" 1 \r\n 255 \r\n") << 1 << qint64(255);
        QTest::newRow("LF line ends") << QByteArray(" 1 \n 255 \n") << 1 << qint64(255);
        QTest::newRow("no blanks") << QByteArray("1\r\n255\r\n") << 1 << qint64(255);
        QTest::newRow("no final line end") << QByteArray("1\n255") << 1 << qint64(255);
        QTest::newRow("many blanks and tabs")
            << QByteArray(" \t 0\t \n   255  ") << 0 << qint64(255);
        QTest::newRow("plus sign") << QByteArray("+1\n+255\n") << 1 << qint64(255);
        QTest::newRow("lines after the second ignored")
            << QByteArray("1\n255\n7\nabc\n") << 1 << qint64(255);
        QTest::newRow("rest of line 2 ignored") << QByteArray("1\n255 zz 9") << 1 << qint64(255);
        QTest::newRow("empty file") << QByteArray() << -99 << qint64(-99);
        QTest::newRow("only blanks") << QByteArray(1000, ' ') << -99 << qint64(-99);
        QTest::newRow("only line 1") << QByteArray(" 1 \r\n") << 1 << qint64(-99);
        QTest::newRow("line 1 without end") << QByteArray("1") << 1 << qint64(-99);
        // 32767 is the largest 16-bit number. When the first number fails, the second isn't
        // reported either, though 255 by itself would be valid.
        QTest::newRow("first beyond 16 bits") << QByteArray("32768\n255\n") << -99 << qint64(-99);
        QTest::newRow("first far beyond")
            << QByteArray("99999999999999999999999\n255\n") << -99 << qint64(-99);
        // One above the largest 32-bit number, 2147483647: the second number is dropped and the
        // first is kept.
        QTest::newRow("second beyond 32 bits") << QByteArray("1\n2147483648\n") << 1 << qint64(-99);
        // Parse checks that the number fits, not what it means: 7 is passed on, and limiting it to
        // 0..1 is left to the caller.
        QTest::newRow("first outside 0..1 still reads")
            << QByteArray("7\n255\n") << 7 << qint64(255);
        QTest::newRow("text") << QByteArray("abc\n255\n") << -99 << qint64(-99);
        QTest::newRow("both on one line") << QByteArray("1 255\n") << 1 << qint64(-99);
        QTest::newRow("empty line 2") << QByteArray("1\n\n255\n") << 1 << qint64(-99);
        QTest::newRow("lone CR") << QByteArray("1\r255\r") << 1 << qint64(-99);
        QTest::newRow("binary") << QByteArray::fromHex("00ff10e3c1") << -99 << qint64(-99);
    }

    void reads_tolerantly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, choice);
        QFETCH(qint64, alternative);
        const Content content = Tovan::ColorFile::Parse(bytes.toStdString());
        // Presence is compared first; the value is read after that only when there is one, since
        // an empty optional must not be dereferenced.
        QCOMPARE(content.choice.has_value(), choice != -99);
        if (content.choice)
            QCOMPARE(int(*content.choice), choice);
        QCOMPARE(content.alternative.has_value(), alternative != -99);
        if (content.alternative)
            QCOMPARE(qint64(*content.alternative), alternative);
    }
};

QTEST_APPLESS_MAIN(tst_ColorFile)
#include "tst_colorfile.moc"
