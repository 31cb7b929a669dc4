// The data library's plain C interface: life cycle and last error, triggers and record access,
// commodity, group and market queries, system events, message types and the data streams,
// message-list queries, arrow-key navigation and display helpers. All of it runs on the host's
// UI thread while the library is initialised (the last-error slot and the log excepted).
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "AlarmRecords.h"
#include "BaseData.h"
#include "WindowRequest.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskCommodity;
class CVeskCommodityRepository;
class CMessageData;
class IVeskDataHandler;
struct SAlarmMessageData;
struct STickVolumeData;
struct STreeLeafData;
class CVeskTreeNode;

typedef int (*PFN_EXECUTING_PROGRESS)(int userValue, const char* text);

struct _SCommodityGroupInfo {
  int32_t nGroupKind;     // 3 related group, 4 favourites list, other: market or sector group
  int32_t nRelatedKind;   // 1 to 8 (kind 3)
  int32_t nKey;           // related-group key (kind 3)
  int32_t nPosition;      // kind 3: position under the key; kind 4: list index
};

namespace VeskDataLib {
extern "C" {

// ---- life cycle and last error ----
int SetMDLibDataHandlerType(int type);
int GetMDLibDataHandlerType();
int InitializeMDLib();
int StartMDLib();
int StopMDLib();
int FinalizeMDLib();
int RestartMDLib(int reloadKind);
int IsMDLibInited();
int IsMDLibStarted();
int SetExecutingProgressCallback(PFN_EXECUTING_PROGRESS callback, int userValue);
// Where a start-up download's own line goes (the file, the bytes so far, its failure), apart from
// the step texts; returning 0 ends the download.
int SetDownloadProgressCallback(PFN_EXECUTING_PROGRESS callback, int userValue);
void SetMDLibLastError(HRESULT code, const char* text);
HRESULT GetMDLibLastError(const char** text);
int NotifySocketLostAndReConnection();
int ReGetMarketINTData(int value);
int ReGetMarketData(int market, int extra);

// ---- triggers and records ----
int RegisterTrigger(HWND window, uint32_t commodityId, VeskDataGroup::EDataGroupType group);
int RegisterTriggerEx(HWND window, uint32_t commodityId, VeskDataGroup::EDataGroupType group, int extra);
int SendQuery(HWND window, uint32_t commodityId, VeskDataGroup::EDataGroupType group);
int UnregisterTrigger(HWND window, uint32_t commodityId, VeskDataGroup::EDataGroupType group);
int UnregisterTriggerEx(HWND window, uint32_t commodityId, VeskDataGroup::EDataGroupType group, int extra);
// Every registration of the window (triggers, queries, events, message types, streams); for a
// window's destroy handler. 1, or 0 during a dispatch or without the library.
int UnregisterWindow(HWND window);
VeskDataGroup::CBaseData* GetCommodityGroupData_(uint32_t commodityId, VeskDataGroup::EDataGroupType group);
LRESULT NotifyCommodityUpdated(uint32_t commodityId, BYTE group, uint32_t mask);

// ---- commodities ----
CVeskCommodity* QueryCommodity(uint32_t commodityId);
int IsValidCommodityID(uint32_t commodityId);
uint32_t QueryCommodityIDBySymbol(const char* symbol);
uint32_t QueryCommodityIDByID(const char* id);
uint32_t QueryCommodityIDByName(const char* name);
uint32_t QueryCommodityIDByEasyID(const char* easyId);
uint32_t QueryCommodityIDByAny(const char* text);
uint32_t QueryCommodityIDByMarketAndSysId(int market, int systemNumber);
uint32_t TransODDCommodityID(uint32_t commodityId);
uint32_t GetMarketIndexCommodityID(int marketType);
int SetHistoryVolatilityToCommodityProperty(uint32_t commodityId, int volatility);

// ---- market, sector and related groups ----
int IsExistMarketGroupBySymbol(const char* symbol);
const char* GetMarketGroupName(int marketType);
const char* GetMarketGroupNameByGroupSymbol(const char* symbol);
const char* GetMarketGroupSymbol(int marketType);
uint32_t GetMarketGroupCommodityIDCount(int marketType);
uint32_t GetMarketGroupCommodityIDCountBySymbol(const char* symbol);
uint32_t GetMarketGroupCommodityID(int marketType, uint32_t position);
uint32_t GetMarketGroupCommodityIDByGroupSymbol(const char* symbol, uint32_t position);
uint32_t GetMarketGroupCommodityIDRange(int marketType, uint32_t start, uint32_t* out, uint32_t count);
uint32_t GetMarketGroupCommodityIDRangeByGroupSymbol(const char* symbol, uint32_t start, uint32_t* out, uint32_t count);
uint32_t GetSectorGroupCount(int marketType);
int IsExistSectorGroupByGroupSymbol(const char* symbol);
const char* GetSectorGroupName(int marketType, uint32_t sectorIndex);
const char* GetSectorGroupNameByGroupSymbol(const char* symbol);
const char* GetSectorGroupSymbol(int marketType, uint32_t sectorIndex);
uint32_t GetSectorGroupCommodityIDCount(int marketType, uint32_t sectorIndex);
uint32_t GetSectorGroupCommodityIDCountByGroupSymbol(const char* symbol);
uint32_t GetSectorGroupCommodityID(int marketType, uint32_t sectorIndex, uint32_t position);
uint32_t GetSectorGroupCommodityIDByGroupSymbol(const char* symbol, uint32_t position);
uint32_t GetSectorGroupCommodityIDRange(int marketType, uint32_t sectorIndex, uint32_t start, uint32_t* out,
                                        uint32_t count);
uint32_t GetSectorGroupCommodityIDRangeByGroupSymbol(const char* symbol, uint32_t start, uint32_t* out, uint32_t count);
const char* GetMajorIndexSectorSymbol(int marketType);
const char* GetMajorIndexSectorName(int marketType);
uint32_t GetRelatedGroupCount(uint32_t kind, uint32_t key);
int IsExistRelatedGroupByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol);
const char* GetRelatedGroupName(uint32_t kind, uint32_t key, uint32_t position);
const char* GetRelatedGroupNameByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol);
const char* GetRelatedGroupSymbol(uint32_t kind, uint32_t key, uint32_t position);
uint32_t GetRelatedGroupCommodityIDCount(uint32_t kind, uint32_t key, uint32_t position);
uint32_t GetRelatedGroupCommodityIDCountByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol);
uint32_t GetRelatedGroupCommodityID(uint32_t kind, uint32_t key, uint32_t position, uint32_t index);
uint32_t GetRelatedGroupCommodityIDByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol, uint32_t index);
uint32_t GetRelatedGroupCommodityIDRange(uint32_t kind, uint32_t key, uint32_t position, uint32_t start, uint32_t* out,
                                         uint32_t count);
