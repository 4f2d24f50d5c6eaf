// tovan-count's "steps" and "list": what it prints, instead of the count, for
// a request whose operands pass their checks: the working, or the
// arrangements one per line. Both go by the exact counts, so they reach
// beyond the double range as --exact does.
#pragma once

#include "core/arrangements.h"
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

// For a request whose operands passed their section's checks: the working
// or, for "list", the arrangements of the section's entry in the table of
// sections. window is the request's outcome, the count that the window
// shows or the limit that it met, and its exact count where it holds one;
// a section that lists (the row) has nothing to list. The working is formed
// in room, kept from one request to the next, and written at once.
void PrintStepsOrList(Mode mode, const SectionRule &rule, const Operands &operands,
                      const Outcome &window, std::string &room, std::ostream &out);

// Writes every arrangement and a line break after each, in large blocks,
// until the list ends or the output fails (a reader that has gone, say).
void StreamArrangements(Arrangements arrangements, std::ostream &out);

} // namespace Tovan::Count
