// links: KorvixOTRLib VeskConfig platform
// The report host's stream: assembling and decoding a burst of about 2 MB made of 5,000-line
// "SO" replies (frames cut, check bytes tested, lines parsed into records), beside a bare memchr
// cut of the same bytes in the same run; and one pushed real-time report reaching 20 registered
// windows of a facade that holds 5,000 stock records.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "KorvixOTRMessages.h"
#include "OTRFrame.h"
#include "platform/Wnd.h"

namespace {

void PutAt(std::string& line, size_t column, const std::string& text) {
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

// One stock order/trade line by the host's columns (prefix included).
std::string StockReportLine(int i) {
  char number[32];
  std::string l = "SO";
  PutAt(l, 2, "9A95   ");
  std::snprintf(number, sizeof number, "%06d", 100000 + i % 900000);
  PutAt(l, 9, number);
  PutAt(l, 15, "5");
  PutAt(l, 16, i % 3 ? "T" : "O");
  PutAt(l, 17, "1");
  std::snprintf(number, sizeof number, "A%07d", i);
  PutAt(l, 18, number);
  PutAt(l, 26, "2330  0B00010000000500");
  std::snprintf(number, sizeof number, "%10.2f", 500.0 + i % 100);
  PutAt(l, 48, number);
  PutAt(l, 58, "      50250.00");
  PutAt(l, 90, "093012345678");
  PutAt(l, 108, "000000100000020           02 ");  // unit kind, two quantities, no sub-account, ROD limit
  return l;
}

std::string SOReplyPayload(int lines) {
  std::string payload = "SO0";
  for (int i = 0; i < lines; ++i) payload += "\r\n" + StockReportLine(i);
  return payload + "\r\n";
}

struct DecodeSink : KorvixOTRProtocol::IOTRFrameSink {
  CKorvixOTRDM* dm = nullptr;
  size_t frames = 0;
  void OnOTRFrame(const char* frame, int length, bool ok) override {
    ++frames;
    if (ok) {
      const CString payload(frame + 1, length - 3);
      CKorvixOTRDM::SocketTalkCB(&payload, dm);
    }
  }
  void OnOTRFrameDropped(const char*, int, bool) override {}
};

int CountRecords(int event, int, void* user, void* data, void*, void*) {
  if (event == 1) *static_cast<size_t*>(user) += static_cast<std::vector<KorvixOTRProtocol::TStockOT>*>(data)->size();
  return 1;
}

std::string Burst() {
  const std::string frame = KorvixOTRProtocol::MakeOTRFrame(SOReplyPayload(5000));
  std::string burst;
  while (burst.size() < 2u * 1024 * 1024) burst += frame;
  return burst;
}

void BM_OTRAssembleAndDecodeSOBurst(benchmark::State& state) {
  const std::string burst = Burst();
  CKorvixOTRDM::CreateInstance();
  CKorvixOTRDM* dm = CKorvixOTRDM::Instance();
  size_t records = 0;
  dm->SetCommCB(&CountRecords, &records);
  DecodeSink sink;
  sink.dm = dm;
  for (auto _ : state) {
    KorvixOTRProtocol::COTRFrameAssembler assembler(&sink);
    // As the socket reads it: 64 KB at a time.
    for (size_t at = 0; at < burst.size(); at += 65536)
      assembler.Feed(reinterpret_cast<const BYTE*>(burst.data()) + at, std::min<size_t>(65536, burst.size() - at));
  }
  benchmark::DoNotOptimize(records);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(burst.size()));
  state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  CKorvixOTRDM::DestroyInstance();
}
BENCHMARK(BM_OTRAssembleAndDecodeSOBurst)->Unit(benchmark::kMillisecond);

// Reference: finding the same frames' boundaries with memchr, nothing else.
void BM_OTRReferenceMemchrCut(benchmark::State& state) {
  const std::string burst = Burst();
  size_t frames = 0;
  for (auto _ : state) {
    const char* p = burst.data();
    const char* end = p + burst.size();
    while (p < end) {
      const char* start = static_cast<const char*>(std::memchr(p, 0x01, static_cast<size_t>(end - p)));
      if (!start) break;
      const char* stop = static_cast<const char*>(std::memchr(start, 0x03, static_cast<size_t>(end - start)));
      if (!stop) break;
      ++frames;
      p = stop + 2;
    }
  }
  benchmark::DoNotOptimize(frames);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(burst.size()));
}
BENCHMARK(BM_OTRReferenceMemchrCut)->Unit(benchmark::kMillisecond);

// A report window: reads the pushed record and the count of the stock list.
class ReportWindow : public CWnd {
 public:
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "report", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_OTR_DATA) {
      const auto* notice = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
      if (notice->Kind == 2) {
        KorvixOTRProtocol::TStockOT last;
        KorvixOTR::GetData(2, &last);
        seen += last.Qty + static_cast<long>(KorvixOTR::GetOTRComm()->getDataLength(1));
      }
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  long seen = 0;
};

void BM_OTRPushedReportToTwentyWindows(benchmark::State& state) {
  CKorvixOTRCOMM::CreateInstance();
  CKorvixOTRCOMM* comm = CKorvixOTRCOMM::Instance();
  comm->GetDM()->FSocketTalk(CString(SOReplyPayload(5000)));
  std::vector<std::unique_ptr<ReportWindow>> windows;
  for (int i = 0; i < 20; ++i) {
    windows.push_back(std::make_unique<ReportWindow>());
    windows.back()->CreateTop();
    comm->RegisterOTRTrigger(windows.back()->GetSafeHwnd(), KorvixOTRProtocol::OTRPanelNone);
  }
  std::string push = "RS0\r\n" + StockReportLine(7);
  push[5] = 'R';
  push[6] = 'S';
  const CString payload(push);
  for (auto _ : state) comm->GetDM()->FSocketTalk(payload);
  long total = 0;
  for (auto& w : windows) total += w->seen;
  benchmark::DoNotOptimize(total);
  state.counters["stored"] = static_cast<double>(comm->getDataLength(1));
  for (auto& w : windows) w->DestroyWindow();
  CKorvixOTRCOMM::DestroyInstance();
}
BENCHMARK(BM_OTRPushedReportToTwentyWindows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
