#include "count/command.h"

#include "core/exactengine.h"
#include "core/exactvalues.h"
#include "core/working.h"
#include "count/messages.h"
#include "count/stepsandlists.h"
#include "count/terminal.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

namespace Tovan::Count {

namespace {

// How the counts of one request are laid out.
enum class Layout {
    CommandLine, // a row takes one line per i: i, a tab and C(n,i)
    SheetLine,   // every request takes exactly one line: a row's counts tab-separated
};

// One request as tovan-count runs it: its operands' words, and what to
// print of it.
struct Job {
    std::span<const std::string_view> operands; // of the words read, while the job runs
    bool exact = false;
    Layout layout = Layout::CommandLine;
    Mode mode = Mode::Count; // steps and list: the working or the arrangements instead
    std::string line;        // room for an output line, kept from one request to the next
    Operands values;         // the operands converted, in room kept from one request to the next
    Outcome outcome;         // the last request's, its texts in room kept for the next
};

// The text written to out as ostream::write writes it, without its checks
// of the stream for each line: a worksheet writes many short lines.
void Write(std::ostream &out, std::string_view text)
{
    const auto size = static_cast<std::streamsize>(text.size());
    if (out.rdbuf()->sputn(text.data(), size) != size)
        out.setstate(std::ios::badbit);
}

// Why a request was refused, as a terminal shows it without the program's
// name; nothing when the request succeeded and wrote its counts.
using Refusal = std::optional<std::string>;

// The window's warning on one line: its title, then its text, whose line
// breaks (a carriage return, with blanks that only align the box's second
// line) become single blanks.
std::string OneLine(const Warning &warning)
{
    std::string text = warning.title + ": ";
    bool blank = false;
    for (const char c : warning.message) {
        if (c == '\r' || c == ' ' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && text.back() != ' ')
            text += ' ';
        blank = false;
        text += c;
    }
    return text;
}

// A request whose operands passed, refused for the limit its count met.
std::string OverLimit(const Outcome &outcome)
{
    return outcome.cause == Cause::IntegerStep ? Messages::IntegerLimit(outcome.warning->title)
                                               : Messages::DoubleLimit(outcome.warning->title);
}

// The text of a result box without the one blank that stands for its sign.
std::string_view WithoutSignBlank(std::string_view text)
{
    if (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// The words of a request as its section reads them: m first, n last, the
// parts between; views of the words, nothing copied. The usage has checked
// how many there are.
OperandViews TextsOf(const Reads &reads, std::span<const std::string_view> words)
{
    OperandViews texts;
    std::size_t first = 0;
    std::size_t last = words.size();
    if (reads.m && first != last)
        texts.m = words[first++];
    if (reads.n && first != last)
        texts.n = words[--last];
    if (reads.parts)
        texts.parts = words.subspan(first, last - first);
    return texts;
}

// A listing, such as the row: its lines are the counts of another section.
bool Lists(const SectionRule &rule)
{
    return rule.lineSection.has_value();
}

// A row listed as a worksheet's line, its counts joined by tabs as they
// come: one string, and one write, for the whole row.
class SheetRowLine : public BinomialRowList {
public:
    std::string text;

    void clear() override { text.clear(); }
    void setHeightTwips(std::int16_t) override {}
    void append(RowLine line) override
    {
        if (line.index > 0)
            text.push_back('\t');
        text.append(line.countText);
    }
    void expect(std::size_t count) override { text.reserve(count * 24); }
};

// The row's counts go out in blocks of about this size.
constexpr std::size_t rowBlock = 1 << 16;

// The row's counts, a line per i or, in a worksheet, one line of them all.
Refusal RunListing(const SectionRule &rule, const OperandViews &texts, Job &job,
                   CalculatorState &state, std::ostream &out)
{
    const bool sheet = job.layout == Layout::SheetLine;
    static_assert(lastPlainRow <= Exact::lastShortRow);
    const int shortest = job.exact ? Exact::lastShortRow : lastPlainRow;
    if (sheet && state.OperandN >= 0 && state.OperandN <= shortest) {
        // A short row's line formed at once, without a call per count; a
        // double row that shows plain digits only is the same line.
        std::string &line = job.line;
        line.clear();
        Exact::AppendShortRow(state.OperandN, '\t', line);
        line.push_back('\n');
        Write(out, line);
        return std::nullopt;
    }
    if (job.exact) {
        // Written as it is formed, a block at a time: a long row needs no
        // memory for the whole, and a short one is one write.
        std::string lines;
        auto write = [&] {
            out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            lines.clear();
            return out.good();
        };
        std::size_t i = 0;
        ExactBinomialRow(state.OperandN, [&](std::string_view count) {
            if (sheet)
                lines.append(i == 0 ? "" : "\t").append(count);
            else
                lines.append(RowTableLine(std::to_string(i), count));
            ++i;
            return lines.size() < rowBlock || write();
        });
        if (sheet)
            lines.push_back('\n');
        write();
        return std::nullopt;
    }
    // A row that fails part way has listed some lines; none is printed.
    if (!sheet) {
        RowLines row;
        if (const Outcome outcome = Request(rule, texts, state, job.values, {nullptr, &row});
            outcome.warning)
            return OverLimit(outcome);
        out << RowAsTable(row.lines);
        return std::nullopt;
    }
    SheetRowLine row;
    if (const Outcome outcome = Request(rule, texts, state, job.values, {nullptr, &row});
        outcome.warning)
        return OverLimit(outcome);
    row.text.push_back('\n');
    Write(out, row.text);
    return std::nullopt;
}

// One request of a section, by its entry in the table: the count, the
// exact count, the working or the arrangements.
Refusal RunRequest(const SectionRule &rule, Job &job, std::ostream &out)
{
    CalculatorState state;
    const OperandViews texts = TextsOf(rule.reads, job.operands);
    if (Lists(rule)) {
        const Outcome checked = CheckRequest(rule, texts, state, job.values);
        if (checked.warning)
            return OneLine(*checked.warning);
        if (job.mode == Mode::Steps) {
            PrintStepsOrList(job.mode, rule, job.values, checked, job.line, out);
            return std::nullopt;
        }
        return RunListing(rule, texts, job, state, out);
    }
    const bool exact = job.exact && job.mode == Mode::Count;
    if (exact) {
        // The exact count alone: only the operands' checks stand in its
        // way, never the double count, which is not formed.
        const Outcome checked = CheckRequest(rule, texts, state, job.values);
        if (checked.warning)
            return OneLine(*checked.warning);
        std::string &line = job.line;
        line.clear();
        AppendExactCount(rule, job.values, line);
        line.push_back('\n');
        Write(out, line);
        return std::nullopt;
    }
    // A working goes by the exact count: formed once, with the request.
    static const ExactValues exactEngine;
    Request(rule, texts, state, job.values,
            {job.mode == Mode::Steps ? &exactEngine : nullptr, nullptr}, job.outcome);
    const Outcome &outcome = job.outcome;
    if (outcome.cause == Cause::Operands)
        return OneLine(*outcome.warning);
    if (job.mode != Mode::Count) {
        PrintStepsOrList(job.mode, rule, job.values, outcome, job.line, out);
        return std::nullopt;
    }
    if (outcome.warning)
        return OverLimit(outcome);
    // One write for the line.
    std::string &line = job.line;
    line.assign(WithoutSignBlank(outcome.resultText)).push_back('\n');
    Write(out, line);
    return std::nullopt;
}

// The commands that the first word names, one for each section of the
// table, named and read as the table says. Each runs one request.
struct Command {
    const SectionRule *rule;
    std::string_view otherName; // the Catalan word, where the name is English
    std::string_view operands;  // as the usage names them
    std::size_t fewestOperands;
    // PR takes any number of parts, as the window's list does; a tenth part
    // ends in the section's warning, not in a usage error.
    std::size_t mostOperands;

    std::string_view name() const { return rule->name; }
    // A listing, such as the row: nothing to list of its own.
    bool lists() const { return Lists(*rule); }
};

constexpr std::size_t any = std::numeric_limits<std::size_t>::max();

Command CommandOf(const SectionRule &rule)
{
    const Reads &reads = rule.reads;
    const std::size_t fewest =
        std::size_t{reads.m} + std::size_t{reads.parts} + std::size_t{reads.n};
    return {&rule, Lists(rule) ? Messages::rowWord : "",
            Messages::OperandsUsage(reads.m, reads.parts, reads.n), fewest,
            reads.parts ? any : fewest};
}

using Commands = std::vector<Command>;

Commands CommandsOf(SectionTable table)
{
    Commands commands;
    for (const SectionRule &rule : table)
        commands.push_back(CommandOf(rule));
    return commands;
}

// ASCII only, so that no locale decides what matches.
bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

// The command and its operands from the words of a request (the section
// first), or what is wrong with them.
struct Parsed {
    const Command *command = nullptr;
    std::span<const std::string_view> operands; // of the words parsed
    std::string wrong;                          // empty when the words name a request
};

Parsed Parse(const Commands &commands, std::span<const std::string_view> words)
{
    Parsed parsed;
    if (words.empty()) {
        parsed.wrong = Messages::MissingSection();
        return parsed;
    }
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command &c) {
        return SameNameIgnoringCase(c.name(), words.front())
               || (!c.otherName.empty() && SameNameIgnoringCase(c.otherName, words.front()));
    });
    if (command == commands.end()) {
        parsed.wrong = Messages::UnknownSection(words.front());
        return parsed;
    }
    parsed.operands = words.subspan(1);
    if (parsed.operands.size() < command->fewestOperands
        || parsed.operands.size() > command->mostOperands) {
        // In the user's word for it.
        const bool other = SameNameIgnoringCase(command->otherName, words.front());
        parsed.wrong =
            Messages::SectionTakes(other ? command->otherName : command->name(), command->operands);
        return parsed;
    }
    parsed.command = &*command;
    return parsed;
}

// Where the words of a request come from.
enum class Place {
    CommandLine, // options anywhere, and those of the program as a whole
    SheetLine,   // --exact and the mode's word, first, as a command line has them
};

// The options and the words of a request, read once for the command line
// and for each line of a worksheet alike.
// ReadOptions makes each field as new for every line: a field added here is
// reset there too.
struct Options {
    bool exact = false;
    std::optional<std::string> headings; // --enunciats or --headings, as given
    std::optional<Mode> mode;            // the mode's word, if the words name one
    std::vector<std::string_view> words; // the section and its operands, views of the words read
    bool help = false;                   // the usage, and nothing else
    bool version = false;                // the version, and nothing else
    bool fromInput = false;              // a worksheet from standard input ("-")
    std::optional<std::string> sheet;    // a worksheet from a file (--file)
    std::string wrong;                   // empty when the options are right
};

// Into options, whose room for words a worksheet keeps from one line to the
// next.
void ReadOptions(std::span<const std::string_view> words, Place place, Options &options)
{
    // Each field made as new, the words' room kept: a line costs no more
    // than its words.
    options.exact = false;
    options.headings.reset();
    options.mode.reset();
    options.words.clear();
    options.help = false;
    options.version = false;
    options.fromInput = false;
    options.sheet.reset();
    options.wrong.clear();
    if (place == Place::SheetLine) {
        // A worksheet's line has one option, first; the rest are its words.
        if (!words.empty() && words.front() == "--exact") {
            options.exact = true;
            words = words.subspan(1);
        }
        options.words.assign(words.begin(), words.end());
    }
    bool optionsEnded = false;
    for (auto word = words.begin(); place == Place::CommandLine && word != words.end(); ++word) {
        // Operands may begin with "-" (a negative number); options begin
        // with "--", or are one of the few short ones.
        if (optionsEnded) {
            options.words.push_back(*word);
        } else if (*word == "--exact") {
            options.exact = true;
        } else if (*word == "--") {
            optionsEnded = true;
        } else if (*word == "--enunciats" || *word == "--headings") {
            options.headings = std::string(*word);
        } else if (*word == "--help" || *word == "-h" || *word == "/?") {
            options.help = true;
            return;
        } else if (*word == "--version" || *word == "-V") {
            options.version = true;
            return;
        } else if (*word == "-") {
            options.fromInput = true;
        } else if (*word == "--file") {
            if (++word == words.end()) {
                options.wrong = Messages::MissingFileOfFile();
                return;
            }
            options.sheet = std::string(*word);
        } else if (word->rfind("--", 0) == 0) {
            options.wrong = Messages::UnknownOption(*word);
            return;
        } else {
            options.words.push_back(*word);
        }
    }
    if (!options.words.empty())
        if ((options.mode = ModeNamed(options.words.front())))
            options.words.erase(options.words.begin());
    // On a worksheet's line an option comes before the section or not at all.
    if (place == Place::SheetLine && !options.words.empty()
        && options.words.front().rfind("--", 0) == 0)
        options.wrong = Messages::UnknownOption(options.words.front());
}

Options ReadOptions(std::span<const std::string_view> words, Place place)
{
    Options options;
    ReadOptions(words, place, options);
    return options;
}

int WrongCommand(std::ostream &err, const std::string &reason)
{
    err << Messages::prefix << reason << '\n' << Messages::shortUsage;
    return exitWrongCommand;
}

bool SeparatesWords(char c)
{
    // Most bytes are above both: one comparison for them.
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t');
}

// The words of a line into words, views of the line, in room that a
// worksheet keeps from one line to the next.
void SplitWords(std::string_view line, std::vector<std::string_view> &words)
{
    words.clear();
    const char *at = line.data();
    const char *const end = at + line.size();
    while (true) {
        while (at != end && SeparatesWords(*at))
            ++at;
        if (at == end)
            return;
        const char *const start = at;
        while (at != end && !SeparatesWords(*at))
            ++at;
        words.emplace_back(start, static_cast<std::size_t>(at - start));
    }
}

// How one line of a worksheet was read.
enum class LineRead { Line, TooLong, End };

// The bytes of a sheet, taken from its buffer a block at a time: a byte at
// a time costs more than the requests of a short line. Only what the buffer
// holds or can give without waiting is taken at once, so that a sheet typed
// line by line is answered line by line.
class SheetBytes {
public:
    explicit SheetBytes(std::streambuf &sheet) : sheet(sheet) {}

