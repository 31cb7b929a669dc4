// Pages over the bundled trading day as a trader checks them: a frame of the program over the quote
// peer playing day 7 and the history peer answering that day's history, each page opened by its
// quick code and its figures held against what the day and the page's neighbours say.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvix821Report.h"
#include "CKorvixBaseView.h"
#include "CKorvixCompositeTendencyAnalysis.h"
#include "CKorvixDrawTabCtrl.h"
#include "CKorvixEntrustChartPanel.h"
#include "CKorvixFixed8GroupCtrl.h"
#include "CVeskSFICtrl.h"
#include "CKorvixFuturesDetailDisplays.h"
#include "CKorvixInterestPanel.h"
#include "CKorvixNewsStock.h"
#include "CKorvixOddData.h"
#include "CKorvixNewsStockPanel.h"
#include "CKorvixOptionPanel.h"
#include "CKorvixOptionValuePanel.h"
#include "CVeskOptionAnalysisDisplay.h"
#include "CKorvixRankPanelBase.h"
#include "CKorvixRankQuotaReport.h"
#include "CKorvixSpotCommodityInfo.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTidewaveChart.h"
#include "CTAIndicator_KLine.h"
#include "CTAIndicator_MACD.h"
#include "CTAStatIndicatorBase.h"
#include "CTAStatSeriesPanes.h"
#include "CVeskCommodity.h"
#include "CVeskWTDisplay.h"
#include "DisplayPalette.h"
#include "GroupedNumberFormat.h"
#include "KorvixAppTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixFuturesQuoteFrame.h"
#include "KorvixHistoryPeerFrameFixture.h"
#include "TextFitCapture.h"
#include "KorvixMultiChartTAPanels.h"
#include "KorvixPagePicture.h"
#include "KorvixTAPanels.h"
#include "KorvixVolumePriceChartPanel.h"
#include "KorvixWarrantPanels.h"
#include "CommodityHelper.h"
#include "OptionReportPanelBase.h"
#include "SnapshotData.h"
#include "CVeskDataSetting.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/TextFitLog.h"
#include "services/CCommodityRanking.h"

namespace {

class BundledDayPages : public KorvixTest::HistoryPeerFrameFixture {
 protected:
  void SetUp() override {
    PlayDaySeven();
    if (!startAt.empty())
      for (size_t i = 0; i + 1 < extraPeerArgs.size(); ++i)
        if (extraPeerArgs[i] == "--start") extraPeerArgs[i + 1] = startAt;
    if (pausedAtStart && !startAt.empty()) extraPeerArgs.insert(extraPeerArgs.end(), {"--at", startAt + "=pause"});
    // The side services answered on their own connections, as the README's run command starts
    // the peer (the warrants' underlyings take their volatility from one, 11218 its stock news).
    extraPeerArgs.push_back("--side-sessions");
    if (runsMediumMarket) {
      extraMarketArgs.insert(extraMarketArgs.end(), {"--scale", "medium"});
      extraPeerArgs.insert(extraPeerArgs.end(), {"--scale", "medium"});
    }
    ASSERT_NO_FATAL_FAILURE(HistoryPeerFrameFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(StartDayHistoryPeer());
    ASSERT_NO_FATAL_FAILURE(ConnectHistory());
    ASSERT_NO_FATAL_FAILURE(AwaitMarket({"1101"}));
  }
  // The spot-commodity page (10701) of a stock, with the analysis tab of that name clicked.
  void OpenAnalysisTab(uint32_t stock, const char* tabName, CKorvixCompositeTendencyAnalysis*& shown) {
    shown = nullptr;
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(stock);
    ASSERT_NE(commodity, nullptr);
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(stock, commodity->GetType());
    auto* panel = Open<CKorvix_7_1_1_Panel>("10701");
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    panel->ChangeCommodity(stock);
    Platform::PumpUntilIdle();
    CKorvixCompositeTendencyAnalysis& analysis = panel->GetAnalysis();
    CKorvixDrawTabCtrl& tabs = analysis.GetTabRow();
    const int tab = tabs.GetTabIndexByItemName(tabName);
    ASSERT_GE(tab, 0) << tabName;
    CRect place;
    ASSERT_TRUE(tabs.GetItemRect(tab, &place));
    Platform::ClickClientPoint(tabs.GetSafeHwnd(), place.CenterPoint());
    Platform::PumpUntilIdle();
    shown = &analysis;
  }
  // The market scripts/run plays (140 stocks) instead of the tests' small one.
  bool runsMediumMarket = false;
  // The day's first second played, when not the fixture's.
  std::string startAt;
  // Whether the day stands still at that second until the test resumes it: the set-up, long on a
  // loaded machine, then takes none of the trading hours the test needs.
  bool pausedAtStart = false;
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
  // The option page of `code` turned to the index options (their product named "(TXO)"), or to
  // the product named with `product`, on its first month; null when it did not open or lists no
  // such product.
  OptionReportPanelBase* OpenIndexOptions(const char* code, const char* product = "(TXO)") {
    auto* panel = Open<OptionReportPanelBase>(code);
    if (!panel) return nullptr;
    const std::deque<CString>& names = panel->GetProductNames();
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const CString& n) { return n.Find(product) >= 0; });
    // The index options' page lists their one product under its own name.
    if (found == names.end() && names.size() != 1) return nullptr;
    if (found != names.end() && panel->GetSelectedProduct() != found - names.begin())
      panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, OptionReportPanelBase::kProductBoxId, found - names.begin());
    if (panel->GetSelectedMonth() != 0)
      panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, OptionReportPanelBase::kMonthBoxId, 0);
    return panel;
  }
  // The report's row whose strike lies nearest the underlying's last price (its reference before
  // a trade); null for an empty report.
  static const TOPTITEMINFO* AtTheMoney(OptionReportPanelBase& panel) {
    const std::vector<TOPTITEMINFO>& rows = panel.GetReport().GetReport().GetRows();
    const CVeskCommodity* underlying = VeskDataLib::QueryCommodity(panel.GetReport().GetUnderlyingID());
    if (rows.empty() || !underlying) return nullptr;
    double price = CommodityHelper::GetRefPrice(underlying);
    if (const auto* trade = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(VeskDataLib::GetCommodityGroupData_(
            underlying->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData)))
      if (trade->TradePrice > 0) price = trade->TradePrice;
    price /= underlying->GetDivisor();
    const TOPTITEMINFO* nearest = &rows.front();
    for (const TOPTITEMINFO& row : rows)
      if (std::abs(row.strikeValue - price) < std::abs(nearest->strikeValue - price)) nearest = &row;
    return nearest;
  }
  static const VeskDataGroup::COptionAnalyticValuationData* Valuation(uint32_t id) {
    return static_cast<const VeskDataGroup::COptionAnalyticValuationData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eOptionAnalyticValuationData));
  }
  // The texts the report drew on the row of `row`'s strike, left (the call's) and right (the
  // put's) of the strike, as the report stands painted.
  static std::pair<std::vector<std::string>, std::vector<std::string>> RowTexts(OptionReportPanelBase& panel,
                                                                                 const TOPTITEMINFO& row) {
    std::pair<std::vector<std::string>, std::vector<std::string>> sides;
    const Platform::Recording drawn = Platform::GetRecording(panel.GetReport().GetReport().GetSafeHwnd());
    const Platform::RecordedText* strike = drawn.FindText(row.strikeText.GetString());
    if (!strike) return sides;
    const LONG middle = (strike->bounds.top + strike->bounds.bottom) / 2;
    for (const Platform::RecordedText& text : drawn.texts)
      if (&text != strike && text.bounds.top <= middle && middle < text.bounds.bottom)
        (text.bounds.right <= strike->bounds.left ? sides.first : sides.second).push_back(text.text);
    return sides;
  }
  static bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  }
  static std::string Grouped(long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
  }
  // Whole days from the played day to a YYYYMMDD date.
  static int DaysTo(long date) {
    auto serial = [](int y, int m, int d) {
      y -= m <= 2;
      const int era = y / 400, yoe = y - era * 400, doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
      return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
    };
    return serial(static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100), static_cast<int>(date % 100)) -
           serial(1911 + kYear, kMonth, kDay);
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
    // 10743's fourth window is 2330's, which the list names last.
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      CKorvixTAMainWnd* each = multi->GetChart(i);
      ASSERT_NE(each, nullptr);
      std::string faults;
      EXPECT_TRUE(Platform::PumpUntil([&] { return (faults = ChartFaults(*each)).empty(); }, 60000))
          << Symbol(each->GetRegisterCommodity()) << " period " << each->GetCurPeriod() << ":" << faults;
    }
  }
}

// 10741's institutional and broker panes over a stock: their statistics run to the played day,
// the date of the price pane's newest bar, and the panes' page holds the day's figure.
TEST_F(BundledDayPages, TheInstitutionalPanesCarryThePlayedDaysFigures) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
  auto* single = Open<CKorvix_7_TA_1_Panel>("10741");
  ASSERT_NE(single, nullptr) << std::hex << ShownPanelId();
  CKorvixTAMainWnd& chart = single->GetMainWnd();
  if (chart.GetRegisterCommodity() != Id("1101")) { ASSERT_EQ(single->ChangeCommodity(Id("1101")), 1); }
  ASSERT_GT(chart.GetIndicatorCount(), 1);
  for (const EIndicatorType type : {IT_FOREIGN_NETBUY, IT_MAIN_FORCE, IT_DEALER_HOLDING}) {
    SCOPED_TRACE(type);
    chart.SetIndicatorActive(chart.GetIndicatorCount() - 1);
    chart.ChangeIndicator(type);
    std::string seen;
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          const auto* pane = dynamic_cast<const CTAStatIndicatorBase*>(chart.GetIndicators().back().indicator);
          if (!pane || chart.GetIndicators().back().type != type || pane->GetDataCount() == 0) return false;
          const _MarSt* newest = pane->GetStatRecord(pane->GetDataCount() - 1);
          seen = newest ? std::to_string(newest->year) + "-" + std::to_string(newest->month) + "-" +
                              std::to_string(newest->day)
                        : "none";
          if (!newest || newest->year != kYear || newest->month != kMonth || newest->day != kDay) return false;
          const auto* series = dynamic_cast<const CTAStatSeriesPane*>(pane);
          return !series || TAValue::Has(series->GetSeries(), pane->GetDataCount() - 1 - pane->GetPosStart());
        },
        60000))
        << "newest statistic " << seen;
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

