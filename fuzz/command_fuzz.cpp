// tovan-count's command line, any list of arguments, against the rules of
// the command written out here: which lists are usage errors (status 2),
// which requests are refused (1) and what a request prints (0), by the
// reference formulas; with --exact, only the operands' checks refuse, and
// the digits agree with the double count wherever that one exists. "steps"
// and "list" refuse as --exact does; a list has as many lines as its exact
// count, and for small operands its lines are those of a reference written
// here, label for label.
//
// Input: the arguments, separated by NUL bytes. Or, after a first byte
// 0xFF and a byte of flags (1: --exact, 2: steps, 4: list, 8: --enunciats),
// a worksheet read from standard input: each line against the same rules,
// once as given and, if it has no CR, once more with CR LF line ends, which
// must not change a byte of the output. A line may name its own command; a
// sheet whose first 1,000 requests mix commands is headed, as is one with
// --enunciats, and one that mixes them later from the line that does.
//
// Lists that name --file (a file of the machine's) are left out, and so
// are exact requests, workings and lists with an operand above 3000, whose
// digits take long to print, and lists of more than 20,000 lines.
#include "core/exactengine.h"
#include "count/command.h"
#include "reference.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Reference::Check;
using Reference::Kind;
namespace R = Reference::Formulas;

enum class Expect { Help, Version, Sheet, Usage, Refused, Counted };
// What a request prints: its count, its working ("steps") or the
// arrangements it counts ("list").
enum class Mode { Count, Steps, List };

struct Prediction {
    Prediction(Expect expect = Expect::Usage) : expect(expect) {}
    Prediction(Expect expect, std::string out, std::vector<double> values)
        : expect(expect), out(std::move(out)), values(std::move(values))
    {
    }

    Expect expect;
    std::string out; // the shown counts, for a double request
    std::vector<double> values;
    Mode mode = Mode::Count;
    // Of a request that counts: its section in lower case and its operands.
    std::string section;
    std::vector<int> operands;
};

std::string Lower(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The window's request, without --exact: its counts, or its refusal. A
// count below the exponent form is whole: exactOf(i) gives its digits.
Prediction Counted(const std::vector<double> &values, bool row,
                   const std::function<Tovan::Exact::Integer(std::size_t i)> &exactOf)
{
    Prediction prediction{Expect::Counted, {}, values};
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (row)
            prediction.out += std::to_string(i) + "\t";
        prediction.out +=
            Reference::CountText(values[i], [&] { return Tovan::Exact::Decimal(exactOf(i)); })
                .substr(1)
            + "\n";
    }
    return prediction;
}

struct Operand {
    bool converts = false;
    int value = 0;
};

Operand Convert(const std::string &text)
{
    const Reference::Outcome<int> outcome = Reference::ConvertOperand(text);
    return {outcome.kind == Kind::Value, outcome.value};
}

