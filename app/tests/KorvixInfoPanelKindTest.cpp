// The information web panel kind, through a panel made for this test and registered in the test
// process for 9_1_1 and 9_1_2 (in place of their own pages): its tabs of the page group, the
// tab and category lists, the info bar labels, the page's stock calls and the page export.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixDropDownDlg.h"
#include "CKorvixHtmlPanelEx.h"
#include "CKorvixMainFrame.h"
#include "CKorvixWebF9Setting.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskCommodity.h"
#include "EMarketType.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "VeskDataInterface.h"
#include "platform/Clipboard.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/Variant.h"
#include "platform/WebBrowser.h"

// A page of the kind: it takes its category and title from its panel number.
class CInfoKindTestPanel : public CKorvixHtmlPanelEx, public IPanelIdentity {
  DECLARE_DYNCREATE(CInfoKindTestPanel)

 public:
  static PanelId nextPanel;
  static const char* nextTitle;
  static const char* nextCategory;
  KORVIX_PANEL_IDENTITY_OF(m_id)

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (CKorvixHtmlPanelEx::OnCreate(cs) == -1) return -1;
    m_id = nextPanel;
    std::deque<CString> categories, tabs;
    std::deque<PanelId> panels;
    int category = -1, tab = -1;
    InitPage(m_id, nextCategory, nextTitle, categories, tabs, panels, category, tab);
    FillTabItems(tabs, category, tab);
    SetInfoBar(CString("《") + nextCategory + "》", nextTitle, "", "");
    SetHelpText(" [Home/End] 上一股/下一股 [+/-] 切換項目 [ESC] 回上頁 ");
    NavigateWithExternal("http://127.0.0.1:8123/tw/page.html");
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  PanelId m_id = 0;
};

PanelId CInfoKindTestPanel::nextPanel = 0x10109;
const char* CInfoKindTestPanel::nextTitle = "法人進出";
const char* CInfoKindTestPanel::nextCategory = "市場資訊";

IMPLEMENT_DYNCREATE(CInfoKindTestPanel, CKorvixHtmlPanelEx)
BEGIN_MESSAGE_MAP(CInfoKindTestPanel, CKorvixHtmlPanelEx)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

using KorvixTest::QuotePanelFixture;

class WebPanelKindsInfoTest : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    for (PanelId id : {0x10109u, 0x20109u}) {
      PanelRegistration* row = const_cast<PanelRegistration*>(PanelRegistry::Instance().FindPanel(id));
      ASSERT_NE(row, nullptr);
      m_saved.push_back({row, row->runtimeClass});
      row->runtimeClass = RUNTIME_CLASS(CInfoKindTestPanel);
    }
    Platform::ClearMessageBoxLog();
    // The information pages have quick codes only with the web panels switched on.
    VeskConfig::CGlobalSetting::Instance().EnableAfterHoursWebPanel(TRUE);
    PanelCommandTable::Instance().RebuildQuickCodes();
    const std::string path = PathIn("WebF9.ini");
    std::ofstream(path) << "[WEBURL]\nF9WEB_HOST=127.0.0.1\nPort=8123\nF9_TW_Path=tw\n";
    CKorvixWebF9Setting* web = CVeskObjectSingletonPool::Instance().GetKorvixWebF9Setting();
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(web->LoadFile(path.c_str()));
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().EnableAfterHoursWebPanel(FALSE);
    PanelCommandTable::Instance().RebuildQuickCodes();
    for (auto& [row, saved] : m_saved) row->runtimeClass = saved;
    Platform::SetMenuChooser(nullptr);
    QuotePanelFixture::TearDown();
  }
  CKorvixHtmlPanelEx* OpenPage(PanelId id, const char* title, const char* category = "市場資訊") {
    CInfoKindTestPanel::nextPanel = id;
    CInfoKindTestPanel::nextTitle = title;
    CInfoKindTestPanel::nextCategory = category;
    return dynamic_cast<CKorvixHtmlPanelEx*>(Open(id));
  }

 private:
  std::vector<std::pair<PanelRegistration*, CRuntimeClass*>> m_saved;
};

