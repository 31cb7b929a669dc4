// zlib and bzip2 compression of memory buffers and of the rest of one file into another, and
// the two dispatchers by four-character type tag used for quote frames, history replies and
// saved data records. No shared state: any thread, any number at once.
//
// Every decompressor bounds what it produces: a buffer form by the caller's capacity, a file
// form by maxOutput (kMaxUncompressedBytes unless the caller gives one). A stream that would
// grow beyond it gives RC_BUF_ERROR; a corrupt or cut stream gives RC_DATA_ERROR.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

class CFile;

namespace VeskUtility {

enum EReturnCode : int32_t {
  RC_OK = 0,
  RC_ERROR = 1,
  RC_DATA_ERROR = -3,
  RC_MEM_ERROR = -4,
  RC_BUF_ERROR = -5,
};

// Type tags: four ASCII characters, the first in the lowest byte.
constexpr DWORD kCompressRaw = 0x20574152;       // "RAW "
constexpr DWORD kCompressGz = 0x20205A47;        // "GZ  "
constexpr DWORD kCompressGzc = 0x20435A47;       // "GZC "
constexpr DWORD kCompressZlib = 0x2035315A;      // "Z15 "
constexpr DWORD kCompressRle = 0x20454C52;       // "RLE "
constexpr DWORD kCompressFiltered = 0x544C4946;  // "FILT"
constexpr DWORD kCompressHuffman = 0x4D465548;   // "HUFM"
constexpr DWORD kCompressBzip2 = 0x20205A42;     // "BZ  "

// The most a file-form decompressor writes unless told otherwise.
constexpr ULONGLONG kMaxUncompressedBytes = 256ULL * 1024 * 1024;

// Buffer forms: *outputLength is the capacity of output. The compressors set it to the
// length of the stream they wrote; the decompressors leave it as it was (callers know the
// size of the result, or read up to the first zero byte of a zero-filled buffer).
EReturnCode zlibCompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode gzCompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode gzcCompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode RLECompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode FilteredCompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode HuffmanCompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
// One body: RLE, filtered and Huffman-only streams are ordinary zlib streams.
EReturnCode zlibUncompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode RLEUncompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode FilteredUncompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode HuffmanUncompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
// A gzip or a zlib stream, told by its header.
EReturnCode gzUncompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
// Raw deflate, no header or checksum.
EReturnCode gzcUncompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode bzlibCompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);
EReturnCode bzlibUncompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength);

// File forms: the source from its position to its end, written at the output's position;
// both stay open, positioned after what was read and written. File errors raise the layer's
// CFileException* to the caller.
EReturnCode zlibCompressVC(CFile* source, CFile* output);
EReturnCode gzCompressVC(CFile* source, CFile* output);
EReturnCode gzcCompressVC(CFile* source, CFile* output);
EReturnCode RLECompressVC(CFile* source, CFile* output);
EReturnCode FilteredCompressVC(CFile* source, CFile* output);
EReturnCode HuffmanCompressVC(CFile* source, CFile* output);
EReturnCode zlibUncompressVC(CFile* source, CFile* output, ULONGLONG maxOutput = kMaxUncompressedBytes);
EReturnCode RLEUncompressVC(CFile* source, CFile* output, ULONGLONG maxOutput = kMaxUncompressedBytes);
EReturnCode FilteredUncompressVC(CFile* source, CFile* output, ULONGLONG maxOutput = kMaxUncompressedBytes);
EReturnCode HuffmanUncompressVC(CFile* source, CFile* output, ULONGLONG maxOutput = kMaxUncompressedBytes);
EReturnCode gzUncompressVC(CFile* source, CFile* output, ULONGLONG maxOutput = kMaxUncompressedBytes);
EReturnCode gzcUncompressVC(CFile* source, CFile* output, ULONGLONG maxOutput = kMaxUncompressedBytes);
EReturnCode bzlibCompressVC(CFile* source, CFile* output);
EReturnCode bzlibUncompressVC(CFile* source, CFile* output, ULONGLONG maxOutput = kMaxUncompressedBytes);
// A plain copy (the "RAW " kind in both directions).
EReturnCode rawCompressVC(CFile* source, CFile* output);
EReturnCode rawUncompressVC(CFile* source, CFile* output);

// By tag: TRUE when the chosen function returned RC_OK; FALSE for any other result and for
// an unknown tag (files untouched).
int Compress(DWORD tag, CFile* source, CFile* output);
int Uncompress(DWORD tag, CFile* source, CFile* output);
// The same, writing at most maxOutput bytes: a stream that would give more fails.
int Uncompress(DWORD tag, CFile* source, CFile* output, ULONGLONG maxOutput);

}  // namespace VeskUtility
