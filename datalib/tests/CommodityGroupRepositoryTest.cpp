#include <gtest/gtest.h>

#include "CommodityTestSupport.h"

namespace {

constexpr uint32_t kNoGroupMember = 0xFFFFFFFFu;

using CommodityGroupRepositoryTest = CommodityFixture;

TEST_F(CommodityGroupRepositoryTest, MarketGroupIsMadeOnce) {
  CVeskCommodityGroup* first = groups.AddMarketGroup(eMarketTSE, "TSE", "上市");
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, groups.AddMarketGroup(eMarketTSE, "OTHER", "其他"));
  EXPECT_STREQ("TSE", first->GetSymbol());
  EXPECT_STREQ("上市", first->GetName());
  EXPECT_EQ(first, groups.FindMarketGroupBySymbol("TSE"));
  EXPECT_EQ(nullptr, groups.FindMarketGroupBySymbol("OTHER"));
  EXPECT_EQ(nullptr, groups.AddMarketGroup(static_cast<EMarketType>(25), "X", "X"));
  EXPECT_EQ(nullptr, groups.AddMarketGroup(eMarketOTC, nullptr, "X"));
  EXPECT_EQ(nullptr, groups.GetMarketGroup(0));
}

TEST_F(CommodityGroupRepositoryTest, SectorGroupsArePositioned) {
  uint32_t positions[3] = {9, 9, 9};
  groups.AddSectorGroup("S0", eMarketTSE, &positions[0], "水泥");
  groups.AddSectorGroup("S1", eMarketTSE, &positions[1], "食品");
  CVeskCommodityGroup* third = groups.AddSectorGroup("S2", eMarketTSE, &positions[2], "塑膠");
  EXPECT_EQ(0u, positions[0]);
  EXPECT_EQ(1u, positions[1]);
  EXPECT_EQ(2u, positions[2]);
  EXPECT_EQ(3u, groups.GetSectorGroupCount(eMarketTSE));
  EXPECT_EQ(third, groups.GetSectorGroup(eMarketTSE, 2));
  EXPECT_EQ(nullptr, groups.GetSectorGroup(eMarketTSE, 3));
  EXPECT_EQ(third, groups.FindSectorGroupBySymbol("S2"));
  EXPECT_EQ(0u, groups.GetSectorGroupCount(eMarketOTC));
}

TEST_F(CommodityGroupRepositoryTest, RelatedKeysStayInOrder) {
  uint32_t position = 9;
  EXPECT_EQ(nullptr, groups.AddRelatedGroup(1, 0, &position, "N", "S"));
  EXPECT_EQ(nullptr, groups.AddRelatedGroup(9, 0x4853, &position, "N", "S"));
  CVeskCommodityGroup* kh = groups.AddRelatedGroup(1, 0x4B48, &position, "KH", "KH1");
  EXPECT_EQ(0u, position);
  CVeskCommodityGroup* hs = groups.AddRelatedGroup(1, 0x4853, &position, "HS", "HS1");
  EXPECT_EQ(0u, position);
  CVeskCommodityGroup* hs2 = groups.AddRelatedGroup(1, 0x4853, &position, "HS", "HS2");
  EXPECT_EQ(1u, position);
  EXPECT_EQ(2u, groups.GetRelatedGroupCount(1, 0x4853));
  EXPECT_EQ(1u, groups.GetRelatedGroupCount(1, 0x4B48));
  EXPECT_EQ(hs, groups.GetRelatedGroup(1, 0x4853, 0));
  EXPECT_EQ(hs2, groups.GetRelatedGroup(1, 0x4853, 1));
  EXPECT_EQ(kh, groups.GetRelatedGroup(1, 0x4B48, 0));
  EXPECT_EQ(hs2, groups.FindRelatedGroupBySymbol(1, 0x4B48, "HS2"));  // the key does not restrict
  EXPECT_EQ(nullptr, groups.FindRelatedGroupBySymbol(1, 0, "HS2"));
  EXPECT_EQ(nullptr, groups.FindRelatedGroupBySymbol(2, 0x4853, "HS2"));
  EXPECT_EQ(0u, groups.GetRelatedGroupCount(1, 0x1111));
}