uint32_t GetRelatedGroupCommodityIDRangeByGroupSymbol(uint32_t kind, uint32_t key, const char* symbol, uint32_t start,
                                                      uint32_t* out, uint32_t count);
const char* GetFutureRelatedUnderlyingSymbol(const char* futureSymbol);
uint32_t GetPrevCommodityID(uint32_t commodityId, int marketType, int sectorIndex);
uint32_t GetNextCommodityID(uint32_t commodityId, int marketType, int sectorIndex);
uint32_t GetPrevRelatedCommodityID(uint32_t commodityId, uint32_t kind, uint32_t key, uint32_t* position);
uint32_t GetNextRelatedCommodityID(uint32_t commodityId, uint32_t kind, uint32_t key, uint32_t* position);

// ---- market-type deny, push time, profiles ----
int SetMarketTypeDeny(int marketType, int deny);
int IsMarketTypeDeny(int marketType);
int IsDenyOddMarketType();
LONG GetTime();
void GetTimeString(CString& out);
int QueryMarketProfile(int marketType, int item, LONG* out);
int QueryMarketNonTradeTime(int market, int* start, int* end);
int QueryINTProfile(uint32_t commodityId, int item, int* out);
int QueryINTNonTradeTime(uint32_t commodityId, int* start, int* end);
int QueryINTTradeDay(int value, WORD* year, BYTE* month, BYTE* day);
int SendQueryINTDataInfoToPSC(int value);
uint32_t GetINTCommodityIdByExchID(int exchange, int item);

// ---- connection counters ----
uint64_t GetNetworkFlowReceiveInBytes();
uint64_t GetNetworkFlowSendInBytes();
int IsPushConnected();

