#include "calculator/ftovan.h"

#include "about/fquant.h"
#include "calculator/ftovanform.h"
#include "calculator/rowdelegate.h"
#include "colors/colors.h"
#include "core/exactresults.h"
#include "ui/messagebox.h"
#include "ui/programicon.h"
#include "ui/programstarter.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct SingleResultSection {
    Tovan::Section section;
    const char *mBox; // null: the section has no m
    const char *nBox;
    const char *button;
    const char *resultBox;
};

constexpr SingleResultSection singleResultSections[] = {
    {Tovan::Section::V, "mv", "nv", "okV", "V"},
    {Tovan::Section::VR, "mvr", "nvr", "okVR", "VR"},
    {Tovan::Section::P, nullptr, "nP", "okP", "Perm"},
    {Tovan::Section::C, "mc", "nc", "okC", "Comb"},
    {Tovan::Section::CR, "mcr", "ncr", "okCR", "CombR"},
};

// The binomial row shows min(n+1, 6) whole lines in a list 225 twips a line
// high: with no frame around the list, each line takes exactly its share, so
// no line shows in part.
constexpr int rowLinePixels = Ui::TwipsToPixels(Tovan::binomialRowLineTwips);

// Where a row line and a result box keep their exact count.
constexpr int exactRole = Qt::UserRole;
constexpr const char *exactProperty = "exactCount";

const QString exactMenuText = QStringLiteral("Copia el valor exacte");

// The words of a tooltip and an accessible description for an exact count.
QString ExactNote(const QString &exact, const QString &shown)
{
    QString note = QStringLiteral("Valor exacte: ") + exact;
    if (shown.trimmed() != exact)
        note += QStringLiteral(" (el valor mostrat és arrodonit)");
    return note;
}

// Empties the edit field and leaves no line of the list current.
void ClearEditField(QComboBox &combo)
{
    combo.setCurrentIndex(-1);
    combo.setEditText(QString());
}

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

FTovan::FTovan(Ui::MessageBox &messageBox, Ui::ProgramStarter &programStarter, Colors &colors,
               QWidget *parent)
    : QMainWindow(parent), messageBox(messageBox), programStarter(programStarter), colors(colors)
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
    scroller->setWidget(form);
    form->setAutoFillBackground(false);
    Ui::SetBackColor(*this, Calculator::designBackground);
    buildMenus();
    resize(form->width(), form->height() + menuBar()->sizeHint().height());

    // Result boxes offer their exact count in their context menu.
    std::vector<const char *> resultBoxes{"PR"};
    for (const SingleResultSection &section : singleResultSections)
        resultBoxes.push_back(section.resultBox);
    for (const char *resultBox : resultBoxes) {
        auto *box = control<QLineEdit>(resultBox);
        box->setProperty(exactProperty, QString());
        box->installEventFilter(this);
    }
    for (const SingleResultSection &section : singleResultSections)
        connect(control<QPushButton>(section.button), &QPushButton::clicked, this, [this, section] {
            requestSingleResult(section.section, section.mBox, section.nBox, section.button,
                                section.resultBox);
        });

    setUpPartsList();
    setUpRowList();
    setUpKeyboard();

    Load();
    control<QLineEdit>("mv")->setFocus();
}

FTovan::~FTovan()
{
    delete about; // the About window goes with the main window
}

