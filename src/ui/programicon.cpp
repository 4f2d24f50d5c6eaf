#include "ui/programicon.h"

#include <QDirIterator>

namespace Tovan::Ui {

namespace {

constexpr int largestWindowIcon = 128;

} // namespace

QIcon ProgramIcon()
{
    // The build puts one picture per size under this prefix, named after its
    // size ("tovan-32.png"). Given its size, a picture is read only when it
    // is first drawn.
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/programicon"), QDir::Files);
    while (pictures.hasNext()) {
        const QString path = pictures.next();
        // "tovan-32.png": the size between the last "-" and the ".".
        const int dash = path.lastIndexOf(QLatin1Char('-'));
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        const int pixels = dash >= 0 && dot > dash ? path.mid(dash + 1, dot - dash - 1).toInt() : 0;
        // Window icons larger than 128 pixels serve no title bar, task bar or
        // switcher even at 200 %; docks take the large sizes from the
        // installed icon theme. Leaving them out spares the window system
        // a quarter of a megabyte.
        if (pixels > 0 && pixels <= largestWindowIcon)
            icon.addFile(path, QSize(pixels, pixels));
    }
    return icon;
}

} // namespace Tovan::Ui
