#include "ui/filewriter.h"

#include "core/reasons.h"
#include "ui/texts.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <acl/libacl.h>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace Tovan::Ui {

#ifdef Q_OS_WIN

namespace {

WriteError FromSystemError(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return WriteError::NoSpace;
    case ERROR_FILE_TOO_LARGE:
        return WriteError::TooLarge;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
        return WriteError::NoPermission;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return WriteError::NotFound;
    default:
        return WriteError::Other;
    }
}

} // namespace

std::optional<WriteError> WriteWhole(const std::string &name, std::string_view bytes)
{
    return WriteWhole(QFile::decodeName(QByteArray::fromStdString(name)), bytes);
}

// The name as it is, not through the ANSI code page of encodeName.
std::optional<WriteError> WriteWhole(const QString &fileName, std::string_view bytes)
{
    const QFileInfo existing(fileName);
    if (existing.isDir())
        return WriteError::Folder;
    if (existing.exists() && !existing.isWritable())
        return WriteError::NoPermission;
    QSaveFile file(fileName);
    SetLastError(ERROR_SUCCESS);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FromSystemError(GetLastError());
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        const DWORD error = GetLastError();
        file.cancelWriting();
        return file.error() == QFileDevice::ResourceError ? WriteError::NoSpace
                                                          : FromSystemError(error);
    }
    if (!file.commit())
        return FromSystemError(GetLastError());
    return std::nullopt;
}

#else

namespace {

WriteError FromErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return WriteError::NoSpace;
    case EFBIG:
        return WriteError::TooLarge;
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteError::NoPermission;
    case ENOENT:
    case ENOTDIR:
        return WriteError::NotFound;
    default:
        return WriteError::Other;
    }
}

// What the folder's permissions refuse, though the file itself may allow it.
bool RefusedByPermission(int error)
{
    return error == EACCES || error == EPERM;
}

// A new file that could not be given all that the old one had: its owner
// and group, its ACL or an extended attribute.
constexpr int ownerNotKept = -1;

// A write past a file-size limit (ulimit -f) raises SIGXFSZ, which ends the
// program unless it is handled. While a save runs the signal is held back
// in this thread, so the write fails with EFBIG like any failed write; one
// raised meanwhile is discarded before the mask is restored.
class SizeLimitSignalHeld {
public:
    SizeLimitSignalHeld()
    {
        ::sigemptyset(&sizeLimit);
        ::sigaddset(&sizeLimit, SIGXFSZ);
        held = ::pthread_sigmask(SIG_BLOCK, &sizeLimit, &before) == 0;
    }
    ~SizeLimitSignalHeld()
    {
        if (!held)
            return;
        if (!::sigismember(&before, SIGXFSZ)) {
            const struct timespec now {
                0, 0
            };
            while (::sigtimedwait(&sizeLimit, nullptr, &now) == SIGXFSZ) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    SizeLimitSignalHeld(const SizeLimitSignalHeld &) = delete;
    SizeLimitSignalHeld &operator=(const SizeLimitSignalHeld &) = delete;

private:
    sigset_t sizeLimit{};
    sigset_t before{};
    bool held = false;
};

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        reset();
        fd = other.fd;
        other.fd = -1;
        return *this;
    }
    int get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }

private:
    void reset()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int fd = -1;
};

