#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CTickSizeManager.h"
#include "DataHandlerDouble.h"
#include "TestSupport.h"
#include "TickSizesInFolder.h"
#include "VeskTickSizeLib.h"
#include "platform/FileSystem.h"

namespace {

namespace TS = VeskTickSizeLib;

constexpr const char* kTseTables =
    "# stock tables\r\n"
    "STK,0,2,0:1:1000:5:5000:10:-1\r\n"
    "FREE,1,2,0:1:-1\n"
    "\n"
    "ONE,0,2,0:5:-1\n"
    "EXCH,0,2,0:1:1000:5:5000:10:10000:50:50000:100:100000:500:-1\n"
    "STK,0,2,0:2:-1\n";  // a second STK: the first definition wins
constexpr const char* kTseRules =
    "^11,STK\n"
    "^12,FREE\n"
    "^13,ONE\n"
    "^2,EXCH\n"
    "^1,ONE\n"     // 11xx matched the earlier line already
    "^9,NOPE\n"    // no such table: ignored
    "^8,\n"        // no table name: ignored
    "{[0-9]}7$,STK\n";  // a numbered group, read the old dialect's way

class TickSizeLookupTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    session.Start();
    VeskTest::WriteFile(PathIn("ts/TickSizeTSE.cfg"), kTseTables);
    VeskTest::WriteFile(PathIn("ts/TickSizeRuleTSE.cfg"), kTseRules);
    VeskTest::WriteFile(PathIn("ts/TickSizeFUT.cfg"), "FX,0,0,0:1:-1\n");
    VeskTest::WriteFile(PathIn("ts/TickSizeRuleFUT2.cfg"), "^TX,FX\n");
    VeskTest::WriteFile(PathIn("ts/TickSizeRuleTFO2.cfg"), "^TX,FX\n");  // no TickSizeTFO.cfg
    stk = session.Add(eMarketTSE, "1101")->GetCommodityID();
    freeRule = session.Add(eMarketTSE, "1201")->GetCommodityID();
    one = session.Add(eMarketTSE, "1301")->GetCommodityID();
    exch = session.Add(eMarketTSE, "2330")->GetCommodityID();
    grouped = session.Add(eMarketTSE, "3007")->GetCommodityID();
    noRule = session.Add(eMarketTSE, "9999")->GetCommodityID();
    fut2 = session.Add(eMarketFUT2, "TXF1")->GetCommodityID();
    tfo2 = session.Add(eMarketTFO2, "TXO1")->GetCommodityID();
    ASSERT_NO_FATAL_FAILURE(StartTickSizes(PathIn("ts")));
  }
  void TearDown() override {
    StopTickSizes();
    session.Stop();
    VeskTest::TempDirTest::TearDown();
  }
  int32_t Nearest(uint32_t id, int32_t price, int32_t dot, TS::ENearestPrice direction, int* ok = nullptr) {
    int32_t out = -12345;
    int result = TS::GetNearestPrice(id, price, dot, direction, &out);
    if (ok) *ok = result;
    return result ? out : -12345;
  }

  CDataLibSession session;
  uint32_t stk = 0, freeRule = 0, one = 0, exch = 0, grouped = 0, noRule = 0, fut2 = 0, tfo2 = 0;
};

TEST_F(TickSizeLookupTest, NearestPriceOnTheStockTable) {
  struct SCase {
    int32_t price, dot, down, up, closest;
  } cases[] = {
      {1003, 2, 1000, 1005, 1005}, {1000, 2, 1000, 1000, 1000}, {998, 2, 998, 998, 998},
      {4997, 2, 4995, 5000, 4995}, {5007, 2, 5000, 5010, 5010}, {5005, 2, 5000, 5010, 5000},
      {5010, 2, 5010, 5010, 5010}, {0, 2, 0, 0, 0},
      // Finer caller dot: the bands are scaled up; coarser: the price is, and the result back.
      {10034, 3, 10000, 10050, 10050}, {100, 1, 100, 100, 100}, {1003, 1, 1003, 1003, 1003},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Nearest(stk, c.price, c.dot, TS::NearestDown), c.down) << c.price << " dot " << c.dot;
    EXPECT_EQ(Nearest(stk, c.price, c.dot, TS::NearestUp), c.up) << c.price << " dot " << c.dot;
    EXPECT_EQ(Nearest(stk, c.price, c.dot, TS::NearestClosest), c.closest) << c.price << " dot " << c.dot;
  }
  int ok = 1;
  Nearest(stk, -1, 2, TS::NearestUp, &ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(TS::GetNearestPrice(stk, 1003, 2, TS::NearestUp, nullptr), 1);
}

