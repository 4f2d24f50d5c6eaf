// The connection to the session bus, made ahead. The accessibility bridge
// connects to the session bus as the first control is named, to ask it for
// the accessibility bus, and waits for the connection: where the session
// has no bus, while D-Bus tries to start one for it. SessionBusAhead makes
// that connection on a thread of its own while the application connects to
// the display, so that the bridge finds it made. Where Qt has no D-Bus
// (Windows) it does nothing.
#pragma once

#include <thread>

namespace Tovan::Ui {

class SessionBusAhead {
public:
    SessionBusAhead();
    ~SessionBusAhead();
    SessionBusAhead(const SessionBusAhead &) = delete;
    SessionBusAhead &operator=(const SessionBusAhead &) = delete;

private:
    std::thread connecting;
};

} // namespace Tovan::Ui
