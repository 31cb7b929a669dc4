#include "Compression.h"

#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>

#include "platform/File.h"

namespace VeskUtility {

namespace {

struct ZlibKind {
  int compressBits;
  int strategy;
  int uncompressBits;
  // A gzip file may hold several members one after another; the gzip tool decodes them all.
  bool members;
};

constexpr ZlibKind kZlib{15, Z_DEFAULT_STRATEGY, 15, false};
constexpr ZlibKind kGz{15 + 16, Z_DEFAULT_STRATEGY, 15 + 32, true};
constexpr ZlibKind kGzc{-15, Z_DEFAULT_STRATEGY, -15, false};
constexpr ZlibKind kRle{15, Z_RLE, 15, false};
constexpr ZlibKind kFiltered{15, Z_FILTERED, 15, false};
constexpr ZlibKind kHuffman{15, Z_HUFFMAN_ONLY, 15, false};

bool StartsGzipMember(const Bytef* p, uInt n) { return n >= 2 && p[0] == 0x1f && p[1] == 0x8b; }

constexpr int kLevel = 9;
constexpr int kMemLevel = 9;
constexpr int kBzBlockSize = 9;
constexpr int kBzWorkFactor = 30;

// Up to this much input the chunks live on the stack; above it one large pair on the heap.
constexpr ULONGLONG kSmallInput = 4096;
constexpr UINT kSmallIn = 4096, kSmallOut = 8192;
constexpr UINT kLargeIn = 262144, kLargeOut = 524288;

EReturnCode FromZlib(int code) {
  switch (code) {
    case Z_OK:
    case Z_STREAM_END: return RC_OK;
    case Z_DATA_ERROR: return RC_DATA_ERROR;
    case Z_MEM_ERROR: return RC_MEM_ERROR;
    case Z_BUF_ERROR: return RC_BUF_ERROR;
    default: return RC_ERROR;
  }
}

EReturnCode FromBzip2(int code) {
  switch (code) {
    case BZ_STREAM_END: return RC_OK;
    case BZ_DATA_ERROR: return RC_DATA_ERROR;
    case BZ_MEM_ERROR: return RC_MEM_ERROR;
    default: return RC_ERROR;
  }
}

// An inflate stream kept by each thread between calls: set up once per window size and reset
// for every payload, so a steady run of small payloads allocates nothing in zlib. A nested
// call on the same thread while it is in use gets a stream of its own.
struct SZlibInflateKeep {
  z_stream s{};
  int bits = 0;
  bool open = false;
  bool inUse = false;
  ~SZlibInflateKeep() {
    if (open) inflateEnd(&s);
  }
};

thread_local SZlibInflateKeep t_zlibInflateKeep;

// Ends a zlib stream however the call leaves (file exceptions included).
struct ZStream {
  z_stream own{};
  z_stream* s = &own;
  bool inflating;
  bool open = false;
  SZlibInflateKeep* kept = nullptr;
  explicit ZStream(bool inflate) : inflating(inflate) {}
  int Init(const ZlibKind& kind) {
    if (inflating && !t_zlibInflateKeep.inUse) {
      SZlibInflateKeep& keep = t_zlibInflateKeep;
      int rc;
      if (keep.open) {
        keep.s.next_in = Z_NULL;
        keep.s.avail_in = 0;
        rc = keep.bits == kind.uncompressBits ? inflateReset(&keep.s) : inflateReset2(&keep.s, kind.uncompressBits);
      } else {
        keep.s = z_stream{};
        rc = inflateInit2(&keep.s, kind.uncompressBits);
        keep.open = rc == Z_OK;
      }
      if (rc != Z_OK) {
        if (keep.open) inflateEnd(&keep.s);
        keep.open = false;
        return rc;
      }
      keep.bits = kind.uncompressBits;
      keep.inUse = true;
      kept = &keep;
      s = &keep.s;
      return rc;
    }
    int rc = inflating ? inflateInit2(s, kind.uncompressBits)
                       : deflateInit2(s, kLevel, Z_DEFLATED, kind.compressBits, kMemLevel, kind.strategy);
    open = rc == Z_OK;
    return rc;
  }
  int Run(int flush) { return inflating ? inflate(s, flush) : deflate(s, flush); }
  ~ZStream() {
    if (kept) kept->inUse = false;
    if (open) inflating ? inflateEnd(s) : deflateEnd(s);
  }
};

struct BzStream {
  bz_stream s{};
  bool decompressing;
  bool open = false;
  explicit BzStream(bool decompress) : decompressing(decompress) {}
  int Init() {
    int rc = decompressing ? BZ2_bzDecompressInit(&s, 0, 0) : BZ2_bzCompressInit(&s, kBzBlockSize, 0, kBzWorkFactor);
    open = rc == BZ_OK;
    return rc;
  }
  ~BzStream() {
    if (open) decompressing ? BZ2_bzDecompressEnd(&s) : BZ2_bzCompressEnd(&s);
  }
};

EReturnCode ZlibBuffer(bool inflating, const ZlibKind& kind, const BYTE* source, DWORD sourceLength, BYTE* output,
                       DWORD* outputLength) {
  if (!output || !outputLength || *outputLength == 0) return RC_MEM_ERROR;
  if (!inflating && !source) return RC_MEM_ERROR;
  ZStream z(inflating);
  if (int rc = z.Init(kind); rc != Z_OK) return FromZlib(rc);
  z.s->next_in = const_cast<Bytef*>(source);
  z.s->avail_in = sourceLength;
  z.s->next_out = output;
  z.s->avail_out = *outputLength;
  int rc = z.Run(Z_FINISH);
  while (rc == Z_STREAM_END && inflating && kind.members && StartsGzipMember(z.s->next_in, z.s->avail_in)) {
    if (inflateReset(z.s) != Z_OK) return RC_ERROR;
    rc = z.Run(Z_FINISH);
  }
  if (rc == Z_STREAM_END) {
    if (!inflating) *outputLength = static_cast<DWORD>(z.s->total_out);
    return RC_OK;
  }
  if (rc == Z_OK || rc == Z_BUF_ERROR) {
    // Not finished: the output is full, or (inflating) the stream stops short.
    return z.s->avail_out == 0 ? RC_BUF_ERROR : (inflating ? RC_DATA_ERROR : RC_BUF_ERROR);
  }
  return FromZlib(rc);
}

// The read-process-write loop shared by the zlib and bzip2 file forms.
class ChunkLoop {
 public:
  // false when a large chunk pair cannot be had.
  bool Prepare(ULONGLONG size) {
    if (size <= kSmallInput) {
      m_in = m_smallIn;
      m_out = m_smallOut;
      m_inSize = kSmallIn;
      m_outSize = kSmallOut;
      return true;
    }
    // The large pair is kept per thread: taking and giving back 768 KiB on every frame costs
    // more in page faults than the inflate itself. A thread runs one call at a time, so no two
    // calls ever share it.
    thread_local std::unique_ptr<BYTE[]> largeIn, largeOut;
    if (!largeIn) largeIn.reset(new (std::nothrow) BYTE[kLargeIn]);
    if (!largeOut) largeOut.reset(new (std::nothrow) BYTE[kLargeOut]);
    if (!largeIn || !largeOut) return false;
    m_in = largeIn.get();
    m_out = largeOut.get();
    m_inSize = kLargeIn;
    m_outSize = kLargeOut;
    return true;
  }
  BYTE* in() { return m_in; }
  BYTE* out() { return m_out; }
  UINT inSize() const { return m_inSize; }
  UINT outSize() const { return m_outSize; }

