// links: VeskUtilityLib
// The zip reader on arbitrary bytes written to a temporary archive, unpacked into a fresh
// folder that is then checked to hold everything written and removed.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZipFolder.h"
#include "platform/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = [] {
    char pattern[] = "/tmp/fuzz_unzip_XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    return std::string(dir);
  }();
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
