#include "ui/fonts.h"

#include <cmath>
#include <cstring>

namespace Ui {

namespace {

struct Substitute {
    const char *designFamily;
    const char *family;
};

// Liberation Sans has Arial's metrics; DejaVu Sans is as wide as Verdana;
// Comic Neue is drawn after Comic Sans. The summation sign, designed as "S"
// in the Symbol font, is drawn as Σ in DejaVu Sans.
constexpr Substitute substitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Symbol", "DejaVu Sans"},
    {"Comic Sans MS", "Comic Neue"},
};

} // namespace

QFont DesignFont(const char *family, double points, int flags)
{
    QFont font;
    font.setFamily(QString::fromLatin1(family));
    for (const Substitute &substitute : substitutes)
        if (std::strcmp(substitute.designFamily, family) == 0)
            font.setFamily(QString::fromLatin1(substitute.family));
    // Pixel sizes keep the design's proportions whatever dpi the screen
    // reports; Qt scales the pixels on high-dpi screens.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(flags & Bold);
    font.setItalic(flags & Italic);
    font.setUnderline(flags & Underline);
    return font;
}

} // namespace Ui
