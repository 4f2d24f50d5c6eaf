// The colour dialog "Color de fons": choose between a window's original
// background and the alternative colour, pick that colour with the system
// colour chooser, and confirm. One dialog for the whole run, created at its
// first opening and afterwards only hidden.
#pragma once

#include <QDialog>

#include <array>

class Colors;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FColor : public QDialog {
    Q_OBJECT

public:
    explicit FColor(Colors &module);

    // Swatches and options from the module's state, captions by Language.
    void Fill();

private:
    void Load();
    void pickColor();
    void confirm();

    Colors &module;
    std::array<QRadioButton *, 2> Op{};
    std::array<QLineEdit *, 2> Id{};
    QPushButton *BtTriar;
    QPushButton *CancelButton;
};
