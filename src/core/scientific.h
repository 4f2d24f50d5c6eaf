// A double's fifteen significant digits in scientific notation,
// "d.dddddddddddddde+xx" as the C locale writes it, correctly rounded (ties to
// the even digit): by std::to_chars where the standard library converts
// doubles, and by snprintf where it does not (the libc++ of emscripten
// 3.1.6). Both are kept in every build, so that a test can compare them.
#pragma once

#include <cstddef>

namespace Tovan {

// Room for any double's text.
inline constexpr std::size_t scientificBufferSize = 32;

// Writes the text of |value| (a finite, nonzero double) into buffer and
// returns its length; no terminating zero.
std::size_t WriteScientific(double value, char (&buffer)[scientificBufferSize]);

// The same by std::to_chars, where the library has it, and by snprintf.
#if TOVAN_FLOAT_TO_CHARS
std::size_t WriteScientificByToChars(double value, char (&buffer)[scientificBufferSize]);
#endif
std::size_t WriteScientificByPrintf(double value, char (&buffer)[scientificBufferSize]);

} // namespace Tovan
