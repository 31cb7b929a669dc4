// Pages over the bundled trading day as a trader checks them: a frame of the program over the quote
// peer playing day 7 and the history peer answering that day's history, each page opened by its
// quick code and its figures held against what the day and the page's neighbours say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixCompositeTendencyAnalysis.h"
#include "CKorvixDrawTabCtrl.h"
#include "CKorvixFixed8GroupCtrl.h"
#include "CKorvixRankPanelBase.h"
#include "DisplayPalette.h"
#include "KorvixPagePicture.h"
#include "CKorvixTAMainWnd.h"
#include "CTAIndicator_KLine.h"
#include "CTAIndicator_MACD.h"
#include "CVeskCommodity.h"
#include "KorvixHistoryPeerFrameFixture.h"
#include "KorvixMultiChartTAPanels.h"
#include "KorvixTAPanels.h"
#include "KorvixVolumePriceChartPanel.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

class BundledDayPages : public KorvixTest::HistoryPeerFrameFixture {
 protected:
  void SetUp() override {
    PlayDaySeven();
    ASSERT_NO_FATAL_FAILURE(HistoryPeerFrameFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(StartDayHistoryPeer());
    ASSERT_NO_FATAL_FAILURE(ConnectHistory());
    ASSERT_NO_FATAL_FAILURE(AwaitMarket({"1101"}));
  }
  // The day played: 2024-03-05, its year as the history records carry it.
  static constexpr int kYear = 113, kMonth = 3, kDay = 5;
  // The record of the played day's first bar in a chart of `period` (0-6 minutes, 7 day, 8 week,
  // 9 month); -1 when the chart holds none.
  static long PlayedDayFirstBar(const CKorvixTAMainWnd& chart) {
    const auto* price = dynamic_cast<const CTAIndicator_KLine*>(chart.GetIndicators().at(0).indicator);
    if (!price) return -1;
    const int period = chart.GetCurPeriod();
    for (long r = 0; r < price->GetDataCount(); ++r) {
      const _StTa* bar = price->GetPriceRecord(r);
      if (!bar || bar->year != kYear) continue;
      if (period == 9 ? bar->month == kMonth : period == 8 ? bar->month == kMonth && bar->day >= kDay - 1
                                                          : bar->month == kMonth && bar->day == kDay)
        return r;
    }
    return -1;
  }
  // What a trader sees wrong in a chart's default panes over the played day, "" when none: an
  // average shown on the price pane without a value from the day's first bar to the last, a MACD
  // whose averages are not near the close.
  static std::string ChartFaults(const CKorvixTAMainWnd& chart, bool withMacd = false) {
    std::string faults;
    if (withMacd && !chart.IsIndicatorExist(IT_MACD)) faults += " no MACD pane";
    const long first = PlayedDayFirstBar(chart);
    if (first < 0) return "no bar of the played day among " + std::to_string(chart.GetTickDataCount());
    for (const CKorvixTAMainWnd::SIndicatorInfo& info : chart.GetIndicators()) {
      if (const auto* price = dynamic_cast<const CTAIndicator_KLine*>(info.indicator)) {
        const long start = price->GetPosStart(), last = price->GetDataCount() - 1;
        const std::vector<int>& periods = price->GetAveragePeriods();
        const std::vector<int>& shown = price->GetAverageSwitches();
        for (const auto& [j, series] : price->GetAverageValues()) {
          if (j >= static_cast<int>(shown.size()) || !shown[static_cast<size_t>(j)]) continue;
          for (long r = std::max(first, start); r <= last; ++r)
            if (!TAValue::Has(series, r - start)) {
              faults += " MA" + std::to_string(periods.at(static_cast<size_t>(j))) + " empty at " + std::to_string(r) +
                        "/" + std::to_string(last + 1);
              break;
            }
        }
      } else if (const auto* macd = dynamic_cast<const CTAIndicator_MACD*>(info.indicator)) {
        const _StTa* bar = macd->GetPriceRecord(macd->GetDataCount() - 1);
        const auto& series = macd->GetSeries();
        for (const char* name : {"EMA1", "EMA2"}) {
          const auto found = series.find(name);
          const double value = found == series.end() || found->second.empty() ? 0 : found->second.back();
          const double close = bar ? bar->close : 0;
          if (!(std::abs(value - close) <= close / 10))
            faults += std::string(" ") + name + " " + std::to_string(value / 100) + " for a close of " +
                      std::to_string(close / 100);
        }
      }
    }
    return faults;
  }
  static std::string Symbol(uint32_t id) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    return c ? c->GetSymbol() : "no commodity";
  }
};

