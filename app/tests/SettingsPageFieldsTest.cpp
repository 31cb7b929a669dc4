// The two field-set pages of the settings sheet: the F7 page's markets, defaults, limit and
// top-up, the warrant page's five fields, the list moves, and every OK rewriting its file whole
// and announcing it to every frame after the sheet has closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CF7FieldSetupPages.h"
#include "CKorvixApp.h"
#include "CKorvixMainFrame.h"
#include "CVeskFieldFactory.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "PanelViewMessages.h"
#include "KorvixSettingsSheet.h"
#include "SettingsPageTestSupport.h"
#include "TestSupport.h"
#include "VeskFieldsClass.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/PropertySheet.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using SettingsPageFieldType = CVeskFieldsClass::enumFieldType;

// The field notices the application got, "held" while the sheet was open.
class SettingsPageFieldsTestApp : public CKorvixApp {
 public:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && (nID == ID_KORVIX_F7_FIELD_CHANGED || nID == ID_KORVIX_F7W_FIELD_CHANGED))
      notices.push_back(std::string(nID == ID_KORVIX_F7_FIELD_CHANGED ? "f7 " : "f7w ") +
                        (IsHoldingCommands() ? "held" : "carried out"));
    return CKorvixApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  std::vector<std::string> notices;
};

CString SettingsPageFieldsCaption(SettingsPageFieldType type) { return CVeskFieldFactory::GetFieldColumnName(static_cast<int32_t>(type)); }

std::vector<std::string> SettingsPageFieldsTexts(CListBox& list) {
  std::vector<std::string> out;
  CString text;
  for (int i = 0; i < list.GetCount(); ++i) {
    list.GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

std::string SettingsPageFieldsKey(const std::vector<SettingsPageFieldType>& fields) {
  CString text;
  CVeskFieldsClass::ComposeSavingString(fields, text);
  return text.GetString();
}

class SettingsPageFieldsTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(KorvixTest::PrepareSettingsConfiguration(PathIn("App"), "S122"));
    ASSERT_NO_FATAL_FAILURE(VeskTest::PrivateConfigFile("F7FieldUserSet.ini", userFile));
    ASSERT_NO_FATAL_FAILURE(VeskTest::PrivateConfigFile("F7WFieldUserSet.ini", warrantFile));
    CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
    pooled = pool.Initialize() == 1;
    ASSERT_TRUE(pool.IsInitialized());
    frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    VeskTest::TempDirTest::TearDown();
  }
  bool pooled = false;
  template <class Page>
  void RunWithPage(UINT command, const std::function<void(Page&)>& work, INT_PTR close = IDOK) {
    KorvixTest::RunWithSettingsPage(*frame, command, work, close, "the command opens its field page");
  }
  static void Click(CWnd& page, UINT id) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
  }
  // A left press on the list, through the message loop as a user's click comes.
  static void PressOn(CListBox& list) {
    ::PostMessage(list.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::PostMessage(list.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Platform::PumpUntilIdle();
  }
  static void SelectOnly(CListBox& list, std::initializer_list<int> items) {
    list.SetSel(-1, FALSE);
    for (int item : items) list.SetSel(item, TRUE);
  }
  static void ChooseMarket(CF7FieldSetupPage& page, int market) {
    page.SendDlgItemMessage(CF7FieldSetupPage::IDC_MARKET, CB_SETCURSEL, static_cast<WPARAM>(market), 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CF7FieldSetupPage::IDC_MARKET, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(CF7FieldSetupPage::IDC_MARKET)->GetSafeHwnd()));
  }
  static std::vector<SettingsPageFieldType> FirstCandidates(size_t n) {
    const auto& all = CF7FieldSetupPage::Candidates();
    return {all.begin(), all.begin() + static_cast<long>(n)};
  }
  void WriteUserFile(const std::string& text) const { VeskTest::WriteFile(userFile, text); }
  std::string UserKey(const char* section) const {
    CVeskSetting file;
    if (!file.LoadFile(userFile.c_str())) return "(no file)";
    return file.QueryString(section, "FIELDKEY", "(none)");
  }
  // The defaults the installation ships for one market.
  std::string ShippedKey(const char* section) const {
    CString path;
    VeskConfig::GetPublicConfigFilePath(path, "F7FieldDefault.ini");
    CVeskSetting file;
    if (!file.LoadFile(path)) return "(no file)";
    return file.QueryString(section, "FIELDKEY", "(none)");
  }

  SettingsPageFieldsTestApp app;
  CKorvixMainFrame* frame = nullptr;
  std::string userFile;
  std::string warrantFile;
};

