// The reports' sort rules: keys, comparisons, missing values, stability and option-row sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "VeskDataHolder.h"
#include "DataHandlerDouble.h"
#include "SnapshotData.h"
#include "VeskFieldSortRules.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

constexpr uint32_t kSortTrade = 0x20000;
constexpr uint32_t kSortDiff = 0x40000;
constexpr uint32_t kSortName = 0xFFFF;
constexpr uint32_t kSortOverPrice = 0xDFFFF;
constexpr uint32_t kSortDelta = 0xEFFFF;
constexpr uint32_t kSortPriceInOut = 0xCFFFF;
constexpr uint32_t kSortTargetPrice = 0xBFFFF;

class FieldSortFixture : public ::testing::Test {
 protected:
  void SetUp() override { session.Start(); }
  void TearDown() override { session.Stop(); }

  CVeskCommodity* AddNamed(const char* symbol, const char* name, LONG dot = 2, EMarketType type = eMarketTSE) {
    const uint32_t id = static_cast<uint32_t>(type) | (++serial << 16);
    CVeskCommodity* c = nullptr;
    EXPECT_TRUE(session.Repo().AddCommodity(type, id, symbol, name, symbol, "", dot, &c));
    return c;
  }
  CCommonPriceVolumeData* PV(CVeskCommodity* c) {
    return static_cast<CCommonPriceVolumeData*>(c->CreateData(CCommonPriceVolumeData::sm_tType));
  }
  unsigned WithTrade(const char* symbol, int32_t price, LONG dot = 2) {
    CVeskCommodity* c = AddNamed(symbol, symbol, dot);
    PV(c)->TradePrice = price;
    return c->GetCommodityID();
  }
  // A call warrant on the target symbol with ratio, strike and trade price.
  unsigned Warrant(const char* symbol, const char* target, LONG ratio, LONG strike, int32_t price, int32_t diff) {
    CVeskCommodity* c = AddNamed(symbol, symbol);
    c->SetProperty(eCPStockType, LONG(9));
    c->SetProperty(eCPTargetSymbol, target);
    c->SetProperty(eCPExchangeRatio, ratio);
    c->SetProperty(eCPWarrantStrikePrice, strike);
    PV(c)->TradePrice = price;
    PV(c)->DiffPrice = diff;
    return c->GetCommodityID();
  }

  CDataLibSession session;
  uint32_t serial = 1000;
};

TEST_F(FieldSortFixture, DiffPriceOrdersByStatusSignThenValue) {
  // The record keeps the change as a magnitude; the status gives its direction.
  struct Row { int32_t status, diff; };
  const Row rows[] = {{2, 50}, {3, 0}, {0, 0}, {4, 30}, {1, 100}, {5, 100}, {3, 0}, {2, 10}};
  std::vector<unsigned> ids;
  for (const Row& r : rows) {
    CVeskCommodity* c = AddNamed(("d" + std::to_string(ids.size())).c_str(), "x");
    PV(c)->PriceStatus = r.status;
    PV(c)->DiffPrice = r.diff;
    ids.push_back(c->GetCommodityID());
  }
  std::vector<unsigned> sorted = ids;
  SortCommodityIDsByField(sorted, kSortDiff, TRUE);
  // status 0; then the falls, larger fall first; the two unchanged in their old order; the rises.
  EXPECT_EQ(sorted, (std::vector<unsigned>{ids[2], ids[5], ids[3], ids[1], ids[6], ids[7], ids[0], ids[4]}));
  SortCommodityIDsByField(sorted, kSortDiff, FALSE);
  EXPECT_EQ(sorted, (std::vector<unsigned>{ids[4], ids[0], ids[7], ids[1], ids[6], ids[3], ids[5], ids[2]}));
}

// The reports' sort orders the range it is given by the list sort's rules and touches nothing
// outside it.
TEST_F(FieldSortFixture, TheReportsSortOrdersItsRangeAsTheListSortDoes) {
  const unsigned a = WithTrade("RA", 1500), b = WithTrade("RB", 1200), c = WithTrade("RC", 1700),
                 d = WithTrade("RD", 1100), e = WithTrade("RE", 1600);
  std::vector<unsigned> rows{a, b, c, d, e}, list{b, c, d};
  SortCommodityListByField(rows.data() + 1, rows.data() + 4, kSortTrade, FALSE);
  SortCommodityIDsByField(list, kSortTrade, FALSE);
  EXPECT_EQ(rows, (std::vector<unsigned>{a, c, b, d, e}));
  EXPECT_EQ(std::vector<unsigned>(rows.begin() + 1, rows.begin() + 4), list);
  SortCommodityListByField(rows.data(), rows.data(), kSortTrade, TRUE);  // an empty range
  EXPECT_EQ(rows, (std::vector<unsigned>{a, c, b, d, e}));
}

