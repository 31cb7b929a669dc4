#include "VeskDataInterface.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "CGlobalSetting.h"
#include "CMessageData.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CVeskMsgRepository.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "IVeskDataHandler.h"
#include "VeskDataHolder.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskSelfOperationData.h"
#include "VeskSystemInfo.h"
#include "services/ICommodityCDP.h"
#include "services/CCommodityCDP.h"
#include "services/CCommodityRanking.h"
#include "services/CVeskCommoditySearch.h"
#include "services/CVeskSelfSelectRepository.h"
#include "services/CVeskTree.h"
#include "services/ICommodityRanking.h"
#include "services/IVeskCommoditySearch.h"
#include "services/IVeskSelfSelectRepository.h"
#include "services/IVeskTree.h"
#include "platform/Clock.h"
#include "platform/WindowApi.h"

using VeskDataGroup::CBaseData;
using VeskDataGroup::EDataGroupType;

namespace {

constexpr uint32_t kNoID = 0xFFFFFFFFu;
constexpr HRESULT kWrongState = static_cast<HRESULT>(0x800704DFu);
constexpr HRESULT kInterfaceOutOfMemory = static_cast<HRESULT>(0x80070008u);
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);
#define TRACE_IN(name, text) MDLIB_TRACE("VeskDataLib::" name, "%s", text)

struct SLibState {
  int handlerType = 0;
  IVeskDataHandler* handler = nullptr;
  int inited = 0;
  int started = 0;
  PFN_EXECUTING_PROGRESS callback = nullptr;
  int userValue = 0;
  PFN_EXECUTING_PROGRESS downloadCallback = nullptr;
  int downloadUserValue = 0;
  char progress[260] = {};
  int deny[25] = {};
  std::map<CString, CString> brokers;
  // The decoding thread replaces the broker table while the UI thread looks names up.
  std::mutex brokersLock;
};

SLibState& Lib() {
  static SLibState state;
  return state;
}

// The last error may be read by the log from any thread.
std::mutex g_errorLock;
HRESULT g_errorCode = 0;
CString g_errorText;
PFN_CREATE_DATA_HANDLER g_factory = nullptr;

CVeskDataHolder* Holder() { return CVeskDataHolder::Instance(); }
CVeskDataMsgHandler* MsgHandler() { return Holder() ? Holder()->GetMsgHandler() : nullptr; }
CVeskCommodityRepository* Repo() { return Holder() ? Holder()->GetRepository() : nullptr; }
CVeskCommodityGroupRepository* Groups() { return Holder() ? Holder()->GetGroupRepository() : nullptr; }
CVeskMsgRepository* Messages() { return Holder() ? Holder()->GetMsgRepository() : nullptr; }
CVeskStreamRegistry* Streams() { return MsgHandler() ? &MsgHandler()->GetStreams() : nullptr; }

IVeskCommoditySearch* Search() { return Holder() ? Holder()->GetCommoditySearch() : nullptr; }
IVeskTree* Tree() { return Holder() ? Holder()->GetTree() : nullptr; }
IVeskSelfSelectRepository* SelfSelect() { return Holder() ? Holder()->GetSelfSelectRepository() : nullptr; }
ICommodityRanking* Ranking() { return Holder() ? Holder()->GetCommodityRanking() : nullptr; }
ICommodityCDP* CDP() { return Holder() ? Holder()->GetCommodityCDP() : nullptr; }

CVeskCommodity* Commodity(uint32_t id) { return id != kNoID && Repo() ? Repo()->FindCommodity(id) : nullptr; }

void DestroyDataHandler() {
  SLibState& lib = Lib();
  if (!lib.handler) return;
  lib.handler->FreeData();
  lib.handler->Finalize();
  delete lib.handler;
  lib.handler = nullptr;
}

void LogEnvironment() {
  CString text, a, b, c;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  CString group = settings.GetGroupServerName();
  CString version = settings.GetVerInfoVersion();
  if (group.IsEmpty())
    text.Format("AP版本 v.%s ", static_cast<const char*>(version));
  else
    text.Format("AP版本 [%s] v.%s ", static_cast<const char*>(group), static_cast<const char*>(version));
  TRACE_IN("StartMDLib", static_cast<const char*>(text));
  auto line = [](int ok, const CString& value) {
    if (ok) TRACE_IN("StartMDLib", static_cast<const char*>(value));
  };
  line(VeskUtility::GetLangDescription(a), a);
  int width = 0, height = 0;
  if (VeskUtility::GetScreenCoordinate(width, height)) {
    text.Format("解析度: %dx%d", width, height);
    line(1, text);
  }
  line(VeskUtility::GetOSDescription(a), a);
  line(VeskUtility::GetIEDescription(a), a);
  line(VeskUtility::GetAuthorityDescription(a), a);
  if (VeskUtility::GetBootTime(a)) line(1, "開機時間:" + a);
  if (VeskUtility::GetProcessorName(a)) {
    a.TrimLeft();
    line(1, a);
  }
  line(VeskUtility::GetMAC(a), a);
  if (VeskUtility::GetTotalRAM(a, b, c)) {
    line(1, "總記憶體: " + a);
    line(1, "未使用記憶體: " + b);
    line(1, "已使用記憶體: " + c);
  }
  if (VeskUtility::GetDescriptionName(a)) line(1, "網路卡: " + a);
  if (VeskUtility::GetPCINFO(VeskUtility::GUID_DEVINTERFACE_DISK_CLASS, 0x12, 0x0C, a)) line(1, "硬碟機: " + a);
  if (VeskUtility::GetPCINFO(VeskUtility::GUID_DISPLAY_CLASS, 0x02, 0x00, a)) line(1, "顯示卡: " + a);
}

template <class F>
uint32_t ByGroup(const CVeskCommodityGroup* group, F f, uint32_t none) {
  return group ? f(group) : none;
}

uint32_t CopyRange(const CVeskCommodityGroup* group, uint32_t start, uint32_t* out, uint32_t count) {
  return group && out ? CVeskCommodityGroupRepository::CopyCommodityIDRange(group, start, out, count) : 0;
}

}  // namespace

void SetMDLibDataHandlerFactory(PFN_CREATE_DATA_HANDLER factory) { g_factory = factory; }

namespace VeskDataLib {

int CreateMDLibDataHandler() {
  SLibState& lib = Lib();
  if (lib.handler || lib.handlerType != 1 || !g_factory) return 0;
  lib.handler = g_factory();
  return lib.handler ? 1 : 0;
}

IVeskDataHandler* GetMDLibDataHandler() {
  if (!Lib().handler) CreateMDLibDataHandler();
  return Lib().handler;
}

int ReportExecutingProgress(const char* text) {
  if (!text) return 1;
  SLibState& lib = Lib();
  std::strncpy(lib.progress, text, sizeof(lib.progress) - 1);
  lib.progress[sizeof(lib.progress) - 1] = 0;
  return lib.callback ? lib.callback(lib.userValue, lib.progress) : 1;
}

int ReportDownloadProgress(const char* text) {
  if (!text) return 1;
  SLibState& lib = Lib();
  return lib.downloadCallback ? lib.downloadCallback(lib.downloadUserValue, text) : 1;
}

bool WaitPumpingMessages(bool (*done)(void*), void* context, DWORD timeoutMs) {
  // Real time: the awaited socket events come from the outside world.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (done(context)) return true;
    MSG msg;
    bool any = false;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return done(context);
      }
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
      any = true;
      if (done(context)) return true;
    }
    if (std::chrono::steady_clock::now() >= until) return done(context);
    if (!any) ::Sleep(1);
  }
}

uint32_t QueryCommodityIDByAnyIn(const CVeskCommodityRepository& repository, const char* text) {
  if (!text || !*text) return kNoID;
  if (text[0] == '.') return repository.QueryCommodityIDByEasyID(text);
  uint32_t id = repository.QueryCommodityIDBySymbol(text);
  if (id == kNoID) id = repository.QueryCommodityIDByID(text);
  if (id == kNoID) id = repository.QueryCommodityIDByName(text);
  return id;
}

namespace {
// A commodity's stream key. Callers hand the identifier over as an int, and the sessions key
// their answers by the unsigned identifier: a system number from 32768 up sets the top bit.
std::string CommodityKey(int commodityId) { return CVeskStreamRegistry::Key(static_cast<uint32_t>(commodityId)); }
}  // namespace

