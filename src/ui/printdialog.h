// The system's print dialog, modal, behind an interface so that tests
// answer for it (and print to a PDF file instead); and printing through it,
// a PDF file written as every file is (ui/filewriter.h).
#pragma once

#include "ui/filewriter.h"

#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace Tovan::Ui {

class FileChooser;

class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // Whether any printer is installed.
    virtual bool hasPrinter() const = 0;
    // Lets the user choose the printer and its settings, or a PDF file,
    // proposed at pdfPath; true to print.
    virtual bool setUp(QPrinter &printer, QWidget *parent, const QString &pdfPath) = 0;
};

class QtPrintDialog : public PrintDialog {
public:
    bool hasPrinter() const override;
    bool setUp(QPrinter &printer, QWidget *parent, const QString &pdfPath) override;
};

// Sets the printer up through the print dialog, or where no printer is
// installed (a PC without one, wine) asks for a PDF file instead; the PDF is
// proposed as pdfName in the folder that every save proposes. False when
// the user cancels.
bool ChoosePrinter(QPrinter &printer, QWidget *parent, PrintDialog &dialog, FileChooser &files,
                   const QString &pdfName);

// Why a print failed: a PDF file that could not be written (its path and
// the error), or a printer's failure (no path).
struct PrintFailure {
    QString pdfPath;
    std::optional<WriteError> error;
};

// Prints what paint draws on the printer. A PDF file is written through
// WriteWhole, whole or not at all.
std::optional<PrintFailure> Print(QPrinter &printer,
                                  const std::function<void(QPagedPaintDevice &)> &paint);

} // namespace Tovan::Ui
