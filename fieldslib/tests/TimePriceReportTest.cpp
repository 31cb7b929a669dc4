#include <filesystem>
#include <fstream>

#include "CCommodityProperty.h"
#include "CVeskTimePriceReport.h"
#include "FormatSetting.h"
#include "TickReportSupport.h"
#include "platform/CodePage.h"
#include "platform/CommonDialogs.h"
#include "platform/Process.h"

namespace {

using TickReportTest::STick;
constexpr LONG kTPMarket = static_cast<LONG>(0x80000002);

template <class Base>
using TPUnderTest = TickReportTest::CellReader<Base>;

class TimePriceReports : public TickReportTest::Fixture {
 protected:
  template <class Report>
  void Open(Report& report, EMarketType market, const char* symbol, LONG openTime = -1, bool reference = true) {
    commodity = session.Add(market, symbol, 2);
    if (reference) commodity->SetProperty(eCPRefPrice, static_cast<LONG>(10000));
    if (openTime >= 0) commodity->SetProperty(eCPOpenTime, openTime);
    ASSERT_TRUE(report.Create(CRect(0, 0, 500, 150), &host, 14));
    GiveFont(report);
    report.Initialize();
    report.SetCommodityID(commodity->GetCommodityID());
    report.SetVeskCommodity(commodity);
  }
  template <class Report>
  void Feed(Report& report, const std::vector<STick>& ticks, int dummy = 0) {
    auto& record = Ticks(commodity);
    TickReportTest::Fill(record, ticks, dummy);
    report.UpdateCommonAskBidPriceVolume(&record);
    Platform::AdvanceClockAndPump(clock, 300);
  }
  std::string Export(CListCtrl& report, const char* name) {
    const std::string path = testing::TempDir() + "vesk_tp_" + name + ".csv";
    std::filesystem::remove(path);
    auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest&) { return std::vector<CString>{CString(path.c_str())}; });
    Platform::SetDesktopOpener([](const std::string&) { return true; });
    const BOOL done = static_cast<CVeskListCtrl&>(report).ExportToExcel(name, "");
    Platform::SetFileChooser(previous);
    Platform::SetDesktopOpener(nullptr);
    if (!done) return "(failed)";
    std::ifstream in(path, std::ios::binary);
    return Platform::Big5ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  CVeskCommodity* commodity = nullptr;
  TPUnderTest<CVeskTimePriceReport> plain;
  TPUnderTest<CVeskTimePriceReportPlus> plus;
};

TEST_F(TimePriceReports, PlaceholdersOrderAndTheEveningSession) {
  Open(plain, eMarketFUT2, "TXF2", TickReportTest::Packed(15, 0, 0));
  struct Case {
    std::vector<STick> ticks;
    int dummy;
    std::vector<std::string> times;
  } cases[] = {
      {{{15, 0, 0, 10000, 0}, {15, 0, 1, 10010, 1}}, 1, {"15:00:01"}},
      {{{15, 0, 0, 10000, 0}, {15, 0, 1, 10010, 1}}, 3, {}},
      {{{0, 30, 0, 10010, 1}, {23, 59, 0, 10020, 2}, {15, 1, 0, 10030, 1}, {15, 1, 0, 10040, 1}},
       0,
       {"15:01:00", "15:01:00", "23:59:00", "00:30:00"}},
  };
  for (const auto& c : cases) {
    Feed(plain, c.ticks, c.dummy);
    EXPECT_EQ(plain.Column(0), c.times) << c.dummy;
  }
  EXPECT_EQ(plain.Column(3), (std::vector<std::string>{"100.30", "100.40", "100.20", "100.10"}))
      << "equal times keep their arrival order";
}

// Every row as shown: the texts of the six columns and the trade price's colour (its status
// when the row was made).
template <class Report>
std::vector<std::string> Shown(Report& report) {
  std::vector<std::string> rows;
  for (int r = 0; r < report.GetItemCount(); ++r) {
    std::string row;
    for (UINT column = 0; column < 6; ++column) row += std::string(report.Cell(r, column).strText.GetString()) + "|";
    rows.push_back(row + std::to_string(report.Cell(r, 3).clrText));
  }
  return rows;
}

