// links: VeskLib VeskConfig VeskUtilityLib platform
// The saved login read from any bytes: the file as they come, Base64 of them (an old build's
// form), or protected with this home's key (what a protected text that verifies may hold).
// Beyond not crashing: a login that reads stays in place and reads the same again; one that does
// not is renamed aside whole, and the next look finds none.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzScratchFile.h"
#include "VeskBase64.h"
#include "VeskLoadGlobalInfo.h"
#include "platform/DataProtection.h"
#include "platform/FileSystem.h"

namespace {

// The home's configuration folder in the scratch folder: the key and the saved login live there.
const std::string& SavedLoginPath() {
  static const std::string path = [] {
    const std::string home = FuzzScratchFolder("fuzz_saved_login");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    const std::string file = VeskLoadGlobalInfo::GetAPIdPwdFilePath().GetString();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    return file;
  }();
  return path;
}

std::string ReadBack(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
  std::fclose(file);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& path = SavedLoginPath();
  const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string bytes;
  switch (data[0] % 3) {
    case 0:
      bytes = payload;
      break;
    case 1:
      bytes = VeskBase64::Encode(payload);
      break;
    default: {
      std::string blob;
      if (!Platform::ProtectData(payload, blob)) __builtin_trap();
      bytes = VeskBase64::Encode(blob);
      break;
    }
  }
  if (!WriteFuzzScratchFile(path.c_str(), bytes.data(), bytes.size())) __builtin_trap();
  CString account, password, aside;
  const int read = VeskLoadGlobalInfo::LoadAPIdPwd(account, password, &aside);
  if (read == 1) {
    // Read, perhaps rewritten protected: it reads as the same login again.
    if (!aside.IsEmpty() || !PathFileExists(path.c_str())) __builtin_trap();
    CString again, againPassword;
    if (VeskLoadGlobalInfo::LoadAPIdPwd(again, againPassword, &aside) != 1) __builtin_trap();
    if (again != account || againPassword != password) __builtin_trap();
    std::remove(path.c_str());
  } else if (read == -1) {
    if (aside.IsEmpty() || PathFileExists(path.c_str())) __builtin_trap();
    if (ReadBack(aside.GetString()) != bytes) __builtin_trap();
    std::remove(aside.GetString());
    if (VeskLoadGlobalInfo::LoadAPIdPwd(account, password, &aside) != 0) __builtin_trap();
  } else {
    __builtin_trap();  // the file was there
  }
  return 0;
}
