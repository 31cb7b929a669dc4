// Field rows against records with known values: the text, colours and flags of each cell.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskFieldFactory.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "DataHandlerDouble.h"
#include "FormatSetting.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "DateTimeTextFormat.h"
#include "SnapshotData.h"
#include "VeskFieldsClass.h"

namespace {

using namespace VeskDataGroup;
constexpr int32_t kNone = int32_t(0x80000001u);
constexpr int32_t kMarket = int32_t(0x80000002u);
constexpr COLORREF kUntouchedColour = 0xABCDEF;

class FieldCells : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    // Every palette entry gets its own colour (index + 1), so a cell's colour names its entry.
    CVeskPalette* p = Palette();
    for (uint32_t i = 0; i < CVeskPalette::GetCount(); ++i) p->SetColor(i, i + 1);
    p->SetLayoutGroupIndex(0);
    stock = Add(eMarketTSE, "2330");
    VeskUtility::VolumeOver_SetThreshold(500);
  }
  void TearDown() override {
    auto& g = VeskConfig::CGlobalSetting::Instance();
    g.SetPriceColorRuleTRADE(0);
    g.SetPriceColorRuleHIGH(0);
    g.SetPriceColorRuleBUY(0);
    VeskUtility::VolumeOver_LoadDefault();
    session.Stop();
  }
  static CVeskPalette* Palette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
  static uint32_t Entry(COLORREF c) { return c - 1; }

  CVeskCommodity* Add(EMarketType type, const char* symbol, LONG dot = 2) {
    CVeskCommodity* c = session.Add(type, symbol, dot);
    c->SetProperty(eCPRefPrice, LONG(10000));
    c->SetProperty(eCPCeilingPrice, LONG(11000));
    c->SetProperty(eCPFloorPrice, LONG(9000));
    return c;
  }
  template <class T>
  static T* Record(CVeskCommodity* c) {
    return static_cast<T*>(c->CreateData(T::sm_tType));
  }
  // A cell as a list control prepares it.
  static _FIELDINDIRECT Prepared() {
    _FIELDINDIRECT cell;
    cell.strText = "old";
    cell.clrText = kUntouchedColour;
    cell.clrBk = kUntouchedColour;
    cell.nTailLength = 9;
    cell.strUnit = "u";
    cell.nColorKind = 99;
    return cell;
  }
  static _FIELDINDIRECT Cell(uint32_t type, const CVeskCommodity* c) { return Cell(type, c ? c->GetCommodityID() : 0xFFFFFFFFu); }
  static _FIELDINDIRECT Cell(uint32_t type, uint32_t id) {
    CVeskFieldsClass* field = CVeskFieldFactory::CreateFieldClass(type);
    EXPECT_NE(field, nullptr) << std::hex << type;
    _FIELDINDIRECT cell = Prepared();
    if (field) field->GetFieldIndirect(id, &cell);
    CVeskFieldFactory::DestroyFieldClass(field);
    return cell;
  }
  static void ExpectUntouched(const _FIELDINDIRECT& cell, const char* what) {
    EXPECT_STREQ(cell.strText.GetString(), "old") << what;
    EXPECT_EQ(cell.clrText, kUntouchedColour) << what;
    EXPECT_EQ(cell.nColorKind, 99) << what;
  }
  static CString Price(int32_t v, int32_t status) {
    CString t;
    VeskUtility::PriceFormatA(t, v, DWORD(status), 2, 100, 1);
    return t;
  }

  CDataLibSession session;
  CVeskCommodity* stock = nullptr;
};

struct PriceCase {
  const char* name;
  uint32_t type;
  std::function<void(CCommonPriceVolumeData*)> fill;
  std::function<void()> settings;
  int32_t shownValue;
  int32_t shownStatus;  // status the formatter gets
  uint32_t fg, bk;
  int32_t kind;
};

