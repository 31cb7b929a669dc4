#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "CVeskCommodityRepository.h"
#include "VeskDataMgr.h"
#include "EMarketType.h"

namespace {

using VeskDataGroup::eBest5AskBidPriceVolumeData;
using VeskDataGroup::eCommonPriceVolumeData;
using VeskDataGroup::EDataGroupType;

class CommodityTest : public ::testing::Test {
 protected:
  CVeskCommodity* Make(const char* symbol = "2330") {
    CVeskCommodity* c = nullptr;
    EXPECT_TRUE(repository.AddCommodity(eMarketTSE, 5 | (1u << 16), symbol, "台積電", "2330", "", 2, &c));
    return c;
  }
  CVeskCommodityRepository repository;
};

TEST(CommodityPropertyTest, DeclaredTypesOfTheTable) {
  EXPECT_EQ(VT_I4, CCommodityProperty::GetPropertyVarEnum(eCPRefPrice));
  EXPECT_EQ(VT_BSTR, CCommodityProperty::GetPropertyVarEnum(eCPIndexShortName));
  EXPECT_EQ(VT_BOOL, CCommodityProperty::GetPropertyVarEnum(eCPAlteredTradingMethod));
  EXPECT_EQ(VT_BSTR, CCommodityProperty::GetPropertyVarEnum(eCPCurrency));
  EXPECT_EQ(VT_BOOL, CCommodityProperty::GetPropertyVarEnum(eCPNoDiffStock));
  EXPECT_EQ(VT_I4, CCommodityProperty::GetPropertyVarEnum(eCPOfferPrice));
  EXPECT_EQ(VT_EMPTY, CCommodityProperty::GetPropertyVarEnum(static_cast<ECommodityProperty>(0)));
  EXPECT_EQ(VT_EMPTY, CCommodityProperty::GetPropertyVarEnum(static_cast<ECommodityProperty>(66)));
}

TEST(CommodityPropertyTest, WrongTypeIsRefusedAndOverwriteKeepsOneEntry) {
  CCommodityProperty bag;
  EXPECT_FALSE(bag.SetProperty(eCPSector, true));
  EXPECT_FALSE(bag.ExistProperty(eCPSector));
  EXPECT_TRUE(bag.SetProperty(eCPSector, static_cast<LONG>(3)));
  EXPECT_TRUE(bag.SetProperty(eCPSector, static_cast<LONG>(7)));
  LONG value = 0;
  EXPECT_TRUE(bag.GetProperty(eCPSector, &value));
  EXPECT_EQ(7, value);
  // The copy holds the same single entry.
  CCommodityProperty copy(bag);
  VARIANT v;
  EXPECT_TRUE(copy.GetProperty(eCPSector, &v));
  EXPECT_EQ(VT_I4, v.vt);
  EXPECT_EQ(7, v.lVal);
}

TEST(CommodityPropertyTest, OutOfOrderInsertsReadBackAndTypedGettersCheckTheType) {
  CCommodityProperty bag;
  EXPECT_TRUE(bag.SetProperty(eCPExchangeRatio, static_cast<LONG>(40)));
  EXPECT_TRUE(bag.SetProperty(eCPFloorPrice, static_cast<LONG>(3)));
  EXPECT_TRUE(bag.SetProperty(eCPBlanceMargin, static_cast<LONG>(17)));
  LONG value = 0;
  EXPECT_TRUE(bag.GetProperty(eCPExchangeRatio, &value));
  EXPECT_EQ(40, value);
  EXPECT_TRUE(bag.GetProperty(eCPFloorPrice, &value));
  EXPECT_EQ(3, value);
  EXPECT_TRUE(bag.GetProperty(eCPBlanceMargin, &value));
  EXPECT_EQ(17, value);
  CString text("unchanged");
  EXPECT_FALSE(bag.GetProperty(eCPFloorPrice, &text));
  EXPECT_EQ(CString("unchanged"), text);
  bool flag = false;
  EXPECT_FALSE(bag.GetProperty(eCPFloorPrice, &flag));
}

// Every identifier, set in a scrambled order over a bag that already holds some, read back as its
// own value (the last ones, 64 and 65, included), then copied and assigned whole.
TEST(CommodityPropertyTest, EveryIdentifierInAnyOrderReadsBackItsOwnValue) {
  CCommodityProperty bag;
  std::vector<uint32_t> order;
  for (uint32_t id = 1; id <= eCPCount; ++id) order.push_back((id * 37) % eCPCount + 1);
  const auto valueOf = [](uint32_t id) { return static_cast<LONG>(id * 100 + 7); };
  const auto set = [&](uint32_t id) {
    const auto p = static_cast<ECommodityProperty>(id);
    switch (CCommodityProperty::GetPropertyVarEnum(p)) {
      case VT_I4: return bag.SetProperty(p, valueOf(id));
      case VT_BOOL: return bag.SetProperty(p, id % 2 == 0);
      default: {
        CString text;
        text.Format("%u", id);
        return bag.SetProperty(p, static_cast<const char*>(text));
      }
    }
  };
  const auto check = [&](const CCommodityProperty& b, uint32_t upTo) {
    for (uint32_t step = 0; step < order.size(); ++step) {
      const uint32_t id = order[step];
      const auto p = static_cast<ECommodityProperty>(id);
      const bool held = step < upTo;
      EXPECT_EQ(b.ExistProperty(p) != FALSE, held) << id;
      if (!held) continue;
      LONG number = 0;
      bool flag = false;
      CString text;
      if (b.GetProperty(p, &number)) EXPECT_EQ(number, valueOf(id)) << id;
      else if (b.GetProperty(p, &flag)) EXPECT_EQ(flag, id % 2 == 0) << id;
      else if (b.GetProperty(p, &text)) EXPECT_EQ(std::string(text), std::to_string(id)) << id;
      else ADD_FAILURE() << id;
    }
  };
  for (uint32_t step = 0; step < order.size(); ++step) {
    ASSERT_TRUE(set(order[step])) << order[step];
    if (step == 20 || step == 50) check(bag, step + 1);
  }
  check(bag, static_cast<uint32_t>(order.size()));
  // Overwriting keeps every other entry where it was.
  ASSERT_TRUE(bag.SetProperty(eCPOfferPrice, valueOf(eCPOfferPrice)));
  const CCommodityProperty copy(bag);
  check(copy, static_cast<uint32_t>(order.size()));
  CCommodityProperty assigned;
  assigned.SetProperty(eCPRefPrice, static_cast<LONG>(1));
  assigned = bag;
  check(assigned, static_cast<uint32_t>(order.size()));
}

// Numbers read together: each as its own getter gives it, the fallback where an entry is missing,
// of another type or outside the table.
TEST(CommodityPropertyTest, NumbersReadTogetherMatchTheirOwnGetters) {
  CCommodityProperty bag;
  bag.SetProperty(eCPFloorPrice, static_cast<LONG>(900));
  bag.SetProperty(eCPRefPrice, static_cast<LONG>(1000));
  bag.SetProperty(eCPCurrency, "TWD");
  const ECommodityProperty ids[] = {eCPRefPrice, eCPCeilingPrice, eCPFloorPrice, eCPCurrency,
                                    static_cast<ECommodityProperty>(66)};
  const LONG fallbacks[] = {-1, -2, -3, -4, -5};
  LONG values[5] = {};
  bag.GetLongProperties(5, ids, fallbacks, values);
  EXPECT_EQ(values[0], 1000);
  EXPECT_EQ(values[1], -2);
  EXPECT_EQ(values[2], 900);
  EXPECT_EQ(values[3], -4);
  EXPECT_EQ(values[4], -5);
}

TEST(CommodityPropertyTest, IdentifiersOutsideTheTableAreRefused) {
  CCommodityProperty bag;
  for (uint32_t id : {0u, 66u, 0xFFFFFFFFu}) {
    auto property = static_cast<ECommodityProperty>(id);
    EXPECT_FALSE(bag.SetProperty(property, static_cast<LONG>(1)));
    LONG value = 0;
    EXPECT_FALSE(bag.GetProperty(property, &value));
    EXPECT_FALSE(bag.GetProperty(property, static_cast<VARIANT*>(nullptr)));
    EXPECT_FALSE(bag.ExistProperty(property));
  }
}

TEST(CommodityPropertyTest, TextAndBooleanFormsAndDefaults) {
  CCommodityProperty bag;
  int found = -1;
  EXPECT_EQ(CString(""), bag.GetProperty(eCPCurrency, static_cast<const char*>(nullptr), &found));
  EXPECT_EQ(0, found);
  EXPECT_TRUE(bag.SetProperty(eCPCurrency, "USD"));
  EXPECT_EQ(CString("USD"), bag.GetProperty(eCPCurrency, "-", &found));
  EXPECT_EQ(1, found);
  EXPECT_TRUE(bag.SetProperty(eCPSecondName, static_cast<const char*>(nullptr)));
  CString text("x");
  EXPECT_TRUE(bag.GetProperty(eCPSecondName, &text));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_TRUE(bag.SetProperty(eCPNoDiffStock, true));
  EXPECT_TRUE(bag.GetProperty(eCPNoDiffStock, false, &found));
  // A variant of the wrong type is refused.
  COleVariant wrong(static_cast<LONG>(1));
  EXPECT_FALSE(bag.SetProperty(eCPCurrency, static_cast<const VARIANT&>(wrong)));
  EXPECT_EQ(CString("USD"), bag.GetProperty(eCPCurrency, "-", nullptr));
}

// Loaders write while displays read: the bag must hand out whole values throughout.
TEST(CommodityPropertyTest, ConcurrentWriterAndReaderSeeWholeValues) {
  CCommodityProperty bag;
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) {
      bag.SetProperty(eCPSecondName, i % 2 ? "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA" : "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB");
      bag.SetProperty(static_cast<ECommodityProperty>(1 + i % 65), static_cast<LONG>(i));
    }
    stop = true;
  });
  int bad = 0;
  while (!stop) {
    CString text;
    if (bag.GetProperty(eCPSecondName, &text) && text != "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA" &&
        text != "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB")
      ++bad;
  }
  writer.join();
  EXPECT_EQ(0, bad);
}