using WebPanelKindsInfo = WebPanelKindsInfoTest;

TEST_F(WebPanelKindsInfo, TheTabsAreThePagesOfTheGroupAndStepAround) {
  auto* panel = OpenPage(0x10109, "法人進出");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetTabNames().size(), 5u);
  EXPECT_EQ(panel->GetTabNames()[0], CString("法人進出"));
  EXPECT_EQ(panel->GetTabIndex(), 0);
  EXPECT_EQ(panel->GetCategoryIndex(), 0);
  EXPECT_EQ(panel->GetCategoryList().size(), 5u);
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemCount(), 5);
  // The current tab, a negative one and one past the last do nothing.
  for (int index : {0, -1, 5}) {
    panel->SelectTab(index);
    EXPECT_EQ(Shown(), panel) << index;
  }
  // Before the first tab comes the last one.
  panel->SelectPrevTab();
  EXPECT_EQ(ShownPanelId(), 0x50109u);
}

TEST_F(WebPanelKindsInfo, APageMatchingNoTabStartsNowhereAndNextOpensTheFirst) {
  auto* panel = OpenPage(0x20109, "不在清單");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTabIndex(), -1);
  CInfoKindTestPanel::nextPanel = 0x10109;
  CInfoKindTestPanel::nextTitle = "法人進出";
  panel->SelectNextTab();
  EXPECT_EQ(ShownPanelId(), 0x10109u);
}

TEST_F(WebPanelKindsInfo, MarketPagesHaveNoCategoryList) {
  for (const char* market : {"香港股市", "上海股市", "深圳股市"}) {
    auto* panel = OpenPage(0x10109, "法人進出", market);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetCategoryList().empty()) << market;
    EXPECT_GE(panel->GetCategoryIndex(), 5);
    Open(0x2010C);
  }
}

TEST_F(WebPanelKindsInfo, MarketLabelsAndStockTypeGroups) {
  const std::pair<int, const char*> labels[] = {
      {eMarketTSE, "市場別:集中市場 "},  {eMarketTSE_ODD, "市場別:集中市場 "}, {eMarketOTC, "市場別:店頭市場 "},
      {eMarketOTC_ODD, "市場別:店頭市場 "}, {eMarketREG, "市場別:興櫃市場 "},  {eMarketFUT, "市場別:期貨市場 "},
      {eMarketTFO, "市場別:選擇權市場 "}, {eMarketTFS, "市場別:價差市場 "},   {eMarketFUT2, "市場別:期貨市場(盤後) "},
      {eMarketTFO2, "市場別:選擇權市場(盤後) "}, {eMarketTFS2, "市場別:價差市場(盤後) "}, {eMarketTSEI, ""}};
  for (const auto& [market, label] : labels) EXPECT_EQ(FormatMarketTypeLabel(market), CString(label)) << market;
  EXPECT_EQ(CKorvixHtmlPanelEx::GetStockTypeGroup(0xFFFFFF00u), 0);
  EXPECT_EQ(CKorvixHtmlPanelEx::GetStockTypeGroup(Id("1101")), 0);
}

TEST_F(WebPanelKindsInfo, AFavouritesListStartingWithTheHoldingsGroupStartsAt20101) {
  std::vector<uint32_t> none;
  ASSERT_NE(VeskDataLib::InsertSimpleSelGroup("庫存報價", &none, 0), 0);
  ASSERT_NE(VeskDataLib::InsertSimpleSelGroup("自選一", &none, 0), 0);
  auto* panel = OpenPage(0x10109, "法人進出");
  ASSERT_NE(panel, nullptr);
  std::vector<UINT> ids;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    CMenu* menu = CMenu::FromHandle(tracking.Menu());
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) ids.push_back(menu->GetMenuItemID(static_cast<int>(i)));
    return 20101;
  });
  EXPECT_EQ(Platform::WebPageCall(panel->GetBrowser().GetSafeHwnd(), "CB_ClickAddStock", {COleVariant("1101")}), S_OK);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ids, (std::vector<UINT>{20101}));
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選一"), 1u);
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(std::string(boxes[0].text.GetString()).find("加入 自選一 成功"), std::string::npos);
}

