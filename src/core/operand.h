// An input box's text as a 16-bit operand, independent of the user's locale.
#pragma once

#include <cstdint>
#include <string_view>

namespace Tovan {

// An optionally signed decimal whole number of ASCII digits, with optional
// blanks (spaces, tabs) around it and one line break (LF, CR LF or CR) at
// its end, as a copied spreadsheet cell has. Anything else throws ConversionError; a
// value outside 32 bits, or outside 16 bits once narrowed, OverflowError.
std::int16_t ConvertOperand(std::string_view text);

} // namespace Tovan