Prediction Request(const std::string &section, const std::vector<std::string> &operands, bool exact)
{
    const Prediction refused{Expect::Refused, {}, {}};
    const Prediction beyond{Expect::Counted, {}, {}}; // --exact counts past the double range
    if (section == "pr") {
        const Operand m = Convert(operands[0]);
        if (!m.converts || m.value < 1)
            return refused;
        const std::size_t k = operands.size() - 1;
        if (k > 9)
            return refused; // the tenth line fails whatever it holds
        int parts[9] = {};
        long sum = 0;
        for (std::size_t i = 0; i < k; ++i) {
            const Operand part = Convert(operands[i + 1]);
            if (!part.converts || part.value < 1)
                return refused;
            parts[i] = part.value;
            sum += part.value;
            if (sum > 32767)
                return refused;
        }
        if (sum != m.value)
            return refused;
        const auto count =
            R::Evaluate([&] { return R::Multinomial(m.value, static_cast<int>(k), parts); });
        if (count.kind != Kind::Value)
            return exact ? beyond : refused;
        return Counted({count.value}, false, [&](std::size_t) {
            return Tovan::Exact::Multinomial(m.value, std::span<const int>(parts, k));
        });
    }
    const bool readsM = section != "p" && section != "row";
    const Operand m = readsM ? Convert(operands[0]) : Operand{true, 0};
    if (!m.converts)
        return refused;
    const Operand n = Convert(operands.back());
    if (!n.converts)
        return refused;
    const int a = m.value;
    const int b = n.value;
    bool rejects = false;
    if (section == "v")
        rejects = a < b || b <= 0;
    else if (section == "p" || section == "row")
        rejects = b <= 0;
    else
        rejects = a <= 0 || b <= 0;
    if (rejects)
        return refused;
    std::vector<double> values;
    const auto count = R::Evaluate([&] {
        if (section == "row") {
            R::Step16(long{b} + 1);
            for (int i = 0; i <= b; i = R::Step16(long{i} + 1))
                values.push_back(R::Binomial(b, i));
            return 0.0;
        }
        double value = 0;
        if (section == "v")
            value = R::FallingProduct(a, b);
        else if (section == "vr")
            value = R::StepDouble(std::pow(static_cast<double>(a), static_cast<double>(b)));
        else if (section == "p")
            value = R::Factorial(b);
        else if (section == "c")
            value = R::Binomial(a, b);
        else
            value = R::MultisetCount(a, b);
        values.push_back(value);
        return value;
    });
    if (count.kind != Kind::Value)
        return exact ? beyond : refused;
    return Counted(values, section == "row", [&](std::size_t i) {
        if (section == "row")
            return Tovan::Exact::Binomial(b, static_cast<int>(i));
        if (section == "v")
            return Tovan::Exact::Variations(a, b);
        if (section == "vr")
            return Tovan::Exact::Power(a, b);
        if (section == "p")
            return Tovan::Exact::Factorial(b);
        if (section == "c")
            return Tovan::Exact::Binomial(a, b);
        return Tovan::Exact::MultisetCount(a, b);
    });
}

// The command a word names, in English or in Catalan; Count for none.
Mode ModeNamed(const std::string &word)
{
    if (word == "steps" || word == "passos")
        return Mode::Steps;
    if (word == "list" || word == "llista")
        return Mode::List;
    return Mode::Count;
}

// The section and its operands, as the command line or a worksheet line
// gives them.
Prediction PredictRequest(const std::vector<std::string> &words, bool exact, Mode mode)
{
    if (words.empty())
        return {Expect::Usage};
    std::string section = Lower(words.front());
    if (section == "fila")
        section = "row";
    const std::vector<std::string> operands(words.begin() + 1, words.end());
    const std::size_t wanted = section == "p" || section == "row" ? 1 : section == "pr" ? 0 : 2;
    const bool known = section == "v" || section == "vr" || section == "p" || section == "pr"
                       || section == "c" || section == "cr" || section == "row";
    if (!known || (section == "pr" ? operands.size() < 2 : operands.size() != wanted))
        return {Expect::Usage};
    if (mode == Mode::List && section == "row")
        return {Expect::Usage}; // a row has nothing to list
    // The working and the arrangements go by the exact counts.
    Prediction prediction = Request(section, operands, exact || mode != Mode::Count);
    prediction.mode = mode;
    if (prediction.expect == Expect::Counted) {
        prediction.section = section;
        for (const std::string &operand : operands)
            prediction.operands.push_back(Convert(operand).value);
    }
    return prediction;
}

