#include "KorvixAppTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "CKorvixMainFrame.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "TestSupport.h"
#include "ConfigPaths.h"
#include "platform/FileSystem.h"
#include "platform/TestUi.h"

namespace KorvixTest {

bool InstallPublicConfiguration(const std::string& appDir) {
  const std::string etc = appDir + "/etc";
  std::error_code error;
  std::filesystem::create_directories(etc, error);
  if (error) return false;
  // The installation's folder: it holds what the build makes (the phonetic tables) besides the
  // sources' files.
  std::filesystem::copy(Platform::ResourcesDir() + "/etc", etc,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        error);
  return !error && VeskConfig::SetPublicDir(appDir.c_str());
}

int MakeMarketFiles(const std::string& folder, const std::vector<std::string>& options) {
  std::vector<std::string> argv = {VeskTest::Python(), VeskTest::FixturePath("quote_peer") + "/market_gen.py", "files",
                                   folder};
  argv.insert(argv.end(), options.begin(), options.end());
  return VeskTest::RunTool(argv);
}

bool WritePhoneticKeyFiles(const std::string& keys, const std::string& characters) {
  CString folder;
  if (!VeskConfig::GetPublicTemplateFilePath(folder, "Vesk\\KeyMaping")) return false;
  std::string path = folder.GetString();
  for (char& c : path)
    if (c == '\\') c = '/';
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) return false;
  VeskTest::WriteFile(path + "/EnToPhon.chs", keys);
  VeskTest::WriteFile(path + "/Phone.chs", characters);
  return true;
}

bool LoadProgramPanelTables() {
  static const bool loaded = LoadPanelSettings() && LoadHotKeySettings();
  if (!loaded) return false;
  // The codes follow the switches as they are now, not as an earlier case left the tables.
  PanelCommandTable::Instance().RebuildQuickCodes();
  PanelCommandTable::Instance().RebuildFunctionKeyPanels();
  // The tool bar's icons in this case's installation, not in the first case's, whose folder is
  // gone (each missing icon looked for through the temporary folders' parent).
  GetPanelRegistry()->LoadToolBarMenu();
  return true;
}

const std::vector<std::string>& PlaceholderPages() {
  // The catalogue rows whose pages are not built yet, by the class name they give (none now: a
  // row added before its page is named here until the page lands).
  static const std::vector<std::string> pages = {};
  return pages;
}

bool OpensAsPlaceholder(const char* className) {
  for (const std::string& page : PlaceholderPages())
    if (page == className) return true;
  return false;
}

bool PressThroughFrame(CKorvixMainFrame& frame, UINT key, std::initializer_list<UINT> modifiers) {
  bool alt = false;
  for (UINT modifier : modifiers) {
    Platform::SendKeyInput(modifier, true);
    alt = alt || modifier == VK_MENU;
  }
  Platform::PumpUntilIdle();
  MSG down{frame.GetPaneView()->GetSafeHwnd(), static_cast<UINT>(alt ? WM_SYSKEYDOWN : WM_KEYDOWN), key, 0, 0, {0, 0}};
  const bool taken = frame.PreTranslateMessage(&down) != FALSE;
  for (UINT modifier : modifiers) Platform::SendKeyInput(modifier, false);
  Platform::PumpUntilIdle();
  return taken;
}

void RetakeQuickCodes(CKorvixMainFrame& frame) {
  PanelCommandTable::Instance().RebuildQuickCodes();
  frame.RegisterTypedCommands();
}

void OpenProgramFrame(CKorvixMainFrame*& frame) {
  PanelCommandTable::Instance().RebuildQuickCodes();
  ASSERT_TRUE(LoadHotKeySettings());
  frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
  ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
}

void ExpectTypedPageOfKeyThree(CKorvixMainFrame& frame, PanelId typed, const std::vector<std::string>& panelLog) {
  EXPECT_EQ(frame.GetPanePanel(), typed);
  ASSERT_EQ(panelLog.size(), 1u);
  EXPECT_EQ(panelLog[0], std::string(" 開啟[ ") + GetPanelRegistry()->FindPanel(typed)->title.GetString() + " ]");
  const PanelRotation* rotation = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(3));
  ASSERT_NE(rotation, nullptr);
  EXPECT_EQ(rotation->current, typed);
}

}  // namespace KorvixTest
