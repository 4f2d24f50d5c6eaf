// The window "Càlcul": the working of a count and the arrangements it
// counts, as text to read, select and copy. It does not block the main
// window; Esc closes it.
#pragma once

#include "ui/widgetcolors.h"

#include <QDialog>

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

class FCalcul : public QDialog {
    Q_OBJECT

public:
    explicit FCalcul(QWidget *parent = nullptr);

    // Shows the lines on the given background, brought to the front.
    void showCalculation(const std::vector<std::string> &lines, Ui::ColorValue background);
    QString text() const;

private:
    void copyAll();

    QPlainTextEdit *sheet;
    QPushButton *copyButton;
};
