#include "ui/screenfit.h"

#include "ui/eventhook.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

namespace Ui {

namespace {

// How long, and how often, the frame is watched after the window is shown:
// a window manager frames a new window well within this time.
constexpr int frameChecks = 200;
constexpr int frameCheckMilliseconds = 50;

QMargins FrameMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

class ScreenFit : public QObject {
public:
    ScreenFit(QWidget &window, QAbstractScrollArea &scroller)
        : QObject(&window), window(window), scroller(scroller), wanted(window.size())
    {
    }

    bool hasRefitted() const { return refitted; }

    void fit()
    {
        const QScreen *shownOn = window.screen();
        if (!shownOn)
            return;
        fittedFor = FrameMargins(window);
        const QRect available = shownOn->availableGeometry();
        const QSize room = available.size().shrunkBy(fittedFor);
        // A scroll bar takes room from the other direction.
        const int bar = scroller.verticalScrollBar()->sizeHint().width();
        QSize size = wanted;
        const bool tall = size.height() > room.height();
        if (tall)
            size.rwidth() += bar;
        const bool wide = size.width() > room.width();
        if (wide && !tall)
            size.rheight() += bar;
        const bool scrollsDown = size.height() > room.height();
        scroller.setVerticalScrollBarPolicy(scrollsDown ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
        scroller.setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAsNeeded
                                                   : Qt::ScrollBarAlwaysOff);
        size = size.boundedTo(room);
        window.resize(size);
        QRect frame(QPoint(), size.grownBy(fittedFor));
        frame.moveCenter(available.center());
        window.move(frame.topLeft());
    }

    // Fits again, once, when the window manager has framed the window
    // since: not a window the user has maximized or minimized meanwhile.
    void checkFrame()
    {
        if (refitted || (window.windowState() & ~Qt::WindowActive) != Qt::WindowNoState
            || FrameMargins(window) == fittedFor)
            return;
        refitted = true;
        fit();
    }

private:
    QWidget &window;
    QAbstractScrollArea &scroller;
    const QSize wanted; // the window's own size, before any fitting
    QMargins fittedFor;
    bool refitted = false;
};

} // namespace

void FitToScreen(QWidget &window, QAbstractScrollArea &scroller)
{
    auto *screenFit = new ScreenFit(window, scroller);
    screenFit->fit();
    // The frame comes with a move or a resize of the window, or, where
    // the window manager leaves the window where it is, only as a property
    // of the window: watched for both.
    OnEvent(window, [screenFit](QEvent &event) {
        if (event.type() == QEvent::Move || event.type() == QEvent::Resize)
            screenFit->checkFrame();
        return false;
    });
    auto *watch = new QTimer(screenFit);
    watch->setInterval(frameCheckMilliseconds);
    QObject::connect(watch, &QTimer::timeout, screenFit, [screenFit, watch, checks = 0]() mutable {
        screenFit->checkFrame();
        if (++checks == frameChecks || screenFit->hasRefitted())
            watch->stop();
    });
    watch->start();
}

} // namespace Ui
