// The warrant quote reports: their default columns, what they subscribe, the page repaint on an
// underlying's trade, the flash, the header click before a list, display types and the
// underlying picked by a double-click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "CCommodityProperty.h"
#include "CKorvixFontHolder.h"
#include "CKorvixWarrantReport.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroupRepository.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/CommCtrl.h"
#include "platform/TextFitLog.h"
#include "platform/WindowSurface.h"
#include "TextFitCapture.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

template <class Base>
class CountingWarrantReport : public Base {
 public:
  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override {
    ++asked[item];
    Base::OnGetDisplayInfo(item, column, cell);
  }
  std::map<UINT, int> asked;
};

class WarrantReportTest : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  void SetUp() override {
    StartSettingsFixture::SetUp();
    target = session.Add(eMarketTSE, "2330");
    other = session.Add(eMarketTSE, "1101");
  }
  void TearDown() override {
    if (report && report->GetSafeHwnd()) report->DestroyWindow();
    report.reset();
    StartSettingsFixture::TearDown();
  }
  // 1000 pixels show the underlying's name column behind names wider than their default.
  void Make(int width = 900) {
    report = std::make_unique<CountingWarrantReport<CKorvixWarrantQuotaReportT>>();
    ASSERT_TRUE(report->Create(CRect(0, 0, width, 300), &host, 90));
    Platform::PumpUntilIdle();
  }
  std::vector<UINT> Warrants(int n, CVeskCommodity* of) {
    std::vector<UINT> ids;
    for (int i = 0; i < n; ++i) {
      CString symbol;
      symbol.Format("%s%02d", of == target ? "0300" : "0400", i);
      CVeskCommodity* w = session.Add(eMarketTSE, symbol);
      w->SetProperty(eCPStockType, LONG(9));
      w->SetProperty(eCPTargetSymbol, of->GetSymbol());
      w->SetProperty(eCPWarrantStrikePrice, LONG(50000));
      w->SetProperty(eCPExchangeRatio, LONG(100));
      warrants.push_back(w);
      ids.push_back(w->GetCommodityID());
    }
    return ids;
  }
  void Trade(CVeskCommodity* c, int32_t price, uint32_t mask) {
    Data<CCommonPriceVolumeData>(c).TradePrice = price;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData, mask);
  }
  NMHEADER HeaderClick(uint32_t field) {
    const auto& columns = report->GetColumnFieldList();
    NMHEADER click{};
    click.hdr.hwndFrom = report->GetVeskHeader().GetSafeHwnd();
    click.hdr.code = HDN_ITEMCLICKW;
    click.iItem = static_cast<int>(std::find(columns.begin(), columns.end(), field) - columns.begin());
    return click;
  }
  CVeskCommodity* target = nullptr;
  CVeskCommodity* other = nullptr;
  std::vector<CVeskCommodity*> warrants;
  std::unique_ptr<CountingWarrantReport<CKorvixWarrantQuotaReportT>> report;
};

TEST_F(WarrantReportTest, WithoutSettingsTheVariantsShowTheirDefaultColumns) {
  struct SCase {
    const char* name;
    std::function<CKorvixWarrantReport*()> make;
    int columns;
    int nameWidth;
  };
  const SCase cases[] = {
      {"warrant report", [] { return new CKorvixWarrantReport(); }, 19, 16},
      {"issuer", [] { return new CKorvixWarrantQuotaReportB(); }, 22, 8},
      {"bull/bear", [] { return new CKorvixWarrantQuotaReportCB(); }, 22, 8},
      {"underlying", [] { return new CKorvixWarrantQuotaReportT(); }, 26, 8},
  };
  for (const SCase& c : cases) {
    std::unique_ptr<CKorvixWarrantReport> made(c.make());
    ASSERT_TRUE(made->Create(CRect(0, 0, 900, 300), &host, 91)) << c.name;
    EXPECT_EQ(made->GetFixedColumnCount() + made->GetFloatColumnCount(), c.columns) << c.name;
    EXPECT_EQ(made->GetFixedWidth(), std::vector<int>{c.nameWidth}) << c.name;
    made->DestroyWindow();
  }
  CKorvixWarrantQuotaReportCB bullBear;
  ASSERT_TRUE(bullBear.Create(CRect(0, 0, 900, 300), &host, 92));
  EXPECT_EQ(bullBear.GetFloatColumn()[12], 0x0013FFFFu) << "the limit price stands earlier for bull/bear";
  bullBear.DestroyWindow();
}

