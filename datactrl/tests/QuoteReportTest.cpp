// The market quote report: its lists, the update path and flash, the sort state, the arrow of
// the bid cell, the columns and the layout saved per user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <memory>

#include "CKorvixFieldSetupDlg.h"
#include "CKorvixQuotaReport.h"
#include "CKorvixWarrantReport.h"
#include "CVeskAppendSingletonPool.h"
#include "CVeskDragDrop.h"
#include "platform/CodePage.h"
#include "platform/TextFitLog.h"
#include "platform/WinApp.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CKorvixFontHolder.h"
#include "FormatSetting.h"
#include "GroupedNumberFormat.h"
#include "KorvixReportColumns.h"
#include "KorvixReportLayout.h"
#include "NumberDisplayFormat.h"
#include "VeskFieldCellPainter.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/MessageBox.h"
#include "TextFitCapture.h"

namespace {

using VeskDataGroup::CCommodityWarningData;
using VeskDataGroup::CCommonPriceVolumeData;

// Counts the cells it is asked for, per item.
class CountingReport : public CKorvixQuotaReport {
 public:
  void OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) override {
    ++asked[item];
    CKorvixQuotaReport::OnGetDisplayInfo(item, field, cell);
  }
  std::map<UINT, int> asked;
  using CKorvixQuotaReport::SortByColumn;
};

class QuoteReportTest : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  void SetUp() override {
    StartSettingsFixture::SetUp();
    Platform::ClearMessageBoxLog();
    report = std::make_unique<CountingReport>();
    ASSERT_TRUE(report->Create(CRect(0, 0, 600, 200), &host, 70));
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    if (report && report->GetSafeHwnd()) report->DestroyWindow();
    report.reset();
    StartSettingsFixture::TearDown();
  }
  // n stocks, given as "1000" + i, in a list of that order.
  std::vector<UINT> Stocks(int n, const std::vector<const char*>& symbols = {}) {
    std::vector<UINT> ids;
    for (int i = 0; i < n; ++i) {
      CString symbol;
      symbol.Format("%d", 1000 + i);
      CVeskCommodity* c = session.Add(eMarketTSE, i < static_cast<int>(symbols.size()) ? symbols[i] : symbol.GetString());
      commodities.push_back(c);
      ids.push_back(c->GetCommodityID());
    }
    return ids;
  }
  // Three stocks traded at 100, 200 and 300, shown sorted up by price with update flashes on.
  std::vector<UINT> SortedFlashingStocks() {
    const std::vector<UINT> ids = Stocks(3);
    for (int i = 0; i < 3; ++i) Data<CCommonPriceVolumeData>(commodities[i]).TradePrice = 100 * (i + 1);
    report->EnableUpdateHint(TRUE);
    report->SetCommodityByList(ids, TRUE);
    report->SortListdata(0x00020000, CKorvixQuotaReport::eSortAscending, 0xFFFFFFFF);
    return ids;
  }
  // A layout as a user's settings file holds it: (field type, width) of the fixed and the floating
  // columns under `tag`.
  static void StoreLayout(const CString& tag, const std::vector<std::pair<int, int>>& fixed,
                          const std::vector<std::pair<int, int>>& floating) {
    VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
    const auto store = [&](const char* group, const std::vector<std::pair<int, int>>& columns) {
      CString key;
      key.Format("%sTypeCount", group);
      settings.SetInt(static_cast<int>(columns.size()), key, tag);
      for (size_t i = 0; i < columns.size(); ++i) {
        key.Format("%sType%d", group, static_cast<int>(i));
        settings.SetInt(columns[i].first, key, tag);
        key.Format("%sWidth%d", group, static_cast<int>(i));
        settings.SetInt(columns[i].second, key, tag);
      }
    };
    store("Fixed", fixed);
    store("Float", floating);
  }
  void Trade(CVeskCommodity* c, int32_t price) {
    auto& pv = Data<CCommonPriceVolumeData>(c);
    pv.TradePrice = price;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  }
  std::vector<CString> HeaderTexts() {
    std::vector<CString> texts;
    for (int c = 0; c < report->GetColumnCount(); ++c)
      texts.push_back(DataCtrlTest::HeaderCaption(report->GetVeskHeader(), c).c_str());
    return texts;
  }
  std::unique_ptr<CountingReport> report;
  std::vector<CVeskCommodity*> commodities;
};

TEST_F(QuoteReportTest, AnUpdateOffThePageNeitherRedrawsNorFlashes) {
  const std::vector<UINT> ids = Stocks(40);
  report->EnableUpdateHint(TRUE);
  report->SetCommodityByList(ids, TRUE);
  Platform::PumpUntilIdle();
  ASSERT_GT(report->GetItemsPerPage(), 0);
  ASSERT_LT(report->GetItemsPerPage(), 40);
  EXPECT_EQ(Registrations(commodities[39], VeskDataGroup::eCommonPriceVolumeData), 1u) << "the whole list";
  report->asked.clear();
  Trade(commodities[39], 12345);
  EXPECT_TRUE(report->asked.empty());
  EXPECT_FALSE(report->IsUpdated(ids[39]));
  EXPECT_FALSE(report->IsFlashTimerArmed());
  Trade(commodities[0], 12345);
  EXPECT_GT(report->asked[0], 0);
  EXPECT_TRUE(report->IsUpdated(ids[0]));
  EXPECT_TRUE(report->IsFlashTimerArmed());
}

