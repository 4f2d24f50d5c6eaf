/*
 * Writes and reads the two-number colour file. ReadStart fetches at most readLimit bytes from
 * disk, Parse turns them into up to two numbers through a Reader that moves forward over the
 * bytes, and Load combines those numbers with the caller's earlier choice and original colour.
 * Failures come back as empty optionals, so each stage keeps what was read before the trouble and
 * Load fills the gaps.
 */
#include "core/colorfile.h"

#include <cerrno>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Tovan::ColorFile {

namespace {

std::string FormatLine(std::int64_t value)
{
    std::string line = value < 0 ? "-" : " ";
    // Negating in unsigned arithmetic stays defined even for the lowest 64-bit value. The sign
    // takes the place of the leading blank: 1 gives " 1 " and -5 gives "-5 ", each before CR LF.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return line.append(std::to_string(magnitude)).append(" \r\n");
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    void skipBlanks()
    {
        while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t'))
            ++pos;
    }

    // An optionally signed whole number within [low, high].
    std::optional<std::int64_t> number(std::int64_t low, std::int64_t high)
    {
        skipBlanks();
        bool negative = false;
        if (pos < bytes.size() && (bytes[pos] == '-' || bytes[pos] == '+'))
            negative = bytes[pos++] == '-';
        const std::size_t first = pos;
        std::int64_t magnitude = 0;
        while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') {
            // Digits past the range are still consumed but no longer added, so a long run cannot
            // overflow. For 16 bits the bound is 32768, which lets -32768 through; 99999 stops
            // growing there and fails the range test below with either sign.
            if (magnitude <= high + 1) // saturates once out of any range read here
                magnitude = magnitude * 10 + (bytes[pos] - '0');
            ++pos;
        }
        // A lone sign or no digit at all is no number, not zero.
        if (pos == first)
            return std::nullopt;
        const std::int64_t value = negative ? -magnitude : magnitude;
        if (value < low || value > high)
            return std::nullopt;
        return value;
    }

    // Blanks, then CR LF, LF or the end of the bytes.
    bool lineEnd()
    {
        skipBlanks();
        if (pos == bytes.size())
            return true;
        if (bytes.substr(pos, 2) == "\r\n") {
            pos += 2;
            return true;
        }
        if (bytes[pos] == '\n') {
            ++pos;
            return true;
        }
        return false;
    }

private:
    std::string_view bytes;
    std::size_t pos = 0;
};

} // namespace

std::string Format(std::int16_t choice, std::int32_t alternative)
{
    return FormatLine(choice) + FormatLine(alternative);
}

Content Parse(std::string_view bytes)
{
    Content content;
    Reader reader(bytes);
    const auto choice = reader.number(std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max());
    if (!choice)
        return content;
    // Stored before the line end is checked, so "1 x" still yields choice 1, with no alternative.
    content.choice = static_cast<std::int16_t>(*choice);
    if (!reader.lineEnd())
        return content;
    const auto alternative = reader.number(std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
    if (alternative)
        content.alternative = static_cast<std::int32_t>(*alternative);
    return content;
}

Loaded Load(const std::optional<std::string> &bytes, std::int16_t choice, ColorValue original)
{
    // These defaults hold for whatever the file does not supply: no file, or an empty one, leaves
    // the earlier choice and the original colour.
    Loaded loaded{choice, original, false};
    if (bytes) {
        const Content content = Parse(*bytes);
        if (content.choice)
            loaded.choice = *content.choice;
        if (content.alternative && IsShowableColor(*content.alternative))
            loaded.alternative = *content.alternative;
    }
    // Tested after the merge, so it also catches a bad earlier choice. A first number of 2 gives
    // choice 0 and applies false, yet a showable alternative from the same file is kept.
    loaded.applies = loaded.choice == 0 || loaded.choice == 1;
    if (!loaded.applies)
        loaded.choice = 0;
    return loaded;
}

namespace {

// More than any colour file the program writes; a larger file is read only
// this far.
constexpr std::size_t readLimit = 64 * 1024;

} // namespace

#ifdef _WIN32

std::optional<std::string> ReadStart(const std::string &name)
{
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::string> content;
    if (GetFileType(file) == FILE_TYPE_DISK) {
        std::string bytes(readLimit, '\0');
        std::size_t filled = 0;
        DWORD got = 0;
        // A read may return fewer bytes than asked for, so it repeats until the buffer is full,
        // the file ends or a read fails; what arrived by then is kept.
        while (filled < bytes.size()
               && ReadFile(file, bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                           &got, nullptr)
               && got > 0)
            filled += got;
        bytes.resize(filled);
        content = std::move(bytes);
    }
    CloseHandle(file);
    return content;
}

#else

std::optional<std::string> ReadStart(const std::string &name)
{
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> content;
    // Checked on the open descriptor rather than the name, so the file tested is the one read.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        std::string bytes(readLimit, '\0');
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            // A signal interrupted the read before any data came; try again rather than take it
            // for the end.
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        // Cuts off the unfilled zeros; an empty file gives an empty string, not nothing.
        bytes.resize(filled);
        content = std::move(bytes);
    }
    ::close(fd);
    return content;
}

#endif

} // namespace Tovan::ColorFile
