// links: VeskDataLib VeskUtilityLib z
// The push stream from received bytes to the channel dispatch: cut, hand-over to the decoding
// thread and inflate by tag, for RAW and GZ frames of 100 B to 64 KB, pinned to one core; beside
// it a bare zlib inflate plus one memcpy of the same frames in the same run (the least any
// receiver must do with them).
#include "BenchSupport.h"
#include "ZlibBench.h"
#include <benchmark/benchmark.h>
#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "PSC/PSCDataDispatcher.h"

namespace {

// A stream of 7-byte frames on channel 42 ('G' gzip or 'N' raw), about 1 MB of plain data.
struct SFrameSet {
  std::vector<std::string> plain;
  std::vector<std::string> wire;  // payload on the wire
  std::string stream;
  size_t plainBytes = 0;
};

SFrameSet MakeFrames(size_t size, bool gz) {
  SFrameSet set;
  const size_t count = std::max<size_t>(16, (1u << 20) / size);
  for (size_t i = 0; i < count; ++i) {
    set.plain.push_back(ZlibBench::QuotePayload(size, static_cast<unsigned>(i)));
    set.wire.push_back(gz ? ZlibBench::Deflate(set.plain.back(), 6, 31, 8) : set.plain.back());
    const std::string& payload = set.wire.back();
    const uint32_t n = static_cast<uint32_t>(payload.size());
    const char head[7] = {42, 2, gz ? 'G' : 'N', static_cast<char>(n), static_cast<char>(n >> 8),
                          static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
    set.stream.append(head, 7);
    set.stream += payload;
    set.plainBytes += size;
  }
  return set;
}

// Counts what reaches the dispatch and wakes the benchmark thread when the batch is through.
struct SDispatchCounter {
  std::mutex lock;
  std::condition_variable done;
  size_t seen = 0;
  size_t target = 0;
  uint64_t checksum = 0;
  static void Dispatch(void* context, BYTE, BYTE, DWORD length, const BYTE* payload) {
    auto* self = static_cast<SDispatchCounter*>(context);
    const uint64_t touched = length ? payload[0] + payload[length - 1] : 0;
    std::lock_guard<std::mutex> guard(self->lock);
    self->checksum += touched + length;
    if (++self->seen == self->target) self->done.notify_one();
  }
};

void BM_PushFramesToDispatch(benchmark::State& state, bool gz) {
  const SFrameSet set = MakeFrames(static_cast<size_t>(state.range(0)), gz);
  SDispatchCounter counter;
  PSC::CPSCDataDispatcher dispatcher;
  dispatcher.SetDispatch(&SDispatchCounter::Dispatch, &counter);
  dispatcher.Start();
  PSC::CPSCFrameCutter cutter(&dispatcher);
  constexpr size_t kReadSize = 64 * 1024;  // what one socket read brings at most
  for (auto _ : state) {
    {
      std::lock_guard<std::mutex> guard(counter.lock);
      counter.seen = 0;
      counter.target = set.plain.size();
    }
    for (size_t at = 0; at < set.stream.size(); at += kReadSize)
      cutter.Feed(reinterpret_cast<const BYTE*>(set.stream.data()) + at, std::min(kReadSize, set.stream.size() - at));
    std::unique_lock<std::mutex> guard(counter.lock);
    counter.done.wait(guard, [&] { return counter.seen == counter.target; });
  }
  dispatcher.Stop();
  benchmark::DoNotOptimize(counter.checksum);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.plainBytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * set.plain.size()));
}

void BM_ZlibInflateAndCopy(benchmark::State& state, bool gz) {
  const SFrameSet set = MakeFrames(static_cast<size_t>(state.range(0)), gz);
  std::vector<uint8_t> copy(set.wire.front().size() * 2 + 1024);
  std::vector<uint8_t> output(static_cast<size_t>(state.range(0)) + 64);
  uint64_t checksum = 0;
  for (auto _ : state) {
    for (const std::string& payload : set.wire) {
      if (copy.size() < payload.size()) copy.resize(payload.size());
      std::memcpy(copy.data(), payload.data(), payload.size());
      if (!gz) {
        checksum += copy[0];
        continue;
      }
      checksum += ZlibBench::InflateOnce(copy.data(), payload.size(), output.data(), output.size());
    }
  }
  benchmark::DoNotOptimize(checksum);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.plainBytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * set.plain.size()));
}

void FrameSizes(benchmark::internal::Benchmark* b) {
  for (int size : {100, 1024, 8192, 65536}) b->Arg(size);
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK_CAPTURE(BM_PushFramesToDispatch, RAW, false)->Apply(FrameSizes);
BENCHMARK_CAPTURE(BM_ZlibInflateAndCopy, RAW, false)->Apply(FrameSizes);
BENCHMARK_CAPTURE(BM_PushFramesToDispatch, GZ, true)->Apply(FrameSizes);
BENCHMARK_CAPTURE(BM_ZlibInflateAndCopy, GZ, true)->Apply(FrameSizes);

}  // namespace

int main(int argc, char** argv) { return BenchSupport::RunOnOneCore(argc, argv); }