    // Reads the next line of the sheet into line, a view of the bytes held
    // or of held, until the next line is read; without its line break (LF,
    // or CR LF as a sheet saved on Windows has it). A line longer than
    // Messages::longestLine is TooLong as soon as a byte passes the bound,
    // so that its message comes at once even for a line that never ends;
    // the rest of it is for SkipLine. Memory stays bounded whatever the
    // input. A failed read throws the std::ios_base::failure of the
    // stream's buffer.
    LineRead ReadLine(std::string_view &view, std::string &line)
    {
        line.clear();
        // Most lines lie whole in the bytes held: a view of them, no copy.
        if (next != end) {
            const char *const from = block.get() + next;
            const auto *const lineBreak =
                static_cast<const char *>(std::memchr(from, '\n', end - next));
            if (lineBreak != nullptr
                && static_cast<std::size_t>(lineBreak - from) <= Messages::longestLine) {
                view = std::string_view(from, static_cast<std::size_t>(lineBreak - from));
                next += view.size() + 1;
                if (!view.empty() && view.back() == '\r')
                    view.remove_suffix(1);
                return LineRead::Line;
            }
        }
        while (true) {
            if (next == end && !Fill()) {
                if (line.empty())
                    return LineRead::End;
                break;
            }
            const char *const from = block.get() + next;
            const std::size_t held = end - next;
            const auto *const lineBreak = static_cast<const char *>(std::memchr(from, '\n', held));
            const std::size_t taken = lineBreak != nullptr ? lineBreak - from : held;
            // One byte more than the longest line, for a CR before the LF.
            const std::size_t size = line.size() + taken;
            const char lastByte = taken > 0 ? from[taken - 1] : line.empty() ? '\0' : line.back();
            if (size > Messages::longestLine + 1
                || (size == Messages::longestLine + 1 && lastByte != '\r')) {
                // The bytes held are all of the long line's, up to its
                // break if they hold it.
                next = lineBreak != nullptr ? lineBreak + 1 - block.get() : end;
                restOfLongLine = lineBreak == nullptr;
                return LineRead::TooLong;
            }
            line.append(from, taken);
            if (lineBreak != nullptr) {
                next += taken + 1;
                break;
            }
            next = end;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        view = line;
        return LineRead::Line;
    }

    // The rest of a line that was too long, up to its line break, if it was
    // not read with it.
    void SkipLine()
    {
        while (std::exchange(restOfLongLine, false)) {
            if (next == end && !Fill())
                return;
            const char *const from = block.get() + next;
            const auto *const lineBreak =
                static_cast<const char *>(std::memchr(from, '\n', end - next));
            next = lineBreak != nullptr ? lineBreak + 1 - block.get() : end;
            restOfLongLine = lineBreak == nullptr;
        }
    }

private:
    // The next bytes into the block, once those held are all read; false
    // at the sheet's end.
    bool Fill()
    {
        next = 0;
        end = 0;
        const std::streamsize ready = sheet.in_avail();
        if (ready > 0) {
            const std::streamsize got =
                sheet.sgetn(block.get(), std::min(ready, static_cast<std::streamsize>(blockSize)));
            end = static_cast<std::size_t>(std::max<std::streamsize>(got, 0));
            if (end > 0)
                return true;
        }
        // Nothing ready: one byte, waited for.
        const int c = sheet.sbumpc();
        if (c == std::streambuf::traits_type::eof())
            return false;
        block[0] = static_cast<char>(c);
        end = 1;
        return true;
    }

    std::streambuf &sheet;
    static constexpr std::size_t blockSize = std::size_t{1} << 16;
    // Not filled when it is made: a short sheet touches little of it.
    std::unique_ptr<char[]> block = std::unique_ptr<char[]>(new char[blockSize]);
    std::size_t next = 0;        // the first byte of the block not yet read
    std::size_t end = 0;         // past the last byte of the block
    bool restOfLongLine = false; // the line read last was too long: its rest is still to skip
};

// What a worksheet came to: the worst status of its lines, and the errno
// value of a failed read (0 when the sheet was read to its end).
struct SheetRun {
    int status = exitSuccess;
    int readError = 0;
};

int ReadErrorOf(const std::ios_base::failure &failure)
{
    const std::error_code code = failure.code();
    const bool system =
        code.category() == std::generic_category() || code.category() == std::system_category();
    return system && code.value() != 0 ? code.value() : EIO;
}

// The lines of a worksheet, some of them read ahead: what its first
// requests ask for decides how the whole sheet is laid out. A failed read
// ends the lines; the lines read before it still come.
class SheetLines {
public:
    explicit SheetLines(std::streambuf &sheet) : bytes(sheet) {}

