// Saving the colour file: the bytes of ColorFile::Format (core/colorfile.h)
// written as the file, whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tovan::ColorFile {

// Why a file could not be written. Folder: a folder at the name; NotAFile:
// anything else there that is no regular file.
enum class WriteError { NotAFile, NoSpace, TooLarge, NoPermission, Other, Folder };

// Writes bytes as the file at name (in the system's encoding of file names),
// whole or not at all: through QSaveFile into a new file beside it, flushed to
// the disk, then renamed onto the name itself, and the folder flushed too. So
// a failed write leaves the old file as it was, and a link at the name is
// replaced, never written through. Anything else there that is not a regular
// file (a FIFO, a device, a folder) is left alone: NotAFile, or Folder.
//
// On POSIX systems the new file has the old one's permissions, owner and
// group, or those of any new file (0666 less the umask); an existing file
// that the user may not write (read-only, immutable) is refused as writing it
// in place would be. Where the folder takes no new file, or a new file cannot
// have the old one's owner and group, a file the user may write is written in
// place instead: the size limit and the free space are checked before the
// first byte, and a write that still fails puts the old bytes back, so the
// file is always the old or the new one. A size limit fails the write with
// TooLarge rather than ending the program. A failed save leaves no temporary
// file behind; one that a killed save left (it is the user's own, under a
// name only this program makes, and no save holds it any more) is removed by
// the next save.
std::optional<WriteError> WriteWhole(const std::string &name, std::string_view bytes);

} // namespace Tovan::ColorFile
