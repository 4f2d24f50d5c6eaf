#include "calculator/fcalcul.h"

#include "ui/accessiblecombo.h"
#include "ui/announcer.h"
#include "ui/captionfit.h"
#include "ui/filechooser.h"
#include "ui/filewriter.h"
#include "ui/focusreturn.h"
#include "ui/fonts.h"
#include "ui/messagebox.h"
#include "ui/printdialog.h"
#include "ui/screenfit.h"
#include "ui/textbook.h"
#include "ui/textbookprint.h"
#include "ui/texts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace Tovan {

struct FCalcul::QtModalParts {
    explicit QtModalParts(QWidget *parent) : messageBox(parent) {}
    Ui::QtPrintDialog printDialog;
    Ui::QtFileChooser fileChooser;
    Ui::QtMessageBox messageBox;
};

namespace {

// Its size, and the least it takes to open beside the main window.
constexpr QSize designSize(520, 380);
constexpr QSize smallestSize(320, 260);

// A heading is this much larger than the working.
constexpr qreal headingScale = 1.3;

QFont HeadingFont(const QFont &font)
{
    QFont heading = font;
    if (font.pixelSize() > 0)
        heading.setPixelSize(qRound(font.pixelSize() * headingScale));
    else
        heading.setPointSizeF(font.pointSizeF() * headingScale);
    return heading;
}

// The window's font in points, for paper: the design fonts are sized in
// the screen's pixels, at 96 to the inch.
QFont PaperFont(const QFont &font)
{
    QFont paper = font;
    if (font.pixelSize() > 0)
        paper.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return paper;
}

} // namespace

FCalcul::FCalcul(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCalcul"));
    setWindowTitle(Ui::Texts::CalculationTitle());
    setModal(false);
    Ui::ReturnFocusOnClose(*this);
    setFont(Ui::DesignFont("MS Sans Serif", 8.25));

    // The session's workings, in the order opened.
    auto *sessionLabel = new QLabel(QStringLiteral("%1:").arg(Ui::Texts::SessionList()), this);
    session = new QComboBox(this);
    session->setObjectName(QStringLiteral("cmbSession"));
    session->setAccessibleName(Ui::Texts::SessionList());
    // A screen reader hears what the box is for, then the working picked.
    Ui::KeepAccessibleName(*session);
    session->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    session->setMinimumContentsLength(8);
    sessionLabel->setBuddy(session);
    // Orca 43 hears no other line picked in a box without an edit field
    // (Qt 6.4 gives it no selection to follow): the working picked is said.
    announcer = new Ui::Announcer(*this);
    connect(session, &QComboBox::activated, this, [this](int index) {
        showWorking(index);
        announcer->announce(session->currentText());
    });
    emptyButton = new QPushButton(Ui::Texts::EmptySession(), this);
    emptyButton->setObjectName(QStringLiteral("cmdEmpty"));
    connect(emptyButton, &QPushButton::clicked, this, &FCalcul::emptySession);

    sheet = new QPlainTextEdit(this);
    sheet->setObjectName(QStringLiteral("txtCalcul"));
    sheet->setAccessibleName(Ui::Texts::CalculationTitle());
    sheet->setFont(Ui::DesignFont("MS Sans Serif", 9.75, Ui::Bold));
    // Read-only, but selectable from the keyboard as well, so that the
    // cursor walks the lines and a screen reader follows it.
    sheet->setReadOnly(true);
    sheet->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    sheet->setTabChangesFocus(true);
    // A chain breaks between its steps only (its other blanks do not
    // break); a number longer than the line, which has no blank, anywhere.
    sheet->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    wholeSession = new QCheckBox(Ui::Texts::WholeSession(), this);
    wholeSession->setObjectName(QStringLiteral("chkWholeSession"));
    copyButton = new QPushButton(Ui::Texts::CopyAll(), this);
    copyButton->setObjectName(QStringLiteral("cmdCopy"));
    connect(copyButton, &QPushButton::clicked, this, &FCalcul::copyAll);
    // Handouts: the working on paper (or in a PDF file) and as a text file.
    qtModalParts = std::make_unique<QtModalParts>(this);
    useModalParts(qtModalParts->printDialog, qtModalParts->fileChooser, qtModalParts->messageBox);
    auto *printButton = new QPushButton(Ui::Texts::PrintCommand(), this);
    printButton->setObjectName(QStringLiteral("cmdPrint"));
    connect(printButton, &QPushButton::clicked, this, &FCalcul::print);
    auto *saveButton = new QPushButton(Ui::Texts::SaveCommand(), this);
    saveButton->setObjectName(QStringLiteral("cmdSave"));
    connect(saveButton, &QPushButton::clicked, this, &FCalcul::save);
    auto *closeButton = new QPushButton(Ui::Texts::Close(), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    connect(closeButton, &QPushButton::clicked, this, &FCalcul::close);

    auto *sessionRow = new QHBoxLayout;
    sessionRow->addWidget(sessionLabel);
    sessionRow->addWidget(session, 1);
    sessionRow->addWidget(emptyButton);
    for (QPushButton *button : {emptyButton, copyButton, printButton, saveButton, closeButton})
        Ui::FitButtonToCaption(*button);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);
    buttons->addWidget(printButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sessionRow);
    layout->addWidget(sheet);
    layout->addWidget(wholeSession);
    layout->addLayout(buttons);
    // The keyboard goes as the eye does: the list, the text, the buttons.
    setTabOrder(session, emptyButton);
    setTabOrder(emptyButton, sheet);
    setTabOrder(sheet, wholeSession);
    setTabOrder(wholeSession, copyButton);
    setTabOrder(copyButton, printButton);
    setTabOrder(printButton, saveButton);
    setTabOrder(saveButton, closeButton);
    updateSession();
    resize(designSize);
}