TEST_F(FieldCells, PriceRows) {
  auto& g = VeskConfig::CGlobalSetting::Instance();
  const PriceCase cases[] = {
      {"NoTrade", 0x20000, [](auto* r) { r->TradePrice = kNone; }, [] {}, kNone, 0, 0, 1, 7},
      {"AtCeiling", 0x20000, [](auto* r) { r->TradePrice = 11000; }, [] {}, 11000, 1, 2, 3, 6},
      {"Up", 0x20000, [](auto* r) { r->TradePrice = 10500; }, [] {}, 10500, 2, 4, 5, 5},
      {"Flat", 0x20000, [](auto* r) { r->TradePrice = 10000; }, [] {}, 10000, 3, 6, 7, 7},
      {"OwnColours", 0x20000, [](auto* r) { r->TradePrice = 10500; },
       [&] { g.SetPriceColorRuleTRADE(3); }, 10500, 7, 164, 165, 5},
      {"LimitOnlyBetween", 0x20000, [](auto* r) { r->TradePrice = 10500; },
       [&] { g.SetPriceColorRuleTRADE(2); }, 10500, 7, 164, 165, 5},
      {"HighByTrade", 0x60000, [](auto* r) { r->HighPrice = 10500; r->TradePrice = 9500; },
       [&] { g.SetPriceColorRuleHIGH(1); }, 10500, 4, 8, 9, 5},
      {"LowAtFloor", 0x70000, [](auto* r) { r->LowPrice = 9000; }, [] {}, 9000, 5, 10, 11, 6},
      {"BidNoValue", 0x140000, [](auto* r) { r->BidPrice = kNone; }, [] {}, kNone, 0, 0, 1, 7},
      {"TrialOwnStatus", 0x1B0000, [](auto* r) { r->Pre_TradePrice = 9500; r->TradePrice = 10500; }, [] {}, 9500,
       4, 8, 9, 5},
  };
  int serial = 0;
  for (const PriceCase& c : cases) {
    CVeskCommodity* x = Add(eMarketTSE, ("P" + std::to_string(++serial)).c_str());
    c.fill(Record<CCommonPriceVolumeData>(x));
    g.SetPriceColorRuleTRADE(0);
    g.SetPriceColorRuleHIGH(0);
    c.settings();
    const _FIELDINDIRECT cell = Cell(c.type, x);
    EXPECT_STREQ(cell.strText.GetString(), Price(c.shownValue, c.shownStatus).GetString()) << c.name;
    EXPECT_EQ(Entry(cell.clrText), c.fg) << c.name;
    EXPECT_EQ(Entry(cell.clrBk), c.bk) << c.name;
    EXPECT_EQ(cell.nColorKind, c.kind) << c.name;
    EXPECT_EQ(cell.uTextFormat, 0x826u) << c.name;
    EXPECT_EQ(cell.nTailLength, 0) << c.name;
    EXPECT_TRUE(cell.strUnit.IsEmpty()) << c.name;
    EXPECT_EQ(cell.nDrawKind, 1) << c.name;
  }
}

TEST_F(FieldCells, MarketPriceAndChange) {
  auto* r = Record<CCommonPriceVolumeData>(stock);
  r->BidPrice = kMarket;
  r->DiffPrice = kNone;
  r->PriceStatus = 2;
  _FIELDINDIRECT bid = Cell(0x140000, stock);
  COLORREF fg = 0, bk = 0;
  CString text;
  CommodityHelper::GetMarketPriceColorAndString(1, fg, bk, text, EPriceColorRule(0));
  EXPECT_STREQ(bid.strText.GetString(), text.GetString());
  EXPECT_EQ(bid.clrText, fg);
  EXPECT_EQ(bid.nColorKind, 5);

  const _FIELDINDIRECT diff = Cell(0x40000, stock);
  EXPECT_STREQ(diff.strText.GetString(), VeskUtility::DiffPriceFormat_GetFlatSign());
  EXPECT_EQ(diff.clrText, kUntouchedColour);
  EXPECT_EQ(diff.clrBk, kUntouchedColour);
  EXPECT_EQ(diff.nColorKind, 5);  // from the record's price status 2
}

TEST_F(FieldCells, VolumesAndOddLots) {
  CVeskCommodity* reg = Add(eMarketREG, "6999");
  Record<CCommonPriceVolumeData>(reg)->TradeVolume = 123456;
  Record<CCommonPriceVolumeData>(stock)->TradeVolume = 123456;
  const _FIELDINDIRECT odd = Cell(0x30000, reg);
  EXPECT_EQ(odd.nTailLength, 3);
  EXPECT_EQ(odd.bTailSameSize, 0);
  EXPECT_EQ(Entry(odd.clrText), 194u);
  EXPECT_EQ(odd.nColorKind, 2);
  const _FIELDINDIRECT whole = Cell(0x30000, stock);
  EXPECT_EQ(whole.nTailLength, 0);
  EXPECT_EQ(whole.bTailSameSize, 1);
  CString text;
  VeskUtility::VolumeFormatA(text, int64_t(123456), 1);
  EXPECT_STREQ(whole.strText.GetString(), text.GetString());
  EXPECT_TRUE(whole.strUnit.IsEmpty());

  // Best-five volumes know no odd-lot rule.
  Record<CBest5AskBidPriceVolumeData>(reg)->BestBidVolume1 = 42;
  const _FIELDINDIRECT best = Cell(0x50001, reg);
  EXPECT_EQ(best.nTailLength, 0);
  EXPECT_EQ(best.bTailSameSize, 1);
  EXPECT_EQ(Entry(best.clrText), 26u);
  EXPECT_EQ(best.nColorKind, 10);
}

