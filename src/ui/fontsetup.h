// The system's font configuration, read ahead. Fontconfig reads its
// configuration files and font caches on its first call, some milliseconds
// that the window's first text would otherwise wait for. FontSetupAhead reads
// them on a thread of its own while the application connects to the display
// and loads its platform, work that leaves a second core idle, and waits for
// it before the first window is made. Where Qt finds its fonts without
// fontconfig (Windows) it does nothing.
#pragma once

#include <thread>

namespace Tovan::Ui {

class FontSetupAhead {
public:
    FontSetupAhead();
    ~FontSetupAhead();
    FontSetupAhead(const FontSetupAhead &) = delete;
    FontSetupAhead &operator=(const FontSetupAhead &) = delete;

    // Returns once the configuration is read; the first text made after it
    // finds it ready.
    void wait();

private:
    std::thread setup;
};

} // namespace Tovan::Ui
