// links: UpgrexCore platform
// The updater reads a profile file and the output of the synchronisation child (rsync's error
// and progress lines): any bytes must be read or refused, never crash or read past their end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratchFile.h"
#include "RsyncOutput.h"
#include "platform/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Upgrex::ParseRsyncErrorCode(text);
  Upgrex::ProgressPercentOf(text);
  // In memory where the system has a memory folder: a disk write per input is most of the time.
  static const std::string path = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                  "/fuzz-upgrex-" + std::to_string(::getpid()) + ".ini";
  if (!WriteFuzzScratchFile(path.c_str(), data, size)) return 0;
  Platform::ReadProfileString(path.c_str(), "System", "ROOTPATH", "");
  GetPrivateProfileInt("Type", "BrokerType", 0, path.c_str());
  WritePrivateProfileString("System", "EnableOtherPath", "1", path.c_str());
  Platform::ReadProfileString(path.c_str(), "system", "enableotherpath", "");
  ::unlink(path.c_str());
  return 0;
}
