// Small helpers shared by the file sources: stat results in Windows terms.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/WinTypes.h"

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

}  // namespace Platform
