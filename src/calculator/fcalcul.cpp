#include "calculator/fcalcul.h"

#include "ui/fonts.h"
#include "ui/screenfit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Its size, and the least it takes to open beside the main window.
constexpr QSize designSize(520, 360);
constexpr QSize smallestSize(320, 240);

} // namespace

FCalcul::FCalcul(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCalcul"));
    setWindowTitle(QStringLiteral("Càlcul"));
    setModal(false);
    setFont(Ui::DesignFont("MS Sans Serif", 8.25));

    sheet = new QPlainTextEdit(this);
    sheet->setObjectName(QStringLiteral("txtCalcul"));
    sheet->setAccessibleName(QStringLiteral("Càlcul"));
    sheet->setFont(Ui::DesignFont("MS Sans Serif", 9.75, Ui::Bold));
    // Read-only, but selectable from the keyboard as well, so that the
    // cursor walks the lines and a screen reader follows it.
    sheet->setReadOnly(true);
    sheet->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    sheet->setTabChangesFocus(true);
    // Long numbers have no blanks to break at.
    sheet->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    copyButton = new QPushButton(QStringLiteral("Copia-ho tot"), this);
    copyButton->setObjectName(QStringLiteral("cmdCopy"));
    connect(copyButton, &QPushButton::clicked, this, &FCalcul::copyAll);
    auto *closeButton = new QPushButton(QStringLiteral("Tanca"), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    connect(closeButton, &QPushButton::clicked, this, &FCalcul::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sheet);
    layout->addLayout(buttons);
    resize(designSize);
}

void FCalcul::showCalculation(const std::vector<std::string> &lines, Ui::ColorValue background)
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
