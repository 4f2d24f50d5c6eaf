#include "ui/eventhook.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace Tovan::Ui {

namespace {

class EventHook : public QObject {
public:
    EventHook(QObject &watched, std::function<bool(QEvent &)> handler)
        : QObject(&watched), handler(std::move(handler))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return handler(*event); }

private:
    std::function<bool(QEvent &)> handler;
};

} // namespace

void OnEvent(QObject &watched, std::function<bool(QEvent &)> handler)
{
    new EventHook(watched, std::move(handler));
}

namespace {

// Runs its action once, after the first exposure of its window has been
// painted, or at its fallback time; it goes with the window.
class FirstFrameAction : public QObject {
public:
    FirstFrameAction(QWindow &window, std::function<void()> action, int fallbackMs)
        : QObject(&window), action(std::move(action))
    {
        window.installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, &FirstFrameAction::run);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window paints its frame as it handles the exposure, after
        // this filter; a queued call runs once that is done.
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            QMetaObject::invokeMethod(this, &FirstFrameAction::run, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> action;

    void run()
    {
        if (!action)
            return;
        const std::function<void()> once = std::move(action);
        action = nullptr;
        deleteLater();
        once();
    }
};

} // namespace

void AfterFirstFrame(QWindow &window, std::function<void()> action, int fallbackMs)
{
    new FirstFrameAction(window, std::move(action), fallbackMs);
}

} // namespace Tovan::Ui
