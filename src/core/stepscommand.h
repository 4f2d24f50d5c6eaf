// tovan-count's "steps" and "list": what it prints, instead of the count, for
// a request that succeeded: the working, or the arrangements one per line.
#pragma once

#include "core/arrangements.h"
#include "core/calculatorstate.h"
#include "core/requests.h"

#include <optional>
#include <ostream>
#include <string_view>

namespace Tovan::Count {

enum class Mode { Count, Steps, List };

// The mode a command line's first word names, if it names one.
std::optional<Mode> ModeNamed(std::string_view word);

inline constexpr int exitWriteFailed = 3; // the output could not be written

// The working or the arrangements of a request of V, VR, P, C or CR, or of
// PR, that succeeded and left its operands in state; shown is the result
// box's text of the request. Returns the exit status.
int PrintSingleResult(Mode mode, Section section, const CalculatorState &state,
                      std::string_view shown, std::ostream &out, std::ostream &err);
int PrintPartsCount(Mode mode, const CalculatorState &state, std::string_view shown,
                    std::ostream &out, std::ostream &err);
// The working of row n; a row has nothing to list.
int PrintBinomialRow(const CalculatorState &state, std::ostream &out);

// Writes every arrangement and a line break after each, in large blocks.
// A reader that goes away (a closed pipe, as "| head" leaves) ends the list
// quietly with success; any other failure to write is reported.
int StreamArrangements(Arrangements arrangements, std::ostream &out, std::ostream &err);

} // namespace Tovan::Count
