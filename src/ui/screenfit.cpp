#include "ui/screenfit.h"

#include "ui/eventhook.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace Tovan::Ui {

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

namespace {

// How much of the span of otherSize from otherStart the span of size from
// start covers.
int Overlap(int start, int size, int otherStart, int otherSize)
{
    return std::max(0,
                    std::min(start + size, otherStart + otherSize) - std::max(start, otherStart));
}

} // namespace

QRect PlaceBeside(QSize wanted, QSize smallest, const QRect &main, const QRect &available)
{
    wanted = wanted.boundedTo(available.size());
    smallest = smallest.boundedTo(wanted);
    const auto clampX = [&](int x, int width) {
        return std::clamp(x, available.left(),
                          std::max(available.left(), available.right() + 1 - width));
    };
    const auto clampY = [&](int y, int height) {
        return std::clamp(y, available.top(),
                          std::max(available.top(), available.bottom() + 1 - height));
    };
    // The room on each side of main, right, left, below and above, and the
    // window placed there at a size.
    const int right = available.right() - main.right();
    const int left = main.left() - available.left();
    const int below = available.bottom() - main.bottom();
    const int above = main.top() - available.top();
    const auto placed = [&](int index, QSize size) -> QRect {
        switch (index) {
        case 0:
            return {QPoint(main.right() + 1, clampY(main.top(), size.height())), size};
        case 1:
            return {QPoint(main.left() - size.width(), clampY(main.top(), size.height())), size};
        case 2:
            return {QPoint(clampX(main.left(), size.width()), main.bottom() + 1), size};
        default:
            return {QPoint(clampX(main.left(), size.width()), main.top() - size.height()), size};
        }
    };
    const int rooms[] = {right, left, below, above};
    int best = -1;
    QSize bestSize;
    for (int index = 0; index < 4; ++index) {
        const bool across = index < 2;
        const int need = across ? wanted.width() : wanted.height();
        const int least = across ? smallest.width() : smallest.height();
        if (rooms[index] < least)
            continue;
        QSize size = wanted;
        (across ? size.rwidth() : size.rheight()) = std::min(need, rooms[index]);
        if (size == wanted)
            return placed(index, size);
        if (best < 0 || size.width() * size.height() > bestSize.width() * bestSize.height()) {
            best = index;
            bestSize = size;
        }
    }
    if (best >= 0)
        return placed(best, bestSize);
    // Over main, then: the overlap is the product of the overlaps on each
    // axis, each least at one end of the screen.
    const int xs[] = {available.left(),
                      clampX(available.right() + 1 - wanted.width(), wanted.width())};
    const int ys[] = {available.top(),
                      clampY(available.bottom() + 1 - wanted.height(), wanted.height())};
    const auto overlapX = [&](int x) {
        return Overlap(x, wanted.width(), main.left(), main.width());
    };
    const auto overlapY = [&](int y) {
        return Overlap(y, wanted.height(), main.top(), main.height());
    };
    int x = overlapX(xs[0]) <= overlapX(xs[1]) ? xs[0] : xs[1];
    int y = overlapY(ys[0]) <= overlapY(ys[1]) ? ys[0] : ys[1];
    // Clear of main on one axis: on the other it lines up with main.
    if (overlapX(x) == 0)
        y = clampY(main.top(), wanted.height());
    else if (overlapY(y) == 0)
        x = clampX(main.left(), wanted.width());
    return {QPoint(x, y), wanted};
}

void ShowBeside(QWidget &window, const QWidget &main, QSize wanted, QSize smallest)
{
    const QScreen *screen = main.screen();
    if (!screen)
        return;
    // A window not yet shown has no frame: it gets main's.
    const QMargins frame = FrameMargins(main);
    const QRect place = PlaceBeside(wanted.grownBy(frame), smallest.grownBy(frame),
                                    main.frameGeometry(), screen->availableGeometry());
    window.resize(place.size().shrunkBy(frame));
    window.move(place.topLeft());
}

} // namespace Tovan::Ui