// 10614 and 10626 over the running day: each day on the open-interest list's page carries the
// contract's open interest, painted on the day's line as a figure.
TEST_F(BundledDayPages, TheOpenInterestListsPaintEachDaysOpenInterest) {
  for (const char* code : {"10614", "10626"}) {
    SCOPED_TRACE(code);
    auto* panel = Open<CKorvixInterestPanel>(code);
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    CVeskOpenInterestReport& report = panel->GetReport();
    std::string seen;
    const auto painted = [&] {
      const int top = report.GetTopIndex();
      const int rows = std::min(report.GetRowCount() - top, report.GetCountPerPage());
      if (rows < 5) return false;
      const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
      seen.clear();
      bool all = true;
      for (int r = top; r < top + rows; ++r) {
        unsigned char year = 0, month = 0, day = 0;
        report.GetDate(r, year, month, day);
        CString date, interest;
        date.Format("%.4d/%.2d/%.2d", year + 1911, month, day);
        VeskUtility::VolumeFormatA(interest, static_cast<int64_t>(report.GetOpenInterest(r)), 1);
        seen += std::string(date.GetString()) + " " + interest.GetString() + ", ";
        const Platform::RecordedText* line = drawn.FindText(date.GetString());
        bool shown = false;
        for (const Platform::RecordedText& text : drawn.texts)
          shown = shown || (line && text.bounds.top <= (line->bounds.top + line->bounds.bottom) / 2 &&
                            (line->bounds.top + line->bounds.bottom) / 2 < text.bounds.bottom &&
                            text.text == interest.GetString());
        all = all && shown && report.GetOpenInterest(r) > 0;
      }
      return all;
    };
    EXPECT_TRUE(Platform::PumpUntil(painted, 60000)) << seen;
  }
}

// 10201 over the running day: an answer of the volume ranking shows its page's rows by falling
// volume, each row painted in list order with the volume the day has given it.
TEST_F(BundledDayPages, TheVolumeRankingShowsItsRowsByFallingVolume) {
  auto* panel = Open<CKorvixRankPanelBase>("10201");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  CKorvixQuotaReport& report = panel->GetReport();
  std::string seen;
  const auto inOrder = [&] {
    const std::vector<UINT> shown = report.GetShownList();
    const int top = report.GetTopIndex();
    const int rows = std::min(static_cast<int>(shown.size()) - top, report.GetCountPerPage());
    if (rows < 5) return false;
    const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
    seen.clear();
    int64_t above = INT64_MAX;
    LONG y = -1;
    bool sorted = true;
    for (int r = top; r < top + rows; ++r) {
      const uint32_t id = shown[static_cast<size_t>(r)];
      const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
      const auto* trade = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
          VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
      const Platform::RecordedText* name = c ? drawn.FindText(c->GetName()) : nullptr;
      if (!trade || !name) return false;
      CString volume;
      VeskUtility::VolumeFormatA(volume, static_cast<int64_t>(trade->TradeVolume), 1);
      seen += std::string(c->GetSymbol()) + " " + volume.GetString() + ", ";
      const LONG middle = (name->bounds.top + name->bounds.bottom) / 2;
      bool painted = false;
      for (const Platform::RecordedText& text : drawn.texts)
        painted = painted || (text.bounds.top <= middle && middle < text.bounds.bottom && text.text == volume.GetString());
      sorted = sorted && painted && name->bounds.top > y && trade->TradeVolume <= above;
      above = trade->TradeVolume;
      y = name->bounds.top;
    }
    return sorted;
  };
  EXPECT_TRUE(Platform::PumpUntil(inOrder, 60000)) << seen;
}

// 10742 over 1101: once every chart holds its history, each period's last bar closes at the live
// price the day has moved to since, with its high and low around it, and the bar's box over the
// chart shows it as it stands (a tick whose bar block came before its real-time record repainted
// only the left margins, which these charts leave empty, so the box kept the older close).
TEST_F(BundledDayPages, TheFourPeriodsLastBarsFollowTheDaysTradesAfterTheHistory) {
  const uint32_t id = Id("1101");
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, eMarketTSE);
  auto* multi = Open<CKorvixMultiChartTAPanel>("10742");
  ASSERT_NE(multi, nullptr) << std::hex << ShownPanelId();
  const auto live = [&] {
    const auto* trade = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
    return trade ? static_cast<long>(trade->TradePrice) : -1L;
  };
  const auto lastBar = [](const CKorvixTAMainWnd& chart) -> const _StTa* {
    const auto* price = dynamic_cast<const CTAIndicator_KLine*>(chart.GetIndicators().at(0).indicator);
    return price && price->GetDataCount() > 0 ? price->GetPriceRecord(price->GetDataCount() - 1) : nullptr;
  };
  for (int i = 0; i < 4; ++i) {
    CKorvixTAMainWnd* each = multi->GetChart(i);
    ASSERT_NE(each, nullptr);
    ASSERT_TRUE(Platform::PumpUntil([&] { return each->GetRegisterCommodity() == id && ChartFaults(*each).empty(); },
                                    60000))
        << "period " << each->GetCurPeriod() << ":" << ChartFaults(*each);
  }
  const long atHistory = live();
  ASSERT_TRUE(Platform::PumpUntil([&] { return live() > 0 && live() != atHistory; }, 60000)) << atHistory;
  ASSERT_FALSE(Control("day-pause").empty());
  ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
  for (int i = 0; i < 4; ++i) {
    CKorvixTAMainWnd& each = *multi->GetChart(i);
    SCOPED_TRACE(each.GetCurPeriod());
    std::string seen;
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          const _StTa* bar = lastBar(each);
          if (!bar) return false;
          seen = std::to_string(bar->month) + "/" + std::to_string(bar->day) + " close " + std::to_string(bar->close) +
                 " high " + std::to_string(bar->high) + " low " + std::to_string(bar->low);
          return bar->close == live() && bar->low <= bar->close && bar->close <= bar->high && !each.GetRedrawPending();
        },
        60000))
        << seen << " against the live " << live() << " (" << atHistory << " when the history had come)";
    // The picture of the price pane's top (the bar's prices in their box) as it stands is the one
    // a repaint of the same bars gives.
    CRect client;
    each.GetClientRect(&client);
    // Left of the period list, which draws itself.
    const RECT band{client.left, client.top, each.GetPeroidComboxRect().left, client.top + 48};
    const std::vector<uint32_t> standing = KorvixTest::WindowBandPixels(each.GetSafeHwnd(), band);
    each.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<uint32_t> repainted = KorvixTest::WindowBandPixels(each.GetSafeHwnd(), band);
    ASSERT_EQ(standing.size(), repainted.size());
    size_t differing = 0;
    long x0 = 99999, x1 = -1, y0 = 99999, y1 = -1;
    const long width = band.right - band.left;
    for (size_t p = 0; p < standing.size(); ++p)
      if (standing[p] != repainted[p]) {
        ++differing;
        const long x = static_cast<long>(p) % width, y = static_cast<long>(p) / width;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    std::string texts;
    for (const Platform::RecordedText& t : Platform::GetRecording(each.GetSafeHwnd()).texts)
      if (t.bounds.top < 48) texts += t.text + "@" + std::to_string(t.bounds.left) + " ";
    EXPECT_EQ(differing, 0u) << texts << "; of " << standing.size() << " pixels, with the bar at " << seen << " in "
                             << x0 << "-" << x1 << " x " << y0 << "-" << y1 << " width " << width;
  }
  Control("day-resume");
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

// 10611 over the played day: the index futures' near contract KAO (server market 40, system
// number 2001) takes the day's trades, its price and volume those the day last sent, on the page
// as it stands, and a minute later its volume has grown.
TEST_F(BundledDayPages, TheIndexFuturesNearContractTakesTheDaysTrades) {
  auto* panel = Open<KorvixFuturesQuoteFrame>("10611");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const uint32_t id = Id("KAO");
  ASSERT_NE(id, 0xFFFFFFFFu);
  const auto field = [](const std::string& state, const char* name) {
    const size_t at = state.find(std::string(" ") + name + "=");
    return at == std::string::npos ? -1LL : std::atoll(state.c_str() + at + std::strlen(name) + 2);
  };
  const auto dayTime = [&] { return DaySecond(Control("day-time")); };
  long long earlier = 0;
  for (int look = 0; look < 2; ++look) {
    SCOPED_TRACE(look);
    if (look == 1) {
      const int from = dayTime();
      ASSERT_TRUE(Platform::PumpUntil([&] { return dayTime() >= from + 60; }, 60000));
    }
    ASSERT_FALSE(Control("day-pause").empty());
    const std::string state = Control("day-state 40 2001").at(0);
    const long long last = field(state, "last"), volume = field(state, "volume");
    ASSERT_GT(volume, earlier) << state;
    std::string seen;
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          const auto* trade = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
              VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
          if (!trade) return false;
          seen = std::to_string(trade->TradePrice) + " " + std::to_string(trade->TradeVolume);
          return trade->TradePrice == last && trade->TradeVolume == volume &&
                 !Platform::GetRecording(panel->GetReport().GetSafeHwnd()).TextsContaining(std::to_string(last)).empty();
        },
        60000))
        << seen << " against " << state;
    earlier = volume;
    Control("day-resume");
  }
}

// 10611's detail box over the index futures, each value cell holding, in its own cell, the figure
// the day last sent for the contract: for a dated contract every cell, its term range, basis,
// settlement, open interest and the day's accumulated bid and ask orders, volumes and deals among
// them; for the near-month series (easy code ending "00") the prices and limits only, its other
// cells left blank, as its short table is.
TEST_F(BundledDayPages, TheFuturesDetailBoxShowsTheContractsTermFigures) {
  auto* panel = Open<KorvixFuturesQuoteFrame>("10611");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  auto& detail = dynamic_cast<CKorvixTaimexDetailDisplay&>(panel->GetDetail());
  struct Cell {
    int row, column;
    const char* figure;  // the day state's name of the figure; "" the contract series
    bool full;           // shown by a dated contract only
  };
  static constexpr Cell kCells[] = {
      {0, 1, "", false},           {0, 4, "basis", true},        {0, 7, "settlement", true},
      {1, 1, "ref", false},        {1, 4, "term_high", true},    {1, 7, "term_low", true},
      {2, 1, "open", false},       {2, 4, "up", false},          {2, 7, "down", false},
      {3, 1, "high", false},       {4, 1, "low", false},         {5, 1, "interest", true},
      {4, 4, "bid_orders", true},  {4, 6, "bid_volume", true},   {4, 7, "bid_deals", true},
      {5, 4, "ask_orders", true},  {5, 6, "ask_volume", true},   {5, 7, "ask_deals", true}};
  struct Contract {
    const char* symbol;
    int sysno;
    bool dated;
  };
  for (const Contract& contract : {Contract{"KAO", 2001, false}, Contract{"KAOU", 2002, true},
                                   Contract{"KAOH", 2004, true}}) {
    SCOPED_TRACE(contract.symbol);
    const std::string key = "40 " + std::to_string(contract.sysno);
    ASSERT_EQ(taPeer.Control("day-symbol " + key).at(0), contract.symbol);
    const uint32_t id = Id(contract.symbol);
    ASSERT_NE(id, 0xFFFFFFFFu);
    ASSERT_TRUE(panel->SelectCommodity(id));
    ASSERT_TRUE(Platform::PumpUntil([&] { return detail.GetSubscribedID() == id; }, 60000))
        << Symbol(detail.GetSubscribedID());
    // the day held while the box is set beside what it last sent
    ASSERT_FALSE(Control("day-pause").empty());
    ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
    const std::string state = " " + Control("day-state " + key).at(0);
    const auto digitsOf = [](const std::string& text) {
      std::string digits;
      for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
      return digits;
    };
    // A cell's figure as its digits, with "-" before them where the figure is below 0 (the basis):
    // the limits' own marks ("+ 19800", "- 16200") are not signs; a lone "-" is a figure of 0.
    const auto expected = [&](const Cell& cell) -> std::string {
      if (!*cell.figure) return std::to_string(CommodityHelper::GetContractSerise(VeskDataLib::QueryCommodity(id)));
      if (cell.full && !contract.dated) return "";
      const size_t at = state.find(std::string(" ") + cell.figure + "=");
      if (at == std::string::npos) return "?";
      const long value = std::atol(state.c_str() + at + std::strlen(cell.figure) + 2);
      return (value < 0 ? "-" : "") + std::to_string(std::labs(value));
    };
    const auto shownAs = [&](const Cell& cell, const std::string& text) {
      const bool dash = text.find('-') != std::string::npos;
      if (dash && digitsOf(text).empty()) return std::string("0");
      return (dash && std::strcmp(cell.figure, "basis") == 0 ? "-" : "") + digitsOf(text);
    };
    std::string seen;
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          const Platform::Recording drawn = Platform::GetRecording(detail.GetSafeHwnd());
          seen = state + "; drawn:";
          bool all = true;
          for (const Cell& cell : kCells) {
            CRect place;
            detail.GetTable().GetFieldRect(cell.row, cell.column, place);
            std::string shown;
            for (const Platform::RecordedText& t : drawn.texts)
              if (place.PtInRect(CPoint((t.bounds.left + t.bounds.right) / 2, (t.bounds.top + t.bounds.bottom) / 2)))
                shown = t.text;
            seen += " (" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ")" + shown;
            all = all && shownAs(cell, shown) == expected(cell);
          }
          return all;
        },
        60000))
        << seen;
    ASSERT_EQ(Control("day-resume").at(0), "ok");
  }
}