TEST_F(FieldSortFixture, NoPriceFirstAscendingLastDescendingEqualKeysKeepOrder) {
  const unsigned a = WithTrade("A", 1500), none = WithTrade("N", VeskDataGroup::kNoPrice), b = WithTrade("B", 1200),
                 c = WithTrade("C", 1500);
  std::vector<unsigned> ids{a, none, b, c};
  SortCommodityIDsByField(ids, kSortTrade, TRUE);
  EXPECT_EQ(ids, (std::vector<unsigned>{none, b, a, c}));
  ids = {c, none, b, a};
  SortCommodityIDsByField(ids, kSortTrade, FALSE);
  EXPECT_EQ(ids, (std::vector<unsigned>{c, a, b, none}));
  // Different decimals scale in 64 bits: 21.47483647 (8 decimals) against 30 (0 decimals).
  const unsigned wide = WithTrade("W", 2147483647, 8), whole = WithTrade("Z", 30, 0);
  ids = {whole, wide};
  SortCommodityIDsByField(ids, kSortTrade, TRUE);
  EXPECT_EQ(ids, (std::vector<unsigned>{wide, whole}));
}

TEST_F(FieldSortFixture, NamesFollowTheTaiwanStrokeOrder) {
  std::vector<unsigned> ids;
  for (const char* name : {"林口", "台積電", "一詮", "王品"}) ids.push_back(AddNamed(name, name)->GetCommodityID());
  std::vector<unsigned> sorted = ids;
  SortCommodityIDsByField(sorted, kSortName, TRUE);
  EXPECT_EQ(sorted, (std::vector<unsigned>{ids[2], ids[3], ids[1], ids[0]}));
  SortCommodityIDsByField(sorted, kSortName, FALSE);
  EXPECT_EQ(sorted, (std::vector<unsigned>{ids[0], ids[1], ids[3], ids[2]}));
}

TEST_F(FieldSortFixture, FieldsWithoutARuleLeaveTheListAlone) {
  std::vector<unsigned> ids{WithTrade("A", 3), WithTrade("B", 1), WithTrade("C", 2)};
  const std::vector<unsigned> before = ids;
  for (uint32_t field : {0x5FFFFu, 0x6FFFFu, 0x7FFFFu, 0x8FFFFu, 0x1BFFFFu, 0xA000Fu, 0xB000Fu, 0x00000u, 0x1CFFFFu}) {
    SortCommodityIDsByField(ids, field, TRUE);
    EXPECT_EQ(ids, before) << std::hex << field;
  }
  std::vector<TOPTITEMINFO> rows(3);
  for (size_t i = 0; i < rows.size(); ++i) rows[i].callID = before[i];
  for (uint32_t field : {0x1B0000u, 0x1C0000u, 0x50011u}) {  // trial price and volume, odd-lot post volume
    SortOptionRowsByField(rows, field, TRUE, 'C');
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].callID, before[i]) << std::hex << field;
  }
}

TEST_F(FieldSortFixture, OptionRowsWithoutTheSideGoLastBothWays) {
  auto row = [](unsigned call, unsigned put, long strike) {
    TOPTITEMINFO r;
    r.callID = call;
    r.putID = put;
    r.strike = strike;
    return r;
  };
  const unsigned c1 = WithTrade("C1", 300), c2 = WithTrade("C2", 100), c3 = WithTrade("C3", 200);
  const unsigned p1 = WithTrade("P1", 5);
  for (BOOL ascending : {TRUE, FALSE}) {
    std::vector<TOPTITEMINFO> rows{row(0xFFFFFFFFu, p1, 1), row(c1, 0xFFFFFFFFu, 2), row(0xFFFFFFFFu, p1, 3),
                                   row(c2, p1, 4), row(c3, 0xFFFFFFFFu, 5)};
    SortOptionRowsByField(rows, kSortTrade, ascending, 'C');
    std::vector<long> strikes;
    for (const auto& r : rows) strikes.push_back(r.strike);
    EXPECT_EQ(strikes, ascending ? (std::vector<long>{4, 5, 2, 1, 3}) : (std::vector<long>{2, 5, 4, 1, 3}));
    // An order-only field only moves the rows without a call to the end.
    rows = {row(0xFFFFFFFFu, p1, 1), row(c1, 0xFFFFFFFFu, 2), row(0xFFFFFFFFu, p1, 3), row(c2, p1, 4)};
    SortOptionRowsByField(rows, 0x7FFFF, ascending, 'C');
    strikes.clear();
    for (const auto& r : rows) strikes.push_back(r.strike);
    EXPECT_EQ(strikes, (std::vector<long>{2, 4, 1, 3}));
  }
}

