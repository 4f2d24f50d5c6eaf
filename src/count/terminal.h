// tovan-count's standard output and error: UTF-8 text written in large
// blocks, or line by line where someone reads it as it comes (a terminal);
// to a Windows console as wide characters (so that accents show whatever
// its code page), to anything else (a pipe, a file, a Linux terminal) as the
// same UTF-8 bytes. The system calls sit behind Terminal,
// so that a test can stand in for a console or for a failing file.
#pragma once

#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Count {

enum class Stream { Output, Error };

class Terminal {
public:
    virtual ~Terminal() = default;
    // Whether the stream is a Windows console.
    virtual bool isConsole(Stream stream) const = 0;
    // Whether someone reads the stream as it comes: a terminal or a console.
    virtual bool isInteractive(Stream stream) const = 0;
    // Whether standard input is a terminal or a console that someone types
    // into, who waits for each answer.
    virtual bool typedInput() const { return false; }
    // Write the whole text, or return the errno value of the failure (0 on
    // success).
    virtual int writeBytes(Stream stream, std::string_view bytes) = 0;
    virtual int writeWide(Stream stream, std::u16string_view text) = 0;
    // Whether the stream's descriptor is there, open, though a write to it
    // failed as to a closed one (it is open for reading only).
    virtual bool isOpen([[maybe_unused]] Stream stream) const { return false; }
};

// This process's own standard streams.
Terminal &SystemTerminal();

// A stream buffer over one of the terminal's streams. It writes when its
// block is full, when it is flushed and, on an interactive stream, at the
// end of each line; a character split across two blocks reaches a console
// whole.
class TerminalBuffer : public std::streambuf {
public:
    static constexpr std::size_t blockSize = 64 * 1024;

    TerminalBuffer(Terminal &terminal, Stream stream);
    ~TerminalBuffer() override;

    // The errno value of the first failed write, 0 while none has failed.
    // After a failure nothing more is written.
    int error() const { return failure; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool drain();

    Terminal &terminal;
    Stream stream;
    bool console;
    // Line by line, the buffer has no put area: every character comes
    // through overflow(), which counts them in used.
    bool lineByLine;
    std::size_t used = 0;
    // Not filled when it is made: a stream that writes little touches
    // little of it.
    std::unique_ptr<char[]> block;
    std::u16string wide;
    int failure = 0;
};

// UTF-8 to UTF-16, up to the last whole character; how many bytes of an
// unfinished character are left over at the end is returned in pending.
// A byte that begins no valid character becomes U+FFFD.
std::u16string Utf16(std::string_view utf8, std::size_t &pending);

// The cause of a failed read of standard input, or of a failed write of
// the terminal's standard output, from its errno value: a descriptor open
// the other way only fails as a closed one would, but it is there.
std::string InputReason(int error);
std::string OutputReason(const Terminal &terminal, int error);

} // namespace Tovan::Count