TEST_F(SettingsPageFieldsTest, AMarketWithoutItsUserSectionShowsAndWritesItsDefaultsAndAShortChoiceIsToppedUp) {
  const std::vector<SettingsPageFieldType> three = {0x00020000, 0x00030000, 0x001AFFFF};
  WriteUserFile("[DEFAULT]\nFIELDKEY=" + SettingsPageFieldsKey(three) + "\n");
  RunWithPage<CF7FieldSetupPage>(ID_KORVIX_SETTINGS_F7_FIELD, [&](CF7FieldSetupPage& page) {
    EXPECT_EQ(SettingsPageFieldsTexts(page.ChosenList()),
              (std::vector<std::string>{"成交價", "成交量", SettingsPageFieldsCaption(0x001AFFFF).GetString()}));
    EXPECT_EQ(page.AvailableList().GetCount(), 27);
    EXPECT_EQ(std::string(page.GetCountText().GetString()), "3/12");
    // The index market has no user section: its shipped defaults, with its own count.
    ChooseMarket(page, 2);
    EXPECT_EQ(page.ChosenList().GetCount(), 8);
    EXPECT_EQ(std::string(page.GetCountText().GetString()), "8/8");
  });
  // Every market written; the short choice topped up with the head of the available list.
  std::vector<SettingsPageFieldType> topped = three;
  for (SettingsPageFieldType type : CF7FieldSetupPage::Candidates())
    if (topped.size() < 12 && std::find(three.begin(), three.end(), type) == three.end()) topped.push_back(type);
  EXPECT_EQ(UserKey("DEFAULT"), SettingsPageFieldsKey(topped));
  EXPECT_EQ(UserKey("INDEX"), ShippedKey("INDEX"));
  for (const CF7FieldSetupPage::Market& market : CF7FieldSetupPage::kMarkets)
    EXPECT_NE(UserKey(market.section), "(none)") << market.section;
  EXPECT_EQ(app.notices, (std::vector<std::string>{"f7 held", "f7 carried out"}));
}

TEST_F(SettingsPageFieldsTest, AddingBeyondTheCountShowsTheLimitAndMovesNothing) {
  WriteUserFile("[DEFAULT]\nFIELDKEY=" + SettingsPageFieldsKey(FirstCandidates(11)) + "\n");
  RunWithPage<CF7FieldSetupPage>(ID_KORVIX_SETTINGS_F7_FIELD, [&](CF7FieldSetupPage& page) {
    ASSERT_EQ(page.ChosenList().GetCount(), 11);
    SelectOnly(page.AvailableList(), {0, 1});
    Click(page, CF7FieldSetupPage::IDC_ADD);
    EXPECT_EQ(std::string(page.GetCountText().GetString()), "超過限制 11/12");
    EXPECT_EQ(page.ChosenList().GetCount(), 11);
    EXPECT_EQ(page.AvailableList().GetCount(), 19);
    // One fits.
    SelectOnly(page.AvailableList(), {1});
    const std::string second = SettingsPageFieldsTexts(page.AvailableList())[1];
    Click(page, CF7FieldSetupPage::IDC_ADD);
    EXPECT_EQ(std::string(page.GetCountText().GetString()), "12/12");
    EXPECT_EQ(SettingsPageFieldsTexts(page.ChosenList()).back(), second);
  });
}

