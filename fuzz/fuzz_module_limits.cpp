// links: VeskLib VeskConfig
// "ModuleCreate.xml" comes from the installation folder: any text must give limits or none,
// never a crash. The input is written as the file of a scratch installation.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "CVeskModuleMgr.h"
#include "ConfigPaths.h"

namespace {

std::string LimitsFile() {
  static std::string path;
  if (path.empty()) {
    char folder[] = "/tmp/fuzz_module_limits.XXXXXX";
    if (!mkdtemp(folder)) return {};
    const std::string etc = std::string(folder) + "/etc";
    mkdir(etc.c_str(), 0700);
    VeskConfig::SetPublicDir(folder);
    path = etc + "/ModuleCreate.xml";
  }
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = LimitsFile();
  if (path.empty()) return 0;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  CVeskModuleMgr mgr;
  mgr.SetLoadCreateLimit(TRUE);
  mgr.Initialize();
  mgr.InsertDummyModuleInfo(2101, "m", nullptr);
  mgr.InsertFrameToMgr(reinterpret_cast<HWND>(1));
  mgr.IsAllowCreateModule(reinterpret_cast<HWND>(1), 2101);
  return 0;
}
