#include "help/fajuda.h"

#include "ui/fonts.h"
#include "ui/screenfit.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace Tovan {

namespace {

// Links of the guide name a section's part of the help as "seccio:V".
constexpr char sectionScheme[] = "seccio";

// Its size, and the least it takes to open beside the main window.
constexpr QSize designSize(560, 520);
constexpr QSize smallestSize(320, 240);

} // namespace

FAjuda::FAjuda(QWidget *beside) : QDialog(nullptr, Qt::Window), beside(beside)
{
    // The program ends with its main window, whether the help is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("FAjuda"));
    setWindowTitle(QStringLiteral("Ajuda"));
    setModal(false);
    setFont(Ui::DesignFont("MS Sans Serif", 8.25));

    page = new QTextBrowser(this);
    page->setObjectName(QStringLiteral("txtAjuda"));
    page->setAccessibleName(QStringLiteral("Ajuda"));
    page->setFont(Ui::DesignFont("MS Sans Serif", 9.75));
    // The links are followed here: within the page, or to the main window.
    page->setOpenLinks(false);
    page->setHtml(Source());
    connect(page, &QTextBrowser::anchorClicked, this, &FAjuda::follow);

    auto *closeButton = new QPushButton(QStringLiteral("Tanca"), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    connect(closeButton, &QPushButton::clicked, this, &FAjuda::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addLayout(buttons);
    resize(designSize);
}

QString FAjuda::Source()
{
    QFile file(QStringLiteral(":/help/ajuda.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void FAjuda::showHelp(ColorValue background)
{
    Ui::SetBackColor(*this, background);
    // It opens beside the main window, to be read along with it, and fitted
    // to the screen; once open it stays where the user has it.
    if (!isVisible() && beside)
        Ui::ShowBeside(*this, *beside, designSize, smallestSize);
    show();
    raise();
    activateWindow();
    page->setFocus();
}

QString FAjuda::text() const
{
    return page->toPlainText();
}

void FAjuda::follow(const QUrl &link)
{
    if (link.scheme() == QLatin1String(sectionScheme)) {
        emit sectionLinkFollowed(link.path());
        return;
    }
    if (!link.isRelative() || !link.hasFragment())
        return;
    // The caret goes to the start of the part, so that reading goes on
    // from there, and the part to the top of the page.
    const QString name = link.fragment();
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name)) {
                QTextCursor cursor(block);
                page->setTextCursor(cursor);
                page->scrollToAnchor(name);
                return;
            }
}

} // namespace Tovan
