// The one way Tovan writes a file: the colour file, a working saved with
// "Desa…" and a working printed to a PDF file all go through WriteWhole.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace Tovan::Ui {

// Why a file could not be written. Folder: a folder at the name; NotAFile:
// anything else there that is no regular file; NotFound: no such folder.
enum class WriteError { NotAFile, NoSpace, TooLarge, NoPermission, Other, Folder, NotFound };

// Writes bytes as the file at name (in the system's encoding of file names),
// whole or not at all: through QSaveFile into a new file beside it, flushed to
// the disk, then renamed onto the name itself, and the folder flushed too. So
// a failed write leaves the old file as it was, or no file, and a link at the
// name is replaced, never written through; a file with other hard links is
// replaced too, and they keep the old bytes. Anything else there that is not
// a regular file (a FIFO, a device, a folder) is left alone: NotAFile, or
// Folder.
//
// On POSIX systems the new file has the old one's owner, group, permissions,
// ACL and extended attributes, or those of any new file (0666 less the
// umask, the folder's default ACL); an existing file that the user may not
// write (read-only, immutable) is refused as writing it in place would be.
// Where the folder takes no new file, or a new file cannot have all that the
// old one had (another user's file), a file the user may write is written in
// place instead: the size limit and the free space are checked before the
// first byte, and a write that still fails puts the old bytes back. Saves of
// one file from several processes take turns. A size limit fails the write
// with TooLarge rather than ending the program. A failed save leaves no
// temporary file behind; one that a killed save left (it is the user's own,
// under a name only this program makes, and no save holds it any more) is
// removed by the next save.
std::optional<WriteError> WriteWhole(const std::string &name, std::string_view bytes);
std::optional<WriteError> WriteWhole(const QString &name, std::string_view bytes);

// A text as a text file holds it: UTF-8, each line break the platform's
// (CR LF on Windows).
std::string TextFileBytes(const QString &text);

// The reason, lower case, to follow a colon: the words that tovan-count
// uses too (core/reasons.h).
QString ReasonOf(WriteError error);

} // namespace Tovan::Ui
