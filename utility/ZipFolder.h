// Packs a folder tree into a zip archive (settings backup and export) and unpacks one into a
// folder (settings import). UI thread: a failure to create the archive or to read a file is
// shown in a message box of the calling thread. Each call owns its archive handle.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskUtility {

// Entry names use "\" between folders ("Sub\File.ini"); folder entries end in "/" and carry
// the folder attribute 0x10. With includeAll 0 the market database files, the program's log
// files and the LOG folder at the top are left out. FALSE only when the archive cannot be
// created (the archive is written under a temporary name and renamed when complete).
BOOL CreateZipFromDir(const CString& folder, const CString& archivePath, int includeAll);

// Unpacks every entry below the target folder, which must exist. An entry that is absolute,
// names a drive or climbs with ".." is refused (FALSE) before anything of it is written; so is
// any entry that cannot be written, one that would pass through or replace a symbolic link
// below the target folder, and one beyond the extraction limits. Files written before a
// failure stay.
BOOL ExtractZIPFromDir(const CString& archivePath, const CString& targetFolder);

// Bounds of one extraction: the bytes of one entry, of all entries, and how many times its
// compressed size an entry, or the whole archive, may unpack to (judged beyond 1 MiB only).
// Generous by default: settings backups are a few megabytes.
struct ZipExtractLimits {
  ULONGLONG maxEntryBytes = 1ULL << 30;
  ULONGLONG maxTotalBytes = 4ULL << 30;
  ULONGLONG maxRatio = 200;
};
// Any thread; an extraction takes the limits in force when it starts.
void SetZipExtractLimits(const ZipExtractLimits& limits);
ZipExtractLimits GetZipExtractLimits();

}  // namespace VeskUtility
