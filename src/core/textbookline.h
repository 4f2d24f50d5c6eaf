// A line of the "Càlcul" text as a textbook sets it, in runs: the operands
// of a notation written below its symbol (C52,5 as C with 52,5 below, PR11;1,4,4,2
// as PR with 11 below and 1,4,4,2 above), the superscript characters
// (5³, a²b²) kept apart so that one font draws them all, and in a chain of
// steps the blanks that may not end a line. The runs' texts joined give the
// line back, but for those blanks, which are no-break spaces; so a copied
// or saved text stays the plain "C52,5".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

enum class Script {
    Normal,
    Lower,  // an operand below its symbol
    Upper,  // PR's parts, above the symbol, over its m
    Joint,  // the ";" between PR's m and its parts: in the text, not drawn
    Raised, // superscript characters: ⁴, ⁿ, ⁻ⁱ
};

struct TextbookRun {
    Script script = Script::Normal;
    std::string text;
    bool operator==(const TextbookRun &) const = default;
};

// The no-break space (UTF-8) that keeps a chain's steps whole.
inline constexpr std::string_view noBreakSpace = "\u00A0";

// Whether the line is a chain of steps joined by " = ", the first one a
// single term ("C52,5 = …", "(a+b)⁴ = …"), rather than a sentence that
// holds an "=".
bool IsChain(std::string_view line);

// The runs of a line. In a chain, a line may break only before " = " (and
// between the terms of a sum, before " + "): every other blank is a
// no-break space.
std::vector<TextbookRun> TextbookRuns(std::string_view line);

// The runs' texts joined, the no-break spaces as plain blanks: the line.
std::string PlainText(const std::vector<TextbookRun> &runs);

} // namespace Tovan
