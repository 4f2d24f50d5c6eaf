// The colour dialog "Color de fons": choose between a window's original
// background and the alternative colour, pick that colour with the system
// colour chooser, and confirm. One dialog for the whole run, created at its
// first opening and afterwards only hidden.
#pragma once

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Tovan {

class ColorChoice;
namespace Ui {
class ColorChooser;
}

class FColor : public QDialog {
    Q_OBJECT

public:
    FColor(Tovan::ColorChoice &choice, Ui::ColorChooser &chooser);

    // Swatches and options from the choice, captions by its Language.
    void Fill();

signals:
    // OK was pressed: the choice holds the confirmed Choice.
    void confirmed();

private:
    void Load();
    void pickColor();
    void confirm();

    Tovan::ColorChoice &choice;
    Ui::ColorChooser &chooser;
    std::array<QRadioButton *, 2> Op{};
    std::array<QLineEdit *, 2> Id{};
    QPushButton *BtTriar;
    QPushButton *CancelButton;
};

} // namespace Tovan