 private:
  BYTE m_smallIn[kSmallIn];
  BYTE m_smallOut[kSmallOut];
  BYTE* m_in = nullptr;
  BYTE* m_out = nullptr;
  UINT m_inSize = 0, m_outSize = 0;
};

ULONGLONG RemainingBytes(CFile* file) {
  ULONGLONG length = file->GetLength(), position = file->GetPosition();
  return length > position ? length - position : 0;
}

// Sizes the chunks to what is left of the source; RC_OK when there is something to read.
EReturnCode StartChunks(CFile* source, ChunkLoop& loop, ULONGLONG& remaining) {
  remaining = RemainingBytes(source);
  if (!loop.Prepare(remaining)) return RC_MEM_ERROR;
  return remaining == 0 ? RC_DATA_ERROR : RC_OK;
}

// Reads up to room bytes of what is left of the source; 0 when it ends early.
UINT ReadChunk(CFile* source, BYTE* into, UINT room, ULONGLONG& remaining) {
  const UINT got = source->Read(into, static_cast<UINT>(std::min<ULONGLONG>(room, remaining)));
  remaining -= got;
  return got;
}

// Writes one chunk of output; false when a limited output would pass its limit.
bool WriteChunk(CFile* output, const BYTE* from, UINT have, bool limited, ULONGLONG maxOutput, ULONGLONG& written) {
  if (limited && written + have > maxOutput) return false;
  if (have) output->Write(from, have);
  written += have;
  return true;
}

EReturnCode ZlibFile(bool inflating, const ZlibKind& kind, CFile* source, CFile* output, ULONGLONG maxOutput) {
  if (!source || !output) return RC_MEM_ERROR;
  ZStream z(inflating);
  if (int rc = z.Init(kind); rc != Z_OK) return FromZlib(rc);
  ULONGLONG remaining = 0;
  ChunkLoop loop;
  if (EReturnCode started = StartChunks(source, loop, remaining); started != RC_OK) return started;
  ULONGLONG written = 0;
  int rc = Z_OK;
  do {
    const UINT got = ReadChunk(source, loop.in(), loop.inSize(), remaining);
    if (got == 0) return RC_DATA_ERROR;
    int flush = remaining == 0 ? Z_FINISH : Z_NO_FLUSH;
    z.s->next_in = loop.in();
    z.s->avail_in = got;
    do {
      z.s->next_out = loop.out();
      z.s->avail_out = loop.outSize();
      rc = z.Run(flush);
      if (rc == Z_MEM_ERROR || rc == Z_DATA_ERROR) return FromZlib(rc);
      if (rc == Z_STREAM_ERROR || rc == Z_NEED_DICT) return RC_DATA_ERROR;
      const UINT have = loop.outSize() - z.s->avail_out;
      if (!WriteChunk(output, loop.out(), have, inflating, maxOutput, written)) return RC_BUF_ERROR;
      if (rc == Z_STREAM_END && inflating && kind.members) {
        // Another member may follow: its first two bytes may still be in the file.
        if (z.s->avail_in < 2 && remaining > 0) {
          BYTE* in = loop.in();
          const uInt kept = z.s->avail_in;
          if (kept) in[0] = *z.s->next_in;
          const UINT more = ReadChunk(source, in + kept, loop.inSize() - kept, remaining);
          if (more == 0) return RC_DATA_ERROR;
          flush = remaining == 0 ? Z_FINISH : Z_NO_FLUSH;
          z.s->next_in = in;
          z.s->avail_in = kept + more;
        }
        if (StartsGzipMember(z.s->next_in, z.s->avail_in)) {
          if (inflateReset(z.s) != Z_OK) return RC_ERROR;
          rc = Z_OK;
          z.s->avail_out = 0;  // go round again on the next member
        }
      }
    } while (z.s->avail_out == 0 && rc != Z_STREAM_END);
  } while (remaining > 0 && rc != Z_STREAM_END);
  return rc == Z_STREAM_END ? RC_OK : RC_DATA_ERROR;
}

EReturnCode BzipFile(bool decompressing, CFile* source, CFile* output, ULONGLONG maxOutput) {
  if (!source || !output) return RC_MEM_ERROR;
  BzStream bz(decompressing);
  if (bz.Init() != BZ_OK) return RC_DATA_ERROR;
  ULONGLONG remaining = 0;
  ChunkLoop loop;
  if (EReturnCode started = StartChunks(source, loop, remaining); started != RC_OK) return started;
  ULONGLONG written = 0;
  int rc = BZ_OK;
  do {
    const UINT got = ReadChunk(source, loop.in(), loop.inSize(), remaining);
    if (got == 0) return RC_DATA_ERROR;
    int action = remaining == 0 ? BZ_FINISH : BZ_RUN;
    bz.s.next_in = reinterpret_cast<char*>(loop.in());
    bz.s.avail_in = got;
    bool more;
    do {
      bz.s.next_out = reinterpret_cast<char*>(loop.out());
      bz.s.avail_out = loop.outSize();
      rc = decompressing ? BZ2_bzDecompress(&bz.s) : BZ2_bzCompress(&bz.s, action);
      // Every error ends the stream: calling on after one is not defined.
      if (rc < 0) return RC_DATA_ERROR;
      const UINT have = loop.outSize() - bz.s.avail_out;
      if (!WriteChunk(output, loop.out(), have, decompressing, maxOutput, written)) return RC_BUF_ERROR;
      more = rc != BZ_STREAM_END && (bz.s.avail_out == 0 || rc == BZ_FINISH_OK);
    } while (more);
  } while (remaining > 0 && rc != BZ_STREAM_END);
  return rc == BZ_STREAM_END ? RC_OK : RC_DATA_ERROR;
}

}  // namespace

// Buffer forms
EReturnCode zlibCompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return ZlibBuffer(false, kZlib, s, n, o, on); }
EReturnCode gzCompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return ZlibBuffer(false, kGz, s, n, o, on); }
EReturnCode gzcCompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return ZlibBuffer(false, kGzc, s, n, o, on); }
EReturnCode RLECompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return ZlibBuffer(false, kRle, s, n, o, on); }
EReturnCode FilteredCompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) {
  return ZlibBuffer(false, kFiltered, s, n, o, on);
}
EReturnCode HuffmanCompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) {
  return ZlibBuffer(false, kHuffman, s, n, o, on);
}
EReturnCode zlibUncompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return ZlibBuffer(true, kZlib, s, n, o, on); }
EReturnCode RLEUncompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return zlibUncompress(s, n, o, on); }
EReturnCode FilteredUncompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return zlibUncompress(s, n, o, on); }
EReturnCode HuffmanUncompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return zlibUncompress(s, n, o, on); }
EReturnCode gzUncompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return ZlibBuffer(true, kGz, s, n, o, on); }
EReturnCode gzcUncompress(const BYTE* s, DWORD n, BYTE* o, DWORD* on) { return ZlibBuffer(true, kGzc, s, n, o, on); }

