#include "ui/fonts.h"

#include <cmath>
#include <cstring>

#ifdef Q_OS_WIN
#include <QFontDatabase>
#endif

namespace Tovan::Ui {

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

#ifdef Q_OS_WIN
// Windows has the design fonts, so they are used as they are. Where one is
// missing, Windows' own successor of the bitmap fonts comes first.
constexpr Substitute windowsSubstitutes[] = {
    {"MS Sans Serif", "Microsoft Sans Serif"},
    {"Small Fonts", "Microsoft Sans Serif"},
};
#endif

QString FamilyFor(const char *designFamily)
{
#ifdef Q_OS_WIN
    if (QFontDatabase::hasFamily(QString::fromLatin1(designFamily)))
        return QString::fromLatin1(designFamily);
    for (const Substitute &substitute : windowsSubstitutes)
        if (std::strcmp(substitute.designFamily, designFamily) == 0
            && QFontDatabase::hasFamily(QString::fromLatin1(substitute.family)))
            return QString::fromLatin1(substitute.family);
#endif
    for (const Substitute &substitute : substitutes)
        if (std::strcmp(substitute.designFamily, designFamily) == 0)
            return QString::fromLatin1(substitute.family);
    return QString::fromLatin1(designFamily);
}

// The narrow cuts with the proportions of their family.
constexpr Substitute narrowFamilies[] = {
    {"Liberation Sans", "Liberation Sans Narrow"},
    {"Arial", "Arial Narrow"},
    {"Microsoft Sans Serif", "Arial Narrow"},
    {"MS Sans Serif", "Arial Narrow"},
};

} // namespace

QFont DesignFont(const char *family, double points, int flags)
{
    QFont font;
    font.setFamily(FamilyFor(family));
    // Pixel sizes keep the design's proportions whatever dpi the screen
    // reports; Qt scales the pixels on high-dpi screens.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(flags & Bold);
    font.setItalic(flags & Italic);
    font.setUnderline(flags & Underline);
    return font;
}

QFont NarrowFont(const QFont &font)
{
    QFont narrow = font;
    for (const Substitute &substitute : narrowFamilies)
        if (font.family() == QLatin1String(substitute.designFamily)) {
            narrow.setFamily(QString::fromLatin1(substitute.family));
            break;
        }
    return narrow;
}

} // namespace Tovan::Ui