    // The next line, a view valid until the next is read.
    LineRead Next(std::string_view &line)
    {
        if (!ahead.empty()) {
            const LineRead read = ahead.front().read;
            held = std::move(ahead.front().text);
            line = held;
            ahead.pop_front();
            return read;
        }
        return Read(line);
    }

    // Reads lines ahead, each handed to enough, until it says that they are
    // enough or the sheet ends.
    template <class Enough> void LookAhead(Enough enough)
    {
        while (true) {
            Ahead next;
            std::string_view line;
            next.read = Read(line);
            next.text = line;
            if (next.read == LineRead::End)
                return;
            ahead.push_back(std::move(next));
            if (enough(ahead.back().read, ahead.back().text))
                return;
        }
    }

    // The errno value of a failed read, 0 while none has failed.
    int ReadError() const { return readError; }

private:
    struct Ahead {
        LineRead read = LineRead::End;
        std::string text;
    };

    LineRead Read(std::string_view &line)
    {
        if (readError != 0)
            return LineRead::End;
        try {
            bytes.SkipLine();
            return bytes.ReadLine(line, held);
        } catch (const std::ios_base::failure &failure) {
            readError = ReadErrorOf(failure);
            return LineRead::End;
        }
    }

    SheetBytes bytes;
    std::string held; // the line read last, where it is not a view of the bytes
    std::deque<Ahead> ahead;
    int readError = 0;
};

// A sheet whose first this many requests all ask for one kind of answer is
// not headed for them; a line that asks for another heads the rest.
constexpr std::size_t requestsLookedAhead = 1000;

// What a request line asks for, once its words are split: its own command
// or the sheet's; none for a line that asks for nothing (blank, a comment).
std::optional<Mode> ModeOfLine(std::span<const std::string_view> words, const Options &options,
                               Mode sheetMode)
{
    if (words.empty() || words.front().front() == '#')
        return std::nullopt;
    return options.mode.value_or(sheetMode);
}

// The request as its heading names it, in the window's notation; empty for
// one whose operands fail their checks, which gives no block.
std::string HeadingOf(const SectionRule &rule, std::span<const std::string_view> operands)
{
    CalculatorState state;
    Operands values;
    if (CheckRequest(rule, TextsOf(rule.reads, operands), state, values).warning)
        return {};
    return RequestNotation(rule, values);
}

// A block of a worksheet's output: what goes before it (the blank line that
// separates it from the one before, its heading) goes out with its first
// byte, so that a request refused before it prints leaves nothing.
class BlockOutput : public std::streambuf {
public:
    explicit BlockOutput(std::streambuf &target) : target(target) {}