// 10613's spread: its detail shows the near and the far leg, each table with its contract's name
// and reference price as the page draws them.
TEST_F(BundledDayPages, TheSpreadDetailShowsTheFiguresOfBothLegs) {
  auto* panel = Open<KorvixFuturesQuoteFrame>("10613");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  auto* detail = dynamic_cast<CKorvixTFSDetailDisplay*>(&panel->GetDetail());
  ASSERT_NE(detail, nullptr);
  const uint32_t nearLeg = Id("KAOH"), farLeg = Id("KAOJ");
  ASSERT_NE(nearLeg, 0xFFFFFFFFu);
  ASSERT_NE(farLeg, 0xFFFFFFFFu);
  ASSERT_TRUE(Platform::PumpUntil([&] { return detail->GetNearID() == nearLeg && detail->GetFarID() == farLeg; }, 60000))
      << Symbol(detail->GetNearID()) << " / " << Symbol(detail->GetFarID());
  std::string seen;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const Platform::Recording drawn = Platform::GetRecording(detail->GetSafeHwnd());
        seen.clear();
        for (const Platform::RecordedText& t : drawn.texts) seen += " " + t.text;
        for (uint32_t leg : {nearLeg, farLeg}) {
          const CVeskCommodity* c = VeskDataLib::QueryCommodity(leg);
          const LONG ref = c ? CommodityHelper::GetRefPrice(c) : 0;
          if (!c || ref <= 0 || drawn.FindText(c->GetName()) == nullptr ||
              drawn.TextsContaining(std::to_string(ref)).empty())
            return false;
        }
        return true;
      },
      60000))
      << seen;
}

// 10701's quote header over a futures contract: the underlying's name beside "標的: " is written
// whole inside the header, the first line's cell it is placed in.
TEST_F(BundledDayPages, TheFuturesHeaderShowsTheUnderlyingsNameWhole) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
  auto* panel = Open<CKorvix_7_1_1_Panel>("10701");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const std::string symbol = taPeer.Control("day-symbol 40 1").at(0);
  ASSERT_EQ(panel->ChangeCommodity(Id(symbol.c_str())), 1);
  CKorvixSpotCommodityInfo& header = panel->GetInfoBar();
  CKorvixDrawButton* underlying = header.GetButton(CKorvixSpotCommodityInfo::eBtnUnderlying);
  ASSERT_NE(underlying, nullptr);
  std::string seen = "not drawn";
  const auto whole = [&] {
    const std::string name = underlying->GetTextString().GetString();
    if (name.empty()) return false;
    const Platform::RecordedText* text = Platform::GetRecording(header.GetSafeHwnd()).FindText(name);
    if (!text) return false;
    seen = name + " at " + std::to_string(text->bounds.top) + ".." + std::to_string(text->bounds.bottom);
    return text->bounds.top >= 0;
  };
  EXPECT_TRUE(Platform::PumpUntil(whole, 60000)) << seen;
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

// 10701's 類股 tab over a listed and an OTC stock: the eight group indices of the stock's market,
// each a bar of its change under its index's mark, on the page as it stands after the click.
TEST_F(BundledDayPages, TheSectorTabShowsTheEightGroupsOfTheMarketAsNamedBars) {
  const struct {
    const char* stock;
    int market;
    std::vector<CString> marks;
  } kCases[] = {
      {"1101", 1, {"水泥", "食品", "塑膠", "紡織", "電機", "電器", "化生", "玻璃"}},
      {"3101", 2, {"化學", "生技", "油電", "鋼鐵", "半導體", "電腦", "光電", "零組件"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stock);
    ASSERT_NE(Id(c.stock), 0xFFFFFFFFu);
    ASSERT_EQ(static_cast<int>(VeskDataLib::QueryCommodity(Id(c.stock))->GetType()), c.market == 1 ? eMarketTSE : eMarketOTC);
    CKorvixCompositeTendencyAnalysis* analysis = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAnalysisTab(Id(c.stock), "類股", analysis));
    auto* groups = dynamic_cast<CKorvixFixed8GroupCtrl*>(analysis->GetChild());
    ASSERT_NE(groups, nullptr) << "the tab shows the eight-group chart";
    ASSERT_TRUE(Platform::PumpUntil([&] { return groups->GetMarketType() == c.market && groups->GetGroupCount() == 8; },
                                    60000))
        << groups->GetGroupCount();
    for (int slot = 1; slot <= 8; ++slot) {
      EXPECT_NE(groups->GetGroupSlot(slot), 0xFFFFFFFFu) << "slot " << slot << " names a group the day carries";
    }
    EXPECT_EQ(groups->GetGroupNames(), c.marks);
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
    // Each bar's label under the chart.
    Platform::ResetRecording(groups->GetSafeHwnd());
    groups->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Platform::Recording drawn = Platform::GetRecording(groups->GetSafeHwnd());
    for (const CString& mark : c.marks) EXPECT_NE(drawn.FindText(mark.GetString()), nullptr) << mark.GetString();
  }
}

// 10701's 領先 tab over a listed and an OTC stock: its market's leading indicator as the day gives
// it, a curve of the differences and bars of the values, around the index's price, as the page
// shows it after the click.
TEST_F(BundledDayPages, TheLeadingTabChartsItsMarketsLeadingIndicator) {
  for (const char* stock : {"1101", "3101"}) {
    SCOPED_TRACE(stock);
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Id(stock));
    ASSERT_NE(commodity, nullptr);
    const uint32_t index = VeskDataLib::GetMarketIndexCommodityID(commodity->GetType() == eMarketOTC ? 2 : 1);
    ASSERT_NE(index, 0xFFFFFFFFu);
    CKorvixCompositeTendencyAnalysis* analysis = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAnalysisTab(Id(stock), "領先", analysis));
    auto* chart = dynamic_cast<CVeskSFICtrl*>(analysis->GetChild());
    ASSERT_NE(chart, nullptr) << "the tab shows the leading-indicator chart";
    EXPECT_EQ(chart->GetIndexID(), index) << "the stock's market index";
    const std::vector<LONG>& bars = chart->GetBarValues();
    const std::vector<LONG>& curve = chart->GetCurveValues();
    // The day's steps come every 5 seconds: some value traded and some lean of the books.
    ASSERT_TRUE(Platform::PumpUntil([&] {
      return std::any_of(bars.begin(), bars.end(), [](LONG v) { return v > 0; }) &&
             std::any_of(curve.begin(), curve.end(), [](LONG v) { return v != 0; });
    }, 60000)) << bars.size() << " bars, " << curve.size() << " curve values";
    EXPECT_TRUE(Platform::PumpUntil([&] { return chart->GetCurrentPrice() > 0; }, 60000))
        << "the axis stands around the index's price";
    const COLORREF bar = DisplayPaletteColor(320);
    const auto rgb = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    CRect client;
    chart->GetClientRect(&client);
    EXPECT_TRUE(Platform::PumpUntil([&] {
      return KorvixTest::ShareOf(KorvixTest::WindowBandPixels(chart->GetSafeHwnd(), client), rgb(bar)) > 0.002;
    }, 60000)) << "the bars stand in the chart as the page shows it";
  }
}

}  // namespace

// 10624 values the index options' pair at the money: the call's delta between 0 and 1, the put's
// between -1 and 0, each shown on its side of the strike.
TEST_F(BundledDayPages, TheWarrantTabListsTheWarrantsOfTheShownStock) {
  const CVeskCommodity* warrant = VeskDataLib::QueryCommodity(Id("031001"));
  ASSERT_NE(warrant, nullptr);
  const uint32_t target = VeskDataLib::QueryCommodityIDByAny(CommodityHelper::GetTargetSymbol(warrant));
  const CVeskCommodity* stock = VeskDataLib::QueryCommodity(target);
  ASSERT_NE(stock, nullptr);
  CKorvixCompositeTendencyAnalysis* analysis = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenAnalysisTab(target, "權證", analysis));
  auto* list = dynamic_cast<CVeskWTDisplay*>(analysis->GetChild());
  ASSERT_NE(list, nullptr) << "the tab shows the warrant list";
  const auto& rows = list->GetReport().GetRows();
  EXPECT_FALSE(rows.empty()) << "the stock's warrants";
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const Platform::Recording drawn = Platform::GetRecording(list->GetReport().GetSafeHwnd());
        return drawn.FindText(warrant->GetName()) != nullptr;
      },
      60000))
      << "the warrant's row is drawn as the page shows it";
}

TEST_F(BundledDayPages, TheSensitivityPageGivesThePairAtTheMoneyADeltaOfEachSide) {
  OptionReportPanelBase* panel = OpenIndexOptions("10624");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  std::string seen;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const TOPTITEMINFO* row = AtTheMoney(*panel);
        if (!row) return false;
        const auto* call = Valuation(row->callID);
        const auto* put = Valuation(row->putID);
        if (!call || !put) return false;
        seen = std::string(row->strikeText.GetString()) + ": call " + std::to_string(call->Delta) + ", put " +
               std::to_string(put->Delta);
        if (!(call->Delta > 0 && call->Delta < 10000 && put->Delta < 0 && put->Delta > -10000)) return false;
        const auto [calls, puts] = RowTexts(*panel, *row);
        return Holds(calls, "+" + Fixed(call->Delta / 10000.0, 4)) && Holds(puts, Fixed(put->Delta / 10000.0, 4));
      },
      60000))
      << seen;
}