extern "C" {

// ---- life cycle -----------------------------------------------------------------------------------------

int SetMDLibDataHandlerType(int type) {
  SLibState& lib = Lib();
  if (lib.inited || lib.started || type != 1) return 0;
  lib.handlerType = 1;
  return 1;
}

int GetMDLibDataHandlerType() { return Lib().handlerType; }

void SetMDLibLastError(HRESULT code, const char* text) {
  std::lock_guard<std::mutex> guard(g_errorLock);
  g_errorCode = code;
  g_errorText = text ? text : "";
}

HRESULT GetMDLibLastError(const char** text) {
  std::lock_guard<std::mutex> guard(g_errorLock);
  if (text) *text = g_errorText;
  return g_errorCode;
}

namespace {
// The market data services of a freshly initialised holder (tests may install doubles later).
bool InstallMDLibServices() {
  SVeskDataServices services;
  services.pSearch = new CVeskCommoditySearch();
  services.pRanking = new CCommodityRanking();
  services.pCDP = new CCommodityCDP();
  services.pTree = new CVeskTree();
  services.pSelfSelect = new CVeskSelfSelectRepository();
  return Holder()->InstallServices(services) != 0;
}
}  // namespace

int InitializeMDLib() {
  SLibState& lib = Lib();
  TRACE_IN("InitializeMDLib", "enter");
  if (lib.inited) {
    SetMDLibLastError(kWrongState, nullptr);
    MDLIB_ERROR("VeskDataLib::InitializeMDLib");
    return 0;
  }
  bool ok = true;
  if (!CVeskDataHolder::CreateInstance()) {
    SetMDLibLastError(kInterfaceOutOfMemory, nullptr);
    ok = false;
  }
  ok = ok && Holder()->Initialize();
  ok = ok && InstallMDLibServices();
  ok = ok && CreateMDLibDataHandler();
  ok = ok && lib.handler->Initialize() && lib.handler->LoadData(0) && lib.handler->ImplInitializeStockData();
  if (ok) {
    lib.inited = 1;
    return 1;
  }
  MDLIB_ERROR("VeskDataLib::InitializeMDLib");
  DestroyDataHandler();
  if (Holder() && Holder()->IsInitialized()) Holder()->Finalize();
  CVeskDataHolder::DestroyInstance();
  TRACE_IN("InitializeMDLib", "leave");
  return 0;
}

int StartMDLib() {
  SLibState& lib = Lib();
  LogEnvironment();
  TRACE_IN("StartMDLib", "enter");
  if (!lib.inited || lib.started) {
    SetMDLibLastError(kWrongState, nullptr);
    MDLIB_ERROR("VeskDataLib::StartMDLib");
    TRACE_IN("StartMDLib", "leave");
    return 0;
  }
  bool ok = Holder() && Holder()->Start();
  if (!ok) {
    SetMDLibLastError(kFail, "啟動失敗(StartMDLib)");
    TRACE_IN("StartMDLib", " From GetHolder()");
  } else if (!GetMDLibDataHandler() || !lib.handler->Start()) {
    ok = false;
    SetMDLibLastError(kFail, "啟動失敗(StartMDLib)");
    TRACE_IN("StartMDLib", " From GetDataHandler()");
  }
  if (ok) {
    CVeskDataMsgHandler* handler = MsgHandler();
    if (handler && handler->GetTriggerCacheTime() && !handler->IsDelayedRelease()) handler->SetDelayedRelease(TRUE);
    lib.started = 1;
    return 1;
  }
  MDLIB_ERROR("VeskDataLib::StartMDLib");
  if (lib.handler) lib.handler->Stop();
  if (Holder() && Holder()->IsStarted()) Holder()->Stop();
  TRACE_IN("StartMDLib", "leave");
  return 0;
}

int StopMDLib() {
  SLibState& lib = Lib();
  TRACE_IN("StopMDLib", "enter");
  const LONG push = GetTime();
  if (push >= 1) {
    BYTE h, m, s;
    VeskUtility::TimeToByte(push, h, m, s);
    MDLIB_TRACE("VeskDataLib::StopMDLib", "PushTime: %02d:%02d:%02d ", h, m, s);
  } else {
    TRACE_IN("StopMDLib", " No PushTime!");
  }
  if (!lib.inited || !lib.started) {
    TRACE_IN("StopMDLib", "leave");
    return 0;
  }
  CVeskDataMsgHandler* handler = MsgHandler();
  if (handler && handler->IsDelayedRelease()) {
    handler->SetDelayedRelease(FALSE);
    handler->FlushDelayedRelease();
  }
  if (lib.handler) lib.handler->Stop();
  if (Holder()) Holder()->Stop();
  lib.started = 0;
  TRACE_IN("StopMDLib", "leave");
  return 1;
}

int FinalizeMDLib() {
  SLibState& lib = Lib();
  TRACE_IN("FinalizeMDLib", "enter");
  if (!lib.inited) {
    TRACE_IN("FinalizeMDLib", "leave");
    return 0;
  }
  DestroyDataHandler();
  if (Holder() && Holder()->IsInitialized()) Holder()->Finalize();
  CVeskDataHolder::DestroyInstance();
  lib.inited = 0;
  TRACE_IN("FinalizeMDLib", "leave");
  return 1;
}

int RestartMDLib(int reloadKind) {
  SLibState& lib = Lib();
  TRACE_IN("RestartMDLib", "enter");
  StopMDLib();
  if (Holder()) Holder()->CleanCDPCatchData();
  IVeskDataHandler* handler = GetMDLibDataHandler();
  if (!handler) {
    TRACE_IN("RestartMDLib", "leave");
    return 0;
  }
  handler->FreeData();
  if (!handler->LoadData(reloadKind)) {
    TRACE_IN("RestartMDLib", "leave");
    return 0;
  }
  const int ok = handler->ImplInitializeStockData() && StartMDLib();
  (void)lib;
  TRACE_IN("RestartMDLib", "leave");
  return ok ? 1 : 0;
}

int IsMDLibInited() { return Lib().inited; }
int IsMDLibStarted() { return Lib().started; }

int SetExecutingProgressCallback(PFN_EXECUTING_PROGRESS callback, int userValue) {
  Lib().callback = callback;
  Lib().userValue = userValue;
  return 1;
}

int SetDownloadProgressCallback(PFN_EXECUTING_PROGRESS callback, int userValue) {
  Lib().downloadCallback = callback;
  Lib().downloadUserValue = userValue;
  return 1;
}

int NotifySocketLostAndReConnection() {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->NotifyConnectionLost() : 0;
}

int ReGetMarketINTData(int value) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->ReGetMarketINTData(value) : 0;
}

int ReGetMarketData(int market, int extra) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->ReGetMarketData(market, extra) : 0;
}

// ---- triggers and records --------------------------------------------------------------------------------

int RegisterTrigger(HWND window, uint32_t commodityId, EDataGroupType group) {
  CVeskDataMsgHandler* handler = MsgHandler();
  return handler ? handler->Register(window, commodityId, group, CVeskDataMsgHandler::eTrigger, 1) : 0;
}

int RegisterTriggerEx(HWND window, uint32_t commodityId, EDataGroupType group, int extra) {
  CVeskDataMsgHandler* handler = MsgHandler();
  return handler ? handler->Register(window, commodityId, group, CVeskDataMsgHandler::eTrigger, extra) : 0;
}

int SendQuery(HWND window, uint32_t commodityId, EDataGroupType group) {
  CVeskDataMsgHandler* handler = MsgHandler();
  return handler ? handler->Register(window, commodityId, group, CVeskDataMsgHandler::eQuery, 1) : 0;
}

int UnregisterTrigger(HWND window, uint32_t commodityId, EDataGroupType group) {
  CVeskDataMsgHandler* handler = MsgHandler();
  return commodityId != kNoID && handler ? handler->Unregister(window, commodityId, group, 1) : 0;
}

int UnregisterTriggerEx(HWND window, uint32_t commodityId, EDataGroupType group, int extra) {
  CVeskDataMsgHandler* handler = MsgHandler();
  return commodityId != kNoID && handler ? handler->Unregister(window, commodityId, group, extra) : 0;
}

int UnregisterWindow(HWND window) {
  CVeskDataMsgHandler* handler = MsgHandler();
  if (!handler || handler->IsDispatching() || !window) return 0;
  handler->RemoveWindow(window);
  return 1;
}

CBaseData* GetCommodityGroupData_(uint32_t commodityId, EDataGroupType group) {
  CVeskDataMsgHandler* handler = MsgHandler();
  return handler ? handler->GetCommodityGroupData(commodityId, group) : nullptr;
}

LRESULT NotifyCommodityUpdated(uint32_t commodityId, BYTE group, uint32_t mask) {
  ::Sleep(0);
  HWND notify = MsgHandler() ? MsgHandler()->GetNotifyWnd() : nullptr;
  if (!notify) return 0;
  return ::SendMessage(notify, WM_VESK_DATA_ARRIVED, commodityId, MakeDataTriggerParam(group, mask));
}

// ---- commodities -------------------------------------------------------------------------------------------

CVeskCommodity* QueryCommodity(uint32_t commodityId) { return Commodity(commodityId); }
int IsValidCommodityID(uint32_t commodityId) { return Commodity(commodityId) ? 1 : 0; }

uint32_t QueryCommodityIDBySymbol(const char* symbol) {
  return symbol && Repo() ? Repo()->QueryCommodityIDBySymbol(symbol) : kNoID;
}
uint32_t QueryCommodityIDByID(const char* id) { return id && Repo() ? Repo()->QueryCommodityIDByID(id) : kNoID; }
uint32_t QueryCommodityIDByName(const char* name) {
  return name && Repo() ? Repo()->QueryCommodityIDByName(name) : kNoID;
}
uint32_t QueryCommodityIDByEasyID(const char* easyId) {
  return easyId && Repo() ? Repo()->QueryCommodityIDByEasyID(easyId) : kNoID;
}
uint32_t QueryCommodityIDByAny(const char* text) { return Repo() ? QueryCommodityIDByAnyIn(*Repo(), text) : kNoID; }

