// The index report panel, the three-chart host and the grid of small charts in a frame of the
// program over the quote-server peer playing the simulated trading day: a probe panel opened
// through the panel registry holds them, as the international pages will, and they show the
// day's Taiwan market and sector indices (the indices these windows share with the
// international ones) as the day goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CKorvixGlobalSmallChart.h"
#include "CKorvixIntChart.h"
#include "CKorvixIntPanels.h"
#include "CKorvixMainFrame.h"
#include "CKorvixPVIntChart.h"
#include "CVeskCommodity.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixProbePanel.h"
#include "TestSupport.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskFieldsClass.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::CProbePanel;

constexpr int kIntlPeerIndex = 1, kIntlPeerCharts = 2, kIntlPeerGrid = 3;

// The report's column of the last price (the column count when it has none).
UINT IntlPeerLastColumn(CKorvixINTReport& report) {
  const auto& fields = report.GetColumnFields();
  return static_cast<UINT>(std::find(fields.begin(), fields.end(), 0x00020000u) - fields.begin());
}

// A cell's text as the report shows it, trimmed.
CString IntlPeerCellText(CKorvixINTReport& report, UINT item, UINT column) {
  _FIELDINDIRECT cell;
  report.OnGetDisplayInfo(item, column, cell);
  CString text = cell.strText;
  text.Trim();
  return text;
}

class KorvixIntlPeerTest : public KorvixTest::PeerFrameFixture {
 protected:
  KorvixIntlPeerTest() { PlayDaySeven(); }
  void BeforeDataLibraryStart() override {
    CProbePanel::Prepare({
        {[] { return std::make_unique<CKorvixIntIdxPanel>(); }, kIntlPeerIndex, CPoint(0, 0), CPoint(50, 50)},
        {[] { return std::make_unique<CKorvixIntChart>(); }, kIntlPeerCharts, CPoint(50, 0), CPoint(100, 100)},
        {[] { return std::make_unique<CKorvixPVIntChart>(); }, kIntlPeerGrid, CPoint(0, 50), CPoint(50, 100)},
    });
  }
  static bool IntlPeerPainted(CWnd& window) {
    Platform::ResetRecording(window.GetSafeHwnd());
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Platform::PumpUntilIdle();
    return !Platform::GetRecording(window.GetSafeHwnd()).Empty();
  }
};

TEST_F(KorvixIntlPeerTest, TheReportChartsAndGridShowTheDaysIndices) {
  CProbePanel* probe = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProbe({"TSEI01"}, probe));
  auto* panel = probe->DisplayAs<CKorvixIntIdxPanel>(kIntlPeerIndex);
  auto* charts = probe->DisplayAs<CKorvixIntChart>(kIntlPeerCharts);
  auto* grid = probe->DisplayAs<CKorvixPVIntChart>(kIntlPeerGrid);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(charts, nullptr);
  ASSERT_NE(grid, nullptr);

  const UINT listed = VeskDataLib::GetMarketIndexCommodityID(eMarketTSEI);
  const UINT otc = VeskDataLib::GetMarketIndexCommodityID(eMarketOTCI);
  const UINT sector = VeskDataLib::QueryCommodityIDBySymbol("TSEI01");
  ASSERT_NE(VeskDataLib::QueryCommodity(listed), nullptr);
  ASSERT_NE(VeskDataLib::QueryCommodity(otc), nullptr);

  // The report: the indices in the given order, filled and hinted as the day's quotes arrive.
  CKorvixINTReport& report = panel->GetReport();
  panel->SetDisplyStyle(CKorvixINTReport::eStyle0);
  report.SetCommodityByList({listed, otc, sector});
  panel->SetDisplayType(CKorvixINTReportBase::eDisplay0, eMarketTSEI);
  report.EnableUpdateHint(TRUE);
  EXPECT_EQ(report.GetDisplayList(), (std::vector<UINT>{listed, otc, sector}));
  EXPECT_EQ(panel->GetPageText(), CString("Page : 1 / 1"));
  const UINT lastColumn = IntlPeerLastColumn(report);
  ASSERT_LT(lastColumn, report.GetColumnFields().size());
  auto lastText = [&](UINT item) { return IntlPeerCellText(report, item, lastColumn); };
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        for (UINT id : {listed, otc, sector})
          if (report.IsInCurrentUpdateQueueItem(id)) return true;
        return false;
      },
      60000))
      << "a live update hints its row";
  ASSERT_TRUE(Platform::PumpUntil([&] { return !lastText(0).IsEmpty() && lastText(0) != "-"; }, 60000));
  EXPECT_TRUE(IntlPeerPainted(report));

  // The host: the two market indices and a sector index on one axis, their curves filling.
  charts->SetCommodityIdx(listed, otc, sector);
  charts->LoadCommodity();
  ASSERT_EQ(charts->GetChartCount(), 3u);
  CKorvixIntChartCtrl* first = charts->Chart(0);
  EXPECT_TRUE(first->IsReady());
  EXPECT_EQ(charts->Chart(2)->GetStartTime(), first->GetStartTime());
  ASSERT_TRUE(Platform::PumpUntil([&] { return first->GetItem().vecPrice.size() >= 2; }, 60000))
      << first->GetItem().vecPrice.size() << " minutes";
  EXPECT_TRUE(IntlPeerPainted(*first));
  CString close = first->GetStripCell(5, 1);
  close.Trim();
  EXPECT_FALSE(close.IsEmpty()) << "the strip reads the last minute";

  // The grid: the two market indices lead the default list and their cells chart them.
  grid->LoadCommodity();
  ASSERT_GE(grid->GetShownList().size(), 2u);
  EXPECT_EQ(grid->GetShownList()[0], listed);
  EXPECT_EQ(grid->GetShownList()[1], otc);
  ASSERT_GE(grid->GetChartCount(), 2u);
  CKorvixGlobalSmallChart* cell = grid->GetSmallChart(0);
  EXPECT_EQ(cell->GetCurCommodity(), listed);
  ASSERT_TRUE(Platform::PumpUntil([&] { return cell->GetItem().vecPrice.size() >= 2; }, 60000));
  EXPECT_TRUE(IntlPeerPainted(*grid));
}

}  // namespace