TEST_F(FieldCells, TickVolumeStatusAndBigVolume) {
  struct Case {
    EMarketType market;
    int64_t volume;
    int32_t status;
    uint32_t fg;
    int32_t kind;
  } cases[] = {
      {eMarketTSE, 600, 1, 22, 4},   // big, inner
      {eMarketTSE, 600, 0, 20, 4},   // big, undetermined
      {eMarketSHI, 600, 1, 16, 3},   // an index market never shows big volume
      {eMarketTSE, 100, 2, 18, 3},
      {eMarketOTC_ODD, 5000, 1, 16, 3},  // tested in trading units: 5 lots
  };
  int serial = 0;
  for (const Case& c : cases) {
    CVeskCommodity* x = Add(c.market, ("T" + std::to_string(++serial)).c_str());
    x->SetProperty(eCPTradeUnit, LONG(1000));
    auto* r = Record<CCommonPriceVolumeData>(x);
    r->TickVolume = c.volume;
    r->VolumeStatus = c.status;
    const _FIELDINDIRECT cell = Cell(0x50000, x);
    EXPECT_EQ(Entry(cell.clrText), c.fg) << serial;
    EXPECT_EQ(Entry(cell.clrBk), c.fg + 1) << serial;
    EXPECT_EQ(cell.nColorKind, c.kind) << serial;
    CString text;
    VeskUtility::VolumeFormatA(text, c.volume, 1);
    EXPECT_STREQ(cell.strText.GetString(), text.GetString()) << serial;
  }
}

TEST_F(FieldCells, BestFivePrices) {
  auto* r = Record<CBest5AskBidPriceVolumeData>(stock);
  r->BestBidPrice1 = kMarket;
  r->BestBidPrice2 = 10000;
  r->BestAskPrice1 = 11000;
  r->BestAskPrice5 = kNone;
  r->BestBidPrice3 = kMarket;  // no market-price text below level 1
  struct Case {
    uint32_t type;
    const char* text;  // null: the formatter's text of value/status
    int32_t value, status;
    uint32_t fg;
    int32_t kind;
  } cases[] = {
      {0x1, "市價", 0, 0, 180, 7},
      {0x10001, nullptr, 10000, 3, 6, 7},
      {0xA0001, nullptr, 11000, 1, 2, 6},
      {0xE0001, nullptr, kNone, 0, 0, 5},
  };
  for (const auto& c : cases) {
    const _FIELDINDIRECT cell = Cell(c.type, stock);
    EXPECT_STREQ(cell.strText.GetString(), c.text ? c.text : Price(c.value, c.status).GetString()) << std::hex << c.type;
    EXPECT_EQ(Entry(cell.clrText), c.fg) << std::hex << c.type;
    EXPECT_EQ(Entry(cell.clrBk), c.fg + 1) << std::hex << c.type;
    EXPECT_EQ(cell.nColorKind, c.kind) << std::hex << c.type;
    EXPECT_EQ(cell.nTailLength, 0);
  }
  const _FIELDINDIRECT level3 = Cell(0x20001, stock);
  EXPECT_NE(std::string(level3.strText.GetString()), "市價");
}

TEST_F(FieldCells, MissingCommodityOrRecordLeavesTheCell) {
  CVeskCommodity* bare = Add(eMarketTSE, "1101");
  for (uint32_t type : {0x20000u, 0x30000u, 0x50000u, 0x1u, 0x50001u, 0x20003u, 0x50003u, 0x2000Fu, 0x6u, 0x11u,
                        0x10010u}) {
    ExpectUntouched(Cell(type, bare), (std::to_string(type) + " bare").c_str());
    ExpectUntouched(Cell(type, 0x7FFFFFF0u), (std::to_string(type) + " none").c_str());
  }
  for (uint32_t type : {0xFFFFu, 0x3FFFFu, 0x4FFFFu, 0x16FFFFu, 0x3u})
    ExpectUntouched(Cell(type, 0x7FFFFFF0u), (std::to_string(type) + " none").c_str());
}

TEST_F(FieldCells, OpenPriceNeedsBothRecordsAndLeavesNoneLocked) {
  auto* common = Record<CCommonPriceVolumeData>(stock);
  common->TradePrice = 10500;
  ExpectUntouched(Cell(0x50003, stock), "no passivate record");
  EXPECT_EQ(common->GetRefCount(), 0);
  auto* passive = Record<CCommonPassivatePriceVolumeData>(stock);
  passive->OpenPrice = 9500;
  const _FIELDINDIRECT cell = Cell(0x50003, stock);
  EXPECT_STREQ(cell.strText.GetString(), Price(9500, 4).GetString());
  EXPECT_EQ(Entry(cell.clrText), 8u);
  EXPECT_EQ(cell.nColorKind, 5);
  EXPECT_EQ(common->GetRefCount(), 0);
  EXPECT_EQ(passive->GetRefCount(), 0);
}

