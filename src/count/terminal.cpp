/*
 * Carries the program's UTF-8 text from a C++ stream to standard output or standard error.
 * TerminalBuffer gathers bytes in a block and drain sends them on: as they are through writeBytes,
 * or converted by Utf16 and sent through writeWide on a Windows console. A character cut by the
 * end of a block stays behind until its other bytes arrive. The first error is kept in failure and
 * stops all later output; OutputReason puts such an error value into words, and InputReason does
 * the same for reading.
 */
#include "count/terminal.h"

#include "count/messages.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Tovan::Count {

namespace {

class SystemStreams : public Terminal {
public:
    // GetConsoleMode succeeds for a console handle only, so a stream redirected to a file or pipe
    // gives false. The mode itself is not used.
    bool isConsole([[maybe_unused]] Stream stream) const override
    {
#ifdef _WIN32
        DWORD mode = 0;
        return GetConsoleMode(Handle(stream), &mode) != 0;
#else
        // With false here, TerminalBuffer sends plain bytes and does not call writeWide.
        return false;
#endif
    }

    bool isInteractive(Stream stream) const override
    {
#ifdef _WIN32
        return isConsole(stream);
#else
        return isatty(Descriptor(stream)) == 1;
#endif
    }

    bool typedInput() const override
    {
#ifdef _WIN32
        DWORD mode = 0;
        return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
        return isatty(STDIN_FILENO) == 1;
#endif
    }

    // Returns 0 once every byte is written, else an errno value; by then the first part of the
    // bytes may already be out.
    int writeBytes(Stream stream, std::string_view bytes) override
    {
        while (!bytes.empty()) {
#ifdef _WIN32
            // The handle itself rather than the C library's descriptor,
            // whose errno calls a closed pipe an invalid argument. Line
            // breaks stay LF, as the text was written.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
            DWORD written = 0;
            if (!WriteFile(Handle(stream), bytes.data(), chunk, &written, nullptr)) {
                // Windows errors are turned into errno values, so that callers can tell a closed
                // pipe or a full disk in the same way on every system.
                switch (GetLastError()) {
                case ERROR_NO_DATA:
                case ERROR_BROKEN_PIPE:
                case ERROR_PIPE_NOT_CONNECTED:
                    return EPIPE;
                case ERROR_DISK_FULL:
                case ERROR_HANDLE_DISK_FULL:
                    return ENOSPC;
                case ERROR_INVALID_HANDLE:
                    return EBADF;
                default:
                    return EIO;
                }
            }
#else
            const ssize_t written = ::write(Descriptor(stream), bytes.data(), bytes.size());
            if (written < 0) {
                // A signal came before anything was written, so the same bytes are tried again.
                if (errno == EINTR)
                    continue;
                return errno;
            }
#endif
            // A write may take fewer bytes than it was given; the loop goes on with the rest.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return 0;
    }

    int writeWide([[maybe_unused]] Stream stream,
                  [[maybe_unused]] std::u16string_view text) override
    {
#ifdef _WIN32
        const HANDLE console = Handle(stream);
        while (!text.empty()) {
            // Older consoles take no more than about 64 KiB in one call.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
            DWORD written = 0;
            // A call that succeeds but writes nothing counts as a failure too, or the loop would
            // never end.
            if (!WriteConsoleW(console, reinterpret_cast<const wchar_t *>(text.data()), chunk,
                               &written, nullptr)
                || written == 0)
                return EIO;
            text.remove_prefix(written);
        }
        return 0;
#else
        return EIO; // no console here
#endif
    }

    bool isOpen([[maybe_unused]] Stream stream) const override
    {
#ifdef _WIN32
        // OutputReason therefore goes straight to the general wording on Windows.
        return false;
#else
        // F_GETFL fails on a closed descriptor but works on one open in the wrong direction, which
        // is the difference OutputReason needs.
        return fcntl(Descriptor(stream), F_GETFL) != -1;
#endif
    }

private:
    static int Descriptor(Stream stream)
    {
        return stream == Stream::Output ? 1 : 2;
    }
#ifdef _WIN32
    static HANDLE Handle(Stream stream)
    {
        return GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    }
#endif
};

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

Terminal &SystemTerminal()
{
    // Built on the first call and kept until the program exits, so callers may hold the reference.
    static SystemStreams streams;
    return streams;
}

// On return, pending is the number of bytes at the end, 0 to 3, that begin a character but do not
// finish it. They are not converted, and the caller has to pass them again in front of the next
// text.
std::u16string Utf16(std::string_view utf8, std::size_t &pending)
{
    std::u16string text;
    // Enough for any input: no sequence gives more UTF-16 units than it has bytes.
    text.reserve(utf8.size());
    pending = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            text += static_cast<char16_t>(lead);
            ++pos;
            continue;
        }
        // The length of the sequence and the range of its second byte,
        // which rules out overlong forms, surrogates and values beyond
        // U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t value = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        // Counts the bytes that fit so far; it stays 0 for a byte that cannot begin a character.
        std::size_t valid = length == 0 ? 0 : 1;
        while (valid < length && pos + valid < utf8.size()) {
            const auto byte = static_cast<unsigned char>(utf8[pos + valid]);
            if (!IsContinuation(byte) || (valid == 1 && (byte < low || byte > high)))
                break;
            value = (value << 6) | (byte & 0x3F);
            ++valid;
        }
        // Only a sequence that is good up to the very end of the text is held back: F0 9F 98 at
        // the end gives pending 3.
        if (length != 0 && valid < length && pos + valid == utf8.size()) {
            // The rest of this character comes with the next block.
            pending = valid;
            break;
        }
        // One replacement character stands for the whole broken start, and the byte that broke it
        // is read afresh: E2 82 41 gives U+FFFD and "A". Taking at least one byte keeps the loop
        // moving.
        if (length == 0 || valid < length) {
            text += u'\uFFFD';
            pos += std::max<std::size_t>(valid, 1);
            continue;
        }
        // Beyond 16 bits a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which gives
        // D83D and DE00.
        if (value >= 0x10000) {
            value -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (value >> 10));
            text += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        } else {
            text += static_cast<char16_t>(value);
        }
        pos += length;
    }
    return text;
}