    // A new block, with what goes before it: a blank line where it is not
    // the first, and its heading line where it has one. The lead's room is
    // kept from one block to the next.
    void Begin(bool separated, std::string_view heading)
    {
        lead.clear();
        if (separated)
            lead.push_back('\n');
        if (!heading.empty())
            lead.append(heading).push_back('\n');
    }

    // Writes what goes before the block if it is still due, once; false if
    // that fails.
    bool Start()
    {
        if (lead.empty())
            return true;
        const auto size = static_cast<std::streamsize>(lead.size());
        const bool written = target.sputn(lead.data(), size) == size;
        lead.clear();
        return written;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (!Start())
            return traits_type::eof();
        return target.sputc(traits_type::to_char_type(c));
    }

    std::streamsize xsputn(const char *text, std::streamsize size) override
    {
        if (lead.empty())
            return target.sputn(text, size);
        // The lead and the block's first bytes in one write: a working is
        // one write.
        const auto before = static_cast<std::streamsize>(lead.size());
        lead.append(text, static_cast<std::size_t>(size));
        const std::streamsize written =
            target.sputn(lead.data(), static_cast<std::streamsize>(lead.size()));
        lead.clear();
        return std::max<std::streamsize>(written - before, 0);
    }

    int sync() override { return target.pubsync(); }

private:
    std::streambuf &target;
    std::string lead;
};

// A worksheet: one request per line, each with the sheet's command or its
// own. A sheet of counts takes one output line per request, in its place (a
// refused request an empty one); the working or the arrangements of "steps"
// or "list" take a block each, the blocks separated by a blank line. A
// headed sheet (headings, or a sheet that mixes counts, workings and lists)
// gives every answer as a block that starts with its line's number and its
// request.
// How a worksheet is run: what the command line asked of all its lines.
struct SheetWay {
    bool exact = false;
    Mode mode = Mode::Count; // of the lines that name none
    bool headings = false;   // every answer headed, mixed or not
    // The first requests read ahead, to see whether they mix answers; not
    // for a sheet typed by someone who waits for each answer.
    bool lookAhead = true;
};

SheetRun RunSheet(const Commands &commands, std::istream &sheet, const SheetWay &way,
                  std::ostream &out, std::ostream &err)
{
    const bool exact = way.exact;
    const Mode mode = way.mode;
    SheetRun run;
    std::string_view line;
    std::streambuf *const buffer = sheet.rdbuf();
    if (buffer == nullptr)
        return run;
    SheetLines lines(*buffer);
    bool headed = way.headings;
    std::optional<Mode> firstMode;
    std::vector<std::string_view> words;
    Options options;
    if (!headed && way.lookAhead) {
        std::size_t requests = 0;
        lines.LookAhead([&](LineRead read, const std::string &text) {
            // A line too long is refused as soon as it is read: its rest,
            // which may never end, is not waited for.
            if (read == LineRead::TooLong)
                return true;
            if (read != LineRead::Line)
                return false;
            SplitWords(text, words);
            ReadOptions(words, Place::SheetLine, options);
            const std::optional<Mode> asked = ModeOfLine(words, options, mode);
            if (!asked)
                return false;
            if (!firstMode)
                firstMode = asked;
            headed = *asked != *firstMode;
            return headed || ++requests == requestsLookedAhead;
        });
    }
    bool firstBlock = true;
    Job job;
    // One stream for every block: making a stream costs more than a short
    // working.
    BlockOutput blockBuffer(*out.rdbuf());
    std::ostream block(&blockBuffer);
    // A line that gives nothing: in a sheet of counts, a lone line break
    // keeps a count's place.
    auto refuse = [&](long number, bool keepsPlace, const std::string &reason, int status) {
        if (keepsPlace) {
            out << '\n';
            firstBlock = false;
        }
        err << Messages::prefix << Messages::Line(number) << reason << '\n';
        run.status = std::max(run.status, status);
    };
    for (long number = 1; out.good(); ++number) {
        const LineRead read = lines.Next(line);
        if (read == LineRead::End)
            break;
        if (read == LineRead::TooLong) {
            refuse(number, !headed && mode == Mode::Count, Messages::LineTooLong(),
                   exitWrongCommand);
            continue;
        }
        SplitWords(line, words);
        ReadOptions(words, Place::SheetLine, options);
        const std::optional<Mode> asked = ModeOfLine(words, options, mode);
        if (!asked)
            continue;
        if (!firstMode)
            firstMode = asked;
        headed = headed || *asked != *firstMode;
        const bool countLine = !headed && *asked == Mode::Count;
        job.exact = exact || options.exact;
        job.layout = countLine ? Layout::SheetLine : Layout::CommandLine;
        job.mode = *asked;
        Parsed parsed = options.wrong.empty() ? Parse(commands, options.words)
                                              : Parsed{nullptr, {}, options.wrong};
        if (parsed.command != nullptr && job.mode == Mode::List && parsed.command->lists())
            parsed = Parsed{nullptr, {}, Messages::RowHasNothingToList()};
        if (parsed.command == nullptr) {
            refuse(number, countLine, parsed.wrong, exitWrongCommand);
            continue;
        }
        const SectionRule &rule = *parsed.command->rule;
        job.operands = parsed.operands;
        if (countLine) {
            if (const Refusal refusal = RunRequest(rule, job, out))
                refuse(number, true, *refusal, exitWarning);
            firstBlock = false;
            continue;
        }
        blockBuffer.Begin(!firstBlock,
                          headed ? Messages::Heading(number, HeadingOf(rule, job.operands))
                                 : std::string());
        block.clear();
        const Refusal refusal = RunRequest(rule, job, block);
        if (refusal) {
            refuse(number, false, *refusal, exitWarning);
            continue;
        }
        // An empty list is a block too.
        if (!blockBuffer.Start() || !block.good())
            out.setstate(std::ios::badbit);
        firstBlock = false;
    }
    run.readError = lines.ReadError();
    return run;
}

} // namespace

int Run(const std::vector<std::string> &arguments, std::istream &in, std::ostream &out,
        std::ostream &err)
{
    return Run(Sections(), arguments, in, out, err);
}

int Run(SectionTable table, const std::vector<std::string> &arguments, std::istream &in,
        std::ostream &out, std::ostream &err, bool typedInput)
{
    const std::vector<std::string_view> words(arguments.begin(), arguments.end());
    const Options options = ReadOptions(words, Place::CommandLine);
    if (options.help) {
        out << Messages::usage;
        return exitSuccess;
    }
    if (options.version) {
        out << "tovan-count " TOVAN_VERSION "\n";
        return exitSuccess;
    }
    if (!options.wrong.empty())
        return WrongCommand(err, options.wrong);
    const Commands commands = CommandsOf(table);
    const Mode mode = options.mode.value_or(Mode::Count);
    if (options.fromInput || options.sheet) {
        if (!options.words.empty() || (options.fromInput && options.sheet))
            return WrongCommand(err, Messages::SheetTakesNoOtherRequest());
        if (options.fromInput) {
            const SheetRun run = RunSheet(
                commands, in, {options.exact, mode, options.headings.has_value(), !typedInput}, out,
                err);
            if (run.readError == 0)
                return run.status;
            err << Messages::prefix << Messages::CannotReadInput(InputReason(run.readError))
                << '\n';
            return exitWrongCommand;
        }
        const std::string &sheetFile = *options.sheet;
#ifdef _WIN32
        // The name is UTF-8; Windows opens it by its UTF-16 form.
        const std::filesystem::path path(std::u8string(sheetFile.begin(), sheetFile.end()));
#else
        const std::filesystem::path path(sheetFile);
#endif
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            const int error = errno;
            err << Messages::prefix << Messages::CannotOpen(sheetFile, Messages::Reason(error))
                << '\n';
            return exitWrongCommand;
        }
        const SheetRun run = RunSheet(
            commands, file, {options.exact, mode, options.headings.has_value(), true}, out, err);
        if (run.readError == 0)
            return run.status;
        err << Messages::prefix << Messages::CannotRead(sheetFile, Messages::Reason(run.readError))
            << '\n';
        return exitWrongCommand;
    }

