#include "help/fajuda.h"

#include "ui/fonts.h"
#include "ui/texts.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace Tovan {

namespace {

// Links of the guide name a section as "seccio:V".
constexpr char sectionScheme[] = "seccio";
const std::array<std::pair<const char *, Section>, 7> sectionNames{{
    {"V", Section::V},
    {"VR", Section::VR},
    {"P", Section::P},
    {"PR", Section::PR},
    {"C", Section::C},
    {"CR", Section::CR},
    {"binomi", Section::Row},
}};

} // namespace

FAjuda::FAjuda(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAjuda"));
    setWindowTitle(Ui::Texts::HelpTitle());
    setModal(false);
    setFont(Ui::DesignFont("MS Sans Serif", 8.25));

    page = new QTextBrowser(this);
    page->setObjectName(QStringLiteral("txtAjuda"));
    page->setAccessibleName(Ui::Texts::HelpTitle());
    page->setFont(Ui::DesignFont("MS Sans Serif", 9.75));
    // The links are followed here: within the page, or to the main window.
    page->setOpenLinks(false);
    page->setHtml(Source());
    connect(page, &QTextBrowser::anchorClicked, this, &FAjuda::follow);

    auto *closeButton = new QPushButton(Ui::Texts::Close(), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    connect(closeButton, &QPushButton::clicked, this, &FAjuda::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addLayout(buttons);
    resize(560, 520);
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
        for (const auto &[name, section] : sectionNames)
            if (link.path() == QLatin1String(name))
                emit sectionChosen(section);
        return;
    }
    if (link.isRelative() && link.hasFragment())
        page->scrollToAnchor(link.fragment());
}

} // namespace Tovan
