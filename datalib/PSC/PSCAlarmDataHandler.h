// The price-alert service: keeps the user's alerts and alert groups, registers every condition
// with the quote server's alert service (channel 230) over a side session of its own, stores them
// in "AlarmSetting.ini", learns the server's sequence number of each accepted registration and
// sounds the alarm when one fires. Owned by the quote-server session, which forwards the library's
// alert functions to it; lives on the UI thread. The decoding thread only reads the alert and
// sequence-number tables, under their lock.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "AlarmRecords.h"
#include "PSCSideSession.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace PSC {

// The EAlarmType bits.
enum EAlarmType : int32_t {
  eAlarmCeiling = 0x0001,
  eAlarmFloor = 0x0002,
  eAlarmLockedCeiling = 0x0004,
  eAlarmLockedFloor = 0x0008,
  eAlarmCeilingOpened = 0x0010,
  eAlarmFloorOpened = 0x0020,
  eAlarmNewHigh = 0x0040,
  eAlarmNewLow = 0x0080,
  eAlarmTickVolume = 0x0100,
  eAlarmTotalVolume = 0x0200,
  eAlarmPriceAbove = 0x0400,
  eAlarmPriceBelow = 0x0800,
  eAlarmAboveReference = 0x1000,
  eAlarmRisePercent = 0x2000,
  eAlarmFallPercent = 0x4000,
};

// The lines that register one alert at the server, one per kind bit in ascending order; none
// for an empty symbol.
std::vector<CString> MakeAlarmRequestLines(const SAlarmCommodityInfo& alarm, const char* symbol);

class CPSCAlarmDataHandler : public CPSCSideSession {
 public:
  static constexpr UINT_PTR kCheckTimer = 2;
  static constexpr UINT kCheckPeriodMs = 120000;

  CPSCAlarmDataHandler(IPSCSinkOwner* owner, IPSCFrameQueue* queue, DWORD maxFrameBytes);
  ~CPSCAlarmDataHandler() override;

  // ---- life cycle (the session) ----
  int Initialize();
  bool Start();
  int Stop();
  int Finalize();
  int IsStarted() const { return m_bStarted; }

  // ---- alert settings ----
  int AddAlarmGroup(int32_t groupIndex, const SAlarmGroupInfo& group);
  int RemoveAlarmGroup(int32_t groupIndex);
  int AddAlarmCommodityID(int32_t alarmIndex, const SAlarmCommodityInfo& alarm);
  int RemoveAlarmCommodityID(int32_t alarmIndex);
  int UpdateAlarmCommodityID(SAlarmCommodityMap alarms);
  int RegisterAlarmTriggerNotify(HWND window);
  int UnregisterAlarmTriggerNotify(HWND window);
  int AlarmStockMediaChange();
  int GenerateAlarmGroupIndex() const;
  int GenerateAlarmIndex() const;
  int GetAlarmGroupInfo(SAlarmGroupMap& groups, SAlarmGroupOrder& order) const;
  int GetRegisterAlarmStockState(SAlarmCommodityMap& alarms) const;
  // Any thread (the channel-230 decoder asks it).
  int GetRegisterAlarmInfo(int32_t alarmIndex, SAlarmCommodityInfo& alarm) const;
  // Any thread: the alert index of a server sequence number; -1 when unknown.
  int FindAlarmIndexByRid(int rid) const;
  int SaveAlarmToFile();

  // ---- files ----
  bool LoadAlarmSetting(const char* path);
  // Write mode saves every alert of every group; withdraw mode removes them from the server and
  // from the service instead.
  int WriteAlarmSetting(const char* path, bool withdraw);
  bool LoadSoundSetting();
  const CString& GetWavePath() const { return m_strWavePath; }
  int GetPlayWave() const { return m_bPlayWave; }
  const std::vector<HWND>& GetTriggerWindows() const { return m_triggerWindows; }
  const std::set<uint32_t>& GetAlarmCommodities() const { return m_alarmCommodities; }

  // ---- notify window ----
  // WM_VESK_MSG_IN: wParam type << 16 | kind, lParam the message's position in the store.
  LRESULT OnMessageIn(WPARAM wParam, LPARAM lParam);
  // Timer 2: the keep-alive check of the session.
  void SendCheck();

 protected:
  bool WantsReconnect() const override;
  void OnSessionConnected() override;
  void OnSessionRestored() override;
  bool OnNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // keepOffline: an alert that cannot be registered now is kept and registered by the reconnect.
  int AddAlarm(int32_t alarmIndex, const SAlarmCommodityInfo& alarm, bool keepOffline);
  void RegisterAlarmCommodity(uint32_t commodityId);
  int SendAlarmLine(const CString& line);
  void PlayAlarmWave() const;

  int m_bStarted = 0;
  SAlarmGroupOrder m_groupOrder;
  SAlarmGroupMap m_groups;
  // The decoding thread reads these three; the UI thread writes them under the lock.
  mutable std::mutex m_tableLock;
  SAlarmCommodityMap m_alarms;
  std::map<int32_t, int32_t> m_ridByAlarm;
  std::map<int32_t, int32_t> m_alarmByRid;
  CString m_strWavePath;
  int m_bPlayWave = 0;
  std::set<uint32_t> m_alarmCommodities;
  std::vector<HWND> m_triggerWindows;
  bool m_bOfflineLoad = false;  // a load found the server unreachable: no further attempts
};

}  // namespace PSC
