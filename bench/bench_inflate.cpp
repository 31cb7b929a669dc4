// links: VeskUtilityLib z
// Inflating quote-frame payloads through the wrappers against a bare zlib inflate of the same
// bytes in the same run, on 1 KB, 16 KB and 256 KB frames.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Compression.h"
#include "ZlibBench.h"
#include "platform/File.h"

namespace {

struct Frame {
  std::string plain;
  std::string gzip, zlib, raw;
};

const Frame& FrameOf(size_t size) {
  static std::map<size_t, Frame> frames;
  auto it = frames.find(size);
  if (it == frames.end()) {
    Frame f;
    f.plain = ZlibBench::QuotePayload(size);
    f.gzip = ZlibBench::Deflate(f.plain, 9, 31, 9);
    f.zlib = ZlibBench::Deflate(f.plain, 9, 15, 9);
    f.raw = ZlibBench::Deflate(f.plain, 9, -15, 9);
    it = frames.emplace(size, std::move(f)).first;
  }
  return it->second;
}

// The reference: one bare inflate of the gzip stream into a ready buffer.
void BM_BareZlibInflate(benchmark::State& state) {
  const Frame& f = FrameOf(static_cast<size_t>(state.range(0)));
  std::vector<Bytef> out(f.plain.size());
  for (auto _ : state) {
    bool ended = false;
    ZlibBench::InflateOnce(f.gzip.data(), f.gzip.size(), out.data(), out.size(), &ended);
    if (!ended) state.SkipWithError("inflate");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.plain.size()));
}

// The frame decoders' way: the payload wrapped in a memory file, the result in a new one.
template <VeskUtility::EReturnCode (*Form)(CFile*, CFile*, ULONGLONG)>
void InflateFile(benchmark::State& state, const std::string Frame::*stream) {
  const Frame& f = FrameOf(static_cast<size_t>(state.range(0)));
  const std::string& bytes = f.*stream;
  for (auto _ : state) {
    CMemFile source(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    CMemFile output;
    if (Form(&source, &output, VeskUtility::kMaxUncompressedBytes) != VeskUtility::RC_OK) state.SkipWithError("inflate");
    benchmark::DoNotOptimize(output.GetLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.plain.size()));
}

void BM_gzUncompressVC(benchmark::State& state) { InflateFile<VeskUtility::gzUncompressVC>(state, &Frame::gzip); }
void BM_zlibUncompressVC(benchmark::State& state) { InflateFile<VeskUtility::zlibUncompressVC>(state, &Frame::zlib); }
void BM_gzcUncompressVC(benchmark::State& state) { InflateFile<VeskUtility::gzcUncompressVC>(state, &Frame::raw); }

void BM_gzUncompress(benchmark::State& state) {
  const Frame& f = FrameOf(static_cast<size_t>(state.range(0)));
  std::vector<BYTE> out(f.plain.size());
  for (auto _ : state) {
    DWORD capacity = static_cast<DWORD>(out.size());
    if (VeskUtility::gzUncompress(reinterpret_cast<const BYTE*>(f.gzip.data()), static_cast<DWORD>(f.gzip.size()),
                                  out.data(), &capacity) != VeskUtility::RC_OK) {
      state.SkipWithError("inflate");
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.plain.size()));
}

#define FRAME_SIZES ->Arg(1024)->Arg(16 * 1024)->Arg(256 * 1024)
BENCHMARK(BM_BareZlibInflate) FRAME_SIZES;
BENCHMARK(BM_gzUncompress) FRAME_SIZES;
BENCHMARK(BM_gzUncompressVC) FRAME_SIZES;
BENCHMARK(BM_zlibUncompressVC) FRAME_SIZES;
BENCHMARK(BM_gzcUncompressVC) FRAME_SIZES;

}  // namespace

BENCHMARK_MAIN();
