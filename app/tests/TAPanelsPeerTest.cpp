// The technical-analysis panels in a main frame over the bundled trading day: the quote peer's
// market and the TA peer's history. Typing 10741 shows the TA peer's bars of the last commodity;
// a typed symbol moves the chart and the frame's linked commodity to it; 4_9_1 pages through the
// peer's listed indices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CHistoryDataMgr.h"
#include "CKorvixMainFrame.h"
#include "CKorvixTAMainWnd.h"
#include "CTAObject.h"
#include "CommodityReferenceHelper.h"
#include "PanelViewMessages.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "KorvixHistoryPeerFrameFixture.h"
#include "KorvixTAPanels.h"
#include "KorvixVolumePriceChartPanel.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

class TAPanelsInProgram : public KorvixTest::HistoryPeerFrameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HistoryPeerFrameFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(StartHistoryPeer());
    ASSERT_EQ(taPeer.Control("bars 300").at(0), "ok");
    ASSERT_NO_FATAL_FAILURE(ConnectHistory());
    // Wait for the market before choosing from it.
    ASSERT_NO_FATAL_FAILURE(AwaitMarket({"1101"}));
  }
  // The symbols the TA peer was asked history for.
  std::vector<std::string> QueriedSymbols() {
    std::vector<std::string> symbols;
    for (const std::string& line : taPeer.Control("requests")) {
      if (line.rfind("sendQUERY:57*", 0) != 0) continue;
      const size_t star = line.find('*', 13);
      if (star != std::string::npos) symbols.push_back(line.substr(star + 1));
    }
    return symbols;
  }
  bool QueriedFor(const std::string& symbol) {
    for (const std::string& s : QueriedSymbols())
      if (s == symbol) return true;
    return false;
  }
  template <class T>
  T* WaitForPanel() {
    T* panel = nullptr;
    Platform::PumpUntil([&] { return (panel = dynamic_cast<T*>(Shown())) != nullptr; }, 5000);
    return panel;
  }
  // The TA page typed over commodity 1101, once it shows the peer's 300 bars.
  void OpenPageOf1101(CKorvix_7_TA_1_Panel*& panel) {
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
    ASSERT_TRUE(Type("10741"));
    panel = WaitForPanel<CKorvix_7_TA_1_Panel>();
    ASSERT_NE(panel, nullptr) << "shown panel " << std::hex << ShownPanelId();
    CKorvixTAMainWnd& chart = panel->GetMainWnd();
    ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetTickDataCount() == 300; }, 60000))
        << "bars " << chart.GetTickDataCount();
  }
};

TEST_F(TAPanelsInProgram, TypedQuickCodeShowsThePeersBarsAndATypedSymbolMovesTheChartAndTheLink) {
  CKorvix_7_TA_1_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPageOf1101(panel));
  CKorvixTAMainWnd& chart = panel->GetMainWnd();
  EXPECT_EQ(chart.GetRegisterCommodity(), Id("1101"));
  EXPECT_TRUE(QueriedFor("1101"));

  CString typed = "1102";
  ASSERT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("1102"));
  EXPECT_EQ(frame->GetPanelDocument()->GetSharedCommodity(), Id("1102"));
  ASSERT_TRUE(Platform::PumpUntil([&] { return QueriedFor("1102") && chart.GetTickDataCount() == 300; }, 60000));
  EXPECT_EQ(chart.GetRegisterCommodity(), Id("1102"));
}

TEST_F(TAPanelsInProgram, TheIndexPanelShowsAListedIndexAndAltZMovesToTheOtcIndices) {
  ASSERT_TRUE(frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvix_4_9_1_Panel::kPanelId, nullptr));
  auto* panel = WaitForPanel<CKorvix_4_9_1_Panel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetTACommodity() != 0xFFFFFFFFu; }, 60000));
  const CVeskCommodity* shown = VeskDataLib::QueryCommodity(panel->GetTACommodity());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetType(), eMarketTSEI);
  CKorvixTAMainWnd& chart = panel->GetMainWnd();
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetTickDataCount() == 300; }, 60000));
  EXPECT_TRUE(QueriedFor(shown->GetSymbol()));

  panel->CycleIndexMarket();
  const CVeskCommodity* next = VeskDataLib::QueryCommodity(panel->GetTACommodity());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetType(), eMarketOTCI);
}

}  // namespace

namespace {

TEST_F(TAPanelsInProgram, WhileADrawingIsPlacedCommodityChangesAreRefusedAndEscOrARightClickCancelsIt) {
  CKorvix_7_TA_1_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPageOf1101(panel));
  CKorvixTAMainWnd& chart = panel->GetMainWnd();
  CRect area;
  chart.GetIndicators()[0].indicator->GetPaintArea(area);
  const auto startSegment = [&] {
    chart.SetIndicatorActive(0);
    chart.SetDrawTool(CTAObject::DRAW_LINE_SEGMENT, TRUE);
    const CPoint p(area.left + area.Width() / 3, area.top + area.Height() / 2);
    CPoint screen = p;
    chart.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    return chart.GetIsLockWnd() != FALSE;
  };
  ASSERT_TRUE(startSegment());
  EXPECT_EQ(panel->ChangeCommodity(Id("1102")), 0);
  EXPECT_EQ(panel->GetTACommodity(), Id("1101"));
  EXPECT_EQ(chart.GetRegisterCommodity(), Id("1101"));
  MSG esc{panel->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&esc));
  EXPECT_FALSE(chart.GetIsLockWnd());
  EXPECT_EQ(chart.GetCreatingObject(), nullptr);

  ASSERT_TRUE(startSegment());
  panel->SendMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_FALSE(chart.GetIsLockWnd());
  EXPECT_EQ(panel->GetPopupMenu().GetSafeHmenu(), nullptr);
  EXPECT_EQ(panel->ChangeCommodity(Id("1102")), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("1102"));
}

