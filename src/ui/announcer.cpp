#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace Tovan::Ui {

namespace {

// A status bar that holds the notice; neither is ever shown. Orca speaks a
// notification in a status bar without its role's name, so the user hears
// the text alone.
class StatusBar : public QWidget {
public:
    explicit StatusBar(QWidget &parent) : QWidget(&parent) {}
};

class Notice : public QWidget {
public:
    explicit Notice(QWidget &parent) : QWidget(&parent) {}
};

QAccessibleInterface *NoticeInterface(const QString &, QObject *object)
{
    if (auto *bar = dynamic_cast<StatusBar *>(object))
        return new QAccessibleWidget(bar, QAccessible::StatusBar);
    if (auto *notice = dynamic_cast<Notice *>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget &window) : QObject(&window)
{
    static const bool installed = [] {
        QAccessible::installFactory(NoticeInterface);
        return true;
    }();
    (void)installed;
    auto *bar = new StatusBar(window);
    bar->setObjectName(QStringLiteral("announcements"));
    bar->hide();
    notice = new Notice(*bar);
    notice->setObjectName(QStringLiteral("announcement"));
}

void Announcer::announce(const QString &text)
{
    // The name first, then the notice "appears": the screen reader reads
    // the name as it handles the appearance.
    notice->setAccessibleName(text);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(text);
}

} // namespace Tovan::Ui