// 10624's strip over the index options and over two stocks' (CYO and CZO, whose underlyings have
// stock futures): the days from the played day to the expiry of the month's contract, which the
// month's options share.
TEST_F(BundledDayPages, TheSensitivityStripCountsTheDaysToTheMonthsExpiry) {
  for (const char* product : {"(TXO)", "(CYO)", "(CZO)"}) {
    SCOPED_TRACE(product);
    auto* panel = dynamic_cast<CKorvixOptionValuePanel*>(OpenIndexOptions("10624", product));
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    ASSERT_TRUE(Platform::PumpUntil([&] { return !panel->GetReport().GetReport().GetRows().empty(); }, 60000));
    const long expiry = CommodityHelper::GetWarrantDateLine(
        VeskDataLib::QueryCommodity(panel->GetReport().GetReport().GetRows().front().callID));
    ASSERT_GT(expiry, 20240305) << "the series' last trading day";
    const std::string days = std::to_string(DaysTo(expiry));
    CVeskOptionAnalysisDisplay& strip = panel->GetAnalysisDisplay();
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          return strip.GetItemText(14) == days.c_str() &&
                 Platform::GetRecording(strip.GetSafeHwnd()).FindText(days) != nullptr;
        },
        60000))
        << "[" << strip.GetItemText(14).GetString() << "] for " << days;
  }
}

// 10624's strip over the stock options: the bundled stock futures carry their stock's decimals,
// so the 市場價差 cell is the contract's price less the stock's, in those decimals (scaling the
// stock's price tenfold for it gave "- 417.591" for a spread of cents).
TEST_F(BundledDayPages, TheStockOptionsSpreadIsTheFuturesPriceLessTheStocks) {
  const auto number = [](const CString& text) {
    std::string t(text.GetString());
    t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == ',' || c == ' '; }), t.end());
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return end && *end == 0 && !t.empty() ? v : std::nan("");
  };
  for (const char* product : {"(CYO)", "(CZO)"}) {
    SCOPED_TRACE(product);
    auto* panel = dynamic_cast<CKorvixOptionValuePanel*>(OpenIndexOptions("10624", product));
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    CVeskOptionAnalysisDisplay& strip = panel->GetAnalysisDisplay();
    double futures = 0, stock = 0, spread = 0;
    std::string seen;
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          futures = number(strip.GetItemText(2));
          stock = number(strip.GetItemText(3));
          const CString text = strip.GetItemText(10);
          seen = std::string(strip.GetItemText(2).GetString()) + " / " + strip.GetItemText(3).GetString() + " / " +
                 text.GetString();
          if (std::isnan(futures) || std::isnan(stock) || text.GetLength() < 3) return false;
          spread = number(text.Mid(2)) * (text.Left(2) == "- " ? -1 : 1);
          return !std::isnan(spread) && Platform::GetRecording(strip.GetSafeHwnd()).FindText(text.GetString()) != nullptr;
        },
        60000))
        << seen;
    EXPECT_NEAR(spread, futures - stock, 0.0051) << seen;
  }
}

// 10621 over the 202403 series: the five levels' 剩餘天數 counts the days from the played day to
// the series' last trading day, and the pair at the money shows its implied volatilities.
TEST_F(BundledDayPages, TheIndexOptionsShowTheDaysToExpiryAndTheImpliedVolatility) {
  OptionReportPanelBase* panel = OpenIndexOptions("10621");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  ASSERT_EQ(panel->GetMonthNames().front(), "202403");
  auto* options = dynamic_cast<CKorvixOptionPanel*>(panel);
  ASSERT_NE(options, nullptr);
  const TOPTITEMINFO* row = AtTheMoney(*panel);
  ASSERT_NE(row, nullptr);
  const long expiry = CommodityHelper::GetWarrantDateLine(VeskDataLib::QueryCommodity(row->callID));
  ASSERT_GT(expiry, 20240305) << "the series' last trading day";
  const std::string days = std::to_string(DaysTo(expiry)) + "天";
  // The five levels show the pair the trader steps onto in the report.
  panel->GetReport().TransKeyToReport(VK_DOWN);
  EXPECT_TRUE(Platform::PumpUntil(
      [&] { return Platform::GetRecording(options->GetFiveLevels().GetSafeHwnd()).TextsContaining(days).size() >= 2; },
      60000))
      << days;
  std::string seen;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const TOPTITEMINFO* near = AtTheMoney(*panel);
        const auto* call = near ? Valuation(near->callID) : nullptr;
        const auto* put = near ? Valuation(near->putID) : nullptr;
        if (!call || !put) return false;
        seen = std::to_string(call->ImpliedVolatility) + " " + std::to_string(put->ImpliedVolatility);
        if (call->ImpliedVolatility <= 0 || put->ImpliedVolatility <= 0) return false;
        const auto [calls, puts] = RowTexts(*panel, *near);
        return Holds(calls, Fixed(call->ImpliedVolatility / 100.0, 2)) &&
               Holds(puts, Fixed(put->ImpliedVolatility / 100.0, 2));
      },
      60000))
      << seen;
}

// 10627 shows a lot's margin and premium for the pair at the money.
TEST_F(BundledDayPages, TheMarginPageShowsALotsMarginAndPremium) {
  OptionReportPanelBase* panel = OpenIndexOptions("10627");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  std::string seen;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const TOPTITEMINFO* row = AtTheMoney(*panel);
        const auto* call = row ? Valuation(row->callID) : nullptr;
        const auto* put = row ? Valuation(row->putID) : nullptr;
        if (!call || !put) return false;
        seen = std::to_string(call->Margin) + "/" + std::to_string(call->Premium) + " " + std::to_string(put->Margin) +
               "/" + std::to_string(put->Premium);
        if (call->Margin <= 0 || call->Premium <= 0 || put->Margin <= 0 || put->Premium <= 0) return false;
        const auto [calls, puts] = RowTexts(*panel, *row);
        return Holds(calls, Grouped(call->Margin)) && Holds(calls, Grouped(call->Premium)) &&
               Holds(puts, Grouped(put->Margin)) && Holds(puts, Grouped(put->Premium));
      },
      60000))
      << seen;
}

// 10627's index options over the month's futures KAOH (whole points; the premiums on one
// decimal): an in-the-money call's embedded value lies between the futures' day low and high less
// its strike, and the futures' bid against the call's composed price is a spread of a few
// percent at most.
TEST_F(BundledDayPages, AnInTheMoneyCallIsWorthTheMonthsFuturesLessItsStrike) {
  OptionReportPanelBase* panel = OpenIndexOptions("10627");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const uint32_t futures = Id("KAOH");
  ASSERT_NE(futures, 0xFFFFFFFFu);
  std::string seen;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const auto* prices = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
            VeskDataLib::GetCommodityGroupData_(futures, VeskDataGroup::eCommonPriceVolumeData));
        if (!prices || prices->LowPrice <= 0 || prices->HighPrice < prices->LowPrice) return false;
        const long low = prices->LowPrice, high = prices->HighPrice;
        seen = "futures " + std::to_string(low) + "-" + std::to_string(high) + " at " +
               std::to_string(prices->TradePrice) + ", no call valued below it among " +
               std::to_string(panel->GetReport().GetReport().GetRows().size()) + " rows";
        for (const TOPTITEMINFO& row : panel->GetReport().GetReport().GetRows()) {
          if (row.strikeValue >= prices->TradePrice) continue;
          const auto* call = Valuation(row.callID);
          if (!call) continue;
          const long strike = std::lround(row.strikeValue);
          seen = row.strikeText.GetString() + std::string(": ") + std::to_string(call->EmbeddedValue) + " spread " +
                 std::to_string(call->ArbitrageSpread) + " for futures " + std::to_string(low) + "-" +
                 std::to_string(high);
          if (call->EmbeddedValue < (low - strike) * 10 || call->EmbeddedValue > (high - strike) * 10) return false;
          if (call->ArbitrageSpread == static_cast<int32_t>(0x80000001u) ||
              std::abs(call->ArbitrageSpread) > high * 10 / 20)
            return false;
          return true;
        }
        return false;
      },
      60000))
      << seen;
}

// 10625 over a stock's options, which have no priced futures of their month to stand on: each
// side's intrinsic value (隱含價值) is the stock's price against the strike, never the strike
// itself, and an option above it shows its time value (時間價值).
TEST_F(BundledDayPages, TheStockOptionsIntrinsicValueStandsOnTheStock) {
  OptionReportPanelBase* panel = OpenIndexOptions("10625", "(CYO)");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  std::string seen = "no rows";
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const auto* stock = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
            VeskDataLib::GetCommodityGroupData_(Id("1107"), VeskDataGroup::eCommonPriceVolumeData));
        if (!stock || stock->TradePrice <= 0) return (seen = "no price of 1107", false);
        const double s = stock->TradePrice / 100.0;  // dollars
        int timeValues = 0;
        for (const TOPTITEMINFO& row : panel->GetReport().GetReport().GetRows()) {
          const double strike = std::atof(row.strikeText.GetString());
          for (const bool call : {true, false}) {
            const auto* v = Valuation(call ? row.callID : row.putID);
            if (!v) return (seen = "no valuation", false);
            const double intrinsic = std::trunc((call ? s - strike : strike - s) * 10);  // tenths
            const bool has = v->EmbeddedValue != static_cast<int32_t>(0x80000001u);
            seen = row.strikeText.GetString() + std::string(call ? " call " : " put ") +
                   std::to_string(v->EmbeddedValue) + " over " + std::to_string(s);
            if (has != (intrinsic >= 1) || (has && std::abs(v->EmbeddedValue - intrinsic) > 1)) return false;
            timeValues += v->TimeValue != static_cast<int32_t>(0x80000001u);
          }
        }
        return !panel->GetReport().GetReport().GetRows().empty() && timeValues > 0;
      },
      60000))
      << seen;
}

// 10627 opened by itself over a stock's options: every option of the chain near the money has
// its theoretical price (理論價), as 10624 gives it, which stands on the underlying's historical
// volatility the page asks for; without it an option out of the money would be worth nothing.
TEST_F(BundledDayPages, TheMarginPageValuesEveryOptionAtTheUnderlyingsVolatility) {
  OptionReportPanelBase* panel = OpenIndexOptions("10627", "(CYO)");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  std::string seen = "no rows";
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        for (const TOPTITEMINFO& row : panel->GetReport().GetReport().GetRows())
          for (const uint32_t id : {row.callID, row.putID}) {
            const auto* v = Valuation(id);
            seen = row.strikeText.GetString() + std::string(" ") +
                   (v ? std::to_string(v->TheoreticalPrice) : std::string("no valuation"));
            if (!v || v->TheoreticalPrice <= 0 || v->TheoreticalPrice == static_cast<int32_t>(0x80000001u))
              return false;
          }
        return !panel->GetReport().GetReport().GetRows().empty();
      },
      60000))
      << seen;
}