std::string FolderOf(const std::string &name)
{
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

std::string BaseNameOf(const std::string &name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The new file's name while it is written: the file's name, a mark
// and 16 random hexadecimal digits, a name no person gives a file. Where the
// file system has no unnamed files, QSaveFile writes it under this name and
// six letters or digits of its own first.
constexpr std::string_view temporaryMark = ".tovan-save-";
constexpr std::size_t temporaryDigits = 16;
constexpr std::size_t saveFileSuffix = 6;

std::string TemporaryName(const std::string &baseName)
{
    char digits[temporaryDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx",
                  static_cast<unsigned long long>(QRandomGenerator::system()->generate64()));
    return baseName + std::string(temporaryMark) + digits;
}

bool IsTemporaryName(std::string_view entry, const std::string &baseName)
{
    const std::string prefix = baseName + std::string(temporaryMark);
    if (entry.substr(0, prefix.size()) != prefix || entry.size() < prefix.size() + temporaryDigits)
        return false;
    const std::string_view digits = entry.substr(prefix.size(), temporaryDigits);
    const std::string_view rest = entry.substr(prefix.size() + temporaryDigits);
    const auto all = [](std::string_view text, std::string_view of) {
        return text.find_first_not_of(of) == std::string_view::npos;
    };
    return all(digits, "0123456789abcdef")
           && (rest.empty()
               || (rest.size() == 1 + saveFileSuffix && rest[0] == '.'
                   && all(rest.substr(1), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "abcdefghijklmnopqrstuvwxyz")));
}

// A save holds an exclusive lock on its new file from before the file has a
// name until it has the file's name, so a temporary that nobody
// holds is no save's any more: the process that wrote it was killed. An
// empty one may be a save's in the instant between its naming and its lock,
// unless it is older than any save takes.
constexpr std::time_t emptyTemporaryAge = 60;

// Removes what killed saves left beside the file: only the user's own
// regular files under the temporaries' name that no save holds. Others'
// files, a person's files and a running save's file, in whatever process or
// PID namespace, are kept.
void RemoveStaleTemporaries(int folder, const std::string &baseName)
{
    DIR *dir = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!dir)
        return;
    ::rewinddir(dir);
    while (const struct dirent *entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, baseName))
            continue;
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        FileDescriptor fd(::openat(folder, entry->d_name, O_RDONLY | flags));
        if (!fd)
            fd = FileDescriptor(::openat(folder, entry->d_name, O_WRONLY | flags));
        struct stat status {};
        if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::geteuid() || status.st_nlink != 1
            || (status.st_size == 0 && std::time(nullptr) - status.st_mtime < emptyTemporaryAge)
            || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the same file under that name: a save that has just finished
        // renamed its file away before letting go of it.
        struct stat named {};
        if (::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && named.st_dev == status.st_dev && named.st_ino == status.st_ino)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

// Whether a file of size bytes is within the process's file-size limit.
bool WithinSizeLimit(unsigned long long size)
{
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY
           || size <= limit.rlim_cur;
}

// 0 when size bytes may be written into a file that has allocated bytes
// already: within the size limit, and with the blocks it adds free on the
// disk. A file system that tells nothing of its space passes.
int Fits(int folder, std::size_t size, off_t allocated)
{
    if (!WithinSizeLimit(size))
        return EFBIG;
    struct statvfs disk {};
    if (::fstatvfs(folder, &disk) != 0 || disk.f_blocks == 0)
        return 0;
    const unsigned long long block = disk.f_frsize ? disk.f_frsize : disk.f_bsize;
    const unsigned long long needed = (size + block - 1) / block * block;
    const unsigned long long available = (::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) * block;
    const auto had = static_cast<unsigned long long>(allocated);
    return needed > had && needed - had > available ? ENOSPC : 0;
}

// The name QSaveFile is given for a file in the folder: through the folder
// already open, so that neither the current folder nor a folder name that is
// not UTF-8 has to be spelled again as text.
QString InFolder(int folder, const std::string &folderName, const std::string &baseName)
{
    if (::access("/proc/self/fd", X_OK) == 0)
        return QStringLiteral("/proc/self/fd/%1/").arg(folder)
               + QFile::decodeName(baseName.c_str());
    return QFile::decodeName((folderName + "/" + baseName).c_str());
}

// The file as it was, open for writing (and reading where allowed).
struct OldFile {
    FileDescriptor fd;
    bool readable = false;
    struct stat status {};
};

// Writes bytes from the start of the file, unbuffered, so that a full disk
// or a size limit shows at the write itself. 0, or the error.
int WriteAll(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                                       static_cast<off_t>(written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count < 0 ? errno : EIO;
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

// The old file's ACL and extended attributes on the new one: 0, or
// ownerNotKept when one of them cannot be had. A minimal ACL is the mode,
// already set; labels of a security module are the system's to give.
int KeepAclAndAttributes(int from, int to)
{
    if (acl_t acl = ::acl_get_fd(from)) {
        const bool extended = ::acl_equiv_mode(acl, nullptr) != 0;
        const bool kept = !extended || ::acl_set_fd(to, acl) == 0;
        ::acl_free(acl);
        if (!kept)
            return ownerNotKept;
    }
    const ssize_t listed = ::flistxattr(from, nullptr, 0);
    if (listed <= 0)
        return 0;
    std::vector<char> names(static_cast<std::size_t>(listed));
    const ssize_t size = ::flistxattr(from, names.data(), names.size());
    if (size < 0)
        return ownerNotKept;
    std::vector<char> value;
    for (std::size_t at = 0; at < static_cast<std::size_t>(size);) {
        const char *const attribute = names.data() + at;
        at += std::strlen(attribute) + 1;
        const std::string_view named(attribute);
        if (named.starts_with("system.posix_acl_") || named.starts_with("security."))
            continue;
        const ssize_t length = ::fgetxattr(from, attribute, nullptr, 0);
        if (length < 0)
            return ownerNotKept;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t got = ::fgetxattr(from, attribute, value.data(), value.size());
        if (got < 0
            || ::fsetxattr(to, attribute, value.data(), static_cast<std::size_t>(got), 0) != 0)
            return ownerNotKept;
    }
    return 0;
}

// The new file through QSaveFile, with the old one's owner, group, mode, ACL
// and extended attributes, flushed to the disk and renamed onto the name. 0,
// ownerNotKept or the error.
int SaveBeside(int folder, const std::string &folderName, const std::string &baseName,
               std::string_view bytes, const OldFile &old)
{
    const std::string temporary = TemporaryName(baseName);
    QSaveFile file(InFolder(folder, folderName, temporary));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return errno ? errno : EIO;
    // Held, through a descriptor of its own, until the new file has its
    // final name: QSaveFile closes its own when it names the file. Where
    // the file system has no locks, no cleanup can take the file either.
    const FileDescriptor lock(::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0));
    if (lock)
        ::flock(lock.get(), LOCK_EX);
    if (old.fd) {
        struct stat made {};
        if (::fstat(file.handle(), &made) != 0)
            return errno;
        if ((made.st_uid != old.status.st_uid || made.st_gid != old.status.st_gid)
            && ::fchown(file.handle(), old.status.st_uid, old.status.st_gid) != 0) {
            file.cancelWriting();
            return ownerNotKept;
        }
        // After the owner, whose change clears the set-ID bits; the ACL
        // after the mode, whose group bits are its mask.
        if (::fchmod(file.handle(), old.status.st_mode & 07777) != 0)
            return errno;
        if (KeepAclAndAttributes(old.fd.get(), file.handle()) != 0) {
            file.cancelWriting();
            return ownerNotKept;
        }
    }
    errno = 0;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const int error = errno ? errno : EIO;
        file.cancelWriting();
        return error;
    }
    // QSaveFile's own flush at the commit does not fail it.
    if (::fsync(file.handle()) != 0) {
        const int error = errno;
        file.cancelWriting();
        return error;
    }
    errno = 0;
    if (!file.commit())
        return errno ? errno : EIO;
    if (::renameat(folder, temporary.c_str(), folder, baseName.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
        return error;
    }
    // So that the new name, not only the new content, survives a power cut.
    // A file system that cannot sync a folder does not undo the save.
    ::fsync(folder);
    return 0;
}

// Bytes, the file cut at their end, flushed and its size checked.
int Overwrite(int fd, std::string_view bytes)
{
    if (const int error = WriteAll(fd, bytes))
        return error;
    struct stat status {};
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0
        || ::fstat(fd, &status) != 0)
        return errno;
    return status.st_size == static_cast<off_t>(bytes.size()) ? 0 : EIO;
}

// More than any working; a larger old file is not rewritten in place, as
// its bytes could not all be put back.
constexpr off_t inPlaceLimit = 64 * 1024 * 1024;

// Overwrites the file itself, for a folder that takes no new file or a file
// whose owner (ACL, attributes) a new file cannot have. What can fail is checked before the
// first byte; a write that fails all the same puts the old bytes back.
int WriteInPlace(int folder, OldFile &old, std::string_view bytes)
{
    if (!old.readable || old.status.st_size > inPlaceLimit)
        return EACCES;
    std::string before(static_cast<std::size_t>(old.status.st_size), '\0');
    std::size_t filled = 0;
    while (filled < before.size()) {
        const ssize_t got = ::pread(old.fd.get(), before.data() + filled, before.size() - filled,
                                    static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    before.resize(filled);
    // The old bytes too, should they have to be put back.
    if (!WithinSizeLimit(static_cast<unsigned long long>(old.status.st_size)))
        return EFBIG;
    if (const int error = Fits(folder, bytes.size(), old.status.st_blocks * off_t{512}))
        return error;
    const int error = Overwrite(old.fd.get(), bytes);
    if (error)
        Overwrite(old.fd.get(), before);
    return error;
}

// What is at the name that no save may write over: no regular file.
constexpr int notAFile = -2;

// Opens the file at the name, if there is one, for this save alone: 0, or
// the error (EISDIR for a folder, notAFile). An existing file must be one the
// user may write, as writing it in place would require: a read-only or
// immutable file is not replaced behind the user's back. A link at the name
// is replaced, never opened.
int OpenOld(const std::string &name, OldFile &old)
{
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    if (S_ISLNK(status.st_mode))
        return 0;
    if (!S_ISREG(status.st_mode))
        return notAFile;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    old.fd = FileDescriptor(::open(name.c_str(), O_RDWR | flags));
    old.readable = static_cast<bool>(old.fd);
    if (!old.fd && errno == EACCES)
        old.fd = FileDescriptor(::open(name.c_str(), O_WRONLY | flags));
    if (!old.fd)
        return errno;
    if (::fstat(old.fd.get(), &old.status) != 0)
        return errno;
    return S_ISREG(old.status.st_mode) ? 0 : notAFile;
}

// How long a save waits for another save of the same file, in whatever
// process, before it goes on without its turn (a stuck lock of some other
// program's must not hang the window).
constexpr auto longestWaitForTurn = std::chrono::seconds(10);

// Whether the lock on the file was had: saves of one file take turns, so
// that two never write it in place at once.
bool TakeTurn(int fd)
{
    const auto until = std::chrono::steady_clock::now() + longestWaitForTurn;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false; // a file system without locks
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// OpenOld, with the file's lock held where it can be had: a save that had
// to wait may find the name holding the file that the save before it put
// there.
int OpenTakingTurns(const std::string &name, OldFile &old)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        old = OldFile{};
        if (const int error = OpenOld(name, old))
            return error;
        if (!old.fd || !TakeTurn(old.fd.get()))
            return 0;
        struct stat named {};
        if (::lstat(name.c_str(), &named) != 0 || named.st_dev != old.status.st_dev
            || named.st_ino != old.status.st_ino)
            continue;
        // Written while this save waited.
        return ::fstat(old.fd.get(), &old.status) == 0 ? 0 : errno;
    }
    // Other saves keep replacing the file as fast as they can: this one goes
    // on without its turn, as after a long wait, rather than fail; its
    // rename still leaves one save's file whole.
    old = OldFile{};
    return OpenOld(name, old);
}

} // namespace

std::optional<WriteError> WriteWhole(const std::string &name, std::string_view bytes)
{
    const SizeLimitSignalHeld sizeLimitSignal;

    OldFile old;
    if (const int error = OpenTakingTurns(name, old))
        return error == notAFile ? WriteError::NotAFile
               : error == EISDIR ? WriteError::Folder
                                 : FromErrno(error);

    const std::string folderName = FolderOf(name);
    FileDescriptor folder(
        ::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
#ifdef O_PATH
    // A folder the user may write and enter but not list.
    if (!folder && errno == EACCES)
        folder = FileDescriptor(::open(folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
#endif
    if (!folder)
        return FromErrno(errno);
    const std::string baseName = BaseNameOf(name);
    RemoveStaleTemporaries(folder.get(), baseName);
    if (!WithinSizeLimit(bytes.size()))
        return WriteError::TooLarge;

    int error = SaveBeside(folder.get(), folderName, baseName, bytes, old);
    if (old.fd && (error == ownerNotKept || RefusedByPermission(error)))
        error = WriteInPlace(folder.get(), old, bytes);
    if (error)
        return FromErrno(error);
    return std::nullopt;
}

std::optional<WriteError> WriteWhole(const QString &name, std::string_view bytes)
{
    return WriteWhole(QFile::encodeName(name).toStdString(), bytes);
}

#endif

std::string TextFileBytes(const QString &text)
{
#ifdef Q_OS_WIN
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
#else
    return text.toStdString();
#endif
}

QString ReasonOf(WriteError error)
{
    const auto words = [](FileFailure failure) {
        return QString::fromUtf8(Tovan::ReasonText(failure));
    };
    switch (error) {
    case WriteError::NotAFile:
        return words(FileFailure::NotAFile);
    case WriteError::Folder:
        return words(FileFailure::Folder);
    case WriteError::NoSpace:
        return words(FileFailure::NoSpace);
    case WriteError::TooLarge:
        return words(FileFailure::TooLarge);
    case WriteError::NoPermission:
        return words(FileFailure::NoPermission);
    case WriteError::NotFound:
        return words(FileFailure::NotFound);
    case WriteError::Other:
        break;
    }
    return Texts::NotWritten();
}

} // namespace Tovan::Ui
