#include "ui/fonts.h"

#include <cmath>
#include <cstring>

#include <QFontDatabase>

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

// The narrow cuts with the proportions of their family, the first one
// installed of each (Liberation Sans Narrow has Arial Narrow's metrics).
constexpr Substitute narrowFamilies[] = {
    {"Liberation Sans", "Liberation Sans Narrow"},
    {"Arial", "Arial Narrow"},
    {"Arial", "Liberation Sans Narrow"},
    {"Microsoft Sans Serif", "Arial Narrow"},
    {"Microsoft Sans Serif", "Liberation Sans Narrow"},
    {"MS Sans Serif", "Arial Narrow"},
    {"MS Sans Serif", "Liberation Sans Narrow"},
};

#ifdef Q_OS_WIN
// Where no narrow cut is installed (Windows without Office, wine), Windows
// draws a TrueType font condensed at the font's stretch; the bitmap "MS Sans
// Serif" keeps its width, its TrueType successor does not.
constexpr Substitute scalableFamilies[] = {
    {"MS Sans Serif", "Microsoft Sans Serif"},
};
#endif

// Arial Narrow's letters are this share of Arial's width.
constexpr int narrowStretch = 82;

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
    // A narrow family that is not installed falls back to whatever the
    // system finds, often a wide serif: only installed ones count.
    for (const Substitute &substitute : narrowFamilies)
        if (font.family() == QLatin1String(substitute.designFamily)
            && QFontDatabase::hasFamily(QString::fromLatin1(substitute.family))) {
            narrow.setFamily(QString::fromLatin1(substitute.family));
            return narrow;
        }
#ifdef Q_OS_WIN
    for (const Substitute &substitute : scalableFamilies)
        if (font.family() == QLatin1String(substitute.designFamily)
            && !QFontDatabase::isSmoothlyScalable(font.family())
            && QFontDatabase::isSmoothlyScalable(QString::fromLatin1(substitute.family))) {
            narrow.setFamily(QString::fromLatin1(substitute.family));
            break;
        }
#endif
    narrow.setStretch(narrowStretch);
    return narrow;
}

} // namespace Tovan::Ui