TEST_F(QuoteReportTest, TheFlashEndsWithTheFirstUpdateNotTheLater) {
  const std::vector<UINT> ids = Stocks(3);
  report->EnableUpdateHint(TRUE);
  report->SetCommodityByList(ids, TRUE);
  Trade(commodities[1], 100);
  clock.Advance(600);
  Trade(commodities[1], 101);
  EXPECT_TRUE(report->IsUpdated(ids[1]));
  clock.Advance(399);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(report->IsUpdated(ids[1])) << "under a second after the first update";
  clock.Advance(501);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(report->IsUpdated(ids[1])) << "1.5 s after the first update";
  EXPECT_TRUE(report->IsFlashTimerArmed()) << "the second entry is still queued";
  clock.Advance(1000);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(report->IsFlashTimerArmed());
}

TEST_F(QuoteReportTest, HeaderClicksCycleAndEscapeCancelsOnlyASort) {
  const std::vector<UINT> ids = Stocks(4);
  const int32_t prices[] = {300, 100, 400, 200};
  for (int i = 0; i < 4; ++i) Data<CCommonPriceVolumeData>(commodities[i]).TradePrice = prices[i];
  report->SetCommodityByList(ids, TRUE);
  report->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(report->GetShownList(), ids);
  EXPECT_EQ(report->GetSortType(), 0);

  const auto& columns = report->GetColumnFieldList();
  const auto trade = std::find(columns.begin(), columns.end(), 0x00020000u);
  ASSERT_NE(trade, columns.end()) << "the trade price column is shown";
  NMHEADER click{};
  click.hdr.hwndFrom = report->GetVeskHeader().GetSafeHwnd();
  click.hdr.code = HDN_ITEMCLICKW;
  click.iItem = static_cast<int>(trade - columns.begin());
  const std::vector<UINT> ascending = {ids[1], ids[3], ids[0], ids[2]};
  const std::vector<UINT> descending = {ids[2], ids[0], ids[3], ids[1]};
  report->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(report->GetShownList(), ascending);
  EXPECT_TRUE(HeaderTexts()[static_cast<size_t>(click.iItem)].Find("▲") == 0);
  report->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(report->GetShownList(), descending);
  EXPECT_TRUE(HeaderTexts()[static_cast<size_t>(click.iItem)].Find("▼") == 0);
  report->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(report->GetShownList(), ids) << "the third click gives the panel's order back";
  EXPECT_EQ(HeaderTexts()[static_cast<size_t>(click.iItem)].Find("▲"), -1);

  report->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  report->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(report->GetShownList(), ids);
  EXPECT_EQ(report->GetSortedField(), CKorvixQuotaReport::kNoField);
}

TEST_F(QuoteReportTest, ASortedReportSortsAgainWhenTheFlashQueueRunsEmpty) {
  const std::vector<UINT> ids = SortedFlashingStocks();
  EXPECT_EQ(report->GetShownList(), ids);
  Trade(commodities[0], 900);
  EXPECT_EQ(report->GetShownList(), ids) << "not before the flash ends";
  clock.Advance(1600);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report->GetShownList(), (std::vector<UINT>{ids[1], ids[2], ids[0]}));
}

TEST_F(QuoteReportTest, NextCommodityWrapsOrStopsAtTheEnd) {
  const std::vector<UINT> ids = Stocks(3);
  EXPECT_EQ(report->GetNextCommodityID(TRUE), 0xFFFFFFFFu);
  report->SetCommodityByList(ids, TRUE);
  report->MoveToCommodityIDPosition(ids[2], FALSE);
  EXPECT_EQ(report->GetNextCommodityID(TRUE), ids[0]);
  EXPECT_EQ(report->GetNextCommodityID(FALSE), ids[2]);
  report->MoveToCommodityIDPosition(ids[0], FALSE);
  EXPECT_EQ(report->GetNextCommodityID(TRUE), ids[1]);
  EXPECT_EQ(report->GetEndCommodityID(), ids[2]);
  EXPECT_FALSE(report->MoveToCommodityIDPosition(0x12345678, FALSE));
}

