// The About window "Quant a  Tovan": the program's icon, title and version.
// Modeless; closing it destroys it.
#pragma once

#include <QDialog>

namespace Tovan {

class FQuant : public QDialog {
    Q_OBJECT

public:
    explicit FQuant(const QIcon &icon);

private:
    void Load();
};

} // namespace Tovan
