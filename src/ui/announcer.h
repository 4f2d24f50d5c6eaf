// Says a short text to screen readers once, whatever has the focus: the
// outcome of a request, a change to a list. Orca 43 with Qt 6.4 speaks
// neither a changed description (the event carries the object, not the
// text) nor a text that changes away from the focus; it does speak a
// notification as it appears.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace Tovan::Ui {

class Announcer : public QObject {
    Q_OBJECT

public:
    // The announcements come from an invisible child of window, which owns
    // the announcer: nothing of the window's look changes.
    explicit Announcer(QWidget &window);

    void announce(const QString &text);

signals:
    // Each text, as it goes out to screen readers.
    void announced(const QString &text);

private:
    QWidget *notice;
};

} // namespace Tovan::Ui