TEST_F(QuoteReportTest, EmergingBoardStocksComeInSymbolOrder) {
  CVeskCommodity* b = session.Add(eMarketREG, "6502");
  CVeskCommodity* a = session.Add(eMarketREG, "6501");
  CVeskCommodity* c = session.Add(eMarketREG, "6503");
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  uint32_t first = 0, second = 0;
  CVeskCommodityGroup* one = groups->AddSectorGroup("RA", eMarketREG, &first, "A");
  CVeskCommodityGroup* two = groups->AddSectorGroup("RB", eMarketREG, &second, "B");
  ASSERT_TRUE(one && two);
  one->Add(c->GetCommodityID());
  one->Add(b->GetCommodityID());
  two->Add(a->GetCommodityID());
  report->SetCommodityByMarketGroup(eMarketREG);
  EXPECT_EQ(report->GetShownList(),
            (std::vector<UINT>{a->GetCommodityID(), b->GetCommodityID(), c->GetCommodityID()}));
}

TEST_F(QuoteReportTest, ABidCellWithoutAPriceShowsTheWarningArrow) {
  const std::vector<UINT> ids = Stocks(2);
  report->SetCommodityByList(ids, TRUE);
  struct Case {
    int32_t warning;
    int arrow;
  } cases[] = {{2, 1}, {1, 2}};
  for (const auto& k : cases) {
    Data<CCommodityWarningData>(commodities[0]).InstantPriceTrend = 0;
    Arrive(commodities[0], VeskDataGroup::eCommodityWarningData, VeskDataGroup::OrderToMask(3));
    Data<CCommodityWarningData>(commodities[0]).InstantPriceTrend = k.warning;
    Arrive(commodities[0], VeskDataGroup::eCommodityWarningData, VeskDataGroup::OrderToMask(3));
    const auto& columns = report->GetColumnFieldList();
    const auto bid = std::find(columns.begin(), columns.end(), CKorvixQuotaReport::kBidPriceField);
    ASSERT_NE(bid, columns.end());
    _FIELDINDIRECT cell;
    report->OnGetDisplayInfo(0, static_cast<UINT>(bid - columns.begin()), cell);
    EXPECT_EQ(cell.nArrowKind, k.arrow) << k.warning;
    EXPECT_EQ(host.Take(CKorvixQuotaReport::kWarningMessage).size(), 2u);
  }
  auto& pv = Data<CCommonPriceVolumeData>(commodities[0]);
  pv.BidPrice = 5000;
  Arrive(commodities[0], VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(20));
  EXPECT_EQ(report->GetBidMark(ids[0]), 0) << "a bid price takes the arrow away";
}

TEST_F(QuoteReportTest, SidewaysScrollsComeBackAndDisplayTypesSetBlocks) {
  const std::vector<UINT> ids = Stocks(2);
  report->SetCommodityByList(ids, TRUE);
  const auto before = report->GetFloatColumn();
  const auto shown = report->GetColumnFieldList();
  ASSERT_GT(shown.size(), 2u);
  for (int i = 0; i < 3; ++i) report->RightScroll(0);
  EXPECT_EQ(report->GetColumnFieldList()[1], before[3]);
  for (int i = 0; i < 3; ++i) report->LeftScroll(0);
  EXPECT_EQ(report->GetFloatColumn(), before);
  EXPECT_EQ(report->GetColumnFieldList(), shown);

  report->SetDisplayType(CKorvixQuotaReport::eDisplay3);
  EXPECT_EQ(report->GetDMPerPageBlockCount(), 2);
  const CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  if (fonts) {
    EXPECT_EQ(report->GetListFontLevel(), static_cast<int>(fonts->ConvertReportLevelToSize(CLineFont::ReportFontLevel0)));
  }
  EXPECT_EQ(report->GetColumnFieldList().size() % 2, 0u) << "two blocks of the same columns";
  // A damaged value never indexes past the block table: the type in force stays.
  report->SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(9));
  CKorvixQuotaReport::enDisplayType type;
  report->GetDisplayType(type);
  EXPECT_EQ(type, CKorvixQuotaReport::eDisplay3);
  EXPECT_EQ(report->GetDMPerPageBlockCount(), 2);
}

TEST_F(QuoteReportTest, TheColumnGroupIsReadOutWholeOrNotAtAll) {
  std::vector<uint32_t> fixed{7}, floating{8};
  std::vector<int> fixedWidths{9}, floatWidths{10};
  // The created report's own columns come out as they stand.
  ASSERT_EQ(report->GetColumnGroup(fixed, floating, fixedWidths, floatWidths), 1);
  EXPECT_EQ(fixed, report->GetFixedColumn());
  EXPECT_EQ(floating, report->GetFloatColumn());
  EXPECT_EQ(fixedWidths, report->GetFixedWidth());
  EXPECT_EQ(floatWidths, report->GetFloatWidth());
  ASSERT_FALSE(floating.empty());

  // A report whose four lists are empty answers 0 and leaves the caller's lists alone.
  report->SetColumnGroup({}, {}, {}, {}, 1);
  fixed = {7};
  floating = {8};
  fixedWidths = {9};
  floatWidths = {10};
  EXPECT_EQ(report->GetColumnGroup(fixed, floating, fixedWidths, floatWidths), 0);
  EXPECT_EQ(fixed, std::vector<uint32_t>{7});
  EXPECT_EQ(floating, std::vector<uint32_t>{8});
  EXPECT_EQ(fixedWidths, std::vector<int>{9});
  EXPECT_EQ(floatWidths, std::vector<int>{10});

  // One list holding something is enough: all four are copied, the empty ones too.
  report->SetColumnGroup({}, {0x00020000}, {}, {}, 1);
  EXPECT_EQ(report->GetColumnGroup(fixed, floating, fixedWidths, floatWidths), 1);
  EXPECT_TRUE(fixed.empty());
  EXPECT_EQ(floating, std::vector<uint32_t>{0x00020000});
  EXPECT_TRUE(fixedWidths.empty());
  EXPECT_TRUE(floatWidths.empty());
}