EReturnCode bzlibCompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength) {
  if (!output || !outputLength || *outputLength == 0) return RC_BUF_ERROR;
  BzStream bz(false);
  if (int rc = bz.Init(); rc != BZ_OK) return FromBzip2(rc);
  bz.s.next_in = reinterpret_cast<char*>(const_cast<BYTE*>(source));
  bz.s.avail_in = sourceLength;
  bz.s.next_out = reinterpret_cast<char*>(output);
  bz.s.avail_out = *outputLength;
  int rc = BZ2_bzCompress(&bz.s, BZ_FINISH);
  if (rc == BZ_STREAM_END) *outputLength = bz.s.total_out_lo32;
  return FromBzip2(rc);
}

EReturnCode bzlibUncompress(const BYTE* source, DWORD sourceLength, BYTE* output, DWORD* outputLength) {
  if (!output || !outputLength || *outputLength == 0) return RC_BUF_ERROR;
  BzStream bz(true);
  if (int rc = bz.Init(); rc != BZ_OK) return FromBzip2(rc);
  bz.s.next_in = reinterpret_cast<char*>(const_cast<BYTE*>(source));
  bz.s.avail_in = sourceLength;
  bz.s.next_out = reinterpret_cast<char*>(output);
  bz.s.avail_out = *outputLength;
  return FromBzip2(BZ2_bzDecompress(&bz.s));
}

