// tovan-count's bash completion, as bash runs it: the words typed so far in,
// the words offered out.
#include "files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks a bash completion script by calling its function in a real, non-interactive shell, with
// the completion variables filled in by hand. Each table row pairs a partly typed command line
// with the exact reply expected. For each row the test makes a fresh folder holding one file,
// starts bash there, and compares the printed reply as an ordered list. The word lists below are
// therefore kept in the order the completion must offer them, not just as sets.
const QStringList sections{"V", "VR", "P", "PR", "C", "CR", "fila", "row"};
const QStringList modes{"passos", "steps", "llista", "list"};

} // namespace

// Qt Test pairs words_offered with words_offered_data by name and runs it once for each row, so
// renaming one means renaming the other.
class tst_Completion : public QObject {
    Q_OBJECT

private slots:
    void words_offered_data()
    {
        QTest::addColumn<QStringList>("typed"); // after "tovan-count"; the last is being typed
        QTest::addColumn<QStringList>("offered");
        // An empty last word stands for a cursor after a space: nothing to match yet, so
        // everything allowed at that position is expected.
        QTest::newRow("nothing yet")
            << QStringList{""}
            << sections + modes + QStringList{"--exact",    "-",      "--file",   "--enunciats",
                                              "--headings", "--help", "--version"};
        // Matching ignores case but the reply keeps the listed spelling, so "p" and "P" must give
        // the same three words.
        QTest::newRow("p in lower case") << QStringList{"p"} << QStringList{"P", "PR", "passos"};
        QTest::newRow("P in upper case") << QStringList{"P"} << QStringList{"P", "PR", "passos"};
        QTest::newRow("f for fila") << QStringList{"f"} << QStringList{"fila"};
        QTest::newRow("cr") << QStringList{"cr"} << QStringList{"CR"};
        QTest::newRow("R for row") << QStringList{"R"} << QStringList{"row"};
        QTest::newRow("an option") << QStringList{"--e"} << QStringList{"--exact", "--enunciats"};
        QTest::newRow("--exact not twice")
            << QStringList{"--exact", ""}
            << sections + modes + QStringList{"-", "--file", "--enunciats", "--headings"};
        // A single request takes no option but --exact, so once that is used even "--" has nothing
        // left to match.
        QTest::newRow("--exact not twice after the section")
            << QStringList{"--exact", "C", "5", "--"} << QStringList{};
        QTest::newRow("options after the section")
            << QStringList{"C", "5", "-"} << QStringList{"--exact"};
        QTest::newRow("no operand") << QStringList{"C", "5", ""} << QStringList{};
        QTest::newRow("only sections after --") << QStringList{"--", ""} << sections;
        QTest::newRow("l for llista and list") << QStringList{"l"} << QStringList{"llista", "list"};
        QTest::newRow("S for steps") << QStringList{"S"} << QStringList{"steps"};
        QTest::newRow("after steps, every section")
            << QStringList{"steps", ""}
            << sections + QStringList{"--exact", "-", "--file", "--enunciats", "--headings"};
        // Written out instead of built from sections, because both names of the row section, fila
        // and row, must be absent after list or llista.
        QTest::newRow("after list, no row")
            << QStringList{"--exact", "list", ""}
            << QStringList{"V",  "VR", "P",      "PR",          "C",
                           "CR", "-",  "--file", "--enunciats", "--headings"};
        QTest::newRow("after llista, no row")
            << QStringList{"llista", ""}
            << QStringList{"V",       "VR", "P",      "PR",          "C",         "CR",
                           "--exact", "-",  "--file", "--enunciats", "--headings"};
        QTest::newRow("after passos, every section")
            << QStringList{"passos", ""}
            << sections + QStringList{"--exact", "-", "--file", "--enunciats", "--headings"};
        QTest::newRow("no operand after passos") << QStringList{"passos", "C", ""} << QStringList{};
        QTest::newRow("a worksheet after a command")
            << QStringList{"list", "-"}
            << QStringList{"--exact", "-", "--file", "--enunciats", "--headings"};
        // The "-" has already chosen the worksheet, so neither a section nor --file may follow;
        // only the options remain.
        QTest::newRow("only the options after a command's worksheet")
            << QStringList{"passos", "-", ""}
            << QStringList{"--exact", "--enunciats", "--headings"};
        QTest::newRow("the file of a command's worksheet")
            << QStringList{"llista", "--file", "sh"} << QStringList{"sheet.txt"};
        QTest::newRow("no operand after a command")
            << QStringList{"steps", "C", ""} << QStringList{};
        // "st" would match steps if commands were still allowed here, so the empty reply shows
        // that the position rules them out.
        QTest::newRow("no command after the section") << QStringList{"C", "st"} << QStringList{};
        // Without the "--", the same "p" also offers passos; after it, only sections may match.
        QTest::newRow("a section after --") << QStringList{"--", "p"} << QStringList{"P", "PR"};
        QTest::newRow("no option after --") << QStringList{"--", "--e"} << QStringList{};
        QTest::newRow("nothing after the section after --")
            << QStringList{"--", "C", ""} << QStringList{};
        QTest::newRow("a sheet takes the options only")
            << QStringList{"-", ""} << QStringList{"--exact", "--enunciats", "--headings"};
        QTest::newRow("a sheet from a file takes the options only")
            << QStringList{"--file", "sheet.txt", ""}
            << QStringList{"--exact", "--enunciats", "--headings"};
        // --headings and --enunciats exclude each other as well as themselves: typing one removes
        // both, leaving --exact.
        QTest::newRow("headings not twice")
            << QStringList{"--headings", "-", ""} << QStringList{"--exact"};
        QTest::newRow("no headings for one request")
            << QStringList{"C", "5", "--"} << QStringList{"--exact"};
        QTest::newRow("the file of --file")
            << QStringList{"--file", "sh"} << QStringList{"sheet.txt"};
        QTest::newRow("nothing after --help") << QStringList{"--help", ""} << QStringList{};
    }

    void words_offered()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, offered);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The file-name rows complete "sh" to this file. It is empty because only its name
        // matters, and being alone in a new folder it is the only possible match.
        QVERIFY(WriteFile(folder.filePath("sheet.txt"), QByteArray()));
        QProcess bash;
        bash.setWorkingDirectory(folder.path());
        // After the shift, $# counts just the typed words. Since tovan-count takes index 0 of
        // COMP_WORDS, $# is also the index of the last one: for C, 5 and an empty word it is 3, in
        // an array of four.
        const QString script =
            QStringLiteral("source \"$1\"; shift; COMP_WORDS=(tovan-count \"$@\"); COMP_CWORD=$#; "
                           "_tovan_count; printf '%s\\n' \"${COMPREPLY[@]}\"");
        // With -c, the argument after the script becomes $0, so the extra "bash" is needed to make
        // the completion file $1 and the typed words follow from $2.
        bash.start(QStringLiteral("bash"),
                   QStringList{"-c", script, "bash", TOVAN_COMPLETION} + typed);
        QVERIFY(bash.waitForFinished(30000));
        QCOMPARE(bash.exitCode(), 0);
        const QString out = QString::fromUtf8(bash.readAllStandardOutput());
        // For an empty COMPREPLY printf still prints one line break; dropping empty parts turns
        // that into the empty list which the rows with no offers expect.
        QStringList words = out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(words, offered);
    }
};

QTEST_GUILESS_MAIN(tst_Completion)
#include "tst_completion.moc"