TEST_F(QuoteReportTest, ASavedLayoutMergesWithTheOfferedColumns) {
  const CString tag = "QuoteTest";
  StoreLayout(tag, {{0x0000FFFF, 10}}, {{0x00020000, 9}, {0x7F7F0000, 5} /* no longer offered */, {0x00150000, 7}});
  VeskConfig::CUserSetting::Instance().SetInt(9, "DisplayType", tag);  // a damaged file
  report->LoadFieldSetting(tag);
  const auto& floating = report->GetFloatColumn();
  ASSERT_EQ(floating.size(), 32u);
  EXPECT_EQ(floating[0], 0x00020000u);
  EXPECT_EQ(floating[1], 0x00150000u);
  EXPECT_EQ(floating[2], 0x00140000u) << "an offered field missing from the file comes after the saved";
  EXPECT_EQ(report->GetFloatWidth()[0], 9);
  EXPECT_EQ(report->GetFloatWidth()[2], KorvixReportColumns::Of(KorvixReportColumns::eQuote).floatWidths[0])
      << "with its default width";
  EXPECT_EQ(report->GetFixedWidth()[0], 10);
  CKorvixQuotaReport::enDisplayType type;
  report->GetDisplayType(type);
  EXPECT_EQ(type, CKorvixQuotaReport::eDisplay0);

  // Written back in the same keys.
  report->SaveFieldSetting(KorvixReportLayout::eSaveAll);
  const KorvixReportLayout::SSavedLayout saved = KorvixReportLayout::ReadLayout(tag);
  EXPECT_EQ(saved.floating.fields, floating);
  EXPECT_EQ(saved.displayType, 0);
}

TEST_F(QuoteReportTest, ADividerDragSetsTheColumnsUnitsAndIsSavedWithTheColumns) {
  const CString tag = "QuoteTrack";
  report->LoadFieldSetting(tag);
  report->SetCommodityByList(Stocks(2), TRUE);
  Platform::PumpUntilIdle();
  const int unit = report->GetCurFontWidth();
  ASSERT_GT(unit, 0);
  const std::vector<int> widths = report->GetFloatWidth();
  const auto track = [&](UINT code, int column, int width) {
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    return DataCtrlTest::SendHeaderNotice(*report, report->GetVeskHeader().GetSafeHwnd(), code, column, &item);
  };
  // Column 1 is the first float column, the bid price.
  track(HDN_BEGINTRACKW, 1, report->GetColumnWidth(1));
  track(HDN_ENDTRACKW, 1, 9 * unit + unit / 2);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report->GetFloatWidth()[0], 9) << "whole units of the new width";
  EXPECT_EQ(report->GetFloatWidth()[1], widths[1]);
  report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_EQ(KorvixReportLayout::ReadLayout(tag).floating.widths.front(), 9) << "written back at the next paint";
  // An end without a start changes nothing.
  track(HDN_ENDTRACKW, 1, 4 * unit);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report->GetFloatWidth()[0], 9);
  // Locked widths refuse the drag.
  report->SetLockedColWidth(TRUE);
  EXPECT_EQ(track(HDN_BEGINTRACKW, 1, report->GetColumnWidth(1)), 1);
  track(HDN_ENDTRACKW, 1, 4 * unit);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report->GetFloatWidth()[0], 9);
}

TEST_F(QuoteReportTest, UnusableSavedWidthsBringTheMessageAndTheDefaults) {
  const CString tag = "QuoteBad";
  StoreLayout(tag, {{0x0000FFFF, 5000}}, {{0x00020000, 6}});
  report->LoadFieldSetting(tag);
  clock.Advance(150);
  Platform::PumpUntilIdle();
  const auto log = Platform::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "欄寬設定已損壞，將為您恢復預設欄位設定!");
  EXPECT_EQ(report->GetFixedColumn(), std::vector<uint32_t>{0x0000FFFF});
  EXPECT_EQ(report->GetFloatColumnCount(), 32);
  EXPECT_FALSE(report->GetColumnFieldList().empty());
}

