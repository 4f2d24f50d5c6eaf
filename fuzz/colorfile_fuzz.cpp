// Any bytes as the colour file, against a reader of the file's format written
// here on its own: the first number on line 1, the second on line 2, blanks
// (spaces, tabs) around each, CR LF, a lone LF or the end of the file ending
// a line, anything after the second number ignored. A number is an optional
// sign and ASCII digits; the first must fit 16 bits, the second 32 bits.
//
// Start-up then keeps to the failure table of the colour file: the choice is
// the first number when it reads (else it stays 0), the alternative colour is
// the second number only when both read and the window can show it (else the
// original background), and the window takes the chosen background exactly
// when the first number reads as 0 or 1. A first number outside 0..1 leaves
// choice 0 and the original background. The writer lays each number out as a
// blank or "-", its digits, a blank and CR LF, and reads back as written.
#include "core/colorfile.h"
#include "reference.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

using Reference::Check;

class FileReader {
public:
    explicit FileReader(std::string_view bytes) : bytes(bytes) {}

    std::optional<long long> number(long long low, long long high)
    {
        blanks();
        bool negative = false;
        if (at('+') || at('-'))
            negative = bytes[pos++] == '-';
        std::string digits;
        while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9')
            digits += bytes[pos++];
        if (digits.empty())
            return std::nullopt;
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        if (digits.size() > 10)
            return std::nullopt;
        const long long value = negative ? -std::stoll(digits) : std::stoll(digits);
        if (value < low || value > high)
            return std::nullopt;
        return value;
    }

    bool lineEnd()
    {
        blanks();
        if (pos == bytes.size())
            return true;
        if (at('\n')) {
            ++pos;
            return true;
        }
        if (at('\r') && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') {
            pos += 2;
            return true;
        }
        return false;
    }

private:
    bool at(char c) const { return pos < bytes.size() && bytes[pos] == c; }

    void blanks()
    {
        while (at(' ') || at('\t'))
            ++pos;
    }

    std::string_view bytes;
    std::size_t pos = 0;
};

struct Read {
    std::optional<long long> first, second;
};

Read ReadFile(std::string_view bytes)
{
    Read read;
    FileReader reader(bytes);
    read.first = reader.number(-32768, 32767);
    if (read.first && reader.lineEnd())
        read.second = reader.number(-2147483648LL, 2147483647LL);
    return read;
}

// A plain colour 0x00BBGGRR, or one of the system colours 0x80000000..0x80000018.
bool Showable(long long value)
{
    const long long bits = value < 0 ? value + 4294967296LL : value;
    return bits <= 0x00FFFFFF || (bits >= 0x80000000LL && bits <= 0x80000018LL);
}

std::string WrittenLine(long long value)
{
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " \r\n";
}

void CheckStartUp(const std::string &bytes, Tovan::ColorValue original)
{
    const Read read = ReadFile(bytes);
    const Tovan::ColorFile::Loaded loaded = Tovan::ColorFile::Load(bytes, 0, original);

    const long long choice = read.first.value_or(0);
    const bool valid = choice == 0 || choice == 1;
    Check(loaded.choice == (valid ? choice : 0));
    const bool alternative = read.second && Showable(*read.second);
    Check(loaded.alternative == (alternative ? *read.second : original));
    if (read.first)
        Check(loaded.applies == valid);
    // What the window shows once start-up is done.
    const Tovan::ColorValue shown =
        loaded.applies && loaded.choice == 1 ? loaded.alternative : original;
    Check(shown == (choice == 1 && alternative ? *read.second : original));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    CheckStartUp(bytes, 0x00C0C000);  // the main window's design colour
    CheckStartUp(bytes, -2147483633); // a system colour, 0x8000000F
    // No file: the choice stays 0 and the alternative is the original.
    const Tovan::ColorFile::Loaded none = Tovan::ColorFile::Load(std::nullopt, 0, 0x00C0C000);
    Check(none.choice == 0 && none.alternative == 0x00C0C000);
    // A choice outside 0..1 from before start-up ends as 0, file or none.
    Check(Tovan::ColorFile::Load(std::nullopt, 7, 0x00C0C000).choice == 0);
    Check(Tovan::ColorFile::Load(bytes, -3, 0x00C0C000).choice <= 1);
    Check(Tovan::ColorFile::Load(bytes, -3, 0x00C0C000).choice >= 0);

    // The reader's own record of what it read.
    const Read read = ReadFile(bytes);
    const Tovan::ColorFile::Content content = Tovan::ColorFile::Parse(bytes);
    Check(content.choice.has_value() == read.first.has_value());
    Check(!read.first || *content.choice == *read.first);
    Check(content.alternative.has_value() == read.second.has_value());
    Check(!read.second || *content.alternative == *read.second);

    // The writer's layout, read back as written.
    if (read.first && read.second) {
        const std::string written = Tovan::ColorFile::Format(
            static_cast<std::int16_t>(*read.first), static_cast<std::int32_t>(*read.second));
        Check(written == WrittenLine(*read.first) + WrittenLine(*read.second));
        const Read again = ReadFile(written);
        Check(again.first == read.first && again.second == read.second);
    }
    return 0;
}