// File forms
EReturnCode zlibCompressVC(CFile* s, CFile* o) { return ZlibFile(false, kZlib, s, o, 0); }
EReturnCode gzCompressVC(CFile* s, CFile* o) { return ZlibFile(false, kGz, s, o, 0); }
EReturnCode gzcCompressVC(CFile* s, CFile* o) { return ZlibFile(false, kGzc, s, o, 0); }
EReturnCode RLECompressVC(CFile* s, CFile* o) { return ZlibFile(false, kRle, s, o, 0); }
EReturnCode FilteredCompressVC(CFile* s, CFile* o) { return ZlibFile(false, kFiltered, s, o, 0); }
EReturnCode HuffmanCompressVC(CFile* s, CFile* o) { return ZlibFile(false, kHuffman, s, o, 0); }
EReturnCode zlibUncompressVC(CFile* s, CFile* o, ULONGLONG max) { return ZlibFile(true, kZlib, s, o, max); }
EReturnCode RLEUncompressVC(CFile* s, CFile* o, ULONGLONG max) { return zlibUncompressVC(s, o, max); }
EReturnCode FilteredUncompressVC(CFile* s, CFile* o, ULONGLONG max) { return zlibUncompressVC(s, o, max); }
EReturnCode HuffmanUncompressVC(CFile* s, CFile* o, ULONGLONG max) { return zlibUncompressVC(s, o, max); }
EReturnCode gzUncompressVC(CFile* s, CFile* o, ULONGLONG max) { return ZlibFile(true, kGz, s, o, max); }
EReturnCode gzcUncompressVC(CFile* s, CFile* o, ULONGLONG max) { return ZlibFile(true, kGzc, s, o, max); }
EReturnCode bzlibCompressVC(CFile* s, CFile* o) { return BzipFile(false, s, o, 0); }
EReturnCode bzlibUncompressVC(CFile* s, CFile* o, ULONGLONG max) { return BzipFile(true, s, o, max); }

