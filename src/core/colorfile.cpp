#include "core/colorfile.h"

#include <cerrno>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ColorFile {

namespace {

std::string FormatLine(std::int64_t value)
{
    std::string line = value < 0 ? "-" : " ";
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return line.append(std::to_string(magnitude)).append(" \r\n");
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    void skipBlanks()
    {
        while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t'))
            ++pos;
    }

    // An optionally signed whole number within [low, high].
    std::optional<std::int64_t> number(std::int64_t low, std::int64_t high)
    {
        skipBlanks();
        bool negative = false;
        if (pos < bytes.size() && (bytes[pos] == '-' || bytes[pos] == '+'))
            negative = bytes[pos++] == '-';
        const std::size_t first = pos;
        std::int64_t magnitude = 0;
        while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') {
            if (magnitude <= high + 1) // saturates once out of any range read here
                magnitude = magnitude * 10 + (bytes[pos] - '0');
            ++pos;
        }
        if (pos == first)
            return std::nullopt;
        const std::int64_t value = negative ? -magnitude : magnitude;
        if (value < low || value > high)
            return std::nullopt;
        return value;
    }

    // Blanks, then CR LF, LF or the end of the bytes.
    bool lineEnd()
    {
        skipBlanks();
        if (pos == bytes.size())
            return true;
        if (bytes.substr(pos, 2) == "\r\n") {
            pos += 2;
            return true;
        }
        if (bytes[pos] == '\n') {
            ++pos;
            return true;
        }
        return false;
    }

private:
    std::string_view bytes;
    std::size_t pos = 0;
};

} // namespace

std::string Format(std::int16_t choice, std::int32_t alternative)
{
    return FormatLine(choice) + FormatLine(alternative);
}

Content Parse(std::string_view bytes)
{
    Content content;
    Reader reader(bytes);
    const auto choice = reader.number(std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max());
    if (!choice)
        return content;
    content.choice = static_cast<std::int16_t>(*choice);
    if (!reader.lineEnd())
        return content;
    const auto alternative = reader.number(std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
    if (alternative)
        content.alternative = static_cast<std::int32_t>(*alternative);
    return content;
}

Loaded Load(const std::optional<std::string> &bytes, std::int16_t choice, Ui::ColorValue original)
{
    Loaded loaded{choice, original, false};
    if (bytes) {
        const Content content = Parse(*bytes);
        if (content.choice)
            loaded.choice = *content.choice;
        if (content.alternative && Ui::IsShowableColor(*content.alternative))
            loaded.alternative = *content.alternative;
    }
    loaded.applies = loaded.choice == 0 || loaded.choice == 1;
    if (!loaded.applies)
        loaded.choice = 0;
    return loaded;
}

namespace {

// More than any colour file the program writes; a larger file is read only
// this far.
constexpr std::size_t readLimit = 64 * 1024;

} // namespace

#ifdef _WIN32

std::optional<std::string> ReadStart(const std::string &name)
{
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::string> content;
    if (GetFileType(file) == FILE_TYPE_DISK) {
        std::string bytes(readLimit, '\0');
        std::size_t filled = 0;
        DWORD got = 0;
        while (filled < bytes.size()
               && ReadFile(file, bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                           &got, nullptr)
               && got > 0)
            filled += got;
        bytes.resize(filled);
        content = std::move(bytes);
    }
    CloseHandle(file);
    return content;
}

#else

std::optional<std::string> ReadStart(const std::string &name)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> content;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        std::string bytes(readLimit, '\0');
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        bytes.resize(filled);
        content = std::move(bytes);
    }
    ::close(fd);
    return content;
}

#endif

namespace {

// A name for the new file beside name that nothing else uses yet.
std::string TemporaryName(const std::string &name, unsigned long process, int attempt)
{
    return name + ".tmp" + std::to_string(process) + "-" + std::to_string(attempt);
}

} // namespace

#ifdef _WIN32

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
    default:
        return WriteError::Other;
    }
}

} // namespace

std::optional<WriteError> WriteWhole(const std::string &name, std::string_view bytes)
{
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return WriteError::NotAFile;
    std::string temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        temporary = TemporaryName(name, GetCurrentProcessId(), attempt);
        file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return FromSystemError(GetLastError());
    }
    if (file == INVALID_HANDLE_VALUE)
        return WriteError::Other;
    const auto fail = [&](DWORD error) {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        DeleteFileA(temporary.c_str());
        return FromSystemError(error);
    };
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        || written != bytes.size() || !FlushFileBuffers(file))
        return fail(GetLastError());
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    if (!MoveFileExA(temporary.c_str(), name.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(GetLastError());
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
    default:
        return WriteError::Other;
    }
}

// What the folder's permissions refuse, though the file itself may allow it.
bool RefusedByPermission(int error)
{
    return error == EACCES || error == EPERM;
}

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
    // Closes it, telling whether the close succeeded (a late write error shows here).
    bool close()
    {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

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

// A save killed half way leaves its temporary file beside the colour file,
// named after the process that wrote it. Those of processes that no longer
// run are removed; another instance's file, still being written, is kept.
void RemoveStaleTemporaries(const std::string &folder, const std::string &baseName)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = baseName + ".tmp";
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 9
               && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    while (const struct dirent *entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName.substr(0, prefix.size()) != prefix)
            continue;
        // The rest is <process>-<attempt>, both in decimal digits.
        const std::string_view rest = entryName.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos || !digits(rest.substr(0, dash))
            || !digits(rest.substr(dash + 1)))
            continue;
        const pid_t process = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
        if (process <= 0 || ::kill(process, 0) == 0 || errno != ESRCH)
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The new file, complete and flushed to the disk, under a temporary name
// beside the colour file.
struct Temporary {
    std::string name;
    int error = 0; // when there is no such file
};

