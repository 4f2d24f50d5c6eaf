#include "ui/startupahead.h"

#ifdef TOVAN_STARTUP_AHEAD
#include <QDBusConnection>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>
#endif

namespace Tovan::Ui {

StartupAhead::StartupAhead()
{
#ifdef TOVAN_STARTUP_AHEAD
    setup = std::thread([] {
        // Qt keeps the session bus's connection, made or failed, for the
        // whole program: the bridge's later call takes it.
        QDBusConnection::sessionBus();
        // Fontconfig is thread-safe: a second first call, from Qt before
        // this one ends, loads a configuration of its own, and one of the
        // two is kept.
        FcInit();
    });
#endif
}

StartupAhead::~StartupAhead()
{
    wait();
}

void StartupAhead::wait()
{
    if (setup.joinable())
        setup.join();
}

FontListAhead::FontListAhead()
{
#ifdef TOVAN_STARTUP_AHEAD
    // Qt's font database may be used from any thread.
    listing = std::thread([] { QFontDatabase::families(); });
#endif
}

FontListAhead::~FontListAhead()
{
    if (listing.joinable())
        listing.join();
}

} // namespace Tovan::Ui
