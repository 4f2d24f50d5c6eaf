/*
 * Turns the cause of a failed file call into Catalan words in two steps: an errno value, into
 * which Windows error codes are translated first, selects a FileFailure, and that selects the
 * text. The error state is the calling thread's own and later calls can overwrite it, so
 * LastFileError has to be read straight after the failure.
 */
#include "core/reasons.h"

#include <cerrno>
#include <csignal>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace Tovan {

int LastFileError()
{
#ifdef _WIN32
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_NAME:
        return EINVAL;
    default:
        break;
    }
#endif
    // Windows codes without a case above end here too, so a stale errno would show through unless
    // ClearFileError had reset both.
    return errno;
}

void ClearFileError()
{
    errno = 0;
#ifdef _WIN32
    SetLastError(ERROR_SUCCESS);
#endif
}

std::optional<FileFailure> FileFailureOf(int error)
{
    switch (error) {
    case ENOENT:
        return FileFailure::NotFound;
    case EACCES:
        return FileFailure::NoPermission;
    case ENOSPC:
        return FileFailure::NoSpace;
    case EFBIG:
        return FileFailure::TooLarge;
    case EBADF:
        return FileFailure::ClosedDescriptor;
    case EISDIR:
        return FileFailure::Folder;
    case EIO:
        return FileFailure::DeviceError;
    case ENOMEM:
        return FileFailure::OutOfMemory;
    case EINVAL:
        // Windows refuses a name with a line break, say, before looking for it.
        return FileFailure::InvalidName;
    default:
        // The 0 that ClearFileError leaves also gives no failure, so callers need a message
        // without a reason.
        return std::nullopt;
    }
}

const char *ReasonText(FileFailure failure)
{
    switch (failure) {
    case FileFailure::NotFound:
        return "no existeix";
    case FileFailure::NoPermission:
        return "no hi ha permís";
    case FileFailure::NoSpace:
        return "no queda espai al disc";
    case FileFailure::TooLarge:
        return "el fitxer supera la mida permesa";
    // FileFailureOf never returns this one; a caller has to choose it.
    case FileFailure::NotAFile:
        return "no és un fitxer normal";
    case FileFailure::Folder:
        return "és una carpeta";
    case FileFailure::DeviceError:
        return "error d'entrada i sortida del dispositiu";
    case FileFailure::OutOfMemory:
        return "no hi ha prou memòria";
    case FileFailure::InvalidName:
        return "el nom no és vàlid";
    case FileFailure::ClosedDescriptor:
        return "el descriptor és tancat";
    }
    return "";
}

void FailWritesBeyondSizeLimit()
{
#ifdef SIGXFSZ
    // Ignoring the signal holds for the whole process; the resulting EFBIG becomes TooLarge above.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace Tovan
