#include "ui/messagebox.h"

#include <QMessageBox>

namespace Ui {

namespace {

int Show(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &title,
         QMessageBox::StandardButtons buttons)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, title, shown, buttons, parent);
    // Texts may carry what the user typed: never interpret them as markup.
    box.setTextFormat(Qt::PlainText);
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