// Every default column of every report kind and of the warrant reports holds the widest figure of
// its field whole, in the font of each display type: the formats' own texts of a busy day's extremes.
TEST_F(QuoteReportTest, DefaultColumnsHoldTheWidestFigureOfTheirFields) {
  VeskUtility::PercentFormatWithSign_SetPrefixSign("▲", " ", "x");
  VeskUtility::PercentFormatWithSign_EnablePrefixSign(1);
  CString limitPrice, indexPrice, change, percent, dayVolume, quoteVolume, tickVolume, value;
  VeskUtility::PriceFormatA(limitPrice, LONG{999500}, 1, 2, 100, 1);  // a four-digit stock at its limit
  VeskUtility::PriceFormatA(indexPrice, LONG{9999999}, 3, 2, 100, 1);
  VeskUtility::DiffPriceFormatA(change, 999999, 2, 2, 100, 1);  // an index's change on a crash day
  VeskUtility::PercentFormatWithSignA(percent, 9999, 2, 2, 100, 1);
  VeskUtility::VolumeFormatA(dayVolume, int64_t{9999999}, 1);
  VeskUtility::VolumeFormatA(quoteVolume, int64_t{99999}, 1);
  VeskUtility::VolumeFormatA(tickVolume, int64_t{9999}, 1);
  VeskUtility::CommaFormatWithDotA(value, int64_t{99999999}, 2, int64_t{100}, 1);
  CString ratio;
  VeskUtility::NumberFormatA(ratio, LONG{2383000}, 3, 1000, 1);  // 2,383 lots at the ask against 1 at the bid
  VeskUtility::PercentFormatWithSign_LoadDefault();
  EXPECT_EQ(limitPrice, "+ 9995.00");
  EXPECT_EQ(change, "▲ 9999.99");
  EXPECT_EQ(percent, "▲ 99.99%");
  EXPECT_EQ(dayVolume, "9,999,999");
  struct Widest {
    const char* kind;
    std::vector<uint32_t> fields;
    CString text;
  } const table[] = {
      {"limit price", {0x00140000, 0x00150000, 0x00020000, 0x00050003, 0x00060000, 0x00070000, 0x00030003, 0x00040003,
                       0x00100000}, limitPrice},
      {"index price", {0x00000003, 0x0018FFFF}, indexPrice},
      {"change", {0x00040000}, change},
      {"signed percent", {0x00110000}, percent},
      {"day volume", {0x00030000, 0x00010003, 0x000C0000, 0x000D0000}, dayVolume},
      {"best-price volume", {0x00160000, 0x00170000}, quoteVolume},
      {"tick volume", {0x00050000}, tickVolume},
      {"trade value", {0x00120000}, value},
      {"trade time", {0x001A0000}, "13:30:00"},
      {"outer over inner volume", {0x000F0000}, ratio},
      {"warrant underlying price", {0x000BFFFF}, limitPrice},
      {"strike or cap", {0x0012FFFF, 0x0013FFFF}, indexPrice},
  };
  // the market reports' default columns, then the warrant reports' (the report and its variants)
  struct Columns {
    std::string report;
    std::vector<uint32_t> fields;
    std::vector<int> widths;
  };
  std::vector<Columns> reports;
  for (int kind = KorvixReportColumns::eQuote; kind <= KorvixReportColumns::eOddLot; ++kind) {
    const auto& columns = KorvixReportColumns::Of(static_cast<KorvixReportColumns::EKind>(kind));
    reports.push_back({"report kind " + std::to_string(kind), columns.floatFields, columns.floatWidths});
  }
  {
    std::unique_ptr<CKorvixWarrantReport> warrants[] = {
        std::make_unique<CKorvixWarrantReport>(), std::make_unique<CKorvixWarrantQuotaReportB>(),
        std::make_unique<CKorvixWarrantQuotaReportCB>(), std::make_unique<CKorvixWarrantQuotaReportT>()};
    for (size_t w = 0; w < std::size(warrants); ++w) {
      ASSERT_TRUE(warrants[w]->Create(CRect(0, 0, 900, 300), &host, 93));
      reports.push_back({"warrant report " + std::to_string(w), warrants[w]->GetFloatColumn(),
                         warrants[w]->GetFloatWidth()});
      warrants[w]->DestroyWindow();
    }
  }
  const std::vector<UINT> ids = Stocks(2);
  report->SetCommodityByList(ids, TRUE);
  for (auto type : {CKorvixQuotaReport::eDisplay0, CKorvixQuotaReport::eDisplay2, CKorvixQuotaReport::eDisplay4}) {
    report->SetDisplayType(type);
    const int unit = report->GetCurFontWidth();
    ASSERT_GT(unit, 0);
    CClientDC dc(report.get());
    CFont* old = dc.SelectObject(report->GetListFont());
    for (const Columns& columns : reports) {
      ASSERT_EQ(columns.fields.size(), columns.widths.size()) << columns.report;
      for (size_t i = 0; i < columns.fields.size(); ++i)
        for (const Widest& widest : table) {
          if (std::find(widest.fields.begin(), widest.fields.end(), columns.fields[i]) == widest.fields.end())
            continue;
          _FIELDINDIRECT cell;
          cell.strText = widest.text;
          cell.uTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
          PaintFieldCell(&dc, CRect(0, 0, columns.widths[i] * unit, 20), cell);
          EXPECT_TRUE(cell.uTextFormat & DT_RIGHT)
              << columns.report << ", display type " << type << ": the " << widest.kind << " \""
              << widest.text.GetString() << "\" does not fit field " << std::hex << columns.fields[i] << std::dec
              << "'s " << columns.widths[i] << " units of " << unit << " pixels";
        }
    }
    dc.SelectObject(old);
  }
}

