// Small helpers shared by the file sources: stat results in Windows terms.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/WinTypes.h"

class CFileException;

namespace Platform {

FILETIME StatTimeToFileTime(const struct timespec& ts);
// FILE_ATTRIBUTE_* bits of an entry; `name` is the entry's last component (hidden when it
// starts with a dot).
DWORD AttributesFromStat(const struct stat& st, const std::string& name);
// The last component of a path ("" for "/").
std::string LastComponent(const std::string& path);
// The folder part of a path without the trailing separator ("." when there is none).
std::string ParentFolder(const std::string& path);
// An absolute form of the path (the working folder put in front of a relative one); no
// resolution of links.
std::string AbsolutePath(const std::string& path);
// When an errno of ENOENT came from a missing parent folder, ERROR_PATH_NOT_FOUND; else
// ERROR_FILE_NOT_FOUND. Other errno values map as Win32ErrorFromErrno.
DWORD Win32ErrorForPath(int errnoValue, const std::string& resolvedPath);
// A refused or failed open: the error (when given) filled from the Win32 code, the code set as the
// last error; FALSE, for the caller to return.
BOOL FailOpen(CFileException* error, DWORD code, const char* fileName);

// The two halves of an atomic save of `target` (a resolved path). The first removes the stale
// temporaries an interrupted save of the same target left, then creates a temporary beside the
// target ("." + name + ".tmpXXXXXX") with `mode`, or with the target's permission bits (new
// files 0644 less the umask) when `mode` is 0; it returns the descriptor, or -1 with errno set.
// The second syncs and closes the descriptor and renames the temporary over the target; on
// failure it removes the temporary and returns the errno, else 0.
int OpenSaveTemporary(const std::string& target, std::string& temporary, unsigned mode);
int CommitSaveTemporary(int fd, const std::string& temporary, const std::string& target);

}  // namespace Platform
