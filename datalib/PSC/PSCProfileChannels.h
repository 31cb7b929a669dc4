// The converters of the two channels that carry no quotes but say that reference data is out of
// date: 31 (a market's commodity data changed; a market's profile MD5 text or whole profile file)
// and 34 (clear-market signals: re-fetch a market's data). Rows of the channel table; they run on
// the decoding thread and hand everything to the session through IPSCSession.
#pragma once

#include "IPSCSession.h"
#include "platform/WinTypes.h"

namespace PSC {

namespace PSCChannel31Converter {
int UpdateData_C31(IPSCSession& session, int messageType, const BYTE* payload, DWORD length);
}  // namespace PSCChannel31Converter

namespace PSCChannel34Converter {
int UpdateData_C34(IPSCSession& session, int messageType, const BYTE* payload, DWORD length);
}  // namespace PSCChannel34Converter

}  // namespace PSC
