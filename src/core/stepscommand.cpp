/*
 * Prints a request's working or its arrangements to the stream it is given and returns the exit
 * status. A working is built whole as a vector of lines, while a list is produced one arrangement
 * at a time and written in blocks, so its length does not decide the memory used. The mode is
 * compared with List alone; any other value prints the working.
 */
#include "core/stepscommand.h"

#include "core/countcommand.h"
#include "core/working.h"

#include <cerrno>
#include <string>
#include <vector>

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

int PrintLines(const std::vector<std::string> &lines, std::ostream &out)
{
    for (const std::string &line : lines)
        out << line << '\n';
    return exitSuccess;
}

bool ReaderGone(int error)
{
#ifdef _WIN32
    // The C runtime reports a pipe closed at its far end as either.
    return error == EPIPE || error == EINVAL;
#else
    return error == EPIPE;
#endif
}

bool Write(std::ostream &out, const std::string &block)
{
    // A successful call leaves errno as it was, so an old EPIPE could otherwise pass for a closed
    // pipe.
    errno = 0;
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return static_cast<bool>(out);
}

} // namespace

std::optional<Mode> ModeNamed(std::string_view word)
{
    if (word == "steps")
        return Mode::Steps;
    if (word == "list")
        return Mode::List;
    return std::nullopt;
}

int StreamArrangements(Arrangements arrangements, std::ostream &out, std::ostream &err)
{
    std::string block;
    // A block is written once it reaches blockSize, so it exceeds that by less than its last line;
    // the second half holds that line without a reallocation.
    block.reserve(blockSize * 2);
    bool more = arrangements.Next();
    while (more) {
        arrangements.AppendText(block);
        block.push_back('\n');
        // Advancing before the size test tells whether this was the last arrangement, so a short
        // final block is written inside the loop too. An empty list writes nothing and succeeds.
        more = arrangements.Next();
        if (block.size() < blockSize && more)
            continue;
        if (!Write(out, block) || !out.flush()) {
            // errno is read before anything goes to err, which could change it.
            if (ReaderGone(errno))
                return exitSuccess;
            err << "tovan-count: no s'ha pogut escriure la llista\n";
            return exitWriteFailed;
        }
        block.clear();
    }
    return exitSuccess;
}

int PrintSingleResult(Mode mode, Section section, const CalculatorState &state,
                      std::string_view shown, std::ostream &out, std::ostream &err)
{
    if (mode == Mode::List)
        return StreamArrangements(Arrangements(section, state.OperandM, state.OperandN), out, err);
    return PrintLines(SingleResultWorking(section, state.OperandM, state.OperandN, shown), out);
}

int PrintPartsCount(Mode mode, const CalculatorState &state, std::string_view shown,
                    std::ostream &out, std::ostream &err)
{
    const std::vector<int> parts = PartsOf(state.Parts);
    if (mode == Mode::List)
        return StreamArrangements(Arrangements(parts), out, err);
    return PrintLines(PartsCountWorking(state.OperandM, parts, shown), out);
}

int PrintBinomialRow(const CalculatorState &state, std::ostream &out)
{
    return PrintLines(BinomialRowWorking(state.OperandN), out);
}

} // namespace Tovan::Count
