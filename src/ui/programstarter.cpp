#include "ui/programstarter.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>

#include <QDir>
#include <QFileInfo>
#endif

namespace Tovan::Ui {

#ifdef Q_OS_WIN
namespace {

// The command interpreter of the system directory: a cmd.exe lying in the
// current folder or on PATH must never be the one that runs.
QString SystemCommandInterpreter()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return QDir::fromNativeSeparators(QString::fromWCharArray(folder, static_cast<int>(length)))
           + QStringLiteral("/cmd.exe");
}

// Whether the command interpreter will find the bare name: it looks in the
// current folder first, then along PATH. A missing file is reported like a
// failed start instead of vanishing in a hidden console.
bool FoundAsCommand(const QString &bareName)
{
    if (QFileInfo(QDir::current(), bareName).isFile())
        return true;
    const QStringList folders =
        qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &folder : folders)
        if (QFileInfo(QDir(folder), bareName).isFile())
            return true;
    return false;
}

} // namespace
#endif

bool QtProgramStarter::start(const QString &bareName)
{
    QProcess process;
#ifdef Q_OS_WIN
    // A batch file starts through the command interpreter, which looks the
    // bare name up as a command shell does (current folder, then PATH), with
    // no console window.
    const QString interpreter = SystemCommandInterpreter();
    if (interpreter.isEmpty() || !FoundAsCommand(bareName))
        return false;
    process.setProgram(interpreter);
    process.setArguments({QStringLiteral("/c"), bareName});
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *arguments) {
        arguments->flags = (arguments->flags & ~DWORD(CREATE_NEW_CONSOLE)) | CREATE_NO_WINDOW;
    });
#else
    // A bare name is looked up on PATH. The current directory is searched
    // only where PATH names it ("." or its full name): unlike a shell, Qt
    // skips empty entries, so a stray ":" in PATH never runs a program that
    // lies in the folder Tovan was started in.
    process.setProgram(bareName);
#endif
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace Tovan::Ui