uint32_t QueryCommodityIDByMarketAndSysId(int market, int systemNumber) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->QueryCommodityIDByMarketAndSysId(market, systemNumber) : kNoID;
}

uint32_t TransODDCommodityID(uint32_t commodityId) {
  CVeskCommodity* commodity = Commodity(commodityId);
  if (!commodity) return kNoID;
  if (commodity->GetType() != eMarketTSE_ODD && commodity->GetType() != eMarketOTC_ODD) return commodityId;
  const char* symbol = commodity->GetSymbol();
  while (*symbol == 'U') ++symbol;
  return Repo()->QueryCommodityIDBySymbol(symbol);
}

uint32_t GetMarketIndexCommodityID(int marketType) {
  switch (marketType) {
    case 1:
    case 5:
    case 8:
      return 1;
    case 2:
    case 6:
    case 9:
      return 2;
    default:
      return kNoID;
  }
}

int SetHistoryVolatilityToCommodityProperty(uint32_t commodityId, int volatility) {
  CVeskCommodity* commodity = Commodity(commodityId);
  if (!commodity) return 0;
  const int result = commodity->SetProperty(eCPHistoryVolatility, static_cast<LONG>(volatility));
  const CVeskCommodityGroup* series =
      Groups() ? Groups()->FindRelatedGroupBySymbol(6, 0x5754, commodity->GetSymbol()) : nullptr;
  if (!series) return result;
  const std::vector<uint32_t> ids(series->GetData(), series->GetData() + series->GetCount());
  HWND valuation = Holder()->GetSelfOperationData() ? Holder()->GetSelfOperationData()->GetNotifyWnd() : nullptr;
  for (uint32_t id : ids) {
    CVeskCommodity* option = Commodity(id);
    if (option && valuation && option->ExistData(VeskDataGroup::eOptionAnalyticValuationData))
      ::SendMessage(valuation, WM_VESK_VALUATION_REQUEST, id, VeskDataGroup::eOptionAnalyticValuationData);
  }
  return result;
}

// ---- market, sector and related groups ---------------------------------------------------------------------

int IsExistMarketGroupBySymbol(const char* symbol) {
  return symbol && Groups() && Groups()->FindMarketGroupBySymbol(symbol) ? 1 : 0;
}
const char* GetMarketGroupName(int marketType) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetMarketGroup(marketType) : nullptr;
  return g ? g->GetName() : nullptr;
}
const char* GetMarketGroupNameByGroupSymbol(const char* symbol) {
  const CVeskCommodityGroup* g = symbol && Groups() ? Groups()->FindMarketGroupBySymbol(symbol) : nullptr;
  return g ? g->GetName() : nullptr;
}
const char* GetMarketGroupSymbol(int marketType) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetMarketGroup(marketType) : nullptr;
  return g ? g->GetSymbol() : nullptr;
}
uint32_t GetMarketGroupCommodityIDCount(int marketType) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetMarketGroup(marketType) : nullptr;
  return g ? g->GetCount() : 0;
}
uint32_t GetMarketGroupCommodityIDCountBySymbol(const char* symbol) {
  const CVeskCommodityGroup* g = symbol && Groups() ? Groups()->FindMarketGroupBySymbol(symbol) : nullptr;
  return g ? g->GetCount() : 0;
}
uint32_t GetMarketGroupCommodityID(int marketType, uint32_t position) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetMarketGroup(marketType) : nullptr;
  return g ? g->GetAt(position) : kNoID;
}
uint32_t GetMarketGroupCommodityIDByGroupSymbol(const char* symbol, uint32_t position) {
  const CVeskCommodityGroup* g = symbol && Groups() ? Groups()->FindMarketGroupBySymbol(symbol) : nullptr;
  return g ? g->GetAt(position) : kNoID;
}
uint32_t GetMarketGroupCommodityIDRange(int marketType, uint32_t start, uint32_t* out, uint32_t count) {
  return CopyRange(Groups() ? Groups()->GetMarketGroup(marketType) : nullptr, start, out, count);
}
uint32_t GetMarketGroupCommodityIDRangeByGroupSymbol(const char* symbol, uint32_t start, uint32_t* out,
                                                     uint32_t count) {
  return CopyRange(symbol && Groups() ? Groups()->FindMarketGroupBySymbol(symbol) : nullptr, start, out, count);
}

uint32_t GetSectorGroupCount(int marketType) { return Groups() ? Groups()->GetSectorGroupCount(marketType) : 0; }
int IsExistSectorGroupByGroupSymbol(const char* symbol) {
  return symbol && Groups() && Groups()->FindSectorGroupBySymbol(symbol) ? 1 : 0;
}
const char* GetSectorGroupName(int marketType, uint32_t sectorIndex) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetSectorGroup(marketType, sectorIndex) : nullptr;
  return g ? g->GetName() : nullptr;
}
const char* GetSectorGroupNameByGroupSymbol(const char* symbol) {
  const CVeskCommodityGroup* g = symbol && Groups() ? Groups()->FindSectorGroupBySymbol(symbol) : nullptr;
  return g ? g->GetName() : nullptr;
}
const char* GetSectorGroupSymbol(int marketType, uint32_t sectorIndex) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetSectorGroup(marketType, sectorIndex) : nullptr;
  return g ? g->GetSymbol() : nullptr;
}
uint32_t GetSectorGroupCommodityIDCount(int marketType, uint32_t sectorIndex) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetSectorGroup(marketType, sectorIndex) : nullptr;
  return g ? g->GetCount() : 0;
}
uint32_t GetSectorGroupCommodityIDCountByGroupSymbol(const char* symbol) {
  const CVeskCommodityGroup* g = symbol && Groups() ? Groups()->FindSectorGroupBySymbol(symbol) : nullptr;
  return g ? g->GetCount() : 0;
}
uint32_t GetSectorGroupCommodityID(int marketType, uint32_t sectorIndex, uint32_t position) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetSectorGroup(marketType, sectorIndex) : nullptr;
  return g ? g->GetAt(position) : kNoID;
}
uint32_t GetSectorGroupCommodityIDByGroupSymbol(const char* symbol, uint32_t position) {
  const CVeskCommodityGroup* g = symbol && Groups() ? Groups()->FindSectorGroupBySymbol(symbol) : nullptr;
  return g ? g->GetAt(position) : kNoID;
}
uint32_t GetSectorGroupCommodityIDRange(int marketType, uint32_t sectorIndex, uint32_t start, uint32_t* out,
                                        uint32_t count) {
  return CopyRange(Groups() ? Groups()->GetSectorGroup(marketType, sectorIndex) : nullptr, start, out, count);
}
uint32_t GetSectorGroupCommodityIDRangeByGroupSymbol(const char* symbol, uint32_t start, uint32_t* out,
                                                     uint32_t count) {
  return CopyRange(symbol && Groups() ? Groups()->FindSectorGroupBySymbol(symbol) : nullptr, start, out, count);
}

const char* GetMajorIndexSectorSymbol(int marketType) {
  switch (marketType) {
    case 1: return "TSEMajorIndex";
    case 2: return "OTCMajorIndex";
    case 3: return "NTWMajorIndex";
    case 4: return "OTCNTWMajorIndex";
    case 10:
    case 13: return "TAIMEXMajorIndex";
    default: return nullptr;
  }
}

const char* GetMajorIndexSectorName(int marketType) {
  return GetMajorIndexSectorSymbol(marketType) ? "主要指數" : nullptr;
}

