#include "PSCSystemChannels.h"

#include <cstring>

#include "DateTimeTextFormat.h"
#include "EMarketType.h"
#include "LoginInfo.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "platform/CString.h"

namespace PSC {

// ---- channel 1 ----

int PSCChannel1Converter::UpdateData_C1(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 1, PSC_CONVERTER_NAME(1), messageType, payload, length);
}

// The name's length and the name (1,17); a market's date and zone, 73 bytes (1,18).
constexpr SWireFieldLayout kPushNameReads[] = {
    PSC_WIRE_READ(Length, 0, UInt8),
};
constexpr SWireFieldLayout kMarketZoneReads[] = {
    PSC_WIRE_READ(MarketId, 3, UInt16),       PSC_WIRE_READ(UtcOffset, 55, Int16),
    PSC_WIRE_READ(DaylightKind, 57, UInt16),  PSC_WIRE_READ(DaylightStart, 59, Int32),
    PSC_WIRE_READ(MarketDate, 65, Int32),
};
PSC_MESSAGE(1, 17, 1, WireFieldSet(kPushNameReads));
int UpdateData_C1M17(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength || !payload) return session.AllowInvaliadDataType(-1, -1, kName, "SIZE");
  const DWORD n = ReadWire(payload, PSC_WIRE(kPushNameReads, Length));
  if (n < 1) return session.AllowInvaliadDataType(-1, -1, kName, "nLength < 1");
  // The frame form gives 1 + n bytes; a shorter payload (the query path) is read as far as it goes.
  const DWORD have = length - 1 < n ? length - 1 : n;
  const CString name(reinterpret_cast<const char*>(payload + 1), static_cast<int>(have));
  session.PostPushName(name, name.GetLength());
  ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " PushName : %s .",
                                 static_cast<const char*>(name));
  return 1;
}

PSC_MESSAGE(1, 18, 73, WireFieldSet(kMarketZoneReads));
int UpdateData_C1M18(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength || !payload) return ReportShortPayload(session, kName, length);
  const CWireReader read{payload};
  const uint16_t marketId = read(PSC_WIRE(kMarketZoneReads, MarketId));
  const int offset = read(PSC_WIRE(kMarketZoneReads, UtcOffset));
  const uint16_t daylightKind = read(PSC_WIRE(kMarketZoneReads, DaylightKind));
  const LONG daylightStart = read(PSC_WIRE(kMarketZoneReads, DaylightStart));
  const LONG marketDate = read(PSC_WIRE(kMarketZoneReads, MarketDate));
  const BOOL daylight = daylightKind == 1 || (daylightKind == 2 && marketDate >= daylightStart);
  session.SetMarketDateAndZone(marketId, marketDate, offset, daylight);
  return 1;
}

// ---- channel 16 ----

int PSCChannel16Converter::UpdateData_C16(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (DecodeRegisteredMessage(session, 16, messageType, payload, length)) return 1;
  session.AllowInvaliadDataType(16, messageType, PSC_CONVERTER_NAME(16), "UnKnown ChannelId");
  return 1;
}

// The login's result code and its 80-byte text.
constexpr SWireFieldLayout kLoginResultReads[] = {
    PSC_WIRE_READ(Code, 0, UInt8),
};
PSC_MESSAGE(16, 1, 81, WireFieldSet(kLoginResultReads));
int UpdateData_C16M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength || !payload) return ReportShortPayload(session, kName, length);
  const int code = ReadWire(payload, PSC_WIRE(kLoginResultReads, Code));
  CString line;
  switch (code) {
    case 1:
      session.OnLoginAccepted();
      return 1;
    case 2: {
      // The text is terminated within its 80 bytes, or ends with them.
      const char* text = reinterpret_cast<const char*>(payload + 1);
      const CString reason(text, static_cast<int>(strnlen(text, 80)));
      const char* account = VeskConfig::GetLoginCalvenorID();
      line.Format("%s ( 帳號: %s)", static_cast<const char*>(reason), account ? account : "");
      ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, "%s", static_cast<const char*>(line));
      session.OnLoginRefused(line);
      return 1;
    }
    case 3:
      session.PostUserMessage("帳號或密碼出錯，請重新檢查帳密! 謝謝!");
      line.Format(" [%d] = 帳號或密碼出錯 ", code);
      break;
    case 4: line.Format(" [%d] = Server端問題 ", code); break;
    case 5: line.Format(" [%d] = 帳號停用或到期 ", code); break;
    case 6: line.Format(" [%d] = Server已超過允許最大連線數 ", code); break;
    default: line.Format(" 無需處理回應型態: %d", code); break;
  }
  session.AllowInvaliadDataType(-1, -1, kName, line);
  return 1;
}

