// Price alerts over the running quote-server session: the library's alert functions reach the
// alert side session, the server's acceptance comes back through channel 230 and the message
// store, a fired alert reaches the windows that follow alert messages, and stopping the library
// withdraws the alerts from the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PSC/PSCAlarmDataHandler.h"
#include "PSCSessionTestSupport.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"

namespace {

class PSCSessionAlarm : public PSCSessionFixture {
 protected:
  void TearDown() override {
    alerts.DestroyWindow();
    PSCSessionFixture::TearDown();
  }
  std::vector<std::string> AlarmLines() {
    std::vector<std::string> lines;
    for (const std::string& line : Requests())
      if (line.find("230") != std::string::npos) lines.push_back(line);
    return lines;
  }
  CRecordingWnd alerts;
};

TEST_F(PSCSessionAlarm, AcceptedFiredAndWithdrawnThroughTheSession) {
  ASSERT_TRUE(StartLibrary());
  ASSERT_NE(Session().GetAlarmSession(), nullptr);
  ASSERT_TRUE(alerts.CreateTop());
  ASSERT_EQ(VeskDataLib::RegisterMsgType(alerts.GetSafeHwnd(), 1, 4), 1);
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol("1101");
  ASSERT_NE(id, 0xFFFFFFFFu);
  const int group = VeskDataLib::GenerateAlarmGroupIndex();
  const int index = VeskDataLib::GenerateAlarmIndex();
  ASSERT_GT(group, 0);
  ASSERT_GE(index, 0);
  SAlarmGroupInfo info{group, id, {index}};
  ASSERT_EQ(VeskDataLib::AddAlarmGroup(group, info), 1);
  SAlarmCommodityInfo alarm;
  alarm.GroupIndex = group;
  alarm.AlarmIndex = index;
  alarm.CommodityID = id;
  alarm.RegistType = 0x0040;
  alarm.Remark = "note";
  ASSERT_EQ(VeskDataLib::AddAlarmCommodityID(index, alarm), 1);
  // The server's acceptance (channel 230, message 1) gives the alert its sequence number.
  ASSERT_TRUE(Platform::PumpUntil([&] { return Session().GetAlarmIndexByRid(7001) == index; }));
  EXPECT_EQ(AlarmLines(), (std::vector<std::string>{"addSUBSCRIBE:230*0",
                                                    "sendQUERY:230*1*addAlertInfo?GoodId=1101&AlertType=7&"
                                                    "DelNotify=false&UserDefine=" +
                                                        std::to_string(index)}));
  // A fired alert (kind 7: a new high) reaches the window as a message of kind 1, type 4.
  ASSERT_EQ(peer.Control("alert-fire 7001 7 0 1101").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return alerts.Count(WM_VESK_MSG_IN) == 1; }));
  EXPECT_EQ(alerts.calls.back().wParam, static_cast<WPARAM>(4 << 16 | 1));
  SAlarmCommodityInfo read;
  EXPECT_EQ(VeskDataLib::GetRegisterAlarmInfo(index, read), 1);
  EXPECT_EQ(read.Remark, "note");
  // Stopping the library withdraws the alert; the saved file is not touched.
  VeskDataLib::StopMDLib();
  ASSERT_TRUE(WaitForRequest("sendQUERY:230*2*SeqNo=7001"));
  EXPECT_EQ(VeskDataLib::GetRegisterAlarmInfo(index, read), 0);
}

// Acceptances cut into small pieces still arrive; a garbled one is dropped without harm.
TEST_F(PSCSessionAlarm, SplitAndGarbledAcceptances) {
  ASSERT_TRUE(StartLibrary());
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol("1101");
  SAlarmCommodityInfo alarm;
  alarm.CommodityID = id;
  alarm.RegistType = 0x0001;
  ASSERT_EQ(peer.Control("alert-mode garble").at(0), "ok");
  alarm.AlarmIndex = 31;
  ASSERT_EQ(VeskDataLib::AddAlarmCommodityID(31, alarm), 1);
  ASSERT_TRUE(WaitForRequest("sendQUERY:230*1*addPriceAlert?GoodId=1101&SetCondition=0&SetPrice=CeilingPrice&"
                             "DelNotify=false&UserDefine=31"));
  ASSERT_EQ(peer.Control("alert-mode answer").at(0), "ok");
  ASSERT_EQ(peer.Control("split 3").at(0), "ok");
  alarm.AlarmIndex = 32;
  ASSERT_EQ(VeskDataLib::AddAlarmCommodityID(32, alarm), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Session().GetAlarmIndexByRid(7002) == 32; }));
  EXPECT_EQ(Session().GetAlarmIndexByRid(7001), -1);
  SAlarmCommodityMap state;
  VeskDataLib::GetRegisterAlarmStockState(state);
  EXPECT_EQ(state.size(), 2u);
}

}  // namespace
