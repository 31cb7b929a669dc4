// links: VeskUtilityLib
// The zip reader on arbitrary bytes written to a temporary archive, unpacked into a fresh
// folder: nothing may land beside it, and it is removed after each input.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzScratchFile.h"
#include "ZipFolder.h"
#include "platform/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& base = FuzzScratchFolder("fuzz_unzip");
  const std::string archive = base + "/in.zip";
  const std::string target = base + "/target";
  if (!WriteFuzzScratchFile(archive.c_str(), data, size)) return 0;
  // The target folder is there before every input (a missing one costs the reader a search of
  // the folder above for another spelling) and emptied after it.
  static const int targetMade = ::mkdir(target.c_str(), 0755);
  (void)targetMade;
  VeskUtility::ExtractZIPFromDir(archive.c_str(), target.c_str());
  // Nothing may land beside the target folder: only in.zip and target may exist in base.
  if (DIR* dir = opendir(base.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != ".." && name != "in.zip" && name != "target") __builtin_trap();
    }
    closedir(dir);
  }
  // Most inputs unpack nothing: an empty target goes with one call and comes back with another;
  // the whole tree is walked only when something landed.
  if (::rmdir(target.c_str()) != 0 && errno != ENOENT) Platform::RemoveFolderTree(target.c_str());
  ::mkdir(target.c_str(), 0755);
  return 0;
}