// 10190 lists the underlying's warrants, every row with its terms (strike, ratio, expiry, days
// left) over that underlying, and the underlying's 20-day historical volatility in the bar.
TEST_F(BundledDayPages, TheWarrantsOfAnUnderlyingShowTheirTermsAndItsVolatility) {
  auto* panel = Open<CKorvixWarrantQuotePanel>("10190");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const uint32_t call = Id("031001");
  const CVeskCommodity* first = VeskDataLib::QueryCommodity(call);
  ASSERT_NE(first, nullptr);
  const CVeskCommodity* target = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDByAny(CommodityHelper::GetTargetSymbol(first)));
  ASSERT_NE(target, nullptr);
  const std::vector<UINT> shown = panel->GetReport().GetShownList();
  ASSERT_NE(std::find(shown.begin(), shown.end(), call), shown.end());
  for (const UINT id : shown) {
    const CVeskCommodity* warrant = VeskDataLib::QueryCommodity(id);
    ASSERT_NE(warrant, nullptr);
    SCOPED_TRACE(warrant->GetSymbol());
    EXPECT_EQ(std::string(CommodityHelper::GetTargetSymbol(warrant).GetString()), target->GetSymbol());
    const long expiry = CommodityHelper::GetWarrantDateLine(warrant);
    EXPECT_GT(expiry, 20240305);
    char date[40];
    std::snprintf(date, sizeof date, "%04ld/%02ld/%02ld", expiry / 10000, expiry / 100 % 100, expiry % 100);
    const std::vector<std::string> terms = {date, std::to_string(DaysTo(expiry)),
                                            Fixed(CommodityHelper::GetWarrantStrikePrice(warrant) / 100.0, 2),
                                            Fixed(CommodityHelper::GetExchangeRatio(warrant) / 1000.0, 3)};
    std::string missing;
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          const Platform::Recording drawn = Platform::GetRecording(panel->GetReport().GetSafeHwnd());
          const Platform::RecordedText* name = drawn.FindText(warrant->GetName());
          if (!name) return false;
          const LONG middle = (name->bounds.top + name->bounds.bottom) / 2;
          std::vector<std::string> row;
          for (const Platform::RecordedText& text : drawn.texts)
            if (text.bounds.top <= middle && middle < text.bounds.bottom) row.push_back(text.text);
          missing.clear();
          for (const std::string& term : terms)
            if (!Holds(row, term)) missing += " " + term;
          return missing.empty();
        },
        60000))
        << "missing:" << missing;
  }
  // The volatility the underlying's history gives, a percentage a stock can have, in the bar.
  ASSERT_TRUE(Platform::PumpUntil([&] { return CommodityHelper::GetHistoryVolatility(target) > 0; }, 60000))
      << CommodityHelper::GetHistoryVolatility(target);
  const long volatility = CommodityHelper::GetHistoryVolatility(target);
  EXPECT_GT(volatility, 100 * target->GetDivisor() / 100);
  EXPECT_LT(volatility, 200 * target->GetDivisor());
  const std::string expected = "HV(20)=" + Fixed(static_cast<double>(volatility) / target->GetDivisor(), 2);
  // The bar reads the volatility once, a moment after the underlying is chosen: one that came
  // later shows when the underlying is chosen again, as a trader does.
  if (panel->GetCellText(CKorvixWarrantQuotePanel::kVolatilityId) != expected.c_str() && panel->GetItemTexts().size() > 1) {
    const int current = panel->GetCurrentIndex();
    panel->SelectItem(current == 0 ? 1 : 0);
    panel->SelectItem(current);
  }
  EXPECT_TRUE(Platform::PumpUntil([&] { return panel->GetCellText(CKorvixWarrantQuotePanel::kVolatilityId) == expected.c_str(); }, 60000))
      << panel->GetCellText(CKorvixWarrantQuotePanel::kVolatilityId).GetString() << " for " << expected;
}

// 10821's average chart: its trade line ends near the volume per deal the index report beside it
// reads for the market (the chart adds the categories' warrants, so a fifth either way).
TEST_F(BundledDayPages, TheAverageChartsTradeLineEndsNearTheMarketsVolumePerDeal) {
  auto* panel = Open<CKorvixEntrustChartPanel>("10821");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  CKorvixTidewaveChart* average = nullptr;
  for (int i = 0; i < 3; ++i)
    if (panel->GetChart(i).GetChartType() == CKorvixTidewaveChart::eAverage) average = &panel->GetChart(i);
  ASSERT_NE(average, nullptr);
  double line = 0, report = 0;
  const auto near = [&] {
    const std::vector<std::vector<LONG>>& series = average->GetSeries();
    line = series.size() == 3 && !series[2].empty() ? series[2].back() / 1000.0 : 0;
    CString text;
    panel->GetIndexReport().GetEntrustBlock().GetString(2, 6, text);
    report = std::atof(text.GetString());
    return report > 0 && std::abs(line - report) <= report / 5;
  };
  EXPECT_TRUE(Platform::PumpUntil(near, 60000)) << "trade line " << line << ", 均值 成 " << report;
}

// 10821's index report: the listed index without finance and the one without electronics have
// their rows filled, each with its price and its traded value (總值).
TEST_F(BundledDayPages, TheIndexReportShowsTheIndicesWithoutFinanceAndElectronicsAndTheirValues) {
  auto* panel = Open<CKorvixEntrustChartPanel>("10821");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const CVeskDisplay& block = panel->GetIndexReport().GetIndexBlock();
  CString price, value;
  for (int row : {1, 2}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          block.GetString(row, 1, price);
          block.GetString(row, 4, value);
          return std::atof(price.GetString()) > 0 && std::atof(value.GetString()) > 0;
        },
        60000))
        << "index " << price.GetString() << ", 總值 " << value.GetString();
  }
}

// Pages over the market scripts/run plays, where a stock drawn among all is seldom in the news.
class BundledMediumDayPages : public BundledDayPages {
 protected:
  void SetUp() override {
    runsMediumMarket = true;
    BundledDayPages::SetUp();
  }
};

// 11218 opens on the stock shown last and lists the day's headlines that name it.
TEST_F(BundledMediumDayPages, TheStockNewsListsHeadlinesNamingTheStock) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
  auto* panel = Open<CKorvixNewsStockPanel>("11218");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  ASSERT_EQ(panel->GetStockCommodity(), Id("1101"));
  const std::string name = panel->GetStockName().GetString();
  CKorvixNewsStock& list = panel->GetStockNewsList();
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        return list.GetNewsTotal() > 0 && !Platform::GetRecording(list.GetList().GetSafeHwnd()).TextsContaining(name).empty();
      },
      60000))
      << list.GetNewsTotal() << " items for " << name;
}

namespace {

struct PageScreen {
  int width, height;
};

// The pages over the market scripts/run plays on a screen of the size given, with the text-fit
// log reading what they draw.
class BundledDayPagesOnScreen : public BundledDayPages, public ::testing::WithParamInterface<PageScreen> {
 protected:
  void SetUp() override {
    Platform::SetScreenSize(GetParam().width, GetParam().height);
    runsMediumMarket = true;
    ASSERT_NO_FATAL_FAILURE(BundledDayPages::SetUp());
    m_log = PathIn("text-fit.log");
    m_fitLog.emplace(m_log);
    frame->MoveWindow(0, 0, GetParam().width, GetParam().height);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    m_fitLog.reset();
    BundledDayPages::TearDown();
    Platform::SetScreenSize(1920, 1080);
  }
  void ClearLog() const { std::ofstream(m_log, std::ios::trunc).close(); }
  // The texts the log saw cut since it was cleared, the first eight of them.
  std::string CutTexts() const {
    std::ifstream in(m_log);
    std::string shown;
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (n++ < 8) shown += "\n  " + line;
    return n == 0 ? "" : std::to_string(n) + " texts cut at " + std::to_string(GetParam().width) + "x" +
                             std::to_string(GetParam().height) + ":" + shown;
  }
  std::string m_log;
  std::optional<TestSupport::TextFitLogFile> m_fitLog;
};

int DigitsIn(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

bool RecordsText(HWND window, bool (*shows)(const std::string&)) {
  for (const Platform::RecordedText& text : Platform::GetRecording(window).texts)
    if (shows(text.text)) return true;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (RecordsText(child, shows)) return true;
  return false;
}

// What a window and its children drew, each text with its box, for a failure's message.
std::string TextsDrawnIn(HWND window) {
  std::string out;
  for (const Platform::RecordedText& text : Platform::GetRecording(window).texts)
    out += " \"" + text.text + "\"@" + std::to_string(text.bounds.left) + "," + std::to_string(text.bounds.top) + "-" +
           std::to_string(text.bounds.right);
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    out += TextsDrawnIn(child);
  return out;
}

// Where the open-interest lists hold more days than a page shows, a page shows whole rows (the
// scroll bar reaches the rest), none half under the list's bottom edge. The small screen's page
// holds every day the list keeps, so there the frame is made shorter by a few rows (a frame over
// a task bar), an odd number of pixels, until a page holds fewer.
TEST_P(BundledDayPagesOnScreen, TheOpenInterestListsShowWholeRowsOnly) {
  for (const char* code : {"10614", "10626"}) {
    SCOPED_TRACE(code);
    ClearLog();
    auto* panel = Open<CKorvixInterestPanel>(code);
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    CVeskOpenInterestReport& report = panel->GetReport();
    ASSERT_TRUE(Platform::PumpUntil([&] { return report.GetRowCount() > 0; }, 60000));
    if (GetParam().height <= 768) {
      for (int shorter = 7; report.GetItemCount() <= report.GetCountPerPage() && shorter < 400; shorter += 14) {
        frame->MoveWindow(0, 0, GetParam().width, GetParam().height - shorter);
        Platform::PumpUntilIdle();
      }
      ASSERT_GT(report.GetItemCount(), report.GetCountPerPage()) << "a page and more of days";
    }
    const auto date = [](const std::string& text) {
      return text.size() == 10 && text[4] == '/' && DigitsIn(text) == 8;
    };
    ASSERT_TRUE(Platform::PumpUntil([&] { return RecordsText(report.GetSafeHwnd(), date); }));
    Platform::PumpUntilIdle();
    CRect client;
    report.GetClientRect(&client);
    for (const Platform::RecordedText& text : Platform::GetRecording(report.GetSafeHwnd()).texts)
      EXPECT_LE(text.bounds.bottom, client.bottom) << "\"" << text.text << "\"";
    EXPECT_EQ(CutTexts(), "");
  }
}

// The multi-period charts: the monthly pane's page opens a year on a slot near the left edge of
// its time strip, and the year's label stays whole inside the strip.
// The day stands still first: each trade of the month's bar repaints only the panes' left margins,
// and the recording holds what the last paint drew, so on a loaded machine the check would come
// after such a paint each time.
TEST_P(BundledDayPagesOnScreen, TheMultiPeriodChartsTimeLabelsStayInsideTheirStrips) {
  ASSERT_FALSE(Control("day-pause").empty());
  ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
  ClearLog();
  auto* multi = Open<CKorvixMultiChartTAPanel>("10742");
  ASSERT_NE(multi, nullptr) << std::hex << ShownPanelId();
  const auto year = [](const std::string& text) {
    return text.size() == 4 && text[0] == '2' && DigitsIn(text) == 4;
  };
  // The panes take their periods with the page's commodity, a moment after it shows.
  CKorvixTAMainWnd* monthly = nullptr;
  Platform::PumpUntil([&] {
    for (int i = 0; i < 4; ++i)
      if (CKorvixTAMainWnd* chart = multi->GetChart(i); chart && chart->GetCurPeriod() == StdMonth) monthly = chart;
    return monthly != nullptr;
  }, 60000);
  ASSERT_NE(monthly, nullptr) << "a monthly pane";
  ASSERT_TRUE(Platform::PumpUntil([&] { return RecordsText(monthly->GetSafeHwnd(), year); }, 60000))
      << monthly->GetTickDataCount() << " monthly bars, the history peer's day at "
      << taPeer.Control("day-stepped").at(0) << "; drawn:" << TextsDrawnIn(monthly->GetSafeHwnd());
  Platform::PumpUntilIdle();
  EXPECT_EQ(CutTexts(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, BundledDayPagesOnScreen, ::testing::Values(PageScreen{1280, 800}, PageScreen{1024, 768}),
                         [](const ::testing::TestParamInfo<PageScreen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

// The day from 11:45, when a futures chart is opened late in the morning.
class BundledLateMorningPages : public BundledDayPages {
 protected:
  void SetUp() override {
    runsMediumMarket = true;
    startAt = "11:45:00";
    BundledDayPages::SetUp();
  }
};

// 10701's volume bars of the README's futures contract add up to what the day traded, whole and
// on the inner side, after the link dropped and came back mid-session: a reconnect's catch-up
// neither loses the minutes it missed nor adds the morning to one bar again.
TEST_F(BundledLateMorningPages, TheFuturesChartsBarsAddUpToTheDaysVolumeAcrossAReconnect) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("KAOJ") != 0xFFFFFFFFu; }, 60000));
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("KAOJ"), eMarketFUT);
  auto* panel = Open<CKorvix_7_1_1_Panel>("10701");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  ASSERT_EQ(panel->GetShownCommodity(), Id("KAOJ"));
  const CVeskPriceVolumeChart& chart = panel->GetChart().GetStockChart();
  const auto dayTime = [&] {
    const std::vector<std::string> answer = Control("day-time");
    return answer.empty() ? std::string("-") : answer[0];
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return dayTime() >= "11:55:00"; }, 120000)) << dayTime();
  ASSERT_FALSE(Control("drop").empty());
  ASSERT_TRUE(Platform::PumpUntil([&] { return dayTime() >= "12:10:00"; }, 120000)) << dayTime();
  ASSERT_FALSE(Control("day-pause").empty());
  // KAOJ is server market 40, system number 2003.
  std::map<std::string, std::string> day;
  std::istringstream words(Control("day-state 40 2003").at(0));
  for (std::string item; words >> item;) {
    const size_t eq = item.find('=');
    if (eq != std::string::npos) day[item.substr(0, eq)] = item.substr(eq + 1);
  }
  ASSERT_EQ(day.count("volume"), 1u);
  const int64_t volume = std::atoll(day["volume"].c_str()), inner = std::atoll(day["inner"].c_str());
  int64_t bars = 0, barsInner = 0, largest = 0;
  const auto sums = [&] {
    bars = barsInner = largest = 0;
    for (const CVeskBaseBar::STickVolume& bar : chart.GetVolumes()) {
      bars += bar.llVolume;
      barsInner += bar.llInnerVolume;
      largest = std::max(largest, bar.llVolume);
    }
    return bars == volume && barsInner == inner;
  };
  EXPECT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp() && sums(); }, 60000))
      << "bars " << bars << " (inner " << barsInner << ") against the day's " << volume << " (inner " << inner << ")";
  EXPECT_LT(largest, volume / 4) << "one bar holds " << largest << " of the day's " << volume;
  ASSERT_EQ(Control("day-resume").at(0), "ok");
}

