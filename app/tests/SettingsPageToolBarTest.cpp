// The tool-bar page of the settings sheet: the start-panel edits as the user types into them,
// the screens the monitors allow, the defaults, and OK writing "ToolBarMenu.ini" whole, the
// registry reading it again and both frames' tool bars rebuilt after the sheet has closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CKorvixApp.h"
#include "CKorvixMainFrame.h"
#include "CToolBarMenuSetup.h"
#include "CUserSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "PanelViewMessages.h"
#include "KorvixSettingsSheet.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "SettingsPageTestSupport.h"
#include "TestSupport.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Monitors.h"
#include "platform/PropertySheet.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using VeskConfig::CUserSetting;

class SettingsPageToolBarTestApp : public CKorvixApp {
 public:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && nID == ID_KORVIX_TOOLBAR_CHANGED) notices.push_back(IsHoldingCommands() ? "held" : "carried out");
    return CKorvixApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  std::vector<std::string> notices;
};

// A page whose one web code stands in for the links the command table may hold.
class SettingsPageToolBarWebPage : public CToolBarMenuSetup {
 protected:
  bool OpensWebAddress(int code) const override { return code == 10201; }
};

class SettingsPageToolBarTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(KorvixTest::PrepareSettingsConfiguration(PathIn("App"), "S113"));
    ASSERT_NO_FATAL_FAILURE(VeskTest::PrivateConfigFile("ToolBarMenu.ini", toolBarFile));
    CUserSetting::Instance().ResetToStart();
    ASSERT_TRUE(GetPanelRegistry()->LoadDefaultToolBar());
    CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
    pooled = pool.Initialize() == 1;
    ASSERT_TRUE(pool.IsInitialized());
    Platform::SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true, "one"}});
    for (int i = 0; i < 2; ++i) {
      auto* made = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
      ASSERT_TRUE(made->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
      frames.push_back(made);
    }
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    for (CKorvixMainFrame* frame : frames)
      if (::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    Platform::SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true, "one"}});
    CUserSetting::Instance().ResetToStart();
    GetPanelRegistry()->LoadDefaultToolBar();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    pooled = false;
    VeskTest::TempDirTest::TearDown();
  }
  bool pooled = false;
  void RunWithPage(const std::function<void(CToolBarMenuSetup&)>& work, INT_PTR close = IDOK) {
    KorvixTest::RunWithSettingsPage(*frames[0], ID_KORVIX_SETTINGS_TOOLBAR, work, close,
                                    "the command opens the tool-bar page");
  }
  static CString Text(CWnd& page, UINT id) {
    CString text;
    page.GetDlgItemText(static_cast<int>(id), text);
    return text;
  }
  static void Click(CWnd& page, UINT id) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
  }
  // Typed into the edit as a user types: the keys pass the page on their way.
  static void Type(CWnd& page, UINT id, const char* text) {
    page.GetDlgItem(static_cast<int>(id))->SetFocus();
    Platform::SendTextInput(text);
    Platform::PumpUntilIdle();
  }
  static void PressKey(CWnd& page, UINT id, UINT key) {
    page.GetDlgItem(static_cast<int>(id))->SetFocus();
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
    Platform::PumpUntilIdle();
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const Platform::MessageBoxRecord& box : Platform::MessageBoxLog()) out.emplace_back(box.text.GetString());
    return out;
  }
  static std::vector<int> ListCodes(CToolBarMenuSetup& page) {
    std::vector<int> out;
    CString entry;
    for (int i = 0; i < page.GetList().GetCount(); ++i) {
      page.GetList().GetText(i, entry);
      out.push_back(std::atoi(entry.Left(5).GetString()));
    }
    return out;
  }
  static std::vector<int> RegistryCodes() {
    std::vector<int> out;
    for (const ToolBarItem& item : GetPanelRegistry()->GetToolBarItems()) out.push_back(item.quickCode);
    return out;
  }
  static std::vector<int> DefaultCodes() {
    std::vector<ToolBarItem> items;
    GetPanelRegistry()->GetDefaultToolBarItems(items);
    std::vector<int> out;
    for (const ToolBarItem& item : items) out.push_back(item.quickCode);
    return out;
  }
  // What the registry keeps of a list it reads back: the codes the switches allow.
  static std::vector<int> Enabled(const std::vector<int>& codes) {
    std::vector<int> out;
    for (int code : codes)
      if (IsQuickCodeEnabled(static_cast<unsigned>(code))) out.push_back(code);
    return out;
  }
  std::vector<int> BarCodes(int frame) const {
    std::vector<int> out;
    for (int i = 0; i < frames[static_cast<size_t>(frame)]->GetToolBar().GetCount(); ++i)
      out.push_back(static_cast<int>(frames[static_cast<size_t>(frame)]->GetToolBar().GetItemID(i)));
    return out;
  }
  // The stored start values the page shows unchanged: leaving it then marks nothing.
  static void StoreWhatThePageShows() {
    CUserSetting& user = CUserSetting::Instance();
    user.SetInt(1030101, "UserDefaultPanelID", "AP");
    const std::vector<ToolBarItem>& items = GetPanelRegistry()->GetToolBarItems();
    for (int i = 0; i < 4; ++i) {
      CString key;
      key.Format("UserDefaultPanelID_%d", i + 1);
      const int code = items[static_cast<size_t>(i)].quickCode;
      user.SetInt(code == 10301 ? 1030101 : code, key, "AP");
    }
  }

  SettingsPageToolBarTestApp app;
  std::vector<CKorvixMainFrame*> frames;
  std::string toolBarFile;
};

