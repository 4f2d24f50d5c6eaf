// The main window, "Ravelda".
//
// How the program fits together:
// - core/ is the widget-free core, one library without Qt that the window,
//   tovan-count, the fuzz targets, the benchmarks and the tests link: the
//   counting formulas (formulas, checked), the exact engine (exactcounts,
//   exactresults), operand conversion and Number text, the requests and
//   their rules (requests), the binomial row's lines (binomialrow, rowfit),
//   the colour file (colorfile), the background colour choice and its
//   dialog's rules (colorchoice) and the command line of tovan-count
//   (countcommand; count/main.cpp is that program).
// - FTovan, this window, is built from the layout table of ftovanform; its
//   handlers only read the controls, call the core and write the controls
//   back. It keeps the calculators' state (CalculatorState).
// - Colors (colors/) keeps the background colour of a window: the core's
//   choice, the window's colour file and the colour dialog FColor, which
//   works on the choice alone; the window hands itself to Colors at start-up
//   and from its Color command. FQuant (about/) is the About window.
// - ui/ is the thin layer over Qt: twips, fonts, system colours, the form
//   builder, and the interfaces for message boxes, the colour chooser and
//   starting "Info.bat", which the windows receive when they are built, so
//   tests can answer for them.
#pragma once

#include "core/requests.h"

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