TEST_F(SettingsPageFieldsTest, RemoveAndMovesActOnlyAfterAPressInTheChosenListAndStopAtTheEnds) {
  WriteUserFile("[DEFAULT]\nFIELDKEY=" + SettingsPageFieldsKey(FirstCandidates(4)) + "\n");
  RunWithPage<CF7FieldSetupPage>(
      ID_KORVIX_SETTINGS_F7_FIELD,
      [&](CF7FieldSetupPage& page) {
        const std::vector<std::string> start = SettingsPageFieldsTexts(page.ChosenList());
        ASSERT_EQ(start.size(), 4u);
        // The last press went to the available list, which also cleared the chosen selection.
        PressOn(page.AvailableList());
        SelectOnly(page.ChosenList(), {1});
        Click(page, CF7FieldSetupPage::IDC_REMOVE);
        Click(page, CF7FieldSetupPage::IDC_UP);
        EXPECT_EQ(SettingsPageFieldsTexts(page.ChosenList()), start);
        PressOn(page.ChosenList());
        SelectOnly(page.ChosenList(), {0, 2});
        Click(page, CF7FieldSetupPage::IDC_UP);
        EXPECT_EQ(SettingsPageFieldsTexts(page.ChosenList()), start) << "the first entry stops the walk";
        SelectOnly(page.ChosenList(), {1, 2});
        Click(page, CF7FieldSetupPage::IDC_DOWN);
        EXPECT_EQ(SettingsPageFieldsTexts(page.ChosenList()),
                  (std::vector<std::string>{start[0], start[3], start[1], start[2]}));
        EXPECT_TRUE(page.ChosenList().GetSel(2) > 0 && page.ChosenList().GetSel(3) > 0) << "the selection moves along";
        SelectOnly(page.ChosenList(), {0});
        Click(page, CF7FieldSetupPage::IDC_REMOVE);
        EXPECT_EQ(page.ChosenList().GetCount(), 3);
        EXPECT_EQ(SettingsPageFieldsTexts(page.AvailableList()).back(), start[0]);
        Click(page, CF7FieldSetupPage::IDC_DEFAULTS);
        EXPECT_EQ(std::string(page.GetCountText().GetString()), "12/12");
      },
      IDCANCEL);
  EXPECT_EQ(UserKey("DEFAULT"), SettingsPageFieldsKey(FirstCandidates(4))) << "Cancel writes nothing";
  EXPECT_TRUE(app.notices.empty());
}

TEST_F(SettingsPageFieldsTest, OkWithoutAChangeStillRewritesTheFileWholeAndAnnounces) {
  WriteUserFile("; old\n[OLD]\nFIELDKEY=x;\n");
  RunWithPage<CF7FieldSetupPage>(ID_KORVIX_SETTINGS_F7_FIELD, [](CF7FieldSetupPage&) {});
  CVeskSetting file;
  ASSERT_TRUE(file.LoadFile(userFile.c_str()));
  EXPECT_FALSE(file.IsExist("OLD")) << "replaced, not merged";
  EXPECT_EQ(UserKey("DEFAULT"), ShippedKey("DEFAULT"));
  EXPECT_EQ(UserKey("SH"), ShippedKey("SH"));
  EXPECT_EQ(app.notices, (std::vector<std::string>{"f7 held", "f7 carried out"}));
}