TEST_F(SettingsPageToolBarTest, TheFavouritesCodeTypedIsCompletedOnceAndBackspaceDoesNotCompleteItAgain) {
  RunWithPage(
      [&](CToolBarMenuSetup& page) {
        EXPECT_EQ(std::string(Text(page, CToolBarMenuSetup::IDC_SINGLE_EDIT).GetString()), "10301-01") << "the stored 10301";
        page.SetDlgItemText(CToolBarMenuSetup::IDC_SINGLE_EDIT, "");
        Type(page, CToolBarMenuSetup::IDC_SINGLE_EDIT, "10301");
        EXPECT_EQ(std::string(Text(page, CToolBarMenuSetup::IDC_SINGLE_EDIT).GetString()), "10301-01");
        DWORD start = 0, end = 0;
        page.SendDlgItemMessage(CToolBarMenuSetup::IDC_SINGLE_EDIT, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 8u);
        EXPECT_EQ(end, 8u);
        EXPECT_FALSE(page.GetLabelText(0).IsEmpty());
        for (int i = 0; i < 3; ++i) PressKey(page, CToolBarMenuSetup::IDC_SINGLE_EDIT, VK_BACK);
        EXPECT_EQ(std::string(Text(page, CToolBarMenuSetup::IDC_SINGLE_EDIT).GetString()), "10301");
        EXPECT_TRUE(Messages().empty());
      },
      IDCANCEL);
}

TEST_F(SettingsPageToolBarTest, AnUnknownCodeAndAGroupOutOfRangeAreRefusedWithTheirMessages) {
  RunWithPage(
      [&](CToolBarMenuSetup& page) {
        page.SetDlgItemText(CToolBarMenuSetup::IDC_SINGLE_EDIT, "");
        Type(page, CToolBarMenuSetup::IDC_SINGLE_EDIT, "10136");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"無此頁面號碼,請重新輸入!"}));
        EXPECT_TRUE(page.GetLabelText(0).IsEmpty());
        for (const char* group : {"10301-13", "10301-00"}) {
          Platform::ClearMessageBoxLog();
          page.SetDlgItemText(CToolBarMenuSetup::IDC_SINGLE_EDIT, group);
          EXPECT_EQ(Messages(), (std::vector<std::string>{"無此自選股群組,請重新輸入!"})) << group;
          EXPECT_EQ(std::string(Text(page, CToolBarMenuSetup::IDC_SINGLE_EDIT).GetString()), "10301-01") << group;
        }
      },
      IDCANCEL);
}

// OK stores the screen mode and the Ctrl+N switch as the user left them, and as the start panel the
// last one typed that the catalogue knows: a code it does not know changes only the label.
TEST_F(SettingsPageToolBarTest, OkStoresTheModeTheSwitchAndTheLastKnownStartPanel) {
  CUserSetting& user = CUserSetting::Instance();
  user.SetInt(0, "MultiFrames", "AP");
  user.SetInt(0, "UserDisableCtrlN", "AP");
  user.SetInt(10101, "UserDefaultPanelID", "AP");
  RunWithPage([&](CToolBarMenuSetup& page) {
    page.CheckDlgButton(CToolBarMenuSetup::IDC_DISABLE_CTRL_N, BST_CHECKED);
    Click(page, CToolBarMenuSetup::IDC_DISABLE_CTRL_N);
    // A known panel typed first, then one the catalogue does not know: the label is emptied.
    page.SetDlgItemText(CToolBarMenuSetup::IDC_SINGLE_EDIT, "");
    Type(page, CToolBarMenuSetup::IDC_SINGLE_EDIT, "10201");
    EXPECT_FALSE(page.GetLabelText(0).IsEmpty());
    page.SetDlgItemText(CToolBarMenuSetup::IDC_SINGLE_EDIT, "");
    Type(page, CToolBarMenuSetup::IDC_SINGLE_EDIT, "10136");
    EXPECT_TRUE(page.GetLabelText(0).IsEmpty());
    page.CheckRadioButton(CToolBarMenuSetup::IDC_SINGLE, CToolBarMenuSetup::IDC_MULTI, CToolBarMenuSetup::IDC_MULTI);
    Click(page, CToolBarMenuSetup::IDC_MULTI);
  });
  EXPECT_EQ(user.GetInt("MultiFrames", -1, "AP"), 1);
  EXPECT_EQ(user.GetInt("UserDisableCtrlN", -1, "AP"), 1);
  EXPECT_EQ(user.GetInt("UserDefaultPanelID", -1, "AP"), 10201);
}

