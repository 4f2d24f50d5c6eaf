// The system's print dialog, modal, behind an interface so that tests
// answer for it (and print to a PDF file instead).
#pragma once

class QPrinter;
class QWidget;

namespace Tovan::Ui {

class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // Lets the user choose the printer and its settings; true to print.
    virtual bool setUp(QPrinter &printer, QWidget *parent) = 0;
};

class QtPrintDialog : public PrintDialog {
public:
    bool setUp(QPrinter &printer, QWidget *parent) override;
};

} // namespace Tovan::Ui
