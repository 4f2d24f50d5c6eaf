#include "help/fajuda.h"

#include "ui/announcer.h"
#include "ui/focusreturn.h"
#include "ui/fonts.h"
#include "ui/screenfit.h"
#include "ui/texts.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Tovan {

namespace {

// Links of the guide name a section's part of the help as "seccio:V".
constexpr char sectionScheme[] = "seccio";

// A link of the page: where its text starts and ends, and its address.
struct Link {
    int start;
    int end;
    QString address;
};

std::vector<Link> LinksOf(const QTextDocument &document)
{
    std::vector<Link> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            const QString address = fragment.charFormat().anchorHref();
            if (address.isEmpty())
                continue;
            const int end = fragment.position() + fragment.length();
            // A link whose words have styles of their own comes in pieces.
            if (!links.empty() && links.back().end == fragment.position()
                && links.back().address == address)
                links.back().end = end;
            else
                links.push_back({fragment.position(), end, address});
        }
    return links;
}

// The page, read as a document: a read-only text with a caret that the
// arrows move line by line, which a screen reader follows (Qt gives a text
// browser the role of a label, which Orca does not read). Tab and Shift+Tab
// select the next or the previous link, past the last one the focus moves
// on; Enter, or a click, follows the link.
class HelpPage : public QTextEdit {
public:
    // follow: a link's address, as the user follows it; selected: a link's
    // words, as Tab selects it.
    HelpPage(QWidget &parent, std::function<void(const QString &)> follow,
             std::function<void(const QString &)> selected)
        : QTextEdit(&parent), follow(std::move(follow)), selected(std::move(selected))
    {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                | Qt::LinksAccessibleByMouse);
    }

protected:
    bool focusNextPrevChild(bool next) override
    {
        const QTextCursor caret = textCursor();
        const std::vector<Link> links = LinksOf(*document());
        const Link *chosen = nullptr;
        for (const Link &link : links) {
            if (next && link.start >= caret.selectionEnd()) {
                chosen = &link;
                break;
            }
            if (!next && link.end <= caret.selectionStart())
                chosen = &link;
        }
        if (!chosen)
            return QTextEdit::focusNextPrevChild(next);
        QTextCursor link(document());
        link.setPosition(chosen->start);
        link.setPosition(chosen->end, QTextCursor::KeepAnchor);
        setTextCursor(link);
        selected(link.selectedText());
        return true;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            if (const std::optional<Link> link = selectedLink()) {
                follow(link->address);
                return;
            }
        QTextEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click, not the end of a selection.
        const bool selecting = textCursor().hasSelection();
        QTextEdit::mouseReleaseEvent(event);
        const QString address = anchorAt(event->position().toPoint());
        if (!selecting && event->button() == Qt::LeftButton && !address.isEmpty())
            follow(address);
    }

private:
    std::optional<Link> selectedLink() const
    {
        const QTextCursor caret = textCursor();
        for (const Link &link : LinksOf(*document()))
            if (link.start == caret.selectionStart() && link.end == caret.selectionEnd())
                return link;
        return std::nullopt;
    }

    std::function<void(const QString &)> follow;
    std::function<void(const QString &)> selected;
};

// Its size, and the least it takes to open beside the main window.
constexpr QSize designSize(560, 520);
constexpr QSize smallestSize(320, 240);

} // namespace

FAjuda::FAjuda(QWidget *beside) : QDialog(nullptr, Qt::Window), beside(beside)
{
    // The program ends with its main window, whether the help is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    Ui::ReturnFocusOnClose(*this);
    setObjectName(QStringLiteral("FAjuda"));
    setWindowTitle(Ui::Texts::HelpTitle());
    setModal(false);
    setFont(Ui::DesignFont("MS Sans Serif", 8.25));

    // A screen reader hears the link that Tab selects, and where a link
    // within the page leads.
    announcer = new Ui::Announcer(*this);
    page = new HelpPage(
        *this, [this](const QString &address) { follow(QUrl(address)); },
        [this](const QString &words) { announcer->announce(Ui::Texts::HelpLink(words)); });
    page->setObjectName(QStringLiteral("txtAjuda"));
    page->setAccessibleName(Ui::Texts::HelpTitle());
    page->setFont(Ui::DesignFont("MS Sans Serif", 9.75));
    page->setHtml(Source());

    auto *closeButton = new QPushButton(Ui::Texts::Close(), this);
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
    // If the resource cannot be opened, the page is simply left empty.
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
                // Its first line, as the page shows it.
                const QTextLine first = block.layout()->lineAt(0);
                announcer->announce(
                    first.isValid()
                        ? block.text().mid(first.textStart(), first.textLength()).trimmed()
                        : block.text());
                return;
            }
}

} // namespace Tovan
