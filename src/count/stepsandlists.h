// tovan-count's "steps" and "list": what it prints, instead of the count, for
// a request whose operands pass their checks: the working, or the
// arrangements one per line. Both go by the exact counts, so they reach
// beyond the double range as --exact does.
#pragma once

#include "core/arrangements.h"
#include "core/calculatorstate.h"
#include "core/requests.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Count {

enum class Mode { Count, Steps, List };

// The mode a command line's first word names, if it names one.
std::optional<Mode> ModeNamed(std::string_view word);

// For a request of V, VR, P, C or CR, or of PR, whose operands passed their
// checks and are stored in state; window is the request's outcome, the
// count that the window shows or the limit that it met.
void PrintSingleResult(Mode mode, Section section, const Outcome &window,
                       const CalculatorState &state, std::ostream &out);
void PrintPartsCount(Mode mode, const Outcome &window, const CalculatorState &state,
                     std::ostream &out);
// The working of row n; a row has nothing to list.
void PrintBinomialRow(const CalculatorState &state, std::ostream &out);

// Writes every arrangement and a line break after each, in large blocks,
// until the list ends or the output fails (a reader that has gone, say).
void StreamArrangements(Arrangements arrangements, std::ostream &out);

} // namespace Tovan::Count
