// The price-alert service over its side session against the quote-server peer on loopback: the
// lines the peer receives, withdrawals and updates, "AlarmSetting.ini" read and written, alerts
// loaded while the server is away, the sounds of a fired alert, and the decoder's lookups.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CGlobalSetting.h"
#include "CMessageData.h"
#include "CSoundMgr.h"
#include "CVeskMsgRepository.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "HeldClosedPort.h"
#include "LocalPythonServer.h"
#include "LoginInfo.h"
#include "MDLibTestSupport.h"
#include "PSC/PSCAlarmDataHandler.h"
#include "PSC/PSCNotifyWnd.h"
#include "PSCPeerCaseSupport.h"
#include "PSCProfileTestSupport.h"
#include "VeskDataLibLog.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "platform/TestUi.h"

namespace {

class CAlarmFrameCount : public PSC::IPSCFrameQueue {
 public:
  int EnqueuePushFrame(const PSC::SPushFrameHeader&, const BYTE*) override {
    ++frames;
    return 1;
  }
  std::atomic<int> frames{0};
};

class CAlarmSinkOwner : public PSC::IPSCSinkOwner {
 public:
  void RaiseEvent(int, LONG) override {}
  int PSCReconnect(int) override { return 0; }
  void SendKeepAliveRequest() override {}
  BOOL IsLibraryStarted() override { return TRUE; }
};

class PSCAlarmTest : public MDLibFixture {
 protected:
  static constexpr const char* kUser = "alarm-user";
  static constexpr const char* kPassword = "Alarm-51d2-secret";

  void SetUp() override {
    MDLibFixture::SetUp();
    VeskTest::UseTaipeiTime();
    clock = std::make_unique<Platform::VirtualClock>(1765934400000LL);  // 2025-12-17 09:20 in Taipei
    std::filesystem::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U1"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
    VeskConfig::GetPrivateConfigFilePath(alarmFile, "AlarmSetting.ini");
    PSCTest::OpenTestLog(PathIn("MDLib.log"));
    ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port"),
                                    {"--user", kUser, "--password", kPassword, "--side-sessions"}));
    PointAt(peer.Port());
    VeskConfig::CGlobalSettingTestLoader::EnablePSCAllSpeed(TRUE);
    VeskConfig::SetLoginCalvenorInfo(kUser, kPassword);
    stock = Add(eMarketTSE, "1234")->GetCommodityID();
    other = Add(eMarketTSE, "2330")->GetCommodityID();
  }
  void TearDown() override {
    alarms.reset();
    clock.reset();
    PSCTest::CloseTestLog();
    VeskConfig::CGlobalSettingTestLoader::SetPSCServerAddress("");
    VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(0);
    MDLibFixture::TearDown();
  }
  static void PointAt(int port) {
    VeskConfig::CGlobalSettingTestLoader::SetPSCServerAddress("127.0.0.1");
    VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(static_cast<unsigned>(port));
  }
  void Make() {
    alarms = std::make_unique<PSC::CPSCAlarmDataHandler>(&owner, &queue, 1u << 20);
    ASSERT_EQ(alarms->Initialize(), 1);
    alarms->SetReconnectSettings(500, 0);  // 2000 ms
  }
  std::vector<std::string> Requests() { return peer.Control("requests"); }
  bool WaitForRequests(size_t count) {
    return Platform::PumpUntil([&] { return Requests().size() >= count; }, 5000);
  }
  int SideLogins() { return std::atoi(peer.Control("side-connections").at(0).c_str()); }
  SAlarmCommodityInfo Alarm(int32_t index, uint32_t commodity, int32_t kinds, int32_t value = 0, int32_t dot = 0,
                            int32_t group = 1) {
    return {.GroupIndex = group, .AlarmIndex = index, .CommodityID = commodity, .RegistType = kinds,
            .AlarmValue = value, .Dot = dot};
  }
  // A registration the server accepted, as the decoder stores it: a type-5 message "RID,index".
  void Accept(int rid, int alarmIndex) {
    CMessageData message;
    const std::string text = std::to_string(rid) + "," + std::to_string(alarmIndex);
    message.SetTitle(text.c_str(), static_cast<int>(text.size()));
    const int at = CVeskDataHolder::Instance()->GetMsgRepository()->AddMessage(1, 5, &message);
    ASSERT_GE(at, 0);
    ASSERT_EQ(alarms->OnMessageIn(5 << 16 | 1, at), 1);
  }

  std::unique_ptr<Platform::VirtualClock> clock;
  LocalPythonServer peer;
  CAlarmFrameCount queue;
  CAlarmSinkOwner owner;
  std::unique_ptr<PSC::CPSCAlarmDataHandler> alarms;
  CString alarmFile;
  uint32_t stock = 0, other = 0;
};

