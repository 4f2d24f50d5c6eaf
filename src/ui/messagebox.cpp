#include "ui/messagebox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace Ui {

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

} // namespace Ui
