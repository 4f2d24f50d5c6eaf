// tovan-count: the calculators' requests from a command line or a worksheet.
// The counts, texts and rules are the window's own; only the way in and out
// differs, and --exact counts beyond the double range.
#pragma once

#include "core/sections.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace Tovan::Count {

class Terminal;

inline constexpr int exitSuccess = 0;
inline constexpr int exitWarning = 1;      // a request was refused, or the output failed
inline constexpr int exitWrongCommand = 2; // the command line, or a worksheet's line, is wrong

// Runs the command with its arguments, the program name left out: the
// counts to out, warnings and the usage to err; in is read for "-". Returns
// the exit status. Nothing is flushed on the way: out is written in blocks.
int Run(const std::vector<std::string> &arguments, std::istream &in, std::ostream &out,
        std::ostream &err);
// The same by the rules of a table of sections of its own: one command for
// each of its sections.
int Run(SectionTable table, const std::vector<std::string> &arguments, std::istream &in,
        std::ostream &out, std::ostream &err);

// The program's main over a terminal: runs the command, writes its
// output, and turns a failed write of the output into a message on the
// error stream and status 1. A reader that has gone (a closed pipe) ends
// it quietly. It never ends by an exception: a failed allocation anywhere
// (GMP's included) is one line and status 1.
int Main(const std::vector<std::string> &arguments, std::istream &in, Terminal &terminal);
// Writes the message of a failed allocation and returns its status.
int OutOfMemory(Terminal &terminal);
// The C++ library's terminate handler, which main sets before anything
// else. Where memory was too short at start-up for the library to keep
// room for its exceptions, a failed allocation cannot even be thrown and
// ends here: the message of a failed allocation, and status 1.
[[noreturn]] void Terminated();

} // namespace Tovan::Count
