#include "count/command.h"
#include "count/terminal.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

int Start(const std::vector<std::string> &arguments)
{
    // Standard input is read for a worksheet only, by whole lines.
    std::ios::sync_with_stdio(false);
    return Tovan::Count::Main(arguments, std::cin, Tovan::Count::SystemTerminal());
}

#ifdef _WIN32
std::string Utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 1 ? std::size_t(size) - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}
#endif

} // namespace

#ifdef _WIN32
// The arguments as the user typed them, in UTF-8 like every other text of
// the program, whatever the code page of the console.
int wmain(int argc, wchar_t **argv)
{
    std::set_terminate(Tovan::Count::Terminated);
    try {
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.push_back(Utf8(argv[i]));
        return Start(arguments);
    } catch (const std::bad_alloc &) {
        return Tovan::Count::OutOfMemory(Tovan::Count::SystemTerminal());
    }
}
#else
int main(int argc, char **argv)
{
    std::set_terminate(Tovan::Count::Terminated);
    try {
        return Start({argv + 1, argv + argc});
    } catch (const std::bad_alloc &) {
        return Tovan::Count::OutOfMemory(Tovan::Count::SystemTerminal());
    }
}
#endif