TEST(QuoteReportLayoutTest, ColumnsFitTheBlockAndFillIt) {
  const auto fit = KorvixReportLayout::FitColumns({12, 6, 6, 6, 6}, 10, 275);
  EXPECT_EQ(fit.pixels, (std::vector<int>{120 + 11, 60 + 11, 60 + 11 + 2})) << "35 pixels left over";
  EXPECT_TRUE(KorvixReportLayout::FitColumns({40, 6}, 10, 300).firstMisfit);
  EXPECT_FALSE(KorvixReportLayout::FitColumns({}, 10, 300).firstMisfit);
  KorvixReportLayout::SColumnGroup merged;
  EXPECT_FALSE(KorvixReportLayout::MergeGroup({}, {{1}, {6}}, merged)) << "an empty group does not merge";
}

}  // namespace

namespace {

// The Taimex and TFS boards list T+2 symbols, longer than the other boards' symbols: their symbol
// columns (and the Taimex board's easy codes) hold the longest of them with the unit a left-aligned
// column keeps for its margins.
TEST_F(QuoteReportTest, TheBoardsSymbolColumnsHoldTheirT2Symbols) {
  const struct {
    KorvixReportColumns::EKind kind;
    uint32_t field;
    const char* symbol;
  } boards[] = {{KorvixReportColumns::eTaimex, 0x0002FFFFu, "KBOH.T2"},
                {KorvixReportColumns::eTaimex, 0x0003FFFFu, ".KNB03"},  // its easy code
                {KorvixReportColumns::eTFS, 0x0002FFFFu, "KBO3/4.T2"}};
  for (const auto& board : boards) {
    const auto& columns = KorvixReportColumns::Of(board.kind);
    const auto at = std::find(columns.floatFields.begin(), columns.floatFields.end(), board.field);
    ASSERT_NE(at, columns.floatFields.end()) << board.symbol;
    EXPECT_GE(columns.floatWidths[static_cast<size_t>(at - columns.floatFields.begin())],
              static_cast<int>(Platform::Big5Width(board.symbol)) + 1)
        << board.symbol;
  }
}

TEST_F(QuoteReportTest, ColumnDragsKeepTheNameColumnAndReorderTheFloats) {
  const std::vector<UINT> ids = Stocks(2);
  report->SetCommodityByList(ids, TRUE);
  const int columns = report->GetDMPerBlockColumnCount();
  ASSERT_GT(columns, 3);
  NMHEADER drag{};
  HDITEM item{};
  drag.hdr.hwndFrom = report->GetVeskHeader().GetSafeHwnd();
  drag.hdr.code = HDN_ENDDRAG;
  drag.pitem = &item;
  item.mask = HDI_ORDER;
  // The name column, and a float column onto the name column's place, snap back.
  drag.iItem = 0;
  item.iOrder = 2;
  EXPECT_EQ(report->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drag)), 1);
  drag.iItem = 2;
  item.iOrder = 0;
  EXPECT_EQ(report->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drag)), 1);

  // A float column dragged to the first float place: the header takes the order, the next
  // paint reads it back into the float list.
  const auto before = report->GetFloatColumn();
  drag.iItem = 3;
  item.iOrder = 1;
  EXPECT_EQ(report->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drag)), 0);
  std::vector<int> order(static_cast<size_t>(report->GetVeskHeader().GetItemCount()));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  order.erase(order.begin() + 3);
  order.insert(order.begin() + 1, 3);
  report->GetVeskHeader().SetOrderArray(static_cast<int>(order.size()), order.data());
  report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const auto& after = report->GetFloatColumn();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0], before[2]);
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(after[2], before[1]);
  EXPECT_EQ(after.back(), before.back()) << "the floats not shown keep their places";
}

}  // namespace