TEST_F(WarrantReportTest, AnUnderlyingsTradeRepaintsThePageAndAWarrantOffThePageNothing) {
  Make();
  const std::vector<UINT> ids = Warrants(40, target);
  report->EnableUpdateHint(TRUE);
  report->SetCommodityByList(ids);
  Platform::PumpUntilIdle();
  const int perPage = report->GetItemsPerPage();
  ASSERT_GT(perPage, 0);
  ASSERT_LT(perPage, 40);
  for (auto group : {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                     VeskDataGroup::eOptionAnalyticValuationData, VeskDataGroup::eCommodityWarningData})
    EXPECT_EQ(Registrations(warrants[39], group), 1u) << group;
  EXPECT_EQ(Registrations(target, VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(target, VeskDataGroup::eOptionAnalyticValuationData), 0u);

  // The rows a full repaint of the page draws.
  report->asked.clear();
  report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  std::vector<UINT> page;
  for (const auto& [item, count] : report->asked) page.push_back(item);
  ASSERT_GE(page.size(), static_cast<size_t>(perPage - 1));
  report->asked.clear();
  Trade(target, 51000, VeskDataGroup::OrderToMask(2));
  std::vector<UINT> repainted;
  for (const auto& [item, count] : report->asked) repainted.push_back(item);
  EXPECT_EQ(repainted, page) << "the whole page, and only the page";
  report->asked.clear();
  Trade(warrants[39], 300, VeskDataGroup::OrderToMask(5));
  EXPECT_TRUE(report->asked.empty());
  EXPECT_FALSE(report->IsUpdated(ids[39]));

  // A row on the page flashes on a volume update only, for 1001 to about 1500 ms.
  Trade(warrants[1], 300, VeskDataGroup::OrderToMask(2));
  EXPECT_FALSE(report->IsUpdated(ids[1])) << "a price alone does not flash";
  Trade(warrants[1], 300, VeskDataGroup::OrderToMask(5));
  EXPECT_TRUE(report->IsUpdated(ids[1]));
  clock.Advance(1000);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(report->IsUpdated(ids[1])) << "1000 ms";
  clock.Advance(500);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(report->IsUpdated(ids[1])) << "1500 ms";

  // A new list ends every subscription of the old one.
  const std::vector<UINT> others = Warrants(3, other);
  report->SetCommodityByList(others);
  EXPECT_EQ(Registrations(warrants[0], VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(target, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(other, VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);
  report->DestroyWindow();
  EXPECT_EQ(Registrations(other, VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(WarrantReportTest, AHeaderClickBeforeAnyListRecordsTheStepAndTheListThenEndsUnsorted) {
  Make();
  NMHEADER click = HeaderClick(0x00020000);
  ASSERT_LT(click.iItem, static_cast<int>(report->GetColumnFieldList().size()));
  report->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(report->GetSortType(), CKorvixQuotaReport::eSortNext);
  EXPECT_EQ(report->GetSortedField(), 0x00020000u);

  const std::vector<UINT> ids = Warrants(3, target);
  const int32_t prices[] = {300, 100, 200};
  for (int i = 0; i < 3; ++i) Data<CCommonPriceVolumeData>(warrants[static_cast<size_t>(i)]).TradePrice = prices[i];
  report->SetCommodityByList(ids);
  EXPECT_EQ(report->GetSortType(), CKorvixQuotaReport::eSortNone);
  EXPECT_EQ(report->GetShownList(), ids);

  // Registered: clicks step ascending, descending, none.
  click = HeaderClick(0x00020000);
  report->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(report->GetShownList(), (std::vector<UINT>{ids[1], ids[2], ids[0]}));
  // A focus that is not listed leaves the cursor but is remembered.
  const int cursor = report->GetCurrentItemNo();
  report->SortListdata(0x00020000, CKorvixQuotaReport::eSortAscending, 0x7FFF0001u);
  EXPECT_EQ(report->GetCurrentItemNo(), cursor);
  EXPECT_EQ(report->GetSortFocusCommodityID(), 0x7FFF0001u);
}

TEST_F(WarrantReportTest, DisplayTypeFiveGivesTwoBlocksAndFontLevelFour) {
  Make();
  report->SetCommodityByList(Warrants(2, target));
  report->SetDisplayType(CKorvixQuotaReport::eDisplay5);
  EXPECT_EQ(report->GetDMPerPageBlockCount(), 2);
  const CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(report->GetListFontLevel(), static_cast<int>(fonts->ConvertReportLevelToSize(CLineFont::ReportFontLevelCustomer)));
  host.notices.clear();
  report->SetDisplayType(CKorvixQuotaReport::eDisplay1);
  EXPECT_TRUE(host.notices.empty()) << "no page notice of its own";
}

TEST_F(WarrantReportTest, ADoubleClickOnTheUnderlyingsNamePicksIt) {
  Make(1000);
  const std::vector<UINT> ids = Warrants(2, target);
  report->SetCommodityByList(ids);
  Platform::PumpUntilIdle();
  const auto& columns = report->GetColumnFieldList();
  const auto name = std::find(columns.begin(), columns.end(), CKorvixWarrantReport::kTargetNameField);
  ASSERT_NE(name, columns.end());
  const int column = static_cast<int>(name - columns.begin());
  CRect cell;
  ASSERT_TRUE(report->GetSubItemRect(0, column, LVIR_LABEL, cell));
  report->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_EQ(report->GetCurrentTargetCommodityID(), target->GetCommodityID());
  CRect first;
  ASSERT_TRUE(report->GetSubItemRect(0, 1, LVIR_LABEL, first));
  report->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y));
  EXPECT_EQ(report->GetCurrentTargetCommodityID(), 0xFFFFFFFFu) << "another column picks nothing";
  report->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_EQ(report->GetToolTipText(), "雙擊進標的走勢圖");
}

TEST_F(WarrantReportTest, TheUnderlyingsSectorCellTipsAndLeadsToItsSector) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  uint32_t semis = 0;
  ASSERT_TRUE(groups->AddSectorGroup("024", eMarketTSE, &semis, "半導體業"));
  target->SetProperty(eCPSector, LONG(semis));
  CountingWarrantReport<CKorvixWarrantQuotaReportB> issuer;
  ASSERT_TRUE(issuer.Create(CRect(0, 0, 1000, 300), &host, 91));
  issuer.SetCommodityByList(Warrants(2, target));
  Platform::PumpUntilIdle();
  const auto& columns = issuer.GetColumnFieldList();
  const auto at = [&] {
    return static_cast<int>(std::find(columns.begin(), columns.end(), CKorvixWarrantReport::kTargetSectorField) -
                            columns.begin());
  };
  for (int shift = 0; shift < issuer.GetFloatColumnCount() && at() >= static_cast<int>(columns.size()); ++shift) {
    issuer.RightScroll(0);
    Platform::PumpUntilIdle();
  }
  const int column = at();
  ASSERT_LT(column, static_cast<int>(columns.size()));
  CRect cell, name;
  ASSERT_TRUE(issuer.GetSubItemRect(0, column, LVIR_LABEL, cell));
  ASSERT_TRUE(issuer.GetSubItemRect(0, 0, LVIR_LABEL, name));
  issuer.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
  EXPECT_EQ(issuer.GetToolTipText(), "雙擊進類股報價");
  issuer.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(name.left + 2, name.top + 2));
  EXPECT_EQ(issuer.GetToolTipText(), "") << "the first column has no tip";
  issuer.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.left + 2, cell.top + 2));
  EXPECT_EQ(issuer.GetCurrentTargetSector(), "024");
  EXPECT_EQ(issuer.GetCurrentTargetCommodityID(), 0xFFFFFFFFu);
  issuer.DestroyWindow();
}

// A warrant's name is a few full-width characters and a number, its underlying's and its type full
// width: those columns hold the widest text of the list they are given, at every display type.
TEST_F(WarrantReportTest, TheNameColumnsHoldTheWidestNamesOfTheirList) {
  const std::string log = testing::TempDir() + "warrant-names-fit.log";
  setenv("KORVIX_TEXT_FIT_LOG", log.c_str(), 1);
  Platform::ReopenTextFitLog();
  Make(1400);
  CVeskCommodity* underlying = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, eMarketTSE | 0x7100u << 16, "1107", "昌達材料", "1107", "", 2,
                                          &underlying));
  std::vector<UINT> ids;
  // the last a callable bull contract: its type reads "可展延牛證"
  const char* const names[] = {"盛電購00", "康材購01", "鼎富熊05", "鼎富牛04"};
  for (size_t i = 0; i < std::size(names); ++i) {
    CVeskCommodity* w = nullptr;
    const std::string symbol = i + 1 == std::size(names) ? "07003X" : "07000" + std::to_string(i);
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, eMarketTSE | static_cast<UINT>(0x7200 + i) << 16,
                                            symbol.c_str(), names[i], symbol.c_str(), "", 2, &w));
    w->SetProperty(eCPStockType, LONG(9));
    w->SetProperty(eCPTargetSymbol, underlying->GetSymbol());
    ids.push_back(w->GetCommodityID());
  }
  std::ofstream(log, std::ios::trunc).close();
  report->SetCommodityByList(ids);
  const auto& columns = report->GetColumnFieldList();
  for (auto field : {CKorvixWarrantReport::kTargetNameField, CKorvixWarrantReport::kWarrantTypeField})
    ASSERT_NE(std::find(columns.begin(), columns.end(), field), columns.end()) << std::hex << field << " on the page";
  for (auto type : {CKorvixQuotaReport::eDisplay0, CKorvixQuotaReport::eDisplay2, CKorvixQuotaReport::eDisplay4}) {
    report->SetDisplayType(type);
    Platform::PumpUntilIdle();
    // the list's own cells (its header's captions are not this test's)
    std::ifstream in(log);
    std::string cut;
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("CKorvixWarrantQuotaReportT\t", 0) != 0) continue;
      if (cut.empty()) cut = line;
      ++lines;
    }
    EXPECT_EQ(lines, 0) << "display type " << type << ", " << report->GetCurFontWidth() << "-pixel units: " << cut;
    std::ofstream(log, std::ios::trunc).close();
  }
  unsetenv("KORVIX_TEXT_FIT_LOG");
  Platform::ReopenTextFitLog();
}