// 10741 over a stock and the main index, 10742's four periods of a stock and 10743's four stocks:
// every shown average has a value from the played day's first bar, the MACD's averages (on 10741,
// in its last pane) lie near the close: the history reaches back far enough for both.
TEST_F(BundledDayPages, TheTechnicalAnalysisPanesAreFilledOverThePlayedDay) {
  const std::string index = taPeer.Control("day-symbol 31 0").at(0);
  ASSERT_NE(index, "unknown");
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
  auto* single = Open<CKorvix_7_TA_1_Panel>("10741");
  ASSERT_NE(single, nullptr) << std::hex << ShownPanelId();
  CKorvixTAMainWnd& chart = single->GetMainWnd();
  for (const char* symbol : {"1101", index.c_str()}) {
    SCOPED_TRACE(symbol);
    const uint32_t id = Id(symbol);
    if (chart.GetRegisterCommodity() != id) {
      ASSERT_EQ(single->ChangeCommodity(id), 1);
    }
    // The MACD chosen for the last pane, as a trader picks it, where the default panes lack it.
    if (!chart.IsIndicatorExist(IT_MACD) && chart.GetIndicatorCount() > 1) {
      chart.SetIndicatorActive(chart.GetIndicatorCount() - 1);
      chart.ChangeIndicator(IT_MACD);
    }
    std::string faults;
    EXPECT_TRUE(Platform::PumpUntil(
        [&] { return chart.GetRegisterCommodity() == id && (faults = ChartFaults(chart, true)).empty(); }, 60000))
        << faults;
  }
  for (const char* code : {"10742", "10743"}) {
    SCOPED_TRACE(code);
    auto* multi = Open<CKorvixMultiChartTAPanel>(code);
    ASSERT_NE(multi, nullptr) << std::hex << ShownPanelId();
    // 10743's list names 2330 last, which the bundled day does not list: that window stays empty.
    for (int i = 0; i < (std::string(code) == "10743" ? 3 : 4); ++i) {
      SCOPED_TRACE(i);
      CKorvixTAMainWnd* each = multi->GetChart(i);
      ASSERT_NE(each, nullptr);
      std::string faults;
      EXPECT_TRUE(Platform::PumpUntil([&] { return (faults = ChartFaults(*each)).empty(); }, 60000))
          << Symbol(each->GetRegisterCommodity()) << " period " << each->GetCurPeriod() << ":" << faults;
    }
  }
}

// 10197 lists the stock the day halts from its open, with its name on the page.
TEST_F(BundledDayPages, TheHaltedListShowsTheStockHaltedAllDay) {
  auto* panel = Open<CKorvixRankPanelBase>("10197");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const uint32_t halted = Id("1104");
  const CVeskCommodity* stock = VeskDataLib::QueryCommodity(halted);
  ASSERT_NE(stock, nullptr);
  const std::string name = stock->GetName();
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const std::vector<UINT> shown = panel->GetReport().GetShownList();
        return std::find(shown.begin(), shown.end(), halted) != shown.end() &&
               !Platform::GetRecording(panel->GetReport().GetSafeHwnd()).TextsContaining(name).empty();
      },
      60000))
      << panel->GetReport().GetShownList().size() << " rows";
}

// The Taiwan rankings of heavy buying and selling, sharp rises and falls, sudden falls and rises
// and the turnover rate list some of the day's stocks, painted on their pages.
TEST_F(BundledDayPages, EveryTaiwanRankingListsSomeOfTheDaysStocks) {
  for (const char* code : {"10217", "10218", "10219", "10220", "10229", "10230", "10231"}) {
    SCOPED_TRACE(code);
    auto* panel = Open<CKorvixRankPanelBase>(code);
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          const std::vector<UINT> shown = panel->GetReport().GetShownList();
          const CVeskCommodity* first = shown.empty() ? nullptr : VeskDataLib::QueryCommodity(shown.front());
          return first && !Platform::GetRecording(panel->GetReport().GetSafeHwnd()).TextsContaining(first->GetName()).empty();
        },
        60000))
        << panel->GetReport().GetShownList().size() << " rows";
  }
}