// The lines as the peer receives them, one case per kind (and a two-kind alert).
TEST_F(PSCAlarmTest, RegistrationLinesAsThePeerReceivesThem) {
  Make();
  struct SCase {
    int32_t index;
    int32_t kinds;
    int32_t value;
    int32_t dot;
    std::vector<std::string> lines;
  } const cases[] = {
      {17, 0x0001, 0, 0,
       {"sendQUERY:230*1*addPriceAlert?GoodId=1234&SetCondition=0&SetPrice=CeilingPrice&DelNotify=false&UserDefine=17"}},
      {18, 0x0201, 500, 0,
       {"sendQUERY:230*1*addPriceAlert?GoodId=1234&SetCondition=0&SetPrice=CeilingPrice&DelNotify=true&UserDefine=18",
        "sendQUERY:230*1*addQuantityAlert?GoodId=1234&SetCondition=0&SetQuantity=500&DelNotify=true&UserDefine=18"}},
      {19, 0x0002, 0, 0,
       {"sendQUERY:230*1*addPriceAlert?GoodId=1234&SetCondition=1&SetPrice=FloorPrice&DelNotify=false&UserDefine=19"}},
      {20, 0x0004, 0, 0, {"sendQUERY:230*1*addAlertInfo?GoodId=1234&AlertType=9&DelNotify=false&UserDefine=20"}},
      {21, 0x0080, 0, 0, {"sendQUERY:230*1*addAlertInfo?GoodId=1234&AlertType=8&DelNotify=false&UserDefine=21"}},
      {22, 0x0100, 250, 0,
       {"sendQUERY:230*1*addQuantityAlert?GoodId=1234&AlertType=13&SetCondition=0&SetQuantity=250&DelNotify=false&"
        "UserDefine=22"}},
      {23, 0x0400, 12340, 2,
       {"sendQUERY:230*1*addPriceAlert?GoodId=1234&SetPrice=123.4&SetCondition=0&DelNotify=false&UserDefine=23"}},
      {24, 0x0800, 995, 1,
       {"sendQUERY:230*1*addPriceAlert?GoodId=1234&SetPrice=99.5&SetCondition=1&DelNotify=false&UserDefine=24"}},
      {25, 0x1000, 0, 0,
       {"sendQUERY:230*1*addPriceAlert?GoodId=1234&SetCondition=0&SetPrice=RefPrice&DelNotify=false&UserDefine=25"}},
      {26, 0x2000, 5, 0,
       {"sendQUERY:230*1*addPriceAlert?GoodId=1234&SetPrice=5%&SetCondition=0&DelNotify=false&UserDefine=26"}},
      {27, 0x4000, 7, 0,
       {"sendQUERY:230*1*addPriceAlert?GoodId=1234&SetPrice=-7%&SetCondition=1&DelNotify=false&UserDefine=27"}},
  };
  std::vector<std::string> expected{"addSUBSCRIBE:230*0"};  // sent once the session is up
  for (const SCase& c : cases) {
    ASSERT_EQ(alarms->AddAlarmCommodityID(c.index, Alarm(c.index, stock, c.kinds, c.value, c.dot)), 1) << c.index;
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  }
  ASSERT_TRUE(WaitForRequests(expected.size()));
  EXPECT_EQ(Requests(), expected);
  EXPECT_EQ(SideLogins(), 1);
  // The peer accepted each line with a sequence number; the service keeps the commodity's trigger.
  EXPECT_EQ(peer.Control("requests-alerts").size(), expected.size() - 1);
  EXPECT_EQ(alarms->GetAlarmCommodities(), (std::set<uint32_t>{stock}));
  // The keep-alive check goes out on the check timer.
  Platform::AdvanceClockAndPump(*clock, PSC::CPSCAlarmDataHandler::kCheckPeriodMs);
  ASSERT_TRUE(WaitForRequests(expected.size() + 1));
  EXPECT_EQ(Requests().back(), "sendQUERY:254*230*Check");
}

