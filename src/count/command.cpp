#include "count/command.h"

#include "core/exactvalues.h"
#include "core/requests.h"
#include "core/working.h"
#include "count/messages.h"
#include "count/stepsandlists.h"
#include "count/terminal.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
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

struct Request {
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
std::string Refused(const Warning &warning)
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

// The text of a result box without its leading blank.
std::string_view WithoutBlank(std::string_view text)
{
    if (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

Refusal RunSingleResult(Section section, const Request &request, std::ostream &out)
{
    CalculatorState state;
    // P has no m; its one operand is n.
    const std::string_view m =
        request.operands.size() == 2 ? std::string_view(request.operands.front()) : "";
    const std::string_view n = request.operands.back();
    const Outcome outcome = RequestSingleResult(section, m, n, state);
    if (outcome.cause == Cause::Operands)
        return Refused(*outcome.warning);
    if (request.mode != Mode::Count) {
        PrintSingleResult(request.mode, section, outcome, state, out);
        return std::nullopt;
    }
    if (request.exact) {
        out << ExactSingleResult(section, state) << '\n';
        return std::nullopt;
    }
    if (outcome.warning)
        return OverLimit(outcome);
    out << WithoutBlank(outcome.resultText) << '\n';
    return std::nullopt;
}

Refusal RunPartsCount(Section, const Request &request, std::ostream &out)
{
    CalculatorState state;
    const std::string &m = request.operands.front();
    const std::vector<std::string> parts(request.operands.begin() + 1, request.operands.end());
    const Outcome outcome = RequestPartsCount(m, parts, state);
    if (outcome.cause == Cause::Operands)
        return Refused(*outcome.warning);
    if (request.mode != Mode::Count) {
        PrintPartsCount(request.mode, outcome, state, out);
        return std::nullopt;
    }
    if (request.exact) {
        out << ExactPartsCount(state) << '\n';
        return std::nullopt;
    }
    if (outcome.warning)
        return OverLimit(outcome);
    out << WithoutBlank(outcome.resultText) << '\n';
    return std::nullopt;
}

Refusal RunBinomialRow(Section, const Request &request, std::ostream &out)
{
    CalculatorState state;
    const std::string &n = request.operands.front();
    const Outcome checked = CheckRequest(Section::Row, {{}, n, {}}, state);
    if (checked.warning)
        return Refused(*checked.warning);
    if (request.mode == Mode::Steps) {
        PrintBinomialRow(state, out);
        return std::nullopt;
    }
    const bool sheet = request.layout == Layout::SheetLine;
    if (request.exact) {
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
    if (const Outcome outcome = Tovan::Request(Section::Row, {{}, n, {}}, state, &row);
        outcome.warning)
        return OverLimit(outcome);
    if (!sheet) {
        out << RowAsTable(row.lines);
        return std::nullopt;
    }
    // One write for the whole line: a worksheet may hold many rows.
    std::string sheetLine;
    sheetLine.reserve(row.lines.size() * 24);
    for (std::size_t i = 0; i < row.lines.size(); ++i)
        sheetLine.append(i == 0 ? "" : "\t").append(ParseRowLine(row.lines[i]).count);
    out << sheetLine << '\n';
    return std::nullopt;
}

// The commands that the first word names, one for each section of the
// table, named and read as the table says. Each runs one request.
struct Command {
    Section section;
    std::string_view name;
    std::string_view otherName; // the Catalan word, where the name is English
    std::string_view operands;  // as the usage names them
    std::size_t fewestOperands;
    // PR takes any number of parts, as the window's list does; a tenth part
    // ends in the section's warning, not in a usage error.
    std::size_t mostOperands;
    Refusal (*run)(Section section, const Request &request, std::ostream &out);
    bool lists; // a listing, such as the row: nothing to list of its own

    Refusal Run(const Request &request, std::ostream &out) const
    {
        return run(section, request, out);
    }
};

constexpr std::size_t any = std::numeric_limits<std::size_t>::max();

Command CommandOf(Section section)
{
    const SectionRule &rule = SectionOf(section);
    const Reads &reads = rule.reads;
    const bool lists = rule.lineSection.has_value();
    const std::size_t fewest =
        std::size_t{reads.m} + std::size_t{reads.parts} + std::size_t{reads.n};
    return {section,
            rule.name,
            lists ? Messages::rowWord : "",
            Messages::OperandsUsage(reads.m, reads.parts, reads.n),
            fewest,
            reads.parts ? any : fewest,
            reads.parts ? RunPartsCount
            : lists     ? RunBinomialRow
                        : RunSingleResult,
            lists};
}

const std::vector<Command> &Commands()
{
    static const std::vector<Command> commands = [] {
        std::vector<Command> all;
        for (const Section section : AllSections())
            all.push_back(CommandOf(section));
        return all;
    }();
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
    std::span<const std::string> operands; // of the words parsed
    std::string wrong;                     // empty when the words name a request
};

Parsed Parse(std::span<const std::string> words)
{
    Parsed parsed;
    if (words.empty()) {
        parsed.wrong = Messages::MissingSection();
        return parsed;
    }
    const std::vector<Command> &commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command &c) {
        return SameNameIgnoringCase(c.name, words.front())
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
            Messages::SectionTakes(other ? command->otherName : command->name, command->operands);
        return parsed;
    }
    parsed.command = &*command;
    return parsed;
}

int WrongCommand(std::ostream &err, const std::string &reason)
{
    err << Messages::prefix << reason << '\n' << Messages::shortUsage;
    return exitWrongCommand;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The words of a line into words, whose strings and room a worksheet keeps
// from one line to the next.
void SplitWords(std::string_view line, std::vector<std::string> &words)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos == line.size()) {
            words.resize(count);
            return;
        }
        const std::size_t end =
            std::find_if(line.begin() + static_cast<std::ptrdiff_t>(pos), line.end(), IsBlank)
            - line.begin();
        if (count == words.size())
            words.emplace_back();
        words[count++].assign(line.substr(pos, end - pos));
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
    explicit SheetLines(std::streambuf &sheet) : sheet(sheet) {}

    LineRead Next(std::string &line)
    {
        if (!ahead.empty()) {
            const LineRead read = ahead.front().read;
            line = std::move(ahead.front().text);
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
            next.read = Read(next.text);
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

    LineRead Read(std::string &line)
    {
        if (readError != 0)
            return LineRead::End;
        try {
            return ReadLine(sheet, line);
        } catch (const std::ios_base::failure &failure) {
            readError = ReadErrorOf(failure);
            return LineRead::End;
        }
    }

    std::streambuf &sheet;
    std::deque<Ahead> ahead;
    int readError = 0;
};

// A sheet whose first this many requests all ask for one kind of answer is
// not headed for them; a line that asks for another heads the rest.
constexpr std::size_t requestsLookedAhead = 1000;

// What a request line asks for, once its words are split: its own command
// or the sheet's; none for a line that asks for nothing (blank, a comment).
std::optional<Mode> ModeOfLine(std::span<const std::string> words, Mode sheetMode)
{
    if (words.empty() || words.front().front() == '#')
        return std::nullopt;
    const std::size_t first = words.front() == "--exact" ? 1 : 0;
    if (words.size() > first)
        if (const std::optional<Mode> named = ModeNamed(words[first]))
            return named;
    return sheetMode;
}

// The request as its heading names it, in the window's notation; empty for
// one whose operands fail their checks, which gives no block.
std::string HeadingOf(const Command &command, std::span<const std::string> operands)
{
    const Reads &reads = SectionOf(command.section).reads;
    OperandTexts texts;
    // m first, n last, the parts between them.
    auto from = operands.begin();
    auto to = operands.end();
    if (reads.m)
        texts.m = *from++;
    if (reads.n)
        texts.n = *--to;
    if (reads.parts)
        texts.parts.assign(from, to);
    CalculatorState state;
    if (CheckRequest(command.section, texts, state).warning)
        return {};
    return RequestNotation(command.section, OperandsOf(command.section, state));
}

// A block of a worksheet's output: what goes before it (the blank line that
// separates it from the one before, its heading) goes out with its first
// byte, so that a request refused before it prints leaves nothing.
class BlockOutput : public std::streambuf {
public:
    BlockOutput(std::streambuf &target, std::string lead) : target(target), lead(std::move(lead)) {}

    // Writes what goes before the block if it is still due; false if that
    // fails.
    bool Start()
    {
        if (lead.empty())
            return true;
        const std::string text = std::exchange(lead, {});
        const auto size = static_cast<std::streamsize>(text.size());
        return target.sputn(text.data(), size) == size;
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
    std::string lead;
};

// A worksheet: one request per line, each with the sheet's command or its
// own. A sheet of counts takes one output line per request, in its place (a
// refused request an empty one); the working or the arrangements of "steps"
// or "list" take a block each, the blocks separated by a blank line. A
// headed sheet (headings, or a sheet that mixes counts, workings and lists)
// gives every answer as a block that starts with its line's number and its
// request.
SheetRun RunSheet(std::istream &sheet, bool exact, Mode mode, bool headings, std::ostream &out,
                  std::ostream &err)
{
    SheetRun run;
    std::string line;
    std::streambuf *const buffer = sheet.rdbuf();
    if (buffer == nullptr)
        return run;
    SheetLines lines(*buffer);
    bool headed = headings;
    std::optional<Mode> firstMode;
    std::vector<std::string> words;
    if (!headed) {
        std::size_t requests = 0;
        lines.LookAhead([&](LineRead read, const std::string &text) {
            if (read == LineRead::Line)
                SplitWords(text, words);
            const std::optional<Mode> asked =
                read == LineRead::Line ? ModeOfLine(words, mode) : std::nullopt;
            if (!asked)
                return false;
            if (!firstMode)
                firstMode = asked;
            headed = *asked != *firstMode;
            return headed || ++requests == requestsLookedAhead;
        });
    }
    bool firstBlock = true;
    Request request;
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
        const std::optional<Mode> asked = ModeOfLine(words, mode);
        if (!asked)
            continue;
        if (!firstMode)
            firstMode = asked;
        headed = headed || *asked != *firstMode;
        const bool countLine = !headed && *asked == Mode::Count;
        request.exact = exact;
        request.layout = countLine ? Layout::SheetLine : Layout::CommandLine;
        request.mode = *asked;
        std::span<const std::string> rest(words);
        if (rest.front() == "--exact") {
            request.exact = true;
            rest = rest.subspan(1);
        }
        if (!rest.empty() && ModeNamed(rest.front()))
            rest = rest.subspan(1);
        Parsed parsed;
        if (!rest.empty() && rest.front().rfind("--", 0) == 0)
            parsed.wrong = Messages::UnknownOption(rest.front());
        else
            parsed = Parse(rest);
        if (parsed.command != nullptr && request.mode == Mode::List && parsed.command->lists)
            parsed = Parsed{nullptr, {}, Messages::RowHasNothingToList()};
        if (parsed.command == nullptr) {
            refuse(number, countLine, parsed.wrong, exitWrongCommand);
            continue;
        }
        request.operands.assign(parsed.operands.begin(), parsed.operands.end());
        if (countLine) {
            if (const Refusal refusal = parsed.command->Run(request, out))
                refuse(number, true, *refusal, exitWarning);
            firstBlock = false;
            continue;
        }
        std::string lead = firstBlock ? "" : "\n";
        if (headed)
            lead.append(Messages::Heading(number, HeadingOf(*parsed.command, request.operands)))
                .append("\n");
        BlockOutput blockBuffer(*out.rdbuf(), std::move(lead));
        std::ostream block(&blockBuffer);
        const Refusal refusal = parsed.command->Run(request, block);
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
    bool exact = false;
    std::optional<std::string> headings; // the option as given
    bool fromInput = false;
    std::optional<std::string> sheetFile;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        // Operands may begin with "-" (a negative number); options begin
        // with "--", or are one of the few short ones.
        if (optionsEnded) {
            positional.push_back(*argument);
        } else if (*argument == "--") {
            optionsEnded = true;
        } else if (*argument == "--exact") {
            exact = true;
        } else if (*argument == "--enunciats" || *argument == "--headings") {
            headings = *argument;
        } else if (*argument == "--help" || *argument == "-h" || *argument == "/?") {
            out << Messages::usage;
            return exitSuccess;
        } else if (*argument == "--version" || *argument == "-V") {
            out << "tovan-count " TOVAN_VERSION "\n";
            return exitSuccess;
        } else if (*argument == "-") {
            fromInput = true;
        } else if (*argument == "--file") {
            if (++argument == arguments.end())
                return WrongCommand(err, Messages::MissingFileOfFile());
            sheetFile = *argument;
        } else if (argument->rfind("--", 0) == 0) {
            return WrongCommand(err, Messages::UnknownOption(*argument));
        } else {
            positional.push_back(*argument);
        }
    }
    Mode mode = Mode::Count;
    if (const std::optional<Mode> named =
            positional.empty() ? std::nullopt : ModeNamed(positional[0])) {
        mode = *named;
        positional.erase(positional.begin());
    }
    if (fromInput || sheetFile) {
        if (!positional.empty() || (fromInput && sheetFile))
            return WrongCommand(err, Messages::SheetTakesNoOtherRequest());
        if (fromInput) {
            const SheetRun run = RunSheet(in, exact, mode, headings.has_value(), out, err);
            if (run.readError == 0)
                return run.status;
            err << Messages::prefix << Messages::CannotReadInput(InputReason(run.readError))
                << '\n';
            return exitWrongCommand;
        }
#ifdef _WIN32
        // The name is UTF-8; Windows opens it by its UTF-16 form.
        const std::filesystem::path path(std::u8string(sheetFile->begin(), sheetFile->end()));
#else
        const std::filesystem::path path(*sheetFile);
#endif
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            const int error = errno;
            err << Messages::prefix << Messages::CannotOpen(*sheetFile, Messages::Reason(error))
                << '\n';
            return exitWrongCommand;
        }
        const SheetRun run = RunSheet(file, exact, mode, headings.has_value(), out, err);
        if (run.readError == 0)
            return run.status;
        err << Messages::prefix << Messages::CannotRead(*sheetFile, Messages::Reason(run.readError))
            << '\n';
        return exitWrongCommand;
    }

    if (headings)
        return WrongCommand(err, Messages::HeadingsNeedSheet(*headings));
    Request request;
    request.mode = mode;
    const Parsed parsed = Parse(positional);
    if (parsed.command == nullptr)
        return WrongCommand(err, parsed.wrong);
    if (request.mode == Mode::List && parsed.command->lists)
        return WrongCommand(err, Messages::RowHasNothingToList());
    request.operands.assign(parsed.operands.begin(), parsed.operands.end());
    request.exact = exact;
    if (const Refusal refusal = parsed.command->Run(request, out)) {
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

} // namespace Tovan::Count
