#include "PSCDataConverter.h"

#include <array>
#include <atomic>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "PSCQuoteChannels.h"
#include "PSCRecordPreparation.h"
#include "PSCProfileChannels.h"
#include "PSCServiceChannels.h"
#include "PSCSystemChannels.h"
#include "VeskDataHolder.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskDataMgr.h"
#include "VeskDataMsgHandler.h"
#include "platform/CString.h"
#include "platform/WindowApi.h"

namespace PSC {

namespace {

std::atomic<IPSCSession*> g_runningSession{nullptr};

thread_local const Platform::TimeB* t_pDecodingFrameArrival __attribute__((tls_model("initial-exec"))) = nullptr;

// The channels of the push stream. A channel whose decoders are not built yet has no converter:
// its frames are traced and dropped.
const SPSCChannelRow kChannelTable[] = {
    {1, "個股基本資料查詢", PSCChannel1Converter::UpdateData_C1},
    {16, "身分認證頻道", PSCChannel16Converter::UpdateData_C16},
    {17, "五筆(有差異時,僅送差異的那格)", PSCChannel17Converter::UpdateData_C17},
    {19, "最佳虛擬一檔資料訂閱", PSCChannel19Converter::UpdateData_C19},
    {21, "期貨延伸資料訂閱", PSCChannel21Converter::UpdateData_C21},
    {23, "一秒領先指標資訊", PSCChannel23Converter::UpdateData_C23},
    {24, "大盤委買賣/漲跌停家數/成交資訊", PSCChannel24Converter::UpdateData_C24},
    {26, "新聞訂閱", PSCChannel26Converter::UpdateData_C26},
    {27, "排行榜", PSCChannel27Converter::UpdateData_C27},
    {28, "F7MarData", PSCChannel28Converter::UpdateData_C28},
    {31, "股票基本資訊", PSCChannel31Converter::UpdateData_C31},
    {32, "大盤雜項資訊", PSCChannel32Converter::UpdateData_C32},
    {33, "大盤當日漲、跌家數歷史資料, 15秒", PSCChannel33Converter::UpdateData_C33},
    {34, "清盤訊號訂閱", PSCChannel34Converter::UpdateData_C34},
    {37, "最佳五檔", PSCChannel37Converter::UpdateData_C37},
    {41, "個股基本資料查詢", PSCChannel41Converter::UpdateData_C41},
    {42, "盤面資料訂閱", PSCChannel42Converter::UpdateData_C42},
    {43, "新聞訂閱、個股新聞、盤前分析、公告資訊、金融資訊", PSCChannel43Converter::UpdateData_C43},
    {45, "大盤委買委賣", PSCChannel45Converter::UpdateData_C45},
    {46, "交易明細(Tick)", PSCChannel46Converter::UpdateData_C46},
    {50, "15秒大盤委買委賣分析", PSCChannel50Converter::UpdateData_C50},
    {51, "F9市場資訊", PSCChannel51Converter::UpdateData_C51},
    {53, "大盤委買委賣分析(盤面)", PSCChannel53Converter::UpdateData_C53},
    {54, "投資日報", PSCChannel54Converter::UpdateData_C54},
    {56, "巨量100張", PSCChannel56Converter::UpdateData_C56},
    {60, "台北即期外匯", PSCChannel60Converter::UpdateData_C60},
    {230, "訂閱到價到量與定時報價", PSCChannel230Converter::UpdateData_C230},
    {254, "channel Check", PSCChannel254Converter::UpdateData_C254},
    {255, "時間", PSCChannel255Converter::UpdateData_C255},
};

// Channel number to row, built once.
const std::array<const SPSCChannelRow*, 256>& ChannelIndex() {
  static const std::array<const SPSCChannelRow*, 256> index = [] {
    std::array<const SPSCChannelRow*, 256> rows{};
    for (const SPSCChannelRow& row : kChannelTable) rows[static_cast<size_t>(row.nChannel)] = &row;
    return rows;
  }();
  return index;
}

// Quote-server market id and market type, one row per market type 1 to 24.
constexpr uint16_t kMarketIdOfType[25] = {0,  31, 30, 29, 28, 32, 33, 44, 16, 17, 40, 46,  51,
                                          55, 56, 57, 256, 50, 23, 60, 22, 61, 39, 48, 63};

}  // namespace

void SetRunningSession(IPSCSession* session) { g_runningSession.store(session, std::memory_order_release); }
IPSCSession* GetRunningSession() { return g_runningSession.load(std::memory_order_acquire); }

int WriteInvalidDataLines(int type1, int type2, const char* function, const char* text) {
  ::VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::AllowInvaliadDataType", ".\\PSC\\PSCDataHandler.cpp", __LINE__,
                                 " Data Invaliad %s %s ", function ? function : "", text ? text : "");
  if (type1 != -1 && type2 != -1)
    ::VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::AllowInvaliadDataType", ".\\PSC\\PSCDataHandler.cpp",
                                   __LINE__, " %s: TYPE1(%d) TYPE2= %d.", "PSC::CPSCDataHandler::AllowInvaliadDataType",
                                   type1, type2);
  return 1;
}