uint32_t GetRelatedGroupCount(uint32_t kind, uint32_t key) {
  return Groups() ? Groups()->GetRelatedGroupCount(kind, key) : 0;
}
int IsExistRelatedGroupByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol) {
  return symbol && Groups() && Groups()->FindRelatedGroupBySymbol(kind, key, symbol) ? 1 : 0;
}
const char* GetRelatedGroupName(uint32_t kind, uint32_t key, uint32_t position) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetRelatedGroup(kind, key, position) : nullptr;
  return g ? g->GetName() : nullptr;
}
const char* GetRelatedGroupNameByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol) {
  const CVeskCommodityGroup* g = symbol && Groups() ? Groups()->FindRelatedGroupBySymbol(kind, key, symbol) : nullptr;
  return g ? g->GetName() : nullptr;
}
const char* GetRelatedGroupSymbol(uint32_t kind, uint32_t key, uint32_t position) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetRelatedGroup(kind, key, position) : nullptr;
  return g ? g->GetSymbol() : nullptr;
}
uint32_t GetRelatedGroupCommodityIDCount(uint32_t kind, uint32_t key, uint32_t position) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetRelatedGroup(kind, key, position) : nullptr;
  return g ? g->GetCount() : 0;
}
uint32_t GetRelatedGroupCommodityIDCountByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol) {
  const CVeskCommodityGroup* g = symbol && Groups() ? Groups()->FindRelatedGroupBySymbol(kind, key, symbol) : nullptr;
  return g ? g->GetCount() : 0;
}
uint32_t GetRelatedGroupCommodityID(uint32_t kind, uint32_t key, uint32_t position, uint32_t index) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetRelatedGroup(kind, key, position) : nullptr;
  return g ? g->GetAt(index) : kNoID;
}
uint32_t GetRelatedGroupCommodityIDByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol, uint32_t index) {
  const CVeskCommodityGroup* g = symbol && Groups() ? Groups()->FindRelatedGroupBySymbol(kind, key, symbol) : nullptr;
  return g ? g->GetAt(index) : kNoID;
}
uint32_t GetRelatedGroupCommodityIDRange(uint32_t kind, uint32_t key, uint32_t position, uint32_t start, uint32_t* out,
                                         uint32_t count) {
  return CopyRange(Groups() ? Groups()->GetRelatedGroup(kind, key, position) : nullptr, start, out, count);
}
uint32_t GetRelatedGroupCommodityIDRangeByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol, uint32_t start,
                                                      uint32_t* out, uint32_t count) {
  return CopyRange(symbol && Groups() ? Groups()->FindRelatedGroupBySymbol(kind, key, symbol) : nullptr, start, out,
                   count);
}

const char* GetFutureRelatedUnderlyingSymbol(const char* futureSymbol) {
  // The text lives in the repository's index until the groups are cleared.
  static CString s_text;
  if (!futureSymbol || !Groups() || !Groups()->GetFutureRelatedUnderlyingSymbol(futureSymbol, s_text)) return nullptr;
  return s_text;
}

uint32_t GetPrevCommodityID(uint32_t commodityId, int marketType, int sectorIndex) {
  return Groups() ? Groups()->GetPrevCommodityID(commodityId, sectorIndex, marketType) : kNoID;
}
uint32_t GetNextCommodityID(uint32_t commodityId, int marketType, int sectorIndex) {
  return Groups() ? Groups()->GetNextCommodityID(commodityId, sectorIndex, marketType) : kNoID;
}
uint32_t GetPrevRelatedCommodityID(uint32_t commodityId, uint32_t kind, uint32_t key, uint32_t* position) {
  return Groups() && position ? Groups()->GetPrevRelatedCommodityID(commodityId, kind, key, *position) : kNoID;
}
uint32_t GetNextRelatedCommodityID(uint32_t commodityId, uint32_t kind, uint32_t key, uint32_t* position) {
  return Groups() && position ? Groups()->GetNextRelatedCommodityID(commodityId, kind, key, *position) : kNoID;
}

// ---- market-type deny, push time, profiles -------------------------------------------------------------------

int SetMarketTypeDeny(int marketType, int deny) {
  if (marketType < 1 || marketType > 24) return 0;
  Lib().deny[marketType] = deny;
  return 1;
}

int IsMarketTypeDeny(int marketType) {
  if (marketType < 1 || marketType > 24) return 0;
  if (marketType == 12) return Lib().deny[10] || Lib().deny[12] ? 1 : 0;
  return Lib().deny[marketType];
}

int IsDenyOddMarketType() { return Lib().deny[8] || Lib().deny[9] ? 1 : 0; }

LONG GetTime() {
  if (CVeskDataMsgHandler* handler = MsgHandler()) return handler->GetPushTime();
  IVeskDataHandler* handler = Lib().handler;
  return handler ? handler->GetPushTime() : -1;
}

void GetTimeString(CString& out) {
  out.Empty();
  BYTE h, m, s;
  VeskUtility::TimeToByte(GetTime(), h, m, s);
  out.Format(" %02d:%02d:%02d", h, m, s);
}

int QueryMarketProfile(int marketType, int item, LONG* out) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler && out ? handler->QueryMarketProfile(marketType, item, out) : 0;
}
int QueryMarketNonTradeTime(int market, int* start, int* end) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->QueryMarketNonTradeTime(market, start, end) : 0;
}
int QueryINTProfile(uint32_t commodityId, int item, int* out) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->QueryINTProfile(commodityId, item, out) : 0;
}
int QueryINTNonTradeTime(uint32_t commodityId, int* start, int* end) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->QueryINTNonTradeTime(commodityId, start, end) : 0;
}
int QueryINTTradeDay(int value, WORD* year, BYTE* month, BYTE* day) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->QueryINTTradeDay(value, year, month, day) : 0;
}
int SendQueryINTDataInfoToPSC(int value) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->SendQueryINTDataInfoToPSC(value) : 0;
}
uint32_t GetINTCommodityIdByExchID(int exchange, int item) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->GetINTCommodityIdByExchID(exchange, item) : kNoID;
}

uint64_t GetNetworkFlowReceiveInBytes() {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->GetNetworkFlowReceiveInBytes() : 0;
}
uint64_t GetNetworkFlowSendInBytes() {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->GetNetworkFlowSendInBytes() : 0;
}
int IsPushConnected() {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->IsPushConnected() : 0;
}

// ---- price alerts and the usage report ---------------------------------------------------------------------------

int AddAlarmGroup(int32_t groupIndex, const SAlarmGroupInfo& group) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->AddAlarmGroup(groupIndex, group) : 0;
}
int RemoveAlarmGroup(int32_t groupIndex) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->RemoveAlarmGroup(groupIndex) : 0;
}
int AddAlarmCommodityID(int32_t alarmIndex, const SAlarmCommodityInfo& alarm) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->AddAlarmCommodityID(alarmIndex, alarm) : 0;
}
int UpdateAlarmCommodityID(SAlarmCommodityMap alarms) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->UpdateAlarmCommodityID(std::move(alarms)) : 0;
}
int RemoveAlarmCommodityID(int32_t alarmIndex) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->RemoveAlarmCommodityID(alarmIndex) : 0;
}
int RegisterAlarmTriggerNotify(HWND window) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->RegisterAlarmTriggerNotify(window) : 0;
}
int UnregisterAlarmTriggerNotify(HWND window) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->UnregisterAlarmTriggerNotify(window) : 0;
}
int GetAlarmGroupInfo(SAlarmGroupMap& groups, SAlarmGroupOrder& order) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->GetAlarmGroupInfo(groups, order) : 0;
}
int GetRegisterAlarmStockState(SAlarmCommodityMap& alarms) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->GetRegisterAlarmStockState(alarms) : 0;
}
int GetRegisterAlarmInfo(int32_t alarmIndex, SAlarmCommodityInfo& alarm) {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->GetRegisterAlarmInfo(alarmIndex, alarm) : 0;
}
int AlarmStockMediaChange() {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->AlarmStockMediaChange() : 0;
}
int GenerateAlarmGroupIndex() {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->GenerateAlarmGroupIndex() : -1;
}
int GenerateAlarmIndex() {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->GenerateAlarmIndex() : -1;
}
int SaveAlarmToFile() {
  IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->SaveAlarmToFile() : 0;
}
void SendWriteAPInfo(const char* a, int32_t b, int32_t c, const char* d, const char* e, const char* f) {
  if (IVeskDataHandler* handler = GetMDLibDataHandler()) handler->SendWriteAPInfo(a, b, c, d, e, f);
}

// ---- system events, message types, streams ---------------------------------------------------------------------

int RegisterSysEvent(HWND window, int event) { return MsgHandler() ? MsgHandler()->RegisterSysEvent(window, event) : 0; }
int UnregisterSysEvent(HWND window, int event) {
  return MsgHandler() ? MsgHandler()->UnregisterSysEvent(window, event) : 0;
}
int RegisterMsgType(HWND window, int kind, int type) {
  return MsgHandler() ? MsgHandler()->RegisterMsgType(window, kind, type) : 0;
}
int UnregisterMsgType(HWND window, int kind, int type) {
  return MsgHandler() ? MsgHandler()->UnregisterMsgType(window, kind, type) : 0;
}

#define STREAM_PAIR(RegFn, UnregFn, stream, Params, KeyExpr)                                    \
  int RegFn Params { return Streams() ? Streams()->Register(stream, window, KeyExpr) : 0; }      \
  int UnregFn Params { return Streams() ? Streams()->Unregister(stream, window, KeyExpr) : 0; }
// A registration whose handler then asks the server for the stream's data (or subscribes it). The
// query goes out after every call, also for a window already registered (which gives 0 as
// before), and a failed query leaves the registration as it is.
#define STREAM_QUERY_PAIR(RegFn, UnregFn, stream, Params, KeyExpr, Query)                                   \
  int RegFn Params {                                                                                    \
    if (!Streams()) return 0;                                                                           \
    const int added = Streams()->Register(stream, window, KeyExpr);                                     \
    if (!window) return added;                                                                          \
    if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler()) handler->Query;                 \
    return added;                                                                                       \
  }                                                                                                     \
  int UnregFn Params { return Streams() ? Streams()->Unregister(stream, window, KeyExpr) : 0; }

