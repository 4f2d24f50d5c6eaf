// Every text that tovan-count writes of its own, in one place: the usage,
// the messages and the causes of failed reads and writes. The counts, the
// workings and the sections' warnings are the core's, the window's own.
//
// A word that comes from the user (a section, an option, a file name) is
// passed through Shown(), so that a message is always one short line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tovan::Count::Messages {

extern const char *const usage;
extern const char *const shortUsage;

// Every message starts with it.
inline constexpr std::string_view prefix = "tovan-count: ";
// Before a worksheet line's message.
std::string Line(long number);

// A worksheet line is at most this long, its line break left out: a request
// is a few dozen words.
inline constexpr std::size_t longestLine = 4096;
// A word in a message keeps at most this many characters.
inline constexpr std::size_t longestShownWord = 40;

// The word as a message shows it, between guillemets: shortened to its
// start and "…", with control characters and bytes that are not UTF-8
// written as escapes (\r, \n, \t, \xHH), so that it is one line of text.
std::string Shown(std::string_view word);

// The command line or a worksheet line.
std::string MissingSection();
std::string UnknownSection(std::string_view word);
std::string UnknownOption(std::string_view word);
std::string SectionTakes(std::string_view section, std::string_view operands);
std::string MissingFileOfFile();
std::string SheetTakesNoOtherRequest();
std::string RowHasNothingToList();
// --enunciats (or --headings) without a worksheet.
std::string HeadingsNeedSheet(std::string_view option);
// The first line of an answer in a headed worksheet: its line's number and
// the request as the window writes it, "3. C52,5".
std::string Heading(long number, std::string_view request);
std::string LineTooLong();

// Why a request whose operands pass the checks fails without --exact, after
// the section's title: the double range or one of the 16-bit steps.
std::string DoubleLimit(std::string_view title);
std::string IntegerLimit(std::string_view title);
// The Catalan name of the row's command, beside the table's "row".
extern const char *const rowWord;
// A section's operands as its usage names them: "m n", "n", "m n1 [n2 ...]".
const char *OperandsUsage(bool m, bool parts, bool n);

// The last line of a working whose count the window cannot reach: beyond
// the double range, or beyond the 16 bits of one of its steps.
extern const char *const windowCannotCount;
extern const char *const windowStepTooLarge;

// Reading and writing.
std::string CannotOpen(std::string_view file, std::string_view reason);
std::string CannotRead(std::string_view file, std::string_view reason);
std::string CannotReadInput(std::string_view reason);
std::string CannotWriteOutput(std::string_view reason);
// A failed allocation, anywhere.
extern const char *const outOfMemory;
// Any other failure that the program did not foresee.
extern const char *const unexpectedFailure;

// The cause of a failed read or write, from its errno value, in Catalan;
// a common one in the words the window uses too (core/reasons.h).
std::string Reason(int error);
// Standard input open for writing only: the descriptor is there, but it
// cannot be read.
std::string NotOpenForReading();
// Standard output open for reading only, likewise.
std::string NotOpenForWriting();

} // namespace Tovan::Count::Messages
