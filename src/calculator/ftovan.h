// The main window, "Ravelda".
//
// How the program fits together:
// - formulas/ holds the counting formulas (pure C++); calculator/requests
//   turns the texts of a section's boxes into its result or its warning.
// - FTovan, this window, is built from the layout table of ftovanform; its
//   handlers only read the controls, call the request logic and write the
//   controls back. It keeps the calculators' state (CalculatorState).
// - Colors (colors/) owns the background colour state, the colour file and
//   the colour dialog FColor; the window hands itself to it at start-up and
//   from its Color command. FQuant (about/) is the About window.
// - Message boxes, the colour chooser and starting "Info.bat" go through the
//   ui/ interfaces that the windows receive when they are built, so tests
//   can answer for them.
#pragma once

#include "calculator/requests.h"

#include <QMainWindow>
#include <QPointer>

class Colors;
class FQuant;
class QComboBox;
class QLineEdit;
class QListWidget;
class QScrollArea;

namespace Ui {
class MessageBox;
class ProgramStarter;
} // namespace Ui

class FTovan : public QMainWindow {
    Q_OBJECT

public:
    FTovan(Ui::MessageBox &messageBox, Ui::ProgramStarter &programStarter, Colors &colors,
           QWidget *parent = nullptr);
    ~FTovan() override;

    const Tovan::CalculatorState &state() const { return calculatorState; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class RowList;

    void Load();
    void buildMenus();
    void setUpPartsList();
    void setUpRowList();
    void setUpKeyboard();
    void leaveMenuBar();
    void requestSingleResult(Tovan::Section section, const char *mBox, const char *nBox,
                             const char *button, const char *resultBox);
    void requestPartsCount();
    void requestBinomialRow();
    // The result into its box, or the warning; either way the button says which.
    // exact: the exact count, when the request succeeded.
    void showOutcome(const char *button, const char *resultBox, const Tovan::Outcome &outcome,
                     const std::string &exact);
    void announce(const char *button, const QString &outcome);
    void pickPart(int index);
    void enterPart();
    void erasePart();
    void startInfo();
    void showAbout();
    void showColorDialog();
    void showWarning(const Tovan::Warning &warning);
    // The listed lines as a table: their shown counts, or their exact ones.
    void copyRow(bool exact);
    void showResultMenu(QLineEdit &box, const QPoint &at);
    void showCurrentLine();

    template <class Control> Control *control(const char *name) const;

    Ui::MessageBox &messageBox;
    Ui::ProgramStarter &programStarter;
    Colors &colors;
    QPointer<FQuant> about;
    QPointer<QWidget> focusBeforeMenus; // while F10 has the keyboard in the menu bar
    Tovan::CalculatorState calculatorState;
    QScrollArea *scroller;
    QComboBox *parts;
    QListWidget *row;
    std::unique_ptr<RowList> rowList;
    bool shownOnce = false;
};
