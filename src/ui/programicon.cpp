#include "ui/programicon.h"

#include <QDirIterator>

namespace Ui {

QIcon ProgramIcon()
{
    // The build puts one picture per size under this prefix; the icon
    // takes each at the size it was drawn in.
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/programicon"), QDir::Files);
    while (pictures.hasNext())
        icon.addFile(pictures.next());
    return icon;
}

} // namespace Ui
