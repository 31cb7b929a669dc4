// links: VeskUtilityLib
// The zip reader on arbitrary bytes written to a temporary archive, unpacked into a fresh
// folder that is then checked to hold everything written and removed.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ZipFolder.h"
#include "platform/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // In memory where the system has a memory folder: the disk writes are most of the time.
  // Removed when the fuzzer ends.
  static const struct SFolder {
    std::string path;
    ~SFolder() {
      std::error_code error;
      std::filesystem::remove_all(path, error);
    }
  } made{[] {
    std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/fuzz_unzip_XXXXXX";
    const char* dir = mkdtemp(pattern.data());
    if (!dir) std::abort();
    return std::string(dir);
  }()};
  const std::string& base = made.path;
  const std::string archive = base + "/in.zip";
  const std::string target = base + "/target";
  std::FILE* f = std::fopen(archive.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  Platform::CreateFolderTree(target.c_str());
  VeskUtility::ExtractZIPFromDir(archive.c_str(), target.c_str());
  // Nothing may land beside the target folder: only in.zip and target may exist in base.
  if (DIR* dir = opendir(base.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != ".." && name != "in.zip" && name != "target") __builtin_trap();
    }
    closedir(dir);
  }
  Platform::RemoveFolderTree(target.c_str());
  return 0;
}
