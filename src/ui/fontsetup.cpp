#include "ui/fontsetup.h"

#ifdef TOVAN_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace Tovan::Ui {

FontSetupAhead::FontSetupAhead()
{
#ifdef TOVAN_FONTCONFIG
    // Fontconfig is thread-safe: a second first call, from Qt before this
    // one ends, loads a configuration of its own, and one of the two is kept.
    setup = std::thread([] { FcInit(); });
#endif
}

FontSetupAhead::~FontSetupAhead()
{
    wait();
}

void FontSetupAhead::wait()
{
    if (setup.joinable())
        setup.join();
}

} // namespace Tovan::Ui