namespace {

// The day with the international market: the index panel lists its indices from the market's
// group and the report follows their trades.
class KorvixIntlForeignPeerTest : public KorvixTest::PeerFrameFixture {
 protected:
  KorvixIntlForeignPeerTest() { PlayDaySeven(true); }
  void BeforeDataLibraryStart() override {
    // The international profile rows of the configuration: each index trades 09:00 to 13:30.
    WriteInternationalHours();
    KorvixTest::CProbePanel::Prepare(
        {{[] { return std::make_unique<CKorvixIntIdxPanel>(); }, kIntlPeerIndex, CPoint(0, 0), CPoint(100, 50)},
         {[] { return std::make_unique<CKorvixIntChart>(); }, kIntlPeerCharts, CPoint(0, 50), CPoint(100, 100)}});
  }
};

TEST_F(KorvixIntlForeignPeerTest, TheIndexPanelShowsTheDaysInternationalIndices) {
  KorvixTest::CProbePanel* probe = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProbe({"XCF"}, probe));
  auto* panel = probe->DisplayAs<CKorvixIntIdxPanel>(kIntlPeerIndex);
  ASSERT_NE(panel, nullptr);

  // The host panel's calls: style, the international group, the stored type.
  panel->SetDisplyStyle(CKorvixINTReport::eStyle2);
  panel->SetINTCommodityID();
  panel->SetDisplayType(CKorvixINTReportBase::eDisplay0, eMarketINT);
  CKorvixINTReport& report = panel->GetReport();
  std::vector<UINT> expected;
  for (const char* symbol : {"XAF", "XBF", "XCF", "NIXI", "HSI", "DINI", "DAXI"}) {
    const UINT id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    ASSERT_NE(VeskDataLib::QueryCommodity(id), nullptr) << symbol;
    EXPECT_EQ(VeskDataLib::QueryCommodity(id)->GetType(), eMarketINT) << symbol;
    expected.push_back(id);
  }
  EXPECT_EQ(report.GetDisplayList(), expected) << "every international index of the market's group";
  EXPECT_EQ(panel->GetPageText(), CString("Page : 1 / 1"));

  report.EnableUpdateHint(TRUE);
  const UINT lastColumn = IntlPeerLastColumn(report);
  ASSERT_LT(lastColumn, report.GetColumnFields().size());
  auto lastText = [&](UINT item) { return IntlPeerCellText(report, item, lastColumn); };
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        for (UINT item = 0; item < expected.size(); ++item)
          if (lastText(item).IsEmpty() || lastText(item) == "-") return false;
        return true;
      },
      60000))
      << "every index has traded";
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        for (UINT id : expected)
          if (report.IsInCurrentUpdateQueueItem(id)) return true;
        return false;
      },
      60000))
      << "a live trade hints its row";
  // A price the day sent is the one shown.
  const auto* record = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(expected[0], VeskDataGroup::eCommonPriceVolumeData));
  ASSERT_NE(record, nullptr);
  EXPECT_GT(record->TradePrice, 0);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(Platform::GetRecording(report.GetSafeHwnd()).Empty());

  // The chart host on the three indices: their profile hours on one axis, the curves filling.
  auto* charts = probe->DisplayAs<CKorvixIntChart>(kIntlPeerCharts);
  ASSERT_NE(charts, nullptr);
  int open = 0;
  ASSERT_TRUE(VeskDataLib::QueryINTProfile(expected[0], 1, &open)) << "the profile row is read";
  EXPECT_EQ(open, 9 << 16);
  charts->SetCommodityIdx(expected[0], expected[1], expected[2]);
  charts->LoadCommodity();
  EXPECT_EQ(charts->GetCommonOpen(), 9 << 16);
  EXPECT_EQ(charts->GetCommonClose(), (13 << 16) | (30 << 8));
  CKorvixIntChartCtrl* first = charts->Chart(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsReady());
  ASSERT_TRUE(Platform::PumpUntil([&] { return first->GetItem().vecPrice.size() >= 2; }, 60000))
      << first->GetItem().vecPrice.size() << " minutes";
  EXPECT_EQ(charts->Chart(2)->GetStartTime(), first->GetStartTime()) << "one axis";
  EXPECT_EQ(first->GetStripCell(0, 1), CString("03/05")) << "the profile's date";
  Platform::ResetRecording(first->GetSafeHwnd());
  first->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(Platform::GetRecording(first->GetSafeHwnd()).Empty());
  CString close = first->GetStripCell(5, 1);
  close.Trim();
  EXPECT_FALSE(close.IsEmpty());
}

}  // namespace
