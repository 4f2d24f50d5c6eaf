/*
 * Checks Tovan::WrapText on a table of texts, widths and expected results, handing it the text as
 * UTF-8 and a predicate that decodes a candidate line and compares its length with the width, so
 * the wrapper itself is never told the width.
 */
#include "core/textwrap.h"

#include <QTest>

class tst_TextWrap : public QObject {
    Q_OBJECT

private slots:
    // Widths in characters (code points).
    void lines_are_broken_to_fit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("fits") << "Valor exacte: 120" << 17 << "Valor exacte: 120";
        QTest::newRow("at blanks") << "Valor exacte: 120" << 13 << "Valor exacte:\n120";
        QTest::newRow("a long number within itself")
            << "Valor exacte: 1234567890123" << 13 << "Valor exacte:\n1234567890123";
        // The 20 digits are cut into 8, 8 and 4, since no blank lies within them.
        QTest::newRow("a number longer than a line") << "Valor exacte: 12345678901234567890" << 8
                                                     << "Valor\nexacte:\n12345678\n90123456\n7890";
        QTest::newRow("the text's own lines kept")
            << " 85       9\nValor exacte: 9 (arrodonit)" << 14
            << " 85       9\nValor exacte:\n9 (arrodonit)";
        QTest::newRow("accented letters are one character each")
            << "és arrodonit" << 2 << "és\nar\nro\ndo\nni\nt";
        // Not even one character fits in width 0, so here the wrapper has to put a character on a
        // line against the predicate's answer.
        QTest::newRow("one character at least") << "123" << 0 << "1\n2\n3";
        QTest::newRow("empty") << "" << 5 << "";
    }

    void lines_are_broken_to_fit()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, wrapped);
        // An accented letter takes two bytes in the std::string, so line.size() would count "és"
        // as 3; as a QString it is 2.
        const auto fits = [width](const std::string &line) {
            return QString::fromStdString(line).size() <= width;
        };
        QCOMPARE(QString::fromStdString(Tovan::WrapText(text.toStdString(), fits)), wrapped);
    }
};

QTEST_APPLESS_MAIN(tst_TextWrap)
#include "tst_textwrap.moc"