TEST_F(TickSizeLookupTest, ExchangeStockTableAsARuleFile) {
  EXPECT_EQ(Nearest(exch, 4997, 2, TS::NearestUp), 5000);   // 49.97 -> 50.00
  EXPECT_EQ(Nearest(exch, 1003, 1, TS::NearestDown), 1000);  // 100.3 -> 100.0
  EXPECT_EQ(Nearest(exch, 10030, 2, TS::NearestUp), 10050);
  EXPECT_EQ(Nearest(exch, 123456, 2, TS::NearestClosest), 123500);
  int32_t tick = 0, dot = 0;
  ASSERT_EQ(TS::GetTickSizeByPrice(exch, 60000, 2, tick, dot), 1);
  EXPECT_EQ(tick, 100);
}

TEST_F(TickSizeLookupTest, PricesMoveBetweenDotsIn64Bits) {
  // At dot 9 the boundary 10.00 is 10^10, beyond 32 bits; it must not wrap below the price.
  EXPECT_EQ(Nearest(stk, 2000000001, 9, TS::NearestUp), 2010000000);
  EXPECT_EQ(Nearest(stk, 2000000001, 9, TS::NearestDown), 2000000000);
  int ok = 1;
  Nearest(stk, INT_MAX, 9, TS::NearestUp, &ok);  // 2.15 at dot 9 does not fit 32 bits
  EXPECT_EQ(ok, 0);
  int32_t tick = 0, dot = 0;
  // 30,000,000.0 is 3e9 at the table's dot 2: in the open top range, not wrapped below 0.
  ASSERT_EQ(TS::GetTickSizeByPrice(stk, 300000000, 1, tick, dot), 1);
  EXPECT_EQ(tick, 10);
}

TEST_F(TickSizeLookupTest, TickSizeByPriceAndValidity) {
  struct SCase {
    int32_t price, tick, validTick;
  } cases[] = {{999, 1, INT_MIN}, {1000, 5, INT_MIN}, {1003, 5, 5}, {1005, 5, INT_MIN}, {7000, 10, INT_MIN},
               {7005, 10, 10}};
  for (const auto& c : cases) {
    int32_t tick = 0, dot = 0;
    ASSERT_EQ(TS::GetTickSizeByPrice(stk, c.price, 2, tick, dot), 1) << c.price;
    EXPECT_EQ(tick, c.tick) << c.price;
    EXPECT_EQ(dot, 2);
    int32_t validTick = 0, validDot = 0;
    TS::IsValidTickSizePrice(stk, c.price, 2, validTick, validDot);
    EXPECT_EQ(validTick, c.validTick) << c.price;
    EXPECT_EQ(validDot, 2);
  }
  int32_t tick = 0, dot = 77;
  EXPECT_EQ(TS::GetTickSizeByPrice(stk, -1, 2, tick, dot), 0);
  TS::IsValidTickSizePrice(0x7FFFFFF0u, 1003, 2, tick, dot);
  EXPECT_EQ(tick, INT_MIN);
  EXPECT_EQ(dot, 2);  // untouched without a rule
  dot = 77;
  TS::IsValidTickSizePrice(noRule, 1003, 2, tick, dot);
  EXPECT_EQ(tick, INT_MIN);
  EXPECT_EQ(dot, 77);
}

