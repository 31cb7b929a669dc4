// What the inflating benchmarks build their frames from and measure against: quote-like text,
// a whole-buffer deflate and a one-call inflate.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <string>

namespace ZlibBench {

// `size` bytes of quote-like text (pipe-separated prices and volumes), one sequence a seed.
inline std::string QuotePayload(size_t size, unsigned seed = 0) {
  std::string s;
  unsigned x = seed * 2654435761u + 7;
  while (s.size() < size) {
    x = x * 1103515245 + 12345;
    s += "2330|" + std::to_string(600 + (x >> 8) % 50) + "." + std::to_string((x >> 4) % 100) + "|" +
         std::to_string((x >> 12) % 5000) + "|";
  }
  s.resize(size);
  return s;
}

// `plain` deflated in one call at `level` and `memLevel`; `windowBits` picks the wrapper (31
// gzip, 15 zlib, -15 raw).
inline std::string Deflate(const std::string& plain, int level, int windowBits, int memLevel) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, plain.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// One inflate call over a gzip or zlib stream into `out`: the bytes written, and in `ended`
// whether the stream ended there.
inline size_t InflateOnce(const void* in, size_t size, void* out, size_t room, bool* ended = nullptr) {
  z_stream z{};
  inflateInit2(&z, 15 + 32);
  z.next_in = static_cast<Bytef*>(const_cast<void*>(in));
  z.avail_in = static_cast<uInt>(size);
  z.next_out = static_cast<Bytef*>(out);
  z.avail_out = static_cast<uInt>(room);
  const int rc = inflate(&z, Z_FINISH);
  const size_t written = z.total_out;
  inflateEnd(&z);
  if (ended) *ended = rc == Z_STREAM_END;
  return written;
}

}  // namespace ZlibBench