Prediction Predict(const std::vector<std::string> &arguments, bool &exact)
{
    std::vector<std::string> positional;
    bool fromInput = false;
    bool headings = false; // heads the answers of a sheet, and only of one
    bool ended = false;
    for (const std::string &argument : arguments) {
        if (ended)
            positional.push_back(argument);
        else if (argument == "--")
            ended = true;
        else if (argument == "--exact")
            exact = true;
        else if (argument == "--help" || argument == "-h" || argument == "/?")
            return {Expect::Help};
        else if (argument == "--version" || argument == "-V")
            return {Expect::Version};
        else if (argument == "-")
            fromInput = true;
        else if (argument == "--enunciats" || argument == "--headings")
            headings = true;
        else if (argument.rfind("--", 0) == 0)
            return {Expect::Usage};
        else
            positional.push_back(argument);
    }
    // "steps" or "list", as written, before the section, or before a sheet.
    const Mode mode = positional.empty() ? Mode::Count : ModeNamed(positional.front());
    if (mode != Mode::Count)
        positional.erase(positional.begin());
    if (fromInput) {
        Prediction sheet{positional.empty() ? Expect::Sheet : Expect::Usage};
        sheet.mode = mode;
        return sheet;
    }
    if (headings)
        return {Expect::Usage};
    return PredictRequest(positional, exact, mode);
}

bool OneMessageLine(const std::string &text)
{
    return text.rfind("tovan-count: ", 0) == 0 && !text.empty() && text.back() == '\n'
           && std::count(text.begin(), text.end(), '\n') == 1
           && text.find('\r') == std::string::npos;
}

// The digits of an exact count, checked against the double count, if any.
void CheckDigits(const std::string &digits, const double *rounded)
{
    Check(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos);
    Check(digits.size() == 1 || digits.front() != '0');
    if (!rounded)
        return;
    const long double exact = std::strtold(digits.c_str(), nullptr);
    Check(std::fabs(exact - *rounded) <= exact * 1e-9L);
}

// The exact count of a request that counts, from whole numbers alone,
// saturated at a bound far above any list that is made.
constexpr std::uint64_t saturated = std::uint64_t(1) << 40;

std::uint64_t Times(std::uint64_t a, std::uint64_t b)
{
    return a != 0 && b > saturated / a ? saturated : std::min(a * b, saturated);
}

std::uint64_t ExactBinomial(int m, int n)
{
    if (n < 0 || n > m)
        return 0;
    n = std::min(n, m - n);
    // After step i, value is C(m-n+i, i): every division is exact, and
    // the value stays below 2^40, so the product fits in 64 bits.
    std::uint64_t value = 1;
    for (int i = 1; i <= n; ++i) {
        value = value * std::uint64_t(m - n + i) / std::uint64_t(i);
        if (value >= saturated)
            return saturated;
    }
    return value;
}

std::uint64_t ExactCount(const Prediction &request)
{
    const std::vector<int> &o = request.operands;
    const std::string &section = request.section;
    std::uint64_t count = 1;
    if (section == "v") {
        for (int i = 0; i < o[1]; ++i)
            count = Times(count, std::uint64_t(o[0] - i));
    } else if (section == "vr") {
        for (int i = 0; i < o[1]; ++i)
            count = Times(count, std::uint64_t(o[0]));
    } else if (section == "p") {
        for (int i = 2; i <= o[0]; ++i)
            count = Times(count, std::uint64_t(i));
    } else if (section == "c") {
        count = ExactBinomial(o[0], o[1]);
    } else if (section == "cr") {
        count = ExactBinomial(o[0] + o[1] - 1, o[1]);
    } else if (section == "pr") {
        int taken = 0;
        for (std::size_t i = 1; i < o.size(); ++i) {
            taken += o[i];
            count = Times(count, ExactBinomial(taken, o[i]));
        }
    }
    return count;
}

// The arrangements of a small request, in dictionary order, as the list
// writes them: the elements are the letters a, b, c... or, beyond 26, the
// numbers from 1; ordered ones are words or, of numbers, "(1, 27)";
// unordered ones sets "{a, b}".
std::string Arrangement(const std::vector<int> &positions, int elements, bool ordered)
{
    const bool numbers = elements > 26;
    std::string text;
    if (!ordered || numbers)
        text += ordered ? '(' : '{';
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if ((!ordered || numbers) && i > 0)
            text += ", ";
        if (numbers)
            text += std::to_string(positions[i] + 1);
        else
            text += static_cast<char>('a' + positions[i]);
    }
    if (!ordered || numbers)
        text += ordered ? ')' : '}';
    return text;
}

