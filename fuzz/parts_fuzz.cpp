// A PR request with any m and any list of lines: the count, or the one PR
// warning, never a crash. The first line is the text of m, the others are
// the parts.
#include "calculator/requests.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = input.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(input.substr(start, end - start));
    lines.push_back(input.substr(start));
    const std::string m = lines.front();
    lines.erase(lines.begin());

    Tovan::CalculatorState state;
    const Tovan::Outcome outcome = Tovan::RequestPartsCount(m, lines, state);
    if (outcome.warning) {
        if (outcome.warning->title != "PRm,n1..nk")
            std::abort();
        return 0;
    }
    // A count is shown only for one to nine positive parts that add up to m.
    if (lines.empty() || lines.size() > 9 || state.Parts.k != static_cast<int>(lines.size()))
        std::abort();
    int sum = 0;
    for (int i = 1; i <= state.Parts.k; ++i) {
        if (state.Parts.n(i) < 1)
            std::abort();
        sum += state.Parts.n(i);
    }
    if (sum != state.OperandM || outcome.resultText.empty() || outcome.resultText[0] != ' ')
        std::abort();
    return 0;
}
