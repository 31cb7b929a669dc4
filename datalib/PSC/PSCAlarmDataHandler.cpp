#include "PSC/PSCAlarmDataHandler.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "CSoundMgr.h"
#include "CVeskCommodity.h"
#include "CVeskMsgRepository.h"
#include "CVeskSetting.h"
#include "CommodityHelperContext.h"
#include "ConfigPaths.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/Sound.h"
#include "platform/Time.h"
#include "platform/WindowApi.h"

namespace PSC {

namespace {

constexpr const char* kAlarmSource = ".\\PSC\\PSCAlarmDataHandler.cpp";
constexpr const char* kAlarmFileName = "AlarmSetting.ini";
constexpr const char* kAlarmTimestamp = "Timestamp";
constexpr int kAlarmMessageKind = 1;
constexpr int kAlarmFiredType = 4;
constexpr int kAlarmAcceptedType = 5;
constexpr auto kAlarmTriggerGroup = static_cast<VeskDataGroup::EDataGroupType>(3);
constexpr size_t kAlarmMaxWaveBytes = 16u << 20;

const SSideSessionTexts kAlarmSessionTexts = {
    "PSC::CPSCAlarmDataHandler::PSCConnect", "Alarm-CPSCSyncSocket::Create failed\n",
    "Alarm-CPSCSyncSocket::Connect failed\n", "警示-傳送登入資料失敗\n",
    "PSC::CPSCAlarmDataHandler::PSCConnectCPSCCommodityFilterConnector connection failed!"};

// The command template of each kind bit, lowest bit first.
const char* const kAlarmTemplates[] = {
    "sendQUERY:230*1*addPriceAlert?GoodId=%s&SetCondition=0&SetPrice=CeilingPrice",
    "sendQUERY:230*1*addPriceAlert?GoodId=%s&SetCondition=1&SetPrice=FloorPrice",
    "sendQUERY:230*1*addAlertInfo?GoodId=%s&AlertType=9",
    "sendQUERY:230*1*addAlertInfo?GoodId=%s&AlertType=10",
    "sendQUERY:230*1*addAlertInfo?GoodId=%s&AlertType=11",
    "sendQUERY:230*1*addAlertInfo?GoodId=%s&AlertType=12",
    "sendQUERY:230*1*addAlertInfo?GoodId=%s&AlertType=7",
    "sendQUERY:230*1*addAlertInfo?GoodId=%s&AlertType=8",
    "sendQUERY:230*1*addQuantityAlert?GoodId=%s&AlertType=13&SetCondition=0&SetQuantity=%d",
    "sendQUERY:230*1*addQuantityAlert?GoodId=%s&SetCondition=0&SetQuantity=%d",
    "sendQUERY:230*1*addPriceAlert?GoodId=%s&SetPrice=%s&SetCondition=0",
    "sendQUERY:230*1*addPriceAlert?GoodId=%s&SetPrice=%s&SetCondition=1",
    "sendQUERY:230*1*addPriceAlert?GoodId=%s&SetCondition=0&SetPrice=RefPrice",
    "sendQUERY:230*1*addPriceAlert?GoodId=%s&SetPrice=%s&SetCondition=0",
    "sendQUERY:230*1*addPriceAlert?GoodId=%s&SetPrice=-%s&SetCondition=1",
};

CString AlarmToday() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  CString text;
  text.Format("%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
  return text;
}

CString AlarmCommoditySymbol(uint32_t commodityId) {
  if (commodityId == 0xFFFFFFFFu) return CString();
  const CVeskCommodity* commodity = CommodityHelper::FindCommodity(commodityId);
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

bool AlarmOrderBlockEqual(const SAlarmCommodityInfo& a, const SAlarmCommodityInfo& b) {
  return a.BSSide == b.BSSide && a.Volume == b.Volume && a.Price == b.Price && a.OrderKind == b.OrderKind &&
         a.MarketPriceFlag == b.MarketPriceFlag && a.OrderCondition == b.OrderCondition &&
         a.InterestType == b.InterestType;
}

void AlarmCopyOrderBlock(SAlarmCommodityInfo& to, const SAlarmCommodityInfo& from) {
  to.BSSide = from.BSSide;
  to.Volume = from.Volume;
  to.Price = from.Price;
  to.OrderKind = from.OrderKind;
  to.MarketPriceFlag = from.MarketPriceFlag;
  to.OrderCondition = from.OrderCondition;
  to.InterestType = from.InterestType;
}

// A usable wave file: a ".wav" name (any case) of an existing file.
bool IsUsableAlarmWave(const char* path) {
  const std::string text(path ? path : "");
  if (text.size() <= 4 || !::PathFileExists(text.c_str())) return false;
  std::string tail = text.substr(text.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".wav";
}

int32_t AlarmDecimalKey(const CVeskSetting& file, const char* section, const char* key) {
  return static_cast<int32_t>(std::strtol(file.QueryString(section, key, "0"), nullptr, 10));
}

}  // namespace

std::vector<CString> MakeAlarmRequestLines(const SAlarmCommodityInfo& alarm, const char* symbol) {
  std::vector<CString> lines;
  if (!symbol || !*symbol) return lines;
  CString suffix;
  suffix.Format("&DelNotify=%s&UserDefine=%d", (alarm.RegistType & eAlarmTotalVolume) ? "true" : "false",
                static_cast<int>(alarm.AlarmIndex));
  for (int bit = 0; bit < static_cast<int>(std::size(kAlarmTemplates)); ++bit) {
    const int32_t kind = 1 << bit;
    if (!(alarm.RegistType & kind)) continue;
    const CString format = CString(kAlarmTemplates[bit]) + suffix + "\n";
    CString line;
    if (kind == eAlarmTickVolume || kind == eAlarmTotalVolume) {
      line.Format(format, symbol, static_cast<int>(alarm.AlarmValue));
    } else if (kind == eAlarmPriceAbove || kind == eAlarmPriceBelow) {
      CString price;
      VeskUtility::NumberFormatA(price, static_cast<LONG>(alarm.AlarmValue), static_cast<LONG>(alarm.Dot), 0, 1);
      VeskUtility::TrimDecimalRightZero(price, 0);
      line.Format(format, symbol, static_cast<const char*>(price));
    } else if (kind == eAlarmRisePercent || kind == eAlarmFallPercent) {
      CString percent;
      percent.Format("%d%s", static_cast<int>(alarm.AlarmValue), "%");
      line.Format(format, symbol, static_cast<const char*>(percent));
    } else {
      line.Format(format, symbol);
    }
    lines.push_back(line);
  }
  return lines;
}

CPSCAlarmDataHandler::CPSCAlarmDataHandler(IPSCSinkOwner* owner, IPSCFrameQueue* queue, DWORD maxFrameBytes)
    : CPSCSideSession(owner, queue, maxFrameBytes, kAlarmSessionTexts,
                      "CPSCAlarmDataHandle::CNotifyWnd Notification Sink") {}

CPSCAlarmDataHandler::~CPSCAlarmDataHandler() { Finalize(); }

// ---- life cycle ----

int CPSCAlarmDataHandler::Initialize() {
  if (!CreateNotifyWindow()) return 0;
  GetNotifyWindow()->SetTimer(kCheckTimer, kCheckPeriodMs);
  AlarmStockMediaChange();
  return 1;
}

bool CPSCAlarmDataHandler::Start() {
  CString path;
  VeskConfig::GetPrivateConfigFilePath(path, kAlarmFileName);
  if (!path.IsEmpty() && ::PathFileExists(path) && !LoadAlarmSetting(path)) return false;
  m_bStarted = 1;
  if (CWnd* window = GetNotifyWindow()) {
    VeskDataLib::RegisterMsgType(window->GetSafeHwnd(), kAlarmMessageKind, kAlarmAcceptedType);
    VeskDataLib::RegisterMsgType(window->GetSafeHwnd(), kAlarmMessageKind, kAlarmFiredType);
  }
  return true;
}

int CPSCAlarmDataHandler::Stop() {
  if (m_bStarted) WriteAlarmSetting(nullptr, true);
  if (CWnd* window = GetNotifyWindow()) {
    const HWND hwnd = window->GetSafeHwnd();
    VeskDataLib::UnregisterMsgType(hwnd, kAlarmMessageKind, kAlarmAcceptedType);
    VeskDataLib::UnregisterMsgType(hwnd, kAlarmMessageKind, kAlarmFiredType);
    for (uint32_t commodityId : m_alarmCommodities)
      if (commodityId != 0xFFFFFFFFu) VeskDataLib::UnregisterTrigger(hwnd, commodityId, kAlarmTriggerGroup);
  }
  m_alarmCommodities.clear();
  return 1;
}

int CPSCAlarmDataHandler::Finalize() {
  PSCDisconnect();
  if (CWnd* window = GetNotifyWindow()) window->DestroyWindow();
  return 1;
}

// ---- groups ----

int CPSCAlarmDataHandler::AddAlarmGroup(int32_t groupIndex, const SAlarmGroupInfo& group) {
  if (m_groups.count(groupIndex)) return 0;
  m_groups.emplace(groupIndex, group);
  m_groupOrder.push_back(groupIndex);
  return 1;
}

int CPSCAlarmDataHandler::RemoveAlarmGroup(int32_t groupIndex) {
  if (!m_groups.erase(groupIndex)) return 0;
  std::erase(m_groupOrder, groupIndex);
  return 1;
}

// ---- alerts ----

int CPSCAlarmDataHandler::AddAlarmCommodityID(int32_t alarmIndex, const SAlarmCommodityInfo& alarm) {
  return AddAlarm(alarmIndex, alarm, false);
}

void CPSCAlarmDataHandler::RegisterAlarmCommodity(uint32_t commodityId) {
  m_alarmCommodities.insert(commodityId);
  if (CWnd* window = GetNotifyWindow())
    VeskDataLib::RegisterTrigger(window->GetSafeHwnd(), commodityId, kAlarmTriggerGroup);
}

int CPSCAlarmDataHandler::AddAlarm(int32_t alarmIndex, const SAlarmCommodityInfo& alarm, bool keepOffline) {
  bool offline = false;
  if (!IsConnected() && ((keepOffline && m_bOfflineLoad) || !PSCConnect())) {
    ::VeskDataLib::WriteMDLibLogEx("PSC::CPSCAlarmDataHandler::AddAlarmCommodityID", kAlarmSource, __LINE__, "%s",
                                   "PSCCommodityFilterConnector::Connect failed\n");
    if (!keepOffline) return 0;
    // Kept: the reconnect registers it with the others, and a save writes it again.
    offline = true;
    m_bOfflineLoad = true;
  }
  {
    std::lock_guard<std::mutex> guard(m_tableLock);
    if (m_alarms.count(alarmIndex)) return 0;
    m_alarms.emplace(alarmIndex, alarm);
  }
  if (alarm.RegistType == 0) return 0;
  RegisterAlarmCommodity(alarm.CommodityID);
  if (offline) {
    ScheduleReconnect();
    return 0;
  }
  SAlarmCommodityInfo sent = alarm;
  sent.AlarmIndex = alarmIndex;
  const std::vector<CString> lines = MakeAlarmRequestLines(sent, AlarmCommoditySymbol(alarm.CommodityID));
  // A commodity the library does not know has no symbol to register under.
  if (lines.empty()) return 0;
  for (const CString& line : lines) SendAlarmLine(line);
  return 1;
}

int CPSCAlarmDataHandler::SendAlarmLine(const CString& line) {
  return GetSocket() ? SendAll(GetSocket(), line, line.GetLength(), SendTimeout()) : 0;
}

int CPSCAlarmDataHandler::RemoveAlarmCommodityID(int32_t alarmIndex) {
  int rid = 0;
  bool registered = false;
  {
    std::lock_guard<std::mutex> guard(m_tableLock);
    auto found = m_ridByAlarm.find(alarmIndex);
    if (found != m_ridByAlarm.end()) {
      rid = found->second;
      registered = true;
      m_alarmByRid.erase(rid);
      m_ridByAlarm.erase(found);
    }
  }
  if (registered && IsConnected()) {
    CString line;
    line.Format("sendQUERY:230*2*SeqNo=%d\n", rid);
    SendAlarmLine(line);
  }
  bool empty = false;
  {
    std::lock_guard<std::mutex> guard(m_tableLock);
    m_alarms.erase(alarmIndex);
    empty = m_alarms.empty();
  }
  if (IsConnected() && empty) PSCDisconnect();
  return 1;
}

int CPSCAlarmDataHandler::UpdateAlarmCommodityID(SAlarmCommodityMap alarms) {
  std::vector<SAlarmCommodityInfo> reregister;
  std::vector<int32_t> withdrawn;
  {
    std::lock_guard<std::mutex> guard(m_tableLock);
    for (auto& [index, current] : m_alarms) {
      auto found = alarms.find(index);
      if (found == alarms.end()) {
        withdrawn.push_back(index);
        continue;
      }
      const SAlarmCommodityInfo& next = found->second;
      SAlarmCommodityInfo copy = current;
      bool again = false;
      if ((next.RegistType == eAlarmTickVolume || next.RegistType == eAlarmPriceAbove ||
           next.RegistType == eAlarmPriceBelow) &&
          next.AlarmValue != current.AlarmValue) {
        copy.AlarmValue = next.AlarmValue;
        copy.Dot = next.Dot;
        again = true;
      }
      if (next.IsOpenOrderModule != copy.IsOpenOrderModule) current.IsOpenOrderModule = copy.IsOpenOrderModule =
                                                                   next.IsOpenOrderModule;
      if (next.IsTradable == copy.IsTradable) {
        if (!AlarmOrderBlockEqual(current, next)) AlarmCopyOrderBlock(current, next);
      } else {
        current.IsTradable = copy.IsTradable = next.IsTradable;
        AlarmCopyOrderBlock(current, next);
        AlarmCopyOrderBlock(copy, next);
      }
      if (next.ResetTriggered) {
        current.IsTriggered = copy.IsTriggered = 0;
        current.ResetTriggered = copy.ResetTriggered = 0;
      }
      if (again) {
        copy.IsTriggered = 0;
        reregister.push_back(copy);
      }
      alarms.erase(found);
    }
  }
  for (const SAlarmCommodityInfo& copy : reregister) {
    RemoveAlarmCommodityID(copy.AlarmIndex);
    AddAlarmCommodityID(copy.AlarmIndex, copy);
  }
  for (int32_t index : withdrawn) RemoveAlarmCommodityID(index);
  // The new alerts, in index order so that the server hears them in a stable order.
  std::map<int32_t, SAlarmCommodityInfo> added(alarms.begin(), alarms.end());
  for (const auto& [index, alarm] : added) AddAlarmCommodityID(index, alarm);
  return 1;
}

int CPSCAlarmDataHandler::RegisterAlarmTriggerNotify(HWND window) {
  if (!::IsWindow(window)) return 0;
  m_triggerWindows.push_back(window);
  return 1;
}

int CPSCAlarmDataHandler::UnregisterAlarmTriggerNotify(HWND window) {
  if (!::IsWindow(window)) return 0;
  auto found = std::find(m_triggerWindows.begin(), m_triggerWindows.end(), window);
  if (found == m_triggerWindows.end()) return 0;
  m_triggerWindows.erase(found);
  return 1;
}

int CPSCAlarmDataHandler::GenerateAlarmGroupIndex() const {
  // Never 0: loading drops group index 0 from the order.
  DWORD candidate = (::GetTickCount() + static_cast<DWORD>(m_groups.size()) + 1) % 10000;
  for (int tries = 0; tries < 10000; ++tries, candidate = (candidate + 1) % 10000)
    if (candidate != 0 && !m_groups.count(static_cast<int32_t>(candidate))) return static_cast<int>(candidate);
  return -1;
}

int CPSCAlarmDataHandler::GenerateAlarmIndex() const {
  std::lock_guard<std::mutex> guard(m_tableLock);
  DWORD candidate = (::GetTickCount() + static_cast<DWORD>(m_alarms.size()) + 1) % 10000;
  for (int tries = 0; tries < 10000; ++tries, candidate = (candidate + 1) % 10000) {
    const auto index = static_cast<int32_t>(candidate);
    if (!m_ridByAlarm.count(index) && !m_alarms.count(index)) return index;
  }
  return -1;
}

int CPSCAlarmDataHandler::GetAlarmGroupInfo(SAlarmGroupMap& groups, SAlarmGroupOrder& order) const {
  groups = m_groups;
  order = m_groupOrder;
  return 1;
}

int CPSCAlarmDataHandler::GetRegisterAlarmStockState(SAlarmCommodityMap& alarms) const {
  std::lock_guard<std::mutex> guard(m_tableLock);
  alarms = m_alarms;
  return 1;
}

int CPSCAlarmDataHandler::GetRegisterAlarmInfo(int32_t alarmIndex, SAlarmCommodityInfo& alarm) const {
  std::lock_guard<std::mutex> guard(m_tableLock);
  auto found = m_alarms.find(alarmIndex);
  if (found == m_alarms.end()) return 0;
  alarm = found->second;
  return 1;
}

int CPSCAlarmDataHandler::FindAlarmIndexByRid(int rid) const {
  std::lock_guard<std::mutex> guard(m_tableLock);
  auto found = m_alarmByRid.find(rid);
  return found == m_alarmByRid.end() ? -1 : found->second;
}

int CPSCAlarmDataHandler::SaveAlarmToFile() {
  if (!m_bStarted) return 0;
  CString path;
  if (VeskConfig::GetPrivateConfigFilePath(path, kAlarmFileName)) WriteAlarmSetting(path, false);
  return 0;
}

// ---- the session ----

bool CPSCAlarmDataHandler::WantsReconnect() const {
  std::lock_guard<std::mutex> guard(m_tableLock);
  return CPSCSideSession::WantsReconnect() && !m_alarms.empty();
}

void CPSCAlarmDataHandler::OnSessionConnected() {
  m_bOfflineLoad = false;
  static const char kSubscribe[] = "addSUBSCRIBE:230*0\n";
  SendAlarmLine(CString(kSubscribe));
}

void CPSCAlarmDataHandler::OnSessionRestored() {
  SAlarmCommodityMap taken;
  {
    std::lock_guard<std::mutex> guard(m_tableLock);
    taken.swap(m_alarms);
    m_ridByAlarm.clear();
    m_alarmByRid.clear();
  }
  const std::map<int32_t, SAlarmCommodityInfo> ordered(taken.begin(), taken.end());
  for (const auto& [index, alarm] : ordered) AddAlarmCommodityID(index, alarm);
}

bool CPSCAlarmDataHandler::OnNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_VESK_MSG_IN) {
    result = OnMessageIn(wParam, lParam);
    return true;
  }
  if (message == WM_TIMER && wParam == kCheckTimer) {
    SendCheck();
    return true;
  }
  if (message == WM_DESTROY) {
    if (CWnd* window = GetNotifyWindow()) window->KillTimer(kCheckTimer);
  }
  return false;
}

void CPSCAlarmDataHandler::SendCheck() {
  if (GetSocket() && IsConnected()) SendAlarmLine(CString("sendQUERY:254*230*Check\n"));
}

LRESULT CPSCAlarmDataHandler::OnMessageIn(WPARAM wParam, LPARAM lParam) {
  const int kind = LOWORD(wParam), type = HIWORD(wParam);
  if (kind < 1 || kind > 6 || type < 1 || type > 6) return 0;
  SAlarmMessageData record;
  if (!VeskDataLib::GetAlarmData(kind, type, static_cast<uint32_t>(lParam), record)) return 0;
  if (type == kAlarmFiredType) {
    VeskUtility::CSoundMgr::Instance().PlayMySound(VeskUtility::CSoundMgr::enSoundWarning, 1500, 500);
    if (m_bPlayWave && !m_strWavePath.IsEmpty()) PlayAlarmWave();
  } else if (type == kAlarmAcceptedType) {
    std::lock_guard<std::mutex> guard(m_tableLock);
    m_ridByAlarm.emplace(record.nSecond, record.nFirst);
    m_alarmByRid.emplace(record.nFirst, record.nSecond);
  }
  return 1;
}

void CPSCAlarmDataHandler::PlayAlarmWave() const {
  // Asynchronous: the bytes are handed to the sound facility, which plays them on its own thread.
  std::string bytes;
  if (Platform::ReadRegularFile(Platform::ResolvePath(static_cast<const char*>(m_strWavePath)), kAlarmMaxWaveBytes,
                                bytes) == Platform::FileRead::kRead &&
      !bytes.empty())
    Platform::PlayWaveMemory(bytes.data(), bytes.size());
}

// ---- files ----

int CPSCAlarmDataHandler::AlarmStockMediaChange() {
  // Without "Sound.ini", or without a wave chosen there, the public notify sound.
  if (!LoadSoundSetting() || m_strWavePath.IsEmpty())
    VeskConfig::GetPublicConfigFilePath(m_strWavePath, "Media\\notify.wav");
  return 1;
}

bool CPSCAlarmDataHandler::LoadSoundSetting() {
  CString path;
  VeskConfig::GetPrivateConfigFilePath(path, "Sound.ini");
  CVeskSetting file;
  if (path.IsEmpty() || !file.LoadFile(path)) return false;
  if (file.GetKeyListCount("AlarmStock") > 0) {
    if (file.IsExist("AlarmStock", "Play")) m_bPlayWave = file.QueryInteger("AlarmStock", "Play", 0);
    if (file.IsExist("AlarmStock", "Path")) {
      const char* wave = file.QueryString("AlarmStock", "Path", "");
      if (IsUsableAlarmWave(wave)) {
        m_strWavePath = wave;
      } else {
        VeskConfig::GetPublicConfigFilePath(m_strWavePath, "Media\\notify.wav");
      }
    }
  }
  return true;
}

bool CPSCAlarmDataHandler::LoadAlarmSetting(const char* path) {
  CVeskSetting file;
  if (!path || !file.LoadFile(path)) return false;
  const CString today = AlarmToday();
  const CString stamp = file.QueryString(kAlarmTimestamp, kAlarmTimestamp, "");
  const bool sameDay = stamp.IsEmpty() || stamp == today;
  std::vector<const char*> sections(file.GetSectionListCount());
  sections.resize(file.GetSectionList(sections.data(), static_cast<uint32_t>(sections.size())));
  // The count sizes the order; no more places than the file has sections can be filled.
  const int32_t count = file.QueryInteger(kAlarmTimestamp, "AlarmCount", 0);
  const bool positioned = count != 0;
  if (positioned) m_groupOrder.resize(static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(sections.size()))), 0);
  m_groups.clear();
  m_bOfflineLoad = false;
  for (const char* section : sections) {
    const int32_t alarmIndex = static_cast<int32_t>(std::strtol(section, nullptr, 10));
    const char* symbol = file.QueryString(section, "Symbol", nullptr);
    if (!symbol) continue;
    const uint32_t commodityId = CommodityHelper::FindCommodityIDBySymbol(symbol);
    if (commodityId == 0xFFFFFFFFu) continue;
    SAlarmCommodityInfo alarm;
    alarm.AlarmIndex = alarmIndex;
    alarm.CommodityID = commodityId;
    alarm.RegistType = file.QueryInteger(section, "RegistType", 0);
    alarm.AlarmValue = file.QueryInteger(section, "AlarmValue", 0);
    alarm.Dot = file.QueryInteger(section, "Dot", 0);
    alarm.IsTradable = sameDay ? file.QueryInteger(section, "OrderData_IsTradable", 0) : 0;
    alarm.IsOpenOrderModule = 1;
    alarm.IsTriggered = file.QueryInteger(section, "OrderData_IsTriggered", 0);
    alarm.ResetTriggered = 0;
    alarm.BSSide = file.QueryInteger(section, "OrderData_BSSide", 0);
    alarm.OrderKind = file.QueryInteger(section, "OrderData_OrderKind", 0);
    alarm.MarketPriceFlag = file.QueryInteger(section, "OrderData_MarketPriceFlag", 0);
    alarm.OrderCondition = file.QueryInteger(section, "OrderData_OrderCondition", 0);
    alarm.InterestType = file.QueryInteger(section, "OrderData_InterestType", 0);
    alarm.Volume = AlarmDecimalKey(file, section, "OrderData_Volume");
    alarm.Price = AlarmDecimalKey(file, section, "OrderData_Price");
    alarm.Remark = file.QueryString(section, "OrderData_Remark", "");
    int32_t groupIndex = file.QueryInteger(section, "GroupIndex", -1);
    if (groupIndex == -1) groupIndex = GenerateAlarmGroupIndex();
    alarm.GroupIndex = groupIndex;
    auto group = m_groups.find(groupIndex);
    if (group != m_groups.end()) {
      group->second.AlarmIndexes.push_back(alarmIndex);
    } else {
      SAlarmGroupInfo fresh;
      fresh.GroupIndex = groupIndex;
      fresh.CommodityID = commodityId;
      fresh.AlarmIndexes.push_back(alarmIndex);
      m_groups.emplace(groupIndex, std::move(fresh));
      const int32_t position = file.QueryInteger(section, "_AlarmPos", -1);
      if (positioned && position >= 0 && static_cast<size_t>(position) < m_groupOrder.size())
        m_groupOrder[static_cast<size_t>(position)] = groupIndex;
      else
        m_groupOrder.push_back(groupIndex);
    }
    AddAlarm(alarmIndex, alarm, true);
  }
  std::erase(m_groupOrder, 0);
  return true;
}

