// The system's dialog that asks where to save a file, modal, behind an
// interface so that tests answer for it.
#pragma once

#include <QString>

class QWidget;

namespace Tovan::Ui {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path the user chose to save to, starting from suggested (a file
    // name); empty when the user cancels.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                                 const QString &filter) = 0;
};

class QtFileChooser : public FileChooser {
public:
    QString saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                         const QString &filter) override;
};

} // namespace Tovan::Ui
