// The open-interest and option analysis pages in a frame of the program over the quote-server
// peer and the history (TA) peer: 10614 and 10626 show a contract's live open interest and its
// daily open-interest history; 10624 and 10625 show the analysis strip of the product's
// underlying and of the futures contract of the options' month with the underlying's historical
// volatility; 10627 shows the
// underlying's price row over the margin report. Pushed quotes and open interest reach them.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "CHistoryDataMgr.h"
#include "CKorvixInterestPanel.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOptionMarginExcePanel.h"
#include "CKorvixOptionValuePanel.h"
#include "CVeskCommodity.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixHistoryPeerFrameFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

// The day bars' open interest the history peer gives a contract: 50000 + 10 i^2 for bar i from the
// oldest, so each day's change grows by 20.
std::string AnalysisPeerInterests(int bars) {
  std::string list;
  for (int i = 0; i < bars; ++i) list += (i ? "," : "") + std::to_string(50000 + 10 * i * i);
  return list;
}

class AnalysisPanelsInProgram : public KorvixTest::HistoryPeerFrameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HistoryPeerFrameFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(StartHistoryPeer());
    // The index future KAO is the options' underlying: 21 alternating closes give it a historical
    // volatility of 16 (whole-number prices).
    std::string closes;
    for (int i = 0; i < 21; ++i) closes += (i ? "," : "") + std::string(i % 2 ? "1010" : "1000");
    ASSERT_EQ(taPeer.Control("closes KAO " + closes).at(0), "ok");
    for (const char* symbol : {"KAOJ", "TXO17800C4", "TXO17800P4"})
      ASSERT_EQ(taPeer.Control(std::string("interests ") + symbol + " " + AnalysisPeerInterests(30)).at(0), "ok");
    ASSERT_NO_FATAL_FAILURE(ConnectHistory());
    ASSERT_TRUE(Platform::PumpUntil([&] { return Id("KAO") != 0xFFFFFFFFu; }, 60000));
  }
  // The texts a window draws when painted now.
  static Platform::Recording Painted(CWnd& window) {
    Platform::ResetRecording(window.GetSafeHwnd());
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(window.GetSafeHwnd());
  }
  static bool Draws(CWnd& window, const std::string& text) { return Painted(window).FindText(text) != nullptr; }
  // The stock options' products come first: the pages are turned to the index options, whose
  // names end in their product "(TXO)".
  static int IndexOptions(const std::deque<CString>& names) {
    const auto found = std::find_if(names.begin(), names.end(), [](const CString& n) { return n.Find("(TXO)") >= 0; });
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
  }
  std::string SymbolOf(uint32_t id) const {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    return c ? c->GetSymbol() : std::string();
  }
  // The history rows of a contract as the history peer made them: the newest row is the day
  // before the last bar (2026-12-16), its open interest that of bar 28 of 30.
  static void ExpectPeerInterestHistory(CKorvixInterestPanel& panel) {
    CVeskOpenInterestReport& report = panel.GetReport();
    ASSERT_TRUE(Platform::PumpUntil([&] { return report.GetRowCount() == 28; }, 60000)) << report.GetRowCount();
    unsigned char year = 0, month = 0, day = 0;
    ASSERT_EQ(report.GetDate(0, year, month, day), 1);
    EXPECT_EQ(year * 10000 + month * 100 + day, 1151215) << "newest first";
    EXPECT_EQ(report.GetOpenInterest(0), 50000 + 10 * 28 * 28);
    EXPECT_EQ(report.GetInterestDiff(0), 10 * (28 * 28 - 27 * 27));
    EXPECT_EQ(report.GetOIDDiff(0), 20);
  }
};

TEST_F(AnalysisPanelsInProgram, FuturesOpenInterestShowsAContractsHistoryAndItsLiveOpenInterest) {
  ASSERT_TRUE(Type("10614"));
  EXPECT_EQ(ShownPanelId(), 0x40106u);
  auto* panel = dynamic_cast<CKorvixInterestPanel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  // The index futures group, then its contract KAOJ (server market 40, system number 2003).
  const auto& groups = panel->GetGroupNames();
  const auto group = std::find_if(groups.begin(), groups.end(), [](const CString& n) { return n.Find("指數期") >= 0; });
  ASSERT_NE(group, groups.end());
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kGroupBoxId, group - groups.begin());
  const auto& items = panel->GetItemIds();
  const auto item = std::find(items.begin(), items.end(), Id("KAOJ"));
  ASSERT_NE(item, items.end());
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kItemBoxId, item - items.begin());
  EXPECT_EQ(panel->GetReport().GetCommodity(), Id("KAOJ"));
  EXPECT_EQ(panel->GetDisplay().GetCommodityId(), Id("KAOJ"));
  ExpectPeerInterestHistory(*panel);

  ASSERT_EQ(Control("open-interest 40 2003 61234").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil([&] { return Draws(panel->GetDisplay(), "61,234"); }, 60000));
}

