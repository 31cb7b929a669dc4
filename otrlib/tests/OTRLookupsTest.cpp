// Report commodity lookups over the data library with a few commodities: names, markets, units,
// last prices and reference prices, and the report prices in the commodity's decimals.
#include <gtest/gtest.h>

#include <vector>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "CKorvixOTRBank.h"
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
  CString text = "x";
  CKorvixOTRBank::MakePriceStringEx(GetCommodityID("2330"), 0.004, text, 0);
  EXPECT_EQ(text, "");  // scaled by the divisor 100 it is 0
  CKorvixOTRBank::MakePriceStringEx(GetCommodityID("2330"), 600.5, text, 0);
  EXPECT_EQ(text, "600.50");
  CKorvixOTRBank::MakePriceStringEx(GetCommodityID("2330"), 600.5, text, 1);
  EXPECT_EQ(text, "600.5");
  CKorvixOTRBank::MakePriceStringEx(GetCommodityID("9999"), 600.5, text, 1);
  EXPECT_EQ(text, "600.50");  // unknown: two decimals, never trimmed
}

// The side colours of a futures row: by record kind, side and open/close code.
TEST_F(OTRLookups, FuturesSideColours) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_NE(palette, nullptr);
  std::vector<COLORREF> saved;
  for (uint32_t entry = 34; entry <= 47; ++entry) {
    saved.push_back(palette->GetColor(entry));
    palette->SetColor(entry, RGB(entry, 0, 0));  // one colour per entry
  }
  struct Case {
    char recKind, openClose, side;
    uint32_t entry;
  } cases[] = {{'Z', '1', 'B', 46}, {'O', '1', 'B', 38}, {'O', '2', 'B', 42}, {'O', '0', 'B', 34},
               {'O', '1', 'S', 40}, {'O', '2', 'S', 44}, {'O', '3', 'S', 36}, {'T', '0', 'X', 36}};
  for (const Case& c : cases) {
    COLORREF text = 0, background = 0;
    GetFutureBSColor(c.recKind, c.openClose, c.side, text, background);
    EXPECT_EQ(text, RGB(c.entry, 0, 0)) << c.recKind << c.openClose << c.side;
    EXPECT_EQ(background, RGB(c.entry + 1, 0, 0)) << c.recKind << c.openClose << c.side;
  }
  for (uint32_t entry = 34; entry <= 47; ++entry) palette->SetColor(entry, saved[entry - 34]);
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
