#include "ui/sessionbus.h"

#ifdef TOVAN_SESSION_BUS
#include <QDBusConnection>
#endif

namespace Tovan::Ui {

SessionBusAhead::SessionBusAhead()
{
#ifdef TOVAN_SESSION_BUS
    // Qt keeps the session bus's connection, made or failed, for the whole
    // program: a later call from the window's thread waits for this one and
    // takes its connection.
    connecting = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

SessionBusAhead::~SessionBusAhead()
{
    if (connecting.joinable())
        connecting.join();
}

} // namespace Tovan::Ui
