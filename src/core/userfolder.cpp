#include "core/userfolder.h"

namespace Tovan {

namespace {

bool Absolute(FolderRules rules, const std::string &path)
{
    if (rules == FolderRules::Xdg)
        return path.starts_with('/');
    // C:\..., C:/... or a \\server\share path.
    const bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return drive || path.starts_with("\\\\") || path.starts_with("//");
}

// base joined with name, without a doubled separator (base is absolute, so
// not empty).
std::string Join(FolderRules rules, std::string base, const std::string &name)
{
    const char separator = rules == FolderRules::Windows ? '\\' : '/';
    if (base.back() != separator && base.back() != '/')
        base += separator;
    return base + name;
}

std::optional<std::string> Base(FolderRules rules, const Environment &environment,
                                const std::string &name)
{
    std::optional<std::string> value = environment(name);
    if (!value || value->empty() || !Absolute(rules, *value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> UserFolder(FolderRules rules, const Environment &environment)
{
    if (rules == FolderRules::Windows) {
        const std::optional<std::string> appData = Base(rules, environment, "APPDATA");
        return appData ? std::optional(Join(rules, *appData, "Tovan")) : std::nullopt;
    }
    if (const std::optional<std::string> config = Base(rules, environment, "XDG_CONFIG_HOME"))
        return Join(rules, *config, "tovan");
    if (const std::optional<std::string> home = Base(rules, environment, "HOME"))
        return Join(rules, Join(rules, *home, ".config"), "tovan");
    return std::nullopt;
}

} // namespace Tovan
