// The background colour module: lets a window switch between its design
// background and one alternative colour, and remembers the switch between
// runs in the window's colour file, its object name followed by ".clr" in
// the current directory. Written for any window; it keeps only a reference
// to the window it serves.
#pragma once

#include "ui/widgetcolors.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

namespace Ui {
class ColorChooser;
class MessageBox;
} // namespace Ui

class FColor;

class Colors {
public:
    Colors(Ui::ColorChooser &chooser, Ui::MessageBox &messageBox);
    ~Colors();

    // The module's state for the whole run.
    std::int16_t Language = 0; // dialog captions: 0 Catalan, 1 Spanish, 2 English
    std::int16_t Choice = 0;   // 0 the original background, 1 the alternative
    std::array<Ui::ColorValue, 2> BackColors{};
    QPointer<QWidget> TargetForm;

    // Reads the window's colour file and applies the choice. Silent: a
    // missing, unreadable or damaged file leaves the original background.
    void LoadColorChoice(QWidget &window);
    // Writes the colour file of TargetForm; warns when it cannot.
    void SaveColorChoice();
    // BackColors(Choice); the original background while Choice is not 1.
    Ui::ColorValue ChosenBackground() const;
    // Fills and shows the one colour dialog for window, without waiting.
    void ShowColorDialog(QWidget &window);

    // The dialog, once it has been opened.
    FColor *dialog() const { return colorDialog.get(); }
    Ui::ColorChooser &chooser() const { return colorChooser; }

    static QString FileName(const QWidget &window);

private:
    Ui::ColorChooser &colorChooser;
    Ui::MessageBox &messageBox;
    std::unique_ptr<FColor> colorDialog;
};
