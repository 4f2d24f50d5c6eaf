/*
 * Gives a window a background colour remembered in a file named after the window. Loading reads
 * that file and colours the window. Showing the dialog records the window in TargetForm, which the
 * later confirmation uses both to colour it and to pick the file to write. A save that fails only
 * brings up a warning: the window keeps its new colour.
 */
#include "colors/colors.h"

#include "colors/colorfilesave.h"
#include "colors/fcolor.h"
#include "core/colorfile.h"
#include "core/reasons.h"
#include "ui/messagebox.h"
#include "ui/texts.h"
#include "ui/widgetcolors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace Tovan {

namespace {

// Why the colour file could not be saved, in the words tovan-count uses too.
QString Reason(ColorFile::WriteError error)
{
    const auto words = [](FileFailure failure) { return QString::fromUtf8(ReasonText(failure)); };
    switch (error) {
    case ColorFile::WriteError::NotAFile:
        return words(FileFailure::NotAFile);
    case ColorFile::WriteError::Folder:
        return words(FileFailure::Folder);
    case ColorFile::WriteError::NoSpace:
        return words(FileFailure::NoSpace);
    case ColorFile::WriteError::TooLarge:
        return words(FileFailure::TooLarge);
    case ColorFile::WriteError::NoPermission:
        return words(FileFailure::NoPermission);
    case ColorFile::WriteError::Other:
        break;
    }
    // Reached through Other's break, so a failure with no words of its own still gets a text.
    return Ui::Texts::NotWritten();
}

} // namespace

Colors::Colors(Ui::ColorChooser &chooser, Ui::MessageBox &messageBox)
    : colorChooser(chooser), messageBox(messageBox)
{
}

Colors::~Colors() = default;

QString Colors::FileName(const QWidget &window)
{
    // A bare name with no folder, so it is read and written in whatever folder is current at that
    // moment.
    return window.objectName() + QStringLiteral(".clr");
}

void Colors::LoadColorChoice(QWidget &window)
{
    Ui::SetBackColor(window,
                     Load(Ui::BackColor(window),
                          ColorFile::ReadStart(QFile::encodeName(FileName(window)).toStdString())));
}

void Colors::SaveColorChoice()
{
    if (!TargetForm)
        return;
    const QString name = FileName(*TargetForm);
    // The alternative colour is written whatever the choice is, so it is not lost while the other
    // one is in use.
    const std::optional<ColorFile::WriteError> error = ColorFile::WriteWhole(
        QFile::encodeName(name).toStdString(), ColorFile::Format(Choice, BackColors[1]));
    if (!error)
        return;
    // The folder too, so that the user knows where it was saved; one whose
    // name cannot be had (it was deleted) is the current one.
    const QString current = QDir::currentPath();
    // With /home/u current and main.clr as the name, this gives /home/u.
    const QString folder = current.isEmpty() ? Ui::Texts::CurrentFolder()
                                             : Ui::Texts::FolderNamed(QDir::toNativeSeparators(
                                                 QFileInfo(QDir(current), name).absolutePath()));
    messageBox.warn(Ui::Texts::ColorNotSaved(name, folder, Reason(*error)),
                    Ui::Texts::ColorNotSavedTitle());
}

void Colors::ShowColorDialog(QWidget &window)
{
    TargetForm = &window;
    // Made and connected once, then reused: connecting at each call would save several times per
    // OK. The handler reads TargetForm when it runs, so OK applies to the window last passed in.
    if (!colorDialog) {
        colorDialog = std::make_unique<FColor>(*this, colorChooser);
        // OK: the window takes the choice, then the file keeps it.
        QObject::connect(colorDialog.get(), &FColor::confirmed, [this] {
            if (TargetForm)
                Ui::SetBackColor(*TargetForm, ChosenBackground());
            SaveColorChoice();
        });
    }
    colorDialog->Fill();
    colorDialog->show();
    colorDialog->raise();
    colorDialog->activateWindow();
}

} // namespace Tovan
