#include "ui/programstarter.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Ui {

bool QtProgramStarter::start(const QString &bareName)
{
    QProcess process;
#ifdef Q_OS_WIN
    // A batch file starts through the command interpreter, with no console window.
    process.setProgram(QStringLiteral("cmd.exe"));
    process.setArguments({QStringLiteral("/c"), bareName});
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *arguments) { arguments->flags |= CREATE_NO_WINDOW; });
#else
    // A bare name is looked up on PATH, as a shell looks it up: the current
    // directory only where PATH names it ("." or an empty entry).
    process.setProgram(bareName);
#endif
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace Ui