int IPSCSession::AllowInvaliadDataType(int type1, int type2, const char* function, const char* text) {
  return WriteInvalidDataLines(type1, type2, function, text);
}

const SPSCChannelRow* GetChannelTable(size_t* count) {
  if (count) *count = sizeof(kChannelTable) / sizeof(kChannelTable[0]);
  return kChannelTable;
}

const SPSCChannelRow* FindChannelRow(int channel) {
  if (channel < 0 || channel > 255) return nullptr;
  return ChannelIndex()[static_cast<size_t>(channel)];
}

void UpdateData_(IPSCSession& session, BYTE channel, BYTE messageType, DWORD length, const BYTE* payload) {
  const SPSCChannelRow* row = FindChannelRow(channel);
  if (!row) {
    session.AllowInvaliadDataType(channel, messageType, "PSC::UpdateData_", "UnKnown ChannelId");
    return;
  }
  ::VeskDataLib::WritePSClLogWithName(row->pszName, channel, messageType);
  if (row->pfnConverter) row->pfnConverter(session, messageType, payload, payload ? length : 0);
}

void UpdateData_(BYTE channel, BYTE messageType, DWORD length, const BYTE* payload) {
  IPSCSession* session = GetRunningSession();
  if (session) UpdateData_(*session, channel, messageType, length, payload);
}

int ReportShortPayload(IPSCSession& session, const char* decoder, DWORD length) {
  CString text;
  text.Format(" SIZE = %d", static_cast<int>(length));
  return session.AllowInvaliadDataType(-1, -1, decoder, text);
}

uint32_t FindPayloadCommodity(IPSCSession& session, const BYTE* payload, const char* decoder) {
  const uint16_t marketId = PayloadUInt16(payload);
  const uint16_t systemNo = PayloadUInt16(payload + 2);
  uint32_t commodityId = kNoCommodityID;
  if (!session.FindCommodityByServerKey(static_cast<uint32_t>(marketId) << 16 | systemNo, &commodityId) ||
      commodityId == kNoCommodityID) {
    ::VeskDataLib::WriteMDLibLogEx(decoder, kPSCConverterSource, __LINE__, " 收到非法商品 : MarketId= %d SysId= %d.",
                                   marketId, systemNo);
    return kNoCommodityID;
  }
  return commodityId;
}

// ---- records ----

CTypedDataLock::CTypedDataLock(uint32_t commodityId, VeskDataGroup::EDataGroupType group)
    : CTypedDataLock(FindCommodity(commodityId), group) {}

CTypedDataLock::CTypedDataLock(const CVeskCommodity* commodity, VeskDataGroup::EDataGroupType group) {
  if (!commodity || !commodity->IsValid()) return;
  // Found and pinned under the commodity's store lock: no release can come in between.
  VeskDataGroup::CVeskDataMgr* store = nullptr;
  VeskDataGroup::CBaseData* record = commodity->PinData(group, &store);
  if (!record) return;
  if (record->GetType() == group) {
    record->Lock();
    m_pRecord = record;
    m_pStore = store;
    return;
  }
  store->UnpinData(record);
}

