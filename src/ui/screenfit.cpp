#include "ui/screenfit.h"

#include <QAbstractScrollArea>
#include <QScreen>
#include <QWidget>

namespace Ui {

void FitToScreen(QWidget &window, QAbstractScrollArea &scroller)
{
    const QScreen *shownOn = window.screen();
    if (!shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    const QRect frameGeometry = window.frameGeometry();
    const QRect geometry = window.geometry();
    const QMargins frameMargins(
        geometry.left() - frameGeometry.left(), geometry.top() - frameGeometry.top(),
        frameGeometry.right() - geometry.right(), frameGeometry.bottom() - geometry.bottom());
    const QSize room = available.size().shrunkBy(frameMargins);
    if (window.width() > room.width() || window.height() > room.height()) {
        scroller.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroller.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        window.resize(window.size().boundedTo(room));
    }
    QRect frame = window.frameGeometry();
    frame.setSize(window.size().grownBy(frameMargins));
    frame.moveCenter(available.center());
    window.move(frame.topLeft());
}

} // namespace Ui
