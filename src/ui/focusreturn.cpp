#include "ui/focusreturn.h"

#include "ui/eventhook.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace Tovan::Ui {

void ReturnFocusOnClose(QWidget &window)
{
    // The last widget outside window that had the focus: where it was
    // before it came into window.
    auto cameFrom = std::make_shared<QPointer<QWidget>>();
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() != &window)
        *cameFrom = focused;
    QObject::connect(qApp, &QApplication::focusChanged, &window,
                     [&window, cameFrom](QWidget *, QWidget *now) {
                         if (now && now->window() != &window)
                             *cameFrom = now;
                     });
    OnEvent(window, [&window, cameFrom](QEvent &event) {
        // Not when the user is in another of the program's windows already
        // (as window goes, it is no longer the active one).
        const QWidget *active = QApplication::activeWindow();
        if (event.type() != QEvent::Hide || (active && active != &window))
            return false;
        // Once window is off the screen: the window system would otherwise
        // take the focus away again as it goes.
        QTimer::singleShot(0, &window, [back = *cameFrom] {
            if (!back || !back->isVisible())
                return;
            back->window()->activateWindow();
            back->setFocus(Qt::ActiveWindowFocusReason);
        });
        return false;
    });
}

} // namespace Tovan::Ui
