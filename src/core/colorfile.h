// The colour file: two text lines, the choice (0 or 1) and the alternative
// background colour, each a signed decimal number. Pure C++: the layout as
// written and a tolerant reader that never throws and never blocks. The
// window's side saves the file (ui/filewriter.h).
#pragma once

#include "core/colorvalue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tovan::ColorFile {

// Exactly the bytes the program writes: each number with one blank before
// it (or "-"), one blank after it, and CR LF.
std::string Format(std::int16_t choice, std::int32_t alternative);

struct Content {
    std::optional<std::int16_t> choice;      // the first number, when it reads as 16 bits
    std::optional<std::int32_t> alternative; // the second, when both read
};

// Reads the first number from line 1 and the second from line 2: blanks
// around each number, CR LF, a lone LF or the end of the file as the end of
// a line, and anything after the second number ignored. Reading stops at
// the first thing it cannot read.
Content Parse(std::string_view bytes);

// The start of the regular file at name, or nothing. Whatever else lies at
// the name (a directory, a FIFO, a device) is no file: opening never blocks
// and reading never runs on.
std::optional<std::string> ReadStart(const std::string &name);

// What start-up makes of a window's colour file.
struct Loaded {
    std::int16_t choice;    // always 0 or 1
    ColorValue alternative; // always a colour the window can show
    bool applies;           // the window takes the chosen background
};

// bytes: the start of the file, or nothing when there is no file. A first
// number outside 0..1 marks a damaged file: choice 0, the window keeps its
// background. An alternative the window cannot show counts as unreadable. A
// choice outside 0..1 from before is 0 afterwards, with or without a file.
Loaded Load(const std::optional<std::string> &bytes, std::int16_t choice, ColorValue original);

} // namespace Tovan::ColorFile