// A registration served by a side session: the handler hears of every window that joins or
// leaves a key, so the key's first window subscribes and its last one cancels; a window the
// session cannot serve is not kept.
#define STREAM_SIDE_PAIR(RegFn, UnregFn, stream, Params, KeyExpr, Notice)                                  \
  int RegFn Params {                                                                                    \
    if (!Streams()) return 0;                                                                           \
    const int added = Streams()->Register(stream, window, KeyExpr);                                     \
    constexpr bool kAdded = true;                                                                       \
    if (added)                                                                                          \
      if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler())                               \
        if (!handler->Notice) {                                                                         \
          Streams()->Unregister(stream, window, KeyExpr);                                               \
          return 0;                                                                                     \
        }                                                                                               \
    return added;                                                                                       \
  }                                                                                                     \
  int UnregFn Params {                                                                                  \
    if (!Streams()) return 0;                                                                           \
    const int removed = Streams()->Unregister(stream, window, KeyExpr);                                 \
    constexpr bool kAdded = false;                                                                      \
    if (removed)                                                                                        \
      if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler()) handler->Notice;              \
    return removed;                                                                                     \
  }

STREAM_SIDE_PAIR(RegisterStockNewsContent, UnregisterStockNewsContent, eStreamStockNewsContent,
                 (HWND window, const char* key), std::string(key ? key : ""),
                 StockNewsContentWindowChanged(key ? key : "", kAdded))
STREAM_QUERY_PAIR(RegisterMarData, UnregisterMarData, eStreamMarginData, (HWND window, uint32_t commodityId),
                  CVeskStreamRegistry::Key(commodityId), SendMarDataQuery(commodityId))
STREAM_QUERY_PAIR(RegisterStockAnalysis, UnregisterStockAnalysis, eStreamStockAnalysis, (HWND window, int key),
                  CommodityKey(key), SendStockAnalysisQuery(static_cast<uint32_t>(key)))
STREAM_QUERY_PAIR(RegisterPublicNews, UnregisterPublicNews, eStreamPublicNews, (HWND window, int type),
                  CVeskStreamRegistry::Key(type), SendPublicNewsQuery(type))
STREAM_QUERY_PAIR(RegisterREGBroker, UnregisterREGBroker, eStreamREGBroker, (HWND window, int key),
                  CommodityKey(key), SendREGBrokerQuery(static_cast<uint32_t>(key)))
STREAM_QUERY_PAIR(RegisterF9Data, UnregisterF9Data, eStreamF9Data, (HWND window, int marketType, int key2, int key3),
                  CVeskStreamRegistry::Key(marketType), SendF9DataQuery(marketType, key2, key3))
STREAM_QUERY_PAIR(RegisterTaipeiExchangeTick, UnregisterTaipeiExchangeTick, eStreamExchangeTick, (HWND window),
                  std::string(), SubscribeTaipeiExchangeTick())
STREAM_QUERY_PAIR(RegisterTaipeiExchange, UnregisterTaipeiExchange, eStreamExchange, (HWND window), std::string(),
                  SubscribeTaipeiExchange())
#undef STREAM_SIDE_PAIR
#undef STREAM_QUERY_PAIR
#undef STREAM_PAIR

int RegisterNewsDetail(HWND window, int kind, int serialNo) {
  if (!Streams()) return 0;
  if (window)
    if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler()) handler->SendNewsContentQuery(kind, serialNo);
  return Streams()->Register(eStreamNewsDetail, window, CVeskStreamRegistry::Key(kind, serialNo));
}
int UnregisterrNewsDetail(HWND window, int kind, int serialNo) {
  return Streams() ? Streams()->Unregister(eStreamNewsDetail, window, CVeskStreamRegistry::Key(kind, serialNo)) : 0;
}

int RegisterRegionPriceSData(HWND window, const char* key, int lowX100, int highX100) {
  (void)lowX100;
  (void)highX100;
  if (!Streams()) return 0;
  const std::string text(key ? key : "");
  const int added = Streams()->Register(eStreamRegionPrice, window, text);
  if (!window) return added;
  if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler()) handler->SendRegionPriceQuery(text.c_str());
  // Kept after the query went out, for GetRegionPriceQueryString.
  VeskConfig::CGlobalSetting::Instance().SetRegionPriceQueryString(text.c_str(), static_cast<int>(text.size()));
  return added;
}
int UnregisterRegionPriceSData(HWND window, const char* key, int, int) {
  return Streams() ? Streams()->Unregister(eStreamRegionPrice, window, std::string(key ? key : "")) : 0;
}

int RegisterBrokerInvestItem(HWND window, const char* key) {
  if (!Streams()) return 0;
  // An empty item key stands for the broker's own settings.
  const std::string text = key && *key ? key : "idpkeepv";
  const int added = Streams()->Register(eStreamBrokerInvestItem, window, text);
  if (!window) return added;
  if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler()) handler->SendBrokerInvestItemQuery(text.c_str());
  return added;
}
int UnregisterBrokerInvestItem(HWND window, const char* key) {
  const std::string text = key && *key ? key : "idpkeepv";
  return Streams() ? Streams()->Unregister(eStreamBrokerInvestItem, window, text) : 0;
}

namespace {
extern "C++" std::string InvestReportKey(int a, int b, int c) {
  char key[48];
  std::snprintf(key, sizeof key, "%d_%d_%d", a, b, c);
  return key;
}
}  // namespace

int RegisterInvestReport(HWND window, int a, int b, int c, const char* text) {
  if (!Streams()) return 0;
  const int added = Streams()->Register(eStreamInvestReport, window, InvestReportKey(a, b, c));
  if (window)
    if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler())
      handler->SendInvestReportQuery(a, b, c, text ? text : "");
  return added;
}
int UnregisterInvestReport(HWND window, int a, int b, int c) {
  return Streams() ? Streams()->Unregister(eStreamInvestReport, window, InvestReportKey(a, b, c)) : 0;
}

// count: how many items older than today the window wants (-1: all of them).
int RegisterStockNews(HWND window, int key, int count) {
  if (!Streams()) return 0;
  if (window && count != -1)
    if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler()) handler->SetStockNewsWindowCount(window, count);
  const int added = Streams()->Register(eStreamStockNews, window, CommodityKey(key));
  if (added)
    if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler())
      if (!handler->StockNewsWindowChanged(static_cast<uint32_t>(key), true)) {
        // The session could not connect: the window is not kept.
        Streams()->Unregister(eStreamStockNews, window, CommodityKey(key));
        return 0;
      }
  return added;
}
int UnregisterStockNews(HWND window, int key) {
  if (!Streams()) return 0;
  const int removed = Streams()->Unregister(eStreamStockNews, window, CommodityKey(key));
  if (removed)
    if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler())
      handler->StockNewsWindowChanged(static_cast<uint32_t>(key), false);
  return removed;
}
namespace {
// Every registration asks again (a query, not a subscription: each window gets its answer); the
// warrant session connects first, and a window it cannot serve is not kept.
int RegisterWarrantWindow(EVeskStream stream, HWND window, int key, bool group) {
  IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler();
  if (!Streams() || !window || !handler) return 0;
  const std::string text = CommodityKey(key);
  const int added = Streams()->Register(stream, window, text);
  if (handler->WarrantQueryRegistered(static_cast<uint32_t>(key), group)) return 1;
  if (added) Streams()->Unregister(stream, window, text);
  return 0;
}
}  // namespace

int RegisterWarrantInfo(HWND window, int key) { return RegisterWarrantWindow(eStreamWarrantInfo, window, key, false); }
int RegisterWarrantGroup(HWND window, int key) { return RegisterWarrantWindow(eStreamWarrantGroup, window, key, true); }
// A window that leaves gets no more answers; the session's remembered queries stay.
int UnregisterWarrantInfo(HWND window, int key) {
  if (Streams()) Streams()->Unregister(eStreamWarrantInfo, window, CommodityKey(key));
  return 1;
}
int UnregisterWarrantGroup(HWND window, int key) {
  if (Streams()) Streams()->Unregister(eStreamWarrantGroup, window, CommodityKey(key));
  return 1;
}

int RegisterF9DataByRange(HWND window, int marketType, int kind, const std::deque<unsigned>* dates) {
  if (!Streams()) return 0;
  Streams()->Register(eStreamF9Data, window, CVeskStreamRegistry::Key(marketType));
  // One query a date, in the list's order; each date is answered on its own.
  if (window && dates)
    if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler())
      for (unsigned date : *dates) handler->SendF9DataQuery(marketType, kind, static_cast<int>(date));
  return 1;
}

// One window a commodity: a second registration takes the first one's place.
int RegisterPriceDataAfterClear(HWND window, uint32_t commodityId) {
  if (!Streams()) return 0;
  const std::string key = CVeskStreamRegistry::Key(commodityId);
  if (window)
    for (HWND other : Streams()->Windows(eStreamPriceDataAfterClear, key))
      if (other != window) Streams()->Unregister(eStreamPriceDataAfterClear, other, key);
  const int added = Streams()->Register(eStreamPriceDataAfterClear, window, key);
  if (!window) return added;
  if (IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler()) handler->SendPriceDataAfterClearQuery(commodityId);
  return added;
}
int UnregisterPriceDataAfterClear(HWND window, uint32_t commodityId) {
  return Streams() ? Streams()->Unregister(eStreamPriceDataAfterClear, window, CVeskStreamRegistry::Key(commodityId))
                   : 0;
}

