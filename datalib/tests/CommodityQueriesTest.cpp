#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "CGlobalSetting.h"
#include "MDLibTestSupport.h"

using namespace VeskDataLib;

namespace {

class CommodityQueries : public MDLibFixture {
 protected:
  CVeskCommodityGroupRepository& Groups() { return *CVeskDataHolder::Instance()->GetGroupRepository(); }
};

}  // namespace

TEST_F(CommodityQueries, AnyTextTriesEasyCodeOnlyForADotThenSymbolIdAndName) {
  CVeskCommodity* a = Add(eMarketTSE, "2330");
  uint32_t idB = 0;
  {
    CVeskCommodity* b = nullptr;
    idB = eMarketTSE | (77u << 16);
    ASSERT_TRUE(Repo().AddCommodity(eMarketTSE, idB, "2317", "TSMC", "X1", ".hh", 2, &b));
  }
  CVeskCommodity* c = nullptr;
  ASSERT_TRUE(Repo().AddCommodity(eMarketTSE, eMarketTSE | (78u << 16), ".5", "X1", "C3", "", 2, &c));
  EXPECT_EQ(QueryCommodityIDByAny("2330"), a->GetCommodityID());
  EXPECT_EQ(QueryCommodityIDByAny(".hh"), idB);
  EXPECT_EQ(QueryCommodityIDByAny(".5"), 0xFFFFFFFFu);  // a symbol with a dot is never found this way
  EXPECT_EQ(QueryCommodityIDByAny("X1"), idB);           // identifier text before name
  EXPECT_EQ(QueryCommodityIDByAny(""), 0xFFFFFFFFu);
  EXPECT_EQ(QueryCommodityIDByAny(nullptr), 0xFFFFFFFFu);
  EXPECT_EQ(QueryCommodity(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(IsValidCommodityID(a->GetCommodityID()), 1);
  EXPECT_EQ(IsValidCommodityID(0xFFFFFFFFu), 0);
}

TEST_F(CommodityQueries, OddLotsMapToTheirStock) {
  CVeskCommodity* stock = Add(eMarketTSE, "2330");
  CVeskCommodity* odd = Add(eMarketTSE_ODD, "U2330");
  EXPECT_EQ(TransODDCommodityID(odd->GetCommodityID()), stock->GetCommodityID());
  EXPECT_EQ(TransODDCommodityID(stock->GetCommodityID()), stock->GetCommodityID());
  EXPECT_EQ(TransODDCommodityID(0xFFFFFFFFu), 0xFFFFFFFFu);
}

TEST_F(CommodityQueries, MarketDenyAndFixedTables) {
  EXPECT_EQ(SetMarketTypeDeny(25, 1), 0);
  EXPECT_EQ(SetMarketTypeDeny(10, 1), 1);
  EXPECT_EQ(IsMarketTypeDeny(12), 1);
  EXPECT_EQ(SetMarketTypeDeny(10, 0), 1);
  EXPECT_EQ(SetMarketTypeDeny(12, 1), 1);
  EXPECT_EQ(IsMarketTypeDeny(10), 0);
  EXPECT_EQ(IsDenyOddMarketType(), 0);
  SetMarketTypeDeny(9, 1);
  EXPECT_EQ(IsDenyOddMarketType(), 1);
  SetMarketTypeDeny(9, 0);
  SetMarketTypeDeny(12, 0);
  EXPECT_STREQ(GetMajorIndexSectorSymbol(13), "TAIMEXMajorIndex");
  EXPECT_EQ(GetMajorIndexSectorSymbol(5), nullptr);
  EXPECT_STREQ(GetMajorIndexSectorName(1), "主要指數");
  EXPECT_EQ(GetMarketIndexCommodityID(9), 2u);
  EXPECT_EQ(GetMarketIndexCommodityID(3), 0xFFFFFFFFu);
  CString text;
  GetRegionPriceQueryString(1, 10, 20, text);
  EXPECT_STREQ(text, "10~20*0");
  GetRegionPriceQueryString(0, 10, 20, text);  // one less than 0, as 16 bits
  EXPECT_STREQ(text, "10~20*65535");
}

TEST_F(CommodityQueries, ArrowKeysWrapThroughTheSectorOrder) {
  CVeskCommodity* s1 = Add(eMarketTSE, "1101");
  CVeskCommodity* s2 = Add(eMarketTSE, "1102");
  CVeskCommodity* s3 = Add(eMarketTSE, "2330");
  uint32_t position = 0;
  CVeskCommodityGroup* cement = Groups().AddSectorGroup("S01", eMarketTSE, &position, "水泥");
  CVeskCommodityGroup* chips = Groups().AddSectorGroup("S24", eMarketTSE, &position, "半導體");
  cement->Add(s1->GetCommodityID());
  cement->Add(s2->GetCommodityID());
  chips->Add(s3->GetCommodityID());
  std::unordered_map<uint32_t, int> positions;
  std::vector<uint32_t> list;
  // Not in the caller's list: rebuilt from the market's sectors, then stepped.
  EXPECT_EQ(GetUDKey_CommodityID(0x28, s3->GetCommodityID(), positions, list), s1->GetCommodityID());
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(GetUDKey_CommodityID(0x26, s1->GetCommodityID(), positions, list), s3->GetCommodityID());
  EXPECT_EQ(GetUDKey_CommodityID(0x28, s1->GetCommodityID(), positions, list), s2->GetCommodityID());
  EXPECT_EQ(GetUDKey_CommodityID(0x28, 0xFFFFFFFFu, positions, list), 0xFFFFFFFFu);
  EXPECT_EQ(SaveUDKey_CommodityList({7, 0xFFFFFFFFu, 8, 7}, positions, list), 4u);
  EXPECT_EQ(list, (std::vector<uint32_t>{7, 8, 7}));
  EXPECT_EQ(positions[7], 0);
}

TEST_F(CommodityQueries, BrokerNamesAndShortVolumes) {
  std::map<CString, CString> table{{"9200", "北辰"}};
  const std::map<CString, CString>* own = SetBrokerIdTable(&table);
  EXPECT_EQ(own->size(), 1u);
  EXPECT_STREQ(QueryBrokerNameByBrokerId("9200"), "北辰");
  EXPECT_STREQ(QueryBrokerNameByBrokerId("1234"), "1234");
  CVeskCommodity* odd = Add(eMarketTSE_ODD, "U2330");
  CString text, unit;
  int chosen = -1;
  ConvertToShortVolumeFormat(odd->GetCommodityID(), 1234567, text, unit, &chosen, 1);
  EXPECT_STREQ(text, "1234567");
  EXPECT_EQ(chosen, 3);
}

// Prices shorten by their market's switch (Hong Kong on, Taiwan off by default); Hong Kong and
// international volumes shorten with their unit, Taiwan's keep their separators.
TEST_F(CommodityQueries, ShortPricesAndVolumesFollowTheirMarket) {
  CVeskCommodity* hk = Add(eMarketHKS, "0700");
  CVeskCommodity* tw = Add(eMarketTSE, "2330");
  struct PriceCase {
    uint32_t id;
    const char* text;
    int unit;
  } prices[] = {{hk->GetCommodityID(), "1235", 2}, {tw->GetCommodityID(), "12.35", 0}, {0xFFFFFFFFu, "12.35", 0}};
  for (const PriceCase& c : prices) {
    CString price = "12.35";
    int unit = -1;
    ConvertToShortPriceFormat(c.id, price, &unit);
    EXPECT_STREQ(price, c.text) << c.id;
    EXPECT_EQ(unit, c.unit) << c.id;
  }
  CString text, unitText;
  int unit = -1;
  ConvertToShortVolumeFormat(hk->GetCommodityID(), 1234567, text, unitText, &unit, 0);
  EXPECT_STREQ(text, "123M");
  EXPECT_STREQ(unitText, "M");
  EXPECT_EQ(unit, 2);
  ConvertToShortVolumeFormat(tw->GetCommodityID(), 1234567, text, unitText, &unit, 1);
  EXPECT_STREQ(text, "1,234,567");
  EXPECT_EQ(unit, 0);
}

// The index markets step through the market groups of all four, the international market through
// its own group.
TEST_F(CommodityQueries, ArrowKeysOfIndexMarketsRunThroughTheFourMarketGroups) {
  CVeskCommodity* tse = Add(static_cast<EMarketType>(1), "IX0001");
  CVeskCommodity* otc = Add(static_cast<EMarketType>(2), "IX0043");
  CVeskCommodity* intl = Add(eMarketINT, "DJI");
  Groups().AddMarketGroup(static_cast<EMarketType>(1), "TSEIX", "上市指數")->Add(tse->GetCommodityID());
  Groups().AddMarketGroup(eMarketTSE, "TSE", "上市")->Add(Add(eMarketTSE, "2330")->GetCommodityID());
  Groups().AddMarketGroup(static_cast<EMarketType>(2), "OTCIX", "上櫃指數")->Add(otc->GetCommodityID());
  Groups().AddMarketGroup(eMarketINT, "INT", "國際")->Add(intl->GetCommodityID());
  std::vector<uint32_t> order;
  GetUDKey_CommodityDQ(otc->GetCommodityID(), order);
  EXPECT_EQ(order, (std::vector<uint32_t>{tse->GetCommodityID(), otc->GetCommodityID()}));
  order.clear();
  GetUDKey_CommodityDQ(intl->GetCommodityID(), order);
  EXPECT_EQ(order, (std::vector<uint32_t>{intl->GetCommodityID()}));
}
