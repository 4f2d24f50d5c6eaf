#include "core/countcommand.h"

#include "core/exactresults.h"
#include "core/requests.h"
#include "core/stepscommand.h"
#include "core/terminal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace Tovan::Count {

namespace {

const char *const usage = R"(Ús: tovan-count [--exact] SECCIÓ OPERANDS...
    tovan-count [--exact] - | --file FITXER
    tovan-count steps|list SECCIÓ OPERANDS...
Calcula un recompte com ho fa la finestra de Tovan.

Seccions i operands:
  V m n              variacions
  VR m n             variacions amb repetició
  P n                permutacions
  PR m n1 [n2 ...]   permutacions amb repetició, d'una a nou parts
  C m n              combinacions
  CR m n             combinacions amb repetició
  row n              fila n del binomi de Newton: i i Cn,i separats per un
                     tabulador, una línia per a cada i
Els noms de les seccions no distingeixen majúscules i minúscules.

Ordres, davant de la secció:
  steps              el càlcul pas a pas: la fórmula, els nombres, cada
                     producte i el recompte exacte
  list               les agrupacions que es compten, una per línia, en
                     l'ordre del diccionari; totes les de V, VR, P, PR, C i CR

Opcions:
  --exact            el valor exacte, amb totes les xifres, en lloc del valor
                     arrodonit a 15 xifres significatives
  -                  llegeix les peticions de l'entrada estàndard
  --file FITXER      llegeix les peticions del fitxer FITXER
  -h, --help, /?     mostra aquesta ajuda
  -V, --version      mostra la versió

Límits:
  Els operands són enters de -32768 a 32767 que compleixen les condicions de
  la secció: m i n positius, a V també m>=n, i a PR d'una a nou parts
  positives que sumen m.
  Sense --exact, el recompte es calcula en doble precisió, com a la finestra,
  i no passa de 1.8E+308: P, PR i row arriben fins a n = 170, V i C fins a
  n = 170 o menys segons m, i CR fins a m+n = 32767.
  Amb --exact no hi ha cap altre límit: P 32767 té 133730 xifres.

Fulls de peticions (- o --file): una petició per línia, amb les paraules de
la línia d'ordres (C 52 5, PR 10 3 3 4, row 4), i --exact al començament
d'una línia per a aquella petició. Cada petició dona una línia: el recompte,
o els recomptes de la fila separats per tabuladors. Una petició que no és
vàlida dona una línia buida i el seu avís, amb el número de línia, a la
sortida d'error. Les línies en blanc i les que comencen per # no donen res.

Estat de sortida: 0 si s'han calculat tots els recomptes; 1 si alguna
petició no és vàlida, amb l'avís a la sortida d'error, o si no s'ha pogut
escriure la sortida; 2 si la línia d'ordres o alguna línia del full no és
correcta.
)";

const char *const shortUsage = "Ús: tovan-count [--exact] V|VR|P|PR|C|CR|row OPERANDS...\n"
                               "    tovan-count [--exact] - | --file FITXER\n"
                               "    tovan-count steps|list SECCIÓ OPERANDS...\n"
                               "Vegeu «tovan-count --help».\n";

const std::string prefix = "tovan-count: ";

// Why a request whose operands pass the checks fails without --exact, where
// the window's warning would blame the operands: its double computation
// leaves the double range, or (V 32767 1, CR with m+n > 32767, row 32767)
// one of its 16-bit steps leaves the 16-bit range.
const std::string doubleLimit =
    "el resultat supera el límit de la doble precisió; amb --exact es calcula exacte";
const std::string integerLimit = "un pas del càlcul supera el límit dels enters de 16 bits; "
                                 "amb --exact es calcula exacte";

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

// The window's request tells only that its count failed; the count run
// once more tells which limit it met.
std::string OverLimit(const Warning &warning, const std::function<void()> &count)
{
    try {
        count();
    } catch (const IntegerOverflowError &) {
        return warning.title + ": " + integerLimit;
    } catch (const Error &) {
    }
    return warning.title + ": " + doubleLimit;
}

