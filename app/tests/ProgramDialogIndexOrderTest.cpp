// The international index order dialog over a data library holding the two market indices and
// the international group: the default order, a saved order read back, and the default again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CKorvixApp.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroupRepository.h"
#include "ConfigPaths.h"
#include "DataHandlerDouble.h"
#include "INTSettingDlg.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "platform/Dialog.h"
#include "platform/TestUi.h"

namespace {

class ProgramDialogIndexOrder : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    session.Start();
    CVeskCommodityRepository& repo = session.Repo();
    const struct {
      EMarketType type;
      uint32_t id;
      const char* symbol;
      const char* name;
    } rows[] = {{eMarketTSEI, 1, "TSEI", "加權指數"}, {eMarketOTCI, 2, "OTCI", "櫃買指數"},
                {eMarketINT, 23 | (1 << 16), "N225", "日經"}, {eMarketINT, 23 | (2 << 16), "DINI", "道瓊工業"},
                {eMarketINT, 23 | (3 << 16), "DJI", "道瓊"}, {eMarketINT, 23 | (4 << 16), "HSI", "恆生"}};
    std::vector<uint32_t> group;
    for (const auto& row : rows) {
      ASSERT_TRUE(repo.AddCommodity(row.type, row.id, row.symbol, row.name, row.symbol, "", 2, nullptr));
      if (row.type == eMarketINT) group.push_back(row.id);
    }
    CVeskCommodityGroup* international =
        CVeskDataHolder::Instance()->GetGroupRepository()->AddMarketGroup(eMarketINT, "INT", "國際指數");
    ASSERT_NE(international, nullptr);
    international->AddCommodityIDs(static_cast<uint32_t>(group.size()), group.data());
    Saved("");
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    Saved("");
    session.Stop();
    TempDirTest::TearDown();
  }
  static void Saved(const char* order) { VeskConfig::CUserSetting::Instance().SetString(order, "INT_ORDER", "F10"); }
  static CString SavedOrder() { return VeskConfig::CUserSetting::Instance().GetString("INT_ORDER", "", "F10"); }
  // Runs the dialog; `user` acts once it waits and must end it.
  INT_PTR Run(const std::function<void(INTSettingDlg&, HWND)>& user, std::vector<CString>* listed = nullptr) {
    INTSettingDlg dialog;
    bool acted = false;
    Platform::SetDialogHandler([&](HWND hwnd) {
      if (acted) return;
      acted = true;
      if (listed) *listed = dialog.GetListedSymbols();
      user(dialog, hwnd);
    });
    const INT_PTR result = dialog.DoModal();
    Platform::SetDialogHandler(nullptr);
    return result;
  }

  CKorvixApp app;
  CDataLibSession session;
};

void IndexOrderPress(HWND dialog, UINT id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

TEST_F(ProgramDialogIndexOrder, TheDefaultOrderHasTheMarketIndicesThenTheGroupWithoutDINI) {
  std::vector<CString> listed;
  EXPECT_EQ(Run([](INTSettingDlg&, HWND hwnd) { IndexOrderPress(hwnd, IDCANCEL); }, &listed), IDCANCEL);
  EXPECT_EQ(listed, (std::vector<CString>{"TSEI", "OTCI", "N225", "DJI", "HSI"}));
  EXPECT_TRUE(SavedOrder().IsEmpty());
}

TEST_F(ProgramDialogIndexOrder, ASavedOrderSkipsLostSymbolsAndTheMissingFollowInDefaultOrder) {
  const struct {
    const char* saved;
    std::vector<CString> listed;
  } rows[] = {
      {"HSI,GONE,,N225", {"HSI", "N225", "TSEI", "OTCI", "DJI"}},
      {"DJI,  ,HSI", {"DJI", "TSEI", "OTCI", "N225", "HSI"}},
      {"DINI,OTCI", {"OTCI", "TSEI", "N225", "DJI", "HSI"}},
  };
  for (const auto& row : rows) {
    Saved(row.saved);
    std::vector<CString> listed;
    Run([](INTSettingDlg&, HWND hwnd) { IndexOrderPress(hwnd, IDCANCEL); }, &listed);
    EXPECT_EQ(listed, row.listed) << row.saved;
  }
  // Keeping stores the list's order as it stands.
  Saved("HSI");
  EXPECT_EQ(Run([](INTSettingDlg&, HWND hwnd) { IndexOrderPress(hwnd, IDOK); }), IDOK);
  EXPECT_EQ(SavedOrder(), "HSI,TSEI,OTCI,N225,DJI");
}

TEST_F(ProgramDialogIndexOrder, LoadingTheDefaultThenLeavingKeepsTheDefaultStored) {
  Saved("HSI,DJI");
  std::vector<CString> after;
  EXPECT_EQ(Run([&](INTSettingDlg& dlg, HWND hwnd) {
              IndexOrderPress(hwnd, INTSettingDlg::IDC_LOAD_DEFAULT);
              after = dlg.GetListedSymbols();
              IndexOrderPress(hwnd, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(after, (std::vector<CString>{"TSEI", "OTCI", "N225", "DJI", "HSI"}));
  EXPECT_TRUE(SavedOrder().IsEmpty());
}

}  // namespace
