// Unpacking an add-on package (a RAR archive) below a root folder. The whole archive is tested
// first (every entry's CRC and path; folders and files only, no links or devices; no two entries
// that clash, such as a file and an entry below it), and so is every entry against what stands
// below the root; one bad entry refuses the package and nothing is written. Files that already exist are kept. Runs on the
// caller's thread (the installer's UI thread); holds nothing between calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace KorvixMagr {

enum class EUnpackResult { Done, Refused, Failed };

// filesProcessed, fileCount, bytesProcessed, byteCount
using UnpackProgressFn = std::function<void(int, int, uint64_t, uint64_t)>;

// True when `path` is a name the package may write: relative, not empty, without "." or ".."
// components and without a backslash or a drive prefix.
bool IsPlainEntryPath(const std::string& path);

// Tests the archive whole. Refused (with the reason) when an entry is damaged or not allowed;
// Failed when the archive cannot be opened.
EUnpackResult TestPackageArchive(const std::string& archive, std::string& reason, int* fileCount = nullptr,
                                 uint64_t* byteCount = nullptr);
// Tests, then writes the entries below `root` (which must exist). Never writes through a link
// and never replaces an existing file.
EUnpackResult UnpackPackageArchive(const std::string& archive, const std::string& root, std::string& reason,
                                   const UnpackProgressFn& progress);

}  // namespace KorvixMagr