namespace {

class FieldSetupApp : public CWinApp {
 public:
  FieldSetupApp() : CWinApp("QuoteReportFieldSetup") {}
};

TEST_F(QuoteReportTest, TheFieldSetupDialogChoosesTheFloatColumnsOnOk) {
  FieldSetupApp app;
  report->SetFloatColumn({0x00020000, 0x00030000});
  report->SetFloatWidth({9, 7});
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[](HWND d) { ::SendMessage(d, WM_COMMAND, IDCANCEL, 0); }};
  report->SetFieldSetupDlg("報表欄位");
  EXPECT_EQ(report->GetFloatColumn(), (std::vector<uint32_t>{0x00020000, 0x00030000})) << "cancel changes nothing";
  driver.steps.push_back([](HWND d) {
    HWND current = ::GetDlgItem(d, CKorvixFieldSetupDlg::IDC_CURRENT_LIST);
    ::SendMessage(current, LB_SETCURSEL, 1, 0);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(CKorvixFieldSetupDlg::IDC_MOVE_UP, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(d, CKorvixFieldSetupDlg::IDC_MOVE_UP)));
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(d, IDOK)));
  });
  report->SetFieldSetupDlg("報表欄位");
  EXPECT_EQ(report->GetFloatColumn(), (std::vector<uint32_t>{0x00030000, 0x00020000}));
  EXPECT_EQ(report->GetFloatWidth().size(), 2u) << "one width per float field";
  EXPECT_EQ(report->GetFixedColumn(), std::vector<uint32_t>{0x0000FFFF});
}

}  // namespace

namespace {

TEST_F(QuoteReportTest, SwitchingTheHintOffEndsEveryFlashAtOnce) {
  const std::vector<UINT> ids = SortedFlashingStocks();
  Trade(commodities[0], 900);
  Trade(commodities[1], 950);
  ASSERT_TRUE(report->IsUpdated(ids[0]));
  report->EnableUpdateHint(FALSE);
  EXPECT_FALSE(report->IsUpdated(ids[0]));
  EXPECT_FALSE(report->IsUpdated(ids[1]));
  EXPECT_EQ(report->GetShownList(), ids) << "the sort waits for the timer's next tick";
  clock.Advance(500);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report->GetShownList(), (std::vector<UINT>{ids[2], ids[0], ids[1]}));
  Trade(commodities[2], 990);
  EXPECT_TRUE(report->IsUpdated(ids[2])) << "updates still queue while the hint is off";
}

// The sector column writes the sector's code and name: scrolled into view, it holds the widest
// of its list, and takes the next list's when the list changes.
TEST_F(QuoteReportTest, TheSectorColumnHoldsTheListedSectors) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  uint32_t cement = 0, parts = 0;
  ASSERT_TRUE(groups->AddSectorGroup("001", eMarketTSE, &cement, "水泥工業"));
  ASSERT_TRUE(groups->AddSectorGroup("028", eMarketTSE, &parts, "電子零組件業"));
  const std::vector<UINT> ids = Stocks(2);
  commodities[0]->SetProperty(eCPSector, LONG(cement));
  commodities[1]->SetProperty(eCPSector, LONG(parts));
  report->SetCommodityByList({ids[0]}, TRUE);
  const int floating = report->GetFloatColumnCount();
  auto sectorShown = [&] {
    const auto& columns = report->GetColumnFieldList();
    return std::find(columns.begin(), columns.end(), CKorvixQuotaReport::kSectorNameField) != columns.end();
  };
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    for (int shift = 0; shift < floating && !sectorShown(); ++shift) {
      report->RightScroll(0);
      Platform::PumpUntilIdle();
    }
    ASSERT_TRUE(sectorShown());
    report->SetCommodityByList(ids, TRUE);
    Platform::PumpUntilIdle();
    ASSERT_TRUE(sectorShown());
  });
  std::string cut;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);)
    if (line.find("\t001 ") != std::string::npos || line.find("\t028 ") != std::string::npos) cut += line + "; ";
  EXPECT_EQ(cut, "") << report->GetCurFontWidth() << "-pixel units";
}

TEST_F(QuoteReportTest, TheSectorCellTipsAndLeadsToItsSectorByADoubleClick) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  uint32_t cement = 0;
  ASSERT_TRUE(groups->AddSectorGroup("001", eMarketTSE, &cement, "水泥工業"));
  const std::vector<UINT> ids = Stocks(2);
  for (CVeskCommodity* c : commodities) c->SetProperty(eCPSector, LONG(cement));
  report->SetCommodityByList(ids, TRUE);
  const auto& columns = report->GetColumnFieldList();
  const auto sectorColumn = [&] {
    return static_cast<int>(std::find(columns.begin(), columns.end(), CKorvixQuotaReport::kSectorNameField) -
                            columns.begin());
  };
  for (int shift = 0; shift < report->GetFloatColumnCount() && sectorColumn() >= static_cast<int>(columns.size());
       ++shift) {
    report->RightScroll(0);
    Platform::PumpUntilIdle();
  }
  const int column = sectorColumn();
  ASSERT_LT(column, static_cast<int>(columns.size()));
  ASSERT_GT(column, 0);
  CRect cell, name;
  report->GetSubItemRect(0, column, LVIR_LABEL, cell);
  report->GetSubItemRect(0, 0, LVIR_LABEL, name);
  const LPARAM onSector = MAKELPARAM(cell.left + 2, cell.top + 2), onName = MAKELPARAM(name.left + 2, name.top + 2);
  report->SendMessage(WM_MOUSEMOVE, 0, onSector);
  EXPECT_EQ(report->GetToolTipText(), "雙擊進類股報價");
  report->SendMessage(WM_MOUSEMOVE, 0, onName);
  EXPECT_EQ(report->GetToolTipText(), "");
  report->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, onSector);
  EXPECT_EQ(report->GetCurrentTargetSector(), "001");
  report->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, onName);
  EXPECT_EQ(report->GetCurrentTargetSector(), "") << "any other cell clears it";
}

