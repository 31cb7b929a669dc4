// The futures and options position kind through a test-only numbered panel with a paged account
// grid of a few rows: Enter and row clicks open the trend chart of the current row, typed codes
// still run, the panel state carries the current commodity, and the bars' two colour schemes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFutureDeposePanel.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRPageListCtrl.h"
#include "CVeskSerializableMap.h"
#include "KorvixNumberedPanel.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelCommandTable.h"
#include "PanelId.h"
#include "PanelRegistry.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

// A position report of fixed commodities; the current row is set by the test.
class PositionKindTestReport : public CKorvixOTRPageListCtrl {
 public:
  std::vector<uint32_t> ids;
  int current = -1;
  void Reload() { SetDMItemCount(static_cast<int>(ids.size())); }
  UINT GetCurrentCommodityID() const override {
    return current >= 0 && current < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(current)] : 0xFFFFFFFFu;
  }
};

class PositionKindTestBase : public CKorvixFutureDeposePanel {
 public:
  PositionKindTestReport report;
  CKorvixOTRPageListCtrl* GetPositionReport() override { return &report; }
  void GetCommodityIdList(std::vector<uint32_t>& out) override { out = report.ids; }
  uint32_t GetCurrentCommodityId() override { return report.GetCurrentCommodityID(); }

 protected:
  virtual void OnPanelCreated() {}
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (CKorvixFutureDeposePanel::OnCreate(cs) == -1) return -1;
    m_titleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0xD000);
    m_infoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0xD001);
    report.Create(CRect(0, 40, 600, 400), this, 0xD002);
    report.InitDefaultColumn({{"COL_SYMBOL", 1}}, 1);
    report.SetDefaultColumn();
    m_layout.AddItem(0xD000, CPoint(0, 0), CPoint(100, 5));
    m_layout.AddItem(0xD001, CPoint(0, 5), CPoint(100, 10));
    m_layout.AddItem(0xD002, CPoint(0, 10), CPoint(100, 100));
    OnPanelCreated();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PositionKindTestBase, CKorvixFutureDeposePanel)
  ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

KORVIX_NUMBERED_PANEL(PositionKindTest_Panel, PositionKindTestBase, MakePanelId(99, 4, 1), (void)0)
IMPLEMENT_DYNCREATE(PositionKindTest_Panel, PositionKindTestBase)

namespace {

using KorvixTest::QuotePanelFixture;

class PositionPanelKind : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    PanelRegistry::Instance().Register(PositionKindTest_Panel::kPanelId, "99_4_1", "期貨未平倉測試",
                                       RUNTIME_CLASS(PositionKindTest_Panel));
  }
  // Opens the test panel with a report of the given commodities (none current).
  PositionKindTest_Panel* OpenWith(std::vector<uint32_t> ids) {
    Open(PositionKindTest_Panel::kPanelId);
    auto* panel = dynamic_cast<PositionKindTest_Panel*>(Shown());
    if (!panel) return nullptr;
    panel->report.ids = std::move(ids);
    panel->report.Reload();
    return panel;
  }
  static bool PositionKindDrew(HWND window, COLORREF colour) {
    const Platform::Recording drawn = Platform::GetRecording(window);
    for (const auto& rect : drawn.rects)
      if (rect.color == colour) return true;
    for (const auto& line : drawn.lines)
      if (line.color == colour) return true;
    return false;
  }
  static std::vector<unsigned> LastList() {
    std::vector<unsigned> list;
    VeskConfig::CGlobalSetting::Instance().GetLastCommodityIDList(list);
    return list;
  }
};

TEST_F(PositionPanelKind, EnterOpensTheTrendChartOnlyWithACurrentRowAndAnEmptyInputBox) {
  // An empty report: Enter is the base view's (nothing typed, nothing opens).
  auto* panel = OpenWith({});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->report.GetItemCount(), 0);
  EXPECT_FALSE(Key(VK_RETURN));
  EXPECT_EQ(ShownPanelId(), PositionKindTest_Panel::kPanelId);

  // Rows but no current row: swallowed, nothing opens.
  panel = OpenWith({Id("2330"), Id("1101")});
  ASSERT_NE(panel, nullptr);
  ASSERT_GT(panel->report.GetItemCount(), 0);
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(ShownPanelId(), PositionKindTest_Panel::kPanelId);

  // A current row: the chart opens and the report's commodities become the last list.
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList({Id("1201")});
  panel->report.current = 1;
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(ShownPanelId(), MakePanelId(7, 1, 1));
  EXPECT_EQ(LastList(), (std::vector<unsigned>{Id("2330"), Id("1101")}));
}

