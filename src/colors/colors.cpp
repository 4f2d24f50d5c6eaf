/*
 * Joins a window's background to the colour choice and to the file that keeps it. Loading hands
 * the window's present background and what ReadStart returns to Load, then paints the window with
 * the result. Showing the dialog records the window in TargetForm; a confirmation repaints that
 * window first and saves Choice and the alternative colour afterwards.
 */
#include "colors/colors.h"

#include "colors/fcolor.h"
#include "core/colorfile.h"
#include "ui/filewriter.h"
#include "ui/messagebox.h"
#include "ui/texts.h"
#include "ui/widgetcolors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace Tovan {

Colors::Colors(Ui::ColorChooser &chooser, Ui::MessageBox &messageBox)
    : colorChooser(chooser), messageBox(messageBox)
{
}

// Defined here because the header only declares FColor: the unique_ptr needs its full definition
// to delete the dialog.
Colors::~Colors() = default;

QString Colors::FileName(const QWidget &window)
{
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
    // A QPointer turns null when its window is destroyed, and is null before the first dialog, so
    // there may be no file to name.
    if (!TargetForm)
        return;
    const QString name = FileName(*TargetForm);
    const std::optional<Ui::WriteError> error =
        Ui::WriteWhole(name, ColorFile::Format(Choice, BackColors[1]));
    if (!error)
        return;
    // The folder too, so that the user knows where it was saved; one whose
    // name cannot be had (it was deleted) is the current one.
    const QString current = QDir::currentPath();
    const QString folder = current.isEmpty() ? Ui::Texts::CurrentFolder()
                                             : Ui::Texts::FolderNamed(QDir::toNativeSeparators(
                                                 QFileInfo(QDir(current), name).absolutePath()));
    messageBox.warn(Ui::Texts::ColorNotSaved(name, folder, Ui::ReasonOf(*error)),
                    Ui::Texts::ColorNotSavedTitle());
}

void Colors::ShowColorDialog(QWidget &window)
{
    TargetForm = &window;
    // Connecting only on creation keeps a later opening from adding a second save; the handler
    // reads TargetForm when it runs, so it serves the window of the latest call.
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
