// links: VeskDataLib VeskUtilityLib z
// The push stream from received bytes to updated records: a mixed stream recorded from the
// quote-server peer (gzip board quotes, ticks, best five and changed cells of three stocks) cut,
// handed to the decoding thread, inflated by tag, decoded by its channel and written into the
// records with their posts, pinned to one core; beside it a bare zlib inflate plus one memcpy of
// the same frames in the same run.
#include "BenchSupport.h"
#include "ZlibBench.h"
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "ElementArrayData.h"
#include "IVeskDataHandler.h"
#include "PSC/IPSCSession.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCDataDispatcher.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"
#include "QuietDataLibSession.h"

namespace {

using VeskDataGroup::EDataGroupType;

constexpr int kRecordedFrames = 20000;

// The peer writes the stream; the benchmark reads it back.
std::string RecordStream() {
  return BenchSupport::PeerStream("bench_psc_records", "daybench-" + std::to_string(kRecordedFrames));
}

struct SRecordedFrame {
  bool gz;
  std::string payload;
};

// Channels 40 to 253 carry the 7-byte header, the others here the 14-byte one.
std::vector<SRecordedFrame> SplitStream(const std::string& s) {
  std::vector<SRecordedFrame> frames;
  size_t at = 0;
  const auto le32 = [&](size_t p) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[p])) | static_cast<uint32_t>(static_cast<uint8_t>(s[p + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[p + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[p + 3])) << 24;
  };
  while (at + 7 <= s.size()) {
    const uint8_t channel = static_cast<uint8_t>(s[at]);
    if (channel >= 40) {
      const uint32_t n = le32(at + 3);
      frames.push_back({s[at + 2] == 'G', s.substr(at + 7, n)});
      at += 7 + n;
    } else {
      const uint32_t n = le32(at + 6);
      frames.push_back({s.compare(at + 2, 4, "GZ  ") == 0, s.substr(at + 14, n)});
      at += 14 + n;
    }
  }
  return frames;
}

struct SLibrary {
  SLibrary() {
    StartQuietDataLib();
    struct SStock {
      EMarketType type;
      uint16_t marketId, systemNo;
      const char* symbol;
      LONG reference, ceiling, floor;
    } stocks[] = {{eMarketTSE, 32, 101, "T101", 1000, 1100, 900},
                  {eMarketTSE, 32, 102, "T102", 500, 550, 450},
                  {eMarketOTC, 33, 201, "O201", 250, 275, 225}};
    uint32_t serial = 1;
    for (const SStock& s : stocks) {
      CVeskCommodity* c = nullptr;
      CVeskDataHolder::Instance()->GetRepository()->AddCommodity(s.type, s.type | (serial++ << 16), s.symbol, s.symbol,
                                                                s.symbol, "", 2, &c);
      c->SetProperty(eCPRefPrice, s.reference);
      c->SetProperty(eCPCeilingPrice, s.ceiling);
      c->SetProperty(eCPFloorPrice, s.floor);
      c->SetProperty(eCPOpenTime, static_cast<LONG>(9 << 16));
      for (EDataGroupType g : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eBest5AskBidPriceVolumeData,
                               VeskDataGroup::eCommonPassivatePriceVolumeData,
                               VeskDataGroup::eCommonAskBidPriceVolumeData})
        c->CreateData(g);
      session.keys[static_cast<uint32_t>(s.marketId) << 16 | s.systemNo] = c->GetCommodityID();
      commodities.push_back(c);
    }
    PSC::SetRunningSession(&session);
  }
  ~SLibrary() {
    PSC::SetRunningSession(nullptr);
    StopQuietDataLib();
  }
  // Outside the timing: the day's tick lists start over and the posts are taken off the queue.
  void StartOver() {
    for (CVeskCommodity* c : commodities) {
      auto* ticks = static_cast<VeskDataGroup::CCommonAskBidPriceVolumeData*>(
          c->GetData(VeskDataGroup::eCommonAskBidPriceVolumeData));
      ticks->Lock();
      ticks->Size = 0;
      ticks->Unlock();
    }
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  CQuietPscSession session;
  std::vector<CVeskCommodity*> commodities;
};

const std::string& Recorded() {
  static const std::string stream = RecordStream();
  return stream;
}

void BM_RecordedStreamToRecords(benchmark::State& state) {
  const std::string& stream = Recorded();
  if (stream.empty()) {
    state.SkipWithError("the peer could not record the stream");
    return;
  }
  const size_t frames = SplitStream(stream).size();
  SLibrary lib;
  PSC::CPSCDataDispatcher dispatcher;
  dispatcher.Start();
  PSC::CPSCFrameCutter cutter(&dispatcher);
  constexpr size_t kReadSize = 64 * 1024;
  for (auto _ : state) {
    state.PauseTiming();
    lib.StartOver();
    const uint64_t target = dispatcher.GetDecodedCount() + frames;
    state.ResumeTiming();
    for (size_t at = 0; at < stream.size(); at += kReadSize)
      cutter.Feed(reinterpret_cast<const BYTE*>(stream.data()) + at, std::min(kReadSize, stream.size() - at));
    while (dispatcher.GetDecodedCount() < target) sched_yield();
  }
  dispatcher.Stop();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

void BM_RecordedStreamInflateAndCopy(benchmark::State& state) {
  const std::string& stream = Recorded();
  if (stream.empty()) {
    state.SkipWithError("the peer could not record the stream");
    return;
  }
  const std::vector<SRecordedFrame> frames = SplitStream(stream);
  std::vector<uint8_t> copy(64 * 1024), output(64 * 1024);
  uint64_t checksum = 0;
  for (auto _ : state) {
    for (const SRecordedFrame& f : frames) {
      if (copy.size() < f.payload.size()) copy.resize(f.payload.size());
      std::memcpy(copy.data(), f.payload.data(), f.payload.size());
      if (!f.gz) {
        checksum += copy[0];
        continue;
      }
      checksum += ZlibBench::InflateOnce(copy.data(), f.payload.size(), output.data(), output.size());
    }
  }
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

BENCHMARK(BM_RecordedStreamToRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordedStreamInflateAndCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return BenchSupport::RunOnOneCore(argc, argv); }
