// The exported price-alert functions and the usage report: each hands its arguments to the data
// handler unchanged and returns the handler's result, leaves the last error alone, and without a
// data handler returns its failure value without touching the caller's containers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AlarmRecords.h"
#include "MDLibTestSupport.h"
#include "VeskDataInterface.h"

using namespace VeskDataLib;

namespace {

constexpr HRESULT kSentinelError = static_cast<HRESULT>(0x8007000E);

SAlarmCommodityInfo SampleAlarm(int32_t index, uint32_t commodity) {
  SAlarmCommodityInfo alarm;
  alarm.GroupIndex = 12;
  alarm.AlarmIndex = index;
  alarm.CommodityID = commodity;
  alarm.RegistType = 0x4;
  alarm.AlarmValue = 58650;
  alarm.Dot = 2;
  alarm.Remark = "停損 585.5";
  alarm.IsTradable = 1;
  alarm.IsTriggered = 1;
  alarm.ResetTriggered = 1;
  alarm.BSSide = 2;
  alarm.Volume = 3;
  alarm.Price = 58550;
  alarm.OrderKind = 1;
  alarm.MarketPriceFlag = 1;
  alarm.OrderCondition = 2;
  alarm.InterestType = 4;
  return alarm;
}

SAlarmGroupInfo SampleGroup(int32_t index, uint32_t commodity) {
  SAlarmGroupInfo group;
  group.GroupIndex = index;
  group.CommodityID = commodity;
  group.AlarmIndexes = {9, 3, 7};
  return group;
}

// One export called with fixed arguments; `call` is what the data handler must record.
struct SAlarmCase {
  const char* name;
  std::function<int()> run;
  const char* call;
  int withoutHandler;
};

std::vector<SAlarmCase> AlarmCases(HWND window) {
  return {
      {"AddAlarmGroup", [] { return AddAlarmGroup(41, SampleGroup(41, 5)); }, "addalarmgroup 41", 0},
      {"RemoveAlarmGroup", [] { return RemoveAlarmGroup(42); }, "removealarmgroup 42", 0},
      {"AddAlarmCommodityID", [] { return AddAlarmCommodityID(9999, SampleAlarm(9999, 5)); }, "addalarm 9999", 0},
      {"UpdateAlarmCommodityID",
       [] { return UpdateAlarmCommodityID({{1, SampleAlarm(1, 5)}, {2, SampleAlarm(2, 6)}}); }, "updatealarms 2", 0},
      {"RemoveAlarmCommodityID", [] { return RemoveAlarmCommodityID(0); }, "removealarm 0", 0},
      {"RegisterAlarmTriggerNotify", [window] { return RegisterAlarmTriggerNotify(window); }, "registeralarm", 0},
      {"UnregisterAlarmTriggerNotify", [window] { return UnregisterAlarmTriggerNotify(window); }, "unregisteralarm",
       0},
      {"GetAlarmGroupInfo",
       [] {
         SAlarmGroupMap groups;
         SAlarmGroupOrder order;
         return GetAlarmGroupInfo(groups, order);
       },
       "getalarmgroups", 0},
      {"GetRegisterAlarmStockState",
       [] {
         SAlarmCommodityMap alarms;
         return GetRegisterAlarmStockState(alarms);
       },
       "getalarmstate", 0},
      {"GetRegisterAlarmInfo",
       [] {
         SAlarmCommodityInfo alarm;
         return GetRegisterAlarmInfo(77, alarm);
       },
       "getalarm 77", 0},
      {"AlarmStockMediaChange", [] { return AlarmStockMediaChange(); }, "alarmmedia", 0},
      {"GenerateAlarmGroupIndex", [] { return GenerateAlarmGroupIndex(); }, "genalarmgroup", -1},
      {"GenerateAlarmIndex", [] { return GenerateAlarmIndex(); }, "genalarm", -1},
      {"SaveAlarmToFile", [] { return SaveAlarmToFile(); }, "savealarms", 0},
  };
}

void ExpectSentinelError(const char* name) {
  const char* text = nullptr;
  EXPECT_EQ(GetMDLibLastError(&text), kSentinelError) << name;
  EXPECT_STREQ(text, "sentinel") << name;
}

class AlertExports : public MDLibFixture {
 protected:
  void SetUp() override {
    MDLibFixture::SetUp();
    ASSERT_TRUE(m_window.CreateTop());
    SetMDLibLastError(kSentinelError, "sentinel");
  }
  void TearDown() override {
    m_window.DestroyWindow();
    MDLibFixture::TearDown();
  }
  CRecordingWnd m_window;
};

// Each export reaches the handler once with its arguments and hands back whatever it answers,
// failure and odd values included.
TEST_F(AlertExports, ForwardsEveryOperationAndReturnsTheHandlersResult) {
  for (int answer : {1, 0, 4321}) {
    Handler().alarmResult = answer;
    for (const SAlarmCase& c : AlarmCases(m_window.GetSafeHwnd())) {
      Handler().calls.clear();
      EXPECT_EQ(c.run(), answer) << c.name;
      EXPECT_EQ(Handler().calls, std::vector<std::string>{c.call}) << c.name;
      ExpectSentinelError(c.name);
    }
  }
}

TEST_F(AlertExports, HandsRecordsAndWindowThroughUnchanged) {
  const SAlarmGroupInfo group = SampleGroup(41, 0x20005u);
  ASSERT_EQ(AddAlarmGroup(41, group), 1);
  EXPECT_EQ(Handler().alarmGroup, group);

  const SAlarmCommodityInfo alarm = SampleAlarm(17, 0x30005u);
  ASSERT_EQ(AddAlarmCommodityID(17, alarm), 1);
  EXPECT_EQ(Handler().alarmInfo, alarm);
  EXPECT_EQ(Handler().alarmInfo.Remark, "停損 585.5");

  SAlarmCommodityMap set{{1, SampleAlarm(1, 5)}, {2, SampleAlarm(2, 0xFFFFFFFFu)}};
  ASSERT_EQ(UpdateAlarmCommodityID(set), 1);
  EXPECT_EQ(Handler().alarmSet, set);

  ASSERT_EQ(RegisterAlarmTriggerNotify(m_window.GetSafeHwnd()), 1);
  EXPECT_EQ(Handler().alarmWindow, m_window.GetSafeHwnd());
  ASSERT_EQ(UnregisterAlarmTriggerNotify(nullptr), 1);
  EXPECT_EQ(Handler().alarmWindow, nullptr);
}

TEST_F(AlertExports, QueriesFillTheCallersContainersFromTheHandler) {
  Handler().alarmGroups = {{41, SampleGroup(41, 5)}, {8, SampleGroup(8, 6)}};
  Handler().alarmGroupOrder = {8, 41};
  Handler().alarmSet = {{3, SampleAlarm(3, 5)}};
  Handler().alarmInfo = SampleAlarm(77, 9);

  SAlarmGroupMap groups{{1, SampleGroup(1, 1)}};
  SAlarmGroupOrder order{1};
  ASSERT_EQ(GetAlarmGroupInfo(groups, order), 1);
  EXPECT_EQ(groups, Handler().alarmGroups);
  EXPECT_EQ(order, (SAlarmGroupOrder{8, 41}));

  SAlarmCommodityMap alarms;
  ASSERT_EQ(GetRegisterAlarmStockState(alarms), 1);
  EXPECT_EQ(alarms, Handler().alarmSet);

  SAlarmCommodityInfo info;
  ASSERT_EQ(GetRegisterAlarmInfo(77, info), 1);
  EXPECT_EQ(info, SampleAlarm(77, 9));
  ExpectSentinelError("queries");
}

TEST_F(AlertExports, UsageReportReachesTheHandlerInOrder) {
  SendWriteAPInfo("KX01", 3, -1, "2.1.0", "user01", "");
  SendWriteAPInfo(nullptr, 0, 2147483647, "d", nullptr, "f");
  EXPECT_EQ(Handler().calls,
            (std::vector<std::string>{"apinfo KX01|3|-1|2.1.0|user01|", "apinfo <null>|0|2147483647|d|<null>|f"}));
  ExpectSentinelError("SendWriteAPInfo");
}

TEST_F(AlertExports, ConnectionCountersComeFromTheHandlerInSixtyFourBits) {
  EXPECT_EQ(IsPushConnected(), 0);
  Handler().received = 0x123456789ull;
  Handler().sent = 0x200000001ull;
  Handler().connected = 1;
  EXPECT_EQ(GetNetworkFlowReceiveInBytes(), 0x123456789ull);
  EXPECT_EQ(GetNetworkFlowSendInBytes(), 0x200000001ull);
  EXPECT_EQ(IsPushConnected(), 1);
  ExpectSentinelError("counters");
}

// No data handler can be made: every export fails quietly and leaves the caller's data alone.
class AlertExportsWithoutHandler : public MDLibFixture {
 protected:
  void SetUp() override {
    startLibrary = false;
    MDLibFixture::SetUp();
    SetMDLibDataHandlerFactory(nullptr);
    SetMDLibLastError(kSentinelError, "sentinel");
  }
};

TEST_F(AlertExportsWithoutHandler, ReturnsFailureAndLeavesOutputsAlone) {
  for (const SAlarmCase& c : AlarmCases(nullptr)) {
    EXPECT_EQ(c.run(), c.withoutHandler) << c.name;
    ExpectSentinelError(c.name);
  }
  SAlarmGroupMap groups{{1, SampleGroup(1, 1)}};
  SAlarmGroupOrder order{1};
  EXPECT_EQ(GetAlarmGroupInfo(groups, order), 0);
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_EQ(order, SAlarmGroupOrder{1});
  SAlarmCommodityInfo info = SampleAlarm(5, 5);
  EXPECT_EQ(GetRegisterAlarmInfo(5, info), 0);
  EXPECT_EQ(info, SampleAlarm(5, 5));

  SendWriteAPInfo("KX01", 1, 2, "d", "e", "f");
  ExpectSentinelError("SendWriteAPInfo");
  EXPECT_EQ(GetNetworkFlowReceiveInBytes(), 0u);
  EXPECT_EQ(GetNetworkFlowSendInBytes(), 0u);
  EXPECT_EQ(IsPushConnected(), 0);
  EXPECT_EQ(GetMDLibDataHandler(), nullptr);
  EXPECT_EQ(CFakeDataHandler::s_last, nullptr);
}

}  // namespace