TEST_F(SettingsPageToolBarTest, ACodeThatOpensAWebAddressIsRefusedAndEmptied) {
  SettingsPageToolBarWebPage page;
  CPropertySheet sheet("設定");
  sheet.AddPage(&page);
  bool done = false;
  Platform::SetDialogHandler([&](HWND hwnd) {
    if (done) return;
    done = true;
    page.SetDlgItemText(CToolBarMenuSetup::IDC_SINGLE_EDIT, "");
    Type(page, CToolBarMenuSetup::IDC_SINGLE_EDIT, "10201");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"不提供URL網頁的設定,請重新輸入!"}));
    EXPECT_TRUE(Text(page, CToolBarMenuSetup::IDC_SINGLE_EDIT).IsEmpty());
    // Nor is it offered in the tree.
    const std::function<bool(HTREEITEM)> has = [&](HTREEITEM item) {
      for (; item; item = page.GetTree().GetNextSiblingItem(item))
        if (page.GetTree().GetItemText(item).Left(6) == "10201 " || has(page.GetTree().GetChildItem(item))) return true;
      return false;
    };
    EXPECT_FALSE(has(page.GetTree().GetRootItem()));
    ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
  });
  sheet.DoModal();
  Platform::SetDialogHandler(nullptr);
  EXPECT_TRUE(done);
}

TEST_F(SettingsPageToolBarTest, WithTwoMonitorsOnlyTheFirstTwoScreensCanBeSet) {
  Platform::SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true, "one"},
                               {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, false, "two"}});
  RunWithPage(
      [&](CToolBarMenuSetup& page) {
        page.CheckRadioButton(CToolBarMenuSetup::IDC_SINGLE, CToolBarMenuSetup::IDC_MULTI, CToolBarMenuSetup::IDC_MULTI);
        Click(page, CToolBarMenuSetup::IDC_MULTI);
        std::vector<bool> enabled;
        for (int edit = 0; edit < 5; ++edit) enabled.push_back(page.GetDlgItem(static_cast<int>(CToolBarMenuSetup::EditId(edit)))->IsWindowEnabled());
        EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, false, false}));
      },
      IDCANCEL);
}

TEST_F(SettingsPageToolBarTest, DefaultsSetEveryStartEditAndTheRegistrysListAndOkRebuildsBothToolBarsAfterTheSheet) {
  VeskTest::WriteFile(toolBarFile, "10101\r\n10201\r\n");
  ASSERT_TRUE(GetPanelRegistry()->LoadToolBarMenu());
  for (CKorvixMainFrame* frame : frames) frame->SendMessage(WM_KORVIX_TOOLBAR_CHANGED, 0, 0);
  ASSERT_EQ(BarCodes(0), (std::vector<int>{10101, 10201}));
  RunWithPage([&](CToolBarMenuSetup& page) {
    page.SetDlgItemText(CToolBarMenuSetup::EditId(2), "10201");
    Click(page, CToolBarMenuSetup::IDC_DEFAULTS);
    for (int edit = 0; edit < 5; ++edit)
      EXPECT_EQ(std::string(Text(page, CToolBarMenuSetup::EditId(edit)).GetString()), "10301-01") << edit;
    EXPECT_EQ(ListCodes(page), DefaultCodes());
    EXPECT_EQ(BarCodes(1), (std::vector<int>{10101, 10201})) << "nothing before OK";
  });
  std::string written;
  for (int code : DefaultCodes()) written += std::to_string(code) + "\r\n";
  EXPECT_EQ(VeskTest::ReadFile(toolBarFile), written);
  EXPECT_EQ(RegistryCodes(), Enabled(DefaultCodes()));
  EXPECT_EQ(BarCodes(0), Enabled(DefaultCodes()));
  EXPECT_EQ(BarCodes(1), Enabled(DefaultCodes()));
  EXPECT_EQ(app.notices, (std::vector<std::string>{"held", "carried out"}));
  EXPECT_EQ(CUserSetting::Instance().GetInt("UserDefaultPanelID_2", 0, "AP"), 1030101);
}