void Arrange(const std::string &section, int elements, int length, std::vector<int> &positions,
             std::vector<bool> &used, std::vector<std::string> &lines)
{
    if (static_cast<int>(positions.size()) == length) {
        lines.push_back(Arrangement(positions, elements, section != "c" && section != "cr"));
        return;
    }
    const int first = section == "c"    ? (positions.empty() ? 0 : positions.back() + 1)
                      : section == "cr" ? (positions.empty() ? 0 : positions.back())
                                        : 0;
    for (int element = first; element < elements; ++element) {
        if ((section == "v" || section == "p") && used[std::size_t(element)])
            continue;
        used[std::size_t(element)] = true;
        positions.push_back(element);
        Arrange(section, elements, length, positions, used, lines);
        positions.pop_back();
        used[std::size_t(element)] = false;
    }
}

std::vector<std::string> ReferenceList(const Prediction &request)
{
    const std::vector<int> &o = request.operands;
    std::vector<std::string> lines;
    if (request.section == "pr") {
        // The distinct words of the multiset: the first part's copies of a,
        // the second's of b, and so on.
        std::vector<int> word;
        for (std::size_t i = 1; i < o.size(); ++i)
            word.insert(word.end(), std::size_t(o[i]), static_cast<int>(i - 1));
        do
            lines.push_back(Arrangement(word, static_cast<int>(o.size() - 1), true));
        while (std::next_permutation(word.begin(), word.end()));
        return lines;
    }
    const int elements = o[0]; // P arranges its n elements
    const int length = request.section == "p" ? o[0] : o[1];
    std::vector<int> positions;
    std::vector<bool> used(std::size_t(elements), false);
    Arrange(request.section, elements, length, positions, used, lines);
    return lines;
}

// Small enough for the reference to write every arrangement quickly.
bool SmallList(const Prediction &request)
{
    const std::vector<int> &o = request.operands;
    return request.section == "pr" || (o.front() <= 60 && o.back() <= 12);
}

std::vector<std::string> LinesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        Check(end != std::string::npos); // every line ends with its break
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Whether the work a prediction asks for is quick: no exact count, working
// or list with an operand above 3000, no list of more than 20,000 lines.
bool Quick(const Prediction &prediction, bool exact, const std::vector<std::string> &words)
{
    if (prediction.expect == Expect::Usage)
        return true;
    if (prediction.mode == Mode::List && prediction.expect == Expect::Counted
        && ExactCount(prediction) > 20000)
        return false;
    if (exact || prediction.mode != Mode::Count)
        for (const std::string &word : words) {
            const Reference::Outcome<int> operand = Reference::ConvertOperand(word);
            if (operand.kind == Kind::Value && operand.value > 3000)
                return false;
        }
    return true;
}

// A request's output, checked against its prediction. With exact, the
// counts are exact digits; row puts a row's index before each count, and
// sheet writes a row's counts on one line, tab-separated.
void CheckCounted(const Prediction &prediction, bool exact, const std::string &printed)
{
    if (prediction.mode != Mode::Count) {
        // The working: lines of text; the list: one line per arrangement
        // (none for C(m,n) with n > m), as many as the exact count.
        Check(printed.empty() || printed.back() == '\n');
        if (prediction.mode == Mode::Steps) {
            Check(!printed.empty());
            return;
        }
        const std::vector<std::string> lines = LinesOf(printed);
        Check(lines.size() == ExactCount(prediction));
        if (SmallList(prediction))
            Check(lines == ReferenceList(prediction));
        return;
    }
    if (!exact) {
        Check(printed == prediction.out);
        return;
    }
    // Every line an exact count, the row's after its index.
    std::istringstream lines(printed);
    std::string line;
    std::size_t index = 0;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        std::string digits = line;
        if (tab != std::string::npos) {
            Check(line.substr(0, tab) == std::to_string(index));
            digits = line.substr(tab + 1);
        }
        CheckDigits(digits, index < prediction.values.size() ? &prediction.values[index] : nullptr);
        ++index;
    }
    Check(index >= 1 && printed.back() == '\n');
    Check(prediction.values.empty() || index == prediction.values.size());
}

