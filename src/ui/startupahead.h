// What the window's first moments would wait for, done ahead on a thread of
// its own while the application connects to the display and loads its
// platform, work that leaves a second core idle:
// - the connection to the session bus, which the accessibility bridge makes
//   as the first control is named, to ask it for the accessibility bus, and
//   waits for: where the session has no bus, while D-Bus tries to start one;
// - the font configuration, which fontconfig reads on its first call (its
//   files and font caches, some milliseconds) and the window's first text
//   would wait for.
// The bus comes first: the fork with which D-Bus tries to start a bus copies
// the least of the program while it is small, and the font configuration is
// still read well before the application is up. StartupAhead waits for both
// before the first window is made. Where Qt finds its fonts without
// fontconfig and has no D-Bus (Windows), neither class does anything.
#pragma once

#include <thread>

namespace Tovan::Ui {

class StartupAhead {
public:
    StartupAhead();
    ~StartupAhead();
    StartupAhead(const StartupAhead &) = delete;
    StartupAhead &operator=(const StartupAhead &) = delete;

    // Returns once both are done; the first window made after it finds them
    // ready.
    void wait();

private:
    std::thread setup;
};

// Qt's list of the system's fonts, made on a thread of its own while the
// window is built: Qt makes it from fontconfig's as the first control needs
// a font, once for the whole program, and the window's thread then finds it
// made, or waits for the rest of it. Made once the application is; it ends
// before the application does.
class FontListAhead {
public:
    FontListAhead();
    ~FontListAhead();
    FontListAhead(const FontListAhead &) = delete;
    FontListAhead &operator=(const FontListAhead &) = delete;

private:
    std::thread listing;
};

} // namespace Tovan::Ui
