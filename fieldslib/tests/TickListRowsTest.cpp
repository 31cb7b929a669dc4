// The tick lists' rows against the font they are given: each row holds the font's whole cell, so
// a painted page of ticks draws every text inside its cell (as the text-fit log sees it).
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CCommodityProperty.h"
#include "CKorvixSmallTPReport.h"
#include "CVeskINTTimePriceReport.h"
#include "CVeskTimePriceReport.h"
#include "TickReportSupport.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/TextFitLog.h"

namespace {

using TickReportTest::STick;

class TickListRows : public TickReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    m_log = testing::TempDir() + "vesk_tick_rows_fit.log";
    std::ofstream(m_log, std::ios::trunc).close();
    setenv("KORVIX_TEXT_FIT_LOG", m_log.c_str(), 1);
    Platform::ReopenTextFitLog();
  }
  void TearDown() override {
    unsetenv("KORVIX_TEXT_FIT_LOG");
    Platform::ReopenTextFitLog();
    Fixture::TearDown();
  }
  static std::vector<STick> Ticks() {
    std::vector<STick> ticks;
    for (int i = 0; i < 30; ++i) {
      const LONG price = 10000 + 5 * (i % 7);
      ticks.push_back(STick{9, 1, 2 * i, price, 10 + i, 0, price - 5, price + 5});
    }
    return ticks;
  }
  // Fills the list with a page and more of ticks, paints it as it is shown and checks its rows.
  template <class Report, class Feed>
  void ExpectRowsHoldTheCell(Report& report, const char* name, Feed&& feed) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(report.Create(CRect(0, 0, 420, 160), &host, 21));
    GiveFont(report);
    report.Initialize();
    feed(report);
    Platform::PumpUntilIdle();
    ASSERT_GT(report.GetItemCount(), report.GetCountPerPage());

    CClientDC dc(&report);
    CFont* previous = dc.SelectObject(&font);
    TEXTMETRIC metrics{};
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    dc.SelectObject(previous);
    CRect row0, row1;
    ASSERT_TRUE(report.GetItemRect(0, &row0, LVIR_BOUNDS));
    ASSERT_TRUE(report.GetItemRect(1, &row1, LVIR_BOUNDS));
    // a cell is the row less its grid line
    EXPECT_GE(row0.Height() - 1, metrics.tmHeight);
    EXPECT_EQ(row1.top - row0.top, row0.Height());

    std::ofstream(m_log, std::ios::trunc).close();
    Platform::ResetRecording(report.GetSafeHwnd());
    report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(Platform::GetRecording(report.GetSafeHwnd()).texts.empty());
    std::ifstream in(m_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_TRUE(lines.empty()) << lines.size() << " texts cut, the first: " << (lines.empty() ? "" : lines[0]);
    report.DestroyWindow();
  }
  CVeskCommodity* Stock() {
    CVeskCommodity* stock = session.Add(eMarketTSE, "2330", 2);
    stock->SetProperty(eCPRefPrice, static_cast<LONG>(10000));
    return stock;
  }
  std::string m_log;
};

TEST_F(TickListRows, EveryTickListsRowsHoldTheFontsCell) {
  CVeskCommodity* stock = Stock();
  auto feedTaiwan = [&](auto& report) {
    report.SetCommodityID(stock->GetCommodityID());
    report.SetVeskCommodity(stock);
    auto& record = Fixture::Ticks(stock);
    TickReportTest::Fill(record, Ticks());
    report.UpdateCommonAskBidPriceVolume(&record);
    Platform::AdvanceClockAndPump(clock, 1300);
  };
  {
    CVeskTimePriceReport report;
    ExpectRowsHoldTheCell(report, "time-price report", feedTaiwan);
  }
  {
    CVeskTimePriceReportPlus report;
    ExpectRowsHoldTheCell(report, "time-price report with totals", feedTaiwan);
  }
  {
    CKorvixSmallTPReport report;
    ExpectRowsHoldTheCell(report, "small time-price report", feedTaiwan);
  }
  {
    CVeskCommodity* future = session.Add(eMarketINT, "ESZ4", 2);
    CVeskINTTimePriceReport report;
    ExpectRowsHoldTheCell(report, "international time-price report", [&](CVeskINTTimePriceReport& list) {
      list.SetVeskCommodity(future, 0);
      auto& record = Fixture::Ticks(future);
      TickReportTest::Fill(record, Ticks());
      list.UpdateCommonAskBidPriceVolume(&record, 0);
    });
  }
}

}  // namespace
