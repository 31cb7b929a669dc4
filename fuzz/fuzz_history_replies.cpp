// links: HistoryFeedLib
// The history query's answer frames (login answer, server name, history answer with its gzip
// records) arrive in pieces of any size and are parsed as the client does: whole frames dropped,
// the rest kept for the next read. Then the inflated records are decoded as bars, statistics
// rows and dividend events with record sizes and limits taken from the input. Nothing may read
// past what it was given, inflate past its bound, or give records the block does not hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "HistoryReplyDecoding.h"
#include "TAQueryProtocol.h"

namespace {

void ParseInSteps(const uint8_t* data, size_t size, size_t step) {
  TAQueryProtocol::SReplyState state;
  std::vector<uint8_t> held;
  for (size_t at = 0; at < size && !state.complete; at += step) {
    const size_t n = at + step < size ? step : size - at;
    held.insert(held.end(), data + at, data + at + n);
    // A small bound, so that a bomb is met quickly.
    const size_t taken = TAQueryProtocol::ParseReply(held.data(), held.size(), state, 1 << 20);
    if (taken > held.size()) std::abort();
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(taken));
  }
  if (!state.complete) return;
  if (state.result == S_OK && !state.records.empty()) {
    if (state.records.size() > (1u << 20)) std::abort();
  }
}

void DecodeBlock(const uint8_t* data, size_t size, int recordSize, int limit, int subKind) {
  const uint32_t length = static_cast<uint32_t>(size);
  std::vector<_StTa> bars;
  if (HistoryReplyDecoding::DecodeBars(data, length, recordSize, limit, bars)) {
    if (recordSize <= 0 || bars.size() > length / static_cast<uint32_t>(recordSize)) std::abort();
    if (limit >= 0 && bars.size() > static_cast<size_t>(limit)) std::abort();
  }
  std::vector<_MarSt> rows;
  if (HistoryReplyDecoding::DecodeStatRows(data, length, recordSize, subKind, limit, (subKind & 1) != 0, rows)) {
    if (recordSize < HistoryReplyDecoding::StatRowLayoutBytes(subKind)) std::abort();
    if (rows.size() > length / static_cast<uint32_t>(recordSize)) std::abort();
  }
  std::vector<_Divids> events;
  HistoryReplyDecoding::DecodeDividends(data, length, events);
  if (events.size() * sizeof(_Divids) > size) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const size_t step = 1 + data[0] % 64;
  const int recordSize = static_cast<int>(data[1]) - 8;   // -8 .. 247
  const int limit = static_cast<int>(data[2] % 40) - 1;   // -1 .. 38
  const int subKind = static_cast<int>(data[3] % 5) - 1;  // -1 .. 3
  ParseInSteps(data + 4, size - 4, step);
  ParseInSteps(data + 4, size - 4, size);
  DecodeBlock(data + 4, size - 4, recordSize, limit, subKind);
  return 0;
}