TEST_F(WebPanelKindsInfo, APageOfAnotherHostOpensNoChart) {
  auto* panel = OpenPage(0x10109, "法人進出");
  ASSERT_NE(panel, nullptr);
  Platform::WebClickLink(panel->GetBrowser().GetSafeHwnd(), "http://10.9.9.9/evil.html");
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::WebPageCall(panel->GetBrowser().GetSafeHwnd(), "CB_ClickStockChart", {COleVariant("1101")}),
            S_OK);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Shown(), panel);
}

TEST_F(WebPanelKindsInfo, TheExportWritesThePagesTextWithoutTouchingTheClipboard) {
  auto* panel = OpenPage(0x10109, "法人進出");
  ASSERT_NE(panel, nullptr);
  ::setenv("XDG_DESKTOP_DIR", PathIn("Desktop").c_str(), 1);
  auto previous = Platform::SetWebScriptHandler([](HWND, const CString& script, VARIANT* result) -> HRESULT {
    if (script.Find("innerText") < 0) return E_FAIL;
    *result = COleVariant("代號,名稱\n1101,台泥");
    return S_OK;
  });
  std::string proposed;
  const std::string chosen = PathIn("export.csv");
  auto previousChooser = Platform::SetFileChooser([&](const Platform::FileDialogRequest& box) {
    proposed = box.fileName.GetString();
    return std::vector<CString>{CString(chosen.c_str())};
  });
  panel->ExportPage();
  Platform::SetFileChooser(previousChooser);
  Platform::SetWebScriptHandler(previous);
  std::ifstream file(chosen);
  std::stringstream written;
  written << file.rdbuf();
  EXPECT_EQ(written.str(), "代號 名稱\n1101 台泥");
  EXPECT_NE(proposed.find("法人進出_"), std::string::npos) << proposed;
  EXPECT_TRUE(Platform::WebPageKeys(panel->GetBrowser().GetSafeHwnd()).empty());
  // A commodity named with a slash proposes a name without it.
  CVeskCommodity* odd = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, eMarketTSE | (900u << 16), "9901", "A/B", "9901", "", 2, &odd));
  panel->SetPageCommodity(odd->GetCommodityID());
  EXPECT_EQ(panel->ProposedExportName("20240305").Find("/"), -1);
  EXPECT_EQ(panel->ProposedExportName("20240305"), CString("AB法人進出_20240305.csv"));
}

TEST_F(WebPanelKindsInfo, EnterWithTypedTextRunsItAndTheTabListOpensBelowItsButton) {
  auto* panel = OpenPage(0x10109, "法人進出");
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvixHtmlPanelEx::kTabButton, 0);
  CKorvixDropDownDlg* dropDown = panel->GetDropDown();
  ASSERT_NE(dropDown, nullptr);
  CRect list, bar;
  dropDown->GetWindowRect(&list);
  panel->GetInfoBar().GetWindowRect(&bar);
  EXPECT_LE(list.Height(), 26 * 15 + 30);
  EXPECT_GE(list.left, bar.left);
  panel->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, CKorvixHtmlPanelEx::kTabButton, 2);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), 0x30109u);
  ASSERT_NE(OpenPage(0x10109, "法人進出"), nullptr);
  Shown()->SetInputText(4, "1101");
  MSG enter{Shown()->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_FALSE(Shown()->PreTranslateMessage(&enter));
  Char('\r');
  EXPECT_EQ(ShownPanelId(), 0x10107u);
}

}  // namespace
