#include "ui/colorchooser.h"

#include <QColorDialog>

namespace Ui {

QColor QtColorChooser::choose(const QColor &initial, QWidget *parent)
{
    return QColorDialog::getColor(initial, parent);
}

} // namespace Ui