template <class Control> Control *FTovan::control(const char *name) const
{
    auto *found = centralWidget()->findChild<Control *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

void FTovan::setUpPartsList()
{
    parts = control<QComboBox>("npr");
    // An editable combo box reads its text as its name; the description,
    // and the edit field's own name, last.
    parts->setAccessibleDescription(parts->accessibleName());
    parts->lineEdit()->setAccessibleName(parts->accessibleName());
    // The handlers alone change the list: no insertion, sorting, completion
    // or matching of typed text against the lines by the combo box itself.
    parts->setInsertPolicy(QComboBox::NoInsert);
    parts->setDuplicatesEnabled(true);
    parts->setCompleter(nullptr);
    disconnect(parts->lineEdit(), &QLineEdit::editingFinished, parts, nullptr);
    disconnect(parts->lineEdit(), &QLineEdit::returnPressed, parts, nullptr);
    // Keys reach the combo box, which hands them to its edit field itself.
    parts->installEventFilter(this);
    parts->lineEdit()->installEventFilter(this);
    connect(parts, &QComboBox::activated, this, &FTovan::pickPart);
    // Only the user's own edits count as a change of the text: emptying the
    // field after Enter asks nothing.
    connect(parts->lineEdit(), &QLineEdit::textEdited, this, &FTovan::erasePart);
    connect(control<QPushButton>("okpr"), &QPushButton::clicked, this, &FTovan::requestPartsCount);
}

void FTovan::setUpRowList()
{
    row = control<QListWidget>("LstC");
    row->setFrameShape(QFrame::NoFrame);
    row->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->setUniformItemSizes(true);
    row->setItemDelegate(new Calculator::RowLineDelegate(rowLinePixels, row));
    rowList = std::make_unique<RowList>(*row);
    // The listed row copies as a table: Ctrl+C, or "Copia la fila" from its
    // context menu. Several lines may be selected for it.
    row->setSelectionMode(QAbstractItemView::ExtendedSelection);
    row->installEventFilter(this);
    auto *copyRowAction = new QAction(QStringLiteral("Copia la fila"), row);
    copyRowAction->setObjectName(QStringLiteral("copyRow"));
    connect(copyRowAction, &QAction::triggered, this, [this] { copyRow(false); });
    row->addAction(copyRowAction);
    auto *copyExactRowAction = new QAction(QStringLiteral("Copia la fila amb valors exactes"), row);
    copyExactRowAction->setObjectName(QStringLiteral("copyExactRow"));
    connect(copyExactRowAction, &QAction::triggered, this, [this] { copyRow(true); });
    row->addAction(copyExactRowAction);
    row->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(control<QPushButton>("OkNwt"), &QPushButton::clicked, this,
            &FTovan::requestBinomialRow);
    // Keyboard users read the current line whole in its tooltip.
    connect(row, &QListWidget::currentItemChanged, this, &FTovan::showCurrentLine);
}

void FTovan::setUpKeyboard()
{
    // F10 takes the keyboard to the menu bar and opens its first menu, from
    // where the arrows reach the rest; once an entry runs, or Esc leaves the
    // menu bar, the control that had the focus has it again.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (!menuBar()->hasFocus())
            focusBeforeMenus = QApplication::focusWidget();
        menuBar()->setFocus(Qt::MenuBarFocusReason);
        menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
    connect(menuBar(), &QMenuBar::triggered, this, &FTovan::leaveMenuBar);
    menuBar()->installEventFilter(this);
    // Shift+F10 opens the focused control's context menu, like the Menu key.
    auto *contextKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(contextKey, &QShortcut::activated, this, [] {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return;
        QPoint at = focused->rect().center();
        if (auto *list = qobject_cast<QAbstractItemView *>(focused);
            list && list->currentIndex().isValid())
            at = list->viewport()->mapTo(focused, list->visualRect(list->currentIndex()).center());
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
        QCoreApplication::sendEvent(focused, &menu);
    });
}

void FTovan::leaveMenuBar()
{
    if (focusBeforeMenus && menuBar()->hasFocus())
        focusBeforeMenus->setFocus(Qt::MenuBarFocusReason);
    focusBeforeMenus = nullptr;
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
    const QScreen *shownOn = screen();
    if (!shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    const QMargins frameMargins(geometry().left() - frameGeometry().left(),
                                geometry().top() - frameGeometry().top(),
                                frameGeometry().right() - geometry().right(),
                                frameGeometry().bottom() - geometry().bottom());
    const QSize room = available.size().shrunkBy(frameMargins);
    if (width() > room.width() || height() > room.height()) {
        // Too big for the screen (a high scale on a small one): the window
        // takes what there is and its form scrolls, at its own size.
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        resize(size().boundedTo(room));
    }
    QRect frame = frameGeometry();
    frame.setSize(size().grownBy(frameMargins));
    frame.moveCenter(available.center());
    move(frame.topLeft());
}

void FTovan::showWarning(const Tovan::Warning &warning)
{
    messageBox.warn(QString::fromStdString(warning.message), QString::fromStdString(warning.title));
}

void FTovan::requestSingleResult(Tovan::Section section, const char *mBox, const char *nBox,
                                 const char *button, const char *resultBox)
{
    const std::string m = mBox ? control<QLineEdit>(mBox)->text().toStdString() : std::string();
    const std::string n = control<QLineEdit>(nBox)->text().toStdString();
    const Tovan::Outcome outcome = Tovan::RequestSingleResult(section, m, n, calculatorState);
    showOutcome(button, resultBox, outcome,
                outcome.warning ? std::string()
                                : Tovan::ExactSingleResult(section, calculatorState));
}

void FTovan::requestPartsCount()
{
    std::vector<std::string> lines;
    for (int i = 0; i < parts->count(); ++i)
        lines.push_back(parts->itemText(i).toStdString());
    const Tovan::Outcome outcome = Tovan::RequestPartsCount(
        control<QLineEdit>("mpr")->text().toStdString(), lines, calculatorState);
    showOutcome("okpr", "PR", outcome,
                outcome.warning ? std::string() : Tovan::ExactPartsCount(calculatorState));
}

void FTovan::requestBinomialRow()
{
    const auto warning = Tovan::RequestBinomialRow(control<QLineEdit>("idN")->text().toStdString(),
                                                   calculatorState, *rowList);
    if (warning) {
        announce("OkNwt", QString::fromStdString(warning->title));
        showWarning(*warning);
        return;
    }
    // Each line carries its exact coefficient.
    const std::vector<std::string> exact = Tovan::ExactBinomialRow(calculatorState.OperandN);
    for (int i = 0; i < row->count() && i < static_cast<int>(exact.size()); ++i) {
        QListWidgetItem *line = row->item(i);
        const QString count = QString::fromStdString(exact[static_cast<std::size_t>(i)]);
        const std::string text = line->text().toStdString();
        const QString shown = QString::fromStdString(std::string(Tovan::ParseRowLine(text).count));
        const QString whole = line->text() + QLatin1Char('\n') + ExactNote(count, shown);
        line->setData(exactRole, count);
        line->setToolTip(whole);
        line->setData(Qt::AccessibleDescriptionRole, whole);
    }
    announce("OkNwt", QStringLiteral("Resultat: la fila té %1 línies").arg(row->count()));
}

void FTovan::showOutcome(const char *button, const char *resultBox, const Tovan::Outcome &outcome,
                         const std::string &exact)
{
    if (outcome.warning) {
        // The result box keeps its text, and with it its exact value.
        announce(button, QString::fromStdString(outcome.warning->title));
        showWarning(*outcome.warning);
        return;
    }
    const QString result = QString::fromStdString(outcome.resultText);
    const QString exactCount = QString::fromStdString(exact);
    auto *box = control<QLineEdit>(resultBox);
    box->setText(result);
    const QString note = ExactNote(exactCount, result);
    box->setProperty(exactProperty, exactCount);
    box->setToolTip(note);
    box->setAccessibleDescription(note);
    // The exact count stays in the result box's description: hundreds of
    // digits are no announcement.
    announce(button, QStringLiteral("Resultat: ") + result.trimmed());
}

void FTovan::announce(const char *button, const QString &outcome)
{
    // The focus stays on the pressed button, and screen readers mostly let
    // a text that changes elsewhere pass: the button's description, which
    // they read on a change, says what the request did.
    auto *pressed = control<QPushButton>(button);
    pressed->setAccessibleDescription(outcome);
    QAccessibleEvent changed(pressed, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void FTovan::showCurrentLine()
{
    const QListWidgetItem *line = row->currentItem();
    if (!line || !row->hasFocus())
        return;
    const QRect place = row->visualItemRect(line);
    QToolTip::showText(row->viewport()->mapToGlobal(place.bottomLeft()), line->toolTip(),
                       row->viewport(), place);
}

bool FTovan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == row && event->type() == QEvent::FocusIn)
        showCurrentLine();
    if (watched == menuBar() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && focusBeforeMenus) {
        leaveMenuBar();
        return true;
    }
    if (event->type() == QEvent::ContextMenu && watched->property(exactProperty).isValid()) {
        showResultMenu(*static_cast<QLineEdit *>(watched),
                       static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    if (watched == row
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        // The list's own Ctrl+C would copy only its current line.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            copyRow(false);
        return true;
    }
    if ((watched == parts || watched == parts->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPart();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FTovan::pickPart(int index)
{
    calculatorState.EditIndex = static_cast<std::int16_t>(index);
}

void FTovan::enterPart()
{
    const QString text = parts->currentText();
    if (calculatorState.EditIndex < 0)
        parts->addItem(text);
    else
        parts->setItemText(calculatorState.EditIndex, text);
    ClearEditField(*parts);
    calculatorState.EditIndex = -1;
}

void FTovan::erasePart()
{
    if (!parts->currentText().isEmpty() || calculatorState.EditIndex < 0)
        return;
    const QString line = parts->itemText(calculatorState.EditIndex);
    if (messageBox.ask(QStringLiteral("Eliminar ") + line + QStringLiteral("?"),
                       QStringLiteral("Confirmar eliminar"))) {
        parts->removeItem(calculatorState.EditIndex);
        ClearEditField(*parts);
    }
    calculatorState.EditIndex = -1;
}

void FTovan::copyRow(bool exact)
{
    QList<QListWidgetItem *> items = row->selectedItems();
    if (items.isEmpty())
        for (int i = 0; i < row->count(); ++i)
            items << row->item(i);
    std::sort(items.begin(), items.end(),
              [this](QListWidgetItem *a, QListWidgetItem *b) { return row->row(a) < row->row(b); });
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
    menu->exec(at);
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