TEST_F(TickSizeLookupTest, KindOneAndSingleRangeTables) {
  EXPECT_EQ(Nearest(freeRule, 1234567, 2, TS::NearestUp), 1234567);
  std::vector<int32_t> list;
  EXPECT_EQ(TS::GetTickSizeList(freeRule, 100, 200, 2, &list, 0), 0);
  int32_t tick = 0, dot = 0;
  EXPECT_EQ(TS::GetTickSizeByPrice(freeRule, 500, 2, tick, dot), 1);
  EXPECT_EQ(tick, 1);

  for (int32_t price : {-50, 0, 123456}) {
    ASSERT_EQ(TS::GetTickSizeByPrice(one, price, 2, tick, dot), 1) << price;
    EXPECT_EQ(tick, 5);
  }
  int ok = 1;
  Nearest(one, -50, 2, TS::NearestUp, &ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(Nearest(one, 12, 2, TS::NearestUp), 15);
}

TEST_F(TickSizeLookupTest, Ladders) {
  struct SCase {
    int32_t low, high, dot;
    uint32_t max;
    std::vector<int32_t> ladder;
  } cases[] = {
      {998, 1007, 2, 0, {998, 999, 1000, 1005, 1010}},
      {4990, 5020, 2, 0, {4990, 4995, 5000, 5010, 5020}},
      {998, 1007, 2, 3, {998, 999, 1000}},
      {1001, 1004, 2, 0, {1000, 1005}},
      {1005, 1005, 2, 0, {1005}},
      {10000, 10100, 3, 0, {10000, 10050, 10100}},
  };
  for (const auto& c : cases) {
    std::vector<int32_t> list;
    ASSERT_EQ(TS::GetTickSizeList(stk, c.low, c.high, c.dot, &list, c.max), 1) << c.low;
    EXPECT_EQ(list, c.ladder) << c.low;
  }
  EXPECT_EQ(TS::GetMaxTickSizeCount(), 1024u);
  for (uint32_t max : {0u, 5000u}) {
    std::vector<int32_t> list;
    ASSERT_EQ(TS::GetTickSizeList(stk, 0, 5000, 2, &list, max), 1);
    EXPECT_EQ(list.size(), 1024u);
  }
  std::vector<int32_t> list;
  EXPECT_EQ(TS::GetTickSizeList(stk, 1010, 1000, 2, &list, 0), 1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(TS::GetTickSizeList(stk, 1000, 1010, 2, nullptr, 0), 1);
  EXPECT_EQ(TS::GetTickSizeList(noRule, 1000, 1010, 2, nullptr, 0), 0);
  EXPECT_EQ(TS::GetTickSizeList(stk, -5, 1010, 2, &list, 0), 0);
}

TEST_F(TickSizeLookupTest, LadderLeavesTheCallersElementsAlone) {
  std::vector<int32_t> list = {7, 8};
  // Coarser caller dot: the ladder is built at dot 2 and brought back to dot 1.
  ASSERT_EQ(TS::GetTickSizeList(stk, 99, 101, 1, &list, 0), 1);
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0], 7);
  EXPECT_EQ(list[1], 8);
  EXPECT_EQ(list[2], 99);
  EXPECT_EQ(list.back(), 101);
}

TEST_F(TickSizeLookupTest, RuleMatchingOrderAndDialect) {
  int32_t tick = 0, dot = 0;
  ASSERT_EQ(TS::GetTickSizeByPrice(stk, 999, 2, tick, dot), 1);
  EXPECT_EQ(tick, 1);  // ^11 -> STK (the first STK line), not ^1 -> ONE
  ASSERT_EQ(TS::GetTickSizeByPrice(grouped, 999, 2, tick, dot), 1);
  EXPECT_EQ(tick, 1);  // "{[0-9]}7$": braces group, as the rule files are written
  EXPECT_EQ(TS::GetTickSizeByPrice(noRule, 999, 2, tick, dot), 0);
  EXPECT_EQ(TS::GetTickSizeByPrice(0xFFFFFFFFu, 999, 2, tick, dot), 0);
}