TEST_F(PSCAlarmTest, AddingRemovingAndTheSessionFollowingTheAlerts) {
  Make();
  ASSERT_EQ(alarms->AddAlarmCommodityID(17, Alarm(17, stock, 0x0001)), 1);
  EXPECT_EQ(alarms->AddAlarmCommodityID(17, Alarm(17, other, 0x0002)), 0);  // index taken: nothing sent
  EXPECT_EQ(alarms->AddAlarmCommodityID(30, Alarm(30, other, 0)), 0);       // no kind: kept, nothing sent
  SAlarmCommodityMap state;
  alarms->GetRegisterAlarmStockState(state);
  EXPECT_EQ(state.size(), 2u);
  EXPECT_EQ(state.at(17).CommodityID, stock);
  ASSERT_TRUE(WaitForRequests(2));
  Accept(7001, 17);
  EXPECT_EQ(alarms->FindAlarmIndexByRid(7001), 17);
  // Withdrawn before the server accepted it: no line.
  EXPECT_EQ(alarms->RemoveAlarmCommodityID(30), 1);
  EXPECT_EQ(alarms->IsConnected(), 1);
  // The last one goes with its sequence number, and the session closes.
  EXPECT_EQ(alarms->RemoveAlarmCommodityID(17), 1);
  EXPECT_EQ(alarms->IsConnected(), 0);
  EXPECT_EQ(alarms->FindAlarmIndexByRid(7001), -1);
  ASSERT_TRUE(WaitForRequests(3));
  EXPECT_EQ(Requests().back(), "sendQUERY:230*2*SeqNo=7001");
  // The next alert connects again.
  ASSERT_EQ(alarms->AddAlarmCommodityID(40, Alarm(40, other, 0x0040)), 1);
  ASSERT_TRUE(WaitForRequests(5));
  EXPECT_EQ(SideLogins(), 2);
  EXPECT_EQ(Requests().back(), "sendQUERY:230*1*addAlertInfo?GoodId=2330&AlertType=7&DelNotify=false&UserDefine=40");
  // Groups: one index once; removing keeps the alerts.
  SAlarmGroupInfo group;
  group.GroupIndex = 5;
  EXPECT_EQ(alarms->AddAlarmGroup(5, group), 1);
  EXPECT_EQ(alarms->AddAlarmGroup(5, group), 0);
  EXPECT_EQ(alarms->RemoveAlarmGroup(5), 1);
  EXPECT_EQ(alarms->RemoveAlarmGroup(5), 0);
  alarms->GetRegisterAlarmStockState(state);
  EXPECT_EQ(state.size(), 1u);
}

