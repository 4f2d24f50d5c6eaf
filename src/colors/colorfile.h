// The colour file: two text lines, the choice (0 or 1) and the alternative
// background colour, each a signed decimal number. Pure C++: the layout as
// written, and a tolerant reader that never throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ColorFile {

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

} // namespace ColorFile