EReturnCode rawCompressVC(CFile* source, CFile* output) {
  if (!source || !output) return RC_BUF_ERROR;
  ULONGLONG sourceStart = source->GetPosition();
  ULONGLONG outputStart = output->GetPosition();
  ULONGLONG remaining = RemainingBytes(source);
  BYTE chunk[4096];
  while (remaining > 0) {
    UINT got = source->Read(chunk, static_cast<UINT>(std::min<ULONGLONG>(sizeof(chunk), remaining)));
    if (got == 0) {
      // Both files go back to where this call found them.
      source->Seek(static_cast<LONGLONG>(sourceStart), CFile::begin);
      output->Seek(static_cast<LONGLONG>(outputStart), CFile::begin);
      return RC_DATA_ERROR;
    }
    output->Write(chunk, got);
    remaining -= got;
  }
  return RC_OK;
}

EReturnCode rawUncompressVC(CFile* source, CFile* output) { return rawCompressVC(source, output); }

namespace {

using FileForm = EReturnCode (*)(CFile*, CFile*);
using BoundedForm = EReturnCode (*)(CFile*, CFile*, ULONGLONG);

struct TagEntry {
  DWORD tag;
  FileForm compress;
  BoundedForm uncompress;
};

EReturnCode RawUncompressBounded(CFile* s, CFile* o, ULONGLONG max) {
  if (s && o && RemainingBytes(s) > max) return RC_BUF_ERROR;
  return rawUncompressVC(s, o);
}

const TagEntry kTags[] = {
    {kCompressRaw, rawCompressVC, RawUncompressBounded},
    {kCompressGz, gzCompressVC, gzUncompressVC},
    {kCompressGzc, gzcCompressVC, gzcUncompressVC},
    {kCompressZlib, zlibCompressVC, zlibUncompressVC},
    {kCompressRle, RLECompressVC, zlibUncompressVC},
    {kCompressFiltered, FilteredCompressVC, zlibUncompressVC},
    {kCompressHuffman, HuffmanCompressVC, zlibUncompressVC},
    {kCompressBzip2, bzlibCompressVC, bzlibUncompressVC},
};

const TagEntry* FindTag(DWORD tag) {
  for (const TagEntry& e : kTags) {
    if (e.tag == tag) return &e;
  }
  return nullptr;
}

}  // namespace

int Compress(DWORD tag, CFile* source, CFile* output) {
  const TagEntry* e = FindTag(tag);
  return e && e->compress(source, output) == RC_OK ? TRUE : FALSE;
}

int Uncompress(DWORD tag, CFile* source, CFile* output) {
  // A plain copy has never been bounded; the decompressors keep their default bound.
  return Uncompress(tag, source, output, tag == kCompressRaw ? ~0ULL : kMaxUncompressedBytes);
}

int Uncompress(DWORD tag, CFile* source, CFile* output, ULONGLONG maxOutput) {
  const TagEntry* e = FindTag(tag);
  return e && e->uncompress(source, output, maxOutput) == RC_OK ? TRUE : FALSE;
}

}  // namespace VeskUtility
