// Test doubles for the data library's exported interface: a quote-server data handler that
// records what the library asks of it and loads the commodities a test describes, a window that
// records the data library's messages, and a fixture that brings the library up and down.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CVeskCommodityRepository.h"
#include "IVeskDataHandler.h"
#include "QuietDataHandler.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

class CFakeDataHandler : public CQuietDataHandler {
 public:
  inline static CFakeDataHandler* s_last = nullptr;
  inline static std::function<int(CFakeDataHandler&, int)> s_onLoad;  // runs inside LoadData
  static IVeskDataHandler* Create() { return s_last = new CFakeDataHandler(); }

  ~CFakeDataHandler() override {
    if (s_last == this) s_last = nullptr;
  }
  // What is not recorded here answers as the quiet handler does.
  int LoadData(int reloadKind) override {
    loads.push_back(reloadKind);
    return s_onLoad ? s_onLoad(*this, reloadKind) : 1;
  }
  void FreeData() override { ++frees; }
  int Start() override { return startResult; }
  LONG GetPushTime() override { return pushTime; }
  int AddSubscribe(uint32_t id, VeskDataGroup::EDataGroupType group) override {
    calls.push_back("add " + std::to_string(id) + " " + std::to_string(group));
    return 1;
  }
  int CancelSubscribe(uint32_t id, VeskDataGroup::EDataGroupType group) override {
    calls.push_back("cancel " + std::to_string(id) + " " + std::to_string(group));
    return 1;
  }
  int AddSubscribeEx(uint32_t id, VeskDataGroup::EDataGroupType group, int selector) override {
    calls.push_back("addex " + std::to_string(id) + " " + std::to_string(group) + " " + std::to_string(selector));
    return 1;
  }
  int CancelSubscribeEx(uint32_t id, VeskDataGroup::EDataGroupType group, int selector) override {
    calls.push_back("cancelex " + std::to_string(id) + " " + std::to_string(group) + " " + std::to_string(selector));
    return 1;
  }
  uint64_t GetNetworkFlowReceiveInBytes() override { return received; }
  uint64_t GetNetworkFlowSendInBytes() override { return sent; }
  int IsPushConnected() override { return connected; }
  uint64_t received = 0, sent = 0;
  int connected = 0;
  void SetCommodityProperty(uint32_t id, LONG value, ECommodityProperty property) override {
    calls.push_back("property " + std::to_string(id) + " " + std::to_string(property) + "=" + std::to_string(value));
  }
  int WarrantQueryRegistered(uint32_t id, bool group) override {
    calls.push_back(std::string(group ? "warrantgroup " : "warrantinfo ") + std::to_string(id));
    return onWarrant ? onWarrant(id, group) : 1;
  }
  std::function<int(uint32_t, bool)> onWarrant;
  // The side-session news: 0 from newsResult refuses a joining window.
  int StockNewsWindowChanged(uint32_t id, bool added) override {
    calls.push_back(std::string(added ? "newsin " : "newsout ") + std::to_string(id));
    return added ? newsResult : 1;
  }
  int StockNewsContentWindowChanged(const char* key, bool added) override {
    calls.push_back(std::string(added ? "contentin " : "contentout ") + (key ? key : ""));
    return added ? newsResult : 1;
  }
  int newsResult = 1;
  int AddMsgTypeSubscribe(int kind, int type) override {
    calls.push_back("addmsg " + std::to_string(kind) + " " + std::to_string(type));
    return 1;
  }
  int CancelMsgTypeSubscribe(int kind, int type) override {
    calls.push_back("cancelmsg " + std::to_string(kind) + " " + std::to_string(type));
    return 1;
  }

