#include "count/stepsandlists.h"

#include "core/working.h"
#include "count/messages.h"

namespace Tovan::Count {

namespace {

// Large enough that writing costs next to nothing per line.
constexpr std::size_t blockSize = 1 << 16;

std::vector<int> PartsOf(const PartList &parts)
{
    std::vector<int> values;
    for (int i = 1; i <= parts.k; ++i)
        values.push_back(parts.n(i));
    return values;
}

// The working, and a word where the window cannot show the count at all.
void PrintWorking(std::vector<std::string> lines, const Outcome &window, std::ostream &out)
{
    if (window.cause == Cause::IntegerStep)
        lines.emplace_back(Messages::windowStepTooLarge);
    else if (window.warning)
        lines.emplace_back(Messages::windowCannotCount);
    for (const std::string &line : lines)
        out << line << '\n';
}

} // namespace

std::optional<Mode> ModeNamed(std::string_view word)
{
    // The English words, and the Catalan ones of a Catalan tool.
    if (word == "steps" || word == "passos")
        return Mode::Steps;
    if (word == "list" || word == "llista")
        return Mode::List;
    return std::nullopt;
}

void StreamArrangements(Arrangements arrangements, std::ostream &out)
{
    std::string block;
    block.reserve(blockSize * 2);
    for (bool more = true; more && out.good(); block.clear()) {
        more = arrangements.AppendLines(block, blockSize);
        if (!block.empty())
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

void PrintSingleResult(Mode mode, Section section, const Outcome &window,
                       const CalculatorState &state, std::ostream &out)
{
    if (mode == Mode::List) {
        StreamArrangements(Arrangements(section, state.OperandM, state.OperandN), out);
        return;
    }
    PrintWorking(SingleResultWorking(section, state.OperandM, state.OperandN,
                                     window.warning ? std::string() : window.resultText),
                 window, out);
}

void PrintPartsCount(Mode mode, const Outcome &window, const CalculatorState &state,
                     std::ostream &out)
{
    const std::vector<int> values = PartsOf(state.Parts);
    if (mode == Mode::List) {
        StreamArrangements(Arrangements(values), out);
        return;
    }
    PrintWorking(PartsCountWorking(state.OperandM, values,
                                   window.warning ? std::string() : window.resultText),
                 window, out);
}

void PrintBinomialRow(const CalculatorState &state, std::ostream &out)
{
    for (const std::string &line : BinomialRowWorking(state.OperandN))
        out << line << '\n';
}

} // namespace Tovan::Count