// ---- message lists ------------------------------------------------------------------------------------------

uint32_t GetMessageCount(int kind, int type) { return Messages() ? Messages()->GetCount(kind, type) : 0; }

CMessageData* GetMessageData(int kind, int type, uint32_t index) {
  return Messages() ? Messages()->GetMessage(kind, type, index) : nullptr;
}

static uint32_t IndexRange(int kind, int type, bool bySerial, uint32_t start, uint32_t* out, uint32_t count,
                           int reverse) {
  const std::vector<uint32_t>* order = Messages() ? Messages()->GetOrder(kind, type, bySerial) : nullptr;
  if (!order || !out || start >= order->size()) return 0;
  const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(order->size()) - start);
  std::copy(order->begin() + start, order->begin() + start + n, out);
  if (reverse) std::reverse(out, out + n);
  return n;
}

static uint32_t LastIndexRange(int kind, int type, bool bySerial, uint32_t* out, uint32_t count, int reverse) {
  if (!out || count == 0) return 0;
  const std::vector<uint32_t>* order = Messages() ? Messages()->GetOrder(kind, type, bySerial) : nullptr;
  if (!order) return 0;
  const uint32_t size = static_cast<uint32_t>(order->size());
  return IndexRange(kind, type, bySerial, size > count ? size - count : 0, out, count, reverse);
}

uint32_t GetMessageIndexRangeByTime(int kind, int type, uint32_t start, uint32_t* out, uint32_t count, int reverse) {
  return IndexRange(kind, type, false, start, out, count, reverse);
}
uint32_t GetMessageIndexRangeBySerialNo(int kind, int type, uint32_t start, uint32_t* out, uint32_t count,
                                        int reverse) {
  return IndexRange(kind, type, true, start, out, count, reverse);
}
uint32_t GetMessageLastIndexRangeByTime(int kind, int type, uint32_t* out, uint32_t count, int reverse) {
  return LastIndexRange(kind, type, false, out, count, reverse);
}
uint32_t GetMessageLastIndexRangeBySerialNo(int kind, int type, uint32_t* out, uint32_t count, int reverse) {
  return LastIndexRange(kind, type, true, out, count, reverse);
}

static uint32_t LastIndex(int kind, int type, bool bySerial) {
  const std::vector<uint32_t>* order = Messages() ? Messages()->GetOrder(kind, type, bySerial) : nullptr;
  return order && !order->empty() ? order->back() : kNoID;
}
uint32_t GetMessageLastIndexByTime(int kind, int type) { return LastIndex(kind, type, false); }
uint32_t GetMessageLastIndexBySerialNo(int kind, int type) { return LastIndex(kind, type, true); }

uint32_t GetMessageIndexByIndexForTimeSort(int kind, int type, int position, int offset) {
  const std::vector<uint32_t>* order = Messages() ? Messages()->GetOrder(kind, type, false) : nullptr;
  if (!order) return 0;
  const long long at = static_cast<long long>(position) + offset;
  if (at < 0 || at >= static_cast<long long>(order->size())) return kNoID;
  return (*order)[static_cast<size_t>(at)];
}

CMessageData* GetMessageDataBySerialNo(int kind, int type, LONG serialNo, uint32_t* position) {
  if (!Messages()) {
    if (position) *position = 0;
    return nullptr;
  }
  return Messages()->GetMessageBySerialNo(kind, type, serialNo, position);
}

uint32_t GetGroupMessageCount(int kind, int type, int group) {
  std::map<LONG, uint32_t> map;
  return Messages() && Messages()->GetGroupMap(kind, type, group, map) ? static_cast<uint32_t>(map.size()) : 0;
}

int GetGroupMessageIndexMapBySerialNoOrder(int kind, int type, int group, std::map<LONG, uint32_t>& out) {
  return Messages() && Messages()->GetGroupMap(kind, type, group, out) ? 1 : 0;
}

uint32_t GetGroupMessageLastIndexBySerialNo(int kind, int type, int group) {
  std::map<LONG, uint32_t> map;
  if (!Messages() || !Messages()->GetGroupMap(kind, type, group, map) || map.empty()) return kNoID;
  const uint32_t index = map.rbegin()->second;
  return index < Messages()->GetCount(kind, type) ? index : kNoID;
}

uint32_t GetGroupMessageIndexByNewsPos(int kind, int type, int group, int position, int fromStart) {
  std::map<LONG, uint32_t> map;
  if (!Messages() || !Messages()->GetGroupMap(kind, type, group, map) || position < 0 ||
      static_cast<size_t>(position) >= map.size())
    return kNoID;
  auto it = map.begin();
  std::advance(it, fromStart ? position : static_cast<int>(map.size()) - 1 - position);
  return it->second < Messages()->GetCount(kind, type) ? it->second : kNoID;
}

int GetIsHaveGroupMessageDataBySerialNo(int kind, int type, int group, LONG serialNo) {
  std::map<LONG, uint32_t> map;
  return Messages() && Messages()->GetGroupMap(kind, type, group, map) && map.count(serialNo) ? 1 : 0;
}

CMessageData* GetGroupMessageDataBySerialNo(int kind, int type, int group, LONG serialNo, int* position,
                                            int fromStart) {
  std::map<LONG, uint32_t> map;
  if (!Messages() || !Messages()->GetGroupMap(kind, type, group, map)) return nullptr;
  auto it = map.find(serialNo);
  if (it == map.end()) return nullptr;
  const int at = static_cast<int>(std::distance(map.begin(), it));
  if (position) *position = fromStart ? at : static_cast<int>(map.size()) - 1 - at;
  return Messages()->GetMessage(kind, type, it->second);
}

int ClearAllMessageData(int kind, int type) { return Messages() ? Messages()->ClearBucket(kind, type) : 0; }
int InsertToSelfGroup(int kind, int type, int group) {
  return Messages() ? Messages()->InsertToSelfGroup(kind, type, group) : 0;
}
int DeleteToSelfGroup(int kind, int type, int group) {
  return Messages() ? Messages()->DeleteToSelfGroup(kind, type, group) : 0;
}
int GetSelfGroupList(int kind, int type, std::vector<int>& out) {
  return Messages() ? Messages()->GetSelfGroupList(kind, type, out) : 0;
}
int GetAlarmData(int kind, int type, uint32_t index, SAlarmMessageData& out) {
  return Messages() ? Messages()->GetAlarmData(kind, type, index, out) : 0;
}
int GetTickVolumeByPSC(int kind, uint32_t index, STickVolumeData& out) {
  return Messages() ? Messages()->GetTickVolumeByPSC(kind, index, out) : 0;
}

// ---- arrow keys, brokers, display helpers ---------------------------------------------------------------------

void GetCommodityDQ_ByMarket(int marketType, std::vector<uint32_t>& out) {
  const CVeskCommodityGroup* g = Groups() ? Groups()->GetMarketGroup(marketType) : nullptr;
  if (g) out.insert(out.end(), g->GetData(), g->GetData() + g->GetCount());
}

uint32_t GetCommodityDQ_BySector(int marketType, std::vector<uint32_t>& out) {
  const uint32_t count = Groups() ? Groups()->GetSectorGroupCount(marketType) : 0;
  for (uint32_t i = 0; i < count; ++i)
    if (const CVeskCommodityGroup* g = Groups()->GetSectorGroup(marketType, i))
      out.insert(out.end(), g->GetData(), g->GetData() + g->GetCount());
  return count;
}

void GetUDKey_CommodityDQ(uint32_t commodityId, std::vector<uint32_t>& out) {
  const CVeskCommodity* commodity = Commodity(commodityId);
  if (!commodity) return;
  const int type = commodity->GetType();
  if (type >= 1 && type <= 4) {
    for (int market = 1; market <= 4; ++market) GetCommodityDQ_ByMarket(market, out);
  } else if (type == eMarketINT) {
    GetCommodityDQ_ByMarket(type, out);
  } else {
    GetCommodityDQ_BySector(type, out);
  }
}

uint32_t SaveUDKey_CommodityList(const std::vector<uint32_t>& source, std::unordered_map<uint32_t, int>& positions,
                                 std::vector<uint32_t>& list) {
  positions.clear();
  list.clear();
  for (uint32_t id : source) {
    if (id == kNoID) continue;
    positions.emplace(id, static_cast<int>(list.size()));
    list.push_back(id);
  }
  return static_cast<uint32_t>(source.size());
}

