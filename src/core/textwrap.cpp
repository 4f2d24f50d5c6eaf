/*
 * Splits the text at its own line breaks and wraps each piece separately, asking fits about ever
 * longer starts of what remains. This expects that once a start does not fit, no longer one does.
 */
#include "core/textwrap.h"

#include <algorithm>

namespace Tovan {

namespace {

// Where the character that starts at from ends.
std::size_t NextCharacter(const std::string &text, std::size_t from)
{
    // Stepping over the first byte unconditionally guarantees progress; bytes of the form 10xxxxxx
    // continue the same UTF-8 character.
    ++from;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
        ++from;
    return from;
}

std::string WrapLine(std::string rest, const std::function<bool(const std::string &)> &fits)
{
    std::string wrapped;
    while (NextCharacter(rest, 0) < rest.size() && !fits(rest)) {
        // The longest start of the rest that fits, one character at least.
        std::size_t cut = NextCharacter(rest, 0);
        for (std::size_t next = cut; next < rest.size(); cut = next) {
            next = NextCharacter(rest, next);
            if (!fits(rest.substr(0, next)))
                break;
        }
        // The search includes the character at cut: with room for three, "abc de" gives cut = 3
        // and breaks into "abc" and "de". A blank at position 0 is refused, as it would leave an
        // empty line.
        const std::size_t blank = cut < rest.size() ? rest.rfind(' ', cut) : std::string::npos;
        if (blank != std::string::npos && blank > 0) {
            wrapped.append(rest, 0, blank).append("\n");
            rest.erase(0, blank + 1);
        } else {
            wrapped.append(rest, 0, cut).append("\n");
            rest.erase(0, cut);
        }
    }
    return wrapped.append(rest);
}

} // namespace

std::string WrapText(const std::string &text, const std::function<bool(const std::string &)> &fits)
{
    std::string wrapped;
    for (std::size_t start = 0;;) {
        // npos is the largest size_t, so without a further break min yields the text's end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        wrapped.append(WrapLine(text.substr(start, end - start), fits));
        if (end == text.size())
            return wrapped;
        wrapped.append("\n");
        start = end + 1;
    }
}

} // namespace Tovan