TEST_F(TAPanelsInProgram, TheMarketsReloadAfterAClearGivesTheChartItsCommodityAgain) {
  CKorvix_7_TA_1_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPageOf1101(panel));
  const auto asked = [&] {
    size_t n = 0;
    for (const std::string& s : QueriedSymbols()) n += s == "1101";
    return n;
  };
  // The page's two start-up queries (its bars and a second kind), the second of which may come
  // after the bars are in.
  ASSERT_TRUE(Platform::PumpUntil([&] { return asked() >= 2; }, 60000)) << asked();
  const size_t before = asked();
  const CVeskCommodity* shown = VeskDataLib::QueryCommodity(Id("1101"));
  ASSERT_NE(shown, nullptr);
  // Another market: nothing.
  panel->SendMessage(WM_KORVIX_REGET_MARKET, 99, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(asked(), before);
  EXPECT_FALSE(VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID());
  // The listed stocks' market (server market 32): the history is asked for again.
  panel->SendMessage(WM_KORVIX_REGET_MARKET, 32, CommodityHelper::GetStrikePriceDot(shown));
  EXPECT_TRUE(Platform::PumpUntil([&] { return asked() > before; }, 60000));
  EXPECT_FALSE(VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID());
}

}  // namespace

namespace {

// A page's quick code typed while a chart page is shown opens that page (the chart pages take a
// typed text as a commodity first); typed into the panel's own input box, as a user types it.
TEST_F(TAPanelsInProgram, APageQuickCodeTypedOnTheChartPagesOpensThatPage) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
  const auto typeIntoPanel = [&](const char* text) {
    CKorvixBaseView* view = Shown();
    if (!view) return;
    for (const char* c = text; *c; ++c) view->OnInputChar(*c);
    view->OnInputChar(13);
    Platform::PumpUntilIdle();
  };
  ASSERT_TRUE(Type("10701"));
  ASSERT_NE(WaitForPanel<CKorvix_7_1_1_Panel>(), nullptr) << std::hex << ShownPanelId();
  typeIntoPanel("10741");
  auto* ta = WaitForPanel<CKorvix_7_TA_1_Panel>();
  ASSERT_NE(ta, nullptr) << "shown panel " << std::hex << ShownPanelId();
  ASSERT_TRUE(Platform::PumpUntil([&] { return ta->GetTACommodity() == Id("1101"); }, 60000));
  typeIntoPanel("10701");
  EXPECT_NE(WaitForPanel<CKorvix_7_1_1_Panel>(), nullptr) << "shown panel " << std::hex << ShownPanelId();
  // A symbol typed on the chart page is still a commodity.
  typeIntoPanel("1102");
  auto* chart = dynamic_cast<CKorvix_7_1_1_Panel*>(Shown());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetShownCommodity(), Id("1102"));
}

}  // namespace

namespace {

// 權息 chosen on the chart's tool bar with a click is the user's choice: the panel saves it when
// the page changes, and the chart opened again shows the adjusted bars with the button pressed.
TEST_F(TAPanelsInProgram, TheDividendAdjustmentClickedOnTheToolBarOutlivesAPageChange) {
  CKorvix_7_TA_1_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPageOf1101(panel));
  CKorvixTAToolBar& bar = panel->GetToolBar();
  ASSERT_FALSE(panel->GetMainWnd().GetRecoveryDividend());
  // The period it opened on is the pressed period button (8 to 17 for the periods 0 to 9).
  const int period = panel->GetMainWnd().GetCurPeriod();
  for (int button = 8; button <= 17; ++button)
    EXPECT_EQ(bar.GetIsToolBtnClicked(button), button == period + 8 ? 1 : 0) << button;
  CRect button;
  bar.GetButton(2).GetBtnPos(button);
  CPoint at = button.CenterPoint();
  bar.ClientToScreen(&at);
  Platform::SendMouseInput(WM_MOUSEMOVE, at);
  Platform::SendMouseInput(WM_LBUTTONDOWN, at);
  Platform::SendMouseInput(WM_LBUTTONUP, at);
  Platform::PumpUntilIdle();
  ASSERT_TRUE(panel->GetMainWnd().GetRecoveryDividend()) << "the click reached the chart";
  EXPECT_TRUE(bar.GetIsDividendStatus()) << "the button shows the choice";

  ASSERT_TRUE(Type("10701"));
  ASSERT_NE(WaitForPanel<CKorvix_7_1_1_Panel>(), nullptr) << std::hex << ShownPanelId();
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("TARecover", 0, "AF7"), 1);
  ASSERT_TRUE(Type("10741"));
  auto* again = WaitForPanel<CKorvix_7_TA_1_Panel>();
  ASSERT_NE(again, nullptr) << std::hex << ShownPanelId();
  ASSERT_TRUE(Platform::PumpUntil([&] { return again->GetTACommodity() == Id("1101"); }, 60000));
  EXPECT_TRUE(again->GetMainWnd().GetRecoveryDividend()) << "權息 is still on";
  EXPECT_TRUE(again->GetToolBar().GetIsDividendStatus());
  VeskConfig::CUserSetting::Instance().SetInt(0, "TARecover", "AF7");
}

}  // namespace