// The words of a worksheet line, split at blanks.
std::vector<std::string> SheetWords(const std::string &line)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : line + ' ') {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// One line of a worksheet, predicted: nothing for a blank line or a
// comment; a status of 2 for a line that names no request, 1 for a refused
// request; the request's words as a command line gives them (after "--",
// so that none reads as an option).
struct SheetLine {
    bool skipped = false;
    bool tooLong = false;
    Mode mode = Mode::Count; // its own command's, or the sheet's
    int status = 0;
    Prediction prediction;
    bool exact = false;
    std::vector<std::string> commandLine;
};

SheetLine PredictSheetLine(std::string line, bool exact, Mode mode)
{
    SheetLine predicted;
    predicted.exact = exact;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > 4096) {
        predicted.tooLong = true;
        predicted.status = 2;
        return predicted;
    }
    std::vector<std::string> words = SheetWords(line);
    if (words.empty() || words.front().front() == '#') {
        predicted.skipped = true;
        return predicted;
    }
    if (words.front() == "--exact") {
        predicted.exact = true;
        words.erase(words.begin());
    }
    predicted.mode = mode;
    if (!words.empty() && ModeNamed(words.front()) != Mode::Count) {
        predicted.mode = ModeNamed(words.front());
        words.erase(words.begin());
    }
    mode = predicted.mode;
    if (!words.empty() && words.front().rfind("--", 0) == 0) {
        predicted.status = 2;
        return predicted;
    }
    predicted.prediction = PredictRequest(words, predicted.exact, mode);
    predicted.status = predicted.prediction.expect == Expect::Usage     ? 2
                       : predicted.prediction.expect == Expect::Refused ? 1
                                                                        : 0;
    if (predicted.exact)
        predicted.commandLine.push_back("--exact");
    predicted.commandLine.push_back("--");
    if (mode == Mode::Steps)
        predicted.commandLine.push_back("steps");
    else if (mode == Mode::List)
        predicted.commandLine.push_back("list");
    predicted.commandLine.insert(predicted.commandLine.end(), words.begin(), words.end());
    return predicted;
}

struct Ran {
    int status = 0;
    std::string out;
    std::string err;
};

Ran RunCommand(const std::vector<std::string> &arguments, const std::string &input = {})
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    ran.status = Tovan::Count::Run(arguments, in, out, err);
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

// A request as a heading names it, in the window's notation: "C52,5",
// "PR4;2,2", "(a+b)⁴".
std::string Notation(const Prediction &request)
{
    const std::vector<int> &o = request.operands;
    if (request.section == "row") {
        static const char *const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
        std::string power;
        for (const char c : std::to_string(o[0]))
            power += digits[c - '0'];
        return "(a+b)" + power;
    }
    std::string text;
    for (const char c : request.section)
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (request.section == "p")
        return text + std::to_string(o[0]);
    text += std::to_string(o[0]);
    for (std::size_t i = 1; i < o.size(); ++i)
        text += (request.section == "pr" ? (i == 1 ? ";" : ",") : ",") + std::to_string(o[i]);
    return text;
}

// A sheet's line of counts from what the command line prints: a row's
// counts, without their indices, on one line.
std::string SheetCounts(const std::string &commandLine)
{
    std::string line;
    const std::vector<std::string> shown = LinesOf(commandLine);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const std::size_t tab = shown[k].find('\t');
        line +=
            (k == 0 ? "" : "\t") + (tab == std::string::npos ? shown[k] : shown[k].substr(tab + 1));
    }
    return line;
}