TEST_F(CommodityGroupRepositoryTest, StepsWrapWithinASector) {
  uint32_t position = 0;
  CVeskCommodityGroup* sector = groups.AddSectorGroup("S", eMarketTSE, &position, "S");
  for (uint32_t id : {7u, 9u, 11u}) sector->Add(id);
  EXPECT_EQ(7u, groups.GetNextCommodityID(11, 0, eMarketTSE));
  EXPECT_EQ(11u, groups.GetPrevCommodityID(7, 0, eMarketTSE));
  EXPECT_EQ(9u, groups.GetNextCommodityID(7, 0, eMarketTSE));
  EXPECT_EQ(kNoGroupMember, groups.GetNextCommodityID(8, 0, eMarketTSE));
  EXPECT_EQ(kNoGroupMember, groups.GetNextCommodityID(7, 1, eMarketTSE));
}

TEST_F(CommodityGroupRepositoryTest, OwnSectorOrMarketGroup) {
  CVeskCommodity* a = Add(eMarketTSE, "1101");
  CVeskCommodity* b = Add(eMarketTSE, "1102");
  CVeskCommodity* c = Add(eMarketTSE, "2330");
  CVeskCommodityGroup* market = groups.AddMarketGroup(eMarketTSE, "TSE", "上市");
  for (auto* x : {a, b, c}) market->Add(x->GetCommodityID());
  uint32_t position = 0;
  groups.AddSectorGroup("S0", eMarketTSE, &position, "水泥");
  CVeskCommodityGroup* semis = groups.AddSectorGroup("S1", eMarketTSE, &position, "半導體");
  semis->Add(c->GetCommodityID());
  semis->Add(b->GetCommodityID());
  c->SetProperty(eCPSector, static_cast<LONG>(1));
  // No sector property: the market group.
  EXPECT_EQ(c->GetCommodityID(), groups.GetPrevCommodityID(a->GetCommodityID(), -1, eMarketTSE));
  // Its own sector.
  EXPECT_EQ(b->GetCommodityID(), groups.GetNextCommodityID(c->GetCommodityID(), -1, eMarketTSE));
  // -2: the market group whatever the sector.
  EXPECT_EQ(a->GetCommodityID(), groups.GetNextCommodityID(c->GetCommodityID(), -2, eMarketTSE));
}

TEST_F(CommodityGroupRepositoryTest, AllMarketsOrderAndItsRebuildAfterClear) {
  groups.AddMarketGroup(eMarketTSE, "TSE", "上市")->Add(101);
  groups.GetMarketGroup(eMarketTSE)->Add(102);
  groups.AddMarketGroup(eMarketOTC, "OTC", "上櫃");  // empty
  groups.AddMarketGroup(eMarketGFT, "GFT", "GFT")->Add(2401);
  EXPECT_EQ(101u, groups.GetNextCommodityID(2401, -2, eMarketTypeCount));
  EXPECT_EQ(2401u, groups.GetPrevCommodityID(101, -2, eMarketTypeCount));
  EXPECT_EQ(kNoGroupMember, groups.GetNextCommodityID(999, -2, eMarketTypeCount));
  // A restart loads new profiles: the order follows them, not the old commodities.
  groups.Clear();
  groups.AddMarketGroup(eMarketOTC, "OTC", "上櫃")->Add(201);
  groups.GetMarketGroup(eMarketOTC)->Add(202);
  EXPECT_EQ(kNoGroupMember, groups.GetNextCommodityID(101, -2, eMarketTypeCount));
  EXPECT_EQ(202u, groups.GetNextCommodityID(201, -2, eMarketTypeCount));
  EXPECT_EQ(201u, groups.GetNextCommodityID(202, -2, eMarketTypeCount));
}

TEST_F(CommodityGroupRepositoryTest, FuturesSkipContractsWithoutSeriesOrProduct) {
  CVeskCommodity* continuous = Add(eMarketFUT, "TXF1");
  CVeskCommodity* series = Add(eMarketFUT, "TXFA6");
  CVeskCommodity* product = Add(eMarketFUT, "MXFA6");
  CVeskCommodity* other = Add(eMarketFUT, "TXF2");
  series->SetProperty(eCPContractSerise, static_cast<LONG>(201601));
  product->SetProperty(eCPCommId, "MXF");
  other->SetProperty(eCPCommId, "TXFX");  // four characters: does not qualify
  CVeskCommodityGroup* market = groups.AddMarketGroup(eMarketFUT, "FUT", "期貨");
  for (auto* x : {continuous, series, other, product}) market->Add(x->GetCommodityID());
  EXPECT_EQ(product->GetCommodityID(), groups.GetNextCommodityID(series->GetCommodityID(), -2, eMarketFUT));
  EXPECT_EQ(series->GetCommodityID(), groups.GetNextCommodityID(product->GetCommodityID(), -2, eMarketFUT));
  EXPECT_EQ(product->GetCommodityID(), groups.GetPrevCommodityID(series->GetCommodityID(), -2, eMarketFUT));
}

