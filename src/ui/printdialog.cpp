/*
 * Shows Qt's print dialog modally and reports whether the user accepted it.
 */
#include "ui/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace Tovan::Ui {

bool QtPrintDialog::setUp(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace Tovan::Ui
