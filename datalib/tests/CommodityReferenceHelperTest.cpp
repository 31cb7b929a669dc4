#include <gtest/gtest.h>

#include "CGlobalSetting.h"
#include "CommodityHelper.h"
#include "CommodityTestSupport.h"

namespace {

using namespace CommodityHelper;
using CommodityReferenceHelperTest = CommodityFixture;

TEST(IsinCodeTest, CheckDigitsByTheLuhnRule) {
  // Published codes: Apple, TSMC, an Australian code with letters, BAE Systems.
  for (const char* code : {"US0378331005", "TW0002330008", "AU0000XVGZA3", "GB0002634946"}) {
    EXPECT_TRUE(IsValidISINCode(code)) << code;
    CString first = CString(code).Left(11);
    EXPECT_EQ(code[11], CalcISINCodeCheckDigit(first)) << code;
  }
  EXPECT_EQ('5', CalcISINCodeCheckDigit("US037833100"));
  EXPECT_FALSE(IsValidISINCode("us0378331005"));
  EXPECT_FALSE(IsValidISINCode("US0378331006"));
  EXPECT_FALSE(IsValidISINCode("US037833100"));
  EXPECT_FALSE(IsValidISINCode("US03783310055"));
  EXPECT_FALSE(IsValidISINCode("U10378331005"));
  EXPECT_FALSE(IsValidISINCode("US037833100X"));
  EXPECT_FALSE(IsValidISINCode(nullptr));
  EXPECT_EQ(0, CalcISINCodeCheckDigit(nullptr));
  EXPECT_EQ(0, CalcISINCodeCheckDigit("us037833100"));
  EXPECT_EQ(0, CalcISINCodeCheckDigit("US03783310"));
  EXPECT_EQ(0, CalcISINCodeCheckDigit("US03783310-"));
}

TEST_F(CommodityReferenceHelperTest, ReadersGiveTheirFallbacks) {
  CVeskCommodity* c = Add(eMarketTFO, "TXO09500C5");
  EXPECT_EQ(static_cast<LONG>(0x80000001u), GetRefPrice(c));
  EXPECT_EQ(static_cast<LONG>(0x80000001u), GetRefPrice(nullptr));
  EXPECT_EQ(0xFFFFFFFFu, GetSector(c));
  EXPECT_EQ(0, GetStrikePrice(c));
  EXPECT_EQ(CString(""), GetIndexShortName(nullptr));
  EXPECT_EQ(CString("-"), GetCurrency(c));
  EXPECT_EQ(CString(""), GetCurrency(nullptr));
  c->SetProperty(eCPRefPrice, static_cast<LONG>(9500));
  EXPECT_EQ(9500, GetRefPrice(c));
  // Property 20 is the strike dot except on market type 23, where it names the exchange.
  c->SetProperty(eCPStrikePriceDot, static_cast<LONG>(2));
  EXPECT_EQ(2, GetStrikePriceDot(c));
  EXPECT_EQ(static_cast<LONG>(0xFFFFFFFFu), GetINTExchID(c));
  CVeskCommodity* dji = Add(eMarketINT, "DJI");
  dji->SetProperty(eCPStrikePriceDot, static_cast<LONG>(12));
  EXPECT_EQ(12, GetINTExchID(dji));
  c->SetProperty(eCPCallPut, static_cast<LONG>(0x143));  // only the low byte counts
  EXPECT_EQ('C', GetCallPut(c));
  c->SetProperty(eCPShortSaleFlags, static_cast<LONG>(8 | 1));
  EXPECT_EQ(8, IsAllowFlatShortTrade(c));
  c->SetProperty(eCPStopBusiness, static_cast<LONG>(2));
  EXPECT_FALSE(IsStopBusiness(c));
}

TEST_F(CommodityReferenceHelperTest, TradeUnits) {
  CVeskCommodity* listed = Add(eMarketTSE, "2330");
  CVeskCommodity* gold = Add(eMarketREG, "GOLD");
  gold->SetProperty(eCPStockType, static_cast<LONG>(11));
  listed->SetProperty(eCPTradeUnit, static_cast<LONG>(1000));
  EXPECT_EQ(1000, GetTradeUnit(listed));
  EXPECT_EQ(10, GetTradeUnit(gold));
  EXPECT_EQ(CString("張"), GetTradeUnitString(listed, 0));
  EXPECT_EQ(CString("股"), GetTradeUnitString(listed, 1));
  EXPECT_EQ(CString("兩"), GetTradeUnitString(gold, 0));
  EXPECT_EQ(CString("錢"), GetTradeUnitString(gold, 1));
  EXPECT_EQ(CString("口"), GetTradeUnitString(Add(eMarketFUT, "TXFA6"), 0));
  EXPECT_EQ(CString("股"), GetTradeUnitString(Add(eMarketTSE_ODD, "U2330"), 0));
  EXPECT_EQ(CString(""), GetTradeUnitString(Add(eMarketINT, "DJI"), 0));
}

TEST_F(CommodityReferenceHelperTest, WarrantsFundsAndReceipts) {
  struct {
    const char* symbol;
    LONG stockType;
    BOOL call, put, beneficiary, indexFund, receipt;
  } cases[] = {
      {"03001C", 9, 1, 0, 0, 0, 0},  {"034567", 9, 1, 0, 0, 0, 0},  {"03456P", 29, 0, 1, 0, 0, 0},
      {"0345P", 9, 0, 0, 0, 0, 0},   {"03001Y", 9, 0, 1, 0, 0, 0},  {"0050", 8, 0, 0, 0, 1, 0},
      {"00632", 28, 0, 0, 0, 1, 0},  {"0015", 8, 0, 0, 1, 0, 0},    {"0051", 10, 0, 0, 0, 0, 1},
      {"0049", 8, 0, 0, 1, 0, 0},    {"0100", 8, 0, 0, 0, 0, 0},
  };
  for (const auto& row : cases) {
    CVeskCommodity* c = Add(eMarketTSE, row.symbol);
    c->SetProperty(eCPStockType, row.stockType);
    EXPECT_EQ(row.call, IsCallWarrants(c)) << row.symbol;
    EXPECT_EQ(row.put, IsPutWarrants(c)) << row.symbol;
    EXPECT_EQ(row.beneficiary, IsBeneficiaryStock(c)) << row.symbol;
    EXPECT_EQ(row.indexFund, IsIndexFundStock(c)) << row.symbol;
    EXPECT_EQ(row.receipt, IsDRStock(c)) << row.symbol;
  }
  // The same warrant symbol on a futures market is no warrant.
  CVeskCommodity* future = Add(eMarketFUT, "03001C-F");
  future->SetProperty(eCPStockType, static_cast<LONG>(9));
  EXPECT_FALSE(IsWarrantStock(future));
}

TEST_F(CommodityReferenceHelperTest, HongKongDisplayAndWarrants) {
  CVeskCommodity* hsbc = Add(eMarketHKS, "5.HK");
  CVeskCommodity* warrant = Add(eMarketHKS, "12345.HK");
  CVeskCommodity* longSymbol = Add(eMarketHKS, "12345678.HK");
  EXPECT_EQ(CString("00005.HK"), GetDisplaySymbol(hsbc));
  EXPECT_EQ(CString("12345678.HK"), GetDisplaySymbol(longSymbol));
  EXPECT_EQ(CString("2330"), GetDisplaySymbol(Add(eMarketTSE, "2330")));
  EXPECT_FALSE(IsHKWarrantStock(hsbc));
  EXPECT_TRUE(IsHKWarrantStock(warrant));
  EXPECT_TRUE(IsNeedShortVolumeFormat(hsbc));
}

TEST_F(CommodityReferenceHelperTest, CurrencyWords) {
  CVeskCommodity* c = Add(eMarketINT, "DJI");
  EXPECT_EQ(CString("-"), GetCurrencyName(c));
  EXPECT_TRUE(GetCurrencyIsTWD(c));
  c->SetProperty(eCPCurrency, "usd");
  EXPECT_EQ(CString("美元"), GetCurrencyName(c));
  EXPECT_EQ(CString("美"), GetShortCurrencyName(c));
  EXPECT_FALSE(GetCurrencyIsTWD(c));
  c->SetProperty(eCPCurrency, "CHF");
  EXPECT_EQ(CString("CHF"), GetCurrencyName(c));
  c->SetProperty(eCPCurrency, "");
  EXPECT_EQ(CString("台幣"), GetCurrencyName(c));
  EXPECT_EQ(CString("台"), GetShortCurrencyName(c));
  EXPECT_EQ(CString(""), GetCurrencyName(nullptr));
}

TEST_F(CommodityReferenceHelperTest, ShortPriceSwitchFollowsTheRegion) {
  auto& settings = VeskConfig::CGlobalSetting::Instance();
  BOOL hk = settings.IsEnableHKShortenPrice(), tw = settings.IsEnableTWShortenPrice();
  settings.EnableHKShortenPrice(TRUE);
  settings.EnableTWShortenPrice(FALSE);
  EXPECT_TRUE(IsNeedShortPriceFormat(Add(eMarketHKI, "HSI")));
  EXPECT_FALSE(IsNeedShortPriceFormat(Add(eMarketTSE, "2330")));
  EXPECT_FALSE(IsNeedShortPriceFormat(nullptr));
  settings.EnableHKShortenPrice(hk);
  settings.EnableTWShortenPrice(tw);
}

}  // namespace

