// What a calculator's request ends in: its result text, or its section's
// warning.
#pragma once

#include <optional>
#include <string>

namespace Tovan {

struct Warning {
    std::string message; // may hold a lone carriage return as line break
    std::string title;
};

struct Outcome {
    std::string resultText; // meaningful only without a warning
    std::optional<Warning> warning;
};

} // namespace Tovan