    if (options.headings)
        return WrongCommand(err, Messages::HeadingsNeedSheet(*options.headings));
    const Parsed parsed = Parse(commands, options.words);
    if (parsed.command == nullptr)
        return WrongCommand(err, parsed.wrong);
    if (mode == Mode::List && parsed.command->lists())
        return WrongCommand(err, Messages::RowHasNothingToList());
    Job job;
    job.mode = mode;
    job.operands = parsed.operands;
    job.exact = options.exact;
    if (const Refusal refusal = RunRequest(*parsed.command->rule, job, out)) {
        err << Messages::prefix << *refusal << '\n';
        return exitWarning;
    }
    return exitSuccess;
}

namespace {

// The error stream of the running Main, for a failed allocation in GMP.
Terminal *errorTerminal = nullptr;

// GMP cannot go on after a failed allocation (its own handler writes an
// English line and aborts), nor can an exception pass through it: the
// message is written straight to the error stream, and the program ends.
// Written past every buffer, which may be what could not be allocated.
void WriteStraight(Terminal &terminal, std::string_view text)
{
    if (terminal.isConsole(Stream::Error)) {
        std::size_t pending = 0;
        terminal.writeWide(Stream::Error, Utf16(text, pending));
    } else {
        terminal.writeBytes(Stream::Error, text);
    }
}

// GMP cannot go on after a failed allocation (its own handler writes an
// English line and aborts), nor can an exception pass through it: the
// message is written at once, and the program ends.
[[noreturn]] void GmpOutOfMemory()
{
    if (errorTerminal != nullptr)
        WriteStraight(*errorTerminal, Messages::outOfMemory);
    std::_Exit(exitWarning);
}

void *GmpAllocate(std::size_t size)
{
    void *const block = std::malloc(size);
    if (block == nullptr)
        GmpOutOfMemory();
    return block;
}

void *GmpReallocate(void *block, std::size_t, std::size_t size)
{
    void *const moved = std::realloc(block, size);
    if (moved == nullptr)
        GmpOutOfMemory();
    return moved;
}

void GmpFree(void *block, std::size_t)
{
    std::free(block);
}

int RunOverTerminal(const std::vector<std::string> &arguments, std::istream &in, Terminal &terminal)
{
    TerminalBuffer outBuffer(terminal, Stream::Output);
    TerminalBuffer errBuffer(terminal, Stream::Error);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    // Messages are few and belong beside the output that led to them.
    err.setf(std::ios::unitbuf);
    int status = Run(Sections(), arguments, in, out, err, terminal.typedInput());
    out.flush();
    if (const int error = outBuffer.error()) {
        // A reader that has gone has taken what it wanted.
        if (error != EPIPE)
            err << Messages::prefix << Messages::CannotWriteOutput(OutputReason(terminal, error))
                << '\n';
        status = std::max(status, exitWarning);
    }
    return status;
}

} // namespace

int Main(const std::vector<std::string> &arguments, std::istream &in, Terminal &terminal)
{
    errorTerminal = &terminal;
    mp_set_memory_functions(GmpAllocate, GmpReallocate, GmpFree);
    // Whatever fails on the way ends in one line of the program's own, not
    // in the C++ library's last words; what was counted before is written.
    try {
        return RunOverTerminal(arguments, in, terminal);
    } catch (const std::bad_alloc &) {
        return OutOfMemory(terminal);
    } catch (const std::exception &) {
        WriteStraight(terminal, Messages::unexpectedFailure);
        return exitWarning;
    }
}

int OutOfMemory(Terminal &terminal)
{
    WriteStraight(terminal, Messages::outOfMemory);
    return exitWarning;
}

void Terminated()
{
    // Without an exception, it was the exception that could not be made.
    WriteStraight(errorTerminal != nullptr ? *errorTerminal : SystemTerminal(),
                  std::current_exception() ? Messages::unexpectedFailure : Messages::outOfMemory);
    std::_Exit(exitWarning);
}

} // namespace Tovan::Count
