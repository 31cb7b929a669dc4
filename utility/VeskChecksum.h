// Check values and encodings of bytes: CRC-32 over buffers and file ranges, the "VESK" header
// that carries a checksum of a configuration file, MD5 digests as text, UTF-8 decoding, packing
// four words into a 64-bit number and rewriting a text file in Base64. Stateless; any thread
// (a CFile given to these belongs to the caller and is used by one thread at a time).
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CFile;

namespace VeskUtility {

// Updates the register over the bytes (reflected polynomial 0xEDB88320); no inversion on entry
// or exit: start at 0xFFFFFFFF and complement the result for the standard CRC-32.
uint32_t Crc32(const BYTE* data, uint32_t length, uint32_t crcRegister);
// The same over [start, start + length) of the file, cut at its end; the file position is kept.
uint32_t Crc32File(CFile* file, uint64_t start, uint64_t length, uint32_t crcRegister);

// Header: "VESK", then the checksum (little-endian; 0xFFFFFFFF until computed), then content.
// The checksum is Crc32 started at 0xFFFFFFFF over the content, not complemented.
BOOL PrepareConfigHeader(CFile* file);
BOOL ChecksumConfig(CFile* file);
// Stored checksum equals computed; the magic is not checked. Leaves the position at 8.
BOOL VerifyConfig(CFile* file);

// 32 upper-case hexadecimal digits; empty for null data.
CString CalcMD5(const BYTE* data, uint32_t length);

// length < 0: the data is NUL-terminated. Invalid sequences become U+FFFD; empty on length 0.
CStringW UTF8toW(const char* data, int32_t length);
// UTF8toW, then to the ANSI code page (UTF-8 in this port): a well-formed copy of the text.
CString UTF8toA(const char* data, int32_t length);

// w0 + w1 * 2^16 + w2 * 2^32 + w3 * 2^48.
int64_t MakeI64(uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3);

// Replaces an existing text file by the Base64 form of its lines (each followed by LF): lines of
// 76 characters separated by CR CR LF, one more after a last full line. Written to a temporary
// and renamed. FALSE when the file cannot be opened or written.
BOOL SaveFileEncode(const char* path);

}  // namespace VeskUtility