  // Alerts: each operation records its name and arguments and returns alarmResult; the queries
  // hand out the alarm* members below.
  int AddAlarmGroup(int32_t groupIndex, const SAlarmGroupInfo& group) override {
    calls.push_back("addalarmgroup " + std::to_string(groupIndex));
    alarmGroup = group;
    return alarmResult;
  }
  int RemoveAlarmGroup(int32_t groupIndex) override {
    calls.push_back("removealarmgroup " + std::to_string(groupIndex));
    return alarmResult;
  }
  int AddAlarmCommodityID(int32_t alarmIndex, const SAlarmCommodityInfo& alarm) override {
    calls.push_back("addalarm " + std::to_string(alarmIndex));
    alarmInfo = alarm;
    return alarmResult;
  }
  int UpdateAlarmCommodityID(SAlarmCommodityMap alarms) override {
    calls.push_back("updatealarms " + std::to_string(alarms.size()));
    alarmSet = std::move(alarms);
    return alarmResult;
  }
  int RemoveAlarmCommodityID(int32_t alarmIndex) override {
    calls.push_back("removealarm " + std::to_string(alarmIndex));
    return alarmResult;
  }
  int RegisterAlarmTriggerNotify(HWND window) override {
    calls.push_back("registeralarm");
    alarmWindow = window;
    return alarmResult;
  }
  int UnregisterAlarmTriggerNotify(HWND window) override {
    calls.push_back("unregisteralarm");
    alarmWindow = window;
    return alarmResult;
  }
  int GetAlarmGroupInfo(SAlarmGroupMap& groups, SAlarmGroupOrder& order) override {
    calls.push_back("getalarmgroups");
    groups = alarmGroups;
    order = alarmGroupOrder;
    return alarmResult;
  }
  int GetRegisterAlarmStockState(SAlarmCommodityMap& alarms) override {
    calls.push_back("getalarmstate");
    alarms = alarmSet;
    return alarmResult;
  }
  int GetRegisterAlarmInfo(int32_t alarmIndex, SAlarmCommodityInfo& alarm) override {
    calls.push_back("getalarm " + std::to_string(alarmIndex));
    alarm = alarmInfo;
    return alarmResult;
  }
  int AlarmStockMediaChange() override {
    calls.push_back("alarmmedia");
    return alarmResult;
  }
  int GenerateAlarmGroupIndex() override {
    calls.push_back("genalarmgroup");
    return alarmResult;
  }
  int GenerateAlarmIndex() override {
    calls.push_back("genalarm");
    return alarmResult;
  }
  int SaveAlarmToFile() override {
    calls.push_back("savealarms");
    return alarmResult;
  }
  void SendWriteAPInfo(const char* a, int32_t b, int32_t c, const char* d, const char* e, const char* f) override {
    auto text = [](const char* t) { return t ? std::string(t) : std::string("<null>"); };
    calls.push_back("apinfo " + text(a) + "|" + std::to_string(b) + "|" + std::to_string(c) + "|" + text(d) + "|" +
                    text(e) + "|" + text(f));
  }

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  std::vector<int> loads;
  std::vector<std::string> calls;
  int frees = 0;
  int startResult = 1;
  LONG pushTime = -1;
  int alarmResult = 1;
  HWND alarmWindow = nullptr;
  SAlarmGroupInfo alarmGroup;
  SAlarmCommodityInfo alarmInfo;
  SAlarmCommodityMap alarmSet;
  SAlarmGroupMap alarmGroups;
  SAlarmGroupOrder alarmGroupOrder;
};

// Records every message of the data library (0x6200 to 0x62FF); `onMessage` runs inside the handler.
class CRecordingWnd : public CWnd {
 public:
  struct SCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "recorder", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= 0x6200 && message <= 0x62FF) {
      calls.push_back({message, wParam, lParam});
      if (onMessage) onMessage(message, wParam, lParam);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int Count(UINT message) const {
    int n = 0;
    for (const auto& c : calls) n += c.message == message ? 1 : 0;
    return n;
  }
  std::vector<SCall> calls;
  std::function<void(UINT, WPARAM, LPARAM)> onMessage;
};

// An application whose main window records the data library's messages, for one test: where
// the relayed log lines and the notices go. The window is destroyed and unset at the end.
class CRecordingMainWnd {
 public:
  explicit CRecordingMainWnd(const char* appName) : app(appName) {
    EXPECT_TRUE(main.CreateTop());
    app.m_pMainWnd = &main;
  }
  ~CRecordingMainWnd() {
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
  }
  CWinApp app;
  CRecordingWnd main;
};

// The library initialised and started over the fake data handler, with commodities the test adds.
class MDLibFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    VeskDataLib::SetMDLibDataHandlerType(1);
    SetMDLibDataHandlerFactory(&CFakeDataHandler::Create);
    VeskDataLib::SetExecutingProgressCallback(nullptr, 0);
    if (startLibrary) {
      ASSERT_EQ(VeskDataLib::InitializeMDLib(), 1);
      ASSERT_EQ(VeskDataLib::StartMDLib(), 1);
    }
  }
  void TearDown() override {
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
    CFakeDataHandler::s_onLoad = nullptr;
    SetMDLibDataHandlerFactory(nullptr);
    Platform::PumpUntilIdle();
    VeskTest::TempDirTest::TearDown();
  }
  CFakeDataHandler& Handler() { return *CFakeDataHandler::s_last; }
  CVeskCommodityRepository& Repo() { return *CVeskDataHolder::Instance()->GetRepository(); }
  CVeskCommodity* Add(EMarketType type, const char* symbol, LONG dot = 2) {
    const uint32_t id = static_cast<uint32_t>(type) | (++m_serial << 16);
    CVeskCommodity* commodity = nullptr;
    EXPECT_TRUE(Repo().AddCommodity(type, id, symbol, symbol, symbol, "", dot, &commodity)) << symbol;
    return commodity;
  }

  bool startLibrary = true;
  uint32_t m_serial = 0;
};
