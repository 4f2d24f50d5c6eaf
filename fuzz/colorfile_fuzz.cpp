// Any bytes as the colour file: the reader never throws, and start-up always
// ends with a choice of 0 or 1 and a colour the window can show.
#include "colors/colorfile.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    constexpr Ui::ColorValue teal = 0x00C0C000;
    const ColorFile::Loaded loaded = ColorFile::Load(bytes, 0, teal);
    if ((loaded.choice != 0 && loaded.choice != 1) || !Ui::IsShowableColor(loaded.alternative))
        std::abort();

    // Whatever was read is written back as it reads.
    const ColorFile::Content content = ColorFile::Parse(bytes);
    if (content.choice && content.alternative) {
        const ColorFile::Content again =
            ColorFile::Parse(ColorFile::Format(*content.choice, *content.alternative));
        if (again.choice != content.choice || again.alternative != content.alternative)
            std::abort();
    }
    return 0;
}