uint32_t GetUDKey_CommodityID(UINT keyCode, uint32_t commodityId, std::unordered_map<uint32_t, int>& positions,
                              std::vector<uint32_t>& list) {
  if (commodityId == kNoID) return kNoID;
  auto found = positions.find(commodityId);
  int position = found == positions.end() ? -1 : found->second;
  if (position == -1 || list.empty() || position > static_cast<int>(list.size())) {
    std::vector<uint32_t> rebuilt;
    GetUDKey_CommodityDQ(commodityId, rebuilt);
    if (!rebuilt.empty()) SaveUDKey_CommodityList(rebuilt, positions, list);
    found = positions.find(commodityId);
    if (found == positions.end()) return kNoID;
    position = found->second;
  }
  const int length = static_cast<int>(list.size());
  if (keyCode == 0x26)
    position = position <= 0 ? length - 1 : position - 1;
  else if (keyCode == 0x28)
    position = position + 1 >= length ? 0 : position + 1;
  return position >= 0 && position < length ? list[static_cast<size_t>(position)] : kNoID;
}

const std::map<CString, CString>* SetBrokerIdTable(const std::map<CString, CString>* table) {
  SLibState& lib = Lib();
  if (table && table != &lib.brokers) {
    std::lock_guard<std::mutex> guard(lib.brokersLock);
    lib.brokers = *table;
  }
  return &lib.brokers;
}

extern "C++" CString QueryBrokerNameByBrokerId(const CString& brokerId) {
  SLibState& lib = Lib();
  std::lock_guard<std::mutex> guard(lib.brokersLock);
  auto it = lib.brokers.find(brokerId);
  return it == lib.brokers.end() ? brokerId : it->second;
}

void ConvertToShortPriceFormat(uint32_t commodityId, CString& price, int* unit) {
  if (unit) *unit = 0;
  const CVeskCommodity* commodity = Commodity(commodityId);
  if (!commodity) return;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  BOOL enabled;
  switch (commodity->GetType()) {
    case 16:
    case 17: enabled = settings.IsEnableHKShortenPrice(); break;
    case 18:
    case 19: enabled = settings.IsEnableSHShortenPrice(); break;
    case 20:
    case 21: enabled = settings.IsEnableSZShortenPrice(); break;
    case 23: enabled = settings.IsEnableINTShortenPrice(); break;
    default: enabled = settings.IsEnableTWShortenPrice(); break;
  }
  if (!enabled) return;
  unsigned chosen = 3;
  CString shortened;
  VeskUtility::ShortenPrice(price, shortened, chosen);
  price = shortened;
  if (unit) *unit = static_cast<int>(chosen);
}

void ConvertToShortVolumeFormat(uint32_t commodityId, int64_t volume, CString& text, CString& unitText, int* unit,
                                int flag) {
  if (unit) *unit = 0;
  VeskUtility::VolumeFormatA(text, volume, 0);
  const CVeskCommodity* commodity = Commodity(commodityId);
  if (volume == 0 || !commodity) return;
  const int type = commodity->GetType();
  if ((type == 7 || type == 8 || type == 9) && flag) {
    if (unit) *unit = 3;
    text.Format("%lld", static_cast<long long>(volume));
  } else if ((type >= 17 && type <= 21) || type == 23) {
    unsigned chosen = 2;
    CString number;
    VeskUtility::ShortenVolume(volume, number, unitText, chosen);
    if (unit) *unit = static_cast<int>(chosen);
    text = number + unitText;
  }
}

void GetRegionPriceQueryString(int market, int low, int high, CString& out) {
  out.Format("%d~%d*%d", low, high, static_cast<int>(static_cast<uint16_t>(market - 1)));
}

}  // extern "C"

void ReplaceBrokerIdTable(std::map<CString, CString>&& table) {
  SLibState& lib = Lib();
  std::lock_guard<std::mutex> guard(lib.brokersLock);
  lib.brokers.swap(table);
}

// ---- commodity search ---------------------------------------------------------------------------------------------
// Without the service installed every function below gives 0 (null, no value) and leaves the
// last error as it was.

int RegisterSearch(HWND window) { return Search() ? Search()->RegisterWindow(window) : 0; }
int UnRegisterSearch(HWND window) { return Search() ? Search()->UnregisterWindow(window) : 0; }
const uint32_t* GetMatchedCommoditySymbol(HWND window, const char* text, int* count, int switch1, int switch2, int switch3) {
  if (!Search()) {
    if (count) *count = 0;
    return nullptr;
  }
  return Search()->GetMatchedSymbols(window, text, count, switch1, switch2, switch3);
}
int SetCanSearchMarketType(const std::set<int>& marketTypes) {
  return Search() ? Search()->SetSearchableMarketTypes(marketTypes) : 0;
}
int SetInputMarketType(int marketType) { return Search() ? Search()->SetInputMarketType(marketType) : 0; }
int GetInputMarketType(int* out) {
  if (!Search() || !out) return 0;
  *out = Search()->GetInputMarketType();
  return 1;
}
int GetMatchedPhone(const char* text, CString& out) { return Search() ? Search()->GetPhoneticCode(text, out) : 0; }

// ---- favourites tree -------------------------------------------------------------------------------------------

int RegisterSelfSelect(HWND window) { return window && Tree() ? Tree()->RegisterWindow(window) : 0; }
int UnRegisterSelfSelect(HWND window) { return Tree() ? Tree()->UnregisterWindow(window) : 0; }
int SetFocusNode(const char* key) {
  IVeskTree* tree = Tree();
  if (!tree || !key || !tree->FindNodeByKey(key)) return 0;
  if (tree->IsFocusNodeEnabled()) tree->SetFocusKey(key);
  return 1;
}
const char* GetFocusNode() {
  IVeskTree* tree = Tree();
  if (!tree || !tree->IsFocusNodeEnabled()) return nullptr;
  const char* key = tree->GetFocusKey();
  if (!key || !*key || !tree->KeyExists(key)) return nullptr;
  return key;
}
CVeskTreeNode* GetRootNode_() { return Tree() ? Tree()->GetRootNode() : nullptr; }
CVeskTreeNode* FindTreeNodeByKey_(const char* key) {
  if (!key || !Tree()) return nullptr;
  if (std::strcmp(key, "/") == 0) return Tree()->GetRootNode();
  return Tree()->FindNodeByKey(key);
}
CVeskTreeNode* InsertNodeByNode(CVeskTreeNode* parent, const char* name, int notify) {
  return Tree() ? Tree()->InsertNode(parent, name, notify) : nullptr;
}
CVeskTreeNode* InsertNodeByKey(const char* parentKey, const char* name, int notify) {
  return Tree() ? Tree()->InsertNodeByKey(parentKey, name, notify) : nullptr;
}
int InsertLeafByNode(CVeskTreeNode* node, const char* symbol, int notify) {
  return Tree() ? Tree()->InsertLeaf(node, symbol, notify) : 0;
}
int InsertLeafByKey(const char* key, const char* symbol, int notify) {
  return Tree() ? Tree()->InsertLeafByKey(key, symbol, notify) : 0;
}
int InsertLeafCommodityIdByNode(CVeskTreeNode* node, uint32_t commodityId, int notify) {
  return Tree() ? Tree()->InsertLeafCommodityID(node, commodityId, notify) : 0;
}
int InsertLeafCommodityIDByKey(const char* key, uint32_t commodityId, int notify) {
  return Tree() ? Tree()->InsertLeafCommodityIDByKey(key, commodityId, notify) : 0;
}
int InsertLeafCommodityIDWithIndexByKey(const char* key, uint32_t commodityId, int position, int notify) {
  return Tree() ? Tree()->InsertLeafCommodityIDWithIndexByKey(key, commodityId, position, notify) : 0;
}
int RemoveNodeByNode(CVeskTreeNode* node, int notify) { return Tree() ? Tree()->RemoveNode(node, notify) : 0; }
int RemoveNodeByKey(const char* key, int notify) { return Tree() ? Tree()->RemoveNodeByKey(key, notify) : 0; }
int RemoveLeavesByNode(CVeskTreeNode* node, const char* symbol, int notify) {
  return Tree() ? Tree()->RemoveLeaves(node, symbol, notify) : 0;
}
int RemoveLeavesByKey(const char* key, const char* symbol, int notify) {
  return Tree() ? Tree()->RemoveLeavesByKey(key, symbol, notify) : 0;
}
int RemoveLeavesCommodityIDByNode(CVeskTreeNode* node, uint32_t commodityId, int notify) {
  return Tree() ? Tree()->RemoveLeavesCommodityID(node, commodityId, notify) : 0;
}
int RemoveLeavesCommodityIDByKey(const char* key, uint32_t commodityId, int notify) {
  return Tree() ? Tree()->RemoveLeavesCommodityIDByKey(key, commodityId, notify) : 0;
}
int RemoveAllLeavesByNode(CVeskTreeNode* node, int notify) {
  return Tree() ? Tree()->RemoveAllLeaves(node, notify) : 0;
}
int RemoveAllLeavesByKey(const char* key) { return key && Tree() ? Tree()->RemoveAllLeavesByKey(key) : 0; }
int ReplaceNodeLeavesByNode(CVeskTreeNode* node, const std::vector<uint32_t>& leaves, int notify) {
  return Tree() ? Tree()->ReplaceNodeLeaves(node, leaves, notify) : 0;
}
int ReplaceNodeLeavesByKey(const char* key, const std::vector<uint32_t>& leaves) {
  return key && Tree() ? Tree()->ReplaceNodeLeavesByKey(key, leaves) : 0;
}
int GetLeavesByNode(CVeskTreeNode* node, std::vector<uint32_t>& out) {
  out.clear();
  return node && Tree() ? Tree()->GetLeaves(node, out) : 0;
}
int GetLeavesByKey(const char* key, std::vector<uint32_t>& out) {
  return Tree() ? Tree()->GetLeavesByKey(key, out) : 0;
}
int GetAllLeavesByNode(CVeskTreeNode* node, std::vector<STreeLeafData>& out) {
  out.clear();
  if (!node || !Tree()) return 0;
  Tree()->GetAllLeaves(node, out, 0);
  return static_cast<int>(out.size());
}
int GetAllLeavesByKey(const char* key, std::vector<STreeLeafData>& out) {
  return Tree() ? Tree()->GetAllLeavesByKey(key, out) : 0;
}
void MakeKey(const CVeskTreeNode* node, CString& out) {
  if (Tree()) Tree()->GetNodeKey(node, out);
}
int UpdateNodeSymbolByNode(CVeskTreeNode* node, const char* symbol) {
  return Tree() ? Tree()->UpdateNodeSymbol(node, symbol) : 0;
}
int UpdateNodeSymbolByKey(const char* key, const char* symbol) {
  return Tree() ? Tree()->UpdateNodeSymbolByKey(key, symbol) : 0;
}