CTypedDataLock::~CTypedDataLock() {
  if (!m_pRecord) return;
  auto* store = static_cast<VeskDataGroup::CVeskDataMgr*>(m_pStore);
  m_pRecord->Unlock();
  store->UnpinData(m_pRecord);
}

CFrameArrivalScope::CFrameArrivalScope(const Platform::TimeB* arrived) : m_pPrevious(t_pDecodingFrameArrival) {
  t_pDecodingFrameArrival = arrived;
}

CFrameArrivalScope::~CFrameArrivalScope() { t_pDecodingFrameArrival = m_pPrevious; }

BOOL AnnounceRecordChange(VeskDataGroup::CBaseData* record, uint32_t commodityId, int group, uint32_t mask) {
  if (!record || mask == 0) return FALSE;
  if (const Platform::TimeB* arrived = t_pDecodingFrameArrival) record->SetTimeStamp(*arrived);
  else record->SetTimeStamp();
  record->SetUpdateMask(mask);
  HWND sink = CVeskDataMsgHandler::GetNotifyWindowHandle();
  if (!sink) return FALSE;
  return ::PostMessage(sink, WM_VESK_DATA_ARRIVED, static_cast<WPARAM>(commodityId), MakeDataTriggerParam(group, mask));
}

// ---- market identifiers ----

uint16_t MarketIdToIndexMarketId(uint16_t marketId) {
  switch (marketId) {
    case 16: case 31: case 32: return 31;
    case 17: case 30: case 33: return 30;
    case 22: case 61: return 22;
    case 23: case 60: return 23;
    case 50: case 256: return 256;
    case 28: case 29: case 39: case 40: case 44: case 46: case 48: case 51: case 55: case 56: case 57: case 63:
      return marketId;
    default: return 0;
  }
}

EMarketType MarketIdToMarketTypeEx(uint16_t marketId) { return MarketIdToMarketType(marketId); }

uint16_t MarketTypeToMarketId(int marketType) {
  return marketType >= 1 && marketType <= 24 ? kMarketIdOfType[marketType] : 0;
}

const char* MarketCategoryName(int category) {
  static const char* const kNames[] = {"All", "TW", "Future", "Future2", "HK", "SH", "SZ", "GFT", "USA"};
  return category >= 1 && category <= 9 ? kNames[category - 1] : "Invalid";
}

int MarketTypeCategory(int marketType) {
  const SMarketTypeInfo* info = GetMarketTypeInfo(marketType);
  return info ? info->nFeedType : 1;
}

// ---- lookups ----

CVeskCommodity* FindCommodity(uint32_t commodityId) {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  CVeskCommodityRepository* repository = holder ? holder->GetRepository() : nullptr;
  return repository ? repository->FindCommodity(commodityId) : nullptr;
}

VeskDataGroup::CBaseData* GetCommodityGroupData(uint32_t commodityId, VeskDataGroup::EDataGroupType group) {
  CVeskCommodity* commodity = FindCommodity(commodityId);
  if (!commodity || !commodity->IsValid()) return nullptr;
  return commodity->GetData(group);
}

int CountSetBits(uint32_t mask) {
  mask = mask - ((mask >> 1) & 0x55555555u);
  mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
  mask = (mask + (mask >> 4)) & 0x0F0F0F0Fu;
  mask = mask + (mask >> 8);
  mask = mask + (mask >> 16);
  return static_cast<int>(mask & 0x3F);
}

int AnnounceCommodityGroupData(int group, uint32_t commodityId, const LONG* startTime, bool keepHistory) {
  switch (group) {
    case 7: case 8: case 14: case 15: return 1;
    default: break;
  }
  if (group < 0 || group > 21) return 1;
  return PrepareGroupRecord(group, commodityId, startTime, keepHistory);
}

}  // namespace PSC
