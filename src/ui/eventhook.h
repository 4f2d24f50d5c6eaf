// Small named hooks on the events of one object, in place of one window-wide
// event filter that tells its concerns apart by the watched object.
#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWindow;

namespace Tovan::Ui {

// Calls handler with every event that reaches watched, before watched
// itself; a handler that returns true consumes the event. The hook lives
// as long as watched.
void OnEvent(QObject &watched, std::function<bool(QEvent &event)> handler);

// Runs action once, from the event loop, after window has painted its first
// frame on the screen, for work that the user should not wait for before
// that frame; or after fallbackMs milliseconds, should the window not be
// shown on the screen by then (started minimized, say).
void AfterFirstFrame(QWindow &window, std::function<void()> action, int fallbackMs = 1000);

} // namespace Tovan::Ui
