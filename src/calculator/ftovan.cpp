#include "calculator/ftovan.h"

#include "about/fquant.h"
#include "calculator/fcalcul.h"
#include "calculator/ftovanform.h"
#include "calculator/rowdelegate.h"
#include "colors/colors.h"
#include "core/exactresults.h"
#include "core/partslist.h"
#include "ui/accessiblecombo.h"
#include "ui/announcer.h"
#include "ui/controls.h"
#include "ui/eventhook.h"
#include "ui/messagebox.h"
#include "ui/programicon.h"
#include "ui/programstarter.h"
#include "ui/screenfit.h"
#include "ui/tooltips.h"
#include "ui/twips.h"
#include "ui/windowkeys.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The names of a single-result section's controls in the form.
struct SingleResultNames {
    Tovan::Section section;
    const char *mBox; // null: the section has no m
    const char *nBox;
    const char *button;
    const char *resultBox;
};

constexpr SingleResultNames singleResultNames[] = {
    {Tovan::Section::V, "mv", "nv", "okV", "V"},
    {Tovan::Section::VR, "mvr", "nvr", "okVR", "VR"},
    {Tovan::Section::P, nullptr, "nP", "okP", "Perm"},
    {Tovan::Section::C, "mc", "nc", "okC", "Comb"},
    {Tovan::Section::CR, "mcr", "ncr", "okCR", "CombR"},
};

// An exact value, or none: whatever the engine does (a precondition not
// met, an exception, no memory), the window goes on without it.
template <class Compute> auto ExactOrNothing(Compute compute) -> decltype(compute())
{
    try {
        return compute();
    } catch (...) {
        return {};
    }
}

// The binomial row shows min(n+1, 6) whole lines in a list 225 twips a line
// high: with no frame around the list, each line takes exactly its share, so
// no line shows in part.
constexpr int rowLinePixels = Ui::TwipsToPixels(Tovan::binomialRowLineTwips);

// Where a row line and a result box keep their exact count.
constexpr int exactRole = Qt::UserRole;
constexpr const char *exactProperty = "exactCount";

const QString exactMenuText = QStringLiteral("Copia el valor exacte");
const QString calculationMenuText = QStringLiteral("Mostra el càlcul…");

// The words of a tooltip and an accessible description for an exact count.
QString ExactNote(const QString &exact, const QString &shown)
{
    QString note = QStringLiteral("Valor exacte: ") + exact;
    if (shown.trimmed() != exact)
        note += QStringLiteral(" (el valor mostrat és arrodonit)");
    return note;
}

const Tovan::ExactValues exactEngine;

} // namespace

// LstC as the request logic sees it.
class FTovan::RowList : public Tovan::BinomialRowList {
public:
    explicit RowList(QListWidget &list) : list(list) {}

    void clear() override { list.clear(); }
    void setHeightTwips(std::int16_t height) override
    {
        list.resize(list.width(), Ui::TwipsToPixels(height));
    }
    void append(const std::string &line) override
    {
        const QString text = QString::fromStdString(line);
        auto *item = new QListWidgetItem(text, &list);
        // The whole line, for what the list's width cuts short.
        item->setToolTip(text);
        item->setData(Qt::AccessibleDescriptionRole, text);
    }

private:
    QListWidget &list;
};

// npr as the parts list editor sees it; changed hears of each change to
// the lines, once made.
class FTovan::PartsBox : public Tovan::PartLines {
public:
    using Changed = std::function<void(Tovan::PartChange change, const std::string &part)>;
    PartsBox(QComboBox &combo, Changed changed) : combo(combo), changed(std::move(changed)) {}

