/*
 * Asks for a save path through Qt's static dialog call, which returns once the dialog closes.
 */
#include "ui/filechooser.h"

#include <QFileDialog>

namespace Tovan::Ui {

QString QtFileChooser::saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

} // namespace Tovan::Ui