TEST_F(TickSizeLookupTest, AfterHoursMarketsReadTheRegularTableFile) {
  int32_t tick = 0, dot = 0;
  ASSERT_EQ(TS::GetTickSizeByPrice(fut2, 17000, 0, tick, dot), 1);
  EXPECT_EQ(tick, 1);
  EXPECT_EQ(dot, 0);
  EXPECT_EQ(TS::GetTickSizeByPrice(tfo2, 100, 0, tick, dot), 0);  // TickSizeTFO.cfg is missing
}

TEST_F(TickSizeLookupTest, StopAndStartReadTheFilesAgain) {
  int32_t tick = 0, dot = 0;
  ASSERT_EQ(TS::GetTickSizeByPrice(stk, 999, 2, tick, dot), 1);
  EXPECT_EQ(tick, 1);
  VeskTest::WriteFile(PathIn("ts/TickSizeRuleTSE.cfg"), "^1,ONE\n");
  EXPECT_EQ(TS::Start(), 0);
  ASSERT_EQ(TS::Stop(), 1);
  EXPECT_EQ(TS::GetTickSizeByPrice(stk, 999, 2, tick, dot), 0);
  EXPECT_EQ(TS::GetNearestPrice(stk, 999, 2, TS::NearestUp, nullptr), 0);
  ASSERT_EQ(TS::Start(), 1);
  ASSERT_EQ(TS::GetTickSizeByPrice(stk, 999, 2, tick, dot), 1);
  EXPECT_EQ(tick, 5);
}

TEST(TickSizeLifeCycle, TransitionsAndResults) {
  ASSERT_EQ(TS::IsInitialized(), 0);
  EXPECT_EQ(TS::Start(), 0);
  EXPECT_EQ(TS::Stop(), 0);
  EXPECT_EQ(TS::Finalize(), 0);
  EXPECT_EQ(TS::Initialize(), 1);
  EXPECT_EQ(TS::Initialize(), 0);
  EXPECT_EQ(TS::Finalize(), 1);
  EXPECT_EQ(TS::Initialize(), 1);
  EXPECT_EQ(TS::Start(), 1);
  EXPECT_EQ(TS::Start(), 0);
  // Finalize does not stop: the rules stay until Stop.
  EXPECT_EQ(TS::Finalize(), 1);
  EXPECT_EQ(TS::IsStarted(), 1);
  EXPECT_EQ(TS::Stop(), 1);
  EXPECT_EQ(TS::IsStarted(), 0);
  EXPECT_EQ(TS::IsInitialized(), 0);
}

TEST(TickSizeConfig, DirectoryResolution) {
  auto& manager = TS::CTickSizeManager::Instance();
  char program[260] = {};
  const DWORD length = ::GetModuleFileName(nullptr, program, sizeof(program));
  ASSERT_GT(length, 0u);
  std::string folder(program, length);
  folder.resize(folder.find_last_of('/'));

  ASSERT_EQ(TS::SetTickSizeConfigDir(".\\etc\\TickSize"), 1);
  EXPECT_EQ(manager.GetConfigDir(), folder + "/etc/TickSize\\");
  ASSERT_EQ(TS::SetTickSizeConfigDir("sub/../rules/./x"), 1);
  EXPECT_EQ(manager.GetConfigDir(), folder + "/rules/x\\");
  ASSERT_EQ(TS::SetTickSizeConfigDir("D:\\Rules"), 1);
  EXPECT_EQ(manager.GetConfigDir(), "D:\\Rules\\");
  ASSERT_EQ(TS::SetTickSizeConfigDir("D:\\Rules\\"), 1);
  EXPECT_EQ(manager.GetConfigDir(), "D:\\Rules\\");
  EXPECT_EQ(TS::SetTickSizeConfigDir(nullptr), 0);
  EXPECT_EQ(TS::SetTickSizeConfigFormat(nullptr), 0);
  EXPECT_EQ(TS::SetTickSizeRuleConfigFormat(nullptr), 0);
  EXPECT_EQ(manager.GetConfigDir(), "D:\\Rules\\");
}

}  // namespace