// ---- price alerts and the usage report (the data handler's alert service) ----
int AddAlarmGroup(int32_t groupIndex, const SAlarmGroupInfo& group);
int RemoveAlarmGroup(int32_t groupIndex);
int AddAlarmCommodityID(int32_t alarmIndex, const SAlarmCommodityInfo& alarm);
int UpdateAlarmCommodityID(SAlarmCommodityMap alarms);
int RemoveAlarmCommodityID(int32_t alarmIndex);
int RegisterAlarmTriggerNotify(HWND window);
int UnregisterAlarmTriggerNotify(HWND window);
int GetAlarmGroupInfo(SAlarmGroupMap& groups, SAlarmGroupOrder& order);
int GetRegisterAlarmStockState(SAlarmCommodityMap& alarms);
int GetRegisterAlarmInfo(int32_t alarmIndex, SAlarmCommodityInfo& alarm);
int AlarmStockMediaChange();
// -1 without a data handler.
int GenerateAlarmGroupIndex();
int GenerateAlarmIndex();
int SaveAlarmToFile();
void SendWriteAPInfo(const char* a, int32_t b, int32_t c, const char* d, const char* e, const char* f);

// ---- system events, message types, streams ----
int RegisterSysEvent(HWND window, int event);
int UnregisterSysEvent(HWND window, int event);
int RegisterMsgType(HWND window, int kind, int type);
int UnregisterMsgType(HWND window, int kind, int type);
int RegisterNewsDetail(HWND window, int kind, int serialNo);
int UnregisterrNewsDetail(HWND window, int kind, int serialNo);
// count: how many items older than today the window wants (-1: all of them).
int RegisterStockNews(HWND window, int key, int count);
int UnregisterStockNews(HWND window, int key);
int RegisterStockNewsContent(HWND window, const char* key);
int UnregisterStockNewsContent(HWND window, const char* key);
int RegisterMarData(HWND window, uint32_t commodityId);
int UnregisterMarData(HWND window, uint32_t commodityId);
int RegisterRegionPriceSData(HWND window, const char* key, int lowX100, int highX100);
int UnregisterRegionPriceSData(HWND window, const char* key, int lowX100, int highX100);
int RegisterStockAnalysis(HWND window, int key);
int UnregisterStockAnalysis(HWND window, int key);
int RegisterPublicNews(HWND window, int type);
int UnregisterPublicNews(HWND window, int type);
int RegisterREGBroker(HWND window, int key);
int UnregisterREGBroker(HWND window, int key);
int RegisterWarrantInfo(HWND window, int key);
int UnregisterWarrantInfo(HWND window, int key);
int RegisterWarrantGroup(HWND window, int key);
int UnregisterWarrantGroup(HWND window, int key);
int RegisterF9Data(HWND window, int marketType, int key2, int key3);
// Registers as RegisterF9Data does, then asks for the kind once per date of the list; always 1.
int RegisterF9DataByRange(HWND window, int marketType, int kind, const std::deque<unsigned>* dates);
int UnregisterF9Data(HWND window, int marketType, int key2, int key3);
int RegisterPriceDataAfterClear(HWND window, uint32_t commodityId);
int UnregisterPriceDataAfterClear(HWND window, uint32_t commodityId);
int RegisterBrokerInvestItem(HWND window, const char* key);
int UnregisterBrokerInvestItem(HWND window, const char* key);
// The smart-select report of a, b, c, kept under the key "a_b_c"; `text` (may be empty) goes with the query.
int RegisterInvestReport(HWND window, int a, int b, int c, const char* text);
int UnregisterInvestReport(HWND window, int a, int b, int c);
int RegisterTaipeiExchangeTick(HWND window);
int UnregisterTaipeiExchangeTick(HWND window);
int RegisterTaipeiExchange(HWND window);
int UnregisterTaipeiExchange(HWND window);

// ---- message lists ----
uint32_t GetMessageCount(int kind, int type);
CMessageData* GetMessageData(int kind, int type, uint32_t index);
uint32_t GetMessageIndexRangeByTime(int kind, int type, uint32_t start, uint32_t* out, uint32_t count, int reverse);
uint32_t GetMessageIndexRangeBySerialNo(int kind, int type, uint32_t start, uint32_t* out, uint32_t count, int reverse);
uint32_t GetMessageLastIndexRangeByTime(int kind, int type, uint32_t* out, uint32_t count, int reverse);
uint32_t GetMessageLastIndexRangeBySerialNo(int kind, int type, uint32_t* out, uint32_t count, int reverse);
uint32_t GetMessageLastIndexByTime(int kind, int type);
uint32_t GetMessageLastIndexBySerialNo(int kind, int type);
uint32_t GetMessageIndexByIndexForTimeSort(int kind, int type, int position, int offset);
CMessageData* GetMessageDataBySerialNo(int kind, int type, LONG serialNo, uint32_t* position);
uint32_t GetGroupMessageCount(int kind, int type, int group);
int GetGroupMessageIndexMapBySerialNoOrder(int kind, int type, int group, std::map<LONG, uint32_t>& out);
uint32_t GetGroupMessageLastIndexBySerialNo(int kind, int type, int group);
uint32_t GetGroupMessageIndexByNewsPos(int kind, int type, int group, int position, int fromStart);
int GetIsHaveGroupMessageDataBySerialNo(int kind, int type, int group, LONG serialNo);
CMessageData* GetGroupMessageDataBySerialNo(int kind, int type, int group, LONG serialNo, int* position, int fromStart);
int ClearAllMessageData(int kind, int type);
int InsertToSelfGroup(int kind, int type, int group);
int DeleteToSelfGroup(int kind, int type, int group);
int GetSelfGroupList(int kind, int type, std::vector<int>& out);
int GetAlarmData(int kind, int type, uint32_t index, SAlarmMessageData& out);
int GetTickVolumeByPSC(int kind, uint32_t index, STickVolumeData& out);

