// The type table and the manager: which numbers create panes, of which data kind and caption.
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "CTADrswObjectFactory.h"
#include "CTAIndicatorMgr.h"
#include "EngineTestSupport.h"
#include "TAIndicatorTypes.h"
#include "platform/CodePage.h"

namespace {

class EngineTypesTest : public EngineTest {};

TEST(EngineTypeTable, SixtyNineNumbersInTheirRanges) {
  const auto& rows = TAIndicatorTypes::Rows();
  ASSERT_EQ(rows.size(), 69u);
  std::set<int> numbers;
  for (const auto& row : rows) {
    numbers.insert(row.type);
    const int t = row.type;
    EXPECT_TRUE((t >= 101 && t <= 135) || (t >= 201 && t <= 222) || (t >= 301 && t <= 309) || t == 401 || t == 402 ||
                t == 405)
        << t;
    const bool statistic = (t >= 201 && t <= 222) || (t >= 301 && t <= 309);
    const bool both = t >= 212 && t <= 218;
    EXPECT_EQ(row.dataKind, both ? IDT_PRICE_STATISTIC : statistic ? IDT_STATISTIC : IDT_PRICE) << t;
  }
  EXPECT_EQ(numbers.size(), 69u) << "numbers are unique";
  EXPECT_EQ(TAIndicatorTypes::Find(403), nullptr);
  ASSERT_NE(TAIndicatorTypes::Find(IT_MARGIN_VOLUME_RATIO), nullptr);
  EXPECT_STREQ(TAIndicatorTypes::Find(IT_MARGIN_VOLUME_RATIO)->className, "CTAIndicator_MarginVolumeRatio");
}

TEST(EngineManager, OneManagerAndNumbersWithoutAPaneCreateNothing) {
  CTAIndicatorMgr& manager = CTAIndicatorMgr::Instance();
  EXPECT_EQ(&manager, &CTAIndicatorMgr::Instance());
  for (int number : {403, 404, 136, 0, 100, 200, 406, -1})
    EXPECT_EQ(manager.CreateIndicator(static_cast<EIndicatorType>(number)), nullptr) << number;
  manager.DestoryIndicator(nullptr);
}

TEST_F(EngineTypesTest, EveryBuiltTypeHasItsKindAndCaption) {
  CTAIndicatorMgr& manager = CTAIndicatorMgr::Instance();
  std::set<int> built;
  for (const auto& row : TAIndicatorTypes::Rows()) {
    CTAIndicatorBaseClass* pane = manager.CreateIndicator(row.type);
    if (!row.create) {
      EXPECT_EQ(pane, nullptr) << row.type;
      continue;
    }
    ASSERT_NE(pane, nullptr) << row.type;
    built.insert(row.type);
    EXPECT_EQ(pane->GetIndicatorType(), IT_NONE) << "no type before SetIndicatorType";
    EXPECT_EQ(pane->GetIndicatorDataType(), row.dataKind) << row.type;
    pane->SetIndicatorType(row.type);
    EXPECT_EQ(pane->GetIndicatorType(), row.type);
    pane->Initialize();
    size_t unmappable = 0;
    const std::string big5 = Platform::Utf8ToBig5(static_cast<const char*>(pane->GetIndicatorName()), &unmappable);
    EXPECT_EQ(unmappable, 0u) << row.type;
    EXPECT_EQ(big5, Platform::Utf8ToBig5(row.caption)) << row.type;
    manager.DestoryIndicator(pane);
  }
  // The panes this library makes; a row that lost its maker shows here.
  std::set<int> expected = {IT_KLINE, IT_KD,   IT_RSI,    IT_MACD,     IT_AR,   IT_ARMAR,    IT_VR,
                                  IT_ARBR,  IT_MOMENTUM, IT_MTM1, IT_CDP,     IT_PSY,  IT_TAPI,     IT_DMI,
                                  IT_WMSR,  IT_BULLBEAR, IT_DUALLINE_DIVERGENCE, IT_ADX, IT_CCI, IT_TR,
                                  IT_BIAS,  IT_BBAND, IT_CLOSELINE, IT_PMAO, IT_SAR, IT_TOWER, IT_TRACKLINE,
                                  IT_AVGTR, IT_TIME_AXIS};
  expected.insert({IT_VOLUME, IT_ADLINE, IT_OBV, IT_PVI, IT_NVI, IT_OBP, IT_MFI, IT_OPEN_INTEREST, IT_FUTURES_SPREAD});
  expected.insert({IT_MARGIN_INCREASE, IT_SHORT_INCREASE, IT_MARGIN_SHORT_BALANCE, IT_MARGIN_SHORT_RATIO, IT_SHORT_MARGIN_RATIO, IT_MARGIN_NET, IT_SHORT_NET, IT_MARKET_MARGIN_AMOUNT, IT_MARGIN_USAGE, IT_SHORT_USAGE, IT_MARKET_MARGIN_MAINTENANCE, IT_TRUST_NETBUY, IT_DEALER_NETBUY, IT_MAIN_FORCE, IT_MARGIN_VOLUME_RATIO, IT_SHORT_VOLUME_RATIO, IT_BULL_RATE, IT_BEAR_RATE, IT_DAYTRADE_VOLUME, IT_DAYTRADE_RATE});
  expected.insert({IT_MARGIN_BALANCE, IT_SHORT_BALANCE, IT_MARGIN_NETBUY, IT_SHORT_NETBUY, IT_NET_VOLUME, IT_FOREIGN_HOLDING, IT_FOREIGN_NETBUY, IT_INSTITUTIONAL_NETBUY, IT_TRUST_HOLDING, IT_DEALER_HOLDING, IT_BROKER_COUNT});
  EXPECT_EQ(built, expected);
}

TEST(EngineManager, CaptionsInBig5) {
  // Big5 bytes of two captions, written out so the table is checked against the code page itself.
  EXPECT_EQ(Platform::Utf8ToBig5(TAIndicatorTypes::Find(IT_KLINE)->caption), std::string("K\xBDu"));
  EXPECT_EQ(Platform::Utf8ToBig5(TAIndicatorTypes::Find(IT_MARGIN_BALANCE)->caption),
            std::string("\xBF\xC4\xB8\xEA\xBE\x6C\xC3\x42"));
}

// After the exit handlers have destroyed a singleton, Instance throws its dead reference and
// makes no new one. The probe is registered before the singleton exists, so it runs after the
// singleton's own exit handler.
constexpr char kManagerDead[] = "CTAIndicatorMgr Dead Reference Detected";
constexpr char kFactoryDead[] = "CTADrswObjectFactory Dead Reference Detected";

template <class Singleton, const char* Text>
void ProbeAfterDestruction() {
  try {
    Singleton::Instance();
  } catch (const std::runtime_error& e) {
    _exit(std::string(e.what()) == Text ? 3 : 4);
  }
  _exit(5);
}

template <class Singleton, const char* Text>
void UseAfterExit() {
  std::atexit(&ProbeAfterDestruction<Singleton, Text>);
  Singleton::Instance();
  std::exit(0);
}

TEST(EngineSingletonDeathTest, UseAfterDestructionThrowsTheDeadReference) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT((UseAfterExit<CTAIndicatorMgr, kManagerDead>()), ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT((UseAfterExit<CTADrswObjectFactory, kFactoryDead>()), ::testing::ExitedWithCode(3), "");
}

}  // namespace
