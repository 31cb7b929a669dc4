#include <cstring>
#include <iterator>

#include "CVeskCommodity.h"
#include "DateTimeTextFormat.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "PSCQuoteChannels.h"
#include "VeskDataLibLog.h"

namespace PSC {

namespace {

constexpr const char* kC230 = PSC_CONVERTER_NAME(230);
// Message kind 1 of the repository; type 4 a fired alert, type 5 a registration the server
// accepted (the alert windows and the alert service listen for these two types).
constexpr int kAlertMessageKind = 1;
constexpr int kFiredAlertType = 4;
constexpr int kAcceptedAlertType = 5;

// Serial numbers of the two kinds; the decoding thread is their only writer.
LONG g_firedAlertSerial = 0;
LONG g_timedQuoteSerial = 0;

// The alert kind of the wire as an EAlarmType bit; 0 for a kind the library does not know.
int AlarmKindToAlarmType(int kind, int subKind) {
  static constexpr int kBits[] = {0, 0, 0, 512, 4096, 1, 2, 64, 128, 4, 8, 16, 32, 256};
  if (kind == 1) return subKind == '0' ? 1024 : 2048;
  return kind >= 0 && kind < static_cast<int>(std::size(kBits)) ? kBits[kind] : 0;
}

// Text that ends at its first zero byte or at the payload's end.
CString BoundedAlertText(const BYTE* text, DWORD bytes) {
  const void* zero = std::memchr(text, 0, bytes);
  const DWORD length = zero ? static_cast<DWORD>(static_cast<const BYTE*>(zero) - text) : bytes;
  return CString(reinterpret_cast<const char*>(text), static_cast<int>(length));
}

}  // namespace

namespace PSCChannel230Converter {

int UpdateData_C230(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (DecodeRegisteredMessage(session, 230, messageType, payload, length)) return 1;
  return session.AllowInvaliadDataType(-1, -1, kC230, "UnKnown ChannelId");
}

// A fired alert: the time, the registration's id, 4 bytes, the kind and sub-kind, the server's
// text (0). A registration the server accepted: its number, 4 bytes, the text (1). The lines of
// the channel's messages carry the channel's name.
constexpr SWireFieldLayout kFiredAlertReads[] = {
    PSC_WIRE_READ(Hour, 0, UInt8),  PSC_WIRE_READ(Minute, 1, UInt8), PSC_WIRE_READ(Second, 2, UInt8),
    PSC_WIRE_READ(Rid, 3, Int32),   PSC_WIRE_READ(Kind, 11, UInt8),  PSC_WIRE_READ(SubKind, 12, UInt8),
};
constexpr SWireFieldLayout kAcceptedAlertReads[] = {
    PSC_WIRE_READ(Number, 0, Int32),
};

PSC_MESSAGE_NAMED(230, 0, 13, kC230, WireFieldSet(kFiredAlertReads));
int UpdateData_C230M0(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return session.AllowInvaliadDataType(-1, -1, layout.name, "SIZE");
  const CWireReader read{payload};
  const BYTE hour = read.Byte(PSC_WIRE(kFiredAlertReads, Hour));
  const BYTE minute = read.Byte(PSC_WIRE(kFiredAlertReads, Minute));
  const BYTE second = read.Byte(PSC_WIRE(kFiredAlertReads, Second));
  if (!VeskUtility::IsValidTime(hour, minute, second)) {
    ::VeskDataLib::WriteMDLibLogEx(kC230, kPSCConverterSource, __LINE__, " 收到非法時間 : %u:%u:%u", hour, minute,
                                   second);
    return 1;
  }
  const int alarmIndex = session.GetAlarmIndexByRid(ReadWire(payload, PSC_WIRE(kFiredAlertReads, Rid)));
  if (alarmIndex < 0) return session.AllowInvaliadDataType(-1, -1, kC230, "nAlarmIndex");
  const int alarmType =
      AlarmKindToAlarmType(read.Byte(PSC_WIRE(kFiredAlertReads, Kind)), read.Byte(PSC_WIRE(kFiredAlertReads, SubKind)));
  if (alarmType == 0) return session.AllowInvaliadDataType(-1, -1, kC230, "EAlarmType");
  SAlarmCommodityInfo alarm;
  CString description = "--";
  std::string remark;
  uint32_t commodityId = kNoCommodityID;
  if (session.GetRegisterAlarmInfo(alarmIndex, alarm)) {
    GetAlarmString(alarmType, alarm.AlarmValue, alarm.Dot, description);
    remark = alarm.Remark;
    commodityId = alarm.CommodityID;
  }
  // The system code page is UTF-8: the server's text needs no conversion.
  const CString said = BoundedAlertText(payload + 13, length - 13);
  CString text;
  text.Format("%d,%d,%d,%s,%s,%s", alarmIndex, static_cast<int>(commodityId), alarmType,
              static_cast<const char*>(description), remark.c_str(), static_cast<const char*>(said));
  session.EnqueueMessageItem(kAlertMessageKind, kFiredAlertType, hour << 16 | minute << 8 | second,
                             ++g_firedAlertSerial, text, text.GetLength());
  return 1;
}

PSC_MESSAGE_NAMED(230, 1, 8, kC230, WireFieldSet(kAcceptedAlertReads));
int UpdateData_C230M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return session.AllowInvaliadDataType(-1, -1, layout.name, "SIZE");
  CString text;
  text.Format("%d,%s", ReadWire(payload, PSC_WIRE(kAcceptedAlertReads, Number)),
              static_cast<const char*>(CString(reinterpret_cast<const char*>(payload + 8), static_cast<int>(length - 8))));
  session.EnqueueMessageItem(kAlertMessageKind, kAcceptedAlertType, 0, ++g_timedQuoteSerial, text, text.GetLength());
  return 1;
}

// Eight bytes not used.
PSC_MESSAGE_NAMED(230, 2, 8, kC230);
int UpdateData_C230M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return length < layout.minLength ? session.AllowInvaliadDataType(-1, -1, layout.name, "SIZE") : 1;
}

}  // namespace PSCChannel230Converter

}  // namespace PSC
