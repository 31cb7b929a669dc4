// The technical-analysis query protocol: the texts the client sends, the query kinds the server
// accepts, and the parse of the server's frames (login answer, server name, history answer with
// its gzip records). Pure functions over byte buffers; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace TAQueryProtocol {

constexpr HRESULT kResultSocketTimeout = static_cast<HRESULT>(0x8007274Cu);
constexpr HRESULT kResultInternetTimeout = static_cast<HRESULT>(0x80072EE2u);
constexpr HRESULT kResultUnexpected = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT kResultInvalidArg = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT kResultFail = static_cast<HRESULT>(0x80004005u);
constexpr size_t kLoginAnswerBytes = 81;
constexpr size_t kHistoryHeaderBytes = 26;
// The most one history answer may inflate to; a larger answer is never accepted.
constexpr size_t kMaxInflatedBytes = 64u * 1024 * 1024;

// EStdHistory -> the server's kind (65535 for none).
int32_t GetTAQueryKind(int32_t type);
bool IsValidTAQueryKind(int32_t kind);
// 1 price bars, 2 statistics rows, 3 dividend events, 0 none.
int32_t GetAnswerClass(int32_t kind);

std::string MakeLoginBlock(const char* user, const char* password);
std::string MakeServerNameQuery();
std::string MakeHistoryQuery(int32_t kind, const char* symbol);

// What the parse has gathered; kept across calls while the answer arrives in pieces.
struct SReplyState {
  bool complete = false;       // the exchange is over (result below)
  HRESULT result = kResultFail;
  std::string serverName;
  int32_t kind = 0;
  int32_t dataClass = 0;
  int32_t subKind = -1;
  int32_t rawSubKind = 0;
  uint16_t recordSize = 0;
  std::vector<uint8_t> records;
};

// Parses the frames at the start of [data, data + size). Returns the bytes taken by whole frames
// before an incomplete one (the caller drops them and appends further reads to the rest); when
// state.complete is set the exchange has ended with state.result.
size_t ParseReply(const uint8_t* data, size_t size, SReplyState& state, size_t maxInflated = kMaxInflatedBytes);

}  // namespace TAQueryProtocol
