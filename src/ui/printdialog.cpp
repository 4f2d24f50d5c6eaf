#include "ui/printdialog.h"

#include "ui/filechooser.h"
#include "ui/texts.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace Tovan::Ui {

bool QtPrintDialog::hasPrinter() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool QtPrintDialog::setUp(QPrinter &printer, QWidget *parent, const QString &pdfPath)
{
    QPrintDialog dialog(&printer, parent);
    // Qt's own dialog (not the Windows one) would propose a PDF file in the
    // current folder, which may be the program's own.
    if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        file->setText(pdfPath);
    return dialog.exec() == QDialog::Accepted;
}

bool ChoosePrinter(QPrinter &printer, QWidget *parent, PrintDialog &dialog, FileChooser &files,
                   const QString &pdfName)
{
    if (!dialog.hasPrinter()) {
        const QString path =
            files.chooseSavePath(parent, Texts::NoPrinterTitle(), pdfName, Texts::PdfFileFilter());
        if (path.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }
    if (!dialog.setUp(printer, parent, ProposedPath(pdfName)))
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        RememberFolderOf(printer.outputFileName());
    return true;
}

std::optional<PrintFailure> Print(QPrinter &printer,
                                  const std::function<void(QPagedPaintDevice &)> &paint)
{
    const QString path = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty()) {
        paint(printer);
        if (printer.printerState() == QPrinter::Error)
            return PrintFailure{};
        return std::nullopt;
    }
    // The PDF is made in memory with the printer's settings, then written
    // as a whole, so that a full disk or a size limit leaves no cut file.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPdfVersion(printer.pdfVersion());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setPageRanges(printer.pageRanges());
        paint(writer);
    }
    const QByteArray &bytes = pdf.data();
    if (const std::optional<WriteError> error =
            WriteWhole(path, std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return PrintFailure{path, error};
    return std::nullopt;
}

} // namespace Tovan::Ui