    int count() const override { return combo.count(); }
    std::string line(int index) const override { return combo.itemText(index).toStdString(); }
    std::string editText() const override { return combo.currentText().toStdString(); }
    void append(const std::string &text) override
    {
        combo.addItem(QString::fromStdString(text));
        changed(Tovan::PartChange::Added, text);
    }
    void replace(int index, const std::string &text) override
    {
        combo.setItemText(index, QString::fromStdString(text));
        changed(Tovan::PartChange::Replaced, text);
    }
    void remove(int index) override
    {
        const std::string text = line(index);
        combo.removeItem(index);
        changed(Tovan::PartChange::Removed, text);
    }
    void clearEditField() override
    {
        combo.setCurrentIndex(-1);
        combo.setEditText(QString());
    }

private:
    QComboBox &combo;
    Changed changed;
};

FTovan::FTovan(Ui::MessageBox &messageBox, Ui::ProgramStarter &programStarter, Colors &colors,
               QWidget *parent)
    : QMainWindow(parent), messageBox(messageBox), programStarter(programStarter), colors(colors),
      exactValues(&exactEngine)
{
    setObjectName(QStringLiteral("FTovan"));
    setWindowTitle(QStringLiteral("Ravelda"));

    // The client area, in the background colour, holds the form at its
    // top-left corner; the form scrolls only on a screen too small for it.
    auto *client = new QWidget(this);
    setCentralWidget(client);
    scroller = new QScrollArea(client);
    scroller->setObjectName(QStringLiteral("scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->viewport()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    form->setFixedSize(Ui::TwipsToPixels(Calculator::clientWidthTwips),
                       Ui::TwipsToPixels(Calculator::clientHeightTwips));
    Ui::BuildForm(*form, Calculator::FTovanControls());
    Ui::KeepReadable(*form, Calculator::FTovanControls(), Calculator::designBackground);
    scroller->setWidget(form);
    form->setAutoFillBackground(false);
    bindControls(*form);
    Ui::SetBackColor(*this, Calculator::designBackground);
    buildMenus();
    resize(form->width(), form->height() + menuBar()->sizeHint().height());

    setUpResultBoxes();
    for (const SingleResultControls &section : singleResults)
        connect(section.button, &QPushButton::clicked, this,
                [this, &section] { requestSingleResult(section); });
    setUpPartsList();
    setUpRowList();
    setUpOutcomes();
    Ui::InstallMenuBarKeys(*this);
    Ui::InstallContextMenuKey(*this);

    Load();
    singleResults.front().m->setFocus();
}

FTovan::~FTovan()
{
    delete about; // the About window goes with the main window
    delete calculation;
}

void FTovan::bindControls(const QWidget &form)
{
    for (std::size_t i = 0; i < singleResults.size(); ++i) {
        const SingleResultNames &names = singleResultNames[i];
        singleResults[i] = {
            names.section, names.mBox ? &Ui::Child<QLineEdit>(form, names.mBox) : nullptr,
            &Ui::Child<QLineEdit>(form, names.nBox), &Ui::Child<QPushButton>(form, names.button),
            &Ui::Child<QLineEdit>(form, names.resultBox)};
    }
    partsSection = {&Ui::Child<QLineEdit>(form, "mpr"), &Ui::Child<QComboBox>(form, "npr"),
                    &Ui::Child<QPushButton>(form, "okpr"), &Ui::Child<QLineEdit>(form, "PR")};
    rowSection = {&Ui::Child<QLineEdit>(form, "idN"), &Ui::Child<QPushButton>(form, "OkNwt"),
                  &Ui::Child<QListWidget>(form, "LstC")};
}

void FTovan::setUpResultBoxes()
{
    // Result boxes offer their exact count in their context menu.
    std::vector<QLineEdit *> boxes{partsSection.result};
    for (const SingleResultControls &section : singleResults)
        boxes.push_back(section.result);
    for (QLineEdit *box : boxes) {
        box->setProperty(exactProperty, QString());
        Ui::OnEvent(*box, [this, box](QEvent &event) {
            if (event.type() != QEvent::ContextMenu)
                return false;
            showResultMenu(*box, static_cast<QContextMenuEvent &>(event).globalPos());
            return true;
        });
    }
}

void FTovan::setUpPartsList()
{
    QComboBox *parts = partsSection.parts;
    partsBox = std::make_unique<PartsBox>(
        *parts,
        [this](Tovan::PartChange change, const std::string &part) { partsChanged(change, part); });
    partsEditor = std::make_unique<Tovan::PartsListEditor>(
        *partsBox, calculatorState, [this](const std::string &question, const std::string &title) {
            return messageBox.ask(QString::fromStdString(question), QString::fromStdString(title));
        });
    // The box keeps its name as lines are picked, and its description says
    // how many parts it holds, for a screen reader entering it; the edit
    // field is named as the box.
    Ui::KeepAccessibleName(*parts);
    parts->setAccessibleDescription(QString::fromStdString(Tovan::PartsCountText(parts->count())));
    parts->lineEdit()->setAccessibleName(parts->accessibleName());
    // The handlers alone change the list: no insertion, sorting, completion
    // or matching of typed text against the lines by the combo box itself.
    parts->setInsertPolicy(QComboBox::NoInsert);
    parts->setDuplicatesEnabled(true);
    parts->setCompleter(nullptr);
    disconnect(parts->lineEdit(), &QLineEdit::editingFinished, parts, nullptr);
    disconnect(parts->lineEdit(), &QLineEdit::returnPressed, parts, nullptr);
    // Enter adds or replaces a part, whether the key reaches the combo box
    // or its edit field.
    const auto enterAddsPart = [this](QEvent &event) {
        if (event.type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent &>(event).key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        partsEditor->enter();
        return true;
    };
    Ui::OnEvent(*parts, enterAddsPart);
    Ui::OnEvent(*parts->lineEdit(), enterAddsPart);
    connect(parts, &QComboBox::activated, this, [this](int index) { partsEditor->pick(index); });
    // Only the user's own edits count as a change of the text: emptying the
    // field after Enter asks nothing.
    connect(parts->lineEdit(), &QLineEdit::textEdited, this, [this] { partsEditor->edited(); });
    connect(partsSection.button, &QPushButton::clicked, this, &FTovan::requestPartsCount);
}

void FTovan::setUpRowList()
{
    QListWidget *row = rowSection.list;
    row->setFrameShape(QFrame::NoFrame);
    row->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->setUniformItemSizes(true);
    row->setItemDelegate(new Calculator::RowLineDelegate(rowLinePixels, row));
    rowList = std::make_unique<RowList>(*row);
    // The listed row copies as a table: the whole row, or the selected
    // lines (Ctrl+C, which takes the whole row when none is selected).
    row->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Ui::OnEvent(*row, [this](QEvent &event) {
        if ((event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride)
            || !static_cast<QKeyEvent &>(event).matches(QKeySequence::Copy))
            return false;
        // The list's own Ctrl+C would copy only its current line.
        event.accept();
        if (event.type() == QEvent::KeyPress)
            copyRow(RowPart::Selected, false);
        return true;
    });
    struct CopyCommand {
        const char *name;
        const char *text;
        RowPart part;
        bool exact;
    };
    static constexpr CopyCommand copyCommands[] = {
        {"copyRow", "Copia la fila", RowPart::Whole, false},
        {"copySelectedLines", "Copia les línies seleccionades", RowPart::Selected, false},
        {"copyExactRow", "Copia la fila amb valors exactes", RowPart::Whole, true},
    };
    for (const CopyCommand &command : copyCommands) {
        auto *action = new QAction(QString::fromUtf8(command.text), row);
        action->setObjectName(QLatin1String(command.name));
        connect(action, &QAction::triggered, this,
                [this, command] { copyRow(command.part, command.exact); });
        row->addAction(action);
        if (command.part == RowPart::Selected) {
            action->setEnabled(false);
            connect(row, &QListWidget::itemSelectionChanged, action,
                    [row, action] { action->setEnabled(!row->selectedItems().isEmpty()); });
        }
    }
    // The working of the row, and of the current line's coefficient.
    rowCalculationAction = new QAction(calculationMenuText, row);
    rowCalculationAction->setObjectName(QStringLiteral("showRowCalculation"));
    rowCalculationAction->setEnabled(false);
    connect(rowCalculationAction, &QAction::triggered, this, [this] {
        if (!rowIsCurrent())
            return;
        const int line = rowSection.list->currentRow();
        showCalculation(Tovan::CalculationLines(*shownRow, line >= 0 ? std::optional<int>(line)
                                                                     : std::nullopt));
    });
    row->addAction(rowCalculationAction);
    connect(rowSection.n, &QLineEdit::textChanged, this,
            [this] { rowCalculationAction->setEnabled(rowIsCurrent()); });
    row->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(rowSection.button, &QPushButton::clicked, this, &FTovan::requestBinomialRow);
    // Keyboard users read the current line whole in its tooltip, also as
    // they enter the list.
    connect(row, &QListWidget::currentItemChanged, this, &FTovan::showCurrentLine);
    Ui::OnEvent(*row, [this](QEvent &event) {
        if (event.type() == QEvent::FocusIn)
            showCurrentLine();
        return false;
    });
}

void FTovan::setUpOutcomes()
{
    announcer = new Ui::Announcer(*this);
    // What a button says of its last request no longer holds once one of
    // its section's operands changes (the parts too: partsChanged).
    const auto forgetOnChange = [this](QPushButton *button, QLineEdit *operand) {
        if (operand)
            connect(operand, &QLineEdit::textChanged, button,
                    [button] { button->setAccessibleDescription(QString()); });
    };
    for (const SingleResultControls &section : singleResults) {
        forgetOnChange(section.button, section.m);
        forgetOnChange(section.button, section.n);
    }
    forgetOnChange(partsSection.button, partsSection.m);
    forgetOnChange(rowSection.button, rowSection.n);
}

void FTovan::partsChanged(Tovan::PartChange change, const std::string &part)
{
    QComboBox *parts = partsSection.parts;
    parts->setAccessibleDescription(QString::fromStdString(Tovan::PartsCountText(parts->count())));
    partsSection.button->setAccessibleDescription(QString());
    announcer->announce(
        QString::fromStdString(Tovan::PartChangeText(change, part, parts->count())));
}

void FTovan::Load()
{
    calculatorState.EditIndex = -1;
    // The background stored in the colour file, or the design colour.
    colors.LoadColorChoice(*this);
}

void FTovan::buildMenus()
{
    QMenu *info = menuBar()->addMenu(QStringLiteral("Info"));
    info->setObjectName(QStringLiteral("info"));
    QAction *opInfo = info->addAction(QStringLiteral("Info"));
    opInfo->setObjectName(QStringLiteral("OpInfo"));
    connect(opInfo, &QAction::triggered, this, &FTovan::startInfo);
    QAction *quant = info->addAction(QStringLiteral("Quant a..."));
    quant->setObjectName(QStringLiteral("quant"));
    connect(quant, &QAction::triggered, this, &FTovan::showAbout);

    // A command on the menu bar itself, the one element of its menu array.
    QAction *opColor = menuBar()->addAction(QStringLiteral("Color"));
    opColor->setObjectName(QStringLiteral("OpColor"));
    opColor->setData(900);
    connect(opColor, &QAction::triggered, this, &FTovan::showColorDialog);
}

void FTovan::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shownOnce)
        return;
    shownOnce = true;
    // The icon once the window is on its way to the screen: reading its
    // pictures sets up Qt's image readers, which the first frame can do
    // without.
    QTimer::singleShot(0, this, [this] { setWindowIcon(Ui::ProgramIcon()); });
    Ui::FitToScreen(*this, *scroller);
}

