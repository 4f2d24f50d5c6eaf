/*
 * Finds the folder by reading environment variables through the function given and joining fixed
 * names to the first usable base. Base rejects unusable values before Join sees them, which Join
 * relies on. Everything is templated on the character type, so byte and wide paths follow the same
 * rules without conversion.
 */
#include "core/userfolder.h"

namespace Tovan {

namespace {

template <class Char> using String = std::basic_string<Char>;

template <class Char> String<Char> Widened(std::string_view ascii)
{
    // Converts character by character, which is right for ASCII alone; the fixed names and
    // prefixes passed here are ASCII.
    return String<Char>(ascii.begin(), ascii.end());
}

template <class Char> bool Absolute(FolderRules rules, const String<Char> &path)
{
    if (rules == FolderRules::Xdg)
        return path.starts_with(Char('/'));
    // C:\..., C:/... or a \\server\share path.
    const bool drive =
        path.size() >= 3 && path[1] == Char(':') && (path[2] == Char('\\') || path[2] == Char('/'));
    // "C:x" and "\x" are refused, since Windows resolves them against a current folder or drive.
    return drive || path.starts_with(Widened<Char>("\\\\"))
           || path.starts_with(Widened<Char>("//"));
}

// base joined with name, without a doubled separator (base is absolute, so
// not empty).
template <class Char> String<Char> Join(FolderRules rules, String<Char> base, std::string_view name)
{
    const Char separator = rules == FolderRules::Windows ? Char('\\') : Char('/');
    // A forward slash counts as a separator under both rules, so "C:/" gets no backslash added and
    // "/" joined with "tovan" gives "/tovan".
    if (base.back() != separator && base.back() != Char('/'))
        base += separator;
    return base + Widened<Char>(name);
}

template <class Char>
std::optional<String<Char>> Base(FolderRules rules, const BasicEnvironment<Char> &environment,
                                 const std::string &name)
{
    std::optional<String<Char>> value = environment(name);
    if (!value || value->empty() || !Absolute<Char>(rules, *value))
        return std::nullopt;
    return value;
}

} // namespace

template <class Char>
std::optional<std::basic_string<Char>> UserFolder(FolderRules rules,
                                                  const BasicEnvironment<Char> &environment)
{
    if (rules == FolderRules::Windows) {
        const auto appData = Base<Char>(rules, environment, "APPDATA");
        return appData ? std::optional(Join<Char>(rules, *appData, "Tovan")) : std::nullopt;
    }
    // An unset, empty or relative XDG_CONFIG_HOME falls through to HOME: "/srv/x" there gives
    // "/srv/x/.config/tovan".
    if (const auto config = Base<Char>(rules, environment, "XDG_CONFIG_HOME"))
        return Join<Char>(rules, *config, "tovan");
    if (const auto home = Base<Char>(rules, environment, "HOME"))
        return Join<Char>(rules, Join<Char>(rules, *home, ".config"), "tovan");
    return std::nullopt;
}

// The template's body is visible in this file alone, so other files can link to these two
// instantiations; another character type needs its own line here.
template std::optional<std::string> UserFolder<char>(FolderRules, const BasicEnvironment<char> &);
template std::optional<std::wstring> UserFolder<wchar_t>(FolderRules,
                                                         const BasicEnvironment<wchar_t> &);

} // namespace Tovan
