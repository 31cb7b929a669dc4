// The technical-analysis settings dialog: its tree of catalogue names, the page it opens, the
// history-bar limit it stores, and "預設" followed by Cancel leaving every file alone.
#include <gtest/gtest.h>

#include "CGlobalSetting.h"
#include "CKorvixTAConfigDlg.h"
#include "CTaConfigSubDlg.h"
#include "CUserSetting.h"
#include "KorvixIndicatorCatalogue.h"
#include "KorvixTaParamTable.h"
#include "CVeskSetting.h"
#include "ProductTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/WinApp.h"

namespace {

TEST(TAConfigTree, EveryIndicatorItemHasACatalogueNameAndParameterRows) {
  const auto contents = CKorvixTAConfigDlg::TreeContents();
  ASSERT_EQ(contents.size(), 4u);
  const size_t sizes[] = {35, 22, 9, 2};
  for (size_t g = 0; g < contents.size(); ++g) {
    EXPECT_EQ(contents[g].second.size(), sizes[g]);
    for (const CString& name : contents[g].second) {
      EXPECT_FALSE(name.IsEmpty());
      std::deque<STaParamRow> rows;
      EXPECT_TRUE(KorvixTaParams::BuildRows(name, CVeskSetting(0), CVeskSetting(0), rows)) << name.GetString();
      EXPECT_FALSE(rows.empty()) << name.GetString();
    }
  }
  EXPECT_EQ(contents[1].second[4], "融資券餘額") << "the margin group's fifth item opens a page";
  EXPECT_EQ(contents[0].second[3], "MACD") << "the dialog keeps its own order";
}

class TAConfigDlgTest : public ProductFolderTest {
 protected:
  void SetUp() override {
    ProductFolderTest::SetUp();
    ASSERT_TRUE(owner.Make(CRect(0, 0, 900, 700)));
    VeskConfig::CGlobalSetting::Instance().SetTAHistoryTickNumForSetup(static_cast<VeskConfig::ETA_TICKNUM_MODE>(1000));
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    owner.DestroyWindow();
    ProductFolderTest::TearDown();
  }
  CString SelectedText(CKorvixTAConfigDlg& dlg) {
    HTREEITEM item = dlg.GetTree().GetSelectedItem();
    return item ? dlg.GetTree().GetItemText(item) : CString();
  }
  std::string Private(const std::string& relative) const {
    return std::string(VeskConfig::GetPrivateConfigDir()) + "/" + relative;
  }
  CWinApp app{"KorvixAdvCtrlTAConfigTest"};
  ButtonOwnerWnd owner;
};

TEST_F(TAConfigDlgTest, OpensOnTheNamedIndicatorOrTheKLine) {
  const struct {
    const char* name;
    const char* selected;
  } cases[] = {{"KD", "KD"}, {"", "K線"}, {"融資券餘額", "融資券餘額"}};
  for (const auto& c : cases) {
    CKorvixTAConfigDlg dlg(&owner);
    dlg.SetConfigFieldPath("TaConfig\\TaDay.ini");
    dlg.SetTaIndicatorName(c.name);
    CString selected, page;
    Platform::SetDialogHandler([&](HWND dialog) {
      selected = SelectedText(dlg);
      if (dlg.GetPage()) page = dlg.GetPage()->m_strTaName;
      ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(page, c.selected);
  }
}

TEST_F(TAConfigDlgTest, GroupSelectsItsFirstItemAndAnUnknownNameSelectsNothing) {
  CKorvixTAConfigDlg dlg(&owner);
  dlg.SetTaIndicatorName("未平倉量");
  bool noPage = false;
  CString afterGroup;
  Platform::SetDialogHandler([&](HWND dialog) {
    noPage = dlg.GetPage() == nullptr;
    HTREEITEM group = dlg.FindTreeItemByName(dlg.GetTree().GetRootItem(), "融資融券指標");
    dlg.GetTree().SelectItem(group);
    afterGroup = SelectedText(dlg);
    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  dlg.DoModal();
  EXPECT_TRUE(noPage);
  EXPECT_EQ(afterGroup, "融資餘額");
}

TEST_F(TAConfigDlgTest, StoredAllChecksAllAndChoosingFiveHundredStoresIt) {
  VeskConfig::CGlobalSetting::Instance().SetTAHistoryTickNumForSetup(VeskConfig::ETA_TICKNUM_ALL);
  CKorvixTAConfigDlg dlg(&owner);
  dlg.SetConfigFieldPath("TaConfig\\TaDay.ini");
  dlg.SetTaIndicatorName("KD");
  UINT allChecked = 0;
  Platform::SetDialogHandler([&](HWND dialog) {
    allChecked = ::IsDlgButtonChecked(dialog, CKorvixTAConfigDlg::IDC_TICK_ALL);
    ::CheckRadioButton(dialog, CKorvixTAConfigDlg::IDC_TICK_500, CKorvixTAConfigDlg::IDC_TICK_ALL,
                       CKorvixTAConfigDlg::IDC_TICK_500);
    ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(allChecked, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("TA_HISTORYTICKNUM", 0, "TA"), 500);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetTAHistoryTickNumForSetup(), 500);
  CVeskSetting saved(0);
  EXPECT_TRUE(saved.LoadFile(Private("TaConfig/TaDay.ini").c_str())) << "the page saved with OK";
}

TEST_F(TAConfigDlgTest, ThePageSitsRightOfTheTreeAndDefaultsLeaveTheLimitAlone) {
  CKorvixTAConfigDlg dlg(&owner);
  dlg.SetConfigFieldPath("TaConfig\\TaDay.ini");
  dlg.SetTaIndicatorName("MACD");
  CRect client, page;
  UINT threeThousand = 0;
  Platform::SetDialogHandler([&](HWND dialog) {
    ::GetClientRect(dialog, &client);
    ASSERT_NE(dlg.GetPage(), nullptr);
    dlg.GetPage()->GetWindowRect(&page);
    CWnd::FromHandle(dialog)->ScreenToClient(&page);
    ::CheckRadioButton(dialog, CKorvixTAConfigDlg::IDC_TICK_500, CKorvixTAConfigDlg::IDC_TICK_ALL,
                       CKorvixTAConfigDlg::IDC_TICK_3000);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CKorvixTAConfigDlg::IDC_DEFAULT, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(dialog, CKorvixTAConfigDlg::IDC_DEFAULT)));
    threeThousand = ::IsDlgButtonChecked(dialog, CKorvixTAConfigDlg::IDC_TICK_3000);
    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(page, CRect(190, 50, client.right, client.bottom - 150));
  EXPECT_EQ(threeThousand, static_cast<UINT>(BST_CHECKED)) << "the default button leaves the radio buttons";
}

TEST_F(TAConfigDlgTest, OkWithoutAPageWritesNoLimit) {
  const int stored = VeskConfig::CUserSetting::Instance().GetInt("TA_HISTORYTICKNUM", -77, "TA");
  const int chosen = stored == 3000 ? CKorvixTAConfigDlg::IDC_TICK_500 : CKorvixTAConfigDlg::IDC_TICK_3000;
  CKorvixTAConfigDlg dlg(&owner);
  dlg.SetTaIndicatorName("未平倉量");
  Platform::SetDialogHandler([&](HWND dialog) {
    ::CheckRadioButton(dialog, CKorvixTAConfigDlg::IDC_TICK_500, CKorvixTAConfigDlg::IDC_TICK_ALL, chosen);
    ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("TA_HISTORYTICKNUM", -77, "TA"), stored);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetTAHistoryTickNumForSetup(), 1000);
}

TEST_F(TAConfigDlgTest, DefaultsThenCancelLeaveEveryFileAsItWas) {
  VeskTest::WriteFile(Private("TaConfig/TaDay.ini"), "[KD]\nKD=33\n");
  VeskTest::WriteFile(Private("TaConfig/TaChartTypeConfig.ini"), "[MSHR]\nTAMSHR_Avg1_ChartType=1\n");
  CKorvixTAConfigDlg dlg(&owner);
  dlg.SetConfigFieldPath("TaConfig\\TaDay.ini");
  dlg.SetTaIndicatorName("KD");
  CString before, after;
  Platform::SetDialogHandler([&](HWND dialog) {
    CWnd* edit = dlg.GetPage()->GetDlgItem(static_cast<int>(dlg.GetPage()->GetRowIds(0).edit));
    edit->GetWindowText(before);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CKorvixTAConfigDlg::IDC_DEFAULT, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(dialog, CKorvixTAConfigDlg::IDC_DEFAULT)));
    edit->GetWindowText(after);
    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(before, "33");
  EXPECT_EQ(after, "10");
  EXPECT_EQ(VeskTest::ReadFile(Private("TaConfig/TaDay.ini")), "[KD]\nKD=33\n");
  EXPECT_EQ(VeskTest::ReadFile(Private("TaConfig/TaChartTypeConfig.ini")), "[MSHR]\nTAMSHR_Avg1_ChartType=1\n");
  EXPECT_FALSE(PathFileExists(Private("TaConfig/TaBkcolorConfigNew.ini").c_str()));
}

}  // namespace
