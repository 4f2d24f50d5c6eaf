#include "core/countcommand.h"

#include <iostream>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

int main(int argc, char **argv)
{
#ifdef _WIN32
    // The texts are UTF-8; a console shows them right only with that code
    // page, which is the console's own and so is given back afterwards.
    const UINT consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage != 0)
        SetConsoleOutputCP(CP_UTF8);
#endif
    const int status = Tovan::Count::Run({argv + 1, argv + argc}, std::cin, std::cout, std::cerr);
#ifdef _WIN32
    std::cout.flush();
    if (consoleCodePage != 0)
        SetConsoleOutputCP(consoleCodePage);
#endif
    return status;
}