TEST_F(FieldSortFixture, WarrantKeysWithoutAValueTakeTheMissingPlace) {
  WithTrade("2330", 50000);  // target at 500.00, diff set below
  CVeskCommodity* target = session.Repo().FindCommodity(VeskDataLib::QueryCommodityIDBySymbol("2330"));
  ASSERT_NE(target, nullptr);
  PV(target)->DiffPrice = 0;  // a target change of 0 makes every delta non-finite
  const unsigned low = Warrant("030011", "2330", 1000, 45000, 100, 5);
  const unsigned zeroRatio = Warrant("030021", "2330", 0, 45000, 100, 5);
  const unsigned high = Warrant("030031", "2330", 1000, 60000, 300, 5);
  const unsigned noTarget = Warrant("030041", "9999", 1000, 45000, 100, 5);
  // Premium of a call: ((W / R * 1000 + K) / P - 1) * 100; a missing target goes first, and ratio 0
  // gives an infinite premium, the largest of all.
  std::vector<unsigned> ids{high, zeroRatio, low, noTarget};
  SortCommodityIDsByField(ids, kSortOverPrice, TRUE);
  EXPECT_EQ(ids, (std::vector<unsigned>{noTarget, low, high, zeroRatio}));
  SortCommodityIDsByField(ids, kSortOverPrice, FALSE);
  EXPECT_EQ(ids, (std::vector<unsigned>{zeroRatio, high, low, noTarget}));
  // Every delta divides by the target's change of 0: all missing, the order stays.
  ids = {high, noTarget, low};
  SortCommodityIDsByField(ids, kSortDelta, TRUE);
  EXPECT_EQ(ids, (std::vector<unsigned>{high, noTarget, low}));
  // In/out of the money: (P - K) * 10000 / K for calls; no target is missing.
  ids = {noTarget, high, low};
  SortCommodityIDsByField(ids, kSortPriceInOut, FALSE);
  EXPECT_EQ(ids, (std::vector<unsigned>{low, high, noTarget}));
  // A special target price makes the in/out value missing too.
  PV(target)->TradePrice = VeskDataGroup::kNoPrice;
  ids = {high, low, noTarget};
  SortCommodityIDsByField(ids, kSortPriceInOut, TRUE);
  EXPECT_EQ(ids, (std::vector<unsigned>{high, low, noTarget}));
  SortCommodityIDsByField(ids, kSortTargetPrice, FALSE);
  EXPECT_EQ(ids, (std::vector<unsigned>{high, low, noTarget}));
}

TEST_F(FieldSortFixture, BothNameFieldsSortAlikeAndTheSettlementPriceIgnoresItsDecimals) {
  std::vector<unsigned> names;
  for (const char* name : {"林口", "台積電", "一詮", "王品"}) names.push_back(AddNamed(name, name)->GetCommodityID());
  for (BOOL ascending : {TRUE, FALSE}) {
    std::vector<unsigned> byName = names, byShortName = names;
    SortCommodityIDsByField(byName, kSortName, ascending);
    SortCommodityIDsByField(byShortName, 0x0016FFFF, ascending);
    EXPECT_EQ(byShortName, byName) << ascending;
    EXPECT_NE(byName, names) << "the names are out of order to begin with";
  }
  // 15.00 kept as 1500 with two decimals against 200 with none: compared as 1500 and 200.
  auto settled = [&](const char* symbol, int32_t price, int32_t dot) {
    CVeskCommodity* c = AddNamed(symbol, symbol, dot, eMarketFUT);
    auto* record = static_cast<VeskDataGroup::CFuturesPassivateData*>(
        c->CreateData(VeskDataGroup::CFuturesPassivateData::sm_tType));
    record->SettlementPrice = price;
    record->SettlementPriceDot = dot;
    return c->GetCommodityID();
  };
  const unsigned fifteen = settled("F15", 1500, 2), twoHundred = settled("F200", 200, 0);
  std::vector<unsigned> ids{fifteen, twoHundred};
  SortCommodityIDsByField(ids, 0x10005, TRUE);
  EXPECT_EQ(ids, (std::vector<unsigned>{twoHundred, fifteen}));
}

