#include "startfolder.h"

#include "ui/messagebox.h"
#include "ui/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace Tovan {

FolderRules SystemFolderRules()
{
#ifdef Q_OS_WIN
    return FolderRules::Windows;
#else
    return FolderRules::Xdg;
#endif
}

namespace {

#ifdef Q_OS_WIN
// Qt reads the environment as Windows keeps it, in UTF-16, and a QString
// keeps every code unit of it, so that any user name survives.
using NativePath = std::wstring;

QString Shown(const NativePath &path)
{
    return QDir::toNativeSeparators(QString::fromStdWString(path));
}

// Windows itself takes ".." away before it looks at the folders.
bool Enter(const NativePath &path)
{
    const QString folder = QDir::cleanPath(QString::fromStdWString(path));
    return QDir().mkpath(folder) && QFileInfo(folder).isDir() && QDir::setCurrent(folder);
}
#else
// The bytes as the system gives them: a name that is not UTF-8 must not
// turn into another one on its way to the file system.
using NativePath = std::string;

QString Shown(const NativePath &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

bool IsFolder(const std::string &path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes the folders that the absolute path names, and no others, private
// to the user (0700, as the XDG rules ask), and changes to it. A ".." after
// a folder still to be made takes that folder back instead of making it:
// in "/x/new/../dd" only /x/dd is made. A ".." after an existing folder is
// left to the system, which follows a link as it does.
bool Enter(const NativePath &path)
{
    std::string reached = "/";
    std::vector<std::string_view> toMake;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('/'), rest.size());
        const std::string_view name = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (name.empty() || name == ".")
            continue;
        if (name == ".." && !toMake.empty())
            toMake.pop_back();
        else if (toMake.empty() && (name == ".." || IsFolder(reached + std::string(name))))
            reached.append(name).append("/");
        else
            toMake.push_back(name);
    }
    for (const std::string_view name : toMake) {
        reached.append(name);
        if (::mkdir(reached.c_str(), 0700) != 0 && !(errno == EEXIST && IsFolder(reached)))
            return false;
        reached.append("/");
    }
    return IsFolder(reached) && ::chdir(reached.c_str()) == 0;
}
#endif

// The variable as the system keeps it.
std::optional<NativePath> Variable(const std::string &name)
{
    if (!qEnvironmentVariableIsSet(name.c_str()))
        return std::nullopt;
#ifdef Q_OS_WIN
    return qEnvironmentVariable(name.c_str()).toStdWString();
#else
    return qgetenv(name.c_str()).toStdString();
#endif
}

} // namespace

bool EnterStartFolder(const QStringList &arguments, Ui::MessageBox &messageBox, FolderRules rules)
{
    if (!arguments.contains(QLatin1String(userFolderOption)))
        return true;
    const std::optional<NativePath> folder = UserFolder<NativePath::value_type>(rules, Variable);
    const QString current = QDir::toNativeSeparators(QDir::currentPath());
    const QString title = Ui::Texts::UserFolderTitle();
    if (!folder) {
        messageBox.warn(Ui::Texts::UserFolderNotFound(current), title);
        return false;
    }
    if (!Enter(*folder)) {
        messageBox.warn(Ui::Texts::UserFolderNotMade(Shown(*folder), current), title);
        return false;
    }
    return true;
}

} // namespace Tovan