TEST_F(PSCAlarmTest, UpdateReregistersOnlyAChangedPriceValue) {
  Make();
  SAlarmCommodityInfo fired = Alarm(1, stock, 0x0400, 1000, 1);
  fired.IsTriggered = 1;
  ASSERT_EQ(alarms->AddAlarmCommodityID(1, fired), 1);
  ASSERT_EQ(alarms->AddAlarmCommodityID(2, Alarm(2, stock, 0x0040)), 1);
  ASSERT_EQ(alarms->AddAlarmCommodityID(3, Alarm(3, other, 0x0080)), 1);
  ASSERT_TRUE(WaitForRequests(4));
  Accept(7001, 1);
  Accept(7002, 2);
  Accept(7003, 3);
  SAlarmCommodityMap next;
  next[1] = Alarm(1, stock, 0x0400, 1050, 1);
  next[1].IsTriggered = 1;
  next[2] = Alarm(2, stock, 0x0080);  // only the kind bits differ: not taken over
  next[9] = Alarm(9, other, 0x0001);  // new
  ASSERT_EQ(alarms->UpdateAlarmCommodityID(next), 1);
  ASSERT_TRUE(WaitForRequests(8));
  const std::vector<std::string> lines = Requests();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
            (std::vector<std::string>{
                "sendQUERY:230*2*SeqNo=7001",
                "sendQUERY:230*1*addPriceAlert?GoodId=1234&SetPrice=105&SetCondition=0&DelNotify=false&UserDefine=1",
                "sendQUERY:230*2*SeqNo=7003",
                "sendQUERY:230*1*addPriceAlert?GoodId=2330&SetCondition=0&SetPrice=CeilingPrice&DelNotify=false&"
                "UserDefine=9"}));
  SAlarmCommodityMap after;
  alarms->GetRegisterAlarmStockState(after);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after.at(1).AlarmValue, 1050);
  EXPECT_EQ(after.at(1).IsTriggered, 0);
  EXPECT_EQ(after.at(2).RegistType, 0x0040);
  EXPECT_EQ(alarms->FindAlarmIndexByRid(7002), 2);
}

// Two alerts of one group, an alert of another: all are written back and read again.
TEST_F(PSCAlarmTest, EveryAlertOfAGroupIsSavedAndReadBack) {
  Make();
  ASSERT_TRUE(alarms->Start());
  SAlarmGroupInfo first{11, stock, {1, 2}}, second{12, other, {3}};
  ASSERT_EQ(alarms->AddAlarmGroup(12, second), 1);
  ASSERT_EQ(alarms->AddAlarmGroup(11, first), 1);
  SAlarmCommodityInfo withOrder = Alarm(1, stock, 0x0400, 12340, 2, 11);
  withOrder.Remark = "watch it";
  withOrder.IsTradable = 1;
  withOrder.Volume = 3;
  withOrder.Price = -1;
  withOrder.BSSide = 2;
  ASSERT_EQ(alarms->AddAlarmCommodityID(1, withOrder), 1);
  ASSERT_EQ(alarms->AddAlarmCommodityID(2, Alarm(2, stock, 0x0100, 50, 0, 11)), 1);
  ASSERT_EQ(alarms->AddAlarmCommodityID(3, Alarm(3, other, 0x0001, 0, 0, 12)), 1);
  EXPECT_EQ(alarms->SaveAlarmToFile(), 0);
  CVeskSetting saved;
  ASSERT_TRUE(saved.LoadFile(alarmFile));
  EXPECT_STREQ(saved.QueryString("Timestamp", "Timestamp", ""), "20251217");
  EXPECT_EQ(saved.QueryInteger("Timestamp", "AlarmCount", 0), 2);
  EXPECT_EQ(saved.QueryInteger("3", "_AlarmPos", -1), 0);
  EXPECT_EQ(saved.QueryInteger("1", "_AlarmPos", -1), 1);
  EXPECT_EQ(saved.QueryInteger("2", "_AlarmPos", -1), 1);  // the second alert of the group is kept
  EXPECT_STREQ(saved.QueryString("1", "OrderData_Remark", ""), "watch it");
  EXPECT_STREQ(saved.QueryString("1", "OrderData_Price", ""), "-1");

  // Stop withdraws every saved alert from the server and leaves the file as it was.
  const std::string written = VeskTest::ReadFile(static_cast<const char*>(alarmFile));
  ASSERT_TRUE(WaitForRequests(4));
  Accept(7001, 1);
  Accept(7002, 2);
  Accept(7003, 3);
  EXPECT_EQ(alarms->Stop(), 1);
  SAlarmCommodityMap state;
  alarms->GetRegisterAlarmStockState(state);
  EXPECT_TRUE(state.empty());
  ASSERT_TRUE(WaitForRequests(7));
  const std::vector<std::string> lines = Requests();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
            (std::vector<std::string>{"sendQUERY:230*2*SeqNo=7003", "sendQUERY:230*2*SeqNo=7001",
                                      "sendQUERY:230*2*SeqNo=7002"}));
  EXPECT_TRUE(alarms->GetAlarmCommodities().empty());
  EXPECT_EQ(VeskTest::ReadFile(static_cast<const char*>(alarmFile)), written);

  // A fresh service reads all three, in their groups and places.
  alarms.reset();
  Make();
  ASSERT_TRUE(alarms->Start());
  SAlarmGroupMap groups;
  SAlarmGroupOrder order;
  alarms->GetAlarmGroupInfo(groups, order);
  EXPECT_EQ(order, (SAlarmGroupOrder{12, 11}));
  EXPECT_EQ(groups.at(11).AlarmIndexes, (std::deque<int32_t>{1, 2}));
  SAlarmCommodityInfo read;
  ASSERT_EQ(alarms->GetRegisterAlarmInfo(1, read), 1);
  EXPECT_EQ(read.AlarmValue, 12340);
  EXPECT_EQ(read.Dot, 2);
  EXPECT_EQ(read.Remark, "watch it");
  EXPECT_EQ(read.IsTradable, 1);  // written today
  EXPECT_EQ(read.IsOpenOrderModule, 1);
  EXPECT_EQ(read.Volume, 3);
  EXPECT_EQ(read.Price, -1);
  EXPECT_EQ(read.BSSide, 2);
  ASSERT_EQ(alarms->GetRegisterAlarmInfo(2, read), 1);
  EXPECT_EQ(read.AlarmValue, 50);
}

