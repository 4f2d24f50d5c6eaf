#include "core/countcommand.h"

#include "core/exactresults.h"
#include "core/requests.h"
#include "core/stepscommand.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

namespace Tovan::Count {

namespace {

const char *const usage = R"(Ús: tovan-count [--exact] SECCIÓ OPERANDS...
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
  --help             mostra aquesta ajuda
  --version          mostra la versió

Estat de sortida: 0 si s'ha calculat el recompte; 1 si la petició no és
vàlida, amb l'avís de la secció a la sortida d'error; 2 si la línia d'ordres
no és correcta; 3 si no s'ha pogut escriure la sortida.
)";

const char *const shortUsage =
    "Ús: tovan-count [--exact] [steps|list] V|VR|P|PR|C|CR|row OPERANDS...\n"
    "Vegeu «tovan-count --help».\n";

enum class Kind { Single, Parts, Row };

struct Command {
    std::string_view name;
    Kind kind;
    std::optional<Section> section; // the section of a single result
    std::size_t fewestOperands;
    // PR takes any number of parts, as the window's list does; a tenth part
    // ends in the section's warning, not in a usage error.
    std::size_t mostOperands;
    std::string_view operands;
};

constexpr std::size_t any = std::numeric_limits<std::size_t>::max();

const std::array<Command, 7> commands{{
    {"V", Kind::Single, Section::V, 2, 2, "m n"},
    {"VR", Kind::Single, Section::VR, 2, 2, "m n"},
    {"P", Kind::Single, Section::P, 1, 1, "n"},
    {"PR", Kind::Parts, std::nullopt, 2, any, "m n1 [n2 ...]"},
    {"C", Kind::Single, Section::C, 2, 2, "m n"},
    {"CR", Kind::Single, Section::CR, 2, 2, "m n"},
    {"row", Kind::Row, std::nullopt, 1, 1, "n"},
}};

// ASCII only, so that no locale decides what matches.
bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

int WrongCommand(std::ostream &err, const std::string &reason)
{
    err << "tovan-count: " << reason << '\n' << shortUsage;
    return exitWrongCommand;
}

int ShowWarning(std::ostream &err, const Warning &warning)
{
    std::string message = warning.message;
    std::replace(message.begin(), message.end(), '\r', '\n');
    err << warning.title << '\n' << message << '\n';
    return exitWarning;
}

// The text of a result box without its leading blank.
std::string_view WithoutBlank(std::string_view text)
{
    if (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

int RunRequest(const Command &command, const std::vector<std::string> &operands, bool exact,
               Mode mode, std::ostream &out, std::ostream &err)
{
    CalculatorState state;
    switch (command.kind) {
    case Kind::Single: {
        const Section section = *command.section;
        // P has no m; its one operand is n.
        const Outcome outcome = RequestSingleResult(
            section, operands.size() == 2 ? operands.front() : "", operands.back(), state);
        if (outcome.warning)
            return ShowWarning(err, *outcome.warning);
        if (mode != Mode::Count)
            return PrintSingleResult(mode, section, state, outcome.resultText, out, err);
        out << (exact ? ExactSingleResult(section, state)
                      : std::string(WithoutBlank(outcome.resultText)))
            << '\n';
        return exitSuccess;
    }
    case Kind::Parts: {
        const std::vector<std::string> parts(operands.begin() + 1, operands.end());
        const Outcome outcome = RequestPartsCount(operands[0], parts, state);
        if (outcome.warning)
            return ShowWarning(err, *outcome.warning);
        if (mode != Mode::Count)
            return PrintPartsCount(mode, state, outcome.resultText, out, err);
        out << (exact ? ExactPartsCount(state) : std::string(WithoutBlank(outcome.resultText)))
            << '\n';
        return exitSuccess;
    }
    case Kind::Row: {
        RowLines row;
        // A row that fails part way has listed some lines; none is printed.
        if (const auto warning = RequestBinomialRow(operands[0], state, row))
            return ShowWarning(err, *warning);
        if (mode == Mode::Steps)
            return PrintBinomialRow(state, out);
        if (!exact) {
            out << RowAsTable(row.lines);
            return exitSuccess;
        }
        const std::vector<std::string> coefficients = ExactBinomialRow(state.OperandN);
        for (std::size_t i = 0; i < coefficients.size(); ++i)
            out << std::to_string(i) << '\t' << coefficients[i] << '\n';
        return exitSuccess;
    }
    }
    return exitSuccess;
}

} // namespace

int Run(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)
{
    bool exact = false;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (const std::string &argument : arguments) {
        // Operands may begin with "-" (a negative number); options begin with "--".
        if (optionsEnded || argument.rfind("--", 0) != 0) {
            positional.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--exact") {
            exact = true;
        } else if (argument == "--help") {
            out << usage;
            return exitSuccess;
        } else if (argument == "--version") {
            out << "tovan-count " TOVAN_VERSION "\n";
            return exitSuccess;
        } else {
            return WrongCommand(err, "opció desconeguda: «" + argument + "»");
        }
    }
    const std::optional<Mode> named = positional.empty() ? std::nullopt : ModeNamed(positional[0]);
    if (named)
        positional.erase(positional.begin());
    const Mode mode = named.value_or(Mode::Count);
    if (positional.empty())
        return WrongCommand(err, "falta la secció");

    const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command &c) {
        return SameNameIgnoringCase(c.name, positional.front());
    });
    if (command == commands.end())
        return WrongCommand(err, "secció desconeguda: «" + positional.front() + "»");
    const std::vector<std::string> operands(positional.begin() + 1, positional.end());
    if (operands.size() < command->fewestOperands || operands.size() > command->mostOperands)
        return WrongCommand(err, "la secció " + std::string(command->name) + " pren els operands "
                                     + std::string(command->operands));
    if (mode == Mode::List && command->kind == Kind::Row)
        return WrongCommand(err, "la fila del binomi no té agrupacions per llistar");
    return RunRequest(*command, operands, exact, mode, out, err);
}

} // namespace Tovan::Count