FCalcul::~FCalcul() = default;

void FCalcul::useModalParts(Ui::PrintDialog &print, Ui::FileChooser &files, Ui::MessageBox &boxes)
{
    printDialog = &print;
    fileChooser = &files;
    messageBox = &boxes;
}

void FCalcul::showCalculation(const Calculator::TitledCalculation &working, ColorValue background)
{
    const auto known = std::find(workings.begin(), workings.end(), working);
    const int index = static_cast<int>(known - workings.begin());
    if (known == workings.end())
        workings.push_back(working);
    updateSession();
    showWorking(index);
    Ui::SetBackColor(*this, background);
    // It opens beside the main window, to be read along with it; once open
    // it stays where the user has it.
    if (!isVisible() && parentWidget())
        Ui::ShowBeside(*this, *parentWidget()->window(), designSize, smallestSize);
    show();
    raise();
    activateWindow();
    sheet->setFocus();
}

void FCalcul::showWorking(int index)
{
    if (index < 0 || index >= static_cast<int>(workings.size()))
        return;
    shown = index;
    session->setCurrentIndex(index);
    const Calculator::TitledCalculation &working = workings[static_cast<std::size_t>(index)];
    sheet->clear();
    QTextCursor cursor(sheet->document());
    // One change for the whole text, not one for each of thousands of lines.
    cursor.beginEditBlock();
    const QFont font = sheet->font();
    const QFont headingFont = HeadingFont(font);
    QTextCharFormat headingFormat;
    headingFormat.setFont(headingFont);
    Ui::InsertTextbookLine(cursor, Calculator::HeadingOf(working).toStdString(), headingFont,
                           headingFormat);
    QTextCharFormat base;
    base.setFont(font);
    cursor.setCharFormat(base);
    cursor.insertBlock();
    for (const std::string &line : working.calculation.lines) {
        cursor.insertBlock();
        Ui::InsertTextbookLine(cursor, line, font, base);
    }
    cursor.endEditBlock();
    sheet->moveCursor(QTextCursor::Start);
}

void FCalcul::emptySession()
{
    // The working shown stays, the only one of the list.
    if (shown < 0)
        return;
    Calculator::TitledCalculation kept = std::move(workings[static_cast<std::size_t>(shown)]);
    workings.clear();
    workings.push_back(std::move(kept));
    shown = 0;
    updateSession();
    sheet->setFocus();
}

void FCalcul::updateSession()
{
    session->clear();
    for (std::size_t i = 0; i < workings.size(); ++i)
        session->addItem(
            Ui::Texts::SessionEntry(static_cast<int>(i) + 1, Calculator::HeadingOf(workings[i])));
    session->setCurrentIndex(shown);
    // With one working there is nothing to go back to, nor another to add.
    const bool several = workings.size() > 1;
    session->setEnabled(several);
    emptyButton->setEnabled(several);
    wholeSession->setEnabled(several);
    if (!several)
        wholeSession->setChecked(false);
}

QString FCalcul::text() const
{
    if (shown < 0)
        return {};
    return Calculator::PlainText({&workings[static_cast<std::size_t>(shown)]});
}

std::vector<const Calculator::TitledCalculation *> FCalcul::chosenWorkings() const
{
    std::vector<const Calculator::TitledCalculation *> chosen;
    if (wholeSession->isChecked()) {
        for (const Calculator::TitledCalculation &working : workings)
            chosen.push_back(&working);
    } else if (shown >= 0) {
        chosen.push_back(&workings[static_cast<std::size_t>(shown)]);
    }
    return chosen;
}

void FCalcul::copyAll()
{
    QGuiApplication::clipboard()->setText(text());
}

void FCalcul::print()
{
    QPrinter printer;
    printer.setDocName(windowTitle());
    if (!Ui::ChoosePrinter(printer, this, *printDialog, *fileChooser,
                           Ui::Texts::CalculationFileName(shownProblem(), QStringLiteral("pdf"))))
        return;
    bool printed = false;
    const std::optional<Ui::PrintFailure> failure =
        Ui::Print(printer, [&](QPagedPaintDevice &device) {
            printed = Ui::PrintWorkings(device, Calculator::PrintedWorkings(chosenWorkings()),
                                        PaperFont(sheet->font()));
        });
    if (!failure && printed)
        return;
    messageBox->warn(failure && !failure->pdfPath.isEmpty() ? Ui::Texts::CalculationPdfNotSaved(
                         QDir::toNativeSeparators(failure->pdfPath), Ui::ReasonOf(*failure->error))
                                                            : Ui::Texts::CalculationNotPrinted(),
                     windowTitle());
}

QString FCalcul::shownProblem() const
{
    return shown >= 0 ? QString::fromStdString(workings[std::size_t(shown)].calculation.problem)
                      : QString();
}

void FCalcul::save()
{
    const QString path = fileChooser->chooseSavePath(
        this, Ui::Texts::SaveCalculationTitle(),
        Ui::Texts::CalculationFileName(shownProblem(), QStringLiteral("txt")),
        Ui::Texts::CalculationFileFilter());
    if (path.isEmpty())
        return;
    // All or nothing: a file that cannot be written whole keeps what it held.
    const std::string bytes =
        Ui::TextFileBytes(Calculator::PlainText(chosenWorkings()) + QLatin1Char('\n'));
    if (const std::optional<Ui::WriteError> error = Ui::WriteWhole(path, bytes))
        messageBox->warn(
            Ui::Texts::CalculationNotSaved(QDir::toNativeSeparators(path), Ui::ReasonOf(*error)),
            windowTitle());
}

} // namespace Tovan
