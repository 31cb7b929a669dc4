// The converters of the channels that carry the connection's and the markets' state instead of
// quotes: 1 (push server name, market date and zone), 16 (login result), 254 (connection check)
// and 255 (server time, clear notices, open dates, notice 4). Rows of the channel table; they run
// on the decoding thread and reach the session only through IPSCSession.
#pragma once

#include "IPSCSession.h"
#include "platform/WinTypes.h"

namespace PSC {

namespace PSCChannel1Converter {
int UpdateData_C1(IPSCSession& session, int messageType, const BYTE* payload, DWORD length);
}  // namespace PSCChannel1Converter

namespace PSCChannel16Converter {
int UpdateData_C16(IPSCSession& session, int messageType, const BYTE* payload, DWORD length);
}  // namespace PSCChannel16Converter

namespace PSCChannel254Converter {
int UpdateData_C254(IPSCSession& session, int messageType, const BYTE* payload, DWORD length);
}  // namespace PSCChannel254Converter

namespace PSCChannel255Converter {
int UpdateData_C255(IPSCSession& session, int messageType, const BYTE* payload, DWORD length);
}  // namespace PSCChannel255Converter

}  // namespace PSC