TEST_F(FieldSortFixture, InOutOfTheMoneyIsTenThousandthsOfTheStrikeWithTheSignOfTheSide) {
  CVeskCommodity* target = AddNamed("2317", "2317");
  PV(target)->TradePrice = 5500;  // 55.00
  // Calls end in a digit, puts in 'P'; strikes 50.00 give +1000 and -1000.
  const unsigned call = Warrant("030011", "2317", 1000, 5000, 100, 5), put = Warrant("03002P", "2317", 1000, 5000, 100, 5);
  const unsigned nearCall = Warrant("030031", "2317", 1000, 5001, 100, 5);  // 499 * 10000 / 5001 = 997
  const unsigned farPut = Warrant("03004P", "2317", 1000, 6000, 100, 5);    // 500 * 10000 / 6000 = 833
  std::vector<unsigned> ids{call, put, nearCall, farPut};
  SortCommodityIDsByField(ids, kSortPriceInOut, TRUE);
  EXPECT_EQ(ids, (std::vector<unsigned>{put, farPut, nearCall, call}));
  SortCommodityIDsByField(ids, kSortPriceInOut, FALSE);
  EXPECT_EQ(ids, (std::vector<unsigned>{call, nearCall, farPut, put}));
}

TEST_F(FieldSortFixture, SectorTextsReverseExactlyAndNonWarrantTypesComeFirst) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  std::vector<unsigned> ids;
  for (const char* sector : {"24", "01", "17"}) {
    uint32_t index = 0;
    ASSERT_NE(groups->AddSectorGroup(sector, eMarketTSE, &index, "類股"), nullptr);
    CVeskCommodity* c = AddNamed(("S" + std::string(sector)).c_str(), "s");
    c->SetProperty(eCPSector, LONG(index));
    ids.push_back(c->GetCommodityID());
  }
  std::vector<unsigned> ascending = ids, descending = ids;
  SortCommodityIDsByField(ascending, 0x14FFFF, TRUE);
  EXPECT_EQ(ascending, (std::vector<unsigned>{ids[1], ids[2], ids[0]}));  // "01 ", "17 ", "24 "
  SortCommodityIDsByField(descending, 0x14FFFF, FALSE);
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(descending, ascending);

  const unsigned plain = WithTrade("2330", 100), call = Warrant("030011", "2330", 1000, 5000, 100, 5);
  std::vector<unsigned> types{call, plain};
  SortCommodityIDsByField(types, 0xFFFFF, TRUE);
  EXPECT_EQ(types, (std::vector<unsigned>{plain, call}));
  SortCommodityIDsByField(types, 0xFFFFF, FALSE);
  EXPECT_EQ(types, (std::vector<unsigned>{call, plain}));
}

// Quotes keep arriving while a sort runs: each key is read once under the record's lock, so the
// sort always sees one consistent order and hands back every identifier exactly once.
TEST_F(FieldSortFixture, RecordsChangingDuringTheSortStillGiveAPermutation) {
  std::vector<unsigned> ids;
  std::vector<CCommonPriceVolumeData*> records;
  for (int i = 0; i < 400; ++i) {
    CVeskCommodity* c = AddNamed(("R" + std::to_string(i)).c_str(), "r");
    records.push_back(PV(c));
    records.back()->TradePrice = 1000 + i % 37;
    ids.push_back(c->GetCommodityID());
  }
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (unsigned n = 0; !stop.load(); ++n) {
      CCommonPriceVolumeData* r = records[n % records.size()];
      r->Lock();
      r->TradePrice = static_cast<int32_t>((n * 7919u) % 5000u);
      r->Unlock();
    }
  });
  std::vector<unsigned> expected = ids;
  std::sort(expected.begin(), expected.end());
  for (int round = 0; round < 50; ++round) {
    SortCommodityIDsByField(ids, kSortTrade, round % 2 ? TRUE : FALSE);
    std::vector<unsigned> copy = ids;
    std::sort(copy.begin(), copy.end());
    ASSERT_EQ(copy, expected) << round;
  }
  stop = true;
  writer.join();
  SortCommodityIDsByField(ids, kSortTrade, TRUE);
  for (size_t i = 1; i < ids.size(); ++i) {
    EXPECT_LE(PV(session.Repo().FindCommodity(ids[i - 1]))->TradePrice, PV(session.Repo().FindCommodity(ids[i]))->TradePrice);
  }
}

}  // namespace
