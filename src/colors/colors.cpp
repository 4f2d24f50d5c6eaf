#include "colors/colors.h"

#include "colors/colorfile.h"
#include "colors/fcolor.h"
#include "ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// More than any colour file the program writes; a larger file is read only
// this far.
constexpr qint64 readLimit = 64 * 1024;

// The start of a regular file, or nothing. Whatever else lies at the name
// (a directory, a FIFO, a device) is no file: opening never blocks and
// reading never runs on.
std::optional<std::string> ReadStartOfRegularFile(const QString &name)
{
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> content;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // Through a buffer of known size, so that the fortified read checks
        // each count against it.
        std::string bytes;
        char chunk[4096];
        while (bytes.size() < static_cast<std::size_t>(readLimit)) {
            const std::size_t wanted =
                std::min(sizeof chunk, static_cast<std::size_t>(readLimit) - bytes.size());
            const ssize_t got = ::read(fd, chunk, wanted);
            if (got <= 0)
                break;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        content = std::move(bytes);
    }
    ::close(fd);
    return content;
#else
    if (!QFileInfo(name).isFile())
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(readLimit).toStdString();
#endif
}

// Why the colour file could not be saved, in the words of the warning.
QString Reason(ColorFile::WriteError error)
{
    switch (error) {
    case ColorFile::WriteError::NotAFile:
        return QStringLiteral("no és un fitxer normal");
    case ColorFile::WriteError::NoSpace:
        return QStringLiteral("no queda espai al disc");
    case ColorFile::WriteError::TooLarge:
        return QStringLiteral("el fitxer supera la mida permesa");
    case ColorFile::WriteError::NoPermission:
        return QStringLiteral("no hi ha permís per escriure-hi");
    case ColorFile::WriteError::Other:
        break;
    }
    return QStringLiteral("no s'hi ha pogut escriure");
}

} // namespace

Colors::Colors(Ui::ColorChooser &chooser, Ui::MessageBox &messageBox)
    : colorChooser(chooser), messageBox(messageBox)
{
}

Colors::~Colors() = default;

QString Colors::FileName(const QWidget &window)
{
    return window.objectName() + QStringLiteral(".clr");
}

void Colors::LoadColorChoice(QWidget &window)
{
    BackColors[0] = Ui::BackColor(window);
    BackColors[1] = BackColors[0];
    const ColorFile::Loaded loaded =
        ColorFile::Load(ReadStartOfRegularFile(FileName(window)), Choice, BackColors[0]);
    Choice = loaded.choice;
    BackColors[1] = loaded.alternative;
    if (loaded.applies)
        Ui::SetBackColor(window, ChosenBackground());
}

void Colors::SaveColorChoice()
{
    if (!TargetForm)
        return;
    const QString name = FileName(*TargetForm);
    const std::optional<ColorFile::WriteError> error = ColorFile::WriteWhole(
        QFile::encodeName(name).toStdString(), ColorFile::Format(Choice, BackColors[1]));
    if (!error)
        return;
    // The folder too, so that the user knows where it was saved; one whose
    // name cannot be had (it was deleted) is the current one.
    const QString current = QDir::currentPath();
    const QString folder =
        current.isEmpty()
            ? QStringLiteral("la carpeta actual")
            : QStringLiteral("la carpeta \"%1\"")
                  .arg(QDir::toNativeSeparators(QFileInfo(QDir(current), name).absolutePath()));
    // One arg() for all three: a % in a folder's name is not a place marker.
    messageBox.warn(QStringLiteral("No s'ha pogut desar el color a \"%1\" de %2: %3.")
                        .arg(name, folder, Reason(*error)),
                    QStringLiteral("Color de fons"));
}

Ui::ColorValue Colors::ChosenBackground() const
{
    return BackColors[Choice == 1 ? 1 : 0];
}

void Colors::ShowColorDialog(QWidget &window)
{
    TargetForm = &window;
    if (!colorDialog)
        colorDialog = std::make_unique<FColor>(*this);
    colorDialog->Fill();
    colorDialog->show();
    colorDialog->raise();
    colorDialog->activateWindow();
}
