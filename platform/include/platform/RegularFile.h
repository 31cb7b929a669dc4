// The one rule for reading a file the user or the installation supplies: only a regular file is
// opened for reading, and each kind of file is read up to its own bound. A named pipe would make
// the open wait for a writer, a device (a link to /dev/zero) never ends: neither is read. A
// refusal is said once per file and reason to whoever listens (the program's log), and kept for
// the start to name where it stops. Paths are POSIX paths (resolve a Windows-style one first).
// Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// The bounds of the kinds of file the program reads.
constexpr size_t kSettingsFileBound = 64u << 20;       // .ini, .cfg, .xml settings and the settings store
constexpr size_t kSavedLoginFileBound = 64u << 10;     // the saved login
constexpr size_t kProtectionKeyFileBound = 32;         // the protection key: exactly its bytes
constexpr size_t kTickSizeRulesFileBound = 4u << 20;   // one market's tick-size rules
constexpr size_t kPhoneticTableFileBound = 16u << 20;  // a search-key table
constexpr size_t kMarketConfigFileBound = 16u << 20;   // a market's commodity configuration
constexpr size_t kLogFirstLineBound = 4096;            // what is read of a log to find its first line
constexpr size_t kPictureFileBound = 64u << 20;        // a picture or an icon
constexpr size_t kSoundFileBound = 32u << 20;          // a sound the user chose

enum class FileRead {
  kRead,        // read (or opened)
  kMissing,     // there is no such file
  kNotRegular,  // a folder, pipe, device or socket (or a link to one): not opened for reading
  kTooLarge,    // a regular file beyond its bound: not read
  kUnreadable,  // it could not be opened or read (permissions, an I/O error)
};

// A descriptor open for reading (close-on-exec, blocking) on the regular file at `path`, or -1
// with errno set and `status` saying why. A link is followed unless `followLinks` is false, when
// a link is refused as the file it is. The open itself never waits.
int OpenRegularFileForReading(const std::string& path, FileRead& status, bool followLinks = true);

// The whole file when it is regular and no longer than `bound`; `bytes` is left empty otherwise.
// A file that grows past the bound while it is read is refused as well.
FileRead ReadRegularFile(const std::string& path, size_t bound, std::string& bytes, bool followLinks = true);
// At most the first `bound` bytes of a regular file (a file of which only the beginning is needed).
FileRead ReadRegularFileHead(const std::string& path, size_t bound, std::string& bytes);

// The line that says a refusal: the file's path and why it was not read.
std::string FileRefusalText(const std::string& path, FileRead status, size_t bound = 0);

// Where refusals are said: the listener is given every refusal kept so far, then each new one as
// it comes (on the refusing thread). An empty listener stops the telling; the refusals are still
// kept.
void SetFileRefusalListener(std::function<void(const std::string& text)> listener);
// How many refusals were kept so far, and the texts of those after the first `since`.
uint64_t FileRefusalCount();
std::vector<std::string> FileRefusalsSince(uint64_t since);

}  // namespace Platform