TEST_F(FieldCells, PassivePricesWithoutRecord) {
  const _FIELDINDIRECT ref = Cell(0x3, stock);
  CString text;
  VeskUtility::NumberFormatA(text, LONG(10000), 2, 100, 1);
  EXPECT_STREQ(ref.strText.GetString(), text.GetString());
  EXPECT_EQ(Entry(ref.clrText), 206u);
  EXPECT_EQ(ref.nColorKind, 7);
  const _FIELDINDIRECT ceiling = Cell(0x30003, stock);
  EXPECT_STREQ(ceiling.strText.GetString(), Price(11000, 1).GetString());
  EXPECT_EQ(Entry(ceiling.clrText), 208u);
  EXPECT_EQ(ceiling.nColorKind, 6);
  stock->SetProperty(eCPFloorPrice, LONG(kNone));
  const _FIELDINDIRECT floor = Cell(0x40003, stock);
  EXPECT_STREQ(floor.strText.GetString(), Price(kNone, 0).GetString());
  EXPECT_EQ(Entry(floor.clrText), 0u);
  EXPECT_EQ(floor.nColorKind, 7);
}

TEST_F(FieldCells, PostMarketVolumeReadsTheOddLotRecord) {
  CVeskCommodity* odd = Add(eMarketOTC_ODD, "6488");
  Record<COddLotSpecialLotData>(odd)->OLSPostMarketVolume = 321;
  const _FIELDINDIRECT cell = Cell(0x20003, odd);
  CString text;
  VeskUtility::VolumeFormatA(text, int64_t(321), 1);
  EXPECT_STREQ(cell.strText.GetString(), text.GetString());
  EXPECT_EQ(Entry(cell.clrText), 198u);
  EXPECT_EQ(cell.nTailLength, 3);
  EXPECT_EQ(cell.bTailSameSize, 0);
}

TEST_F(FieldCells, RatioAndSimpleRows) {
  auto* r = Record<CCommonPriceVolumeData>(stock);
  r->InnerOuterPercent = 0;
  _FIELDINDIRECT cell = Cell(0xF0000, stock);
  EXPECT_EQ(Entry(cell.clrText), 180u);
  EXPECT_EQ(cell.nColorKind, 0);
  EXPECT_EQ(cell.nDrawKind, 2);
  r->InnerOuterPercent = 1234;
  cell = Cell(0xF0000, stock);
  EXPECT_EQ(Entry(cell.clrText), 326u);
  EXPECT_EQ(Entry(cell.clrBk), 320u);
  EXPECT_EQ(cell.nColorKind, 8);
  CString text;
  VeskUtility::NumberFormatA(text, LONG(1234), 3, 1000, 1);
  EXPECT_STREQ(cell.strText.GetString(), text.GetString());

  r->BSType = 'S';
  cell = Cell(0x190000, stock);
  EXPECT_STREQ(cell.strText.GetString(), "賣出");
  EXPECT_EQ(Entry(cell.clrText), 28u);
  EXPECT_EQ(cell.uTextFormat, 0x825u);
  EXPECT_EQ(cell.nTailLength, 9);  // left as passed
  r->TradeTime = 0;
  cell = Cell(0x1A0000, stock);
  EXPECT_STREQ(cell.strText.GetString(), "-");
  EXPECT_EQ(cell.clrText, Palette()->GetLayoutColor(5));
}

