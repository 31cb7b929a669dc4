// The push stream's frame forms: the (channel, message type) tables that choose a frame's header
// form, the prefix-form length rules, the normalised 14-byte header, the payload tags and their
// decompression, and the two number-to-packed converters the decoders share. Constant tables and
// pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WinTypes.h"

class CFile;

namespace PSC {

// The 14-byte header, also the form every frame is handed on in (little-endian on the wire).
#pragma pack(push, 1)
struct SPushFrameHeader {
  BYTE byChannel;
  BYTE byMessageType;
  DWORD dwTag;          // four ASCII characters, the first in the lowest byte
  DWORD dwLength;       // payload bytes on the wire
  DWORD dwRawLength;    // after decompression; kUnknownRawLength when not given
};
#pragma pack(pop)
static_assert(sizeof(SPushFrameHeader) == 14, "the 14-byte header");

constexpr DWORD kUnknownRawLength = 0xFFFFFFFFu;
constexpr DWORD kTagRaw = 0x20574152;  // "RAW "
constexpr DWORD kTagX = 0x20202058;    // "X   "
constexpr DWORD kTagGz = 0x20205A47;   // "GZ  "
constexpr DWORD kTagGzc = 0x20435A47;  // "GZC "
constexpr DWORD kTagZ15 = 0x2035315A;  // "Z15 "

// The largest payload a frame may announce unless the owner sets another bound.
constexpr DWORD kDefaultMaxFrameBytes = 64u * 1024 * 1024;

inline uint16_t PairKey(BYTE channel, BYTE messageType) {
  return static_cast<uint16_t>(channel | (messageType << 8));
}

// The 7-byte form: a pair of ShortHeaderPairs, or a channel 40 to 253 other than 230.
BOOL IsShortHeaderFrame(BYTE channel, BYTE messageType);
// The 2-byte prefix form: a pair of PrefixHeaderPairs.
BOOL IsPrefixHeaderFrame(BYTE channel, BYTE messageType);
// The payload length of a prefix-form frame. `frame` points at the channel byte and holds
// `available` bytes. Returns false when the pair has no rule; otherwise true with *length set,
// or with *needMore set when the bytes the rule reads are not all there yet. A rule that reads a
// signed length gives *negative for a value below zero.
struct SPrefixLength {
  int64_t length = 0;  // payload bytes after the 2-byte prefix
  bool needMore = false;
  bool negative = false;
};
bool GetPrefixFrameLength(const BYTE* frame, size_t available, SPrefixLength* out);

// Decompresses the input file from its position into the output file at its position by tag:
// "RAW " and "X   " are copied; "GZ  " (gzip or zlib header), "Z15 " (zlib) and "GZC " (raw
// deflate) are inflated, at most maxOutput bytes. 1 on success, 0 for an unknown tag, a damaged
// stream or an output beyond the bound.
int DecompressByTag(DWORD tag, CFile* input, CFile* output, ULONGLONG maxOutput);

// YYYYMMDD to year << 16 | month << 8 | day; 0 (output untouched) for month 0 or above 12, day 0
// or above 31.
int DateNumberToPackedDate(LONG number, LONG* packed);
// HHMMSS to hour << 16 | minute << 8 | second; 0 for hour >= 24, minute or second >= 60.
int TimeNumberToPackedTime(LONG number, LONG* packed);

}  // namespace PSC
