#include "startfolder.h"

#include "ui/messagebox.h"
#include "ui/texts.h"

#include <QDir>
#include <QFileInfo>

Tovan::FolderRules SystemFolderRules()
{
#ifdef Q_OS_WIN
    return Tovan::FolderRules::Windows;
#else
    return Tovan::FolderRules::Xdg;
#endif
}

bool EnterStartFolder(const QStringList &arguments, Ui::MessageBox &messageBox,
                      Tovan::FolderRules rules)
{
    if (!arguments.contains(QLatin1String(Tovan::userFolderOption)))
        return true;
    // Qt reads the environment as Windows keeps it, in UTF-16, so that a
    // user name with accents survives.
    const std::optional<std::string> folder =
        Tovan::UserFolder(rules, [](const std::string &name) -> std::optional<std::string> {
            if (!qEnvironmentVariableIsSet(name.c_str()))
                return std::nullopt;
            return qEnvironmentVariable(name.c_str()).toStdString();
        });
    const QString current = QDir::toNativeSeparators(QDir::currentPath());
    const QString title = Ui::Texts::UserFolderTitle();
    if (!folder) {
        messageBox.warn(Ui::Texts::UserFolderNotFound(current), title);
        return false;
    }
    const QString path = QString::fromStdString(*folder);
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir() || !QDir::setCurrent(path)) {
        messageBox.warn(Ui::Texts::UserFolderNotMade(QDir::toNativeSeparators(path), current),
                        title);
        return false;
    }
    return true;
}