TEST_F(CommodityTest, NewCommodityDefaultsAndDot) {
  CVeskCommodity* fresh = CVeskCommodity::CreateCommodity(eMarketTSE, 0, "X", "Y", "Z", nullptr);
  ASSERT_NE(nullptr, fresh);
  EXPECT_EQ(0xFFFFFFFFu, fresh->GetCommodityID());
  EXPECT_FALSE(fresh->IsValid());
  EXPECT_EQ(0, fresh->GetDot());
  EXPECT_EQ(1, fresh->GetDivisor());
  EXPECT_EQ(0, fresh->GetEasyIDLength());
  EXPECT_EQ(0, fresh->GetISINCodeLength());
  EXPECT_FALSE(fresh->SetDot(-1));
  EXPECT_EQ(0, fresh->GetDot());
  EXPECT_TRUE(fresh->SetDot(3));
  EXPECT_EQ(1000, fresh->GetDivisor());
  EXPECT_EQ(nullptr, CVeskCommodity::CreateCommodity(static_cast<EMarketType>(25), 0, "X", "Y", "Z", ""));
  EXPECT_EQ(nullptr, CVeskCommodity::CreateCommodity(eMarketTSE, 0, nullptr, "Y", "Z", ""));
  // Only the repository deletes commodities: hand this one to a repository to end it.
  CVeskCommodityRepository owner;
  EXPECT_TRUE(owner.AddCommodity(eMarketTSE, 5, "X", "Y", "Z", "", 0, nullptr));
  EXPECT_TRUE(owner.FindCommodity(5)->IsValid());
  EXPECT_STREQ("CVeskCommodity", owner.FindCommodity(5)->GetRuntimeClass()->m_lpszClassName);
  delete static_cast<CObject*>(fresh);
}

