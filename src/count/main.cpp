#include "core/terminal.h"

#include <iostream>

int main(int argc, char **argv)
{
    // Standard input is read for a worksheet only, by whole lines.
    std::ios::sync_with_stdio(false);
    return Tovan::Count::Main({argv + 1, argv + argc}, std::cin, Tovan::Count::SystemTerminal());
}