namespace {

// Every good list of one ranking the data library hands out while it lives, as a page registered
// for that ranking is handed it: from the list it holds at the start, then each change. One pump
// of the message loop may hand a page more than one, so the page's last list alone misses some.
// `onList`, when given, is called with each list after the windows registered before this one took it.
class RankingListener : public CWnd {
 public:
  RankingListener(int market, int ranking, std::function<void(const std::vector<UINT>&)> onList = {})
      : m_market(market), m_ranking(ranking), m_onList(std::move(onList)) {
    CreateEx(0, AfxRegisterWndClass(0), "RankingListener", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
    VeskDataLib::RegisterCommodityRanking(m_market, m_ranking, GetSafeHwnd(), kMessage);
  }
  ~RankingListener() override {
    VeskDataLib::UnregisterCommodityRanking(m_market, m_ranking, GetSafeHwnd(), kMessage);
    DestroyWindow();
  }
  const std::vector<std::vector<UINT>>& Lists() const { return m_lists; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kMessage) return CWnd::WindowProc(message, wParam, lParam);
    // A failed query's empty list is not shown (the page keeps its rows).
    const auto* data = reinterpret_cast<const CCommodityRankingData*>(lParam);
    if (data && data->GetResult() >= 0) {
      const std::deque<uint32_t>& ids = data->GetContainerRankingCommodityID();
      m_lists.emplace_back(ids.begin(), ids.end());
      if (m_onList) m_onList(m_lists.back());
    }
    return 1;
  }

 private:
  static constexpr UINT kMessage = WM_APP + 45;
  int m_market, m_ranking;
  std::function<void(const std::vector<UINT>&)> m_onList;
  std::vector<std::vector<UINT>> m_lists;
};


// The day from 12:40, when the rankings are opened in the afternoon; it waits there for the test,
// whose rankings change only while the stocks trade (until 13:30).
class BundledAfternoonPages : public BundledDayPages {
 protected:
  void SetUp() override {
    runsMediumMarket = true;
    startAt = "12:40:00";
    pausedAtStart = true;
    BundledDayPages::SetUp();
  }
  // The commodities whose quotes (channel 42) the main session asked the peer to stop sending
  // among its request lines from the `from`th on.
  std::vector<UINT> QuotesCancelled(size_t from) {
    std::vector<UINT> ids;
    const std::vector<std::string> lines = Control("requests");
    for (size_t i = from; i < lines.size(); ++i) {
      unsigned long key = 0;
      if (std::sscanf(lines[i].c_str(), "cancelSUBSCRIBE:42*%lu", &key) == 1)
        ids.push_back(VeskDataLib::QueryCommodityIDByMarketAndSysId(static_cast<int>(key >> 16),
                                                                    static_cast<int>(key & 0xFFFF)));
    }
    return ids;
  }
};

// 10203 and 10204 opened in the afternoon, each ranking taken while the day stands still so that
// the page's sort a second later reads the figures it shows: the page shows its first page, its
// rows (warrants sorted in with the rest) in the order of 漲跌幅 from the biggest rise, or fall,
// down, each painted in that order with its 漲跌幅 and its trade, every ranked stock having traded.
// A second ranking, after the day went on, shows the first page again (the sort had put a warrant
// under the cursor, and the ranking, which puts warrants last, took the page to the last one), and
// the rows it kept kept their quotes at the server.
TEST_F(BundledAfternoonPages, TheRiseAndFallRankingsShowTheirTopInOrderAfterEachSort) {
  const struct {
    const char* code;
    int sign;  // of the changes ranked first
  } pages[] = {{"10203", 1}, {"10204", -1}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.code);
    ASSERT_FALSE(Control("day-pause").empty());
    ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
    auto* panel = Open<CKorvixRankPanelBase>(page.code);
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    auto* report = dynamic_cast<CKorvixRankQuotaReport*>(&panel->GetReport());
    ASSERT_NE(report, nullptr);
    std::string seen;
    const auto sortedFirstPage = [&] {
      seen = "page " + std::to_string(report->GetDMCurrentPageNo() + 1) + "/" +
             std::to_string(report->GetDMTotalPageCount()) + ":";
      const std::vector<UINT>& shown = report->GetShownList();
      const int rows = std::min(static_cast<int>(shown.size()), report->GetItemsPerPage());
      if (report->GetDMCurrentPageNo() != 0 || rows < 10) return false;
      const Platform::Recording drawn = Platform::GetRecording(report->GetSafeHwnd());
      bool good = true;
      long above = 0;
      LONG y = -1;
      for (int r = 0; r < rows; ++r) {
        const uint32_t id = shown[static_cast<size_t>(r)];
        const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
        const auto* trade = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
            VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
        if (!c || !trade) return false;
        const bool traded = trade->TradePrice > 0 && trade->TradePrice != 0x7FFFFFFF;
        const int status = trade->PriceStatus;
        // The change with its direction, biggest first in the page's direction.
        const long change = (status == 1 || status == 2 ? 1 : status == 4 || status == 5 ? -1 : 0) *
                            static_cast<long>(trade->DiffPercent) * page.sign;
        const std::string percent = Fixed(trade->DiffPercent / 100.0, 2) + "%";
        const std::string price = traded ? Fixed(static_cast<double>(trade->TradePrice) / c->GetDivisor(), 2) : "-";
        seen += " " + std::string(c->GetSymbol()) + " " + (status == 4 || status == 5 ? "-" : "") + percent + " " + price;
        const Platform::RecordedText* name = drawn.FindText(c->GetName());
        bool painted = false, pricePainted = false;
        if (name) {
          const LONG middle = (name->bounds.top + name->bounds.bottom) / 2;
          for (const Platform::RecordedText& text : drawn.texts)
            if (text.bounds.top <= middle && middle < text.bounds.bottom) {
              painted = painted || text.text == percent;
              // a price at a limit is drawn with the limit's sign before it
              pricePainted = pricePainted || text.text == price || text.text == "+ " + price || text.text == "- " + price;
            }
        }
        if (!traded) seen += " (no trade)";
        if (!name || !painted || !pricePainted)
          seen += std::string(" (not painted so:") + (name ? "" : " name") + (painted ? "" : " change") +
                  (pricePainted ? "" : " trade") + ")";
        if (r > 0 && change > above) seen += " (out of order)";
        good = good && traded && name && painted && pricePainted && name->bounds.top > y && (r == 0 || change <= above);
        above = change;
        if (name) y = name->bounds.top;
      }
      return good;
    };
    EXPECT_TRUE(Platform::PumpUntil(sortedFirstPage, 60000)) << seen;

    // Another ranking: the day goes on until one comes, then stands still again. The page hears
    // of a ranking only when it differs from the last, which the trading day's next minutes make.
    const std::vector<UINT> before = report->GetRankingList();
    const unsigned delivered = report->GetRankingDeliveryCount();
    RankingListener rankings(report->GetCurrentMarketType(), report->GetCurrentFilterType());
    // The request lines counted from here are those sent after the page was handed `before`:
    // the peer has read every one sent until now (a row the rankings before it dropped and took
    // back was cancelled then).
    ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
    const size_t asked = Control("requests").size();
    ASSERT_EQ(Control("day-resume").at(0), "ok");
    ASSERT_TRUE(Platform::PumpUntil([&] { return report->GetRankingDeliveryCount() > delivered; }, 60000))
        << "the day at " << Control("day-time").at(0);
    ASSERT_FALSE(Control("day-pause").empty());
    ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
    EXPECT_TRUE(Platform::PumpUntil(sortedFirstPage, 60000)) << seen;
    // The day may bring more than one ranking before it stands still again: a row is kept only
    // when every ranking the page was handed held it.
    std::vector<UINT> held = before;
    for (const std::vector<UINT>& list : rankings.Lists())
      std::erase_if(held, [&](UINT id) { return !std::count(list.begin(), list.end(), id); });
    std::string cancelled;
    for (UINT id : QuotesCancelled(asked))
      if (std::count(held.begin(), held.end(), id)) cancelled += " " + Symbol(id);
    EXPECT_EQ(cancelled, "") << "quotes of rows every ranking held";
    ASSERT_EQ(Control("day-resume").at(0), "ok");
  }
}

