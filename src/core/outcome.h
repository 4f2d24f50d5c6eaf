// What a calculator's request ends in: its result text, or its section's
// warning with the cause that refused it, and its exact count where it was
// asked for.
#pragma once

#include <optional>
#include <string>

namespace Tovan {

struct Warning {
    std::string message; // may hold a lone carriage return as line break
    std::string title;
};

// What refused a request. The window shows the section's one warning for
// each; tovan-count, steps and the worksheets name the cause.
enum class Cause {
    None,        // the request succeeded
    Operands,    // a text that is no number or leaves 16 bits, or the section's rule
    IntegerStep, // a 16-bit step of the double count (V 32767 1, CR m+n > 32767)
    DoubleRange, // the double count beyond the double range
};

struct Outcome {
    std::string resultText; // meaningful only without a warning
    std::optional<Warning> warning;
    Cause cause = Cause::None;
    std::string exact; // the exact count's digits; empty where not asked for or refused for
                       // the operands
};

} // namespace Tovan
