/*
 * Runs a save dialog that starts in the folder of the previous accepted save: one static folder
 * feeds the proposal, and a non-empty answer from the virtual dialog call updates it.
 */
#include "ui/filechooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace Tovan::Ui {

namespace {

// The folder last chosen in this run: every save and PDF shares it.
QString &LastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString FileChooser::chooseSavePath(QWidget *parent, const QString &title, const QString &fileName,
                                    const QString &filter)
{
    const QString path = saveFileName(parent, title, ProposedPath(fileName), filter);
    // A cancel leaves the remembered folder as it was.
    if (!path.isEmpty())
        RememberFolderOf(path);
    return path;
}

QString QtFileChooser::saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

QString ProposedPath(const QString &fileName)
{
    QString folder = LastFolder();
    // Checked again at each proposal, as the folder may have been deleted or unmounted since.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(fileName);
}

void RememberFolderOf(const QString &path)
{
    // Works on the text of the path, so the file need not exist yet: /a/b/c.pdf leaves /a/b.
    LastFolder() = QFileInfo(path).absolutePath();
}

} // namespace Tovan::Ui