TEST_F(PSCAlarmTest, AnOlderFileAndMissingGroupIndexes) {
  Make();
  VeskTest::WriteFile(static_cast<const char*>(alarmFile),
                      "[Timestamp]\nTimestamp=20251216\nAlarmCount=2000000000\n"
                      "[5]\nSymbol=1234\nRegistType=1\nOrderData_IsTradable=1\nOrderData_Volume=12\n"
                      "[6]\nSymbol=2330\nRegistType=64\nGroupIndex=-1\n"
                      "[7]\nSymbol=9999\nRegistType=1\n");
  ASSERT_TRUE(alarms->Start());
  SAlarmCommodityMap state;
  alarms->GetRegisterAlarmStockState(state);
  ASSERT_EQ(state.size(), 2u);  // the unknown symbol is skipped
  EXPECT_EQ(state.at(5).IsTradable, 0);  // an earlier day's order flag is not kept
  EXPECT_EQ(state.at(5).Volume, 12);
  SAlarmGroupMap groups;
  SAlarmGroupOrder order;
  alarms->GetAlarmGroupInfo(groups, order);
  // Generated group indexes are never 0, so both groups keep their place.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_NE(order[0], 0);
  EXPECT_NE(order[1], 0);
  EXPECT_NE(order[0], order[1]);
  EXPECT_EQ(groups.at(order[0]).AlarmIndexes, (std::deque<int32_t>{5}));
  for (int i = 0; i < 50; ++i) {
    clock->Advance(997);
    const int index = alarms->GenerateAlarmGroupIndex();
    EXPECT_GT(index, 0);
    EXPECT_LT(index, 10000);
    EXPECT_FALSE(groups.count(index));
  }
  // A file that cannot be read makes Start fail.
  auto broken = std::make_unique<PSC::CPSCAlarmDataHandler>(&owner, &queue, 1u << 20);
  std::filesystem::remove(static_cast<const char*>(alarmFile));
  std::filesystem::create_directory(static_cast<const char*>(alarmFile));
  EXPECT_FALSE(broken->Start());
  EXPECT_EQ(broken->IsStarted(), 0);
}

