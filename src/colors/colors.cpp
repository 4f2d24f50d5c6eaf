#include "colors/colors.h"

#include "colors/colorfilesave.h"
#include "colors/fcolor.h"
#include "core/colorfile.h"
#include "ui/messagebox.h"
#include "ui/widgetcolors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Why the colour file could not be saved, in the words of the warning.
QString Reason(ColorFile::WriteError error)
{
    switch (error) {
    case ColorFile::WriteError::NotAFile:
        return QStringLiteral("no és un fitxer normal");
    case ColorFile::WriteError::NoSpace:
        return QStringLiteral("no queda espai al disc");
    case ColorFile::WriteError::TooLarge:
        return QStringLiteral("el fitxer supera la mida permesa");
    case ColorFile::WriteError::NoPermission:
        return QStringLiteral("no hi ha permís per escriure-hi");
    case ColorFile::WriteError::Other:
        break;
    }
    return QStringLiteral("no s'hi ha pogut escriure");
}

} // namespace

Colors::Colors(Ui::ColorChooser &chooser, Ui::MessageBox &messageBox)
    : colorChooser(chooser), messageBox(messageBox)
{
}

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
    if (!TargetForm)
        return;
    const QString name = FileName(*TargetForm);
    const std::optional<ColorFile::WriteError> error = ColorFile::WriteWhole(
        QFile::encodeName(name).toStdString(), ColorFile::Format(Choice, BackColors[1]));
    if (!error)
        return;
    // The folder too, so that the user knows where it was saved; one whose
    // name cannot be had (it was deleted) is the current one.
    const QString current = QDir::currentPath();
    const QString folder =
        current.isEmpty()
            ? QStringLiteral("la carpeta actual")
            : QStringLiteral("la carpeta \"%1\"")
                  .arg(QDir::toNativeSeparators(QFileInfo(QDir(current), name).absolutePath()));
    // One arg() for all three: a % in a folder's name is not a place marker.
    messageBox.warn(QStringLiteral("No s'ha pogut desar el color a \"%1\" de %2: %3.")
                        .arg(name, folder, Reason(*error)),
                    QStringLiteral("Color de fons"));
}

void Colors::ShowColorDialog(QWidget &window)
{
    TargetForm = &window;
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