TEST_F(CommodityGroupRepositoryTest, FuturesSteppingEndsWhenNoContractQualifies) {
  CVeskCommodityGroup* market = groups.AddMarketGroup(eMarketFUT2, "FUT2", "期貨盤後");
  uint32_t first = 0;
  for (const char* symbol : {"TXF1.T2", "TXF2.T2", "MXF1.T2"}) {
    CVeskCommodity* c = Add(eMarketFUT2, symbol);
    market->Add(c->GetCommodityID());
    if (!first) first = c->GetCommodityID();
  }
  EXPECT_EQ(kNoGroupMember, groups.GetNextCommodityID(first, -2, eMarketFUT2));
  EXPECT_EQ(kNoGroupMember, groups.GetPrevCommodityID(first, -2, eMarketFUT2));
  // Repeated identifiers that cycle without the start also end.
  CVeskCommodityGroup* sector = groups.AddSectorGroup("S", eMarketFUT2, nullptr, "S");
  uint32_t a = market->GetAt(0), b = market->GetAt(1), c = market->GetAt(2);
  for (uint32_t id : {a, b, c, b}) sector->Add(id);
  EXPECT_EQ(kNoGroupMember, groups.GetNextCommodityID(a, 0, eMarketFUT2));
}

TEST_F(CommodityGroupRepositoryTest, RelatedSteppingAndCopyRange) {
  CVeskCommodityGroup* group = groups.AddRelatedGroup(3, 0x5754, nullptr, "W", "W");
  for (uint32_t id = 1; id <= 5; ++id) group->Add(id);
  EXPECT_EQ(5u, groups.GetPrevRelatedCommodityID(1, 3, 0x5754, 0));
  EXPECT_EQ(1u, groups.GetNextRelatedCommodityID(5, 3, 0x5754, 0));
  EXPECT_EQ(kNoGroupMember, groups.GetNextRelatedCommodityID(6, 3, 0x5754, 0));
  EXPECT_EQ(kNoGroupMember, groups.GetNextRelatedCommodityID(1, 3, 0x5754, 0xFFFFFFFFu));
  EXPECT_EQ(kNoGroupMember, groups.GetNextRelatedCommodityID(1, 3, 0, 0));
  uint32_t* ids = CVeskCommodityGroupRepository::AllocCommodityIDArray(10);
  ASSERT_NE(nullptr, ids);
  EXPECT_EQ(3u, CVeskCommodityGroupRepository::CopyCommodityIDRange(group, 2, ids, 10));
  EXPECT_EQ(3u, ids[0]);
  EXPECT_EQ(5u, ids[2]);
  EXPECT_EQ(0u, ids[3]);
  EXPECT_EQ(0u, CVeskCommodityGroupRepository::CopyCommodityIDRange(group, 5, ids, 10));
  CVeskCommodityGroupRepository::SafeHeapFree(&ids);
  EXPECT_EQ(nullptr, ids);
  CVeskCommodityGroupRepository::SafeHeapFree(&ids);
}

TEST_F(CommodityGroupRepositoryTest, FutureUnderlyingIndexKeepsTheFirstAndClearsAlone) {
  groups.AddMarketGroup(eMarketTSE, "TSE", "上市");
  groups.AddFutureRelatedUnderlyingSymbol("CDF", "2330");
  groups.AddFutureRelatedUnderlyingSymbol("CDF", "2317");
  CString underlying;
  EXPECT_TRUE(groups.GetFutureRelatedUnderlyingSymbol("CDF", underlying));
  EXPECT_EQ(CString("2330"), underlying);
  groups.ClearFutureRelatedUnderlyingSymbols();
  EXPECT_FALSE(groups.GetFutureRelatedUnderlyingSymbol("CDF", underlying));
  EXPECT_NE(nullptr, groups.GetMarketGroup(eMarketTSE));
}

}  // namespace