// Writes bytes as a new file and flushes it. mode: the permissions to give
// it, or nothing for those of any new file (0666 less the umask).
int WriteNewFile(int fd, std::string_view bytes, std::optional<mode_t> mode)
{
    if (const int error = WriteAll(fd, bytes))
        return error;
    if ((mode && ::fchmod(fd, *mode) != 0) || ::fsync(fd) != 0)
        return errno;
    return 0;
}

#ifdef O_TMPFILE
// The new file first without a name, given one only once it is complete: a
// save killed while writing leaves nothing. Where the file system has no
// unnamed files, nothing is made and error is EOPNOTSUPP.
Temporary WriteUnnamed(const std::string &name, const std::string &folder, std::string_view bytes,
                       std::optional<mode_t> mode)
{
    FileDescriptor fd(
        ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode ? S_IRUSR | S_IWUSR : 0666));
    if (!fd)
        return {{}, errno == EISDIR || errno == EINVAL ? EOPNOTSUPP : errno};
    if (const int error = WriteNewFile(fd.get(), bytes, mode))
        return {{}, error};
    const std::string byDescriptor = "/proc/self/fd/" + std::to_string(fd.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary =
            TemporaryName(name, static_cast<unsigned long>(::getpid()), attempt);
        // Linking the descriptor itself needs a capability; its /proc name does not.
        if (::linkat(fd.get(), "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0
            || ::linkat(AT_FDCWD, byDescriptor.c_str(), AT_FDCWD, temporary.c_str(),
                        AT_SYMLINK_FOLLOW)
                   == 0) {
            if (!fd.close()) {
                const int error = errno;
                ::unlink(temporary.c_str());
                return {{}, error};
            }
            return {temporary, 0};
        }
        if (errno != EEXIST)
            return {{}, errno == ENOENT ? EOPNOTSUPP : errno};
    }
    return {{}, EEXIST};
}
#endif

// The fallback: a new file under its temporary name from the start.
Temporary WriteNamed(const std::string &name, std::string_view bytes, std::optional<mode_t> mode)
{
    std::string temporary;
    FileDescriptor fd;
    for (int attempt = 0; !fd && attempt < 100; ++attempt) {
        temporary = TemporaryName(name, static_cast<unsigned long>(::getpid()), attempt);
        fd = FileDescriptor(::open(temporary.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   mode ? S_IRUSR | S_IWUSR : 0666));
        if (!fd && errno != EEXIST)
            return {{}, errno};
    }
    if (!fd)
        return {{}, EEXIST};
    int error = WriteNewFile(fd.get(), bytes, mode);
    if (!fd.close() && !error)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return {{}, error};
    }
    return {temporary, 0};
}

// Overwrites the file itself, for a folder that takes no new file: each
// write, the cut at the new end, the flush and the resulting size checked.
// Not all or nothing, which only a new file renamed onto the name can be.
int WriteInPlace(FileDescriptor &fd, std::string_view bytes)
{
    if (const int error = WriteAll(fd.get(), bytes))
        return error;
    struct stat status {};
    if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd.get()) != 0
        || ::fstat(fd.get(), &status) != 0)
        return errno;
    if (status.st_size != static_cast<off_t>(bytes.size()))
        return EIO;
    return fd.close() ? 0 : errno;
}

// So that the new name, not only the new content, survives a power cut. A
// file system that cannot sync a folder does not undo the save.
void SyncFolder(const std::string &folder)
{
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir)
        ::fsync(dir.get());
}

} // namespace

std::optional<WriteError> WriteWhole(const std::string &name, std::string_view bytes)
{
    const SizeLimitSignalHeld sizeLimitSignal;

    // An existing file must be one the user may write, as writing it in
    // place would require: a read-only or immutable file is not replaced
    // behind the user's back. The new file then takes its permissions. A
    // link at the name is replaced, never opened.
    FileDescriptor existing;
    std::optional<mode_t> mode;
    struct stat status {};
    if (::lstat(name.c_str(), &status) == 0) {
        if (S_ISREG(status.st_mode)) {
            existing = FileDescriptor(
                ::open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            if (!existing)
                return FromErrno(errno);
            if (::fstat(existing.get(), &status) != 0)
                return FromErrno(errno);
            if (!S_ISREG(status.st_mode))
                return WriteError::NotAFile;
            mode = status.st_mode & 07777;
        } else if (!S_ISLNK(status.st_mode)) {
            return WriteError::NotAFile;
        }
    } else if (errno != ENOENT) {
        return FromErrno(errno);
    }

    const std::string folder = FolderOf(name);
    RemoveStaleTemporaries(folder, BaseNameOf(name));
    Temporary temporary{{}, EOPNOTSUPP};
#ifdef O_TMPFILE
    temporary = WriteUnnamed(name, folder, bytes, mode);
#endif
    if (temporary.error == EOPNOTSUPP)
        temporary = WriteNamed(name, bytes, mode);
    int error = temporary.error;
    if (!error && ::rename(temporary.name.c_str(), name.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.name.c_str());
    }
    if (error && existing && RefusedByPermission(error))
        error = WriteInPlace(existing, bytes);
    else if (!error)
        SyncFolder(folder);
    if (error)
        return FromErrno(error);
    return std::nullopt;
}

#endif

} // namespace ColorFile
