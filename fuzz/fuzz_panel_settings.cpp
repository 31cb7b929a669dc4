// links: KorvixPanelLib VeskConfig
// The panel settings read from any "PanelSetting.ini", "HotKeySetting.ini" or "ToolBarMenu.ini"
// (the first byte picks the file). Beyond not crashing: every page has a valid quick code,
// every rotation item is a page of the quick-code table, every tool-bar item a five-digit code.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ConfigPaths.h"
#include "FuzzConfigFolder.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "platform/FileSystem.h"

namespace {

// The public and private configuration folders, set up once; removed with the scratch folder
// when the fuzzer ends.
struct PanelFuzzSetup {
  std::string files[3];
  PanelFuzzSetup() {
    FuzzConfigFolder("fuzz_panel_settings");
    CreateDirectory(VeskConfig::GetPrivateConfigDir(), nullptr);
    files[0] = std::string(VeskConfig::GetPublicConfigDir()) + "/PanelSetting.ini";
    files[1] = std::string(VeskConfig::GetPublicConfigDir()) + "/HotKeySetting.ini";
    files[2] = std::string(VeskConfig::GetPrivateConfigDir()) + "/ToolBarMenu.ini";
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PanelFuzzSetup setup;
  if (size == 0) return 0;
  const int which = data[0] % 3;
  if (!WriteFuzzScratchFile(setup.files[which].c_str(), data + 1, size - 1)) return 0;
  if (which == 0) {
    PanelRegistry registry;
    LoadPanelSettings(registry, false);
    for (size_t i = 0; i < registry.GetPageCount(); ++i) {
      const PanelPage* page = registry.GetPage(i);
      if (!page || !IsQuickCodeInRange(page->quickCode) || page->pageText.IsEmpty()) std::abort();
      std::deque<PanelPageItem> siblings;
      registry.GetCodeList(page->quickCode, siblings);
    }
  } else if (which == 1) {
    // Made once: building the quick-code tables is most of an input's time. Each input starts
    // from no rotations, and a file that loads replaces them all.
    static PanelCommandTable table([] {
      PanelSwitches on;
      on.afterHoursWebPanel = on.hkPanel = on.otrPage = on.foOtrPage = true;
      return on;
    }());
    table.SetRotationCodes({});
    table.RebuildFunctionKeyPanels();
    LoadHotKeySettings(table);
    for (int g = 1; g <= 12; ++g)
      if (const PanelRotation* rotation = table.GetRotation(FunctionKeyGroupCommand(g)))
        for (const RotationItem& item : rotation->items) {
          CString code;
          if (!table.FindQuickCode(item.panel, code)) std::abort();
        }
  } else {
    PanelRegistry registry;
    registry.LoadToolBarMenu();
    for (const ToolBarItem& item : registry.GetToolBarItems())
      if (item.quickCode < 0 || item.quickCode > 99999) std::abort();
  }
  std::remove(setup.files[which].c_str());
  return 0;
}
