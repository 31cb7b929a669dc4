#include "PSCProfileChannels.h"

#include <string>

#include "EMarketType.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "PSCFetchCommodityProfile.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "platform/CString.h"
#include "platform/Time.h"

namespace PSC {

namespace {

bool ProfileChannelMarketValid(uint16_t marketId) {
  const int type = MarketIdToMarketTypeEx(marketId);
  return type >= 1 && type <= 24;
}

// The market number of "marketId<N><suffix>" once both words are removed; 0 when none is left.
uint16_t ProfileChannelMarketOfName(CString name, const char* suffix) {
  name.Replace("marketId", "");
  name.Replace(suffix, "");
  if (name.IsEmpty()) return 0;
  for (int i = 0; i < name.GetLength(); ++i)
    if (name[i] < '0' || name[i] > '9') return 0;
  const long value = std::strtol(name, nullptr, 10);
  return value > 0 && value <= 0xFFFF ? static_cast<uint16_t>(value) : 0;
}

}  // namespace

int PSCChannel31Converter::UpdateData_C31(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 31, PSC_CONVERTER_NAME(31), messageType, payload, length);
}

// A byte, the length (2) and the market (0); a byte, the length of the rest, the name's length,
// the name and the content (1).
constexpr SWireFieldLayout kMarketChangedReads[] = {
    PSC_WIRE_READ(MarketId, 5, UInt16),
};
constexpr SWireFieldLayout kProfileFileReads[] = {
    PSC_WIRE_READ(Total, 1, Int32),
    PSC_WIRE_READ(NameLength, 5, UInt8),
};
PSC_MESSAGE(31, 0, 7, WireFieldSet(kMarketChangedReads));
int UpdateData_C31M0(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  const uint16_t market = ReadWire(payload, PSC_WIRE(kMarketChangedReads, MarketId));
  if (market == 0xFFFF) {
    VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " 被通知全市場有資料異動!\n");
    session.AsyncNotifyMarketDataUpdated(TRUE, market);
  } else if (ProfileChannelMarketValid(market)) {
    VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " 被通知市場[%d]有資料異動!\n",
                                 static_cast<int>(market));
    session.AsyncNotifyMarketDataUpdated(FALSE, market);
  } else {
    session.AllowInvaliadDataType(-1, -1, kName, "IsValidPSCMarketType");
  }
  return 1;
}

PSC_MESSAGE(31, 1, 6, WireFieldSet(kProfileFileReads));
int UpdateData_C31M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  const int64_t total = ReadWire(payload, PSC_WIRE(kProfileFileReads, Total));
  const int64_t nameLength = ReadWire(payload, PSC_WIRE(kProfileFileReads, NameLength));
  const int64_t contentLength = total - nameLength - 1;
  if (contentLength < 1 || 6 + nameLength + contentLength > static_cast<int64_t>(length)) return 1;
  const CString name(reinterpret_cast<const char*>(payload + 6), static_cast<int>(nameLength));
  if (name.Find("marketId") != 0) return 1;
  const BYTE* content = payload + 6 + nameLength;
  if (name.Find(".md5") >= 0) {
    const uint16_t market = ProfileChannelMarketOfName(name, ".md5");
    if (market && ProfileChannelMarketValid(market)) {
      const std::string digest(reinterpret_cast<const char*>(content), static_cast<size_t>(contentLength));
      session.AsyncNotifyMarketMD5Updated(market, digest.c_str());
    }
    return 1;
  }
  if (name.Find(".gz") >= 0) {
    const uint16_t market = ProfileChannelMarketOfName(name, ".gz");
    if (!market || !ProfileChannelMarketValid(market)) return 1;
    // The output grows as the stream needs (within the download bound), so a profile that
    // compresses better than ten to one is still whole.
    std::string text;
    if (!InflateProfileBody(std::string(reinterpret_cast<const char*>(content), static_cast<size_t>(contentLength)),
                            text)) {
      session.AllowInvaliadDataType(-1, -1, kName, "gzUncompress");
      return 1;
    }
    session.ApplyMarketProfileData(market, text.c_str(), text.size());
  }
  return 1;
}

int PSCChannel34Converter::UpdateData_C34(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 34, PSC_CONVERTER_NAME(34), messageType, payload, length);
}

// Five bytes, then the market and the exchange (34,0) or the market alone (34,1).
constexpr SWireFieldLayout kRefetchReads[] = {
    PSC_WIRE_READ(MarketId, 5, UInt16),
    PSC_WIRE_READ(ExchangeId, 7, UInt16),
};
constexpr SWireFieldLayout kRefetchMarketReads[] = {
    PSC_WIRE_READ(MarketId, 5, UInt16),
};
PSC_MESSAGE(34, 0, 9, WireFieldSet(kRefetchReads));
int UpdateData_C34M0(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) {
    session.AllowInvaliadDataType(-1, -1, kName, "SIZE");
    return 1;
  }
  const uint16_t market = ReadWire(payload, PSC_WIRE(kRefetchReads, MarketId));
  const uint16_t exchange = ReadWire(payload, PSC_WIRE(kRefetchReads, ExchangeId));
  if (market == 48) {
    session.PostEvent(13, exchange);
  } else if (market == 63) {
    VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, "GFT MarketId(%d) ExchangeId %d.",
                                 static_cast<int>(market), static_cast<int>(exchange));
    session.PostEvent(12, static_cast<LPARAM>(static_cast<uint32_t>(exchange) << 16 | market));
  }
  return 1;
}

PSC_MESSAGE(34, 1, 7, WireFieldSet(kRefetchMarketReads));
int UpdateData_C34M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  const uint16_t market = ReadWire(payload, PSC_WIRE(kRefetchMarketReads, MarketId));
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  CString when;
  when.Format("%04d/%02d/%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " 市場[%d] 被通知重抓資料 At: %s ",
                               static_cast<int>(market), static_cast<const char*>(when));
  const int type = MarketIdToMarketTypeEx(market);
  if ((type == 13 || type == 14) && !VeskDataLib::IsMarketTypeDeny(type))
    session.PostEvent(12, static_cast<LPARAM>(0xFFFF0000u | market));
  return 1;
}

}  // namespace PSC