TEST_F(SettingsPageFieldsTest, AFailedWriteLeavesThePreviousFileWhole) {
  const std::string before = "[DEFAULT]\nFIELDKEY=" + SettingsPageFieldsKey(FirstCandidates(12)) + "\n";
  WriteUserFile(before);
  const std::string warrantBefore = "[SECTION]\nFIELDKEY=" + SettingsPageFieldsKey(CF7WFieldSetupPage::Defaults()) + "\n";
  VeskTest::WriteFile(warrantFile, warrantBefore);
  {
    KorvixTest::SettingsPageLockedFolder locked(std::filesystem::path(userFile).parent_path().string());
    if (!locked.Locked()) GTEST_SKIP() << "the folder cannot be made read-only here";
    RunWithPage<CF7FieldSetupPage>(ID_KORVIX_SETTINGS_F7_FIELD, [&](CF7FieldSetupPage& page) {
      PressOn(page.ChosenList());
      SelectOnly(page.ChosenList(), {0});
      Click(page, CF7FieldSetupPage::IDC_REMOVE);
    });
    RunWithPage<CF7WFieldSetupPage>(ID_KORVIX_SETTINGS_F7W_FIELD, [&](CF7WFieldSetupPage& page) {
      PressOn(page.ChosenList());
      SelectOnly(page.ChosenList(), {0});
      Click(page, CF7WFieldSetupPage::IDC_REMOVE);
    });
  }
  EXPECT_EQ(VeskTest::ReadFile(userFile), before);
  EXPECT_EQ(VeskTest::ReadFile(warrantFile), warrantBefore);
  EXPECT_FALSE(KorvixTest::SettingsPageLockedFolder::HoldsTemporaries(std::filesystem::path(userFile).parent_path().string()));
}

TEST_F(SettingsPageFieldsTest, TheWarrantPageTakesFiveFieldsAndTopsAnEmptyChoiceUpFromTheAvailableList) {
  const std::vector<SettingsPageFieldType> four = {0x0009FFFF, 0x0012FFFF, 0x000FFFFF, 0x0010FFFF};
  VeskTest::WriteFile(warrantFile, "[SECTION]\nFIELDKEY=" + SettingsPageFieldsKey(four) + "\n");
  RunWithPage<CF7WFieldSetupPage>(ID_KORVIX_SETTINGS_F7W_FIELD, [&](CF7WFieldSetupPage& page) {
    EXPECT_EQ(page.AvailableList().GetCount(), 28);
    EXPECT_EQ(std::string(page.GetCountText().GetString()), "4/5");
    SelectOnly(page.AvailableList(), {0, 1});
    Click(page, CF7WFieldSetupPage::IDC_ADD);
    EXPECT_EQ(std::string(page.GetCountText().GetString()), "超過限制 4/5");
    EXPECT_EQ(page.ChosenList().GetCount(), 4);
    PressOn(page.ChosenList());
    SelectOnly(page.ChosenList(), {0, 1, 2, 3});
    Click(page, CF7WFieldSetupPage::IDC_REMOVE);
    EXPECT_EQ(page.ChosenList().GetCount(), 0);
  });
  // The removed fields went to the end of the available list, so the head is the candidates'.
  CVeskSetting file;
  ASSERT_TRUE(file.LoadFile(warrantFile.c_str()));
  EXPECT_EQ(std::string(file.QueryString("SECTION", "FIELDKEY", "")), SettingsPageFieldsKey(FirstCandidates(5)));
  EXPECT_EQ(app.notices, (std::vector<std::string>{"f7w held", "f7w carried out"}));
}

TEST_F(SettingsPageFieldsTest, AWarrantKeyThatCannotBeReadShowsTheDefaultsAndOkStoresThem) {
  VeskTest::WriteFile(warrantFile, "[SECTION]\nFIELDKEY=garbage\n");
  RunWithPage<CF7WFieldSetupPage>(ID_KORVIX_SETTINGS_F7W_FIELD, [&](CF7WFieldSetupPage& page) {
    std::vector<std::string> defaults;
    for (SettingsPageFieldType type : CF7WFieldSetupPage::Defaults()) defaults.emplace_back(SettingsPageFieldsCaption(type).GetString());
    EXPECT_EQ(SettingsPageFieldsTexts(page.ChosenList()), defaults);
  });
  CVeskSetting file;
  ASSERT_TRUE(file.LoadFile(warrantFile.c_str()));
  EXPECT_EQ(std::string(file.QueryString("SECTION", "FIELDKEY", "")), SettingsPageFieldsKey(CF7WFieldSetupPage::Defaults()));
}

}  // namespace