// The server away at start: the alerts are kept, saved again, and registered once it is back.
TEST_F(PSCAlarmTest, AlertsLoadedWhileTheServerIsAwayAreKeptAndRegisteredLater) {
  const VeskTest::HeldClosedPort dead;
  ASSERT_NE(dead.Port(), 0);
  PointAt(dead.Port());
  VeskTest::WriteFile(static_cast<const char*>(alarmFile),
                      "[Timestamp]\nTimestamp=20251217\nAlarmCount=1\n"
                      "[5]\n_AlarmPos=0\nGroupIndex=3\nSymbol=1234\nRegistType=1\n"
                      "[6]\n_AlarmPos=0\nGroupIndex=3\nSymbol=1234\nRegistType=2\n");
  Make();
  ASSERT_TRUE(alarms->Start());
  SAlarmCommodityMap state;
  alarms->GetRegisterAlarmStockState(state);
  EXPECT_EQ(state.size(), 2u);
  EXPECT_TRUE(alarms->IsReconnectPending());
  ASSERT_EQ(alarms->SaveAlarmToFile(), 0);
  CVeskSetting saved;
  ASSERT_TRUE(saved.LoadFile(alarmFile));
  EXPECT_STREQ(saved.QueryString("5", "Symbol", ""), "1234");
  EXPECT_STREQ(saved.QueryString("6", "Symbol", ""), "1234");
  // The server is back: the reconnect registers both.
  PointAt(peer.Port());
  Platform::AdvanceClockAndPump(*clock, 2000);
  ASSERT_TRUE(WaitForRequests(3));
  EXPECT_EQ(Requests(), (std::vector<std::string>{
                            "addSUBSCRIBE:230*0",
                            "sendQUERY:230*1*addPriceAlert?GoodId=1234&SetCondition=0&SetPrice=CeilingPrice&"
                            "DelNotify=false&UserDefine=5",
                            "sendQUERY:230*1*addPriceAlert?GoodId=1234&SetCondition=1&SetPrice=FloorPrice&"
                            "DelNotify=false&UserDefine=6"}));
  EXPECT_FALSE(alarms->IsReconnectPending());
}

TEST_F(PSCAlarmTest, AFiredAlertSoundsTheWarningAndTheChosenWave) {
  const std::string wave = "RIFF....WAVEfmt made-up wave";
  VeskTest::WriteFile(PathIn("alarm.WAV"), wave);
  CString soundFile;
  VeskConfig::GetPrivateConfigFilePath(soundFile, "Sound.ini");
  VeskTest::WriteFile(static_cast<const char*>(soundFile),
                      "[AlarmStock]\nPlay=1\nPath=" + PathIn("alarm.WAV") + "\n");
  Make();
  EXPECT_EQ(alarms->GetWavePath(), CString(PathIn("alarm.WAV").c_str()));
  EXPECT_EQ(alarms->GetPlayWave(), 1);
  VeskUtility::CSoundMgr& sounds = VeskUtility::CSoundMgr::Instance();
  const int flag = sounds.GetSoundFlag(), method = sounds.GetSoundMethod();
  sounds.SetSoundFlag(1 << VeskUtility::CSoundMgr::enSoundWarning);
  sounds.SetSoundMethod(1);  // beep
  Platform::ClearPlayedSounds();
  CMessageData fired;
  const std::string title = "17," + std::to_string(stock) + ",1,desc,,1234        \n成交12.5";
  fired.SetTitle(title.c_str(), static_cast<int>(title.size()));
  const int at = CVeskDataHolder::Instance()->GetMsgRepository()->AddMessage(1, 4, &fired);
  ASSERT_GE(at, 0);
  EXPECT_EQ(alarms->OnMessageIn(4 << 16 | 1, at), 1);
  EXPECT_EQ(alarms->OnMessageIn(7 << 16 | 1, at), 0);
  ASSERT_TRUE(Platform::PumpUntil([] { return Platform::GetPlayedSounds().size() >= 2; }));
  bool beep = false, played = false;
  for (const Platform::PlayedSound& s : Platform::GetPlayedSounds()) {
    beep = beep || (s.kind == Platform::PlayedSound::Beep && s.frequency == 1500 && s.duration == 500);
    played = played || (s.kind == Platform::PlayedSound::Wave && s.wave == wave);
  }
  EXPECT_TRUE(beep);
  EXPECT_TRUE(played);
  sounds.SetSoundFlag(flag);
  sounds.SetSoundMethod(method);
  // A path that is no wave file falls back to the public notify sound.
  VeskTest::WriteFile(static_cast<const char*>(soundFile), "[AlarmStock]\nPath=" + PathIn("alarm.txt") + "\n");
  alarms->AlarmStockMediaChange();
  CString fallback;
  VeskConfig::GetPublicConfigFilePath(fallback, "Media\\notify.wav");
  EXPECT_EQ(alarms->GetWavePath(), fallback);
}

