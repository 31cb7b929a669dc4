#include "KorvixAppTestSupport.h"

#include <filesystem>
#include <system_error>

#include "PanelCommandTable.h"
#include "PanelSettingsLoader.h"
#include "TestSupport.h"
#include "ConfigPaths.h"

namespace KorvixTest {

bool InstallPublicConfiguration(const std::string& appDir) {
  const std::string etc = appDir + "/etc";
  std::error_code error;
  std::filesystem::create_directories(etc, error);
  if (error) return false;
  std::filesystem::copy(VeskTest::SourceDir() + "/resources/etc", etc,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        error);
  return !error && VeskConfig::SetPublicDir(appDir.c_str());
}

bool LoadProgramPanelTables() {
  static const bool loaded = [] {
    if (!LoadPanelSettings() || !LoadHotKeySettings()) return false;
    PanelCommandTable::Instance().RebuildQuickCodes();
    PanelCommandTable::Instance().RebuildFunctionKeyPanels();
    return true;
  }();
  return loaded;
}

}  // namespace KorvixTest