// A warrant deep in the money writes its in-the-money percentage with four digits before the
// point ("1900.00% 內"), more than the column's eight units hold: when the underlying's price
// comes after the list, the column grows to the list's widest, so the figure is drawn in the
// list's font, not a smaller size that fills its cell and meets the exercise ratio's figure
// beside it (10190's "2103.14% 內").
TEST_F(WarrantReportTest, TheInTheMoneyColumnHoldsAFourDigitPercentageInTheListsFont) {
  host.MoveWindow(0, 0, 1400, 300);
  Make(1400);
  report->SetCommodityByList(Warrants(2, target));
  Platform::PumpUntilIdle();
  Platform::ResetRecording(report->GetSafeHwnd());
  Trade(target, 1000000, VeskDataGroup::OrderToMask(2));
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(report->GetSafeHwnd());
  const auto* percent = drawn.FindText("1900.00% 內");
  const auto* symbol = drawn.FindText("030000");
  ASSERT_NE(percent, nullptr);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(percent->height, symbol->height) << "drawn in a smaller size";
}

// With more columns than the page is wide there is nothing to share out: every column, scrolled
// into view at every display type, holds its header's caption ("標的股之類股" among them) and its
// cells (a warrant's six-character symbol).
TEST_F(WarrantReportTest, EveryColumnHoldsItsCaptionAndCellsWhenTheColumnsFillThePage) {
  CKorvixWarrantQuotaReportCB bullBear;
  host.MoveWindow(0, 0, 1000, 300);  // the page shows the whole report
  ASSERT_TRUE(bullBear.Create(CRect(0, 0, 1000, 300), &host, 93));
  bullBear.SetCommodityByList(Warrants(2, target));
  Platform::PumpUntilIdle();
  const int floating = bullBear.GetFloatColumnCount();
  ASSERT_GT(floating, 0);
  for (auto type : {CKorvixQuotaReport::eDisplay0, CKorvixQuotaReport::eDisplay2, CKorvixQuotaReport::eDisplay4}) {
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      bullBear.SetDisplayType(type);
      Platform::PumpUntilIdle();
      for (int shift = 0; shift < floating; ++shift) {
        ASSERT_LT(bullBear.GetColumnFieldList().size(), static_cast<size_t>(floating + 1)) << "no spare width";
        bullBear.RightScroll(1);
        Platform::PumpUntilIdle();
      }
    });
    std::string cut;
    for (const char* window : {"CVeskColorfulHeaderCtrl\t", "CKorvixWarrantQuotaReportCB\t"})
      for (size_t at = 0; (at = lines.find(window, at)) != std::string::npos; ++at)
        cut += lines.substr(at, lines.find('\n', at) - at) + "; ";
    EXPECT_EQ(cut, "") << "display type " << type << ", " << bullBear.GetCurFontWidth() << "-pixel units";
  }
  bullBear.DestroyWindow();
}

}  // namespace
