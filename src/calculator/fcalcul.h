// The window "Càlcul": the working of a count and the arrangements it
// counts, set as a textbook sets them, to read, select, copy, print and
// save. It keeps the workings opened in the session, in the order opened,
// to go back to any of them and to save or print them all as one document.
// It does not block the main window; Esc closes it.
#pragma once

#include "calculator/calculationdocument.h"
#include "ui/widgetcolors.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace Tovan {

namespace Ui {
class Announcer;
class FileChooser;
class MessageBox;
class PrintDialog;
} // namespace Ui

class FCalcul : public QDialog {
    Q_OBJECT

public:
    explicit FCalcul(QWidget *parent = nullptr);
    ~FCalcul() override;

    // Shows the working on the given background, brought to the front, and
    // keeps it in the session's list (once: a working opened again is shown
    // where the list has it).
    void showCalculation(const Calculator::TitledCalculation &working, ColorValue background);
    // The working shown, as plain text: its heading, a blank line, its lines.
    QString text() const;
    // What "Desa…" and "Imprimeix…" take: the working shown, or every one of
    // the session's when the user chose so.
    std::vector<const Calculator::TitledCalculation *> chosenWorkings() const;
    // The problem of the working shown ("C52,5"), which names the files
    // "Desa…" and "Imprimeix…" propose.
    QString shownProblem() const;

    // The modal parts that printing and saving use: Qt's own unless a test
    // answers for them.
    void useModalParts(Ui::PrintDialog &printDialog, Ui::FileChooser &fileChooser,
                       Ui::MessageBox &messageBox);

private:
    struct QtModalParts;

    void showWorking(int index);
    void emptySession();
    void updateSession();
    void copyAll();
    void print();
    void save();

    std::vector<Calculator::TitledCalculation> workings;
    int shown = -1;
    QComboBox *session;
    QPushButton *emptyButton;
    QPlainTextEdit *sheet;
    QCheckBox *wholeSession;
    QPushButton *copyButton;
    Ui::Announcer *announcer;
    std::unique_ptr<QtModalParts> qtModalParts;
    Ui::PrintDialog *printDialog = nullptr;
    Ui::FileChooser *fileChooser = nullptr;
    Ui::MessageBox *messageBox = nullptr;
};

} // namespace Tovan
