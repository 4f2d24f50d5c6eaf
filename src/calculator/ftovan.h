// The main window, "Ravelda".
// The map of the program, and how a press of "=" travels: docs/architecture.md.
#pragma once

#include "core/calculators.h"
#include "ui/programicon.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace Tovan {

class Colors;
class FAjuda;
class FCalcul;
class FQuant;

namespace Calculator {
class PartsBox;
class RowList;
} // namespace Calculator

enum class PartChange;

namespace Ui {
class Announcer;
class MessageBox;
class ProgramStarter;
} // namespace Ui

class FTovan : public QMainWindow {
    Q_OBJECT

public:
    // Throws Ui::MissingControl when the form lacks a control the handlers use.
    FTovan(Ui::MessageBox &messageBox, Ui::ProgramStarter &programStarter, Colors &colors,
           QWidget *parent = nullptr);
    ~FTovan() override;

    const CalculatorState &state() const { return calculators.state(); }

    // Where the result boxes and the row take their exact counts from; the
    // exact engine unless a test stands in for it.
    void useExactValues(const ExactValues &values) { calculators.useExactValues(values); }
    // Whose rules the sections follow: the program's table unless a test
    // gives one of its own.
    void useSections(SectionTable table) { calculators.useSections(table); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls of a section with a result box: V, VR, P, C, CR and PR.
    struct SectionControls {
        Section section;
        QLineEdit *m; // null: the section has no m
        QLineEdit *n; // null: the section has no n
        QPushButton *button;
        QLineEdit *result;
    };
    struct RowControls {
        QLineEdit *n;
        QPushButton *button;
        QListWidget *list;
    };

    void bindControls(const QWidget &form);
    void Load();
    void buildMenus();
    void setUpResultBoxes();
    void setUpPartsList();
    void setUpRowList();
    void setUpOutcomes();
    void partsChanged(Tovan::PartChange change, const std::string &part);
    // The texts of the section's boxes as they stand now.
    OperandTexts textsOf(const SectionControls &section) const;
    OperandTexts rowTexts() const;
    void request(const SectionControls &section);
    void requestBinomialRow();
    void announce(QPushButton &button, const QString &outcome);
    void startInfo();
    void showHelp();
    // A link of the help to the section with that part of the help.
    void goToSection(const QString &helpPart);
    void showAbout();
    void showColorDialog();
    void showWarning(QPushButton &button, const Warning &warning);
    // The listed lines as a table: their shown counts, or their exact ones.
    // Selected: the selected lines, or every line when none is selected.
    enum class RowPart { Whole, Selected };
    void copyRow(RowPart part, bool exact);
    void showResultMenu(const SectionControls &section, const QPoint &at);
    bool rowIsCurrent() const;
    void showCalculation(Section section, const Calculation &working);
    void showCurrentLine();

    Ui::MessageBox &messageBox;
    Ui::ProgramStarter &programStarter;
    Colors &colors;
    QPointer<FQuant> about;
    QPointer<FCalcul> calculation;
    QPointer<FAjuda> help;
    QAction *rowCalculationAction = nullptr;
    QAction *exactRowAction = nullptr;
    Calculators calculators;
    QScrollArea *scroller;
    // In the window's order; PR's is also partsSection.
    std::vector<SectionControls> sections;
    const SectionControls *partsSection = nullptr;
    RowControls rowSection{};
    QComboBox *parts = nullptr;
    std::unique_ptr<Calculator::RowList> rowList;
    std::unique_ptr<Calculator::PartsBox> partsBox;
    Ui::Announcer *announcer = nullptr;
    // Read while the window is built.
    Ui::ProgramIconAhead icon;
    bool shownOnce = false;
};

} // namespace Tovan
