// The background colour module: lets a window switch between its design
// background and one alternative colour, and remembers the switch between
// runs in the window's colour file, its object name followed by ".clr" in
// the current directory. Written for any window; it keeps only a reference
// to the window it serves. The choice itself (Language, Choice, BackColors
// and their rules) is the core's ColorChoice; this module adds the window,
// the file and the dialog.
#pragma once

#include "core/colorchoice.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Tovan {

namespace Ui {
class ColorChooser;
class MessageBox;
} // namespace Ui

class FColor;

// Language, Choice and BackColors are the module's state for the whole run.
class Colors : public ColorChoice {
public:
    Colors(Ui::ColorChooser &chooser, Ui::MessageBox &messageBox);
    ~Colors();

    // The window the dialog serves.
    QPointer<QWidget> TargetForm;

    // A window's start-up: its current background becomes the original, its
    // colour file is read, and it takes the chosen background. Silent: a
    // missing, unreadable or damaged file leaves the original background.
    void LoadColorChoice(QWidget &window);
    // Writes the colour file of TargetForm; warns when it cannot.
    void SaveColorChoice();
    // Fills and shows the one colour dialog for window, without waiting.
    void ShowColorDialog(QWidget &window);

    // The dialog, once it has been opened.
    FColor *dialog() const { return colorDialog.get(); }

    static QString FileName(const QWidget &window);

private:
    Ui::ColorChooser &colorChooser;
    Ui::MessageBox &messageBox;
    std::unique_ptr<FColor> colorDialog;
};

} // namespace Tovan
