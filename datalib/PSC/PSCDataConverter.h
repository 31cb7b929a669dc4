// The channel dispatch: one table row per push channel (number, trace name, converter), whose
// converter finds the message type's row (PSCDecodeSupport.h); plus the helpers every decoder
// shares (pinned and locked records, the data-arrived post, market-id conversions, the lookups).
// A new channel decoder is a row, not a new mechanism. Everything here runs on the decoding
// thread, one frame at a time, except the lookups, which any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BaseData.h"
#include "EMarketType.h"
#include "IPSCSession.h"
#include "platform/WinTypes.h"

class CVeskCommodity;

namespace PSC {

// The names of a channel's converter and of its decoder of one message type, as the log shows them.
#define PSC_CONVERTER_NAME(N) "PSC::PSCChannel" #N "Converter::UpdateData_C" #N
#define PSC_DECODER_NAME(N, T) "PSC::PSCChannel" #N "Converter::UpdateData_C" #N "M" #T

// The source name the decoders' log lines carry.
constexpr const char* kPSCConverterSource = ".\\PSC\\PSCDataConverter.cpp";

// A channel's converter: switches on the message type; returns 1.
typedef int (*PFN_PSC_CONVERTER)(IPSCSession& session, int messageType, const BYTE* payload, DWORD length);

struct SPSCChannelRow {
  int nChannel;
  const char* pszName;              // the trace line's name literal
  PFN_PSC_CONVERTER pfnConverter;   // null: the channel's decoders are not built (frame dropped)
};

// The table, in channel order.
const SPSCChannelRow* GetChannelTable(size_t* count);
// The row of a channel; null for a channel the table does not know.
const SPSCChannelRow* FindChannelRow(int channel);

// The dispatch of one frame (the decoding thread): trace line "C%d-M%d [%s]" and the channel's
// converter with the running session; an unknown channel gets the "UnKnown ChannelId" line.
void UpdateData_(BYTE channel, BYTE messageType, DWORD length, const BYTE* payload);
// The same with a given session (tests, the benchmark, the fuzzer).
void UpdateData_(IPSCSession& session, BYTE channel, BYTE messageType, DWORD length, const BYTE* payload);

// Little-endian numbers at a payload position (the caller has checked the length).
inline uint16_t PayloadUInt16(const BYTE* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline int16_t PayloadInt16(const BYTE* p) { return static_cast<int16_t>(PayloadUInt16(p)); }
inline uint32_t PayloadUInt32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t PayloadInt32(const BYTE* p) { return static_cast<int32_t>(PayloadUInt32(p)); }

// A decoder's short-payload line: AllowInvaliadDataType(-1, -1, decoder, " SIZE = %d").
int ReportShortPayload(IPSCSession& session, const char* decoder, DWORD length);
// The commodity of the payload's server key (market id at 0, system number at 2); logs
// " 收到非法商品 : MarketId= %d SysId= %d." and gives 0xFFFFFFFF when unknown.
uint32_t FindPayloadCommodity(IPSCSession& session, const BYTE* payload, const char* decoder);

// Pins a commodity's record of one data group through its store (found and pinned under the
// store's lock) and locks it, only when the record's type is that group; otherwise holds nothing.
// Unlocks and unpins when it ends. Lives for one scope on one thread.
class CTypedDataLock {
 public:
  CTypedDataLock(uint32_t commodityId, VeskDataGroup::EDataGroupType group);
  // The same for a commodity the decoder has already found.
  CTypedDataLock(const CVeskCommodity* commodity, VeskDataGroup::EDataGroupType group);
  ~CTypedDataLock();
  CTypedDataLock(const CTypedDataLock&) = delete;
  CTypedDataLock& operator=(const CTypedDataLock&) = delete;

  VeskDataGroup::CBaseData* Get() const { return m_pRecord; }
  template <class T>
  T* As() const {
    return static_cast<T*>(m_pRecord);
  }
  explicit operator bool() const { return m_pRecord != nullptr; }

 private:
  void* m_pStore = nullptr;
  VeskDataGroup::CBaseData* m_pRecord = nullptr;
};

// The arrival time of the frame being decoded on this thread, for the length of its dispatch:
// the records it changes carry that time as their stamp. Without one, a write reads the clock.
class CFrameArrivalScope {
 public:
  explicit CFrameArrivalScope(const Platform::TimeB* arrived);
  ~CFrameArrivalScope();
  CFrameArrivalScope(const CFrameArrivalScope&) = delete;
  CFrameArrivalScope& operator=(const CFrameArrivalScope&) = delete;

 private:
  const Platform::TimeB* m_pPrevious;
};

// Stamps the record (held by a CTypedDataLock), sets its update mask and posts
// WM_VESK_DATA_ARRIVED (commodity, group | (mask & 0xFFFFFF) << 8) to the data library's
// notification window; nothing for a mask of 0. TRUE when posted.
BOOL AnnounceRecordChange(VeskDataGroup::CBaseData* record, uint32_t commodityId, int group, uint32_t mask);

// ---- market identifiers ----
// The server market id of the market's index; 0 for an id without one.
uint16_t MarketIdToIndexMarketId(uint16_t marketId);
// The same mapping as MarketIdToMarketType.
EMarketType MarketIdToMarketTypeEx(uint16_t marketId);
// The inverse of MarketIdToMarketType; 0 for a type outside 1 to 24.
uint16_t MarketTypeToMarketId(int marketType);
// "All", "TW", "Future", "Future2", "HK", "SH", "SZ", "GFT", "USA" for 1 to 9, else "Invalid".
const char* MarketCategoryName(int category);
// A market type's category (its feed type; 1 "All" for type 0).
int MarketTypeCategory(int marketType);

// ---- converter lookups ----
CVeskCommodity* FindCommodity(uint32_t commodityId);
// Null for an unknown or invalid commodity; else its record of the group (maybe null). Neither
// pins nor locks.
VeskDataGroup::CBaseData* GetCommodityGroupData(uint32_t commodityId, VeskDataGroup::EDataGroupType group);
int CountSetBits(uint32_t mask);
// Announces the commodity's record of a group as current (full mask). 1 done (and for groups 7,
// 8, 14, 15 and above 21, which do nothing); 0 without commodity or record. `startTime` is the
// tick list's start for an international commodity (its opening element), which has no other.
// `keepHistory`: a day history the record holds is announced as it stands (PrepareGroupRecord).
int AnnounceCommodityGroupData(int group, uint32_t commodityId, const LONG* startTime = nullptr,
                               bool keepHistory = false);

}  // namespace PSC