// A sheet that mixes commands, or one with --enunciats: each answer as
// the command line gives it, headed by its line's number and its request,
// the blocks separated by a blank line; a sheet whose first 1,000 requests
// do not mix is headed from the line that mixes them, the counts before it
// one line each.
std::string MixedSheet(const std::vector<SheetLine> &lines, Mode mode, bool headings)
{
    std::optional<Mode> first;
    std::size_t requests = 0;
    bool headed = headings;
    for (const SheetLine &line : lines) {
        if (line.skipped || line.tooLong)
            continue;
        if (!first)
            first = line.mode;
        if (requests++ < 1000 && line.mode != *first)
            headed = true;
    }
    std::string out;
    bool firstBlock = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SheetLine &line = lines[i];
        if (line.skipped)
            continue;
        if (line.tooLong) {
            if (!headed && mode == Mode::Count) {
                out += '\n';
                firstBlock = false;
            }
            continue;
        }
        headed = headed || line.mode != *first;
        const bool countLine = !headed && line.mode == Mode::Count;
        if (line.status != 0) {
            if (countLine) {
                out += '\n';
                firstBlock = false;
            }
            continue;
        }
        const Ran alone = RunCommand(line.commandLine);
        Check(alone.status == 0 && alone.err.empty());
        if (countLine) {
            out += SheetCounts(alone.out) + '\n';
        } else {
            out += firstBlock ? "" : "\n";
            if (headed)
                out += std::to_string(i + 1) + ". " + Notation(line.prediction) + '\n';
            out += alone.out;
        }
        firstBlock = false;
    }
    return out;
}

