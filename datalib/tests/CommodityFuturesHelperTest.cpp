#include <gtest/gtest.h>

#include "CommodityHelper.h"
#include "CommodityTestSupport.h"

namespace {

using namespace CommodityHelper;
using CommodityFuturesHelperTest = CommodityFixture;

TEST_F(CommodityFuturesHelperTest, UnderlyingSymbolFallsBackToTheContinuousContract) {
  Add(eMarketTSEI, "TSE", "加權指數");
  CVeskCommodity* known = Add(eMarketFUT, "TXFA6");
  known->SetProperty(eCPUnderlyingSymbol, "TSE");
  EXPECT_EQ(CString("TSE"), GetUnderlyingSymbol(known));
  CVeskCommodity* day = Add(eMarketFUT, "MXFA6");
  day->SetProperty(eCPUnderlyingSymbol, "TXF");
  EXPECT_EQ(CString("TXF1"), GetUnderlyingSymbol(day));
  CVeskCommodity* night = Add(eMarketFUT2, "MXFA6.T2");
  night->SetProperty(eCPUnderlyingSymbol, "TXF.T2");
  EXPECT_EQ(CString("TXF1.T2"), GetUnderlyingSymbol(night));
  EXPECT_EQ(CString("1"), GetUnderlyingSymbol(Add(eMarketFUT, "XXX")));
  int isIndex = -1;
  EXPECT_TRUE(GetUnderlyingIsTWIndex(known, isIndex));
  EXPECT_EQ(1, isIndex);
  isIndex = -1;
  EXPECT_FALSE(GetUnderlyingIsTWIndex(day, isIndex));
  EXPECT_EQ(-1, isIndex);
}

TEST_F(CommodityFuturesHelperTest, OptionSeriesInfoAndExchangeSymbol) {
  CVeskCommodity* option = Add(eMarketTFO, "TXO09500C5");
  option->SetProperty(eCPContractSerise, static_cast<LONG>(201503));
  option->SetProperty(eCPStrikePrice, static_cast<LONG>(9500));
  option->SetProperty(eCPCallPut, static_cast<LONG>('C'));
  LONG month = 0, strike = 0;
  unsigned char callPut = 0;
  EXPECT_TRUE(GetTFOInfo(option, month, strike, callPut));
  EXPECT_EQ(3, month);
  EXPECT_EQ(9500, strike);
  EXPECT_EQ('C', callPut);
  CString symbol;
  EXPECT_TRUE(MakeTFOCallPutExchangeSymbol(option, symbol));
  EXPECT_EQ(CString("TXO09500O5"), symbol);
  option->SetProperty(eCPCallPut, static_cast<LONG>('X'));
  EXPECT_FALSE(MakeTFOCallPutExchangeSymbol(option, symbol));
  EXPECT_EQ(CString("TXO09500C5"), symbol);
  CVeskCommodity* shortSeries = Add(eMarketTFO, "TXO2");
  shortSeries->SetProperty(eCPContractSerise, static_cast<LONG>(5));
  month = 77;
  EXPECT_TRUE(GetTFOInfo(shortSeries, month, strike, callPut));
  EXPECT_EQ(77, month);
  CString out("x");
  EXPECT_FALSE(GetTFOStockName(Add(eMarketFUT, "TXFA6"), out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST_F(CommodityFuturesHelperTest, OptionNamesUseTheSector) {
  uint32_t position = 0;
  groups.AddSectorGroup("TXO", eMarketTFO, &position, "台指");
  CVeskCommodity* option = Add(eMarketTFO, "TXO09500C5");
  option->SetProperty(eCPSector, static_cast<LONG>(position));
  option->SetProperty(eCPContractSerise, static_cast<LONG>(201512));
  option->SetProperty(eCPStrikePrice, static_cast<LONG>(95005));
  option->SetProperty(eCPStrikePriceDot, static_cast<LONG>(1));
  option->SetProperty(eCPCallPut, static_cast<LONG>('P'));
  option->SetProperty(eCPContractDate, "201512");
  EXPECT_EQ(CString("台指 12月 9500.5 P"), GetTFOCommodityName(option));
  CString name;
  EXPECT_TRUE(GetTFOStockName(option, name));
  EXPECT_EQ(CString("台指 201512 賣權95005"), name);
  EXPECT_EQ(CString("TSMC"), GetTFOCommodityName(Add(eMarketTSE, "2330", "TSMC")));
}

TEST_F(CommodityFuturesHelperTest, FutureSymbolsFromProductAndDate) {
  CString out("x");
  EXPECT_TRUE(MakeFutureCalvenorSymbol("TXF", "201507", out));
  EXPECT_EQ(CString("TXFN"), out);
  EXPECT_FALSE(MakeFutureCalvenorSymbol("TXF", "2015", out));
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_FALSE(MakeFutureCalvenorSymbol("TXF", "201513", out));
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_TRUE(MakeFutureCalvenorSymbol("TXF.T2", "201501", out));
  EXPECT_EQ(CString("TXFF"), out);
  // Quarterly months: the listed contract, or the quarterly code when its date differs.
  out = "keep";
  EXPECT_FALSE(MakeFutureCalvenorSymbol("TXF", "201503", out));
  EXPECT_EQ(CString("keep"), out);
  Add(eMarketFUT, "TXFH")->SetProperty(eCPContractDate, "201503");
  EXPECT_TRUE(MakeFutureCalvenorSymbol("TXF", "201503", out));
  EXPECT_EQ(CString("TXFH"), out);
  EXPECT_TRUE(MakeFutureCalvenorSymbol("TXF", "201603", out));
  EXPECT_EQ(CString("TXF3"), out);
  Add(eMarketFUT2, "TXFZ")->SetProperty(eCPContractDate, "201512");
  EXPECT_TRUE(MakeFutureCalvenorSymbol("TXF.T2", "201612", out));
  EXPECT_EQ(CString("TXFW.T2"), out);
}

TEST_F(CommodityFuturesHelperTest, OrderSymbolsAndTheirLookup) {
  CVeskCommodity* c = Add(eMarketFUT, "TXFA6", "台指期", "TXF", "TXF0601");
  c->SetProperty(eCPContractDate, "201601");
  c->SetProperty(eCPCommId, "TXF");
  CString out;
  EXPECT_TRUE(GetTradeFutureSymbol(c, out));
  EXPECT_EQ(CString("TXF6"), out);
  CVeskCommodity* weekly = Add(eMarketFUT, "TXW1", "週", "TXW", "TXW0113");
  weekly->SetProperty(eCPContractDate, "201601");
  weekly->SetProperty(eCPCommId, "TXFW1");
  EXPECT_TRUE(GetTradeFutureSymbol(weekly, out));
  EXPECT_EQ(CString("TXFA6"), out);
  CVeskCommodity* zero = Add(eMarketFUT, "ZERO", "零", "ZRO", "ZRO00");
  zero->SetProperty(eCPContractDate, "201601");
  EXPECT_FALSE(GetTradeFutureSymbol(zero, out));
  EXPECT_EQ(0xFFFFFFFFu, GetCommodityIDByTradeSymbol("TXF6"));
  EXPECT_EQ(0xFFFFFFFFu, GetCommodityIDByTradeSymbol("TXF6X"));
  CVeskCommodity* mini = Add(eMarketFUT, "MXFA6", "小台", "MXF6");
  EXPECT_EQ(mini->GetCommodityID(), GetCommodityIDByTradeSymbol("MXF6X"));
  Add(eMarketFUT, "CD1", "股期", "CD1");
  EXPECT_EQ(repository.QueryCommodityIDBySymbol("CD1"), GetCommodityIDByTradeSymbol("CD1F6"));
  EXPECT_EQ(0xFFFFFFFFu, GetCommodityIDByTradeSymbol("CD6F6"));
}

TEST_F(CommodityFuturesHelperTest, AccountingSymbols) {
  EXPECT_EQ(CString("FIRHF5"), GetFutureSymbolForAccounting("FIRH5"));
  EXPECT_EQ(CString("FIRTFZ"), GetFutureSymbolForAccounting("FIRTZ"));
  EXPECT_EQ(CString("AB"), GetFutureSymbolForAccounting("ABC"));
  EXPECT_EQ(CString("TXF6"), GetFutureSymbolForAccounting("TXF6"));
}

TEST_F(CommodityFuturesHelperTest, TargetMonthFromTheProductGroup) {
  CVeskCommodity* first = Add(eMarketFUT, "TXFA");
  groups.AddRelatedGroup(7, 22356, nullptr, "台指", "TXF")->Add(first->GetCommodityID());
  EXPECT_EQ(CString("TXFFM"), GetFutureIDByTargetMonth("TXF", "06"));
  EXPECT_EQ(CString(""), GetFutureIDByTargetMonth("TXF", "6"));
  EXPECT_EQ(CString(""), GetFutureIDByTargetMonth("TXF", "13"));
  EXPECT_EQ(CString(""), GetFutureIDByTargetMonth("MXF", "06"));
}

TEST_F(CommodityFuturesHelperTest, RelatedOptionsAndFutures) {
  CVeskCommodity* index = Add(eMarketTSEI, "TSE", "加權指數");
  CVeskCommodity* txo = Add(eMarketTFO, "TXO09500C5", "台指選", "TXO");
  uint32_t position = 0;
  groups.AddSectorGroup("TXF", eMarketTFO, &position, "台指");
  txo->SetProperty(eCPSector, static_cast<LONG>(position));
  txo->SetProperty(eCPUnderlyingSymbol, "TSE");
  index->SetProperty(eCPRelativeOption, static_cast<LONG>(txo->GetCommodityID()));
  CVeskCommodity* txf = Add(eMarketFUT, "TXFA6", "台指期", "TXFA6");
  txf->SetProperty(eCPUnderlyingSymbol, "TSE");
  index->SetProperty(eCPRelativeFuture, static_cast<LONG>(txf->GetCommodityID()));
  EXPECT_TRUE(ChekIsHaveRelativeOption(txf));
  EXPECT_EQ(CString("TXO選"), GetRelativeOptionSectorName(txf));
  EXPECT_EQ(CString("TSE期"), GetRelativeFutureSectorName(txo));
  // A stock future reaches its stock through the futures-to-underlying index.
  CVeskCommodity* stock = Add(eMarketTSE, "2330", "台積電", "2330");
  CVeskCommodity* stockOption = Add(eMarketTFO, "CDO", "台積電選", "CDOA6");
  position = 0;
  groups.AddSectorGroup("CDO", eMarketTFO, &position, "台積電");
  stockOption->SetProperty(eCPSector, static_cast<LONG>(position));
  CVeskCommodity* stockFuture = Add(eMarketFUT, "CDFA6", "台積電期", "CDFA6");
  stockFuture->SetProperty(eCPStockType, static_cast<LONG>(40));
  stockFuture->SetProperty(eCPUnderlyingSymbol, "CDF");
  EXPECT_FALSE(ChekIsHaveRelativeOption(stockFuture));
  groups.AddFutureRelatedUnderlyingSymbol("CDF", "2330");
  EXPECT_FALSE(ChekIsHaveRelativeOption(stockFuture));
  stock->SetProperty(eCPRelativeOption, static_cast<LONG>(stockOption->GetCommodityID()));
  EXPECT_TRUE(ChekIsHaveRelativeOption(stockFuture));
  EXPECT_EQ(CString("CDO選"), GetRelativeOptionSectorName(stockFuture));
  EXPECT_FALSE(ChekIsHaveRelativeOption(stock));
}

TEST_F(CommodityFuturesHelperTest, OddLotSectorText) {
  uint32_t position = 0;
  groups.AddSectorGroup("24", eMarketTSE, &position, "半導體");
  CVeskCommodity* stock = Add(eMarketTSE, "2330");
  stock->SetProperty(eCPSector, static_cast<LONG>(position));
  CVeskCommodity* odd = Add(eMarketTSE_ODD, "U2330");
  CString name, symbol;
  EXPECT_EQ(CString("24 半導體(零)"), SetCommditySectorSymbol(odd, name, symbol));
  EXPECT_EQ(CString("半導體"), name);
  EXPECT_EQ(CString("24"), symbol);
  EXPECT_EQ(CString("24 半導體"), SetCommditySectorSymbol(stock, name, symbol));
  EXPECT_EQ(CString(""), SetCommditySectorSymbol(Add(eMarketTSE_ODD, "U9999"), name, symbol));
}

}  // namespace

// An option sector names its underlying: an index by the group's symbol and name, a stock by its
// symbol before the name padded to its display width (a name five columns wide gets a space).
TEST_F(CommodityFuturesHelperTest, OptionSectorNamesBindTheUnderlyingSymbol) {
  Add(eMarketTSEI, "TSE", "加權指數");
  Add(eMarketTSE, "2330", "台積電", "2330");
  uint32_t indexSector = 0, stockSector = 0, emptySector = 0;
  groups.AddSectorGroup("TXO", eMarketTFO, &indexSector, "台指")->Add(
      [&] {
        CVeskCommodity* o = Add(eMarketTFO, "TXO09500C5");
        o->SetProperty(eCPUnderlyingSymbol, "TSE");
        return o->GetCommodityID();
      }());
  groups.AddSectorGroup("CDO", eMarketTFO, &stockSector, "台50A")->Add([&] {
    CVeskCommodity* o = Add(eMarketTFO, "CDO00500C5");
    o->SetProperty(eCPUnderlyingSymbol, "2330");
    return o->GetCommodityID();
  }());
  groups.AddSectorGroup("XXO", eMarketTFO, &emptySector, "空");
  CString out = "stale";
  int isIndex = -1;
  EXPECT_TRUE(GetTFOSectorNameBindUSymbol(indexSector, out, isIndex, eMarketTFO));
  EXPECT_EQ(isIndex, 1);
  EXPECT_EQ(out, CString("TXO  台指"));
  EXPECT_TRUE(GetTFOSectorNameBindUSymbol(stockSector, out, isIndex, eMarketTFO));
  EXPECT_EQ(isIndex, 0);
  EXPECT_EQ(out, CString("2330\xE3\x80\x80 台50A "));
  isIndex = -1;
  EXPECT_FALSE(GetTFOSectorNameBindUSymbol(emptySector, out, isIndex, eMarketTFO));
  EXPECT_EQ(out, CString(""));
  EXPECT_EQ(isIndex, -1);
  EXPECT_FALSE(GetTFOSectorNameBindUSymbol(99, out, isIndex, eMarketTFO));
}

TEST_F(CommodityFuturesHelperTest, RelatedOptionAndFutureIdentifiers) {
  CVeskCommodity* stock = Add(eMarketTSE, "2330");
  EXPECT_EQ(GetIsHaveRelativeOption(stock), 0xFFFFFFFFu);
  EXPECT_EQ(GetIsHaveRelativeFuture(stock), 0xFFFFFFFFu);
  EXPECT_EQ(GetIsHaveRelativeOption(nullptr), 0xFFFFFFFFu);
  stock->SetProperty(eCPRelativeOption, static_cast<LONG>(0x1234000B));
  stock->SetProperty(eCPRelativeFuture, static_cast<LONG>(0x5678000A));
  EXPECT_EQ(GetIsHaveRelativeOption(stock), 0x1234000Bu);
  EXPECT_EQ(GetIsHaveRelativeFuture(stock), 0x5678000Au);
}