// Ticks that come one at a time are added to the rows where a rebuild from the whole day would
// put them (out-of-order times, equal times in arrival order); the day rewritten with a tick the
// pushes had missed, a new reference price or a shorter day makes the rows be rebuilt.
TEST_F(TimePriceReports, ANewTickIsAddedWhereTheRebuildWouldPutIt) {
  TPUnderTest<CVeskTimePriceReport> rebuilt;
  Open(rebuilt, eMarketFUT2, "TXF3", TickReportTest::Packed(15, 0, 0));
  Open(plain, eMarketFUT2, "TXF2", TickReportTest::Packed(15, 0, 0));
  auto& record = Ticks(commodity);
  const auto both = [&](const std::vector<STick>& day) {
    TickReportTest::Fill(record, day, 0);
    plain.UpdateCommonAskBidPriceVolume(&record);
    rebuilt.Clear();
    rebuilt.UpdateCommonAskBidPriceVolume(&record);
    Platform::AdvanceClockAndPump(clock, 300);
  };
  const std::vector<STick> ticks = {{15, 0, 5, 10000, 1}, {15, 0, 5, 10010, 2}, {23, 59, 0, 10020, 1},
                                    {0, 30, 0, 10030, 1}, {15, 0, 7, 10040, 3}, {15, 0, 5, 10050, 1},
                                    {23, 59, 0, 10060, 4}, {15, 1, 0, 11000, 1}};
  std::vector<STick> day;
  for (const STick& tick : ticks) {
    day.push_back(tick);
    both(day);
    ASSERT_EQ(Shown(plain), Shown(rebuilt)) << day.size();
  }
  EXPECT_EQ(plain.Column(3), (std::vector<std::string>{"100.00", "100.10", "100.50", "100.40", "110.00", "100.20",
                                                       "100.60", "100.30"}));
  // The day's history brings a tick the pushes had missed, and one more.
  day.insert(day.begin() + 2, STick{15, 0, 6, 10070, 2});
  day.push_back({15, 2, 0, 10080, 1});
  both(day);
  EXPECT_EQ(Shown(plain), Shown(rebuilt));
  EXPECT_EQ(plain.Column(3)[3], "100.70");
  // A new reference changes every row's status.
  VeskDataGroup::CCommonPassivatePriceVolumeData passive;
  TickReportTest::Passive(passive, 10060, 11000, 9000, 10000);
  plain.UpdateCommonPassivatePriceVolumeData(&passive, 1);
  rebuilt.UpdateCommonPassivatePriceVolumeData(&passive, 1);
  day.push_back({15, 3, 0, 10090, 1});
  both(day);
  EXPECT_EQ(Shown(plain), Shown(rebuilt));
  // A new day with fewer ticks.
  day.resize(2);
  both(day);
  EXPECT_EQ(Shown(plain), Shown(rebuilt));
  EXPECT_EQ(plain.GetRowCount(), 2);
}

TEST_F(TimePriceReports, TheFirstUpdateWaitsForTheReferenceThenUsesTheOpenPrice) {
  Open(plain, eMarketTSE, "1234", -1, false);
  VeskDataGroup::CCommonPassivatePriceVolumeData passive;
  TickReportTest::Passive(passive, static_cast<LONG>(0x80000001), static_cast<LONG>(0x80000001),
                          static_cast<LONG>(0x80000001), 10000);
  plain.UpdateCommonPassivatePriceVolumeData(&passive, 0xFFFFFFFF);
  auto& record = Ticks(commodity);
  TickReportTest::Fill(record, {{9, 0, 0, 10050, 1}});
  plain.UpdateCommonAskBidPriceVolume(&record);
  Platform::AdvanceClockAndPump(clock, 990);
  EXPECT_EQ(plain.GetItemCount(), 0);
  Platform::AdvanceClockAndPump(clock, 20);
  ASSERT_EQ(plain.GetItemCount(), 1);
  EXPECT_EQ(plain.Cell(0, 3).clrText, VeskTickList::PaletteColor(4)) << "up against the open price";
}

TEST_F(TimePriceReports, MarketPriceBidsShowTheirTextOnScreenAndInTheExport) {
  Open(plain, eMarketTSE, "1234");
  VeskConfig::CGlobalSetting::Instance().SetOTRDate((2024 << 16) | (3 << 8) | 5);
  Feed(plain, {{9, 0, 0, 10000, 1234, 1, kTPMarket, 10010, 'X'}});
  EXPECT_EQ(plain.Cell(0, 1).strText, "市  價");
  EXPECT_EQ(Export(plain, "mp"), "時間,買進價,賣出價,成交價,瞬間量, ,\n09:00:00,市  價,100.10,100.00,1234,X,\n");
}

