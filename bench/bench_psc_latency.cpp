// links: VeskDataLib VeskUtilityLib
// Latency of the push path at 10,000 frames a second: the quote-server peer's recorded board
// quotes (one stock, the trade price carrying the frame's sequence number) are paced onto a
// loopback connection by a sender thread that keeps each frame's send time; they go through the
// push socket's read notices, the frame cutter, the decoding thread, the record update and the
// fan-out to a registered window, which takes the time when its trigger arrives. p50 and p99 of
// send-to-window; beside it, in the same run, the same frames over the same loopback read by a
// plain thread that posts each sequence number to the same window.
#include "BenchSupport.h"
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "IVeskDataHandler.h"
#include "PSC/IPSCSession.h"
#include "PSC/PSCAsyncSocket.h"
#include "PSC/PSCDataDispatcher.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Socket.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"
#include "platform/WindowApi.h"
#include "QuietDataLibSession.h"

namespace {

using VeskDataGroup::EDataGroupType;
using LatencyClock = std::chrono::steady_clock;

constexpr int kLatencyFrames = 10000;
constexpr auto kLatencySpacing = std::chrono::microseconds(100);  // 10,000 frames a second
constexpr size_t kLatencyFrameBytes = 7 + 84;
constexpr UINT kReferenceMessage = WM_APP + 1;

// The peer writes the stream; the benchmark reads it back.
std::string RecordStream(int frames) {
  return BenchSupport::PeerStream("bench_psc_latency", "latency-" + std::to_string(frames));
}


// Receives both paths and keeps each frame's latency by its sequence number.
class CLatencyWnd : public CWnd {
 public:
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "latency", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_DATA_TRIGGER && wParam == commodityId) {
      auto* record = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(
          VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonPriceVolumeData));
      if (record) Take(record->TradePrice - 1000);
      return 1;
    }
    if (message == kReferenceMessage) {
      Take(static_cast<int64_t>(wParam));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void Take(int64_t sequence) {
    const auto now = LatencyClock::now();
    if (sequence < 0 || sequence >= static_cast<int64_t>(sent->size())) return;
    const auto at = (*sent)[static_cast<size_t>(sequence)].load();
    if (at == 0) return;
    latencies.push_back(static_cast<double>(now.time_since_epoch().count() - at) / 1000.0);
    last = sequence;
  }
  uint32_t commodityId = 0;
  std::vector<std::atomic<int64_t>>* sent = nullptr;
  std::vector<double> latencies;  // microseconds
  int64_t last = -1;
};

// A connected loopback pair: the sender's end and the receiver's.
bool ConnectLoopback(int& sender, int& receiver) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(listener);
    return false;
  }
  receiver = ::socket(AF_INET, SOCK_STREAM, 0);
  if (::connect(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(listener);
    return false;
  }
  sender = ::accept(listener, nullptr, nullptr);
  ::close(listener);
  const int one = 1;
  ::setsockopt(sender, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return sender >= 0;
}

// Paces the frames onto the connection, keeping each send time.
void SendPaced(int fd, const std::string& stream, std::vector<std::atomic<int64_t>>& sent) {
  const auto start = LatencyClock::now() + std::chrono::milliseconds(20);
  for (size_t i = 0; i * kLatencyFrameBytes < stream.size() && i < sent.size(); ++i) {
    std::this_thread::sleep_until(start + kLatencySpacing * static_cast<int64_t>(i));
    sent[i].store(LatencyClock::now().time_since_epoch().count());
    ::send(fd, stream.data() + i * kLatencyFrameBytes, kLatencyFrameBytes, MSG_NOSIGNAL);
  }
}

void Percentiles(benchmark::State& state, std::vector<double> values, const char* prefix) {
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) { return values.empty() ? 0.0 : values[static_cast<size_t>(q * (values.size() - 1))]; };
  state.counters[std::string(prefix) + "p50_us"] = at(0.50);
  state.counters[std::string(prefix) + "p99_us"] = at(0.99);
  state.counters[std::string(prefix) + "frames"] = static_cast<double>(values.size());
}

void BM_PushLatency(benchmark::State& state) {
  const std::string stream = RecordStream(kLatencyFrames);
  if (stream.size() != kLatencyFrameBytes * kLatencyFrames) {
    state.SkipWithError("the peer could not record the frames");
    return;
  }
  StartQuietDataLib();
  CVeskCommodity* stock = nullptr;
  CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSE, eMarketTSE | (1u << 16), "1101", "1101",
                                                            "1101", "", 2, &stock);
  stock->SetProperty(eCPRefPrice, static_cast<LONG>(100000));
  stock->SetProperty(eCPCeilingPrice, static_cast<LONG>(110000));
  stock->SetProperty(eCPFloorPrice, static_cast<LONG>(90000));
  CQuietPscSession session;
  session.keys[32u << 16 | 1u] = stock->GetCommodityID();
  PSC::SetRunningSession(&session);

  CLatencyWnd window;
  window.CreateTop();
  window.commodityId = stock->GetCommodityID();
  VeskDataLib::RegisterTrigger(window.GetSafeHwnd(), stock->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData);

  for (auto _ : state) {
    // The library's path: push socket on this (the UI) thread, one decoding thread, the fan-out.
    std::vector<std::atomic<int64_t>> sent(kLatencyFrames);
    window.sent = &sent;
    window.latencies.clear();
    window.last = -1;
    PSC::CPSCDataDispatcher dispatcher;
    dispatcher.Start();
    int sender = -1, receiver = -1;
    if (!ConnectLoopback(sender, receiver)) {
      state.SkipWithError("no loopback connection");
      break;
    }
    PSC::CPSCAsyncSocket socket(&dispatcher, nullptr);
    socket.Attach(receiver, FD_READ | FD_CLOSE);
    std::thread pace([&] { SendPaced(sender, stream, sent); });
    Platform::PumpUntil([&] { return window.last == kLatencyFrames - 1; }, 10000);
    pace.join();
    ::close(sender);
    dispatcher.Stop();
    socket.Close();
    Percentiles(state, window.latencies, "");

    // The reference: the same frames over the same loopback, read by a plain thread that posts
    // each sequence number to the same window.
    std::vector<std::atomic<int64_t>> sentAgain(kLatencyFrames);
    window.sent = &sentAgain;
    window.latencies.clear();
    window.last = -1;
    if (!ConnectLoopback(sender, receiver)) break;
    const HWND target = window.GetSafeHwnd();
    std::thread reader([&] {
      std::string pending;
      char buffer[65536];
      for (;;) {
        const ssize_t got = ::recv(receiver, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        pending.append(buffer, static_cast<size_t>(got));
        size_t at = 0;
        for (; at + kLatencyFrameBytes <= pending.size(); at += kLatencyFrameBytes) {
          int32_t price;
          std::memcpy(&price, pending.data() + at + 7 + 12, 4);
          ::PostMessage(target, kReferenceMessage, static_cast<WPARAM>(price - 1000), 0);
        }
        pending.erase(0, at);
      }
    });
    std::thread paceAgain([&] { SendPaced(sender, stream, sentAgain); });
    Platform::PumpUntil([&] { return window.last == kLatencyFrames - 1; }, 10000);
    paceAgain.join();
    ::shutdown(sender, SHUT_RDWR);
    ::close(sender);
    reader.join();
    ::close(receiver);
    Percentiles(state, window.latencies, "ref_");
  }
  VeskDataLib::UnregisterTrigger(window.GetSafeHwnd(), stock->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData);
  window.DestroyWindow();
  PSC::SetRunningSession(nullptr);
  StopQuietDataLib();
}
BENCHMARK(BM_PushLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