// ---- arrow keys, brokers, display helpers ----
uint32_t GetUDKey_CommodityID(UINT keyCode, uint32_t commodityId, std::unordered_map<uint32_t, int>& positions,
                              std::vector<uint32_t>& list);
void GetUDKey_CommodityDQ(uint32_t commodityId, std::vector<uint32_t>& out);
void GetCommodityDQ_ByMarket(int marketType, std::vector<uint32_t>& out);
uint32_t GetCommodityDQ_BySector(int marketType, std::vector<uint32_t>& out);
uint32_t SaveUDKey_CommodityList(const std::vector<uint32_t>& source, std::unordered_map<uint32_t, int>& positions,
                                 std::vector<uint32_t>& list);
const std::map<CString, CString>* SetBrokerIdTable(const std::map<CString, CString>* table);
// Returns a class, so it keeps C++ linkage.
extern "C++" CString QueryBrokerNameByBrokerId(const CString& brokerId);
void ConvertToShortPriceFormat(uint32_t commodityId, CString& price, int* unit);
void ConvertToShortVolumeFormat(uint32_t commodityId, int64_t volume, CString& text, CString& unitText, int* unit,
                                int flag);
void GetRegionPriceQueryString(int market, int low, int high, CString& out);

// ---- commodity search ----
int RegisterSearch(HWND window);
int UnRegisterSearch(HWND window);
const uint32_t* GetMatchedCommoditySymbol(HWND window, const char* text, int* count, int switch1, int switch2, int switch3);
int SetCanSearchMarketType(const std::set<int>& marketTypes);
int SetInputMarketType(int marketType);
int GetInputMarketType(int* out);
int GetMatchedPhone(const char* text, CString& out);

// ---- favourites tree (keys are node paths, "/" the root) ----
int RegisterSelfSelect(HWND window);
int UnRegisterSelfSelect(HWND window);
int SetFocusNode(const char* key);
const char* GetFocusNode();
CVeskTreeNode* GetRootNode_();
CVeskTreeNode* FindTreeNodeByKey_(const char* key);
CVeskTreeNode* InsertNodeByNode(CVeskTreeNode* parent, const char* name, int notify);
CVeskTreeNode* InsertNodeByKey(const char* parentKey, const char* name, int notify);
int InsertLeafByNode(CVeskTreeNode* node, const char* symbol, int notify);
int InsertLeafByKey(const char* key, const char* symbol, int notify);
int InsertLeafCommodityIdByNode(CVeskTreeNode* node, uint32_t commodityId, int notify);
int InsertLeafCommodityIDByKey(const char* key, uint32_t commodityId, int notify);
int InsertLeafCommodityIDWithIndexByKey(const char* key, uint32_t commodityId, int position, int notify);
int RemoveNodeByNode(CVeskTreeNode* node, int notify);
int RemoveNodeByKey(const char* key, int notify);
int RemoveLeavesByNode(CVeskTreeNode* node, const char* symbol, int notify);
int RemoveLeavesByKey(const char* key, const char* symbol, int notify);
int RemoveLeavesCommodityIDByNode(CVeskTreeNode* node, uint32_t commodityId, int notify);
int RemoveLeavesCommodityIDByKey(const char* key, uint32_t commodityId, int notify);
int RemoveAllLeavesByNode(CVeskTreeNode* node, int notify);
int RemoveAllLeavesByKey(const char* key);
int ReplaceNodeLeavesByNode(CVeskTreeNode* node, const std::vector<uint32_t>& leaves, int notify);
int ReplaceNodeLeavesByKey(const char* key, const std::vector<uint32_t>& leaves);
int GetLeavesByNode(CVeskTreeNode* node, std::vector<uint32_t>& out);
int GetLeavesByKey(const char* key, std::vector<uint32_t>& out);
int GetAllLeavesByNode(CVeskTreeNode* node, std::vector<STreeLeafData>& out);
int GetAllLeavesByKey(const char* key, std::vector<STreeLeafData>& out);
void MakeKey(const CVeskTreeNode* node, CString& out);
int UpdateNodeSymbolByNode(CVeskTreeNode* node, const char* symbol);
int UpdateNodeSymbolByKey(const char* key, const char* symbol);

