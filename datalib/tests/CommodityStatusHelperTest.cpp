#include <gtest/gtest.h>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "CommodityTestSupport.h"

namespace {

using namespace CommodityHelper;

// Every palette entry gets a colour of its own, so a colour names the entry it came from.
class CommodityStatusHelperTest : public CommodityFixture {
 protected:
  void SetUp() override {
    CommodityFixture::SetUp();
    palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    ASSERT_NE(nullptr, palette);
    for (uint32_t entry = 0; entry < CVeskPalette::GetCount(); ++entry) palette->SetColor(entry, 0x010000 + entry);
  }
  static COLORREF Entry(uint32_t entry) { return 0x010000 + entry; }
  void ExpectColors(const CVeskCommodity* c, int noStates, uint32_t textEntry) {
    COLORREF text = 0, background = 0;
    GetCommodityColor(c, text, background, noStates);
    EXPECT_EQ(Entry(textEntry), text);
    EXPECT_EQ(Entry(textEntry + 1), background);
  }
  CVeskPalette* palette = nullptr;
};

TEST_F(CommodityStatusHelperTest, WarningMarksAndOddLots) {
  EXPECT_STREQ("注意股票", GetTWWarningStatusString(49));
  EXPECT_STREQ("(注意)(彈性處置)", GetTWShortWarningStatusString(55));
  EXPECT_EQ(nullptr, GetTWWarningStatusString(48));
  EXPECT_EQ(nullptr, GetTWShortWarningStatusString(56));
  CVeskCommodity* stock = Add(eMarketTSE, "2330");
  CVeskCommodity* odd = Add(eMarketTSE_ODD, "U2330");
  CVeskCommodity* orphan = Add(eMarketTSE_ODD, "U9999");
  EXPECT_EQ(48, GetTWWarningStatus(stock));
  stock->SetProperty(eCPTWWarningStatus, static_cast<LONG>(50));
  odd->SetProperty(eCPTWWarningStatus, static_cast<LONG>(49));  // the stock's mark counts
  EXPECT_EQ(50, GetTWWarningStatus(odd));
  EXPECT_EQ(48, GetTWWarningStatus(orphan));
  EXPECT_EQ(48, GetTWWarningStatus(nullptr));
  ExpectColors(odd, 0, 118);
}

TEST_F(CommodityStatusHelperTest, HintJoinsAbnormalRecommendationAndMark) {
  CVeskCommodity* c = Add(eMarketTSE, "2330");
  CString hint("keep");
  GetHintWarningString(c, hint);
  EXPECT_EQ(CString("keep"), hint);
  c->SetProperty(eCPWarningStatusEx, static_cast<LONG>(1));
  GetHintWarningString(c, hint);
  EXPECT_EQ(CString("(異常推介)"), hint);
  c->SetProperty(eCPTWWarningStatus, static_cast<LONG>(49));
  GetHintWarningString(c, hint);
  EXPECT_EQ(CString("(異常推介)\n(注意)"), hint);
  c->SetProperty(eCPWarningStatusEx, static_cast<LONG>(0));
  GetHintWarningString(c, hint);
  EXPECT_EQ(CString(" (注意)"), hint);
}

TEST_F(CommodityStatusHelperTest, TradeStatusTakesTheFirstRule) {
  struct {
    ECommodityProperty id;
    LONG value;
    const char* longForm;
    const char* shortForm;
  } cases[] = {
      {eCPExtendTrade, 4, "延後交易", "延收"},      {eCPExtendTrade, 8, "延後開盤", "延開"},
      {eCPPauseTrade, 1, "盤中暫停", "暫停"},       {eCPFutureContractState, 1, "試撮", "試撮"},
      {eCPFutureContractState, 3, "盤前暫停", "暫停"}, {eCPFutureContractState, 2, "盤前禁刪", "禁刪"},
      {eCPFutureContractState, 4, "恢復交易", "恢復"}, {eCPFutureContractState, 5, "收盤", " "},
  };
  for (const auto& row : cases) {
    CCommodityProperty* unused = nullptr;
    (void)unused;
    CString symbol;
    symbol.Format("S%d_%d", row.id, static_cast<int>(row.value));
    CVeskCommodity* c = Add(eMarketFUT, symbol);
    c->SetProperty(row.id, row.value);
    EXPECT_EQ(CString(row.longForm), GetTradeStatusString(c, 0)) << symbol.GetString();
    EXPECT_EQ(CString(row.shortForm), GetTradeStatusString(c, 1)) << symbol.GetString();
  }
  CVeskCommodity* both = Add(eMarketTSE, "BOTH");
  both->SetProperty(eCPExtendTrade, static_cast<LONG>(4));
  both->SetProperty(eCPPauseTrade, static_cast<LONG>(1));
  EXPECT_EQ(CString("延後交易"), GetTradeStatusString(both, 0));
  CVeskCommodity* plain = Add(eMarketTSE, "PLAIN");
  EXPECT_EQ(CString(" "), GetTradeStatusString(plain, 0));
  plain->SetProperty(eCPAlteredTradingMethod, true);
  EXPECT_EQ(CString("全額"), GetTradeStatusString(plain, 1));
  CVeskCommodity* noLimit = Add(eMarketTSE, "NOLIM");
  noLimit->SetProperty(eCPNoDiffStock, true);
  EXPECT_EQ(CString("無漲跌幅"), GetTradeStatusString(noLimit, 0));
  EXPECT_EQ(CString(" "), GetTradeStatusString(noLimit, 1));
}

TEST_F(CommodityStatusHelperTest, PauseTexts) {
  CVeskCommodity* c = Add(eMarketTSE, "2330");
  EXPECT_EQ(CString(" "), GetTradePauseString(c, 103000, 0, 1));
  c->SetProperty(eCPPauseTrade, static_cast<LONG>(1));
  EXPECT_EQ(CString("盤中暫停至收盤"), GetTradePauseString(c, 999999, 0, 0));
  EXPECT_EQ(CString("暫停至10:30"), GetTradePauseString(c, 103000, 1, 1));
  EXPECT_EQ(CString("暫停"), GetTradePauseString(c, 103000, 1, 0));
  EXPECT_EQ(CString("盤中暫停"), GetTradePauseString(c, static_cast<LONG>(0xFFFFFFFFu), 0, 1));
}

TEST_F(CommodityStatusHelperTest, PriceBandAndStabilisationTexts) {
  CVeskCommodity* c = Add(eMarketTSE, "2330");
  EXPECT_EQ(CString(""), GetDpbExpandTypeString(c, 0));
  EXPECT_EQ(CString(""), GetDpbExpandTypeStringWithTime(c));
  c->SetProperty(eCPDpbExpandType, static_cast<LONG>(3));
  c->SetProperty(eCPDpbUpRange, static_cast<LONG>(15));
  c->SetProperty(eCPDpbDNRange, static_cast<LONG>(20));
  EXPECT_EQ(CString("適用倍數:上限1.5倍，下限2倍"), GetDpbExpandTypeString(c, 0));
  EXPECT_EQ(CString("上1.5下2"), GetDpbExpandTypeString(c, 1));
  c->SetProperty(eCPDpbExpandTime, static_cast<LONG>(93000));
  EXPECT_EQ(CString("[09:30] 適用倍數:上限1.5倍，下限2倍"), GetDpbExpandTypeStringWithTime(c));
  EXPECT_TRUE(GetIsRangeExtend(c));
  COLORREF color = 0;
  GetDpbExpandTypeColor(c, color);
  EXPECT_EQ(Entry(318), color);
  c->SetProperty(eCPPriceControlState, static_cast<LONG>(1));
  c->SetProperty(eCPDpbStatusTime, static_cast<LONG>(93000));
  EXPECT_EQ(CString("[09:30] 價穩暫停"), GetPriceControlStatusStringWithTime(c));
  c->SetProperty(eCPDpbStatusTime, static_cast<LONG>(-5));
  EXPECT_EQ(CString("[-] 價穩暫停"), GetPriceControlStatusStringWithTime(c));
  CVeskCommodity* up = Add(eMarketTSE, "UP");
  up->SetProperty(eCPDpbExpandType, static_cast<LONG>(1));
  up->SetProperty(eCPDpbUpRange, static_cast<LONG>(1));
  EXPECT_EQ(CString("上0.1倍"), GetDpbExpandTypeString(up, 1));
  EXPECT_FALSE(GetIsRangeExtend(up));
  GetDpbExpandTypeColor(up, color);
  EXPECT_EQ(Entry(180), color);
  EXPECT_EQ(static_cast<LONG>(0xFFFFFFFFu), GetDpbExpandTypeValue(Add(eMarketTSE, "NONE")));
  EXPECT_EQ(0, GetDpbExpandTypeValue(nullptr));
}

TEST_F(CommodityStatusHelperTest, StateColoursComeBeforeWarningColours) {
  CVeskCommodity* c = Add(eMarketTSE, "2330");
  c->SetProperty(eCPPauseTrade, static_cast<LONG>(1));
  c->SetProperty(eCPTWWarningStatus, static_cast<LONG>(51));
  ExpectColors(c, 0, 134);
  ExpectColors(c, 1, 120);
  CVeskCommodity* test = Add(eMarketFUT, "TXFA6");
  test->SetProperty(eCPFutureContractState, static_cast<LONG>(1));
  ExpectColors(test, 0, 140);
}

TEST_F(CommodityStatusHelperTest, ClassColoursAndMarketFallback) {
  CVeskCommodity* warrant = Add(eMarketOTC, "712345");
  warrant->SetProperty(eCPStockType, static_cast<LONG>(9));
  COLORREF text = 0, background = 0;
  GetCommodityColorBySymbolNoWarning("  712345 ", text, background);
  EXPECT_EQ(Entry(152), text);
  EXPECT_EQ(Entry(153), background);
  GetCommodityColorBySymbolNoWarning("NOSUCH", text, background);
  EXPECT_EQ(palette->GetMarketTypeFgColor(5), text);
  EXPECT_EQ(palette->GetMarketTypeBkColor(5), background);
  CVeskCommodity* otc = Add(eMarketOTC, "6488");
  GetCommodityColor(otc, text, background, 0);
  EXPECT_EQ(palette->GetMarketTypeFgColor(6), text);
  EXPECT_EQ(palette->GetMarketTypeBkColor(6), background);
  GetCommodityColor(nullptr, text, background, 0);
  EXPECT_EQ(palette->GetMarketTypeFgColor(5), text);
}

TEST_F(CommodityStatusHelperTest, MarketPriceColours) {
  COLORREF text = 0, background = 0;
  GetMarketPriceColor(0, text, background, 1);
  EXPECT_EQ(Entry(162), text);
  EXPECT_EQ(Entry(163), background);
  GetMarketPriceColor(1, text, background, 0);
  EXPECT_EQ(Entry(4), text);
  EXPECT_EQ(Entry(181), background);
  CString word;
  GetMarketPriceColorAndString(1, text, background, word, ePriceColorByLimit);
  EXPECT_EQ(CString("市  價"), word);
  EXPECT_EQ(Entry(160), text);
  GetMarketPriceColorAndString(0, text, background, word, ePriceColorByTrade);
  EXPECT_EQ(Entry(8), text);
}

// Each state predicate holds for exactly its property value.
TEST_F(CommodityStatusHelperTest, StatePredicatesTakeTheirOwnValue) {
  using Predicate = BOOL (*)(const CVeskCommodity*);
  struct Row {
    const char* name;
    Predicate holds;
    ECommodityProperty id;
    LONG value;
  } rows[] = {
      {"IsPauseTradeStock", IsPauseTradeStock, eCPPauseTrade, 1},
      {"IsExtendTradeStock", IsExtendTradeStock, eCPExtendTrade, 4},
      {"IsExtendOpenStock", IsExtendOpenStock, eCPExtendTrade, 8},
      {"IsFutureTestTradeStock", IsFutureTestTradeStock, eCPFutureContractState, 1},
      {"IsFutureStopCTradeStock", IsFutureStopCTradeStock, eCPFutureContractState, 2},
      {"IsFuturePauseTradeStock", IsFuturePauseTradeStock, eCPFutureContractState, 3},
      {"IsFutureContinueTradeStock", IsFutureContinueTradeStock, eCPFutureContractState, 4},
      {"IsFutureTradeClosedStock", IsFutureTradeClosedStock, eCPFutureContractState, 5},
      {"IsPriceControl_Pause", IsPriceControl_Pause, eCPPriceControlState, 1},
      {"IsPriceControl_Continue", IsPriceControl_Continue, eCPPriceControlState, 2},
      {"IsPriceControl_NoticePause", IsPriceControl_NoticePause, eCPPriceControlState, 3},
      {"IsPriceControl_NoticeContinue", IsPriceControl_NoticeContinue, eCPPriceControlState, 4},
  };
  for (const Row& r : rows) {
    CVeskCommodity* c = Add(eMarketFUT, r.name);
    EXPECT_FALSE(r.holds(c)) << r.name;
    EXPECT_FALSE(r.holds(nullptr)) << r.name;
    for (LONG other = 0; other <= 9; ++other) {
      c->SetProperty(r.id, other);
      EXPECT_EQ(r.holds(c), other == r.value ? TRUE : FALSE) << r.name << " " << other;
    }
  }
  CVeskCommodity* c = Add(eMarketFUT, "WORDS");
  const char* contract[] = {"", "試撮", "禁刪", "暫停", "恢復", "收盤", ""};
  const char* control[] = {"", "暫停", "恢復", "", "", "", ""};
  for (LONG v = 0; v <= 6; ++v) {
    c->SetProperty(eCPFutureContractState, v);
    c->SetProperty(eCPPriceControlState, v);
    EXPECT_EQ(CString(contract[v]), GetFutureContractStatusString(c)) << v;
    EXPECT_EQ(CString(control[v]), GetPriceControlStatusString(c)) << v;
  }
  EXPECT_STREQ("(異常推介)", GetWarningStatusExString(1));
  EXPECT_EQ(nullptr, GetWarningStatusExString(2));
  EXPECT_TRUE(IsWarningStockEx(1));
  EXPECT_FALSE(IsWarningStockEx(0));
  EXPECT_FALSE(IsWarningStock(48));
  EXPECT_TRUE(IsWarningStock(55));
  EXPECT_FALSE(IsWarningStock(56));
}

// Every warning mark has its own pair of colours, and the opening delay its state colours.
TEST_F(CommodityStatusHelperTest, EveryWarningMarkAndTheOpeningDelayHaveTheirColours) {
  for (LONG code = 49; code <= 55; ++code) {
    CVeskCommodity* c = Add(eMarketTSE, ("W" + std::to_string(code)).c_str());
    c->SetProperty(eCPTWWarningStatus, code);
    ExpectColors(c, 0, static_cast<uint32_t>(116 + 2 * (code - 49)));
  }
  CVeskCommodity* delayed = Add(eMarketTSE, "OPEN");
  delayed->SetProperty(eCPExtendTrade, static_cast<LONG>(8));
  ExpectColors(delayed, 0, 136);
  delayed->SetProperty(eCPExtendTrade, static_cast<LONG>(4));
  ExpectColors(delayed, 0, 138);
}

// The class of a commodity picks its colours in a fixed order: a new listing before no price
// limit, before full delivery, before the warrant, fund and receipt kinds.
TEST_F(CommodityStatusHelperTest, ClassColoursInTheirOrder) {
  struct Row {
    const char* symbol;
    LONG stockType;
    bool newStock, noLimit, altered;
    uint32_t entry;
  } rows[] = {
      {"0015", 8, true, true, true, 130}, {"0016", 8, false, true, true, 154}, {"0017", 8, false, false, true, 132},
      {"0018", 8, false, false, false, 148}, {"0050", 8, false, false, false, 150},
      {"0051", 10, false, false, false, 156}, {"12345", 37, false, false, false, 158},
  };
  for (const Row& r : rows) {
    CVeskCommodity* c = Add(eMarketTSE, r.symbol);
    c->SetProperty(eCPStockType, r.stockType);
    if (r.newStock) c->SetProperty(eCPNewStock, true);
    if (r.noLimit) c->SetProperty(eCPNoDiffStock, true);
    if (r.altered) c->SetProperty(eCPAlteredTradingMethod, true);
    COLORREF text = 0, background = 0;
    GetCommodityColorBySymbolNoWarning(r.symbol, text, background);
    EXPECT_EQ(Entry(r.entry), text) << r.symbol;
    EXPECT_EQ(Entry(r.entry + 1), background) << r.symbol;
  }
}

}  // namespace