TerminalBuffer::TerminalBuffer(Terminal &terminal, Stream stream)
    : terminal(terminal), stream(stream), console(terminal.isConsole(stream)),
      lineByLine(terminal.isInteractive(stream)), block(new char[blockSize])
{
    // Without a put area, each single character put goes to overflow, which can then watch for
    // line breaks.
    if (!lineByLine)
        setp(block.get(), block.get() + blockSize);
}

TerminalBuffer::~TerminalBuffer()
{
    // The result is lost here, so a caller that must know of a failed write has to flush first.
    drain();
}

TerminalBuffer::int_type TerminalBuffer::overflow(int_type c)
{
    if (lineByLine) {
        if (failure != 0)
            return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        block[used++] = traits_type::to_char_type(c);
        // After a successful drain at most 3 bytes remain, so there is always room for the next
        // character.
        if ((c == '\n' || used == blockSize) && !drain())
            return traits_type::eof();
        return c;
    }
    if (!drain())
        return traits_type::eof();
    // The drain has just made room, so the character that did not fit can be stored directly.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int TerminalBuffer::sync()
{
    return drain() ? 0 : -1;
}

bool TerminalBuffer::drain()
{
    // Once a write has failed nothing more is tried, so no later text can appear after a gap.
    if (failure != 0)
        return false;
    const std::string_view text = lineByLine
                                      ? std::string_view(block.get(), used)
                                      : std::string_view(pbase(), std::size_t(pptr() - pbase()));
    if (text.empty())
        return true;
    std::size_t pending = 0;
    if (console) {
        wide = Utf16(text, pending);
        failure = terminal.writeWide(stream, wide);
    } else {
        failure = terminal.writeBytes(stream, text);
    }
    // An unfinished character moves to the front, to be completed.
    std::copy(text.end() - static_cast<std::ptrdiff_t>(pending), text.end(), block.get());
    if (lineByLine) {
        used = pending;
    } else {
        // setp puts the write position back to the start, so it has to be moved past the bytes
        // kept there. The block is emptied after a failed write too.
        setp(block.get(), block.get() + blockSize);
        pbump(static_cast<int>(pending));
    }
    return failure == 0;
}

std::string InputReason(int error)
{
#ifndef _WIN32
    // EBADF can mean a closed descriptor or one open for writing only; if its flags can still be
    // read, it is the second.
    if (error == EBADF && fcntl(0, F_GETFL) != -1)
        return Messages::NotOpenForReading();
#endif
    return Messages::Reason(error);
}

std::string OutputReason(const Terminal &terminal, int error)
{
    if (error == EBADF && terminal.isOpen(Stream::Output))
        return Messages::NotOpenForWriting();
    return Messages::Reason(error);
}

} // namespace Tovan::Count