// 10701's CDP column of a futures contract and of a stock: the five levels in order, each within
// a day's range of the day before (its close the reference price the day carries).
TEST_F(BundledDayPages, TheCdpLevelsLieAroundTheDayBefore) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
  auto* panel = Open<CKorvix_7_1_1_Panel>("10701");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  for (const auto& [market, sysno] : {std::pair{40, 1}, std::pair{32, 1}}) {
    const std::string key = std::to_string(market) + " " + std::to_string(sysno);
    SCOPED_TRACE(key);
    const std::string symbol = taPeer.Control("day-symbol " + key).at(0);
    const std::string state = Control("day-state " + key).at(0);
    const size_t at = state.find("ref=");
    ASSERT_NE(at, std::string::npos) << state;
    const long ref = std::atol(state.c_str() + at + 4);
    panel->ChangeCommodity(Id(symbol.c_str()));
    LONG cdp = 0, ah = 0, nh = 0, nl = 0, al = 0;
    // A day's range is taken as a tenth of the reference, the limits of a listed stock.
    const auto sound = [&] {
      panel->GetCDP().GetCDPValues(cdp, ah, nh, nl, al);
      return al < nl && nl < cdp && cdp < nh && nh < ah && al >= ref - 2 * ref / 10 && ah <= ref + 2 * ref / 10;
    };
    EXPECT_TRUE(Platform::PumpUntil(sound, 60000))
        << symbol << " reference " << ref << ": " << ah << " " << nh << " " << cdp << " " << nl << " " << al;
  }
}

// 10701's 類股 tab over a listed stock: the eight listed group indices of the day, each a bar of
// its change, on the page as it stands after the click.
TEST_F(BundledDayPages, TheSectorTabShowsTheEightListedGroupsAsBars) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
  auto* panel = Open<CKorvix_7_1_1_Panel>("10701");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  CKorvixCompositeTendencyAnalysis& analysis = panel->GetAnalysis();
  CKorvixDrawTabCtrl& tabs = analysis.GetTabRow();
  const int sector = tabs.GetTabIndexByItemName("類股");
  ASSERT_GE(sector, 0);
  CRect tab;
  ASSERT_TRUE(tabs.GetItemRect(sector, &tab));
  Platform::ClickClientPoint(tabs.GetSafeHwnd(), tab.CenterPoint());
  Platform::PumpUntilIdle();
  auto* groups = dynamic_cast<CKorvixFixed8GroupCtrl*>(analysis.GetChild());
  ASSERT_NE(groups, nullptr) << "the tab shows the eight-group chart";
  ASSERT_TRUE(Platform::PumpUntil([&] { return groups->GetGroupCount() == 8; }, 60000)) << groups->GetGroupCount();
  for (int slot = 1; slot <= 8; ++slot) {
    EXPECT_NE(groups->GetGroupSlot(slot), 0xFFFFFFFFu) << "slot " << slot << " names a group the day carries";
  }
  EXPECT_EQ(groups->GetMarketType(), 1);
  // The day moves its group indices: some bar stands off the zero line.
  const std::vector<LONG>& bars = groups->GetBarValues();
  ASSERT_TRUE(Platform::PumpUntil([&] {
    return std::any_of(bars.begin(), bars.end(), [](LONG v) { return v != 0; });
  }, 60000));
  const COLORREF up = DisplayPaletteColor(320), down = DisplayPaletteColor(312);
  const auto rgb = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
  const auto barInk = [&] {
    const std::vector<uint32_t> chart = KorvixTest::WindowBandPixels(groups->GetSafeHwnd(), groups->GetChartArea());
    return KorvixTest::ShareOf(chart, rgb(up)) + KorvixTest::ShareOf(chart, rgb(down));
  };
  EXPECT_TRUE(Platform::PumpUntil([&] { return barInk() > 0.02; }, 60000))
      << "the bars stand in the chart as the page shows it: " << barInk();
}

}  // namespace
