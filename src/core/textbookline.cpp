/*
 * Cuts a line of text into runs, each with the script it is set in, and joins runs back into the
 * plain line. TextbookRuns walks the line from the left: at each position it tries a notation,
 * then a superscript character, and otherwise takes one byte as normal text. NotationAt and
 * RaisedAt look only at the start of what they are given and report a length, 0 for no match, by
 * which the walk moves on. No state is kept between calls.
 */
#include "core/textbookline.h"

#include <array>

namespace Tovan {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    // The bytes of a multi-byte UTF-8 character lie outside both ranges, so "·" ends a notation:
    // in "C20,i·a" it stops after the i.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The superscript characters that the working writes, in UTF-8.
constexpr std::array<std::string_view, 15> raisedCharacters{"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷",
                                                            "⁸", "⁹", "ⁱ", "ⁿ", "⁺", "⁻", "⁼"};

// The length of the superscript character at the start of text; 0 if none.
std::size_t RaisedAt(std::string_view text)
{
    for (std::string_view raised : raisedCharacters)
        if (text.starts_with(raised))
            return raised.size();
    return 0;
}

// The digits at the start of text, or one of the letters given where the
// notation names its operands (Cm,n, Pn); empty if neither.
std::string_view OperandAt(std::string_view text, std::string_view letters)
{
    std::size_t length = 0;
    while (length < text.size() && IsDigit(text[length]))
        ++length;
    // A letter counts only where no digit came first, and only one is taken.
    if (length == 0 && !text.empty() && letters.find(text[0]) != std::string_view::npos)
        length = 1;
    return text.substr(0, length);
}

// A notation at the start of text, as its runs, with the length it takes;
// none when text does not start with one.
struct Notation {
    std::vector<TextbookRun> runs;
    std::size_t length = 0;
};

Notation NotationAt(std::string_view text)
{
    const auto ends = [&](std::size_t at) { return at >= text.size() || !IsLetter(text[at]); };
    if (text.starts_with("PR")) {
        // PR11;1,4,4,2: m below, the parts above.
        const std::string_view m = OperandAt(text.substr(2), "");
        std::size_t at = 2 + m.size();
        if (!m.empty() && at < text.size() && text[at] == ';') {
            const std::size_t partsStart = at + 1;
            std::size_t end = partsStart;
            while (true) {
                const std::string_view part = OperandAt(text.substr(end), "");
                if (part.empty())
                    break;
                end += part.size();
                // A comma belongs to the parts only when a digit follows it; in "PR4;2,2, " the
                // last comma stays normal text.
                if (end + 1 < text.size() && text[end] == ',' && IsDigit(text[end + 1]))
                    ++end;
                else
                    break;
            }
            if (end > partsStart && ends(end))
                return {{{Script::Normal, "PR"},
                         {Script::Lower, std::string(m)},
                         {Script::Joint, ";"},
                         {Script::Upper, std::string(text.substr(partsStart, end - partsStart))}},
                        end};
        }
        return {};
    }
    // The two-letter symbols come first: a symbol that matches without its operands returns at
    // once, so "V" tried before "VR" would reject "VR5,2".
    for (std::string_view symbol : {"VR", "CR", "V", "C"}) {
        if (!text.starts_with(symbol))
            continue;
        // Vm,n, C52,5, C11,i: both operands below.
        const std::string_view m = OperandAt(text.substr(symbol.size()), "m");
        std::size_t at = symbol.size() + m.size();
        if (m.empty() || at >= text.size() || text[at] != ',')
            return {};
        // at is below the size here, so at + 1 is a valid start for substr even when the comma
        // ends the text. For "C52,5" at goes from 3 to 5, and the lower run is "52,5".
        const std::string_view n = OperandAt(text.substr(at + 1), "ni");
        at += 1 + n.size();
        if (n.empty() || !ends(at))
            return {};
        return {{{Script::Normal, std::string(symbol)},
                 {Script::Lower, std::string(text.substr(symbol.size(), at - symbol.size()))}},
                at};
    }
    if (text.starts_with("P")) {
        const std::string_view n = OperandAt(text.substr(1), "n");
        if (!n.empty() && ends(1 + n.size()))
            return {{{Script::Normal, "P"}, {Script::Lower, std::string(n)}}, 1 + n.size()};
    }
    return {};
}

void Append(std::vector<TextbookRun> &runs, Script script, std::string_view text)
{
    // Neighbours of one script share a run, so "¹⁴", found one character at a time, ends as a
    // single raised run.
    if (runs.empty() || runs.back().script != script)
        runs.push_back({script, {}});
    runs.back().text.append(text);
}

} // namespace

bool IsChain(std::string_view line)
{
    // Only the first " = " is tested: "P5 = 5! = 120" has no blank before it and is a chain, "La
    // suma = 3" is not.
    const std::size_t equals = line.find(" = ");
    return equals != std::string_view::npos && equals > 0
           && line.substr(0, equals).find(' ') == std::string_view::npos;
}

std::vector<TextbookRun> TextbookRuns(std::string_view line)
{
    // In "C5,2 = 10" the blank before "=" stays plain and the one after it becomes a no-break
    // space.
    const bool chain = IsChain(line);
    std::vector<TextbookRun> runs;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::string_view rest = line.substr(at);
        // A symbol inside a word starts no notation: the C of "ABC5,2" stays normal text.
        if (at == 0 || !IsLetter(line[at - 1])) {
            Notation notation = NotationAt(rest);
            if (notation.length > 0) {
                for (TextbookRun &run : notation.runs)
                    Append(runs, run.script, run.text);
                at += notation.length;
                continue;
            }
        }
        if (const std::size_t raised = RaisedAt(rest); raised > 0) {
            Append(runs, Script::Raised, rest.substr(0, raised));
            at += raised;
            continue;
        }
        // A chain ends a line only before its next step or term.
        if (chain && rest[0] == ' ' && !rest.starts_with(" = ") && !rest.starts_with(" + "))
            Append(runs, Script::Normal, noBreakSpace);
        else
            Append(runs, Script::Normal, rest.substr(0, 1));
        // A longer character passes byte by byte into the same normal run, so it comes out whole.
        ++at;
    }
    return runs;
}

std::string PlainText(const std::vector<TextbookRun> &runs)
{
    std::string text;
    for (const TextbookRun &run : runs) {
        std::string_view rest = run.text;
        while (!rest.empty()) {
            // No-break spaces that the line itself held would become plain blanks here too.
            if (rest.starts_with(noBreakSpace)) {
                text.push_back(' ');
                rest.remove_prefix(noBreakSpace.size());
            } else {
                text.push_back(rest[0]);
                rest.remove_prefix(1);
            }
        }
    }
    return text;
}

} // namespace Tovan