// ---- favourites lists ------------------------------------------------------------------------------------------

int RegisterSimpleSel(HWND window) { return window && SelfSelect() ? SelfSelect()->RegisterWindow(window) : 0; }
int UnregisterSimpleSel(HWND window) { return SelfSelect() ? SelfSelect()->UnregisterWindow(window) : 0; }
void SimpleSelUpdateNotify() {
  if (SelfSelect()) SelfSelect()->UpdateNotify();
}
int GetSimpleSelGroupList(std::vector<CString>& out) {
  if (!SelfSelect()) return 0;
  SelfSelect()->GetGroupList(out);
  return 1;
}
int SetSimpleSelGroupFocus(const char* group, int focus) {
  return SelfSelect() ? SelfSelect()->SetGroupFocus(group, focus) : 0;
}
int GetSimpleSelGroupFocus(CString& group, int& focus) {
  return SelfSelect() ? SelfSelect()->GetGroupFocus(group, focus) : 0;
}
void ClearAllSimpleSelGroup() {
  if (SelfSelect()) SelfSelect()->ClearAll();
}
void ClearDatabyGroupName(const char* group) {
  if (SelfSelect()) SelfSelect()->ClearGroup(group);
}
uint32_t QuerySimpleSelCommodityListCount(const char* group) {
  std::vector<uint32_t> ids;
  if (!SelfSelect() || !SelfSelect()->GetCommodityList(group, ids)) return 0;
  return static_cast<uint32_t>(ids.size());
}
int GetSimpleSelCommodityList(const char* group, std::vector<uint32_t>& out) {
  return SelfSelect() ? SelfSelect()->GetCommodityList(group, out) : 0;
}
int InsertSimpleSelGroup(const char* group, const std::vector<uint32_t>* ids, int notify) {
  return SelfSelect() ? SelfSelect()->InsertGroup(group, ids, notify) : 0;
}
int DeleteSimpleSelGroup(const char* group, int notify) {
  return SelfSelect() ? SelfSelect()->DeleteGroup(group, notify) : 0;
}
int SimpleSelGroupReName(const char* group, const char* newName) {
  return SelfSelect() ? SelfSelect()->RenameGroup(group, newName) : 0;
}
int InsertCommodityToSimpleSelGroup(const char* group, uint32_t referenceId, uint32_t commodityId) {
  return SelfSelect() ? SelfSelect()->InsertCommodity(group, referenceId, commodityId) : 0;
}
int AppendCommodityToSimpleSelGroup(const char* group, uint32_t commodityId) {
  return SelfSelect() ? SelfSelect()->AppendCommodity(group, commodityId) : 0;
}
int AppendCommodityToSelfSelGroup(uint32_t groupIndex, uint32_t commodityId) {
  return SelfSelect() ? SelfSelect()->AppendCommodityByIndex(groupIndex, commodityId) : 0;
}
int DeleteCommodityToSimpleSelGroup(const char* group, uint32_t commodityId) {
  return SelfSelect() ? SelfSelect()->DeleteCommodity(group, commodityId) : 0;
}
int InsertCommoditysToSimpleSelGroup(const char* group, uint32_t referenceId, const std::vector<uint32_t>& ids) {
  return SelfSelect() ? SelfSelect()->InsertCommodities(group, referenceId, ids) : 0;
}
int AppendCommoditysToSimpleSelGroup(const char* group, const std::vector<uint32_t>& ids, int notify) {
  return SelfSelect() ? SelfSelect()->AppendCommodities(group, ids, notify) : 0;
}
int DeleteCommoditysToSimpleSelGroup(const char* group, const std::vector<uint32_t>& ids) {
  return SelfSelect() ? SelfSelect()->DeleteCommodities(group, ids) : 0;
}
uint32_t QuerySimpleSelPrevCommodityId(const char* group, uint32_t commodityId) {
  return SelfSelect() ? SelfSelect()->GetPrevCommodityID(group, commodityId) : kNoID;
}
uint32_t QuerySimpleSelNextCommodityId(const char* group, uint32_t commodityId) {
  return SelfSelect() ? SelfSelect()->GetNextCommodityID(group, commodityId) : kNoID;
}
int ImportSimpleSelGroup(int fromFile) {
  int result = SelfSelect() ? SelfSelect()->Import(fromFile) : 0;
  if (result) TRACE_IN("ImportSimpleSelGroup", "匯入自選股成功!");
  return result;
}
int ExportSimpleSelGroup() {
  int result = SelfSelect() ? SelfSelect()->Export() : 0;
  if (result) TRACE_IN("ExportSimpleSelGroup", "匯出自選股成功!");
  return result;
}
int SaveSimpleSelToFile() { return SelfSelect() ? SelfSelect()->Save() : 0; }
void QueryGroupNameByIndex(int index, CString& out) {
  if (SelfSelect())
    SelfSelect()->GetGroupNameByIndex(index, out);
  else
    out.Empty();
}

// ---- rankings and CDP results ----------------------------------------------------------------------------------

WindowRequests GetWindowRequests(HWND window) {
  WindowRequests requests;
  if (MsgHandler()) MsgHandler()->RequestsOf(window, requests);
  if (Ranking()) Ranking()->RequestsOf(window, requests);
  if (CDP()) CDP()->RequestsOf(window, requests);
  return requests;
}

int RegisterCommodityRanking(int rankingMarket, int rankingKind, HWND window, UINT message) {
  return Ranking() ? Ranking()->Register(rankingMarket, rankingKind, window, message) : 0;
}
int UnregisterCommodityRanking(int rankingMarket, int rankingKind, HWND window, UINT message) {
  return Ranking() ? Ranking()->Unregister(rankingMarket, rankingKind, window, message) : 0;
}
int RegisterCommodityCDP(uint32_t commodityId, HWND window, UINT message) {
  return CDP() ? CDP()->Register(commodityId, window, message) : 0;
}
int UnregisterCommodityCDP(uint32_t commodityId, HWND window, UINT message) {
  return CDP() ? CDP()->Unregister(commodityId, window, message) : 0;
}

uint32_t GetPrevCommodityID(uint32_t commodityId, _SCommodityGroupInfo& info, int marketType, int sectorIndex) {
  if (info.nGroupKind == 3) {
    uint32_t position = static_cast<uint32_t>(info.nPosition);
    return GetPrevRelatedCommodityID(commodityId, info.nRelatedKind, info.nKey, &position);
  }
  if (info.nGroupKind == 4) {
    IVeskSelfSelectRepository* lists = SelfSelect();
    if (!lists) return kNoID;
    CString name;
    lists->GetGroupNameByIndex(info.nPosition, name);
    return lists->GetPrevCommodityID(name, commodityId);
  }
  return GetPrevCommodityID(commodityId, marketType, sectorIndex);
}

uint32_t GetNextCommodityID(uint32_t commodityId, _SCommodityGroupInfo& info, int marketType, int sectorIndex) {
  if (info.nGroupKind == 3) {
    uint32_t position = static_cast<uint32_t>(info.nPosition);
    return GetNextRelatedCommodityID(commodityId, info.nRelatedKind, info.nKey, &position);
  }
  if (info.nGroupKind == 4) {
    IVeskSelfSelectRepository* lists = SelfSelect();
    if (!lists) return kNoID;
    CString name;
    lists->GetGroupNameByIndex(info.nPosition, name);
    return lists->GetNextCommodityID(name, commodityId);
  }
  return GetNextCommodityID(commodityId, marketType, sectorIndex);
}

}  // namespace VeskDataLib

#undef TRACE_IN
