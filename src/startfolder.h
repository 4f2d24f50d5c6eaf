// The folder the program works in, chosen as it starts: the current folder,
// or with the option --user-folder the user's own folder (see
// core/userfolder.h), made when missing. Menu entries use the option, so
// that each user's colour file stays in a folder of their own whatever
// folder the menu starts programs in.
#pragma once

#include <QString>
#include <QStringList>

#include "core/userfolder.h"

namespace Tovan {

namespace Ui {
class MessageBox;
}

// The rules of the system the program runs on.
FolderRules SystemFolderRules();

// With --user-folder among the arguments, changes to the user's folder of
// the rules, from the process environment. When that folder cannot be
// found, made or entered, says so and stays in the current folder. True
// when the program works in the folder it asked for.
bool EnterStartFolder(const QStringList &arguments, Ui::MessageBox &messageBox,
                      FolderRules rules = SystemFolderRules());

} // namespace Tovan