// Every reader: its own property when present, its fallback when absent.
TEST_F(CommodityReferenceHelperTest, EveryReaderReadsItsPropertyOrGivesItsFallback) {
  using LongReader = LONG (*)(const CVeskCommodity*);
  struct LongRow {
    const char* name;
    LongReader read;
    ECommodityProperty id;
    LONG fallback;
  } longs[] = {
      {"GetRefPrice", GetRefPrice, eCPRefPrice, static_cast<LONG>(0x80000001u)},
      {"GetCeilingPrice", GetCeilingPrice, eCPCeilingPrice, static_cast<LONG>(0x80000001u)},
      {"GetFloorPrice", GetFloorPrice, eCPFloorPrice, static_cast<LONG>(0x80000001u)},
      {"GetPrevVolume", GetPrevVolume, eCPPrevVolume, 0},
      {"GetTradeUnit_PushServer", GetTradeUnit_PushServer, eCPTradeUnit, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetContractSerise", GetContractSerise, eCPContractSerise, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetSettlementPrice", GetSettlementPrice, eCPSettlementPrice, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetTradeMargin", GetTradeMargin, eCPTradeMargin, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetBlanceMargin", GetBlanceMargin, eCPBlanceMargin, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetTradeContractMultiplier", GetTradeContractMultiplier, eCPTradeContractMultiplier,
       static_cast<LONG>(0xFFFFFFFFu)},
      {"GetStrikePrice", GetStrikePrice, eCPStrikePrice, 0},
      {"GetStrikePriceDot", GetStrikePriceDot, eCPStrikePriceDot, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetTradeMarginA", GetTradeMarginA, eCPTradeMarginA, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetTradeMarginB", GetTradeMarginB, eCPTradeMarginB, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetTradeMarginRatioA", GetTradeMarginRatioA, eCPTradeMarginRatioA, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetTradeMarginRatioB", GetTradeMarginRatioB, eCPTradeMarginRatioB, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetHistoryVolatility", GetHistoryVolatility, eCPHistoryVolatility, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetDayRemain", GetDayRemain, eCPDayRemain, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetStockType", GetStockType, eCPStockType, 0},
      {"GetWarrantBeginDate", GetWarrantBeginDate, eCPWarrantBeginDate, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetWarrantDateLine", GetWarrantDateLine, eCPWarrantDateLine, static_cast<LONG>(0xFFFFFFFFu)},
      {"GetWarrantStrikePrice", GetWarrantStrikePrice, eCPWarrantStrikePrice, 0},
      {"GetExchangeRatio", GetExchangeRatio, eCPExchangeRatio, 0},
      {"GetWarrantLimitPrice", GetWarrantLimitPrice, eCPWarrantLimitPrice, 0},
      {"GetCapital", GetCapital, eCPCapital, 0},
      {"GetOfferPrice", GetOfferPrice, eCPOfferPrice, static_cast<LONG>(0x80000001u)},
  };
  using TextReader = CString (*)(const CVeskCommodity*);
  struct TextRow {
    const char* name;
    TextReader read;
    ECommodityProperty id;
  } texts[] = {
      {"GetIndexShortName", GetIndexShortName, eCPIndexShortName},
      {"GetIndexMark", GetIndexMark, eCPIndexMark},
      {"GetContractDate", GetContractDate, eCPContractDate},
      {"GetCommId", GetCommId, eCPCommId},
      {"GetNearUnderlyingSymbol", GetNearUnderlyingSymbol, eCPNearUnderlyingSymbol},
      {"GetFarUnderlyingSymbol", GetFarUnderlyingSymbol, eCPFarUnderlyingSymbol},
      {"GetSecondName", GetSecondName, eCPSecondName},
      {"GetTargetSymbol", GetTargetSymbol, eCPTargetSymbol},
  };
  using BoolReader = BOOL (*)(const CVeskCommodity*);
  struct BoolRow {
    const char* name;
    BoolReader read;
    ECommodityProperty id;
  } bools[] = {
      {"GetIsAlteredTradingMethod", GetIsAlteredTradingMethod, eCPAlteredTradingMethod},
      {"IsStopMarginTrade", IsStopMarginTrade, eCPStopMarginTrade},
      {"IsStopShortTrade", IsStopShortTrade, eCPStopShortTrade},
      {"IsStockDayTrading", IsStockDayTrading, eCPStockDayTrading},
      {"IsStockDayTradingX", IsStockDayTradingX, eCPStockDayTradingX},
      {"IsNoDiffStock", IsNoDiffStock, eCPNoDiffStock},
  };
  CVeskCommodity* bare = Add(eMarketTSE, "1101");
  CVeskCommodity* full = Add(eMarketTSE, "1102");
  LONG value = 1000;
  for (const LongRow& r : longs) {
    EXPECT_EQ(r.read(bare), r.fallback) << r.name;
    EXPECT_EQ(r.read(nullptr), r.fallback) << r.name;
    ASSERT_TRUE(full->SetProperty(r.id, ++value)) << r.name;
  }
  for (const TextRow& r : texts) {
    EXPECT_EQ(r.read(bare), CString("")) << r.name;
    ASSERT_TRUE(full->SetProperty(r.id, r.name)) << r.name;
  }
  for (const BoolRow& r : bools) {
    EXPECT_FALSE(r.read(bare)) << r.name;
    EXPECT_FALSE(r.read(nullptr)) << r.name;
    ASSERT_TRUE(full->SetProperty(r.id, true)) << r.name;
  }
  value = 1000;
  for (const LongRow& r : longs) EXPECT_EQ(r.read(full), ++value) << r.name;
  for (const TextRow& r : texts) EXPECT_EQ(r.read(full), CString(r.name)) << r.name;
  for (const BoolRow& r : bools) EXPECT_TRUE(r.read(full)) << r.name;
}

// The classifications by stock type, market and properties that the warrant table above leaves out.
TEST_F(CommodityReferenceHelperTest, BondsStockFuturesDualListingsAndShortNames) {
  CVeskCommodity* bond = Add(eMarketOTC, "12345");
  bond->SetProperty(eCPStockType, static_cast<LONG>(37));
  EXPECT_TRUE(IsCBStock(bond));
  CVeskCommodity* stockFuture = Add(eMarketTFS, "CDFA6");
  stockFuture->SetProperty(eCPStockType, static_cast<LONG>(40));
  EXPECT_TRUE(IsStockFuture(stockFuture));
  CVeskCommodity* listedTypeForty = Add(eMarketTSE, "4040");
  listedTypeForty->SetProperty(eCPStockType, static_cast<LONG>(40));
  EXPECT_FALSE(IsStockFuture(listedTypeForty));
  CVeskCommodity* shanghai = Add(eMarketSHS, "600000");
  EXPECT_FALSE(IsAHStock_SH(shanghai));
  shanghai->SetProperty(eCPAHStockSH, true);
  EXPECT_TRUE(IsAHStock_SH(shanghai));
  CVeskCommodity* underlying = Add(eMarketTSE, "2330");
  EXPECT_FALSE(IsWarrantUnderlyStock(underlying));
  underlying->SetProperty(eCPWarrantUnderlying, static_cast<LONG>(0xFFFFFFFFu));
  EXPECT_FALSE(IsWarrantUnderlyStock(underlying));
  underlying->SetProperty(eCPWarrantUnderlying, static_cast<LONG>(0));
  EXPECT_TRUE(IsWarrantUnderlyStock(underlying));
  CVeskCommodity* twn = Add(eMarketGFT, "STWN", "STWN", "TWNA6");
  EXPECT_TRUE(GetIsTWNCommodity(twn));
  EXPECT_FALSE(GetIsTWNCommodity(underlying));
  for (int type = 1; type <= 24; ++type) {
    CVeskCommodity* c = Add(static_cast<EMarketType>(type), ("S" + std::to_string(type)).c_str());
    const bool shortName = (type >= 1 && type <= 4) || type == 10 || type == 12 || type == 13 || type == 15;
    EXPECT_EQ(CanShowShortName(c), shortName ? TRUE : FALSE) << type;
  }
}
