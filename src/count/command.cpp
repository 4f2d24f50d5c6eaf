#include "count/command.h"

#include "core/exactvalues.h"
#include "count/messages.h"
#include "count/stepsandlists.h"
#include "count/terminal.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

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
    std::vector<std::string> operands;
    bool exact = false;
    Layout layout = Layout::CommandLine;
    Mode mode = Mode::Count; // steps and list: the working or the arrangements instead
};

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
// parts between. The usage has checked how many there are.
OperandTexts TextsOf(const Reads &reads, const std::vector<std::string> &words)
{
    OperandTexts texts;
    auto first = words.begin();
    auto last = words.end();
    if (reads.m && first != last)
        texts.m = *first++;
    if (reads.n && first != last)
        texts.n = *--last;
    if (reads.parts)
        texts.parts.assign(first, last);
    return texts;
}

// A listing, such as the row: its lines are the counts of another section.
bool Lists(const SectionRule &rule)
{
    return rule.lineSection.has_value();
}

// The row's counts, a line per i or, in a worksheet, one line of them all.
Refusal RunListing(const SectionRule &rule, const OperandTexts &texts, const Job &job,
                   CalculatorState &state, std::ostream &out)
{
    const bool sheet = job.layout == Layout::SheetLine;
    if (job.exact) {
        // Written as it is formed: a long row needs no memory for the whole.
        std::size_t i = 0;
        ExactBinomialRow(state.OperandN, [&](std::string_view count) {
            if (sheet)
                out << (i == 0 ? "" : "\t") << count;
            else
                out << RowTableLine(std::to_string(i), count);
            ++i;
            return out.good();
        });
        if (sheet)
            out << '\n';
        return std::nullopt;
    }
    RowLines row;
    // A row that fails part way has listed some lines; none is printed.
    if (const Outcome outcome = Request(rule, texts, state, {nullptr, &row}); outcome.warning)
        return OverLimit(outcome);
    if (!sheet) {
        out << RowAsTable(row.lines);
        return std::nullopt;
    }
    // One write for the whole line: a worksheet may hold many rows.
    std::string sheetLine;
    sheetLine.reserve(row.lines.size() * 24);
    for (std::size_t i = 0; i < row.lines.size(); ++i)
        sheetLine.append(i == 0 ? "" : "\t").append(row.lines[i].countText);
    out << sheetLine << '\n';
    return std::nullopt;
}

// One request of a section, by its entry in the table: the count, the
// exact count, the working or the arrangements.
Refusal RunRequest(const SectionRule &rule, const Job &job, std::ostream &out)
{
    static const ExactValues exactEngine;
    CalculatorState state;
    const OperandTexts texts = TextsOf(rule.reads, job.operands);
    if (Lists(rule)) {
        const Outcome checked = CheckRequest(rule, texts, state);
        if (checked.warning)
            return OneLine(*checked.warning);
        if (job.mode == Mode::Steps) {
            PrintStepsOrList(job.mode, rule, OperandsOf(rule, state), checked, out);
            return std::nullopt;
        }
        return RunListing(rule, texts, job, state, out);
    }
    const bool exact = job.exact && job.mode == Mode::Count;
    const Outcome outcome = Request(rule, texts, state, {exact ? &exactEngine : nullptr, nullptr});
    if (outcome.cause == Cause::Operands)
        return OneLine(*outcome.warning);
    if (job.mode != Mode::Count) {
        PrintStepsOrList(job.mode, rule, OperandsOf(rule, state), outcome, out);
        return std::nullopt;
    }
    if (exact) {
        out << outcome.exact << '\n';
        return std::nullopt;
    }
    if (outcome.warning)
        return OverLimit(outcome);
    out << WithoutSignBlank(outcome.resultText) << '\n';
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
    std::vector<std::string> operands;
    std::string wrong; // empty when the words name a request
};

Parsed Parse(const Commands &commands, std::vector<std::string> words)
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
    parsed.operands.assign(std::make_move_iterator(words.begin() + 1),
                           std::make_move_iterator(words.end()));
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
struct Options {
    bool exact = false;
    std::optional<Mode> mode;         // the mode's word, if the words name one
    std::string modeWord;             // that word as written
    std::vector<std::string> words;   // the section and its operands
    bool help = false;                // the usage, and nothing else
    bool version = false;             // the version, and nothing else
    bool fromInput = false;           // a worksheet from standard input ("-")
    std::optional<std::string> sheet; // a worksheet from a file (--file)
    std::string wrong;                // empty when the options are right
};

