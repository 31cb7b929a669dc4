#include "PSCFrameFormat.h"

#include <algorithm>
#include <iterator>

#include "Compression.h"
#include "DateTimeTextFormat.h"

namespace PSC {

namespace {

constexpr uint16_t FramePair(int channel, int type) { return static_cast<uint16_t>(channel | (type << 8)); }

// Sorted by key (channel | type << 8) so a bisection finds a member.
constexpr uint16_t kPrefixHeaderPairs[] = {
    FramePair(31, 0),  FramePair(34, 0),  FramePair(255, 0), FramePair(31, 1),  FramePair(34, 1),  FramePair(37, 1),
    FramePair(255, 1), FramePair(255, 2), FramePair(255, 4), FramePair(1, 17),  FramePair(1, 18),
};

struct SShortPairRange {
  int channel, first, last;
};
// ShortHeaderPairs as ranges; all but (28,1) lie on channels the channel rule takes anyway.
constexpr SShortPairRange kShortHeaderPairs[] = {
    {28, 1, 1},  {41, 23, 25}, {42, 1, 14}, {43, 1, 13}, {45, 1, 4}, {46, 1, 2}, {50, 1, 2},
    {51, 1, 8},  {53, 1, 2},   {54, 1, 2},  {56, 1, 2},  {60, 1, 2},
};

bool PrefixHeaderPairsSorted() { return std::is_sorted(std::begin(kPrefixHeaderPairs), std::end(kPrefixHeaderPairs)); }

int32_t PrefixRuleInt32(const BYTE* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

BOOL IsShortHeaderFrame(BYTE channel, BYTE messageType) {
  if (channel >= 40 && channel <= 253 && channel != 230) return TRUE;
  for (const SShortPairRange& range : kShortHeaderPairs)
    if (range.channel == channel && messageType >= range.first && messageType <= range.last) return TRUE;
  return FALSE;
}

BOOL IsPrefixHeaderFrame(BYTE channel, BYTE messageType) {
  static const bool sorted = PrefixHeaderPairsSorted();
  (void)sorted;
  return std::binary_search(std::begin(kPrefixHeaderPairs), std::end(kPrefixHeaderPairs), PairKey(channel, messageType))
             ? TRUE
             : FALSE;
}

bool GetPrefixFrameLength(const BYTE* frame, size_t available, SPrefixLength* out) {
  *out = SPrefixLength();
  if (!frame || available < 2 || !IsPrefixHeaderFrame(frame[0], frame[1])) return false;
  switch (PairKey(frame[0], frame[1])) {
    case FramePair(1, 17):
      if (available < 3) out->needMore = true;
      else out->length = 1 + frame[2];
      return true;
    case FramePair(1, 18): out->length = 73; return true;
    case FramePair(31, 0):
    case FramePair(31, 1): {
      if (available < 7) {
        out->needMore = true;
        return true;
      }
      const int32_t n = PrefixRuleInt32(frame + 3);
      out->negative = n < 0;
      out->length = 5 + static_cast<int64_t>(n);
      return true;
    }
    case FramePair(34, 0): out->length = 9; return true;
    case FramePair(34, 1): out->length = 7; return true;
    case FramePair(37, 1):
      if (available < 11) out->needMore = true;
      else out->length = 12 + frame[10];
      return true;
    case FramePair(255, 0): out->length = 1; return true;
    case FramePair(255, 1): out->length = 3; return true;
    case FramePair(255, 2): out->length = 6; return true;
    case FramePair(255, 4): out->length = 4; return true;
    default: return false;
  }
}

int DecompressByTag(DWORD tag, CFile* input, CFile* output, ULONGLONG maxOutput) {
  if (!input || !output) return 0;
  VeskUtility::EReturnCode rc;
  switch (tag) {
    case kTagRaw:
    case kTagX: rc = VeskUtility::rawUncompressVC(input, output); break;
    case kTagGz: rc = VeskUtility::gzUncompressVC(input, output, maxOutput); break;
    case kTagZ15: rc = VeskUtility::zlibUncompressVC(input, output, maxOutput); break;
    case kTagGzc: rc = VeskUtility::gzcUncompressVC(input, output, maxOutput); break;
    default: return 0;
  }
  return rc == VeskUtility::RC_OK ? 1 : 0;
}

int DateNumberToPackedDate(LONG number, LONG* packed) {
  const LONG year = number / 10000, month = (number / 100) % 100, day = number % 100;
  if (!packed || month <= 0 || month > 12 || day <= 0 || day > 31) return 0;
  *packed = year << 16 | month << 8 | day;
  return 1;
}

int TimeNumberToPackedTime(LONG number, LONG* packed) {
  const LONG hour = (number / 10000) % 100, minute = (number / 100) % 100, second = number % 100;
  if (!packed || hour < 0 || minute < 0 || second < 0 || hour >= 24 || minute >= 60 || second >= 60) return 0;
  VeskUtility::ByteToTime(*packed, static_cast<BYTE>(hour), static_cast<BYTE>(minute), static_cast<BYTE>(second));
  return 1;
}

}  // namespace PSC