TEST_F(PositionPanelKind, ATypedCodeRunsInsteadOfTheChart) {
  auto* panel = OpenWith({Id("2330")});
  ASSERT_NE(panel, nullptr);
  panel->report.current = 0;
  for (char c : std::string("10302")) Char(c);
  ASSERT_EQ(panel->GetInputText(), CString("10302"));
  // Not swallowed: the key's character reaches the input box, which runs the code.
  EXPECT_FALSE(Key(VK_RETURN));
  Char('\r');
  EXPECT_EQ(ShownPanelId(), PanelCommandTable::Instance().FindPanelByQuickCode(10302));
}

TEST_F(PositionPanelKind, RowClicksAndOrderClicks) {
  auto* panel = OpenWith({});
  ASSERT_NE(panel, nullptr);
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList({Id("1201")});
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_OTR_SHOW_CHART, 0, static_cast<LPARAM>(0xFFFFFFFFu)), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), PositionKindTest_Panel::kPanelId);
  // An empty commodity list leaves the last list as it was; the chart still opens.
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_OTR_SHOW_CHART, 0, static_cast<LPARAM>(Id("2330"))), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), MakePanelId(7, 1, 1));
  EXPECT_EQ(LastList(), (std::vector<unsigned>{Id("1201")}));
}

// A double click in an order column starts an order from the report: without trading enabled
// the panel says so; a row naming no commodity starts nothing.
TEST_F(PositionPanelKind, AnOrderColumnDoubleClickStartsAnOrderFromTheReport) {
  auto* panel = OpenWith({Id("2330")});
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(VeskConfig::CGlobalSetting::Instance().IsEnableStockTrade());
  ASSERT_FALSE(VeskConfig::CGlobalSetting::Instance().IsEnableFutureTrade());
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_OTR_ORDER_COMMODITY, 0, static_cast<LPARAM>(0xFFFFFFFFu)), 1);
  EXPECT_TRUE(panel->GetStatusMessage().IsEmpty()) << panel->GetStatusMessage().GetString();
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_OTR_ORDER_COMMODITY, 0, static_cast<LPARAM>(Id("2330"))), 1);
  EXPECT_NE(panel->GetStatusMessage().Find("無使用下單功能的權限!"), -1) << panel->GetStatusMessage().GetString();
  EXPECT_EQ(ShownPanelId(), PositionKindTest_Panel::kPanelId);
}

TEST_F(PositionPanelKind, ThePanelAndViewStatesCarryTheCurrentCommodity) {
  auto* panel = OpenWith({Id("2330"), Id("1101")});
  ASSERT_NE(panel, nullptr);
  {
    CVeskSerializableMap map;
    panel->SavePanelState(&map);
    EXPECT_FALSE(map.IsExist("CommoditySymbol"));
    EXPECT_EQ(map.QueryInteger("CommodityID", 0), -1);
    CVeskSerializableMap view;
    panel->SaveStateToHistory(&view);
    EXPECT_TRUE(view.IsEmpty());
  }
  panel->report.current = 1;
  CVeskSerializableMap map;
  panel->SavePanelState(&map);
  ASSERT_NE(map.QueryString("CommoditySymbol"), nullptr);
  EXPECT_STREQ(map.QueryString("CommoditySymbol"), "1101");
  EXPECT_EQ(static_cast<uint32_t>(map.QueryInteger("CommodityID", -1)), Id("1101"));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), Id("1101"));
  CVeskSerializableMap view;
  panel->SaveStateToHistory(&view);
  EXPECT_STREQ(view.QueryString("CommoditySymbol"), "1101");
  // Restored, the symbol goes to the report, which selects its row when it loads.
  panel->LoadPanelState(&view);
  EXPECT_EQ(panel->report.GetSymbolFromLocalSetting(), CString("1101"));
}

TEST_F(PositionPanelKind, TheAlternativeSchemeIsAnyNonZeroFlag) {
  auto* panel = OpenWith({});
  ASSERT_NE(panel, nullptr);
  panel->MoveWindow(0, 0, 600, 400);
  Platform::PumpUntilIdle();
  struct Case {
    int flag;
    COLORREF edge;
  };
  for (const Case& c : {Case{0, RGB(0, 101, 202)}, Case{1, RGB(130, 0, 0)}, Case{2, RGB(130, 0, 0)}}) {
    SCOPED_TRACE(c.flag);
    Platform::ClearAllRecordings();
    panel->SetTitleBarScheme(c.flag);
    // The title bar takes its colours at its next paint; the info bar repaints at once.
    EXPECT_TRUE(Platform::GetRecording(panel->GetTitleBar().GetSafeHwnd()).Empty());
    panel->SetInfoBarScheme(c.flag);
    EXPECT_TRUE(PositionKindDrew(panel->GetInfoBar().GetSafeHwnd(), c.edge));
    panel->GetTitleBar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(PositionKindDrew(panel->GetTitleBar().GetSafeHwnd(), c.edge));
  }
}

}  // namespace