// The text of a result box without its leading blank.
std::string_view WithoutBlank(std::string_view text)
{
    if (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

template <Section section> Refusal RunSingleResult(const Request &request, std::ostream &out)
{
    CalculatorState state;
    // P has no m; its one operand is n.
    const std::string_view m =
        request.operands.size() == 2 ? std::string_view(request.operands.front()) : "";
    const std::string_view n = request.operands.back();
    if (const auto warning = CheckSingleResult(section, m, n, state))
        return Refused(*warning);
    if (request.mode != Mode::Count) {
        PrintSingleResult(request.mode, section, m, n, state, out);
        return std::nullopt;
    }
    if (request.exact) {
        out << ExactSingleResult(section, state) << '\n';
        return std::nullopt;
    }
    const Outcome outcome = RequestSingleResult(section, m, n, state);
    if (outcome.warning)
        return OverLimit(*outcome.warning,
                         [&] { SingleResultCount(section, state.OperandM, state.OperandN); });
    out << WithoutBlank(outcome.resultText) << '\n';
    return std::nullopt;
}

Refusal RunPartsCount(const Request &request, std::ostream &out)
{
    CalculatorState state;
    const std::string &m = request.operands.front();
    const std::vector<std::string> parts(request.operands.begin() + 1, request.operands.end());
    if (const auto warning = CheckPartsCount(m, parts, state))
        return Refused(*warning);
    if (request.mode != Mode::Count) {
        PrintPartsCount(request.mode, m, parts, state, out);
        return std::nullopt;
    }
    if (request.exact) {
        out << ExactPartsCount(state) << '\n';
        return std::nullopt;
    }
    const Outcome outcome = RequestPartsCount(m, parts, state);
    if (outcome.warning)
        return OverLimit(*outcome.warning, [&] { Multinomial(state.OperandM, state.Parts); });
    out << WithoutBlank(outcome.resultText) << '\n';
    return std::nullopt;
}

Refusal RunBinomialRow(const Request &request, std::ostream &out)
{
    CalculatorState state;
    const std::string &n = request.operands.front();
    if (const auto warning = CheckBinomialRow(n, state))
        return Refused(*warning);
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
                out << i << '\t' << count << '\n';
            ++i;
            return out.good();
        });
        if (sheet)
            out << '\n';
        return std::nullopt;
    }
    RowLines row;
    // A row that fails part way has listed some lines; none is printed.
    if (const auto warning = RequestBinomialRow(n, state, row))
        return OverLimit(*warning, [&] { ListBinomialRow(state.OperandN, row); });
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

// The commands that the first word names. Each runs one request.
struct Command {
    std::string_view name;
    std::string_view operands; // as the usage names them
    std::size_t fewestOperands;
    // PR takes any number of parts, as the window's list does; a tenth part
    // ends in the section's warning, not in a usage error.
    std::size_t mostOperands;
    Refusal (*run)(const Request &request, std::ostream &out);
};

constexpr std::size_t any = std::numeric_limits<std::size_t>::max();

const std::array<Command, 7> commands{{
    {"V", "m n", 2, 2, RunSingleResult<Section::V>},
    {"VR", "m n", 2, 2, RunSingleResult<Section::VR>},
    {"P", "n", 1, 1, RunSingleResult<Section::P>},
    {"PR", "m n1 [n2 ...]", 2, any, RunPartsCount},
    {"C", "m n", 2, 2, RunSingleResult<Section::C>},
    {"CR", "m n", 2, 2, RunSingleResult<Section::CR>},
    {"row", "n", 1, 1, RunBinomialRow},
}};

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

Parsed Parse(const std::vector<std::string> &words)
{
    Parsed parsed;
    if (words.empty()) {
        parsed.wrong = "falta la secció";
        return parsed;
    }
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command &c) {
        return SameNameIgnoringCase(c.name, words.front());
    });
    if (command == commands.end()) {
        parsed.wrong = "secció desconeguda: «" + words.front() + "»";
        return parsed;
    }
    parsed.operands.assign(words.begin() + 1, words.end());
    if (parsed.operands.size() < command->fewestOperands
        || parsed.operands.size() > command->mostOperands) {
        parsed.wrong = "la secció " + std::string(command->name) + " pren els operands "
                       + std::string(command->operands);
        return parsed;
    }
    parsed.command = &*command;
    return parsed;
}

