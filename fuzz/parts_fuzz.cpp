// A PR request with any m and any list of lines. The first line of the input
// is the text of m, each further line one line of the parts list.
//
// The count is shown exactly when m converts to 1 or more, the list holds one
// to nine lines, each converts to a part of 1 or more, the running sum stays
// within 16 bits, the parts add up to m and m is at most 170; every other
// request ends in the PR warning. The text shown equals the Number text of m!
// divided by each part's factorial in the order of the lines, each step a
// double operation: that order is fixed, so the two agree to the last bit.
// The request also stores what it read, in order, up to its failing step.
#include "core/exactengine.h"
#include "core/requests.h"
#include "reference.h"

#include <string>
#include <vector>

namespace {

using Reference::Check;
using Reference::Kind;

constexpr std::int16_t untouched = -12345; // what no request stores

// The outcome the rules give, and the state the request leaves behind.
struct Expected {
    bool shown = false;
    std::string text;
    Tovan::CalculatorState state;
};

Expected Expect(const std::string &mText, const std::vector<std::string> &lines,
                const Tovan::CalculatorState &before)
{
    Expected expected{false, {}, before};
    Tovan::CalculatorState &state = expected.state;
    const auto m = Reference::ConvertOperand(mText);
    if (m.kind != Kind::Value)
        return expected;
    state.OperandM = static_cast<std::int16_t>(m.value);
    if (m.value < 1)
        return expected;
    if (lines.size() > 32767)
        return expected; // the count of lines does not fit 16 bits
    state.Parts.k = static_cast<std::int16_t>(lines.size());
    int parts[9] = {};
    int sum = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= 9)
            return expected; // a tenth line, whatever it holds
        const auto part = Reference::ConvertOperand(lines[i]);
        if (part.kind != Kind::Value)
            return expected;
        state.Parts.n(static_cast<int>(i) + 1) = static_cast<std::int16_t>(part.value);
        parts[i] = part.value;
        if (part.value < 1)
            return expected;
        sum += part.value;
        if (sum > 32767)
            return expected;
    }
    if (lines.empty() || sum != m.value || m.value > 170)
        return expected;
    const auto count = Reference::Formulas::Evaluate([&] {
        return Reference::Formulas::Multinomial(m.value, static_cast<int>(lines.size()), parts);
    });
    Check(count.kind == Kind::Value); // m! fits a double up to 170
    expected.shown = true;
    expected.text = Reference::CountText(count.value, [&] {
        return Tovan::Exact::Decimal(
            Tovan::Exact::Multinomial(m.value, std::span<const int>(parts, lines.size())));
    });
    return expected;
}

bool SameState(const Tovan::CalculatorState &a, const Tovan::CalculatorState &b)
{
    if (a.OperandM != b.OperandM || a.OperandN != b.OperandN || a.EditIndex != b.EditIndex
        || a.Parts.k != b.Parts.k)
        return false;
    for (int i = 1; i <= Tovan::PartList::capacity; ++i)
        if (a.Parts.n(i) != b.Parts.n(i))
            return false;
    return true;
}

} // namespace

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
    state.EditIndex = untouched;
    state.OperandM = untouched;
    state.OperandN = untouched;
    state.Parts.k = untouched;
    for (int i = 1; i <= Tovan::PartList::capacity; ++i)
        state.Parts.n(i) = untouched;
    const Expected expected = Expect(m, lines, state);

    const Tovan::Outcome outcome =
        Tovan::Request(Tovan::SectionOf(Tovan::Section::PR), {m, {}, lines}, state);
    Check(outcome.warning.has_value() != expected.shown);
    if (outcome.warning) {
        Check(outcome.warning->title == "PRm,n1..nk");
        Check(outcome.warning->message == "m,n1..nk han de ser enters positius\r i  n1+..+nk = m");
    } else {
        Check(outcome.resultText == expected.text);
    }
    Check(SameState(state, expected.state));
    return 0;
}
