// tovan-count's way out, with a stand-in for the system's streams: which
// path the text takes (wide characters to a console, the UTF-8 bytes to
// anything else), the blocks it is written in, and what a failed write ends
// in.
#include "count/command.h"
#include "count/terminal.h"

#include "files.h"

#include <QTest>

#include <cerrno>
#include <sstream>
#include <system_error>

using namespace Tovan::Count;

namespace {

// Stands in for the system's streams by keeping what it is given instead of writing it. A test
// sets the flags before the run and reads the text afterwards. Narrow and wide text are kept
// apart, so a test can also tell which path was taken.
struct FakeTerminal : Terminal {
    bool console = false;
    bool interactive = false;
    bool typed = false; // standard input typed at a terminal
    // Only writeBytes heeds this. writeWide succeeds whatever its value, so a test of failing
    // output must leave console false.
    int failure = 0;    // errno of every write to the output, 0 for none
    std::string bytes[2];
    std::u16string wide[2];
    int writes = 0; // to the output

    // Slot 0 is the output; any other stream lands in slot 1, where the tests look for messages.
    static int Index(Stream stream) { return stream == Stream::Output ? 0 : 1; }
    bool isConsole(Stream) const override { return console; }
    bool isInteractive(Stream) const override { return interactive; }
    bool typedInput() const override { return typed; }
    int writeBytes(Stream stream, std::string_view text) override
    {
        if (stream == Stream::Output) {
            // Counted before the failure is looked at, so a refused write counts too;
            // a_failed_write_stops_the_work relies on that.
            ++writes;
            if (failure != 0)
                return failure;
        }
        // A refused write has returned by now, so bytes[0] holds accepted text only. Messages in
        // slot 1 get through even while the output fails.
        bytes[Index(stream)] += text;
        return 0;
    }
    int writeWide(Stream stream, std::u16string_view text) override
    {
        if (stream == Stream::Output)
            ++writes;
        wide[Index(stream)] += text;
        return 0;
    }
};

// Standard input that gives its text, then fails as a system read fails.
class FailingInput : public std::streambuf {
public:
    FailingInput(std::string text, int error) : text(std::move(text)), error(error)
    {
        // The parameter has been moved from, hence this->text. The read pointers point into the
        // member, which must not change while the buffer is being read.
        setg(this->text.data(), this->text.data(), this->text.data() + this->text.size());
    }

protected:
    // The stream calls this only when the read area is used up, so the whole text is delivered
    // before the failure. It throws and never returns end of file, which keeps a broken read
    // distinct from a short input.
    int_type underflow() override
    {
        throw std::ios_base::failure("read", std::error_code(error, std::generic_category()));
    }

private:
    std::string text;
    int error;
};

// Goes through Main, the program's own entry, and returns its exit status. Without an input
// argument, standard input is empty and ends at once.
int Run(FakeTerminal &terminal, const std::vector<std::string> &arguments,
        const std::string &input = {})
{
    std::istringstream in(input);
    return Main(arguments, in, terminal);
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name plus _data, and QFETCH
// finds a column by its name and type. Each run makes its own FakeTerminal, so no row sees
// another's text or counts.
class tst_Terminal : public QObject {
    Q_OBJECT

private slots:
    void output_path_follows_the_stream_data()
    {
        QTest::addColumn<bool>("console");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("count to a console") << true << QStringList{"C", "5", "2"} << 0 << "10\n"
                                            << QString();
        QTest::newRow("count to a pipe") << false << QStringList{"C", "5", "2"} << 0 << "10\n"
                                         << QString();
        // The short usage, as a golden file beside the test.
        const QString usage = QString::fromUtf8(FileBytes(QStringLiteral(TOVAN_COUNT_USAGE)));
        // QVERIFY returns from this function when it fails, so the rows that quote the usage are
        // not added with a wrong expectation.
        QVERIFY(usage.startsWith(QStringLiteral("Ús: tovan-count")));
        const QString unknown = "tovan-count: secció desconeguda: «X»\n" + usage;
        QTest::newRow("accents and guillemets to a console")
            << true << QStringList{"X"} << 2 << QString() << unknown;
        QTest::newRow("accents and guillemets to a pipe")
            << false << QStringList{"X"} << 2 << QString() << unknown;
        // Here the accent comes from the argument rather than from the program's own text, so it
        // has to survive the way in as well as the way out.
        QTest::newRow("the user's own accents to a console")
            << true << QStringList{"Ç"} << 2 << QString()
            << "tovan-count: secció desconeguda: «Ç»\n" + usage;
    }

    void output_path_follows_the_stream()
    {
        QFETCH(bool, console);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        FakeTerminal terminal;
        terminal.console = console;
        std::vector<std::string> words;
        for (const QString &argument : arguments)
            words.push_back(argument.toStdString());
        QCOMPARE(Run(terminal, words), status);
        if (console) {
            // The path not taken must stay empty on both streams, otherwise text sent down both
            // would go unnoticed.
            QVERIFY(terminal.bytes[0].empty() && terminal.bytes[1].empty());
            QCOMPARE(QString::fromStdU16String(terminal.wide[0]), out);
            QCOMPARE(QString::fromStdU16String(terminal.wide[1]), err);
        } else {
            QVERIFY(terminal.wide[0].empty() && terminal.wide[1].empty());
            // The same bytes, UTF-8, whatever the locale.
            QCOMPARE(QByteArray::fromStdString(terminal.bytes[0]), out.toUtf8());
            QCOMPARE(QByteArray::fromStdString(terminal.bytes[1]), err.toUtf8());
        }
    }

    // A character split by the end of a block reaches the console whole.
    void a_character_across_two_blocks_stays_whole()
    {
        FakeTerminal terminal;
        terminal.console = true;
        {
            // The inner scope ends the stream and then the buffer before the terminal is examined,
            // so anything written as they go is counted too.
            TerminalBuffer buffer(terminal, Stream::Output);
            std::ostream out(&buffer);
            // One byte short of a block: the first byte of "ó" (C3) fills the block and the second
            // (B3) opens the next. The text is blockSize + 10 bytes long, hence the two writes
            // expected below.
            const std::string filler(TerminalBuffer::blockSize - 1, 'a');
            out << filler << "ó«€𝄞" << std::flush;
            QVERIFY(buffer.error() == 0);
        }
        const std::u16string expected =
            std::u16string(TerminalBuffer::blockSize - 1, u'a') + u"ó«€𝄞";
        QVERIFY(terminal.wide[0] == expected);
        QCOMPARE(terminal.writes, 2);
    }

    void utf8_to_utf16_data()
    {
        // The pending column is the number of bytes at the end that start a character but do not
        // finish it; they are reported, not replaced.
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QString>("utf16");
        QTest::addColumn<int>("pending");
        QTest::newRow("ASCII") << QByteArray("C 52 5") << QStringLiteral("C 52 5") << 0;
        QTest::newRow("two, three and four bytes")
            << QByteArray("\xC3\xB3\xC2\xAB\xE2\x82\xAC\xF0\x9D\x84\x9E")
            << QString::fromUtf8("ó«€𝄞") << 0;
        // E2 announces three bytes and only two have come. More input could complete the
        // character, so there is no U+FFFD yet and 2 bytes are left pending.
        QTest::newRow("unfinished at the end")
            << QByteArray("a\xE2\x82") << QStringLiteral("a") << 2;
        QTest::newRow("stray continuation")
            << QByteArray("a\x80z") << QStringLiteral("a\uFFFDz") << 0;
        // C0 can never start a character, and AF is then a stray continuation, so each gets its
        // own U+FFFD.
        QTest::newRow("overlong form")
            << QByteArray("\xC0\xAF") << QStringLiteral("\uFFFD\uFFFD") << 0;
        // After ED the second byte may go no higher than 9F. A0 breaks the sequence at once, and
        // the three bytes are replaced one by one.
        QTest::newRow("surrogate")
            << QByteArray("\xED\xA0\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD") << 0;
        // F4 allows a second byte up to 8F only, so 90 is refused and four replacements result.
        QTest::newRow("beyond U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD") << 0;
        // E2 82 is a valid beginning cut short by "z": the two bytes together give one U+FFFD, and
        // "z" is kept.
        QTest::newRow("broken before the end")
            << QByteArray("\xE2\x82z") << QStringLiteral("\uFFFDz") << 0;
    }

    void utf8_to_utf16()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QString, utf16);
        QFETCH(int, pending);
        // No row expects 99, so a call that failed to set the count would show.
        std::size_t left = 99;
        const std::u16string text = Utf16(utf8.toStdString(), left);
        QCOMPARE(QString::fromStdU16String(text), utf16);
        QCOMPARE(left, std::size_t(pending));
    }

