// Small named hooks on the events of one object, in place of one window-wide
// event filter that tells its concerns apart by the watched object.
#pragma once

#include <QObject>

#include <functional>

class QEvent;

namespace Tovan::Ui {

// Calls handler with every event that reaches watched, before watched
// itself; a handler that returns true consumes the event. The hook lives
// as long as watched.
void OnEvent(QObject &watched, std::function<bool(QEvent &event)> handler);

} // namespace Tovan::Ui
