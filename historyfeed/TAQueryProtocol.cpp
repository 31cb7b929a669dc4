#include "TAQueryProtocol.h"

#include <cstring>

#include "Compression.h"
#include "HistoryPeriods.h"
#include "platform/File.h"

namespace TAQueryProtocol {

namespace {

uint32_t TAReadU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Inflates `size` bytes with the file form of the codec; false on any failure or when the output
// would pass `limit`.
bool TAInflate(DWORD tag, const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  try {
    CMemFile source(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CMemFile target(64 * 1024);
    VeskUtility::EReturnCode rc = VeskUtility::RC_ERROR;
    switch (tag) {
      case VeskUtility::kCompressGz:
        rc = VeskUtility::gzUncompressVC(&source, &target, limit);
        break;
      case VeskUtility::kCompressZlib:
        rc = VeskUtility::zlibUncompressVC(&source, &target, limit);
        break;
      case VeskUtility::kCompressGzc:
        rc = VeskUtility::gzcUncompressVC(&source, &target, limit);
        break;
      case VeskUtility::kCompressRaw:
      case 0x20202058u:  // "X   "
        if (size > limit) return false;
        rc = VeskUtility::rawUncompressVC(&source, &target);
        break;
      default:
        return false;
    }
    if (rc != VeskUtility::RC_OK) return false;
    const size_t length = static_cast<size_t>(target.GetLength());
    if (length > limit) return false;
    out.assign(target.GetBufferPtrForRead(), target.GetBufferPtrForRead() + length);
    return true;
  } catch (...) {
    return false;
  }
}

int32_t TASubKindOf(int32_t raw) {
  switch (raw) {
    case 2: return 1;
    case 3: return 0;
    case 4: return 2;
    default: return 0;
  }
}

}  // namespace

int32_t GetTAQueryKind(int32_t type) { return HistoryPeriod::GetQueryKind(type); }

bool IsValidTAQueryKind(int32_t kind) {
  return (kind >= 9 && kind <= 17) || (kind >= 24 && kind <= 26) || (kind >= 30 && kind <= 36) || kind == 50;
}

int32_t GetAnswerClass(int32_t kind) {
  if ((kind >= 9 && kind <= 17) || kind == 30 || (kind >= 34 && kind <= 36)) return 1;
  if ((kind >= 24 && kind <= 26) || (kind >= 31 && kind <= 33)) return 2;
  if (kind == 50) return 3;
  return 0;
}

std::string MakeLoginBlock(const char* user, const char* password) {
  return std::string("SOCKET \nUSER:") + (user ? user : "") + "\nPASSWORD:" + (password ? password : "") + "\n\n";
}

std::string MakeServerNameQuery() { return "sendQUERY:1*17\n"; }

std::string MakeHistoryQuery(int32_t kind, const char* symbol) {
  return "sendQUERY:57*" + std::to_string(kind) + "*" + (symbol ? symbol : "") + "\n";
}

size_t ParseReply(const uint8_t* data, size_t size, SReplyState& state, size_t maxInflated) {
  size_t at = 0;
  std::vector<uint8_t> inflated;
  while (!state.complete && at < size) {
    const uint8_t* frame = data + at;
    const size_t left = size - at;
    if (frame[0] == 16) {
      if (left < 14) return at;
      const uint32_t payload = TAReadU32(frame + 6);
      if (payload > left - 14) return at;
      const DWORD tag = TAReadU32(frame + 2);
      if (!TAInflate(tag, frame + 14, payload, kLoginAnswerBytes, inflated) || inflated.size() != kLoginAnswerBytes ||
          inflated[0] != 1) {
        state.complete = true;
        state.result = kResultUnexpected;
        return at;
      }
      at += 14 + static_cast<size_t>(payload);
    } else if (frame[0] == 1) {
      // A name frame that is not the server's name ends the exchange; one cut by the reads
      // waits for the rest, as a history frame does.
      if (left >= 2 && frame[1] != 17) {
        state.complete = true;
        return at;
      }
      if (left < 3 || left < 3u + frame[2]) return at;
      state.serverName.assign(reinterpret_cast<const char*>(frame + 3), frame[2]);
      at += 3u + frame[2];
    } else if (frame[0] == 57) {
      if (left < kHistoryHeaderBytes) return at;
      const uint32_t following = TAReadU32(frame + 3);
      const uint32_t compressed = TAReadU32(frame + 22);
      if (following > left - 7 || compressed > left - kHistoryHeaderBytes) return at;
      const int32_t kind = frame[1];
      const uint16_t headerRecordSize = static_cast<uint16_t>(frame[20] | frame[21] << 8);
      state.kind = kind;
      state.rawSubKind = frame[19];
      state.recordSize = headerRecordSize;
      state.dataClass = GetAnswerClass(kind);
      state.subKind = -1;
      if (state.dataClass == 2) {
        state.subKind = TASubKindOf(state.rawSubKind);
        if (kind >= 24 && kind <= 26) {
          static const uint16_t kRowSizes[3] = {99, 91, 39};
          state.recordSize = kRowSizes[state.subKind];
        }
      }
      if (compressed == 0) {
        state.records.clear();
        state.complete = true;
        state.result = S_OK;
        return at + kHistoryHeaderBytes;
      }
      if (headerRecordSize == 0) {
        // No whole-record test is possible: the answer is refused rather than left to time out.
        state.complete = true;
        state.result = kResultUnexpected;
        return at;
      }
      if (!TAInflate(VeskUtility::kCompressGz, frame + kHistoryHeaderBytes, compressed, maxInflated, inflated) ||
          inflated.size() % headerRecordSize != 0)
        return at;  // not accepted: the exchange waits for its deadline
      state.records = std::move(inflated);
      state.complete = true;
      state.result = S_OK;
      return at + kHistoryHeaderBytes + compressed;
    } else {
      state.complete = true;
      state.result = kResultUnexpected;
      return at;
    }
  }
  return at;
}

}  // namespace TAQueryProtocol
