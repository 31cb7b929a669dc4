// links: VeskDataLib VeskUtilityLib z
// The opening minute of the generated market's full-scale day (about 40,000 commodities, the
// busiest stretch of its day) as the quote-server peer plays it: every frame cut, handed to the
// decoding thread and decoded by its channel into the records of every commodity, pinned to one
// core; beside it the bare frame parse of the same recording (headers read, payloads copied) in
// the same run. The counter "x_exchange" is how many times faster than the exchange sent the
// minute it was decoded.
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "EMarketType.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCDataDispatcher.h"
#include "PSC/PSCFrameCutter.h"
#include "VeskDataHolder.h"
#include "platform/WindowApi.h"
#include "QuietDataLibSession.h"

namespace {

using VeskDataGroup::EDataGroupType;

constexpr double kMinuteSeconds = 60.0;

// The generator writes the minute's frames; the benchmark reads them back.
std::string RecordMinute() {
  const std::string tool = BenchSupport::SourceFolder() + "/../tests/fixtures/quote_peer/market_day.py";
  return BenchSupport::PythonOutput("bench_psc_day", {tool, "frames", "{out}", "--seed", "7", "--scale", "full", "--from",
                                                       "09:00:00", "--to", "09:00:59"});
}

const std::string& Minute() {
  static const std::string stream = RecordMinute();
  return stream;
}

uint32_t Le32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

struct SFrame {
  uint8_t channel;
  uint8_t type;
  size_t payload;  // offset of the payload in the stream
  size_t length;
};

// The frame forms the peer writes: the 2-byte prefix (channel 255, channel 37), the 7-byte header
// (channels 40 and up but 230, 254, 255) and the 14-byte header. This is the reference parse.
std::vector<SFrame> SplitFrames(const std::string& s) {
  std::vector<SFrame> frames;
  size_t at = 0;
  while (at + 2 <= s.size()) {
    const uint8_t channel = static_cast<uint8_t>(s[at]);
    const uint8_t type = static_cast<uint8_t>(s[at + 1]);
    size_t head = 0, length = 0;
    if (channel == 255) {
      static const size_t kLengths[] = {1, 3, 6, 0, 4};
      head = 2;
      length = type < 5 ? kLengths[type] : 0;
    } else if (channel == 37) {
      head = 2;
      length = 12 + static_cast<uint8_t>(s[at + 2 + 8]);
    } else if (channel >= 40 && channel != 230 && channel != 254) {
      head = 7;
      length = Le32(s, at + 3);
    } else {
      head = 14;
      length = Le32(s, at + 6);
    }
    if (at + head + length > s.size()) break;
    frames.push_back({channel, type, at + head, length});
    at += head + length;
  }
  return frames;
}

struct SLibrary {
  explicit SLibrary(const std::string& stream) {
    StartQuietDataLib();
    CVeskCommodityRepository* repository = CVeskDataHolder::Instance()->GetRepository();
    std::map<int, uint32_t> serials;
    for (const SFrame& f : SplitFrames(stream)) {
      // The channels that carry one commodity begin with its server key.
      if (f.length < 4 || !(f.channel == 17 || f.channel == 42 || f.channel == 46 || f.channel == 56)) continue;
      const uint16_t market = static_cast<uint16_t>(Le32(stream, f.payload) & 0xFFFF);
      const uint32_t key = Le32(stream, f.payload);
      const uint32_t serverKey = static_cast<uint32_t>(market) << 16 | (key >> 16);
      if (session.keys.count(serverKey)) continue;
      const EMarketType type = MarketIdToMarketType(market);
      if (!IsValidMarketType(type)) continue;
      char symbol[16];
      std::snprintf(symbol, sizeof symbol, "K%08X", serverKey);
      CVeskCommodity* c = nullptr;
      if (!repository->AddCommodity(type, static_cast<uint32_t>(type) | (++serials[type] << 16), symbol, symbol, symbol,
                                    "", 2, &c) ||
          !c)
        continue;
      if (f.channel == 42 && f.type == 2 && f.length >= 16) {
        const LONG price = static_cast<LONG>(Le32(stream, f.payload + 12));
        c->SetProperty(eCPRefPrice, price);
        c->SetProperty(eCPCeilingPrice, price + price / 10);
        c->SetProperty(eCPFloorPrice, price - price / 10);
      }
      c->SetProperty(eCPOpenTime, static_cast<LONG>(9 << 16));
      for (EDataGroupType g : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eBest5AskBidPriceVolumeData,
                               VeskDataGroup::eCommonPassivatePriceVolumeData,
                               VeskDataGroup::eCommonAskBidPriceVolumeData})
        c->CreateData(g);
      session.keys[serverKey] = c->GetCommodityID();
    }
    PSC::SetRunningSession(&session);
  }
  ~SLibrary() {
    PSC::SetRunningSession(nullptr);
    StopQuietDataLib();
  }
  // Outside the timing: the posts are taken off the queue.
  static void DropPosts() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  CQuietPscSession session;
};

void BM_DayMinuteThroughTheLink(benchmark::State& state) {
  const std::string& stream = Minute();
  if (stream.empty()) {
    state.SkipWithError("the generator could not record the minute");
    return;
  }
  const size_t frames = SplitFrames(stream).size();
  SLibrary lib(stream);
  PSC::CPSCDataDispatcher dispatcher;
  dispatcher.Start();
  PSC::CPSCFrameCutter cutter(&dispatcher);
  constexpr size_t kReadSize = 64 * 1024;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SLibrary::DropPosts();
    const uint64_t target = dispatcher.GetDecodedCount() + frames;
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    for (size_t at = 0; at < stream.size(); at += kReadSize)
      cutter.Feed(reinterpret_cast<const BYTE*>(stream.data()) + at, std::min(kReadSize, stream.size() - at));
    while (dispatcher.GetDecodedCount() < target) sched_yield();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  dispatcher.Stop();
  state.counters["commodities"] = static_cast<double>(lib.session.keys.size());
  state.counters["x_exchange"] = seconds > 0 ? kMinuteSeconds * static_cast<double>(state.iterations()) / seconds : 0;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

void BM_DayMinuteBareFrameParse(benchmark::State& state) {
  const std::string& stream = Minute();
  if (stream.empty()) {
    state.SkipWithError("the generator could not record the minute");
    return;
  }
  std::vector<uint8_t> copy(64 * 1024);
  uint64_t checksum = 0;
  size_t frames = 0;
  for (auto _ : state) {
    const std::vector<SFrame> cut = SplitFrames(stream);
    frames = cut.size();
    for (const SFrame& f : cut) {
      if (copy.size() < f.length) copy.resize(f.length);
      std::memcpy(copy.data(), stream.data() + f.payload, f.length);
      checksum += f.length ? copy[0] : 0;
    }
  }
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

BENCHMARK(BM_DayMinuteThroughTheLink)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DayMinuteBareFrameParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return BenchSupport::RunOnOneCore(argc, argv); }
