// The per-user working folder that the option --user-folder starts Tovan
// in, so that a menu entry keeps each user's colour file in a folder of
// their own: %APPDATA%\Tovan on Windows, ${XDG_CONFIG_HOME:-$HOME/.config}/tovan
// elsewhere. Only where it is, from the environment given; making it and
// changing to it are the program's.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Tovan {

// The command-line option.
inline constexpr const char *userFolderOption = "--user-folder";

enum class FolderRules { Windows, Xdg };

// The value of an environment variable, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string &name)>;

// The folder, or nothing when the environment names no base folder for it.
// A base that is empty or relative counts as none (XDG names only absolute
// paths; a relative one would land in whatever folder the program starts in).
std::optional<std::string> UserFolder(FolderRules rules, const Environment &environment);

} // namespace Tovan
