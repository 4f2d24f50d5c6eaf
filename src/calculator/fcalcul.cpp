#include "calculator/fcalcul.h"

#include "core/reasons.h"
#include "ui/filechooser.h"
#include "ui/fonts.h"
#include "ui/messagebox.h"
#include "ui/printdialog.h"
#include "ui/screenfit.h"
#include "ui/texts.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QVBoxLayout>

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
constexpr QSize designSize(520, 360);
constexpr QSize smallestSize(320, 240);

} // namespace

FCalcul::FCalcul(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCalcul"));
    setWindowTitle(Ui::Texts::CalculationTitle());
    setModal(false);
    setFont(Ui::DesignFont("MS Sans Serif", 8.25));

    sheet = new QPlainTextEdit(this);
    sheet->setObjectName(QStringLiteral("txtCalcul"));
    sheet->setAccessibleName(Ui::Texts::CalculationTitle());
    sheet->setFont(Ui::DesignFont("MS Sans Serif", 9.75, Ui::Bold));
    // Read-only, but selectable from the keyboard as well, so that the
    // cursor walks the lines and a screen reader follows it.
    sheet->setReadOnly(true);
    sheet->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    sheet->setTabChangesFocus(true);
    // Long numbers have no blanks to break at.
    sheet->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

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

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);
    buttons->addWidget(printButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sheet);
    layout->addLayout(buttons);
    resize(designSize);
}

FCalcul::~FCalcul() = default;

void FCalcul::useModalParts(Ui::PrintDialog &print, Ui::FileChooser &files, Ui::MessageBox &boxes)
{
    printDialog = &print;
    fileChooser = &files;
    messageBox = &boxes;
}

void FCalcul::showCalculation(const std::vector<std::string> &lines, ColorValue background)
{
    QString text;
    for (const std::string &line : lines) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromStdString(line);
    }
    sheet->setPlainText(text);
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

QString FCalcul::text() const
{
    return sheet->toPlainText();
}

void FCalcul::copyAll()
{
    QGuiApplication::clipboard()->setText(text());
}

void FCalcul::print()
{
    QPrinter printer;
    printer.setDocName(windowTitle());
    if (!printDialog->setUp(printer, this))
        return;
    QTextDocument document;
    document.setDefaultFont(sheet->font());
    // Long numbers have no blanks to break at, on paper either.
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(text());
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        messageBox->warn(Ui::Texts::CalculationNotPrinted(), windowTitle());
}

void FCalcul::save()
{
    const QString path = fileChooser->saveFileName(this, Ui::Texts::SaveCalculationTitle(),
                                                   Ui::Texts::CalculationFileName(),
                                                   Ui::Texts::CalculationFileFilter());
    if (path.isEmpty())
        return;
    // All or nothing: a file that cannot be written whole keeps what it held.
    QSaveFile file(path);
    QByteArray bytes = text().toUtf8();
    bytes.append('\n');
    ClearFileError();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // The system's cause in the words tovan-count uses too (a full disk
        // is one failure), never Qt's English words.
        const std::optional<FileFailure> failure = FileFailureOf(LastFileError());
        const QString reason =
            failure ? QString::fromUtf8(ReasonText(*failure)) : Ui::Texts::NotWritten();
        messageBox->warn(Ui::Texts::CalculationNotSaved(QDir::toNativeSeparators(path), reason),
                         windowTitle());
    }
}

} // namespace Tovan
