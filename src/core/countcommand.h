// tovan-count: the calculators' requests from a command line. The counts,
// texts and warnings are the window's own; only the way in and out differs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tovan::Count {

inline constexpr int exitSuccess = 0;
inline constexpr int exitWarning = 1;      // the request ends in its section's warning
inline constexpr int exitWrongCommand = 2; // the command line is not understood

// Runs the command with its arguments, the program name left out: the count
// to out, a warning or the usage to err. Returns the exit status.
int Run(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);

} // namespace Tovan::Count
