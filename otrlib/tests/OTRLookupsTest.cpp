// Report commodity lookups over the data library with a few commodities: names, markets, units,
// last prices and reference prices, and the report prices in the commodity's decimals.
#include <gtest/gtest.h>

#include "DataHandlerDouble.h"
#include "KorvixOTRUtiTools.h"
#include "SnapshotData.h"
#include "TestSupport.h"

using namespace KorvixOTRUtiTools;

namespace {

class OTRLookups : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    session.Start();
    stock = session.Add(eMarketTSE, "2330", 2);
    future = session.Add(eMarketFUT, "TXFL4", 0);
  }
  void TearDown() override {
    session.Stop();
    TempDirTest::TearDown();
  }
  void SetPrices(CVeskCommodity* c, int32_t trade, int32_t status, int32_t reference) {
    auto* pv = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData));
    ASSERT_NE(pv, nullptr);
    pv->TradePrice = trade;
    pv->PriceStatus = status;
    auto* passive = static_cast<VeskDataGroup::CCommonPassivatePriceVolumeData*>(
        c->CreateData(VeskDataGroup::eCommonPassivatePriceVolumeData));
    ASSERT_NE(passive, nullptr);
    passive->RefPrice = reference;
  }

  CDataLibSession session;
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* future = nullptr;
};

TEST_F(OTRLookups, NamesMarketsAndUnits) {
  EXPECT_EQ(GetStockName(" 2330 "), "2330");
  EXPECT_EQ(GetStockName("9999"), "9999");
  EXPECT_EQ(GetSubStockName("9999"), "");
  EXPECT_EQ(GetStockMarket("2330"), eMarketTSE);
  EXPECT_EQ(GetStockMarket("9999"), eMarketNone);
  EXPECT_EQ(GetTradingUnit("2330"), 1000);  // no unit of its own
  EXPECT_EQ(GetTradingUnit("9999"), 1);
  EXPECT_NE(GetFutureCommodityID("TXFL4"), 0xFFFFFFFFu);
}

TEST_F(OTRLookups, LastAndReferencePrices) {
  const uint32_t id = GetCommodityID("2330");
  CString text = "untouched";
  LONG dot = -1, divisor = -1;
  COLORREF fg = 1, bg = 2;
  SetPrices(stock, VeskDataGroup::kNoPrice, 0, 59000);
  EXPECT_EQ(GetLastPriceInfo(id, text, dot, divisor, fg, bg), 0);  // no trade yet
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(fg, 1u);
  EXPECT_DOUBLE_EQ(GetStockRefPrice(id), 590.0);  // falls back to the reference price

  SetPrices(stock, 60050, 2, 59000);
  uint32_t found = 0;
  EXPECT_EQ(GetLastPriceInfo(CString("2330"), found, text, dot, divisor, fg, bg), 1);
  EXPECT_EQ(found, id);
  EXPECT_EQ(dot, 2);
  EXPECT_EQ(divisor, 100);
  EXPECT_NE(text.Find("600.5"), -1);
  EXPECT_DOUBLE_EQ(GetStockRefPrice("2330"), 600.5);
  EXPECT_EQ(GetStockRefPrice("9999"), 0);
}

TEST_F(OTRLookups, ReportPrices) {
  EXPECT_EQ(GetOTRPrice(0xFFFFFFFFu, 12.5, 1), "12.50");  // no commodity: never trimmed
  EXPECT_EQ(GetOTRPrice(GetCommodityID("2330"), 0, 0), "");
  EXPECT_EQ(GetOTRPrice(GetCommodityID("2330"), 600.5, 0), "600.50");
  EXPECT_EQ(GetOTRPrice(GetCommodityID("2330"), 600.5, 1), "600.5");
}

}  // namespace

namespace {

TEST_F(OTRLookups, CurrenciesOfReportCommodities) {
  // The product's accounting code and the month letter name the contract ("TXF" -> "TX" + "L").
  session.Add(eMarketFUT, "TXL", 0);
  EXPECT_FALSE(GetStockCurrency("TXL").IsEmpty());
  EXPECT_EQ(GetFutureCurrency("TXF", "202412"), GetStockCurrency("TXL"));
  EXPECT_EQ(GetFutureCurrency("ZZZ", "202412"), "");
  EXPECT_EQ(GetOptionCurrency("ZZO", 9000, "202401", 'C'), "");
}

}  // namespace