// A worksheet: for counts, one line per request in its place (an empty one
// for a refusal); for workings and lists, what each request gives on the
// command line, a blank line between them. One message per failing line,
// after its number; the worst line's status.
void CheckSheet(const std::string &sheet, bool exact, Mode mode, bool headings)
{
    std::vector<std::string> arguments;
    if (exact)
        arguments.push_back("--exact");
    if (headings)
        arguments.push_back("--enunciats");
    if (mode == Mode::Steps)
        arguments.push_back("passos");
    else if (mode == Mode::List)
        arguments.push_back("llista");
    arguments.push_back("-");

    std::vector<SheetLine> lines;
    std::size_t start = 0;
    while (start < sheet.size()) {
        std::size_t end = sheet.find('\n', start);
        if (end == std::string::npos)
            end = sheet.size();
        lines.push_back(PredictSheetLine(sheet.substr(start, end - start), exact, mode));
        const SheetLine &line = lines.back();
        if (!line.skipped && line.status != 2
            && !Quick(line.prediction, line.exact, line.commandLine))
            return;
        start = end + 1;
    }

    const Ran ran = RunCommand(arguments, sheet);
    // A sheet of one command, not headed, is checked by the rules of its
    // command below; any other by the command line's answers.
    const bool oneCommand =
        !headings && std::all_of(lines.begin(), lines.end(), [&](const SheetLine &line) {
            return line.skipped || line.tooLong || line.mode == mode;
        });
    const std::vector<std::string> printed = LinesOf(ran.out);
    const std::vector<std::string> messages = LinesOf(ran.err);
    int status = 0;
    std::size_t message = 0;
    std::size_t outLine = 0;
    std::string blocks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SheetLine &line = lines[i];
        if (line.skipped)
            continue;
        status = std::max(status, line.status);
        if (line.status != 0) {
            Check(
                message < messages.size()
                && messages[message].rfind("tovan-count: línia " + std::to_string(i + 1) + ": ", 0)
                       == 0);
            ++message;
        }
        if (!oneCommand)
            continue;
        if (mode != Mode::Count) {
            if (line.status == 0) {
                const Ran alone = RunCommand(line.commandLine);
                Check(alone.status == 0 && alone.err.empty());
                blocks += alone.out;
                blocks += '\x01'; // where a block ends
            }
            continue;
        }
        Check(outLine < printed.size());
        const std::string &counts = printed[outLine++];
        if (line.status != 0) {
            Check(counts.empty());
            continue;
        }
        if (line.exact) {
            // The row's counts on one line, each exact.
            std::size_t index = 0;
            std::size_t from = 0;
            while (true) {
                const std::size_t tab = counts.find('\t', from);
                const std::string digits = counts.substr(from, tab - from);
                const std::vector<double> &values = line.prediction.values;
                CheckDigits(digits, index < values.size() ? &values[index] : nullptr);
                ++index;
                if (tab == std::string::npos)
                    break;
                from = tab + 1;
            }
            Check(line.prediction.values.empty() || index == line.prediction.values.size());
            continue;
        }
        // The command line's counts, a row's on one line without its indices.
        std::string expected;
        const std::vector<std::string> shown = LinesOf(line.prediction.out);
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const std::size_t tab = shown[k].find('\t');
            expected += (k == 0 ? "" : "\t")
                        + (tab == std::string::npos ? shown[k] : shown[k].substr(tab + 1));
        }
        Check(counts == expected);
    }
    Check(message == messages.size());
    // Each message one short line.
    for (const std::string &text : messages)
        Check(text.size() < 600 && text.find('\r') == std::string::npos);
    Check(ran.status == status);
    if (!oneCommand) {
        Check(ran.out == MixedSheet(lines, mode, headings));
    } else if (mode == Mode::Count) {
        Check(outLine == printed.size());
    } else {
        // The blocks joined by blank lines.
        std::string expected;
        std::size_t from = 0;
        for (std::size_t end = blocks.find('\x01'); end != std::string::npos;
             from = end + 1, end = blocks.find('\x01', from))
            expected += (from == 0 ? "" : "\n") + blocks.substr(from, end - from);
        Check(ran.out == expected);
    }

    // Lines ended by CR LF, as a sheet saved on Windows has them, give the
    // same bytes.
    if (sheet.find('\r') == std::string::npos) {
        std::string windows;
        for (const char c : sheet) {
            if (c == '\n')
                windows += '\r';
            windows += c;
        }
        const Ran again = RunCommand(arguments, windows);
        Check(again.status == ran.status && again.out == ran.out && again.err == ran.err);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size >= 2 && data[0] == 0xFF) {
        const bool exact = (data[1] & 1) != 0;
        const Mode mode = (data[1] & 2) != 0   ? Mode::Steps
                          : (data[1] & 4) != 0 ? Mode::List
                                               : Mode::Count;
        const bool headings = (data[1] & 8) != 0;
        CheckSheet(std::string(reinterpret_cast<const char *>(data) + 2, size - 2), exact, mode,
                   headings);
        return 0;
    }
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    if (size == 0)
        arguments.clear();
    if (std::find(arguments.begin(), arguments.end(), "--file") != arguments.end())
        return 0;
    bool exact = false;
    const Prediction prediction = Predict(arguments, exact);
    if (!Quick(prediction, exact, arguments))
        return 0;

    const Ran ran = RunCommand(arguments); // an empty worksheet for "-"
    const int status = ran.status;
    const std::string &printed = ran.out;
    const std::string &warned = ran.err;
    switch (prediction.expect) {
    case Expect::Help:
        Check(status == 0 && printed.rfind("Ús: tovan-count", 0) == 0 && warned.empty());
        break;
    case Expect::Version:
        Check(status == 0 && printed.rfind("tovan-count ", 0) == 0 && warned.empty());
        break;
    case Expect::Sheet:
        Check(status == 0 && printed.empty() && warned.empty());
        break;
    case Expect::Usage:
        Check(status == 2 && printed.empty() && warned.rfind("tovan-count: ", 0) == 0
              && warned.find("Vegeu «tovan-count --help».\n") != std::string::npos);
        break;
    case Expect::Refused:
        Check(status == 1 && printed.empty() && OneMessageLine(warned));
        break;
    case Expect::Counted:
        Check(status == 0 && warned.empty());
        CheckCounted(prediction, exact, printed);
        break;
    }
    return 0;
}
