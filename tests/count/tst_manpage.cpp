// tovan-count's manual page as man shows it: the sections a reader looks
// for, and Catalan words never broken by English hyphenation, even in a
// narrow terminal.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// The page laid out by groff, UTF-8 in and out, lines of the given width,
// plain text without bold or underlining.
QString Rendered(int width)
{
    QProcess groff;
    groff.start(QStringLiteral("groff"),
                {"-k", "-man", "-Tutf8", "-P-cbou", QStringLiteral("-rLL=%1n").arg(width),
                 QStringLiteral(TOVAN_COUNT_MAN_PAGE)});
    if (!groff.waitForFinished(30000) || groff.exitCode() != 0)
        return {};
    return QString::fromUtf8(groff.readAllStandardOutput());
}

} // namespace

class tst_ManPage : public QObject {
    Q_OBJECT

private slots:
    void sections_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("holds"); // a text the section must carry
        QTest::newRow("exit status") << "ESTAT DE SORTIDA"
                                     << "canonada tancada";
        QTest::newRow("limits") << "LÍMITS"
                                << "133730 xifres";
        QTest::newRow("the whole count in a working") << "ORDRES"
                                                      << "tan llarg com sigui";
        QTest::newRow("worksheets") << "FULLS DE PETICIONS"
                                    << "línia buida";
        QTest::newRow("examples with a worksheet") << "EXEMPLES"
                                                   << "--file exercicis.txt";
        QTest::newRow("see also") << "VEGEU TAMBÉ"
                                  << "tovan(1)";
    }

    void sections()
    {
        QFETCH(QString, heading);
        QFETCH(QString, holds);
        const QString page = Rendered(200);
        const qsizetype start = page.indexOf(
            QRegularExpression("^" + heading + "$", QRegularExpression::MultilineOption));
        QVERIFY2(start >= 0, qPrintable(heading));
        // Up to the next heading, which starts a line with a capital.
        const QRegularExpression nextHeading(QStringLiteral("^\\p{Lu}"),
                                             QRegularExpression::MultilineOption);
        const QRegularExpressionMatch next = nextHeading.match(page, start + heading.size());
        const QString section =
            page.mid(start, next.hasMatch() ? next.capturedStart() - start : -1);
        // Justified lines stretch the blanks between words.
        QVERIFY2(section.simplified().contains(holds), qPrintable(section));
    }

    void no_word_is_hyphenated_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("40 columns") << 40;
        QTest::newRow("60 columns") << 60;
        QTest::newRow("80 columns") << 80;
    }

    void no_word_is_hyphenated()
    {
        QFETCH(int, width);
        const QString page = Rendered(width);
        QVERIFY(!page.isEmpty());
        // groff marks a hyphenation break with U+2010 at the end of the line.
        const QStringList broken =
            page.split('\n').filter(QRegularExpression(QStringLiteral("\\x{2010}$")));
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    }
};

QTEST_GUILESS_MAIN(tst_ManPage)
#include "tst_manpage.moc"
