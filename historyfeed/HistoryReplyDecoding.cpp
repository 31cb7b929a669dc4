#include "HistoryReplyDecoding.h"

#include <cstring>

namespace HistoryReplyDecoding {

namespace {

enum EReplyFieldWidth : uint8_t { kReplyU8 = 1, kReplyU16 = 2, kReplyI32 = 4 };

struct SReplyFieldMove {
  uint8_t from;  // offset in the reply record
  uint8_t to;    // offset in _MarSt
  EReplyFieldWidth width;
};

// Sub-kind 1 (91 bytes); offset 5 and 145 are computed apart.
constexpr SReplyFieldMove kStatRow91Moves[] = {
    {0, 0, kReplyU8},    {1, 1, kReplyU8},    {2, 2, kReplyU8},    {19, 9, kReplyI32},  {23, 13, kReplyI32},
    {15, 17, kReplyI32}, {3, 21, kReplyI32},  {7, 25, kReplyI32},  {47, 29, kReplyI32}, {39, 33, kReplyI32},
    {35, 37, kReplyI32}, {43, 41, kReplyI32}, {27, 45, kReplyI32}, {11, 49, kReplyI32}, {51, 53, kReplyI32},
    {55, 57, kReplyI32}, {59, 65, kReplyI32}, {63, 69, kReplyI32}, {67, 73, kReplyI32}, {71, 77, kReplyI32},
    {75, 81, kReplyI32}, {79, 141, kReplyI32}, {83, 153, kReplyU16},
};

// Sub-kind 0 (99 bytes); offset 145 is computed apart.
constexpr SReplyFieldMove kStatRow99Moves[] = {
    {0, 0, kReplyU8},     {1, 1, kReplyU8},     {2, 2, kReplyU8},     {3, 5, kReplyI32},    {7, 9, kReplyI32},
    {11, 13, kReplyI32},  {19, 29, kReplyI32},  {27, 33, kReplyI32},  {23, 37, kReplyI32},  {31, 41, kReplyI32},
    {15, 45, kReplyI32},  {35, 53, kReplyI32},  {39, 65, kReplyI32},  {43, 69, kReplyI32},  {47, 73, kReplyI32},
    {51, 77, kReplyI32},  {55, 81, kReplyI32},  {59, 85, kReplyI32},  {63, 89, kReplyU16},  {65, 91, kReplyU16},
    {67, 93, kReplyI32},  {71, 97, kReplyI32},  {75, 101, kReplyI32}, {79, 141, kReplyI32}, {83, 149, kReplyU16},
    {85, 151, kReplyU16}, {87, 155, kReplyU8},
};

// Sub-kind 2 (39 bytes): the date, then nine values of the institutional investors.
constexpr SReplyFieldMove kInstitutionalRow39Moves[] = {
    {0, 0, kReplyU8},      {1, 1, kReplyU8},      {2, 2, kReplyU8},      {3, 105, kReplyI32},
    {7, 109, kReplyI32},   {11, 113, kReplyI32},  {15, 117, kReplyI32},  {19, 121, kReplyI32},
    {23, 125, kReplyI32},  {27, 129, kReplyI32},  {31, 133, kReplyI32},  {35, 137, kReplyI32},
};

int32_t ReplyI32At(const uint8_t* record, int offset) {
  int32_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

template <size_t N>
void ApplyReplyMoves(const SReplyFieldMove (&moves)[N], const uint8_t* record, _MarSt& row) {
  auto* bytes = reinterpret_cast<uint8_t*>(&row);
  for (const SReplyFieldMove& move : moves) std::memcpy(bytes + move.to, record + move.from, move.width);
}

void PutRowI32(_MarSt& row, int offset, int32_t value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&row) + offset, &value, sizeof value);
}

// Index of the first record kept when at most `limit` of `count` are kept from the end.
uint32_t FirstKept(uint32_t count, int limit) {
  if (limit < 0 || static_cast<uint32_t>(limit) >= count) return 0;
  return count - static_cast<uint32_t>(limit);
}

}  // namespace

bool DecodeBars(const uint8_t* data, uint32_t length, int recordSize, int limit, std::vector<_StTa>& out) {
  out.clear();
  if (recordSize != kLegacyBarBytes && recordSize != static_cast<int>(sizeof(_StTa))) return false;
  if (!data) return true;
  const uint32_t count = length / static_cast<uint32_t>(recordSize);
  const uint32_t first = FirstKept(count, limit);
  out.resize(count - first);
  for (uint32_t i = first; i < count; ++i) {
    _StTa& bar = out[i - first];
    std::memset(&bar, 0, sizeof bar);
    std::memcpy(&bar, data + static_cast<size_t>(i) * recordSize, static_cast<size_t>(recordSize));
  }
  return true;
}

int StatRowLayoutBytes(int subKind) {
  switch (subKind) {
    case 0: return kStatRow99Bytes;
    case 1: return kStatRow91Bytes;
    case 2: return kInstitutionalRow39Bytes;
    default: return 0;
  }
}

bool DecodeStatRows(const uint8_t* data, uint32_t length, int recordSize, int subKind, int limit,
                    bool indexCommodity, std::vector<_MarSt>& out) {
  out.clear();
  const int layout = StatRowLayoutBytes(subKind);
  if (layout == 0 || recordSize < layout) return false;
  if (!data) return true;
  const uint32_t count = length / static_cast<uint32_t>(recordSize);
  const uint32_t first = FirstKept(count, limit);
  out.resize(count - first);
  for (uint32_t i = first; i < count; ++i) {
    const uint8_t* record = data + static_cast<size_t>(i) * recordSize;
    _MarSt& row = out[i - first];
    std::memset(&row, 0, sizeof row);
    switch (subKind) {
      case 1: {
        ApplyReplyMoves(kStatRow91Moves, record, row);
        const int32_t balance = indexCommodity
                                    ? static_cast<int32_t>(static_cast<uint32_t>(ReplyI32At(record, 15)) / 1000u)
                                    : ReplyI32At(record, 31);
        PutRowI32(row, 5, balance);
        PutRowI32(row, 145, static_cast<int32_t>(static_cast<uint32_t>(ReplyI32At(record, 79)) -
                                                 static_cast<uint32_t>(ReplyI32At(record, 63))));
        break;
      }
      case 0:
        ApplyReplyMoves(kStatRow99Moves, record, row);
        PutRowI32(row, 145, static_cast<int32_t>(static_cast<uint32_t>(ReplyI32At(record, 79)) -
                                                 static_cast<uint32_t>(ReplyI32At(record, 43))));
        break;
      default:
        ApplyReplyMoves(kInstitutionalRow39Moves, record, row);
        break;
    }
  }
  return true;
}

void DecodeDividends(const uint8_t* data, uint32_t length, std::vector<_Divids>& out) {
  out.clear();
  if (!data) return;
  const uint32_t count = length / static_cast<uint32_t>(sizeof(_Divids));
  out.resize(count);
  if (count) std::memcpy(out.data(), data, static_cast<size_t>(count) * sizeof(_Divids));
}

}  // namespace HistoryReplyDecoding
