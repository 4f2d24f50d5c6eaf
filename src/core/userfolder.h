// The per-user working folder that the option --user-folder starts Tovan
// in, so that a menu entry keeps each user's colour file in a folder of
// their own: %APPDATA%\Tovan on Windows, ${XDG_CONFIG_HOME:-$HOME/.config}/tovan
// elsewhere. Only where it is, from the environment given; making it and
// changing to it are the program's.
//
// Paths are the system's own strings, never decoded: bytes where the system
// keeps bytes (a name in Latin-1 under a UTF-8 locale stays that name), wide
// characters on Windows (an unpaired surrogate stays one).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Tovan {

// The command-line option.
inline constexpr const char *userFolderOption = "--user-folder";

enum class FolderRules { Windows, Xdg };

// The value of an environment variable, or nothing when it is not set.
template <class Char>
using BasicEnvironment =
    std::function<std::optional<std::basic_string<Char>>(const std::string &name)>;
using Environment = BasicEnvironment<char>;

// The folder, or nothing when the environment names no base folder for it.
// A base that is empty or relative counts as none (XDG names only absolute
// paths; a relative one would land in whatever folder the program starts in).
// For char and wchar_t.
template <class Char>
std::optional<std::basic_string<Char>> UserFolder(FolderRules rules,
                                                  const BasicEnvironment<Char> &environment);

inline std::optional<std::string> UserFolder(FolderRules rules, const Environment &environment)
{
    return UserFolder<char>(rules, environment);
}

} // namespace Tovan
