#include "PSC/PSCSyncQuery.h"

#include <algorithm>
#include <cstring>

#include "CGlobalSetting.h"
#include "LoginInfo.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCFrameFormat.h"
#include "PSC/PSCQuerySocket.h"
#include "PSC/PSCRequestLines.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Socket.h"
#include "VeskAsyncRequestEngine.h"

namespace PSC {

SVeskQueryLogin QueryServerLogin() {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  SVeskQueryLogin login;
  login.address = settings.GetPSCQueryServerAddress();
  login.port = settings.GetPSCQueryServerPort();
  if (login.address.IsEmpty() || login.port == 0) {
    login.address = settings.GetPSCServerAddress();
    login.port = settings.GetPSCServerPort();
  }
  const char* user = VeskConfig::GetLoginCalvenorID();
  const char* password = VeskConfig::GetLoginCalvenorPassword();
  login.userId = user ? user : "";
  login.password = password ? password : "";
  return login;
}

namespace {

constexpr DWORD kSyncQueryHeaderBytes = 14;
constexpr DWORD kSyncQueryLoginBytes = 81;
constexpr int kSyncQueryReadPiece = 1024;
constexpr UINT kSyncQueryMaxGrowStep = 64u * 1024;

HRESULT SyncQuerySocketError(int error) {
  return error > 0 ? static_cast<HRESULT>(0x80070000u | (static_cast<unsigned>(error) & 0xFFFFu))
                   : static_cast<HRESULT>(error);
}

// The payload decoded by its tag; false for an unknown tag or a damaged stream.
bool DecodeSyncQueryPayload(DWORD tag, const BYTE* payload, DWORD length, DWORD rawLength, std::vector<BYTE>& out) {
  out.clear();
  if (tag == kTagRaw || tag == kTagX) {
    out.assign(payload, payload + length);
    return true;
  }
  try {
    CMemFile input(const_cast<BYTE*>(payload), length, 0);
    // The stated length only sizes the first growth step; the sender does not decide the memory.
    const UINT step = rawLength != kUnknownRawLength && rawLength ? std::min<UINT>(rawLength, kSyncQueryMaxGrowStep)
                                                                  : kSyncQueryLoginBytes;
    CMemFile output(step);
    if (!DecompressByTag(tag, &input, &output, kDefaultMaxFrameBytes)) return false;
    out.resize(static_cast<size_t>(output.GetLength()));
    output.SeekToBegin();
    if (!out.empty()) output.Read(out.data(), static_cast<UINT>(out.size()));
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

}  // namespace

uint32_t CommodityIdToServerKey(uint32_t commodityId) {
  const int type = static_cast<int>(commodityId & 0xFFFF);
  if (type < 1 || type > 24) return 0;
  return static_cast<uint32_t>(MarketTypeToMarketId(type)) << 16 | (commodityId >> 16);
}

CString MakeSyncQueryLine(uint32_t serverKey, const char* text) {
  CString line;
  line.Format("sendQUERY:29*1*%d*%s\n", static_cast<int>(serverKey), text ? text : "");
  return line;
}

int DecodeSyncQueryReply(SSyncQueryTarget& target, BYTE* bytes, DWORD& count) {
  return DecodeQueryReply(target, bytes, count, 29);
}

int DecodeQueryReply(SSyncQueryTarget& target, BYTE* bytes, DWORD& count, BYTE answerChannel) {
  DWORD at = 0;
  auto keep = [&]() {
    if (at) std::memmove(bytes, bytes + at, count - at);
    count -= at;
    return 0;
  };
  while (count - at >= kSyncQueryHeaderBytes) {
    SPushFrameHeader header;
    std::memcpy(&header, bytes + at, sizeof header);
    const BYTE* payload = bytes + at + kSyncQueryHeaderBytes;
    const DWORD available = count - at - kSyncQueryHeaderBytes;
    if (header.byChannel == 16) {
      if (available < header.dwLength) return keep();
      std::vector<BYTE> login;
      if (!DecodeSyncQueryPayload(header.dwTag, payload, header.dwLength, header.dwRawLength, login) ||
          login.size() != kSyncQueryLoginBytes || login[0] != 1) {
        target.status = kSyncQueryUnexpected;
        return 1;
      }
      at += kSyncQueryHeaderBytes + header.dwLength;
      continue;
    }
    if (header.byChannel == answerChannel) {
      if (header.dwLength == 0) {
        target.result.clear();
        target.status = S_OK;
        return 1;
      }
      if (available < header.dwLength) return keep();
      std::vector<BYTE> answer;
      if (!DecodeSyncQueryPayload(header.dwTag, payload, header.dwLength, header.dwRawLength, answer)) {
        target.status = kSyncQueryUnexpected;
        return 1;
      }
      target.result = std::move(answer);
      target.status = S_OK;
      at += kSyncQueryHeaderBytes + header.dwLength;
      keep();
      return 1;
    }
    target.status = kSyncQueryUnexpected;
    return 1;
  }
  return keep();
}

int RunSyncQuery(const SSyncQueryRequest& request, SSyncQueryTarget& target) {
  target.result.clear();
  CString login;
  const uint32_t key = CommodityIdToServerKey(request.commodityId);
  if (target.host.IsEmpty() || target.port == 0 || target.loginId.IsEmpty() || target.password.IsEmpty() ||
      !FormatShortLoginCommand(login, target.loginId, target.password, target.allSpeed) || key == 0) {
    target.status = E_INVALIDARG;
    return 0;
  }
  return RunQueryExchange(MakeSyncQueryLine(key, request.text), 29, request.timeoutMs, target);
}

int RunQueryExchange(const CString& line, BYTE answerChannel, DWORD timeoutMs, SSyncQueryTarget& target) {
  target.result.clear();
  CString login;
  if (target.host.IsEmpty() || target.port == 0 ||
      !FormatShortLoginCommand(login, target.loginId, target.password, target.allSpeed)) {
    target.status = E_INVALIDARG;
    return 0;
  }
  const ULONGLONG start = ::GetTickCount64();
  CPSCQuerySocket socket;
  auto fail = [&](int error) {
    target.status = SyncQuerySocketError(error);
    socket.Close();
    return 0;
  };
  if (!socket.Create()) return fail(CAsyncSocket::GetLastError());
  socket.SetTimeOut(timeoutMs);
  if (!socket.Connect(target.host, target.port)) return fail(CAsyncSocket::GetLastError());
  if (socket.Send(login, login.GetLength()) == SOCKET_ERROR) return fail(CAsyncSocket::GetLastError());
  if (socket.Send(line, line.GetLength()) == SOCKET_ERROR) return fail(CAsyncSocket::GetLastError());

  std::vector<BYTE> buffer;
  DWORD used = 0;
  for (;;) {
    // Wait on the socket for the time left (no limit for a time-out of 0) rather than spin.
    DWORD wait = INFINITE;
    if (timeoutMs) {
      const ULONGLONG spent = ::GetTickCount64() - start;
      wait = spent >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - spent);
    }
    const int ready = socket.Readable(wait);
    if (ready < 0) return fail(CAsyncSocket::GetLastError());
    if (ready > 0) {
      bool closed = false;
      for (;;) {
        buffer.resize(used + kSyncQueryReadPiece);
        const int got = socket.Receive(buffer.data() + used, kSyncQueryReadPiece);
        if (got == SOCKET_ERROR) return fail(CAsyncSocket::GetLastError());
        if (got == 0) closed = true;
        used += static_cast<DWORD>(got);
        if (got < kSyncQueryReadPiece) break;
      }
      if (DecodeQueryReply(target, buffer.data(), used, answerChannel)) {
        socket.ShutDown(CAsyncSocket::both);
        socket.Close();
        return 1;
      }
      if (closed) return fail(WSAECONNRESET);
    }
    if (timeoutMs && ::GetTickCount64() - start >= timeoutMs) {
      target.status = kSyncQueryTimedOut;
      socket.Close();
      return 0;
    }
  }
}

}  // namespace PSC