// ---- favourites lists ----
int RegisterSimpleSel(HWND window);
int UnregisterSimpleSel(HWND window);
void SimpleSelUpdateNotify();
int GetSimpleSelGroupList(std::vector<CString>& out);
int SetSimpleSelGroupFocus(const char* group, int focus);
int GetSimpleSelGroupFocus(CString& group, int& focus);
void ClearAllSimpleSelGroup();
void ClearDatabyGroupName(const char* group);
uint32_t QuerySimpleSelCommodityListCount(const char* group);
int GetSimpleSelCommodityList(const char* group, std::vector<uint32_t>& out);
// ids may be null (an empty group).
int InsertSimpleSelGroup(const char* group, const std::vector<uint32_t>* ids, int notify);
int DeleteSimpleSelGroup(const char* group, int notify);
int SimpleSelGroupReName(const char* group, const char* newName);
// Inserts after referenceId (appends when it is not in the group): 1; 0 no such group; -2 already in the
// group; -1 the group is full.
int InsertCommodityToSimpleSelGroup(const char* group, uint32_t referenceId, uint32_t commodityId);
int AppendCommodityToSimpleSelGroup(const char* group, uint32_t commodityId);
int AppendCommodityToSelfSelGroup(uint32_t groupIndex, uint32_t commodityId);
int DeleteCommodityToSimpleSelGroup(const char* group, uint32_t commodityId);
int InsertCommoditysToSimpleSelGroup(const char* group, uint32_t referenceId, const std::vector<uint32_t>& ids);
int AppendCommoditysToSimpleSelGroup(const char* group, const std::vector<uint32_t>& ids, int notify);
int DeleteCommoditysToSimpleSelGroup(const char* group, const std::vector<uint32_t>& ids);
uint32_t QuerySimpleSelPrevCommodityId(const char* group, uint32_t commodityId);
uint32_t QuerySimpleSelNextCommodityId(const char* group, uint32_t commodityId);
// fromFile 0: the user picks an exported file; otherwise the favourites file is read again.
int ImportSimpleSelGroup(int fromFile);
int ExportSimpleSelGroup();
int SaveSimpleSelToFile();
void QueryGroupNameByIndex(int index, CString& out);

// ---- rankings and CDP results ----
int RegisterCommodityRanking(int rankingMarket, int rankingKind, HWND window, UINT message);
int UnregisterCommodityRanking(int rankingMarket, int rankingKind, HWND window, UINT message);
int RegisterCommodityCDP(uint32_t commodityId, HWND window, UINT message);
int UnregisterCommodityCDP(uint32_t commodityId, HWND window, UINT message);

}  // extern "C"

// Stepping within a related group, a favourites list or a market or sector group.
uint32_t GetPrevCommodityID(uint32_t commodityId, _SCommodityGroupInfo& info, int marketType, int sectorIndex);
uint32_t GetNextCommodityID(uint32_t commodityId, _SCommodityGroupInfo& info, int marketType, int sectorIndex);

// What the window has asked the library for and still holds (triggers, queries, streams,
// rankings, CDP results; not the pushed messages and events), each with the message its answers come in.
WindowRequests GetWindowRequests(HWND window);

// QueryCommodityIDByAny over a given repository.
uint32_t QueryCommodityIDByAnyIn(const CVeskCommodityRepository& repository, const char* text);

// Internal to the library: the data handler (made on first use when the handler type is 1)
// and the progress report behind the data handler's loading steps.
int CreateMDLibDataHandler();
IVeskDataHandler* GetMDLibDataHandler();
int ReportExecutingProgress(const char* text);
int ReportDownloadProgress(const char* text);
// Replaces the broker-name table whole, under the lock its look-ups take.
void ReplaceBrokerIdTable(std::map<CString, CString>&& table);
// Waits until done() holds or timeoutMs passed, handling the UI thread's messages meanwhile, so
// the socket notifications a loading step waits for arrive even when no progress callback pumps.
bool WaitPumpingMessages(bool (*done)(void*), void* context, DWORD timeoutMs);

}  // namespace VeskDataLib