void FTovan::showWarning(QPushButton &button, const Tovan::Warning &warning)
{
    // The warning speaks for itself as it opens; the button keeps its title.
    button.setAccessibleDescription(QString::fromStdString(warning.title));
    messageBox.warn(QString::fromStdString(warning.message), QString::fromStdString(warning.title));
}

void FTovan::requestSingleResult(const SingleResultControls &section)
{
    const std::string m = section.m ? section.m->text().toStdString() : std::string();
    const std::string n = section.n->text().toStdString();
    const Tovan::Outcome outcome =
        Tovan::RequestSingleResult(section.section, m, n, calculatorState);
    const std::string exact = outcome.warning ? std::string() : ExactOrNothing([&] {
        return exactValues->singleResult(section.section, calculatorState);
    });
    if (!outcome.warning)
        shownCounts[section.result] =
            Tovan::SingleResultShown(section.section, calculatorState, outcome.resultText);
    showOutcome(*section.button, *section.result, outcome, exact);
}

void FTovan::requestPartsCount()
{
    const Tovan::Outcome outcome = Tovan::RequestPartsCount(partsSection.m->text().toStdString(),
                                                            partsEditor->lines(), calculatorState);
    const std::string exact =
        outcome.warning ? std::string()
                        : ExactOrNothing([&] { return exactValues->partsCount(calculatorState); });
    if (!outcome.warning)
        shownCounts[partsSection.result] =
            Tovan::PartsCountShown(calculatorState, outcome.resultText);
    showOutcome(*partsSection.button, *partsSection.result, outcome, exact);
}

