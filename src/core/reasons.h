// Why a file could not be read or written, in the words that the window and
// tovan-count both use: one failure, one wording. Each program puts them in
// its own messages (ui/texts.h, count/messages.h).
#pragma once

#include <optional>

namespace Tovan {

enum class FileFailure {
    NotFound,
    NoPermission,
    NoSpace,
    TooLarge,
    NotAFile, // a folder, a FIFO, a device where a file should be
    Folder,
    DeviceError,
    OutOfMemory,
    InvalidName,
    ClosedDescriptor,
};

// The failure that an errno value names, or nothing for one that has no
// words of its own here.
std::optional<FileFailure> FileFailureOf(int error);

// The cause of the latest failed file call as errno names it, and its
// clearing before a call: on Windows, where the file calls leave it in
// GetLastError only, read from there.
int LastFileError();
void ClearFileError();

// The reason, lower case, to follow a colon.
const char *ReasonText(FileFailure failure);

// A write beyond the file-size limit (ulimit -f) fails from now on with
// EFBIG, which names its reason, instead of ending the program by SIGXFSZ.
// Each program calls it first thing; nothing where there is no such signal.
void FailWritesBeyondSizeLimit();

} // namespace Tovan