int WrongCommand(std::ostream &err, const std::string &reason)
{
    err << prefix << reason << '\n' << shortUsage;
    return exitWrongCommand;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos == line.size())
            return words;
        const std::size_t end =
            std::find_if(line.begin() + static_cast<std::ptrdiff_t>(pos), line.end(), IsBlank)
            - line.begin();
        words.emplace_back(line.substr(pos, end - pos));
        pos = end;
    }
}

// A worksheet: one request per line, one output line per request. The
// status is the worst of its lines'.
int RunSheet(std::istream &sheet, bool exact, std::ostream &out, std::ostream &err)
{
    int status = exitSuccess;
    std::string line;
    for (long number = 1; out.good() && std::getline(sheet, line); ++number) {
        // A sheet saved on Windows ends its lines with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> words = Words(line);
        if (words.empty() || words.front().front() == '#')
            continue;
        const std::string where = prefix + "línia " + std::to_string(number) + ": ";
        Request request;
        request.exact = exact;
        request.layout = Layout::SheetLine;
        if (words.front() == "--exact") {
            request.exact = true;
            words.erase(words.begin());
        }
        Parsed parsed;
        if (!words.empty() && words.front().rfind("--", 0) == 0)
            parsed.wrong = "opció desconeguda: «" + words.front() + "»";
        else
            parsed = Parse(words);
        if (parsed.command == nullptr) {
            out << '\n';
            err << where << parsed.wrong << '\n';
            status = exitWrongCommand;
            continue;
        }
        request.operands = std::move(parsed.operands);
        if (const Refusal refusal = parsed.command->run(request, out)) {
            out << '\n';
            err << where << *refusal << '\n';
            status = std::max(status, exitWarning);
        }
    }
    return status;
}

} // namespace

int Run(const std::vector<std::string> &arguments, std::istream &in, std::ostream &out,
        std::ostream &err)
{
    bool exact = false;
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
        } else if (*argument == "--help" || *argument == "-h" || *argument == "/?") {
            out << usage;
            return exitSuccess;
        } else if (*argument == "--version" || *argument == "-V") {
            out << "tovan-count " TOVAN_VERSION "\n";
            return exitSuccess;
        } else if (*argument == "-") {
            fromInput = true;
        } else if (*argument == "--file") {
            if (++argument == arguments.end())
                return WrongCommand(err, "falta el fitxer de --file");
            sheetFile = *argument;
        } else if (argument->rfind("--", 0) == 0) {
            return WrongCommand(err, "opció desconeguda: «" + *argument + "»");
        } else {
            positional.push_back(*argument);
        }
    }
    if (fromInput || sheetFile) {
        if (!positional.empty() || (fromInput && sheetFile))
            return WrongCommand(err, "un full de peticions no pren cap altra petició");
        if (fromInput)
            return RunSheet(in, exact, out, err);
#ifdef _WIN32
        // The name is UTF-8; Windows opens it by its UTF-16 form.
        const std::filesystem::path path(std::u8string(sheetFile->begin(), sheetFile->end()));
#else
        const std::filesystem::path path(*sheetFile);
#endif
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            const int error = errno;
            err << prefix << "no es pot obrir «" << *sheetFile << "»: " << Reason(error) << '\n';
            return exitWrongCommand;
        }
        const int status = RunSheet(file, exact, out, err);
        if (file.bad()) {
            const int error = errno;
            err << prefix << "no es pot llegir «" << *sheetFile << "»: " << Reason(error) << '\n';
            return exitWrongCommand;
        }
        return status;
    }

    Request request;
    if (const std::optional<Mode> mode =
            positional.empty() ? std::nullopt : ModeNamed(positional[0])) {
        request.mode = *mode;
        positional.erase(positional.begin());
    }
    const Parsed parsed = Parse(positional);
    if (parsed.command == nullptr)
        return WrongCommand(err, parsed.wrong);
    if (request.mode == Mode::List && parsed.command->run == RunBinomialRow)
        return WrongCommand(err, "la fila del binomi no té agrupacions per llistar");
    request.operands = parsed.operands;
    request.exact = exact;
    if (const Refusal refusal = parsed.command->run(request, out)) {
        err << prefix << *refusal << '\n';
        return exitWarning;
    }
    return exitSuccess;
}

} // namespace Tovan::Count