void FTovan::requestBinomialRow()
{
    QListWidget *row = rowSection.list;
    const auto warning =
        Tovan::RequestBinomialRow(rowSection.n->text().toStdString(), calculatorState, *rowList);
    // A row that fails part way leaves lines that are no whole row.
    shownRow = warning ? std::nullopt : std::optional(Tovan::BinomialRowShown(calculatorState));
    rowCalculationAction->setEnabled(rowIsCurrent());
    if (warning) {
        showWarning(*rowSection.button, *warning);
        return;
    }
    // Each line carries its exact coefficient, when the engine gives them.
    const std::vector<std::string> exact =
        ExactOrNothing([&] { return exactValues->binomialRow(calculatorState.OperandN); });
    for (int i = 0; i < row->count() && i < static_cast<int>(exact.size()); ++i) {
        QListWidgetItem *line = row->item(i);
        const QString count = QString::fromStdString(exact[static_cast<std::size_t>(i)]);
        const std::string text = line->text().toStdString();
        const QString shown = QString::fromStdString(std::string(Tovan::ParseRowLine(text).count));
        const QString whole = line->text() + QLatin1Char('\n') + ExactNote(count, shown);
        line->setData(exactRole, count);
        line->setToolTip(Ui::ScreenWideTooltip(whole, *row));
        line->setData(Qt::AccessibleDescriptionRole, whole);
    }
    announce(*rowSection.button,
             QStringLiteral("Resultat: la fila té %1 línies").arg(row->count()));
}