constexpr std::string_view exactOption = "--exact";

Options ReadOptions(std::vector<std::string> words, Place place)
{
    Options options;
    if (place == Place::SheetLine) {
        // A worksheet's line has one option, first.
        options.words = std::move(words);
        if (!options.words.empty() && options.words.front() == exactOption) {
            options.exact = true;
            options.words.erase(options.words.begin());
        }
    }
    bool optionsEnded = false;
    for (auto word = words.begin(); place == Place::CommandLine && word != words.end(); ++word) {
        // Operands may begin with "-" (a negative number); options begin
        // with "--", or are one of the few short ones.
        if (optionsEnded) {
            options.words.push_back(std::move(*word));
        } else if (*word == exactOption) {
            options.exact = true;
        } else if (*word == "--") {
            optionsEnded = true;
        } else if (*word == "--help" || *word == "-h" || *word == "/?") {
            options.help = true;
            return options;
        } else if (*word == "--version" || *word == "-V") {
            options.version = true;
            return options;
        } else if (*word == "-") {
            options.fromInput = true;
        } else if (*word == "--file") {
            if (++word == words.end()) {
                options.wrong = Messages::MissingFileOfFile();
                return options;
            }
            options.sheet = *word;
        } else if (word->rfind("--", 0) == 0) {
            options.wrong = Messages::UnknownOption(*word);
            return options;
        } else {
            options.words.push_back(std::move(*word));
        }
    }
    if (!options.words.empty())
        if ((options.mode = ModeNamed(options.words.front()))) {
            options.modeWord = std::move(options.words.front());
            options.words.erase(options.words.begin());
        }
    // On a worksheet's line an option comes before the section or not at all.
    if (place == Place::SheetLine && !options.words.empty()
        && options.words.front().rfind("--", 0) == 0)
        options.wrong = Messages::UnknownOption(options.words.front());
    return options;
}

int WrongCommand(std::ostream &err, const std::string &reason)
{
    err << Messages::prefix << reason << '\n' << Messages::shortUsage;
    return exitWrongCommand;
}

bool SeparatesWords(char c)
{
    return c == ' ' || c == '\t';
}

std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && SeparatesWords(line[pos]))
            ++pos;
        if (pos == line.size())
            return words;
        const std::size_t end = std::find_if(line.begin() + static_cast<std::ptrdiff_t>(pos),
                                             line.end(), SeparatesWords)
                                - line.begin();
        words.emplace_back(line.substr(pos, end - pos));
        pos = end;
    }
}

// How one line of a worksheet was read.
enum class LineRead { Line, TooLong, End };

// Reads the next line of the sheet into line, without its line break (LF,
// or CR LF as a sheet saved on Windows has it). A line longer than
// Messages::longestLine is read to its end but not kept, so that memory
// stays bounded whatever the input. A failed read throws the
// std::ios_base::failure of the stream's buffer.
LineRead ReadLine(std::streambuf &sheet, std::string &line)
{
    line.clear();
    bool tooLong = false;
    for (int c = sheet.sbumpc();; c = sheet.sbumpc()) {
        if (c == std::streambuf::traits_type::eof()) {
            if (line.empty() && !tooLong)
                return LineRead::End;
            break;
        }
        if (c == '\n')
            break;
        // One byte more than the longest line, for a CR before the LF.
        if (line.size() > Messages::longestLine)
            tooLong = true;
        else
            line.push_back(static_cast<char>(c));
    }
    if (!tooLong && !line.empty() && line.back() == '\r')
        line.pop_back();
    return tooLong || line.size() > Messages::longestLine ? LineRead::TooLong : LineRead::Line;
}

// A block of a worksheet's output: the blank line that separates it from
// the one before goes out with its first byte, so that a request refused
// before it prints leaves nothing.
class BlockOutput : public std::streambuf {
public:
    BlockOutput(std::streambuf &target, bool separated) : target(target), pending(separated) {}

    // Writes the separator if it is still due; false if that fails.
    bool Start()
    {
        if (!pending)
            return true;
        pending = false;
        return !traits_type::eq_int_type(target.sputc('\n'), traits_type::eof());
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
        return Start() ? target.sputn(text, size) : 0;
    }