    // A mixed sheet read from a file or a pipe is read ahead and headed from
    // its first line; typed at a terminal, each line is answered as it
    // comes, and the answers are headed from the line that mixes them.
    void a_typed_sheet_is_not_read_ahead_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("out");
        QTest::newRow("from a pipe")
            << false << "1. C5,2\n10\n\n2. P2\nP2 = 2! = 2·1 = 2\n\n3. C5,2\n10\n";
        // The first answer has already gone out bare when the second line mixes the sheet.
        // Headings therefore start at 2, still counting the first request.
        QTest::newRow("typed") << true << "10\n\n2. P2\nP2 = 2! = 2·1 = 2\n\n3. C5,2\n10\n";
    }

    void a_typed_sheet_is_not_read_ahead()
    {
        QFETCH(bool, typed);
        QFETCH(QString, out);
        FakeTerminal terminal;
        // interactive stays false in both rows, so the difference in the answers comes from
        // typedInput alone.
        terminal.typed = typed;
        QCOMPARE(Run(terminal, {"-"}, "C 5 2\npassos P 2\nC 5 2\n"), 0);
        QCOMPARE(QString::fromStdString(terminal.bytes[0]), out);
    }

    // A worksheet's output goes out in blocks, not a write per line.
    void a_worksheet_is_written_in_blocks()
    {
        FakeTerminal terminal;
        std::string sheet;
        for (int i = 0; i < 20000; ++i)
            sheet += "C 52 5\n";
        QCOMPARE(Run(terminal, {"-"}, sheet), 0);
        // Each answer is 2598960 and a newline, 8 bytes, so 160000 in all.
        QCOMPARE(terminal.bytes[0].size(), std::size_t(20000 * 8));
        // Division rounded up: every block is full except perhaps the last. A block size of 65536,
        // for example, would give 3 writes.
        const int blocks = int((terminal.bytes[0].size() + TerminalBuffer::blockSize - 1)
                               / TerminalBuffer::blockSize);
        QCOMPARE(terminal.writes, blocks);
    }

    // Someone typing requests at a terminal sees each answer at once.
    void a_terminal_gets_each_line_as_it_comes_data()
    {
        QTest::addColumn<bool>("console");
        QTest::newRow("terminal") << false;
        QTest::newRow("console") << true;
    }

    void a_terminal_gets_each_line_as_it_comes()
    {
        QFETCH(bool, console);
        FakeTerminal terminal;
        terminal.interactive = true;
        terminal.console = console;
        QCOMPARE(Run(terminal, {"-"}, "C 52 5\nrow 2\nP 3\n"), 0);
        // One write for each of the three answers, though together they are far smaller than a
        // block.
        QCOMPARE(terminal.writes, 3);
        const QString out = console ? QString::fromStdU16String(terminal.wide[0])
                                    : QString::fromStdString(terminal.bytes[0]);
        QCOMPARE(out, QStringLiteral("2598960\n1\t2\t1\n6\n"));
    }

    void a_failed_write_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("full disk") << ENOSPC << QStringList{"C", "5", "2"} << QString() << 1
                                   << QStringLiteral("tovan-count: no s'ha pogut escriure la "
                                                     "sortida: no queda espai al disc\n");
        QTest::newRow("closed descriptor")
            << EBADF << QStringList{"--help"} << QString() << 1
            << QStringLiteral("tovan-count: no s'ha pogut escriure la sortida: el descriptor és "
                              "tancat\n");
        // The reader has gone: nothing to tell it.
        QTest::newRow("closed pipe")
            << EPIPE << QStringList{"--exact", "row", "2000"} << QString() << 1 << QString();
        // The failed write alone would end in 1, but the malformed line's 2 prevails. Its message
        // also comes first, as the answer to the second line is written later.
        QTest::newRow("a malformed line keeps its status")
            << ENOSPC << QStringList{"-"} << QStringLiteral("X\nC 5 2\n") << 2
            << QStringLiteral("tovan-count: línia 1: secció desconeguda: «X»\n"
                              "tovan-count: no s'ha pogut escriure la sortida: no queda espai al "
                              "disc\n");
    }

    void a_failed_write()
    {
        QFETCH(int, error);
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(int, status);
        QFETCH(QString, err);
        FakeTerminal terminal;
        terminal.failure = error;
        std::vector<std::string> words;
        for (const QString &argument : arguments)
            words.push_back(argument.toStdString());
        QCOMPARE(Run(terminal, words, input.toStdString()), status);
        QCOMPARE(QString::fromStdString(terminal.bytes[1]), err);
    }

    // A read of standard input that fails part way: what was read is
    // counted, then one line names the cause, and the status is 2.
    void a_failed_read_of_standard_input()
    {
        FakeTerminal terminal;
        // The last "P" has no newline when the read fails. It must be neither answered nor
        // reported as malformed: only 10 and 6 come out, and the read error is the sole message.
        FailingInput input("C 5 2\nP 3\nP", EIO);
        std::istream in(&input);
        // Main is called directly because Run reads from a string, which cannot fail part way.
        QCOMPARE(Main({"-"}, in, terminal), 2);
        QCOMPARE(QString::fromStdString(terminal.bytes[0]), QStringLiteral("10\n6\n"));
        QCOMPARE(QString::fromStdString(terminal.bytes[1]),
                 QStringLiteral("tovan-count: no es pot llegir l'entrada estàndard: error "
                                "d'entrada i sortida del dispositiu\n"));
    }

    // After a failed write nothing more is tried: a long sheet stops.
    void a_failed_write_stops_the_work()
    {
        FakeTerminal terminal;
        terminal.failure = ENOSPC;
        std::string sheet;
        // Row 300 has 301 numbers, so the sheet's answers overflow a block long before its end,
        // and the failure comes while most lines are still waiting.
        for (int i = 0; i < 20000; ++i)
            sheet += "--exact row 300\n";
        QCOMPARE(Run(terminal, {"-"}, sheet), 1);
        // A single attempt: neither the remaining lines nor the closing flush may try the output
        // again.
        QCOMPARE(terminal.writes, 1);
    }
};

// No application object is created; these tests run no event loop and need none.
QTEST_APPLESS_MAIN(tst_Terminal)
#include "tst_terminal.moc"