// The morning from 10:00, played on while a ranking stays open; it waits there for the page.
class BundledMorningRankings : public BundledDayPages {
 protected:
  void SetUp() override {
    runsMediumMarket = true;
    startAt = "10:00:00";
    pausedAtStart = true;
    BundledDayPages::SetUp();
  }
  // The ranking lists the peer answered for a ranking, in the order it answered them: the minute
  // of the day each was made at (-1 before the day's first second went out) and its symbols.
  std::vector<std::pair<int, std::vector<std::string>>> AnsweredRankings(int market, int ranking) {
    std::vector<std::pair<int, std::vector<std::string>>> answers;
    for (const std::string& line : Control("requests-rankings")) {
      std::istringstream words(line);
      std::string time, symbols;
      int data = 0, server = 0, h = 0, m = 0;
      if (!(words >> time >> data >> server) || data != ranking || server != market - 1) continue;
      words >> symbols;
      std::vector<std::string> list;
      std::istringstream items(symbols);
      for (std::string symbol; std::getline(items, symbol, ',');)
        if (!symbol.empty()) list.push_back(symbol);
      answers.emplace_back(std::sscanf(time.c_str(), "%d:%d", &h, &m) == 2 ? h * 60 + m : -1, std::move(list));
    }
    return answers;
  }
  // The list the data library holds for an answered one: the commodities the market knows, cut to
  // its size limit (a cut list ends at the limit plus one).
  std::vector<UINT> Held(const std::vector<std::string>& symbols) const {
    const size_t limit = static_cast<size_t>(CVeskDataHolder::Instance()->GetDataSetting()->GetCommodityRankingMaxCount());
    std::vector<UINT> ids;
    for (const std::string& symbol : symbols) {
      if (ids.size() > limit) break;
      const uint32_t id = Id(symbol.c_str());
      if (id != 0xFFFFFFFFu && VeskDataLib::QueryCommodity(id)) ids.push_back(id);
    }
    return ids;
  }
  // A held list as a Taiwan ranking page ranks it: the warrants after the other stocks.
  static std::vector<UINT> WarrantsLast(const std::vector<UINT>& ids) {
    std::vector<UINT> rows, warrants;
    for (UINT id : ids) (CommodityHelper::IsWarrantStock(VeskDataLib::QueryCommodity(id)) ? warrants : rows).push_back(id);
    rows.insert(rows.end(), warrants.begin(), warrants.end());
    return rows;
  }
  static std::string Symbols(const std::vector<UINT>& ids, size_t count = 12) {
    std::string text;
    for (size_t i = 0; i < ids.size() && i < count; ++i) text += " " + Symbol(ids[i]);
    return text;
  }
};

// 10201 and 10203 left open while the morning trades at the bundled day's pace (a minute of the
// day a second): the list is asked again as the server's minutes turn (five times within half an
// hour of the day), and each list the server answered comes to stand on the page as answered (warrants after the other stocks), its
// rows on screen painted top to bottom in that order, those it kept with their trades. The volume
// ranking keeps its stocks from one minute to the next and reorders them; the rise ranking's come
// and go. The page is looked at as each list is handed to it, before the quotes the day goes on
// sending move its rows against each other.
TEST_F(BundledMorningRankings, TheRankingsShowEveryMinutesListAsTheServerAnsweredIt) {
  // The listed market's volume and rise rankings.
  constexpr int kMarket = 1;
  const struct {
    const char* code;
    int ranking;
  } pages[] = {{"10201", 3}, {"10203", 6}};
  // A commodity's trade price as the page writes it, "" before its first trade.
  const auto priceOf = [](UINT id) -> std::string {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    const auto* trade = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
    if (!c || !trade || trade->TradePrice <= 0 || trade->TradePrice == 0x7FFFFFFF) return "";
    return Fixed(static_cast<double>(trade->TradePrice) / c->GetDivisor(), 2);
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.code);
    // Each page opens with the day standing still.
    ASSERT_FALSE(Control("day-pause").empty());
    ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
    // Each ranked row's trade price just before the page is handed a list; the quotes go on
    // changing while it paints, so a row shows this or what the row holds after.
    std::map<UINT, std::string> before;
    RankingListener ahead(kMarket, page.ranking, [&](const std::vector<UINT>& ids) {
      before.clear();
      for (UINT id : ids) before[id] = priceOf(id);
    });
    auto* panel = Open<CKorvixRankPanelBase>(page.code);
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    auto* report = dynamic_cast<CKorvixRankQuotaReport*>(&panel->GetReport());
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->GetCurrentMarketType(), kMarket);
    ASSERT_EQ(report->GetCurrentFilterType(), page.ranking);
    // The day stands still until the page shows the list asked as it opened.
    ASSERT_TRUE(Platform::PumpUntil([&] { return report->GetRankingDeliveryCount() > 0; }, 60000));
    Platform::PumpUntilIdle();
    struct Seen {
      std::vector<UINT> ranked, shown;
      std::string unpainted;
    };
    std::vector<Seen> seen;
    // Registered after the page, so it looks at the page once the page has taken each list; the list
    // it is given as it registers the page took earlier, and has painted over since.
    bool registering = true;
    RankingListener after(kMarket, page.ranking, [&](const std::vector<UINT>&) {
      Seen now{report->GetRankingList(), report->GetShownList(), ""};
      if (registering) {
        seen.push_back(std::move(now));
        return;
      }
      const Platform::Recording drawn = Platform::GetRecording(report->GetSafeHwnd());
      const int top = report->GetTopIndex();
      const int rows = std::min(static_cast<int>(now.shown.size()) - top, report->GetCountPerPage());
      if (rows <= 0) now.unpainted = " no row on screen";
      LONG y = -1;
      for (int r = top; r < top + rows; ++r) {
        const UINT id = now.shown[static_cast<size_t>(r)];
        const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
        const Platform::RecordedText* name = c ? drawn.FindText(c->GetName()) : nullptr;
        if (!name || name->bounds.top <= y) {
          now.unpainted += " " + Symbol(id) + (name ? " above its rank" : " not painted");
          continue;
        }
        y = name->bounds.top;
        // A row new to the list shows its figures once the server has sent them; a row the list
        // kept keeps them.
        if (seen.empty() || !std::count(seen.back().ranked.begin(), seen.back().ranked.end(), id)) continue;
        const std::string price = priceOf(id), earlier = before.count(id) ? before[id] : price;
        if (price.empty()) {
          now.unpainted += " " + Symbol(id) + " without its trade";
          continue;
        }
        const LONG middle = (name->bounds.top + name->bounds.bottom) / 2;
        bool painted = false;
        // a price at a limit is drawn with the limit's sign before it
        for (const std::string& shown : {price, earlier})
          for (const Platform::RecordedText& text : drawn.texts)
            painted = painted || (text.bounds.top <= middle && middle < text.bounds.bottom &&
                                  (text.text == shown || text.text == "+ " + shown || text.text == "- " + shown));
        if (!painted) now.unpainted += " " + Symbol(id) + " without its trade at " + price;
      }
      seen.push_back(std::move(now));
    });
    registering = false;
    const int resumed = DaySecond(Control("day-time"));
    ASSERT_EQ(Control("day-resume").at(0), "ok");
    // Five lists renewed within half an hour of the day.
    constexpr size_t kRenewals = 5;
    int now = resumed;
    ASSERT_TRUE(Platform::PumpUntil(
        [&] { return seen.size() > kRenewals || (now = DaySecond(Control("day-time"))) >= resumed + 1800; }, 120000));
    ASSERT_GT(seen.size(), kRenewals) << seen.size() << " lists from " << resumed << " s to " << now << " s of the day";
    // Every answer that differs from the one before reaches the page: once the page has caught up
    // with the answers so far, its lists are theirs one for one.
    std::vector<std::pair<int, std::vector<UINT>>> changes;  // minute of the day, held list
    const auto caughtUp = [&] {
      changes.clear();
      for (const auto& [minute, symbols] : AnsweredRankings(kMarket, page.ranking)) {
        std::vector<UINT> held = Held(symbols);
        if (changes.empty() || changes.back().second != held) changes.emplace_back(minute, std::move(held));
      }
      return changes.size() <= seen.size();
    };
    EXPECT_TRUE(Platform::PumpUntil(caughtUp, 60000))
        << seen.size() << " lists handed to the page of " << changes.size() << " answered";
    EXPECT_EQ(seen.size(), changes.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE("list " + std::to_string(i + 1) + " handed to the page");
      EXPECT_EQ(seen[i].shown, seen[i].ranked) << "shown" << Symbols(seen[i].shown) << "\nranked" << Symbols(seen[i].ranked);
      EXPECT_EQ(seen[i].unpainted, "");
      if (i >= changes.size()) continue;
      const std::vector<UINT> answered = WarrantsLast(changes[i].second);
      char minute[8];
      std::snprintf(minute, sizeof minute, "%02d:%02d", changes[i].first / 60 % 100, changes[i].first % 60);
      EXPECT_EQ(seen[i].ranked, answered) << "the page ranks" << Symbols(seen[i].ranked) << "\nthe server answered at "
                                          << minute << Symbols(answered);
    }
  }
}

// A moment of the day the odd-lot tab is looked at: the day held at `start` while the tab opens,
// then played until `until` (a second of the day) and held there.
struct OddLotMoment {
  const char* start;
  int until;
  bool afterTheMatch;  // the 14:30 match of the after-hours odd lots and of the fixed-price orders
};

class BundledOddLotPages : public BundledDayPages, public ::testing::WithParamInterface<OddLotMoment> {
 protected:
  void SetUp() override {
    startAt = GetParam().start;
    pausedAtStart = true;
    BundledDayPages::SetUp();
  }
};