    int sync() override { return target.pubsync(); }

private:
    std::streambuf &target;
    bool pending;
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

// A worksheet: one request per line. Counts take one output line per
// request, in its place (a refused request an empty one); the working or
// the arrangements of "steps" or "list" take a block each, the blocks
// separated by a blank line.
SheetRun RunSheet(const Commands &commands, std::istream &sheet, bool exact, Mode mode,
                  std::ostream &out, std::ostream &err)
{
    SheetRun run;
    std::string line;
    std::streambuf *const buffer = sheet.rdbuf();
    if (buffer == nullptr)
        return run;
    bool firstBlock = true;
    // A line that gives no count: a lone line break keeps a count's place.
    auto refuse = [&](const std::string &where, const std::string &reason, int status) {
        if (mode == Mode::Count)
            out << '\n';
        err << where << reason << '\n';
        run.status = std::max(run.status, status);
    };
    for (long number = 1; out.good(); ++number) {
        LineRead read = LineRead::End;
        try {
            read = ReadLine(*buffer, line);
        } catch (const std::ios_base::failure &failure) {
            run.readError = ReadErrorOf(failure);
            break;
        }
        if (read == LineRead::End)
            break;
        const std::string where = std::string(Messages::prefix) + Messages::Line(number);
        if (read == LineRead::TooLong) {
            refuse(where, Messages::LineTooLong(), exitWrongCommand);
            continue;
        }
        std::vector<std::string> words = Words(line);
        if (words.empty() || words.front().front() == '#')
            continue;
        Options options = ReadOptions(std::move(words), Place::SheetLine);
        // A line may repeat the sheet's own command, as its command line
        // would have it; another command belongs before the sheet.
        if (options.mode && *options.mode != mode) {
            refuse(where, Messages::CommandInSheet(options.modeWord), exitWrongCommand);
            continue;
        }
        Job job;
        job.exact = exact || options.exact;
        job.layout = mode == Mode::Count ? Layout::SheetLine : Layout::CommandLine;
        job.mode = mode;
        Parsed parsed;
        if (!options.wrong.empty())
            parsed.wrong = options.wrong;
        else
            parsed = Parse(commands, std::move(options.words));
        if (parsed.command != nullptr && mode == Mode::List && parsed.command->lists())
            parsed = Parsed{nullptr, {}, Messages::RowHasNothingToList()};
        if (parsed.command == nullptr) {
            refuse(where, parsed.wrong, exitWrongCommand);
            continue;
        }
        job.operands = std::move(parsed.operands);
        if (mode == Mode::Count) {
            if (const Refusal refusal = RunRequest(*parsed.command->rule, job, out))
                refuse(where, *refusal, exitWarning);
            continue;
        }
        BlockOutput blockBuffer(*out.rdbuf(), !firstBlock);
        std::ostream block(&blockBuffer);
        const Refusal refusal = RunRequest(*parsed.command->rule, job, block);
        if (refusal) {
            refuse(where, *refusal, exitWarning);
            continue;
        }
        // An empty list is a block too.
        if (!blockBuffer.Start() || !block.good())
            out.setstate(std::ios::badbit);
        firstBlock = false;
    }
    return run;
}

} // namespace

int Run(const std::vector<std::string> &arguments, std::istream &in, std::ostream &out,
        std::ostream &err)
{
    return Run(Sections(), arguments, in, out, err);
}

int Run(SectionTable table, const std::vector<std::string> &arguments, std::istream &in,
        std::ostream &out, std::ostream &err)
{
    const Options options = ReadOptions(arguments, Place::CommandLine);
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
            const SheetRun run = RunSheet(commands, in, options.exact, mode, out, err);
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
        const SheetRun run = RunSheet(commands, file, options.exact, mode, out, err);
        if (run.readError == 0)
            return run.status;
        err << Messages::prefix << Messages::CannotRead(sheetFile, Messages::Reason(run.readError))
            << '\n';
        return exitWrongCommand;
    }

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
    int status = Run(arguments, in, out, err);
    out.flush();
    if (const int error = outBuffer.error()) {
        // A reader that has gone has taken what it wanted.
        if (error != EPIPE)
            err << Messages::prefix << Messages::CannotWriteOutput(Messages::Reason(error)) << '\n';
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