TEST_F(SettingsPageToolBarTest, RemovingEveryEntryWritesAnEmptyFileAndEmptiesTheBars) {
  RunWithPage([&](CToolBarMenuSetup& page) {
    while (page.GetList().GetCount() > 0) {
      page.GetList().SetCurSel(0);
      page.SendMessage(WM_COMMAND, CToolBarMenuSetup::ID_REMOVE_ENTRY, 0);
    }
  });
  ASSERT_TRUE(std::filesystem::exists(toolBarFile));
  EXPECT_EQ(VeskTest::ReadFile(toolBarFile), "");
  EXPECT_TRUE(RegistryCodes().empty());
  EXPECT_EQ(frames[1]->GetToolBar().GetCount(), 0);
}

TEST_F(SettingsPageToolBarTest, OkUntouchedStoresNothingAndAChangedOrderAloneIsStored) {
  StoreWhatThePageShows();
  RunWithPage([](CToolBarMenuSetup& page) { EXPECT_FALSE(page.IsPageChanged()); });
  EXPECT_FALSE(std::filesystem::exists(toolBarFile));
  EXPECT_TRUE(app.notices.empty());
  const std::vector<int> before = RegistryCodes();
  ASSERT_GE(before.size(), 2u);
  RunWithPage([](CToolBarMenuSetup& page) {
    // The second entry dragged to the top.
    CString second;
    page.GetList().GetText(1, second);
    page.GetList().DeleteString(1);
    page.GetList().InsertString(0, second);
  });
  std::vector<int> reordered = before;
  std::swap(reordered[0], reordered[1]);
  EXPECT_EQ(RegistryCodes(), Enabled(reordered));
  std::string expected;
  for (int code : reordered) expected += std::to_string(code) + "\r\n";
  EXPECT_EQ(VeskTest::ReadFile(toolBarFile), expected);
}

TEST_F(SettingsPageToolBarTest, ALeafAlreadyInTheListIsNotDraggedAgain) {
  RunWithPage(
      [&](CToolBarMenuSetup& page) {
        CString first;
        page.GetList().GetText(0, first);
        HTREEITEM found = nullptr;
        const std::function<void(HTREEITEM)> find = [&](HTREEITEM item) {
          for (; item && !found; item = page.GetTree().GetNextSiblingItem(item)) {
            if (page.GetTree().GetItemText(item) == first && !page.GetTree().ItemHasChildren(item)) found = item;
            find(page.GetTree().GetChildItem(item));
          }
        };
        find(page.GetTree().GetRootItem());
        ASSERT_NE(found, nullptr) << first.GetString();
        const int count = page.GetList().GetCount();
        EXPECT_FALSE(page.BeginDragOfItem(found));
        EXPECT_EQ(page.GetList().GetCount(), count);
      },
      IDCANCEL);
}

TEST_F(SettingsPageToolBarTest, AFailedWriteLeavesThePreviousFileWholeAndTheRegistryAsItWas) {
  VeskTest::WriteFile(toolBarFile, "10101\r\n10201\r\n");
  ASSERT_TRUE(GetPanelRegistry()->LoadToolBarMenu());
  {
    KorvixTest::SettingsPageLockedFolder locked(std::filesystem::path(toolBarFile).parent_path().string());
    if (!locked.Locked()) GTEST_SKIP() << "the folder cannot be made read-only here";
    RunWithPage([&](CToolBarMenuSetup& page) { Click(page, CToolBarMenuSetup::IDC_DEFAULTS); });
  }
  EXPECT_EQ(VeskTest::ReadFile(toolBarFile), "10101\r\n10201\r\n");
  EXPECT_FALSE(KorvixTest::SettingsPageLockedFolder::HoldsTemporaries(std::filesystem::path(toolBarFile).parent_path().string()));
  EXPECT_EQ(RegistryCodes(), (std::vector<int>{10101, 10201}));
  // The bars are still asked to rebuild, from the registry's list as it stands.
  EXPECT_EQ(app.notices, (std::vector<std::string>{"held", "carried out"}));
  EXPECT_EQ(BarCodes(0), (std::vector<int>{10101, 10201}));
}

}  // namespace
