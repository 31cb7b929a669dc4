// links: KorvixTradingLib VeskConfig VeskDataLib VeskUtilityLib platform pkg:libxml-2.0
// A futures query reply of about 500 KB arriving in 10 KB chunks: the frame is cut out of the
// chunks, converted from Big5 and parsed into the financial records. Beside it, in the same run,
// one copy and one libxml2 parse of the same bytes (the least any reader of that reply must do).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstring>
#include <string>

#include "FutureFrameCutter.h"
#include "TradeFutureSocket.h"
#include "platform/CodePage.h"

namespace {

std::string BenchFutureReplyText() {
  std::string body = "<Root><mod><RETC>00000</RETC><EMSG>OK</EMSG></mod><records>";
  int n = 0;
  while (body.size() < 500 * 1024) {
    body += "<record><EQUITY>" + std::to_string(1000 + n) + "</EQUITY><CASH_FORWARD>12.5</CASH_FORWARD>"
            "<ALL_IM>300</ALL_IM><ALL_MM>200</ALL_MM><CANUSE_MARGIN>700</CANUSE_MARGIN><RISK_RATE>99.1</RISK_RATE>"
            "<UPDATE_TIME>20261217 09:00:00</UPDATE_TIME><NAME>台幣</NAME></record>";
    ++n;
  }
  return body + "</records></Root>";
}

std::string BenchFutureReplyFrame(const std::string& text) {
  std::string frame("\x0d\0\0\0\x01\0\0\0", 8);
  return frame + Platform::Utf8ToBig5(text) + "#3#3#3END";
}

void BM_FutureQueryReplyInChunks(benchmark::State& state) {
  const std::string wire = BenchFutureReplyFrame(BenchFutureReplyText());
  TradeFutureSocket socket("127.0.0.1", 1);
  size_t records = 0;
  for (auto _ : state) {
    FutureFrameCutter cutter;
    FutureFrameCutter::SFrame frame;
    for (size_t at = 0; at < wire.size(); at += 10240) {
      cutter.Feed(wire.data() + at, std::min<size_t>(10240, wire.size() - at));
      while (cutter.Take(frame) == FutureFrameCutter::eFrame) {
        const std::string text = Platform::Big5ToUtf8(frame.text);
        socket.ParseQueryReply(text.substr(text.find("<Root>")), "K", "FA003");
      }
    }
  }
  records = socket.GetQueryFinancialResult().vecRecords.size();
  state.counters["records"] = static_cast<double>(records);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}
BENCHMARK(BM_FutureQueryReplyInChunks)->Unit(benchmark::kMillisecond);

void BM_ReferenceCopyAndLibxml2Parse(benchmark::State& state) {
  const std::string wire = BenchFutureReplyFrame(BenchFutureReplyText());
  const std::string utf8 = BenchFutureReplyText();
  std::string copy;
  for (auto _ : state) {
    copy.assign(wire.data(), wire.size());
    benchmark::DoNotOptimize(copy.data());
    xmlDocPtr doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}
BENCHMARK(BM_ReferenceCopyAndLibxml2Parse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
