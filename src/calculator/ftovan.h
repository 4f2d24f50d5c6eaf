// The main window, "Ravelda".
// The map of the program, and how a press of "=" travels: docs/architecture.md.
#pragma once

#include "core/calculation.h"
#include "core/requests.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <optional>

class Colors;
class FAjuda;
class FCalcul;
class FQuant;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace Tovan {
class ExactValues;
class PartsListEditor;
enum class PartChange;
} // namespace Tovan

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

    const Tovan::CalculatorState &state() const { return calculatorState; }

    // Where the result boxes and the row take their exact counts from; the
    // exact engine unless a test stands in for it.
    void useExactValues(const Tovan::ExactValues &values) { exactValues = &values; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls of a section with one result box.
    struct SingleResultControls {
        Tovan::Section section;
        QLineEdit *m; // null: the section has no m
        QLineEdit *n;
        QPushButton *button;
        QLineEdit *result;
    };
    struct PartsControls {
        QLineEdit *m;
        QComboBox *parts;
        QPushButton *button;
        QLineEdit *result;
    };
    struct RowControls {
        QLineEdit *n;
        QPushButton *button;
        QListWidget *list;
    };
    class RowList;
    class PartsBox;

    void bindControls(const QWidget &form);
    void Load();
    void buildMenus();
    void setUpResultBoxes();
    void setUpPartsList();
    void setUpRowList();
    void setUpOutcomes();
    void partsChanged(Tovan::PartChange change, const std::string &part);
    void requestSingleResult(const SingleResultControls &section);
    void requestPartsCount();
    void requestBinomialRow();
    // The result into its box, or the warning; either way the button keeps which.
    // exact: the exact count, when the request succeeded and the engine gave it.
    void showOutcome(QPushButton &button, QLineEdit &resultBox, const Tovan::Outcome &outcome,
                     const std::string &exact);
    void announce(QPushButton &button, const QString &outcome);
    void startInfo();
    void showHelp();
    void showAbout();
    void showColorDialog();
    void showWarning(QPushButton &button, const Tovan::Warning &warning);
    // The listed lines as a table: their shown counts, or their exact ones.
    // Selected: the selected lines, or every line when none is selected.
    enum class RowPart { Whole, Selected };
    void copyRow(RowPart part, bool exact);
    void showResultMenu(QLineEdit &box, const QPoint &at);
    // The count a result box holds, if it holds one of the operands that its
    // section's boxes hold now.
    const Tovan::ShownCount *currentCount(const QLineEdit &box) const;
    bool rowIsCurrent() const;
    void showCalculation(const std::vector<std::string> &lines);
    void showCurrentLine();

    Ui::MessageBox &messageBox;
    Ui::ProgramStarter &programStarter;
    Colors &colors;
    const Tovan::ExactValues *exactValues;
    QPointer<FQuant> about;
    QPointer<FCalcul> calculation;
    QPointer<FAjuda> help;
    // What each result box and the row list show, with its operands.
    std::map<const QLineEdit *, Tovan::ShownCount> shownCounts;
    std::optional<Tovan::ShownCount> shownRow;
    QAction *rowCalculationAction = nullptr;
    Tovan::CalculatorState calculatorState;
    QScrollArea *scroller;
    std::array<SingleResultControls, 5> singleResults{};
    PartsControls partsSection{};
    RowControls rowSection{};
    std::unique_ptr<RowList> rowList;
    std::unique_ptr<PartsBox> partsBox;
    std::unique_ptr<Tovan::PartsListEditor> partsEditor;
    Ui::Announcer *announcer = nullptr;
    bool shownOnce = false;
};
