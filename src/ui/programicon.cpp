#include "ui/programicon.h"

#include <QDirIterator>
#include <QImageReader>
#include <QPixmap>
#include <QThread>

namespace Tovan::Ui {

namespace {

constexpr int largestWindowIcon = 128;

// The pictures of the icon with their sizes. The build puts one picture per
// size under this prefix, named after its size ("tovan-32.png").
std::vector<std::pair<int, QString>> PicturePaths()
{
    std::vector<std::pair<int, QString>> paths;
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
            paths.emplace_back(pixels, path);
    }
    return paths;
}

} // namespace

QIcon ProgramIcon()
{
    // Given its size, a picture is read only when it is first drawn.
    QIcon icon;
    for (const auto &[pixels, path] : PicturePaths())
        icon.addFile(path, QSize(pixels, pixels));
    return icon;
}

ProgramIconAhead::ProgramIconAhead()
    : reading(QThread::create([this] {
          // Images, unlike pixmaps, may be made on any thread.
          for (const auto &picture : PicturePaths())
              pictures.push_back(QImageReader(picture.second).read());
      }))
{
    reading->start();
}

ProgramIconAhead::~ProgramIconAhead()
{
    reading->wait();
}

QIcon ProgramIconAhead::icon()
{
    reading->wait();
    QIcon icon;
    for (const QImage &picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

} // namespace Tovan::Ui