TEST_F(CommodityTest, DataStoreIsCreatedOnDemandAndGoesWithItsLastRecord) {
  CVeskCommodity* c = Make();
  EXPECT_EQ(nullptr, c->GetData(eCommonPriceVolumeData));
  EXPECT_FALSE(c->ExistData(eCommonPriceVolumeData));
  EXPECT_FALSE(c->ExistData(static_cast<EDataGroupType>(22)));
  EXPECT_EQ(nullptr, c->CreateData(static_cast<EDataGroupType>(22)));
  VeskDataGroup::CBaseData* record = c->CreateData(eCommonPriceVolumeData);
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(record, c->CreateData(eCommonPriceVolumeData));
  EXPECT_EQ(record, c->GetData(eCommonPriceVolumeData));
  EXPECT_TRUE(c->ExistData(eCommonPriceVolumeData));
  c->DestroyData(eCommonPriceVolumeData);
  EXPECT_FALSE(c->ExistData(eCommonPriceVolumeData));
  EXPECT_EQ(nullptr, c->GetData(eCommonPriceVolumeData));
  EXPECT_NE(nullptr, c->CreateData(eBest5AskBidPriceVolumeData));
}

TEST_F(CommodityTest, PinnedRecordOutlivesItsRemoval) {
  CVeskCommodity* c = Make();
  ASSERT_NE(nullptr, c->CreateData(eCommonPriceVolumeData));
  VeskDataGroup::CVeskDataMgr* store = c->AcquireDataMgr();
  {
    VeskDataGroup::CPinnedData pinned(store, eCommonPriceVolumeData);
    ASSERT_TRUE(pinned);
    c->DestroyData(eCommonPriceVolumeData);
    EXPECT_FALSE(c->ExistData(eCommonPriceVolumeData));
    EXPECT_EQ(eCommonPriceVolumeData, pinned.Get()->GetType());
  }
  store->Release();
}

}  // namespace

