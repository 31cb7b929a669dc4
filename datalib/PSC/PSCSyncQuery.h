// The one-shot question to the quote server's query port: a connection of its own logs in, sends
// one request line, waits (with a time-out) for the answer frame and closes. Runs entirely on
// the calling worker thread; the target belongs to one request at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct SVeskQueryLogin;

namespace PSC {

// Where to ask and as whom; the query writes the status and the answer.
struct SSyncQueryTarget {
  CString host;
  UINT port = 0;
  CString loginId;
  CString password;
  BOOL allSpeed = TRUE;  // off: the login leaves out its all-speed line
  HRESULT status = E_FAIL;
  std::vector<BYTE> result;
};

// The query port's address (the push server's where none is set) and the login's user and
// password, as the query handles log in.
SVeskQueryLogin QueryServerLogin();

struct SSyncQueryRequest {
  uint32_t commodityId = 0;
  CString text;
  DWORD timeoutMs = 0;  // 0: no limit
};

constexpr HRESULT kSyncQueryTimedOut = static_cast<HRESULT>(0x80072EE2u);
// A refused login, a damaged or unknown frame.
constexpr HRESULT kSyncQueryUnexpected = static_cast<HRESULT>(0x8000FFFFu);

// Market id << 16 | serial number; 0 when the low half is not a market type 1 to 24.
uint32_t CommodityIdToServerKey(uint32_t commodityId);
// "sendQUERY:29*1*<key>*<text>\n" with the key in signed decimal.
CString MakeSyncQueryLine(uint32_t serverKey, const char* text);
// 1 when the reply was read to its end (the status tells success or failure), 0 when it stopped
// earlier (the status tells why).
int RunSyncQuery(const SSyncQueryRequest& request, SSyncQueryTarget& target);
// 1 when finished (status set), 0 when more bytes are needed; the unread bytes move to the front
// and count follows them.
int DecodeSyncQueryReply(SSyncQueryTarget& target, BYTE* bytes, DWORD& count);
// The same for an answer on answerChannel (29 CDP, 27 rankings).
int DecodeQueryReply(SSyncQueryTarget& target, BYTE* bytes, DWORD& count, BYTE answerChannel);
// The exchange behind every one-shot query: log in (empty user or password sent as they are),
// send the line, wait on the socket for the answer frame on answerChannel for the time left of
// timeoutMs (0: no limit). Returns and sets the status as RunSyncQuery does.
int RunQueryExchange(const CString& line, BYTE answerChannel, DWORD timeoutMs, SSyncQueryTarget& target);

}  // namespace PSC
