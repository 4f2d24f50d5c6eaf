// The system's dialog that asks where to save a file, modal, behind an
// interface so that tests answer for it; and where a file is proposed to go.
#pragma once

#include <QString>

class QWidget;

namespace Tovan::Ui {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path the user chose to save to, starting from suggested (a path);
    // empty when the user cancels.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                                 const QString &filter) = 0;

    // Asks where to save a file named fileName, proposed in ProposedPath's
    // folder; the folder chosen is proposed next.
    QString chooseSavePath(QWidget *parent, const QString &title, const QString &fileName,
                           const QString &filter);
};

class QtFileChooser : public FileChooser {
public:
    QString saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                         const QString &filter) override;
};

// Where a file named fileName is proposed to go: the folder that the user
// last chose to save in during this run, while it is there, or else the
// user's documents folder (the home folder where there is none); never the
// program's own folder, where the menu may start it.
QString ProposedPath(const QString &fileName);
// The folder of a path just chosen, to be proposed next.
void RememberFolderOf(const QString &path);

} // namespace Tovan::Ui
