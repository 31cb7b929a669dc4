// links: VeskConfig VeskLib VeskUtilityLib platform
// compiles from KorvixProgramCore: korvix/CGlobalSettingLoader.cpp
// compiles from KorvixPanelLib: KorvixConstants.cpp
// The installation's settings files ("Core.ini", "VerInfo.ini", "Basic\Push.ini", "Basic\Otr.ini")
// as the start reads them, from any bytes. Beyond not crashing: a file that loads loads again to
// the same settings, also where the first load rewrote it (a password taken out of the clear).
#include <cstdint>
#include <string>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "FuzzConfigFolder.h"
#include "FuzzScratchFile.h"

namespace {

using VeskConfig::CGlobalSetting;
using VeskConfig::CGlobalSettingLoader;

// What a load fills that a reload must give again.
std::string SettingsSeen() {
  const CGlobalSetting& s = CGlobalSetting::Instance();
  std::string seen;
  for (const char* text : {s.GetPSCServerAddress(), s.GetVerInfoName(), s.GetVerInfoVersion(), s.GetOTRServerAddress(),
                           s.GetFTPPWD()})
    (seen += text ? text : "") += '\n';
  seen += s.GetInvestAcc().GetString();
  seen += '\n' + std::to_string(s.GetPSCServerPort()) + ' ' + std::to_string(s.GetOTRServerPort());
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const std::string etc = FuzzConfigFolder("fuzz_installation_settings") + "/etc";
  static const bool folders = [] {
    CreateDirectory((etc + "/Basic").c_str(), nullptr);
    return true;
  }();
  (void)folders;
  const int which = data[0] % 4;
  static const char* const kNames[] = {"/Core.ini", "/VerInfo.ini", "/Basic/Push.ini", "/Basic/Otr.ini"};
  const std::string path = etc + kNames[which];
  if (!WriteFuzzScratchFile(path.c_str(), data + 1, size - 1)) __builtin_trap();
  auto load = [&] {
    switch (which) {
      case 0: return CGlobalSettingLoader::LoadCoreIni(path.c_str(), etc.c_str());
      case 1: return CGlobalSettingLoader::LoadVerInfoIni(path.c_str());
      case 2: return CGlobalSettingLoader::LoadPushIni(path.c_str());
      default: return CGlobalSettingLoader::LoadOtrIni(path.c_str());
    }
  };
  const bool first = load();
  const std::string seen = SettingsSeen();
  if (load() != first) __builtin_trap();
  if (first && SettingsSeen() != seen) __builtin_trap();
  return 0;
}