void FTovan::showOutcome(QPushButton &button, QLineEdit &resultBox, const Tovan::Outcome &outcome,
                         const std::string &exact)
{
    if (outcome.warning) {
        // The result box keeps its text, and with it its exact value.
        showWarning(button, *outcome.warning);
        return;
    }
    const QString result = QString::fromStdString(outcome.resultText);
    resultBox.setText(result);
    const QString exactCount = QString::fromStdString(exact);
    resultBox.setProperty(exactProperty, exactCount);
    const QString note = exactCount.isEmpty() ? QString() : ExactNote(exactCount, result);
    resultBox.setToolTip(Ui::ScreenWideTooltip(note, resultBox));
    resultBox.setAccessibleDescription(note);
    // The exact count stays in the result box's description: hundreds of
    // digits are no announcement.
    announce(button, QStringLiteral("Resultat: ") + result.trimmed());
}

void FTovan::announce(QPushButton &button, const QString &outcome)
{
    // The focus stays on the pressed button: the outcome is said once, and
    // kept in the button's description, which a screen reader reads as the
    // focus comes back to it, until the section's operands change.
    button.setAccessibleDescription(outcome);
    announcer->announce(outcome);
}

void FTovan::showCurrentLine()
{
    const QListWidget *row = rowSection.list;
    const QListWidgetItem *line = row->currentItem();
    if (!line || !row->hasFocus())
        return;
    const QRect place = row->visualItemRect(line);
    QToolTip::showText(row->viewport()->mapToGlobal(place.bottomLeft()), line->toolTip(),
                       row->viewport(), place);
}

