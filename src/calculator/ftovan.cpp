#include "calculator/ftovan.h"

#include "about/fquant.h"
#include "calculator/fcalcul.h"
#include "calculator/ftovanform.h"
#include "calculator/partsbox.h"
#include "calculator/rowlist.h"
#include "calculator/sectioncontrols.h"
#include "colors/colors.h"
#include "help/fajuda.h"
#include "ui/announcer.h"
#include "ui/controls.h"
#include "ui/eventhook.h"
#include "ui/messagebox.h"
#include "ui/programstarter.h"
#include "ui/screenfit.h"
#include "ui/texts.h"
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
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <utility>

namespace Tovan {

namespace {

QString TextOf(const QLineEdit *box)
{
    return box ? box->text() : QString();
}

} // namespace

FTovan::FTovan(Ui::MessageBox &messageBox, Ui::ProgramStarter &programStarter, Colors &colors,
               QWidget *parent)
    : QMainWindow(parent), messageBox(messageBox), programStarter(programStarter), colors(colors)
{
    setObjectName(QStringLiteral("FTovan"));
    setWindowTitle(QString::fromUtf8(Calculator::windowTitle));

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
    for (const SectionControls &section : sections)
        connect(section.button, &QPushButton::clicked, this,
                [this, &section] { request(section); });
    setUpPartsList();
    setUpRowList();
    setUpOutcomes();
    Ui::InstallMenuBarKeys(*this);
    Ui::InstallContextMenuKey(*this);
    // F1: the help, whatever has the focus in this window.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &FTovan::showHelp);

    Load();
    sections.front().m->setFocus();
}

FTovan::~FTovan()
{
    delete about; // the About window goes with the main window
    delete calculation;
    delete help;
}

void FTovan::bindControls(const QWidget &form)
{
    const auto box = [&form](const char *name) {
        return name ? &Ui::Child<QLineEdit>(form, name) : nullptr;
    };
    for (const Calculator::SectionControlNames &names : Calculator::sectionControls) {
        if (names.section == Section::Row) {
            rowSection = {box(names.n), &Ui::Child<QPushButton>(form, names.button),
                          &Ui::Child<QListWidget>(form, names.result)};
            continue;
        }
        // PR's n is its parts box.
        const bool readsParts = SectionOf(names.section).reads.parts;
        if (readsParts)
            parts = &Ui::Child<QComboBox>(form, names.n);
        sections.push_back({names.section, box(names.m), readsParts ? nullptr : box(names.n),
                            &Ui::Child<QPushButton>(form, names.button), box(names.result)});
    }
    for (const SectionControls &section : sections)
        if (SectionOf(section.section).reads.parts)
            partsSection = &section;
}

void FTovan::setUpResultBoxes()
{
    // Result boxes offer their exact count and their working in their
    // context menu.
    for (const SectionControls &section : sections)
        Ui::OnEvent(*section.result, [this, &section](QEvent &event) {
            if (event.type() != QEvent::ContextMenu)
                return false;
            showResultMenu(section, static_cast<QContextMenuEvent &>(event).globalPos());
            return true;
        });
}

void FTovan::setUpPartsList()
{
    partsBox = std::make_unique<Calculator::PartsBox>(
        *parts, calculators.state(), messageBox,
        [this](PartChange change, const std::string &part) { partsChanged(change, part); });
}

void FTovan::setUpRowList()
{
    QListWidget *row = rowSection.list;
    rowList = std::make_unique<Calculator::RowList>(*row);
    // The listed row copies as a table: the whole row, or the selected
    // lines (Ctrl+C, which takes the whole row when none is selected).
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
        QString (*text)();
        RowPart part;
        bool exact;
    };
    static constexpr CopyCommand copyCommands[] = {
        {"copyRow", Ui::Texts::CopyRow, RowPart::Whole, false},
        {"copySelectedLines", Ui::Texts::CopySelectedLines, RowPart::Selected, false},
        {"copyExactRow", Ui::Texts::CopyExactRow, RowPart::Whole, true},
    };
    for (const CopyCommand &command : copyCommands) {
        auto *action = new QAction(command.text(), row);
        action->setObjectName(QLatin1String(command.name));
        connect(action, &QAction::triggered, this,
                [this, command] { copyRow(command.part, command.exact); });
        row->addAction(action);
        if (command.part == RowPart::Selected) {
            action->setEnabled(false);
            connect(row, &QListWidget::itemSelectionChanged, action,
                    [row, action] { action->setEnabled(!row->selectedItems().isEmpty()); });
        }
        if (command.exact)
            exactRowAction = action;
    }
    // The working of the row, and of the current line's coefficient.
    rowCalculationAction = new QAction(Ui::Texts::ShowCalculation(), row);
    rowCalculationAction->setObjectName(QStringLiteral("showRowCalculation"));
    rowCalculationAction->setEnabled(false);
    connect(rowCalculationAction, &QAction::triggered, this, [this] {
        const ShownCount *shown = calculators.current(Section::Row, {}, rowTexts());
        if (!shown)
            return;
        const int line = rowSection.list->currentRow();
        showCalculation(Section::Row,
                        CalculationOf(*shown, line >= 0 ? std::optional<int>(line) : std::nullopt));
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
    for (const SectionControls &section : sections) {
        forgetOnChange(section.button, section.m);
        forgetOnChange(section.button, section.n);
    }
    forgetOnChange(rowSection.button, rowSection.n);
}

void FTovan::partsChanged(PartChange change, const std::string &part)
{
    partsSection->button->setAccessibleDescription(QString());
    announcer->announce(
        Ui::Texts::PartChanged(change, QString::fromStdString(part), partsBox->count()));
}

void FTovan::Load()
{
    calculators.state().EditIndex = -1;
    // The background stored in the colour file, or the design colour.
    colors.LoadColorChoice(*this);
}

void FTovan::buildMenus()
{
    QMenu *info = menuBar()->addMenu(Ui::Texts::InfoMenu());
    info->setObjectName(QStringLiteral("info"));
    QAction *opInfo = info->addAction(Ui::Texts::InfoCommand());
    opInfo->setObjectName(QStringLiteral("OpInfo"));
    connect(opInfo, &QAction::triggered, this, &FTovan::startInfo);
    QAction *quant = info->addAction(Ui::Texts::AboutCommand());
    quant->setObjectName(QStringLiteral("quant"));
    connect(quant, &QAction::triggered, this, &FTovan::showAbout);

    // A command on the menu bar itself, the one element of its menu array.
    QAction *opColor = menuBar()->addAction(Ui::Texts::ColorCommand());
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
    // The icon, read while the window was built, once the window is on its
    // way to the screen: set before the map, it had openbox, on a busy
    // machine, frame the window at its design size, taller than a small
    // screen.
    QTimer::singleShot(0, this, [this] { setWindowIcon(icon.icon()); });
    Ui::FitToScreen(*this, *scroller);
}

void FTovan::showWarning(QPushButton &button, const Warning &warning)
{
    // The warning speaks for itself as it opens; the button keeps its title.
    button.setAccessibleDescription(QString::fromStdString(warning.title));
    messageBox.warn(QString::fromStdString(warning.message), QString::fromStdString(warning.title));
}

OperandTexts FTovan::textsOf(const SectionControls &section) const
{
    OperandTexts texts{TextOf(section.m).toStdString(), TextOf(section.n).toStdString(), {}};
    if (SectionOf(section.section).reads.parts)
        texts.parts = partsBox->lines();
    return texts;
}

OperandTexts FTovan::rowTexts() const
{
    return {{}, rowSection.n->text().toStdString(), {}};
}

void FTovan::request(const SectionControls &section)
{
    const Press press = calculators.press(section.section, textsOf(section));
    if (press.outcome.warning) {
        // The result box keeps its text, and with it its exact value.
        showWarning(*section.button, *press.outcome.warning);
        return;
    }
    const QString result = QString::fromStdString(press.shown);
    section.result->setText(result);
    const QString note = press.exact.empty()
                             ? QString()
                             : Ui::Texts::ExactNote(QString::fromStdString(press.exact), result);
    section.result->setToolTip(Ui::ScreenWideTooltip(note, *section.result));
    section.result->setAccessibleDescription(note);
    // The exact count stays in the result box's description: hundreds of
    // digits are no announcement.
    announce(*section.button, Ui::Texts::Result(result.trimmed()));
}

void FTovan::requestBinomialRow()
{
    const Press press = calculators.press(Section::Row, rowTexts());
    if (press.rowListed)
        rowList->show(calculators.row());
    rowCalculationAction->setEnabled(rowIsCurrent());
    exactRowAction->setEnabled(calculators.rowHasExactCounts());
    if (press.outcome.warning) {
        showWarning(*rowSection.button, *press.outcome.warning);
        return;
    }
    announce(*rowSection.button, Ui::Texts::RowResult(rowSection.list->count()));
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
    // No positions: every line.
    std::vector<int> positions;
    if (part == RowPart::Selected) {
        const QList<int> selected = rowList->selectedPositions();
        positions.assign(selected.begin(), selected.end());
    }
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(calculators.rowTable(positions, exact)));
}

void FTovan::showResultMenu(const SectionControls &section, const QPoint &at)
{
    QLineEdit &box = *section.result;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    menu->addSeparator();
    // Both only while the box shows the count of the operands its section
    // holds now.
    const ShownCount *shown =
        calculators.current(section.section, box.text().toStdString(), textsOf(section));
    QAction *copyExact = menu->addAction(Ui::Texts::CopyExactValue());
    copyExact->setObjectName(QStringLiteral("copyExact"));
    copyExact->setEnabled(shown && !shown->exact.empty());
    QAction *showWorking = menu->addAction(Ui::Texts::ShowCalculation());
    showWorking->setObjectName(QStringLiteral("showCalculation"));
    showWorking->setEnabled(shown != nullptr);
    if (shown) {
        const ShownCount count = *shown;
        connect(copyExact, &QAction::triggered, this, [count] {
            QGuiApplication::clipboard()->setText(QString::fromStdString(count.exact));
        });
        connect(showWorking, &QAction::triggered, this,
                [this, count] { showCalculation(count.section, CalculationOf(count)); });
    }
    menu->exec(at);
}

bool FTovan::rowIsCurrent() const
{
    return calculators.showsCurrent(Section::Row, {}, rowTexts());
}

void FTovan::showCalculation(Section section, const Calculation &working)
{
    if (!calculation)
        calculation = new FCalcul(this);
    calculation->showCalculation({Calculator::SectionTitle(section), working},
                                 Ui::BackColor(*this));
}

void FTovan::startInfo()
{
    if (!programStarter.start(QStringLiteral("Info.bat")))
        messageBox.warn(Ui::Texts::InfoNotStarted(), Ui::Texts::InfoTitle());
}

void FTovan::showHelp()
{
    if (!help) {
        help = new FAjuda(this);
        connect(help, &FAjuda::sectionLinkFollowed, this, &FTovan::goToSection);
    }
    help->showHelp(Ui::BackColor(*this));
}

void FTovan::goToSection(const QString &helpPart)
{
    const Calculator::SectionControlNames *names =
        Calculator::SectionOfHelpPart(helpPart.toStdString());
    if (!names)
        return;
    // In front, with the focus in the section's first box, whose text the
    // user's typing replaces.
    auto *box = findChild<QLineEdit *>(QLatin1String(Calculator::FirstBox(*names)));
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    scroller->ensureWidgetVisible(box);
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

} // namespace Tovan
