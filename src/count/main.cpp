#include "core/countcommand.h"

#include <iostream>

#ifndef _WIN32
#include <csignal>
#endif

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

int main(int argc, char **argv)
{
#ifndef _WIN32
    // A reader that stops early ("tovan-count list P 12 | head") closes the
    // pipe: the next write then fails with EPIPE and the list ends quietly,
    // where the signal would end the program.
    std::signal(SIGPIPE, SIG_IGN);
#else
    // The texts are UTF-8; a console shows them right only with that code
    // page, which is the console's own and so is given back afterwards.
    const UINT consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage != 0)
        SetConsoleOutputCP(CP_UTF8);
#endif
    const int status = Tovan::Count::Run({argv + 1, argv + argc}, std::cout, std::cerr);
#ifdef _WIN32
    std::cout.flush();
    if (consoleCodePage != 0)
        SetConsoleOutputCP(consoleCodePage);
#endif
    return status;
}