// 10701's 零股 tab over 1101 as the day stands: the odd-lot session's last match (its time, a price
// within the board lot's day and the shares) in the morning; after 14:30 the after-hours odd lots'
// match at the board lot's close and the fixed-price trading's volume; each drawn as the tab shows
// it, the match time in its title.
TEST_P(BundledOddLotPages, TheOddLotTabShowsTheOddLotsAndTheFixedPriceTrading) {
  const OddLotMoment& moment = GetParam();
  CKorvixCompositeTendencyAnalysis* analysis = nullptr;
  const uint32_t stock = Id("1101");
  ASSERT_NO_FATAL_FAILURE(OpenAnalysisTab(stock, "零股", analysis));
  auto* odd = dynamic_cast<CKorvixOddData*>(analysis->GetChild());
  ASSERT_NE(odd, nullptr) << "the tab shows the odd-lot display";
  // The day goes on from the second it held at while the page opened.
  ASSERT_EQ(Control("day-resume").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return DaySecond(Control("day-time")) >= moment.until; }, 120000));
  ASSERT_FALSE(Control("day-pause").empty());
  const int now = DaySecond(Control("day-time"));
  ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
  const std::string state = Control("day-state 32 1").at(0);
  const auto field = [&](const char* name) {
    const size_t at = state.find(std::string(" ") + name + "=");
    return at == std::string::npos ? -1L : std::atol(state.c_str() + at + std::strlen(name) + 2);
  };
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(stock);
  ASSERT_NE(commodity, nullptr);
  std::string seen;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const auto* record = static_cast<const VeskDataGroup::COddLotSpecialLotData*>(
            VeskDataLib::GetCommodityGroupData_(stock, VeskDataGroup::eOddLotSpecialLotData));
        if (!record) return false;
        const int time = (record->OLSTime >> 16) * 3600 + (record->OLSTime >> 8 & 0xFF) * 60 + (record->OLSTime & 0xFF);
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", time / 3600, time / 60 % 60, time % 60);
        const std::string price = Fixed(static_cast<double>(record->OLSLastPrice) / commodity->GetDivisor(), 2);
        seen = std::string("match ") + clock + " at " + price + " for " + std::to_string(record->OLSTradeVolume) +
               ", fixed price " + std::to_string(record->OLSPostMarketVolume) + "; drawn:";
        const Platform::Recording drawn = Platform::GetRecording(odd->GetSafeHwnd());
        for (const Platform::RecordedText& t : drawn.texts) seen += " " + t.text;
        bool sound = record->OLSTradeVolume > 0 && time <= now;
        if (moment.afterTheMatch) {
          // matched at the board lot's close
          sound = sound && time == 14 * 3600 + 30 * 60 && record->OLSLastPrice == field("last") &&
                  record->OLSPostMarketVolume > 0 &&
                  !drawn.TextsContaining(std::to_string(record->OLSPostMarketVolume)).empty();
        } else {
          // the morning's call auctions, a minute apart: the last one before the day was held
          sound = sound && time % 60 == 0 && now - time < 120 && record->OLSLastPrice >= field("low") &&
                  record->OLSLastPrice <= field("high");
        }
        return sound && !drawn.TextsContaining(clock).empty() && !drawn.TextsContaining(price).empty() &&
               !drawn.TextsContaining(Grouped(record->OLSTradeVolume)).empty();
      },
      60000))
      << seen << " against " << state;
  ASSERT_EQ(Control("day-resume").at(0), "ok");
}

INSTANTIATE_TEST_SUITE_P(Moments, BundledOddLotPages,
                         ::testing::Values(OddLotMoment{"11:01:30", 11 * 3600 + 2 * 60, false},
                                           OddLotMoment{"14:29:30", 14 * 3600 + 30 * 60 + 5, true}),
                         [](const ::testing::TestParamInfo<OddLotMoment>& info) {
                           return info.param.afterTheMatch ? std::string("AfterTheMatch") : std::string("Morning");
                         });

// The day from 14:35: the day session's futures and the international futures have closed, the
// night session has not opened.
class BundledAfterTheClosePages : public BundledDayPages {
 protected:
  void SetUp() override {
    startAt = "14:35:00";
    BundledDayPages::SetUp();
  }
};

// The day after the 14:30 match of the fixed-price orders, held there.
class BundledAfterHoursPages : public BundledDayPages {
 protected:
  void SetUp() override {
    startAt = "14:35:00";
    pausedAtStart = true;
    BundledDayPages::SetUp();
  }
};

// The quote page opened after the close: the market strip at the page's foot holds and draws the
// listed market's order books and deals as the day last sent them (委買張 ... 成交筆), each figure in
// its own cell. Nothing trades then, so they come with the market's subscription alone.
TEST_F(BundledAfterTheClosePages, TheMarketStripShowsTheDaysOrderBooksAndDeals) {
  const std::string state = Control("day-state 31 0").at(0);
  const auto figures = [&](const char* name) {
    std::vector<long> values;
    const size_t at = state.find(std::string(" ") + name + "=");
    if (at == std::string::npos) return values;
    const size_t from = at + std::strlen(name) + 2;
    std::istringstream list(state.substr(from, state.find(' ', from) - from));
    for (std::string value; std::getline(list, value, ',') && !value.empty();) values.push_back(std::atol(value.c_str()));
    return values;
  };
  const std::vector<long> books = figures("books"), deals = figures("deals");
  ASSERT_EQ(books.size(), 4u) << state;
  ASSERT_EQ(deals.size(), 2u) << state;
  const struct {
    int cell;
    const char* caption;
    long value;
  } cells[] = {{2, "委買張", books[0]}, {15, "委賣張", books[1]}, {4, "委買筆", books[2]},
               {17, "委賣筆", books[3]}, {6, "成交張", deals[0]}, {19, "成交筆", deals[1]}};
  for (const auto& c : cells) ASSERT_GT(c.value, 0) << c.caption << ": " << state;
  auto* view = Open<CKorvixBaseView>("10101");
  ASSERT_NE(view, nullptr) << std::hex << ShownPanelId();
  std::string seen;
  const auto shows = [&] {
    const Platform::Recording drawn = Platform::GetRecording(view->GetSafeHwnd());
    seen.clear();
    bool all = true;
    for (const auto& c : cells) {
      const std::string want = Grouped(c.value);
      const RECT r = view->GetStripCellRect(c.cell);
      const Platform::RecordedText* text = drawn.FindText(want);
      seen += std::string(" ") + c.caption + "=" + view->GetStripCell(c.cell).text.GetString();
      all = all && view->GetStripCell(c.cell).text == CString(want.c_str()) && text != nullptr &&
            text->bounds.left >= r.left && text->bounds.right <= r.right;
    }
    return all;
  };
  EXPECT_TRUE(Platform::PumpUntil(shows, 60000)) << "the strip holds" << seen << " against " << state;
}

// 10613's spread and 10691's international future after their sessions closed: the inner/outer
// strip under the five-level box holds and draws what the day traded at the bid and at the ask, as
// the day last sent them. Nothing trades then, so the figures come with the pages' subscriptions
// alone (an international future's names its symbol).
TEST_F(BundledAfterTheClosePages, TheSpreadAndInternationalStripsShowTheDaysInnerAndOuterVolumes) {
  // The international futures page is an installation's choice: on for the test, as it was after.
  struct InternationalPageOn {
    explicit InternationalPageOn(CKorvixMainFrame& shown) : frame(shown), before(Global().IsEnableGFTPanel()) {
      Global().EnableGFTPanel(TRUE);
      KorvixTest::RetakeQuickCodes(frame);
    }
    ~InternationalPageOn() {
      Global().EnableGFTPanel(before);
      KorvixTest::RetakeQuickCodes(frame);
    }
    static VeskConfig::CGlobalSetting& Global() { return VeskConfig::CGlobalSetting::Instance(); }
    CKorvixMainFrame& frame;
    const BOOL before;
  } internationalPage(*frame);
  const struct {
    const char* code;
    const char* symbol;
    const char* key;  // the server market and system number, for the day's state
  } pages[] = {{"10613", "KAOCD", "51 2001"}, {"10691", "GXF1", "63 101"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.code);
    auto* panel = Open<KorvixFuturesQuoteFrame>(page.code);
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    CVeskInnerOuterVolume& strip = panel->GetFiveLevels().GetInOutStrip();
    const std::string state = Control(std::string("day-state ") + page.key).at(0);
    const auto field = [&](const char* name) {
      const size_t at = state.find(std::string(" ") + name + "=");
      return at == std::string::npos ? -1L : std::atol(state.c_str() + at + std::strlen(name) + 2);
    };
    const long inner = field("inner"), outer = field("outer");
    ASSERT_GT(inner, 0) << state;
    ASSERT_GT(outer, 0) << state;
    std::string seen;
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          const Platform::Recording drawn = Platform::GetRecording(strip.GetSafeHwnd());
          seen = Symbol(strip.GetCommodityID()) + " " + std::to_string(strip.GetInnerVolume()) + "/" +
                 std::to_string(strip.GetOuterVolume()) + "; drawn:";
          for (const Platform::RecordedText& t : drawn.texts) seen += " " + t.text;
          return strip.GetCommodityID() == Id(page.symbol) && strip.GetInnerVolume() == inner &&
                 strip.GetOuterVolume() == outer && drawn.FindText(Grouped(inner)) != nullptr &&
                 drawn.FindText(Grouped(outer)) != nullptr;
        },
        60000))
        << seen << " against " << state;
  }
}

// 10195 opened after the match: the listed stocks that traded at the fixed price, by falling
// fixed-price lots, each row painted with its lots (a client that came after the match is told
// them with its quotes).
TEST_F(BundledAfterHoursPages, TheFixedPriceListShowsEachStocksMatchedLots) {
  auto* panel = Open<CKorvixRankPanelBase>("10195");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  CKorvixQuotaReport& report = panel->GetReport();
  std::string seen;
  const auto byLots = [&] {
    const std::vector<UINT> shown = report.GetShownList();
    const int rows = std::min(static_cast<int>(shown.size()) - report.GetTopIndex(), report.GetCountPerPage());
    if (rows < 5) return false;
    const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
    seen.clear();
    int above = std::numeric_limits<int>::max();
    bool sound = true;
    for (int r = report.GetTopIndex(); r < report.GetTopIndex() + rows; ++r) {
      const uint32_t id = shown[static_cast<size_t>(r)];
      const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
      const auto* record = static_cast<const VeskDataGroup::COddLotSpecialLotData*>(
          VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eOddLotSpecialLotData));
      const Platform::RecordedText* name = c ? drawn.FindText(c->GetName()) : nullptr;
      if (!record || !name) return false;
      const int lots = static_cast<int>(record->OLSPostMarketVolume);
      seen += std::string(c->GetSymbol()) + " " + std::to_string(lots) + ", ";
      const LONG middle = (name->bounds.top + name->bounds.bottom) / 2;
      bool painted = false;
      for (const Platform::RecordedText& text : drawn.texts)
        painted = painted || (text.bounds.top <= middle && middle < text.bounds.bottom && text.text == std::to_string(lots));
      sound = sound && painted && lots > 0 && lots <= above;
      above = lots;
    }
    return sound;
  };
  EXPECT_TRUE(Platform::PumpUntil(byLots, 60000)) << seen;
}

}  // namespace