TEST_F(FieldCells, PriceStatusBySettings) {
  struct Case {
    int32_t value, trade;
    uint32_t rule;
    int32_t status;
  } cases[] = {
      {10500, 9500, 1, 4}, {11000, 0, 2, 1}, {10500, 0, 2, 7}, {kNone, 0, 3, 7},
      {kNone, 0, 0, 0},    {20000, 0, 0, 1}, {9000, 0, 0, 5},  {10000, 0, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(int32_t(CVeskFieldsClass::GetPriceStatusBySettings(stock, c.value, c.trade, c.rule)), c.status)
        << c.value << " rule " << c.rule;
  stock->SetProperty(eCPCeilingPrice, LONG(kNone));
  EXPECT_EQ(int32_t(CVeskFieldsClass::GetPriceStatusBySettings(stock, 99999999, 0, 0)), 2);
  stock->SetProperty(eCPRefPrice, LONG(kNone));
  EXPECT_EQ(int32_t(CVeskFieldsClass::GetPriceStatusBySettings(stock, 10000, 0, 0)), 6);
}

TEST_F(FieldCells, ValuationRows) {
  auto* o = Record<COptionAnalyticValuationData>(stock);
  o->DeviationPrice = 150;
  o->EmbeddedValue = -250;
  o->Gamma = -12345;
  o->OptionEvaluate = 2;
  o->ImpliedVolatility = 2345;
  _FIELDINDIRECT cell = Cell(0x2000F, stock);
  CString t;
  VeskUtility::PriceFormatA(t, LONG(150), 2, 2, 100, 1);
  CString expect = CString("+") + t;
  VeskUtility::TrimDecimalRightZero(expect, 0);
  EXPECT_STREQ(cell.strText.GetString(), expect.GetString());
  EXPECT_EQ(Entry(cell.clrText), 4u);
  EXPECT_EQ(cell.nColorKind, 5);
  cell = Cell(0xC000F, stock);
  VeskUtility::PriceFormatA(t, LONG(250), 4, 2, 100, 1);
  VeskUtility::TrimDecimalRightZero(t, 0);
  EXPECT_STREQ(cell.strText.GetString(), t.GetString());
  EXPECT_EQ(Entry(cell.clrText), 8u);
  cell = Cell(0x4000F, stock);
  VeskUtility::CommaFormatWithDotA(t, LONG(-12345), 4, 10000, 1);
  EXPECT_STREQ(cell.strText.GetString(), t.GetString());
  EXPECT_EQ(Entry(cell.clrText), 8u);
  EXPECT_EQ(Entry(cell.clrBk), 177u);
  cell = Cell(0x10000F, stock);
  EXPECT_STREQ(cell.strText.GetString(), "低");
  EXPECT_EQ(Entry(cell.clrText), 8u);
  EXPECT_EQ(cell.uTextFormat, 0x825u);
  cell = Cell(0xF, stock);
  VeskUtility::NumberFormatA(t, LONG(2345), 2, 100, 1);
  EXPECT_STREQ(cell.strText.GetString(), t.GetString());
  cell = Cell(0xA000F, stock);
  EXPECT_TRUE(cell.strText.IsEmpty());
  EXPECT_EQ(Entry(cell.clrText), 180u);
  // Open interest needs no record; its odd-lot rule runs anyway.
  cell = Cell(0x30005, stock);
  EXPECT_STREQ(cell.strText.GetString(), "old");
  EXPECT_EQ(Entry(cell.clrText), 180u);
  EXPECT_EQ(cell.nTailLength, 0);
}

TEST_F(FieldCells, OddLotAndFuturesRows) {
  auto* ols = Record<COddLotSpecialLotData>(stock);
  ols->OLSTime = (14 << 16) | (30 << 8) | 5;
  ols->OLSBidPrice = kNone;
  ols->OLSAskPrice = 9000;
  ols->OLSLastPrice = kNone;
  _FIELDINDIRECT cell = Cell(0x11, stock);
  EXPECT_STREQ(cell.strText.GetString(), "14:30:05");
  cell = Cell(0x30011, stock);
  EXPECT_EQ(Entry(cell.clrText), 0u);
  EXPECT_EQ(Entry(cell.clrBk), 1u);
  EXPECT_EQ(cell.nColorKind, 7);
  cell = Cell(0x40011, stock);
  EXPECT_EQ(Entry(cell.clrText), 10u);
  EXPECT_EQ(cell.nColorKind, 6);
  cell = Cell(0x10011, stock);
  EXPECT_EQ(Entry(cell.clrText), 0u);
  EXPECT_EQ(cell.nColorKind, 5);
  ols->OLSTime = 0;
  EXPECT_STREQ(Cell(0x11, stock).strText.GetString(), "-");

  auto* fut = Record<CFuturesPriceVolumeData>(stock);
  fut->TermHighPrice = kNone;
  cell = Cell(0x6, stock);
  EXPECT_EQ(Entry(cell.clrText), 0u);
  EXPECT_EQ(Entry(cell.clrBk), 177u);
  EXPECT_EQ(cell.nColorKind, 7);
  fut->TermHighPrice = 11000;
  cell = Cell(0x6, stock);
  EXPECT_EQ(Entry(cell.clrText), 2u);
  EXPECT_EQ(cell.nColorKind, 5);
}

TEST_F(FieldCells, WarningColumns) {
  stock->SetProperty(eCPFutureContractState, LONG(3));
  _FIELDINDIRECT cell = Cell(0x70004, stock);
  EXPECT_STREQ(cell.strText.GetString(), "暫停");
  EXPECT_EQ(Entry(cell.clrText), 320u);
  EXPECT_EQ(Entry(cell.clrBk), 181u);
  EXPECT_EQ(cell.uTextFormat, 0x825u);
  stock->SetProperty(eCPFutureContractState, LONG(1));
  EXPECT_EQ(Entry(Cell(0x70004, stock).clrText), 324u);
  stock->SetProperty(eCPFutureContractState, LONG(0));
  cell = Cell(0x70004, stock);
  EXPECT_TRUE(cell.strText.IsEmpty());
  EXPECT_EQ(Entry(cell.clrText), 180u);
  ExpectUntouched(Cell(0x70004, 0xFFFFFFFFu), "no commodity");
  cell = Cell(0x70004, 0x7FFFFFF0u);  // an unknown identifier: colours and flags, the old text
  EXPECT_STREQ(cell.strText.GetString(), "old");
  EXPECT_EQ(Entry(cell.clrText), 180u);
}

// The price-control state in light red while paused and light blue once resumed; the widened
// price band in its short form, left aligned, red while it is widened.
TEST_F(FieldCells, PriceControlAndPriceBandColumns) {
  struct Case {
    LONG state;
    const char* text;
    uint32_t fg;
  } controls[] = {{1, "暫停", 320}, {2, "恢復", 324}, {0, "", 180}};
  for (const Case& c : controls) {
    stock->SetProperty(eCPPriceControlState, c.state);
    const _FIELDINDIRECT cell = Cell(0x80004, stock);
    EXPECT_STREQ(cell.strText.GetString(), c.text) << c.state;
    EXPECT_EQ(Entry(cell.clrText), c.fg) << c.state;
    EXPECT_EQ(Entry(cell.clrBk), 181u) << c.state;
    EXPECT_EQ(cell.uTextFormat, 0x825u) << c.state;
    EXPECT_EQ(cell.nColorKind, 0) << c.state;
  }
  ExpectUntouched(Cell(0x80004, 0xFFFFFFFFu), "no commodity");

  stock->SetProperty(eCPDpbExpandType, LONG(1));
  stock->SetProperty(eCPDpbUpRange, LONG(15));
  _FIELDINDIRECT cell = Cell(0x90004, stock);
  EXPECT_STREQ(cell.strText.GetString(), CommodityHelper::GetDpbExpandTypeString(stock, 1).GetString());
  EXPECT_NE(cell.strText.Find("1.5"), -1);
  EXPECT_EQ(cell.strText.Find("適用倍數"), -1);  // the short form
  EXPECT_EQ(Entry(cell.clrText), 318u);
  EXPECT_EQ(Entry(cell.clrBk), 181u);
  EXPECT_EQ(cell.uTextFormat, 0x824u);
  stock->SetProperty(eCPDpbExpandType, LONG(0));
  cell = Cell(0x90004, stock);
  EXPECT_TRUE(cell.strText.IsEmpty());
  EXPECT_EQ(Entry(cell.clrText), 180u);
}

TEST_F(FieldCells, UngroupedRows) {
  _FIELDINDIRECT cell = Cell(0x1BFFFF, stock);
  EXPECT_TRUE(cell.strText.IsEmpty());
  EXPECT_EQ(cell.clrText, Palette()->GetLayoutColor(5));
  EXPECT_EQ(cell.clrBk, Palette()->GetLayoutColor(4));
  EXPECT_EQ(cell.uTextFormat, 0x825u);
  cell = Cell(0x5FFFF, 0xFFFFFFFFu);
  EXPECT_TRUE(cell.strText.IsEmpty());
  EXPECT_EQ(Entry(cell.clrText), 220u);
  cell = Cell(0xFFFF, stock);
  EXPECT_STREQ(cell.strText.GetString(), "2330");
  EXPECT_EQ(cell.nColorKind, 8);
  EXPECT_EQ(cell.uTextFormat, 0x824u);
  stock->SetProperty(eCPWarrantDateLine, LONG(20231231));
  EXPECT_STREQ(Cell(0x10FFFF, stock).strText.GetString(), "2023/12/31");
  stock->SetProperty(eCPOfferPrice, LONG(0));
  cell = Cell(0x18FFFF, stock);
  EXPECT_TRUE(cell.strText.IsEmpty());
  EXPECT_EQ(Entry(cell.clrText), 206u);
}

// A stopped international commodity's name carries "(休)", which the line form's tail leaves out;
// the name, easy-code and ISIN columns leave the cell alone for an identifier that names nothing;
// the contract month by the length of its date.
TEST_F(FieldCells, UngroupedNamesAndContractMonth) {
  CVeskCommodity* intl = Add(eMarketINT, "NQ");
  intl->SetProperty(eCPStopBusiness, LONG(1));
  _FIELDINDIRECT cell = Cell(0xFFFF, intl);
  EXPECT_STREQ(cell.strText.GetString(), "NQ(休)");
  cell = Cell(0x16FFFF, intl);
  EXPECT_STREQ(cell.strText.GetString(), "NQ(休)");
  EXPECT_EQ(cell.nTailLength, 2);
  EXPECT_EQ(cell.nColorKind, 8);
  EXPECT_TRUE(cell.strMark.IsEmpty());
  EXPECT_TRUE(cell.strUnit.IsEmpty());
  EXPECT_STREQ(Cell(0xFFFF, stock).strText.GetString(), "2330");  // not stopped, not international

  for (uint32_t type : {0xFFFFu, 0x3FFFFu, 0x4FFFFu, 0x16FFFFu}) {
    ExpectUntouched(Cell(type, 0x7FFFFFF0u), "no commodity");
  }

  struct Case {
    const char* date;
    const char* shown;
  } months[] = {{"20231", ""}, {"202312", "2023/12"}, {"202312W1", "2023/12 W1"}};
  for (const Case& c : months) {
    stock->SetProperty(eCPContractDate, c.date);
    cell = Cell(0x19FFFF, stock);
    EXPECT_STREQ(cell.strText.GetString(), c.shown) << c.date;
    EXPECT_EQ(Entry(cell.clrText), 180u) << c.date;
    EXPECT_EQ(Entry(cell.clrBk), 181u) << c.date;
    EXPECT_EQ(cell.nTailLength, 9) << c.date;  // as the control prepared it
  }
}

}  // namespace

namespace {

class WarrantCells : public FieldCells {
 protected:
  // A call warrant "03001F"-style symbol (six characters, last a digit) or a put ("…P").
  CVeskCommodity* Warrant(const char* symbol, LONG strike, LONG ratio) {
    CVeskCommodity* w = Add(eMarketTSE, symbol);
    w->SetProperty(eCPStockType, LONG(9));
    w->SetProperty(eCPTargetSymbol, "2330");
    w->SetProperty(eCPWarrantStrikePrice, strike);
    w->SetProperty(eCPExchangeRatio, ratio);
    return w;
  }
  static CString Percent(LONG v) {
    CString t;
    VeskUtility::PercentFormatA(t, v, 2, 100, 1);
    return t;
  }
};

TEST_F(WarrantCells, InTheMoneyPercentage) {
  Record<CCommonPriceVolumeData>(stock)->TradePrice = 5500;
  struct Case {
    const char* symbol;
    LONG strike;
    const char* word;
    LONG shown;
    uint32_t fg;
  } cases[] = {
      {"030001", 5000, "內", 1000, 180},
      {"03001P", 5000, "外", 1000, 320},
      {"030002", 0, "平", 0, 298},
  };
  for (const Case& c : cases) {
    CVeskCommodity* w = Warrant(c.symbol, c.strike, 1000);
    const _FIELDINDIRECT cell = Cell(0xCFFFF, w);
    EXPECT_STREQ(cell.strText.GetString(), (Percent(c.shown) + " " + c.word).GetString()) << c.symbol;
    EXPECT_EQ(Entry(cell.clrText), c.fg) << c.symbol;
    EXPECT_EQ(Entry(cell.clrBk), 177u) << c.symbol;
  }
}

// The premium divides by the exchange ratio: a ratio of 0 or less gives the empty cell, and a
// target without a price-volume record leaves the cell as it was instead of reading nothing.
TEST_F(WarrantCells, PremiumChecksRatioAndTargetRecord) {
  CVeskCommodity* w = Warrant("030001", 5000, 0);
  Record<CCommonPriceVolumeData>(w)->TradePrice = 100;
  ExpectUntouched(Cell(0xDFFFF, w), "target without record");

  Record<CCommonPriceVolumeData>(stock)->TradePrice = 5500;
  _FIELDINDIRECT cell = Cell(0xDFFFF, w);
  EXPECT_TRUE(cell.strText.IsEmpty());
  EXPECT_EQ(Entry(cell.clrText), 180u);
  w->SetProperty(eCPExchangeRatio, LONG(-5));
  EXPECT_TRUE(Cell(0xDFFFF, w).strText.IsEmpty());

  w->SetProperty(eCPExchangeRatio, LONG(500));  // 0.5 shares per warrant
  cell = Cell(0xDFFFF, w);
  CString expect;
  expect.Format("%.2f", ((100.0 / 500 * 1000 + 5000) / 5500 - 1) * 100);
  EXPECT_STREQ(cell.strText.GetString(), expect.GetString());
}

// A falling target gives a delta of 0.00; a target without a trade prices the premium at its
// reference price.
TEST_F(WarrantCells, DeltaAndPremiumOnTargetWithoutRise) {
  CVeskCommodity* w = Warrant("030001", 5000, 1000);
  Record<CCommonPriceVolumeData>(w)->DiffPrice = 20;
  Record<CCommonPriceVolumeData>(w)->TradePrice = 300;
  Record<CCommonPriceVolumeData>(stock)->DiffPrice = -50;
  Record<CCommonPriceVolumeData>(stock)->TradePrice = kNone;
  _FIELDINDIRECT cell = Cell(0xEFFFF, w);
  EXPECT_STREQ(cell.strText.GetString(), "0.00");
  EXPECT_EQ(Entry(cell.clrText), 180u);
  EXPECT_EQ(cell.uTextFormat, 0x826u);
  Record<CCommonPriceVolumeData>(stock)->DiffPrice = 50;
  CString rising;
  rising.Format("%.2f", 20.0 * 1000 / 50 * 1000);
  EXPECT_STREQ(Cell(0xEFFFF, w).strText.GetString(), rising.GetString());

  cell = Cell(0xDFFFF, w);
  CString premium;
  premium.Format("%.2f", ((300.0 / 1000 * 1000 + 5000) / 10000 - 1) * 100);  // the target's reference 100.00
  EXPECT_STREQ(cell.strText.GetString(), premium.GetString());
}

TEST_F(WarrantCells, TargetPriceWithoutTradeShowsNoValue) {
  Record<CCommonPriceVolumeData>(stock)->TradePrice = kNone;
  CVeskCommodity* w = Warrant("030001", 5000, 1000);
  const _FIELDINDIRECT cell = Cell(0xBFFFF, w);
  EXPECT_STREQ(cell.strText.GetString(), Price(kNone, 0).GetString());
  EXPECT_EQ(Entry(cell.clrText), 0u);
  EXPECT_EQ(cell.nColorKind, 7);
}

}  // namespace

namespace {

// Short prices and the tail trimming of derivatives.
TEST_F(FieldCells, FuturesTailTrimming) {
  auto& g = VeskConfig::CGlobalSetting::Instance();
  ASSERT_STREQ(Price(1234560, 2).GetString(), "12345.60");
  CVeskCommodity* fut = Add(eMarketFUT, "TXF1");
  fut->SetProperty(eCPRefPrice, LONG(1200000));
  fut->SetProperty(eCPCeilingPrice, LONG(1300000));
  fut->SetProperty(eCPFloorPrice, LONG(1100000));
  Record<CCommonPriceVolumeData>(fut)->TradePrice = 1234560;
  stock->SetProperty(eCPCeilingPrice, LONG(1300000));
  Record<CCommonPriceVolumeData>(stock)->TradePrice = 1234560;
  g.EnableTWShortenPrice(1);
  _FIELDINDIRECT cell = Cell(0x20000, fut);
  EXPECT_STREQ(cell.strText.GetString(), "123456");
  EXPECT_EQ(cell.nTailLength, 1);
  cell = Cell(0x20000, stock);  // a stock keeps its digits
  EXPECT_STREQ(cell.strText.GetString(), "1234560");
  EXPECT_EQ(cell.nTailLength, 2);
  g.EnableTWShortenPrice(0);
  cell = Cell(0x20000, fut);
  EXPECT_STREQ(cell.strText.GetString(), "12345.6");
  EXPECT_EQ(cell.nTailLength, 0);
}

TEST_F(FieldCells, SecondPassiveSet) {
  auto* r = Record<CFuturesPassivateData>(stock);
  r->SettlementPrice = 10500;
  r->OpenInterest = 12345;
  CVeskFieldsClass* settlement = CVeskFieldFactory::CreateFuturesPassivateDataTypeField(0x10005);
  CVeskFieldsClass* interest = CVeskFieldFactory::CreateFuturesPassivateDataTypeField(0x30005);
  ASSERT_NE(settlement, nullptr);
  ASSERT_NE(interest, nullptr);
  EXPECT_EQ(CVeskFieldFactory::CreateFuturesPassivateDataTypeField(0x20005), nullptr);
  _FIELDINDIRECT cell = Prepared();
  settlement->GetFieldIndirect(stock->GetCommodityID(), &cell);
  EXPECT_EQ(Entry(cell.clrText), 4u);
  EXPECT_EQ(Entry(cell.clrBk), 5u);  // the status background, not the default one
  EXPECT_EQ(cell.nTailLength, 9);
  EXPECT_STREQ(cell.strUnit.GetString(), "u");
  const _FIELDINDIRECT first = Cell(0x10005, stock);
  EXPECT_EQ(Entry(first.clrBk), 177u);
  EXPECT_EQ(first.nTailLength, 0);

  cell = Prepared();
  interest->GetFieldIndirect(stock->GetCommodityID(), &cell);
  CString text;
  VeskUtility::NumberFormatA(text, LONG(12345), 2, 100, 1);
  EXPECT_STREQ(cell.strText.GetString(), text.GetString());
  EXPECT_EQ(cell.nColorKind, 2);
  VeskUtility::CommaFormatA(text, LONG(12345), 1);
  EXPECT_STREQ(Cell(0x30005, stock).strText.GetString(), text.GetString());
  CVeskFieldFactory::DestroyFieldClass(settlement);
  CVeskFieldFactory::DestroyFieldClass(interest);
}

}  // namespace

namespace {

TEST_F(FieldCells, LeadingIndicatorTakesItsStatusColumn) {
  auto* r = Record<CSectorForeIndicatorData>(stock);
  r->ForeIndicatorStatus = 2;
  r->ForeIndicator = 150;
  r->DiffForeIndicatorStatus = 4;
  r->DiffForeIndicator = -30;
  r->ForeIndicatorIndex = 987654;
  struct Case {
    uint32_t type;
    int32_t status;
    bool price;
    int32_t value;
  } cases[] = {{0x10010, 2, false, 150}, {0x30010, 4, false, -30}, {0x50010, 2, true, 987654}};
  for (const Case& c : cases) {
    const _FIELDINDIRECT cell = Cell(c.type, stock);
    CString text;
    if (c.price)
      VeskUtility::PriceFormatA(text, LONG(c.value), DWORD(c.status), 2, 100, 1);
    else
      VeskUtility::DiffPriceFormatA(text, LONG(c.value), DWORD(c.status), 2, 100, 1);
    EXPECT_STREQ(cell.strText.GetString(), text.GetString()) << std::hex << c.type;
    EXPECT_EQ(Entry(cell.clrText), uint32_t(2 * c.status)) << std::hex << c.type;
    EXPECT_EQ(cell.nColorKind, 99) << "the colour kind is the caller's";
    EXPECT_EQ(cell.nTailLength, c.price ? 0 : 9);
  }
}

}  // namespace
