/*
 * Installs a filter object on one QObject that passes its events to a handler function, whose
 * result decides whether each goes on to the object.
 */
#include "ui/eventhook.h"

#include <QEvent>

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
    // Owned by watched, its parent, which deletes it.
    new EventHook(watched, std::move(handler));
}

} // namespace Tovan::Ui