TEST_F(TimePriceReports, TheExportDropsTheVolumesCommasAndIsProposedOnTheDesktopByTradingDate) {
  Open(plus, eMarketTSE, "2468");
  VeskConfig::CGlobalSetting::Instance().SetOTRDate((2024 << 16) | (3 << 8) | 5);
  Feed(plus, {{9, 0, 0, 10000, 5000, 1, 9990, 10010, ' '}});
  ASSERT_EQ(plus.Cell(0, 4).strText, "5,000");
  Platform::FileDialogRequest asked{};
  const std::string path = testing::TempDir() + "vesk_tp_commas.csv";
  auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    asked = request;
    return std::vector<CString>{CString(path.c_str())};
  });
  Platform::SetDesktopOpener([](const std::string&) { return true; });
  const BOOL done = plus.ExportToExcel("成交明細", "");
  Platform::SetFileChooser(previous);
  Platform::SetDesktopOpener(nullptr);
  ASSERT_TRUE(done);
  const std::string proposed = asked.fileName.GetString();
  const std::string tail = "20240305_成交明細.csv";
  ASSERT_GE(proposed.size(), tail.size());
  EXPECT_EQ(proposed.substr(proposed.size() - tail.size()), tail);
  EXPECT_EQ(std::string(asked.defaultExt.GetString()), "csv");
  EXPECT_TRUE(asked.flags & OFN_OVERWRITEPROMPT);
  std::ifstream in(path, std::ios::binary);
  const std::string text = Platform::Big5ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  EXPECT_EQ(text, "時間,買進價,賣出價,成交價,瞬間量,累計量, ,\n09:00:00,99.90,100.10,100.00,5000,5000, ,\n");
}

TEST_F(TimePriceReports, MillisecondsOnScreenOnlyForStockMarketsButAlwaysInTheExport) {
  Open(plus, eMarketTFO, "TXO");
  plus.SetTimePriceShowMS(1);
  Feed(plus, {{9, 0, 0, 10000, 3, 0, 9990, 10010, ' ', 7}});
  EXPECT_EQ(plus.Cell(0, 0).strText, "09:00:00") << "an option market shows no milliseconds";
  EXPECT_EQ(plus.GetTPItemText(0, 0), "09:00:00 007");
  plus.DestroyWindow();
  Open(plus, eMarketTSE, "5678");
  Feed(plus, {{9, 0, 0, 10000, 3, 0, 9990, 10010, ' ', 7}});
  const _FIELDINDIRECT cell = plus.Cell(0, 0);
  EXPECT_EQ(cell.strText, "09:00:00 007");
  EXPECT_EQ(cell.nTailLength, 3);
  EXPECT_EQ(cell.clrTail, VeskTickList::PaletteColor(302));
}

TEST_F(TimePriceReports, OddLotsShowSharesWithASmallTailAndJudgeLargeTicksInLots) {
  VeskUtility::VolumeOver_SetThreshold(10);
  Open(plain, eMarketTSE_ODD, "1234O");
  commodity->SetProperty(eCPTradeUnit, static_cast<LONG>(1000));
  plain.SetVeskCommodity(commodity);
  Feed(plain, {{9, 0, 0, 10000, 5000, 1}, {9, 0, 1, 10000, 20000, 1}});
  const _FIELDINDIRECT five = plain.Cell(0, 4);
  EXPECT_EQ(five.strText, "5,000");
  EXPECT_EQ(five.nTailLength, 3);
  EXPECT_EQ(five.bTailSameSize, 0);
  EXPECT_EQ(five.nColorKind, 3) << "5 lots are not large";
  EXPECT_EQ(plain.Cell(1, 4).nColorKind, 4) << "20 lots are";
  // The Plus form divides only on the emerging board.
  plain.DestroyWindow();
  Open(plus, eMarketTSE_ODD, "1234P");
  commodity->SetProperty(eCPTradeUnit, static_cast<LONG>(1000));
  plus.SetVeskCommodity(commodity);
  Feed(plus, {{9, 0, 0, 10000, 5000, 1}});
  EXPECT_EQ(plus.Cell(0, 4).nColorKind, 4);
  EXPECT_EQ(plus.Cell(0, 5).strText, "5,000") << "the cumulative column";
  VeskUtility::VolumeOver_LoadDefault();
}

TEST_F(TimePriceReports, CrossLineKeysHomeAndEnd) {
  Open(plain, eMarketTSE, "1234");
  std::vector<STick> ticks;
  for (int m = 0; m < 40; ++m) ticks.push_back({9, m, 0, 10000, 1});
  Feed(plain, ticks);
  plain.SetCrossLineInfo(11 * 60, VK_END);
  EXPECT_EQ(plain.GetCrossLineMinute(), 9 * 60 + 39);
  plain.SetCrossLineInfo(11 * 60, VK_HOME);
  Platform::AdvanceClockAndPump(clock, 300);
  EXPECT_EQ(plain.GetTopIndex(), 0) << "Home brings the oldest tick into view";
  plain.SetCrossLineInfo(9 * 60 + 30, -1);
  Platform::AdvanceClockAndPump(clock, 300);
  const int top = plain.GetTopIndex();
  EXPECT_LE(top, 30);
  EXPECT_GT(top + plain.GetCountPerPage(), 30);
}

}  // namespace
