// The window "Càlcul": the working of a count and the arrangements it
// counts, as text to read, select, copy, print and save. It does not block
// the main window; Esc closes it.
#pragma once

#include "ui/widgetcolors.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace Tovan {

namespace Ui {
class FileChooser;
class MessageBox;
class PrintDialog;
} // namespace Ui

class FCalcul : public QDialog {
    Q_OBJECT

public:
    explicit FCalcul(QWidget *parent = nullptr);
    ~FCalcul() override;

    // Shows the lines of the count named name ("C52,5") on the given
    // background, brought to the front.
    void showCalculation(const std::vector<std::string> &lines, const std::string &name,
                         ColorValue background);
    QString text() const;

    // The modal parts that printing and saving use: Qt's own unless a test
    // answers for them.
    void useModalParts(Ui::PrintDialog &printDialog, Ui::FileChooser &fileChooser,
                       Ui::MessageBox &messageBox);

private:
    struct QtModalParts;

    void copyAll();
    void print();
    void save();

    QPlainTextEdit *sheet;
    QPushButton *copyButton;
    QString countName;
    std::unique_ptr<QtModalParts> qtModalParts;
    Ui::PrintDialog *printDialog = nullptr;
    Ui::FileChooser *fileChooser = nullptr;
    Ui::MessageBox *messageBox = nullptr;
};

} // namespace Tovan