void FTovan::copyRow(RowPart part, bool exact)
{
    const QListWidget *row = rowSection.list;
    QList<QListWidgetItem *> items;
    if (part == RowPart::Selected)
        items = row->selectedItems();
    if (items.isEmpty())
        for (int i = 0; i < row->count(); ++i)
            items << row->item(i);
    std::sort(items.begin(), items.end(),
              [row](QListWidgetItem *a, QListWidgetItem *b) { return row->row(a) < row->row(b); });
    if (exact) {
        // i and the exact count, one line each, as tovan-count prints them.
        QString table;
        for (const QListWidgetItem *item : items)
            table += QString::number(row->row(item)) + QLatin1Char('\t')
                     + item->data(exactRole).toString() + QLatin1Char('\n');
        QGuiApplication::clipboard()->setText(table);
        return;
    }
    std::vector<std::string> lines;
    for (const QListWidgetItem *item : items)
        lines.push_back(item->text().toStdString());
    QGuiApplication::clipboard()->setText(QString::fromStdString(Tovan::RowAsTable(lines)));
}

void FTovan::showResultMenu(QLineEdit &box, const QPoint &at)
{
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    menu->addSeparator();
    QAction *copyExact = menu->addAction(exactMenuText);
    const QString exact = box.property(exactProperty).toString();
    copyExact->setEnabled(!exact.isEmpty());
    connect(copyExact, &QAction::triggered, this,
            [exact] { QGuiApplication::clipboard()->setText(exact); });
    QAction *showWorking = menu->addAction(calculationMenuText);
    showWorking->setObjectName(QStringLiteral("showCalculation"));
    const Tovan::ShownCount *count = currentCount(box);
    showWorking->setEnabled(count != nullptr);
    if (count) {
        const Tovan::ShownCount shown = *count;
        connect(showWorking, &QAction::triggered, this,
                [this, shown] { showCalculation(Tovan::CalculationLines(shown)); });
    }
    menu->exec(at);
}

const Tovan::ShownCount *FTovan::currentCount(const QLineEdit &box) const
{
    const auto found = shownCounts.find(&box);
    // The box may have been typed into since.
    if (found == shownCounts.end() || box.text().toStdString() != found->second.shown)
        return nullptr;
    const Tovan::ShownCount &count = found->second;
    if (&box == partsSection.result)
        return Tovan::HasParts(count, partsSection.m->text().toStdString(), partsEditor->lines())
                   ? &count
                   : nullptr;
    for (const SingleResultControls &section : singleResults)
        if (section.result == &box)
            return Tovan::HasOperands(count,
                                      section.m ? section.m->text().toStdString() : std::string(),
                                      section.n->text().toStdString())
                       ? &count
                       : nullptr;
    return nullptr;
}

bool FTovan::rowIsCurrent() const
{
    return shownRow && Tovan::HasOperands(*shownRow, {}, rowSection.n->text().toStdString());
}

void FTovan::showCalculation(const std::vector<std::string> &lines)
{
    if (!calculation)
        calculation = new FCalcul(this);
    calculation->showCalculation(lines, Ui::BackColor(*this));
}

void FTovan::startInfo()
{
    if (!programStarter.start(QStringLiteral("Info.bat")))
        messageBox.warn(QStringLiteral("No s'ha pogut iniciar \"Info.bat\"."),
                        QStringLiteral("Info"));
}

void FTovan::showAbout()
{
    if (!about)
        about = new FQuant(windowIcon());
    about->show();
    about->raise();
    about->activateWindow();
}

void FTovan::showColorDialog()
{
    colors.Language = 0;
    colors.ShowColorDialog(*this);
}
