#include "count/stepsandlists.h"

#include "core/working.h"
#include "count/messages.h"

namespace Tovan::Count {

namespace {

// Large enough that writing costs next to nothing per line.
constexpr std::size_t blockSize = 1 << 16;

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
    bool more = arrangements.Next();
    while (more && out.good()) {
        arrangements.AppendText(block);
        block.push_back('\n');
        more = arrangements.Next();
        if (block.size() >= blockSize || !more) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
}

void PrintStepsOrList(Mode mode, const SectionRule &rule, const Operands &operands,
                      const Outcome &window, std::ostream &out)
{
    if (mode == Mode::List) {
        StreamArrangements(Arrangements(rule, operands), out);
        return;
    }
    PrintWorking(Working(rule, operands, window.warning ? std::string() : window.resultText),
                 window, out);
}

} // namespace Tovan::Count
