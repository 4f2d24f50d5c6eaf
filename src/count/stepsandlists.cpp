#include "count/stepsandlists.h"

#include "core/working.h"
#include "count/messages.h"

namespace Tovan::Count {

namespace {

// Large enough that writing costs next to nothing per line.
constexpr std::size_t blockSize = 1 << 16;

// The working, and a word where the window cannot show the count at all.
void PrintWorking(const SectionRule &rule, const Operands &operands, const Outcome &window,
                  std::string &text, std::ostream &out)
{
    text.clear();
    const std::string_view shown = window.warning ? std::string_view() : window.resultText;
    if (window.exact.empty())
        AppendWorking(rule, operands, shown, text);
    else
        AppendWorkingOfDigits(rule, operands, window.exact, shown, text);
    if (window.cause == Cause::IntegerStep)
        text.append(Messages::windowStepTooLarge).push_back('\n');
    else if (window.warning)
        text.append(Messages::windowCannotCount).push_back('\n');
    // Straight to the stream's buffer, as ostream::write puts it, without
    // its checks of the stream for each working.
    const auto size = static_cast<std::streamsize>(text.size());
    if (out.good() && out.rdbuf()->sputn(text.data(), size) != size)
        out.setstate(std::ios::badbit);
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

void PrintStepsOrList(Mode mode, const SectionRule &rule, const Operands &operands,
                      const Outcome &window, std::string &room, std::ostream &out)
{
    if (mode == Mode::List) {
        StreamArrangements(Arrangements(rule, operands), out);
        return;
    }
    PrintWorking(rule, operands, window, room, out);
}

} // namespace Tovan::Count