// Rows of the market-type table that the helpers group by: region codes of four characters carry no
// terminator, and only 1 to 24 exist.
TEST(MarketTypeTable, RowsTheHelpersGroupBy) {
  struct Row {
    int32_t type;
    const char* name;
    const char* region;
    int32_t index, derivative, feed;
  } rows[] = {{1, "TSEI", "TW", 1, 0, 2},     {8, "TSE_ODD", "TWO", 0, 0, 2}, {12, "TFS", "TW", 0, 1, 3},
              {13, "FUT2", "TWF2", 0, 1, 4},  {16, "HKI", "HK", 1, 0, 5},     {21, "SZS", "SZ", 0, 0, 7},
              {22, "ABULA", "MISC", 0, 0, 3}, {23, "INT", "MISC", 1, 0, 3},   {24, "GFT", "GFT", 0, 1, 8}};
  for (const Row& r : rows) {
    const SMarketTypeInfo* info = GetMarketTypeInfo(r.type);
    ASSERT_NE(info, nullptr) << r.type;
    EXPECT_EQ(info->nValue, r.type);
    EXPECT_STREQ(info->szName, r.name);
    EXPECT_EQ(std::string(info->szRegion, strnlen(info->szRegion, 4)), r.region) << r.type;
    EXPECT_EQ(info->bIndex, r.index) << r.type;
    EXPECT_EQ(info->bDerivative, r.derivative) << r.type;
    EXPECT_EQ(info->nFeedType, r.feed) << r.type;
  }
  EXPECT_EQ(GetMarketTypeInfo(0), nullptr);
  EXPECT_EQ(GetMarketTypeInfo(25), nullptr);
}
