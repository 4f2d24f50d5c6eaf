// The About window "Quant a  Tovan": the program's icon, title and version.
// Modeless; closing it destroys it.
#pragma once

#include "ui/form.h"

#include <QDialog>
#include <QString>

#include <span>

namespace Tovan {

// The About window's layout, and the texts it takes as it loads: its
// caption "Quant a  Tovan" and "Versió 1.0.0".
std::span<const Ui::Control> FQuantControls();
QString AboutTitle();
QString AboutVersion();

class FQuant : public QDialog {
    Q_OBJECT

public:
    explicit FQuant(const QIcon &icon);

private:
    void Load();
};

} // namespace Tovan