// The decoder's lookups from another thread while the UI thread changes the tables.
TEST_F(PSCAlarmTest, LookupsFromTheDecodingThreadSeeWholeEntries) {
  Make();
  ASSERT_EQ(alarms->AddAlarmCommodityID(1, Alarm(1, stock, 0x0001)), 1);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread decoder([&] {
    while (!done) {
      for (int index = 1; index < 64; ++index) {
        SAlarmCommodityInfo alarm;
        if (alarms->GetRegisterAlarmInfo(index, alarm) && alarm.AlarmIndex != index) ++torn;
        const int found = alarms->FindAlarmIndexByRid(7000 + index);
        if (found != -1 && found != index) ++torn;
      }
    }
  });
  for (int round = 0; round < 20; ++round) {
    for (int index = 2; index < 64; ++index) {
      ASSERT_EQ(alarms->AddAlarmCommodityID(index, Alarm(index, other, 0)), 0);
      Accept(7000 + index, index);
    }
    for (int index = 2; index < 64; ++index) alarms->RemoveAlarmCommodityID(index);
  }
  done = true;
  decoder.join();
  EXPECT_EQ(torn.load(), 0);
}

}  // namespace

namespace {

// The server closes the alert session: every alert is registered anew on a new session, and the
// old sequence numbers are forgotten.
TEST_F(PSCAlarmTest, ADroppedSessionRegistersEveryAlertAgain) {
  Make();
  ASSERT_EQ(alarms->AddAlarmCommodityID(3, Alarm(3, stock, 0x0002)), 1);
  ASSERT_EQ(alarms->AddAlarmCommodityID(4, Alarm(4, other, 0x1000)), 1);
  ASSERT_TRUE(WaitForRequests(3));
  Accept(7001, 3);
  ASSERT_EQ(peer.Control("drop-side").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return alarms->IsReconnectPending() != FALSE; }));
  Platform::AdvanceClockAndPump(*clock, 2000);
  ASSERT_TRUE(WaitForRequests(6));
  EXPECT_EQ(SideLogins(), 2);
  const std::vector<std::string> lines = Requests();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
            (std::vector<std::string>{
                "addSUBSCRIBE:230*0",
                "sendQUERY:230*1*addPriceAlert?GoodId=1234&SetCondition=1&SetPrice=FloorPrice&DelNotify=false&"
                "UserDefine=3",
                "sendQUERY:230*1*addPriceAlert?GoodId=2330&SetCondition=0&SetPrice=RefPrice&DelNotify=false&"
                "UserDefine=4"}));
  EXPECT_EQ(alarms->FindAlarmIndexByRid(7001), -1);
  EXPECT_FALSE(alarms->IsReconnectPending());
}

TEST_F(PSCAlarmTest, GeneratedIndexesAreFreeAndAGroupIndexIsNeverZero) {
  Make();
  // The tick count at which the first candidate would be 0.
  clock->Advance((9999 - ::GetTickCount() % 10000 + 10000) % 10000);
  EXPECT_EQ(alarms->GenerateAlarmGroupIndex(), 1);
  SAlarmGroupInfo group;
  ASSERT_EQ(alarms->AddAlarmGroup(1, group), 1);
  ASSERT_EQ(alarms->AddAlarmGroup(2, group), 1);
  // Two groups: the candidate is tick + 3, taken or zero ones are skipped.
  clock->Advance(10000 - 2);
  EXPECT_EQ(alarms->GenerateAlarmGroupIndex(), 3);
  ASSERT_EQ(alarms->AddAlarmCommodityID(10, Alarm(10, stock, 0)), 0);  // stored without a kind
  const int index = alarms->GenerateAlarmIndex();
  EXPECT_GE(index, 0);
  EXPECT_LT(index, 10000);
  EXPECT_NE(index, 10);
}

}  // namespace
