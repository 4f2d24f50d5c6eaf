#include "ui/messagebox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace Tovan::Ui {

namespace {

// No line of a box is wider than this share of its screen: a longer one is
// shortened in its middle, so that the box and its buttons stay on the
// screen whatever the user typed into a line.
constexpr double widestLineShare = 0.6;

QString FitToScreen(const QString &text, const QFontMetrics &metrics, const QScreen *screen)
{
    const int widest =
        screen ? static_cast<int>(screen->availableGeometry().width() * widestLineShare) : 640;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (metrics.horizontalAdvance(line) > widest)
            line = metrics.elidedText(line, Qt::ElideMiddle, widest);
    return lines.join(QLatin1Char('\n'));
}

// The width a window manager's title bar needs for a title: the title in a
// bold face of the window's font, a title bar's font as most window
// managers draw it, beside the window's icon and its three buttons, each a
// square of about two lines' height.
int TitleBarWidth(const QString &title, const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

// Qt sizes a box for its text and buttons, and for its title only in its
// own title font with a small allowance; a window manager's title bar then
// cuts the title ("Confi…minar"). An empty item across the box's layout at
// the title bar's width keeps it wide enough.
void FitTitle(QMessageBox &box, const QString &title, const QScreen *screen)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const int widest =
        screen ? static_cast<int>(screen->availableGeometry().width() * widestLineShare) : 640;
    const int width = std::min(TitleBarWidth(title, box.font()), widest);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int Show(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &title,
         QMessageBox::StandardButtons buttons)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, title, QString(), buttons, parent);
    // Texts may carry what the user typed: never interpret them as markup.
    box.setTextFormat(Qt::PlainText);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    box.setText(FitToScreen(shown, box.fontMetrics(), screen));
    FitTitle(box, title, screen);
    return box.exec();
}

} // namespace

QtMessageBox::QtMessageBox(QWidget *parent) : parent(parent) {}

void QtMessageBox::setParent(QWidget *newParent)
{
    parent = newParent;
}

void QtMessageBox::warn(const QString &text, const QString &title)
{
    Show(parent, QMessageBox::Warning, text, title, QMessageBox::Ok);
}

bool QtMessageBox::ask(const QString &text, const QString &title)
{
    return Show(parent, QMessageBox::NoIcon, text, title, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace Tovan::Ui