int CPSCAlarmDataHandler::WriteAlarmSetting(const char* path, bool withdraw) {
  CVeskSetting file;
  file.AddSection(kAlarmTimestamp);
  file.AddString(kAlarmTimestamp, kAlarmTimestamp, AlarmToday());
  file.AddInteger(kAlarmTimestamp, "AlarmCount", static_cast<int32_t>(m_groupOrder.size()));
  std::vector<int32_t> noted;
  int32_t position = 0;
  const SAlarmGroupOrder order = m_groupOrder;
  for (int32_t groupIndex : order) {
    auto group = m_groups.find(groupIndex);
    if (group == m_groups.end() || group->second.AlarmIndexes.empty()) continue;
    bool written = false;
    // Every alert of the group, each in a section of its own at the group's place.
    for (int32_t alarmIndex : group->second.AlarmIndexes) {
      SAlarmCommodityInfo alarm;
      if (!GetRegisterAlarmInfo(alarmIndex, alarm)) continue;
      noted.push_back(alarmIndex);
      const CString symbol = AlarmCommoditySymbol(alarm.CommodityID);
      if (symbol.IsEmpty()) continue;
      CString section;
      section.Format("%d", static_cast<int>(alarmIndex));
      if (!file.AddSection(section)) continue;
      CString volume, price;
      volume.Format("%d", static_cast<int>(alarm.Volume));
      price.Format("%d", static_cast<int>(alarm.Price));
      file.AddInteger(section, "_AlarmPos", position);
      file.AddInteger(section, "AlarmVersion", 1);
      file.AddInteger(section, "GroupIndex", alarm.GroupIndex);
      file.AddString(section, "Symbol", symbol);
      file.AddInteger(section, "RegistType", alarm.RegistType);
      file.AddInteger(section, "AlarmValue", alarm.AlarmValue);
      file.AddInteger(section, "Dot", alarm.Dot);
      file.AddString(section, "OrderData_Remark", alarm.Remark.c_str());
      file.AddInteger(section, "OrderData_IsTradable", alarm.IsTradable ? 1 : 0);
      file.AddInteger(section, "OrderData_IsOpenOrderModule", alarm.IsOpenOrderModule ? 1 : 0);
      file.AddInteger(section, "OrderData_IsTriggered", alarm.IsTriggered ? 1 : 0);
      file.AddInteger(section, "OrderData_BSSide", alarm.BSSide);
      file.AddString(section, "OrderData_Volume", volume);
      file.AddString(section, "OrderData_Price", price);
      file.AddInteger(section, "OrderData_OrderKind", alarm.OrderKind);
      file.AddInteger(section, "OrderData_MarketPriceFlag", alarm.MarketPriceFlag);
      file.AddInteger(section, "OrderData_OrderCondition", alarm.OrderCondition);
      file.AddInteger(section, "OrderData_InterestType", alarm.InterestType);
      written = true;
    }
    if (written) ++position;
  }
  if (!withdraw) return path && file.SaveFile(path) ? 1 : 0;
  for (int32_t alarmIndex : noted) RemoveAlarmCommodityID(alarmIndex);
  return 1;
}

}  // namespace PSC