TEST_F(AnalysisPanelsInProgram, OptionOpenInterestShowsTheFirstContractsHistoryAndItsLiveOpenInterest) {
  ASSERT_TRUE(Type("10626"));
  EXPECT_EQ(ShownPanelId(), 0x60206u);
  auto* panel = dynamic_cast<CKorvixInterestPanel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const int group = IndexOptions(panel->GetGroupNames());
  ASSERT_GE(group, 0);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixInterestPanel::kGroupBoxId, group);
  ASSERT_FALSE(panel->GetMonthNames().empty());
  ASSERT_FALSE(panel->GetItemIds().empty());
  const uint32_t shown = panel->GetReport().GetCommodity();
  EXPECT_EQ(shown, panel->GetItemIds().front());
  const std::string symbol = SymbolOf(shown);
  ASSERT_TRUE(symbol == "TXO17800C4" || symbol == "TXO17800P4") << symbol;
  ExpectPeerInterestHistory(*panel);

  // The options are server market 46 from system number 1, the call first.
  ASSERT_EQ(Control(std::string("open-interest 46 ") + (symbol == "TXO17800C4" ? "1" : "2") + " 4321").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil([&] { return Draws(panel->GetDisplay(), "4,321"); }, 60000));
}

TEST_F(AnalysisPanelsInProgram, TheValuePagesShowTheUnderlyingsStripWithItsVolatilityAndPushedPrice) {
  const std::pair<const char*, PanelId> pages[] = {{"10624", 0x40206u}, {"10625", 0x50206u}};
  for (const auto& [code, id] : pages) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(Type(code));
    EXPECT_EQ(ShownPanelId(), id);
    auto* panel = dynamic_cast<CKorvixOptionValuePanel*>(Shown());
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    const int product = IndexOptions(panel->GetProductNames());
    ASSERT_GE(product, 0);
    panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionAnalysisBase::kProductBoxId, product);
    EXPECT_FALSE(panel->GetReport().GetReport().GetRows().empty());
    CVeskOptionAnalysisDisplay& strip = panel->GetAnalysisDisplay();
    const CVeskCommodity* underlying = VeskDataLib::QueryCommodity(Id("KAO"));
    ASSERT_NE(underlying, nullptr);
    EXPECT_EQ(strip.GetItemText(1), CString(underlying->GetName()));
    // The history peer's closes, asked for when the product was chosen, shown after the timer.
    EXPECT_TRUE(Platform::PumpUntil([&] { return strip.GetItemText(11) == "16"; }, 60000))
        << strip.GetItemText(11).GetString();
  }
  // A quote of the underlying (server market 40, system number 2001) reaches the strip.
  auto* panel = dynamic_cast<CKorvixOptionValuePanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Control("quote 40 2001 19345 5").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil([&] { return panel->GetAnalysisDisplay().GetItemText(3).Find("19345") >= 0; },
                                  60000))
      << panel->GetAnalysisDisplay().GetItemText(3).GetString();
  // The futures row: the contract of the options' month (202403) by its month letter, KAOH (server
  // market 40, system number 2004), named and quoted.
  const CVeskCommodity* futures = VeskDataLib::QueryCommodity(Id("KAOH"));
  ASSERT_NE(futures, nullptr);
  EXPECT_EQ(panel->GetAnalysisDisplay().GetItemText(0), CString(futures->GetName()));
  ASSERT_EQ(Control("quote 40 2004 19456 3").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil([&] { return panel->GetAnalysisDisplay().GetItemText(2).Find("19456") >= 0; },
                                  60000))
      << panel->GetAnalysisDisplay().GetItemText(2).GetString();
}

TEST_F(AnalysisPanelsInProgram, TheMarginPageShowsTheUnderlyingsPricesOverTheReport) {
  ASSERT_TRUE(Type("10627"));
  EXPECT_EQ(ShownPanelId(), 0x70206u);
  auto* panel = dynamic_cast<CKorvixOptionMarginExcePanel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const int product = IndexOptions(panel->GetProductNames());
  ASSERT_GE(product, 0);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionAnalysisBase::kProductBoxId, product);
  EXPECT_FALSE(panel->GetReport().GetReport().GetRows().empty());
  EXPECT_EQ(panel->GetPriceDisplay().GetCommodityId(), Id("KAO"));
  ASSERT_EQ(Control("quote 40 2001 19345 5").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil([&] { return Draws(panel->GetPriceDisplay(), "19345"); }, 60000));
}

}  // namespace