// ---- channel 254 ----

// A check of at least one byte, whatever its type; its line carries the channel's name.
PSC_MESSAGE_NAMED(254, 0, 1, PSC_CONVERTER_NAME(254));
int UpdateData_C254M0(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength || !payload) session.AllowInvaliadDataType(-1, -1, layout.name, "SIZE");
  return 1;
}

// Every type is the one check.
int PSCChannel254Converter::UpdateData_C254(IPSCSession& session, int, const BYTE* payload, DWORD length) {
  return UpdateData_C254M0(session, kC254M0, payload, length);
}

// ---- channel 255 ----

int PSCChannel255Converter::UpdateData_C255(IPSCSession& session, int messageType, const BYTE* payload,
                                            DWORD length) {
  return ConvertByMessageType(session, 255, PSC_CONVERTER_NAME(255), messageType, payload, length);
}

// The market (0), a time (1), a market and its open date (2), the new trading date (4).
constexpr SWireFieldLayout kClearNoticeReads[] = {
    PSC_WIRE_READ(MarketId, 0, UInt8),
};
constexpr SWireFieldLayout kServerTimeReads[] = {
    PSC_WIRE_READ(Hour, 0, UInt8),
    PSC_WIRE_READ(Minute, 1, UInt8),
    PSC_WIRE_READ(Second, 2, UInt8),
};
constexpr SWireFieldLayout kOpenDateReads[] = {
    PSC_WIRE_READ(MarketId, 0, UInt16),
    PSC_WIRE_READ(OpenDate, 2, Int32),
};
constexpr SWireFieldLayout kTradingDateReads[] = {
    PSC_WIRE_READ(Date, 0, Int32),
};
PSC_MESSAGE(255, 0, 1, WireFieldSet(kClearNoticeReads));
int UpdateData_C255M0(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  // Exactly the one byte.
  if (length != layout.minLength || !payload) return ReportShortPayload(session, kName, length);
  const uint16_t marketId = ReadWire(payload, PSC_WIRE(kClearNoticeReads, MarketId));
  const EMarketType type = MarketIdToMarketTypeEx(marketId);
  if (::VeskDataLib::IsMarketTypeDeny(type)) return 1;
  // A market id without a market type stands for all markets.
  const int category = type == eMarketNone ? 1 : MarketTypeCategory(type);
  ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, "receive %s market[%d] clear notify. -- From %s .",
                                 MarketCategoryName(category), marketId,
                                 static_cast<const char*>(session.GetPushName()));
  if (category != 8) session.PostEvent(10, static_cast<LPARAM>(type));
  return 1;
}

PSC_MESSAGE(255, 1, 3, WireFieldSet(kServerTimeReads));
int UpdateData_C255M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength || !payload) return ReportShortPayload(session, kName, length);
  LONG time = 0;
  const CWireReader read{payload};
  const BYTE second = read.Byte(PSC_WIRE(kServerTimeReads, Second));
  VeskUtility::ByteToTime(time, read.Byte(PSC_WIRE(kServerTimeReads, Hour)),
                          read.Byte(PSC_WIRE(kServerTimeReads, Minute)), second);
  session.PostEvent(1, time);
  if (second == 0) session.PostEvent(2, time);
  return 1;
}

PSC_MESSAGE(255, 2, 6, WireFieldSet(kOpenDateReads));
int UpdateData_C255M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength || !payload) return session.AllowInvaliadDataType(-1, -1, kName, "SIZE");
  const uint16_t marketId = ReadWire(payload, PSC_WIRE(kOpenDateReads, MarketId));
  const LONG openDate = ReadWire(payload, PSC_WIRE(kOpenDateReads, OpenDate));
  const EMarketType type = MarketIdToMarketType(marketId);
  if (::VeskDataLib::IsMarketTypeDeny(type)) return 1;
  ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " receive %s marketDate: %d .",
                                 MarketCategoryName(type == eMarketNone ? 1 : MarketTypeCategory(type)),
                                 static_cast<int>(openDate));
  session.CheckProfileOpenDate(marketId, openDate);
  return 1;
}

PSC_MESSAGE(255, 4, 4, WireFieldSet(kTradingDateReads));
int UpdateData_C255M4(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength || !payload) return session.AllowInvaliadDataType(-1, -1, kName, "SIZE");
  session.PostEvent(14, static_cast<LPARAM>(ReadWire(payload, PSC_WIRE(kTradingDateReads, Date))));
  return 1;
}

}  // namespace PSC
