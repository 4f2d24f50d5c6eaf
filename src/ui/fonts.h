// The layouts name the fonts they were designed with; these are mapped here,
// in one place, to the nearest fonts that Debian ships; Windows has them.
#pragma once

#include <QFont>

namespace Tovan::Ui {

enum FontFlag { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// A design font at a size in points, which the layouts assume at 96 dpi.
QFont DesignFont(const char *family, double points, int flags = Regular);

// The narrow cut of font's family, at font's size, where there is one (the
// same font drawn condensed where none is installed), for a text whose box
// is too narrow.
QFont NarrowFont(const QFont &font);

} // namespace Tovan::Ui