TEST_F(QuoteReportTest, ARowDragGivesTheDragSourceItsCommodity) {
  CVeskAppendSingletonPool& pool = CVeskAppendSingletonPool::Instance();
  const bool started = pool.Initialize() == 1;
  ASSERT_TRUE(pool.IsInited());
  CVeskDragDrop* drag = pool.GetVeskDragDrop();
  ASSERT_NE(drag, nullptr);
  drag->SetDDERunStatus(0);
  const std::vector<UINT> ids = Stocks(3);
  report->SetCommodityByList(ids, TRUE);
  report->SetDMCurrentSelectItemNo(1);
  NMLISTVIEW begin{};
  begin.hdr.hwndFrom = report->GetSafeHwnd();
  begin.hdr.idFrom = 70;
  begin.hdr.code = LVN_BEGINDRAG;
  begin.iItem = 1;
  host.SendMessage(WM_NOTIFY, 70, reinterpret_cast<LPARAM>(&begin));  // reflected to the report
  EXPECT_STREQ(drag->GetDragText().GetString(), "1001");
  if (started) pool.Finalize();
}

TEST_F(QuoteReportTest, EnterOnARowTellsTheFrameOfItsCommodity) {
  DataCtrlTest::CellClickHostWnd frame;
  ASSERT_TRUE(frame.Make());
  CKorvixQuotaReport own;
  ASSERT_TRUE(own.Create(CRect(0, 0, 600, 200), &frame, 74));
  const std::vector<UINT> ids = Stocks(3);
  own.SetCommodityByList(ids, TRUE);
  own.SetDMCurrentSelectItemNo(2);
  DataCtrlTest::ActivateRow(own, 2);
  ASSERT_EQ(frame.clicks.size(), 1u);
  EXPECT_EQ(frame.clicks[0].nKind, VeskMessage::SCellClickData::eKindCommodity);
  EXPECT_EQ(static_cast<UINT>(frame.clicks[0].nValue), ids[2]);
  own.SetCommodityByList({}, TRUE);
  DataCtrlTest::ActivateRow(own, 0);
  EXPECT_EQ(frame.clicks.size(), 1u) << "an empty list tells nothing";
  own.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace

// Each display type's rows hold the font's cell in every cell box the painter draws into, and the
// page counts the rows that show under the header.
TEST_F(QuoteReportTest, RowsHoldTheirTextsAtEveryDisplayType) {
  const std::string log = testing::TempDir() + "quote-report-fit.log";
  setenv("KORVIX_TEXT_FIT_LOG", log.c_str(), 1);
  Platform::ReopenTextFitLog();
  const std::vector<UINT> ids = Stocks(30);
  report->SetCommodityByList(ids, TRUE);
  for (size_t i = 0; i < commodities.size(); ++i) Trade(commodities[i], 5000 + static_cast<int32_t>(i) * 10);
  for (auto type : {CKorvixQuotaReport::eDisplay0, CKorvixQuotaReport::eDisplay2, CKorvixQuotaReport::eDisplay4}) {
    std::ofstream(log, std::ios::trunc).close();
    report->SetDisplayType(type);
    report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::ifstream in(log);
    std::vector<std::string> low;
    for (std::string line; std::getline(in, line);) {
      // class, text, box WxH, extent WxH: only the heights are this test's
      std::istringstream fields(line);
      std::string cls, text, box, extent;
      std::getline(fields, cls, '\t');
      std::getline(fields, text, '\t');
      std::getline(fields, box, '\t');
      std::getline(fields, extent, '\t');
      const int boxHeight = std::stoi(box.substr(box.find('x') + 1));
      if (boxHeight < std::stoi(extent.substr(extent.find('x') + 1))) low.push_back(line);
    }
    EXPECT_TRUE(low.empty()) << "display type " << type << ": " << low.size() << " boxes lower than their text, "
                             << (low.empty() ? "" : low.front());
    CRect client, header, row;
    report->GetClientRect(&client);
    report->GetVeskHeader().GetWindowRect(&header);
    report->GetItemRect(0, &row, LVIR_BOUNDS);
    ASSERT_GT(row.Height(), 0);
    EXPECT_EQ(report->GetRowsPerPage(), (client.Height() - header.Height()) / row.Height()) << type;
  }
  unsetenv("KORVIX_TEXT_FIT_LOG");
  Platform::ReopenTextFitLog();
}
