// Colour values as the windows store them, without Qt: 0x00BBGGRR (red in
// the low byte), or 0x800000nn for system colour nn.
#pragma once

#include <cstdint>

namespace Tovan {

using ColorValue = std::int32_t;

inline constexpr ColorValue systemColorFlag = static_cast<ColorValue>(0x80000000u);
inline constexpr int systemColorCount = 25; // the standard indices 0..24
inline constexpr ColorValue threeDLight = systemColorFlag | 0x16;
inline constexpr ColorValue buttonFace =
    systemColorFlag | 0x0F; // also a label's default background

// A plain colour 0x00000000..0x00FFFFFF or a system colour 0x80000000..0x80000018.
constexpr bool IsShowableColor(ColorValue value)
{
    if (value >= 0)
        return value <= 0x00FFFFFF;
    return (static_cast<std::uint32_t>(value) & 0x7FFFFFFFu) < systemColorCount;
}

} // namespace Tovan
