// links: KorvixTradingLib VeskConfig VeskDataLib VeskUtilityLib platform
// One stock order's round trip: build the continuous-trading packet, send it through the handler
// to a stock order host on loopback, cut and parse its reply and deliver WM_KORVIX_TRADING_RESULT
// to the sending window. Beside it, in the same run, a bare loopback connect, write and read of
// the same bytes against the same host (the least any order link must do).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "CTradingStockHandler.h"
#include "TradeStockSocket.h"
#include "TradingMessages.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"

namespace {

// The host's "1111" reply, 138 bytes, laid out by hand from the reply table.
std::string BenchReply() {
  std::string r(138, ' ');
  r[0] = 0x02;
  const std::string head = std::string("R0001") + std::string(7, ' ') + "400" + "127.0.0.1" + std::string(6, ' ') +
                           "1111" + "000096";
  r.replace(1, head.size(), head);
  r.replace(41, 16, "00000A0001001000");
  r.replace(57, 2, "OK");
  r[137] = 0x03;
  return r;
}

// A stock order host on 127.0.0.1: per connection, reads one request up to its ETX, answers,
// then waits for the client to close.
class BenchStockHost {
 public:
  BenchStockHost() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listener, 64);
    socklen_t len = sizeof a;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~BenchStockHost() {
    m_stop = true;
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    m_thread.join();
  }
  int Port() const { return m_port; }

 private:
  void Serve() {
    const std::string reply = BenchReply();
    while (!m_stop) {
      const int fd = ::accept(m_listener, nullptr, nullptr);
      if (fd < 0) return;
      char buffer[512];
      bool answered = false;
      for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        if (!answered && std::memchr(buffer, 0x03, static_cast<size_t>(got))) {
          ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
          answered = true;
        }
      }
      ::close(fd);
    }
  }
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

class BenchResultWnd : public CWnd {
 public:
  int replies = 0;
  CString code;

 protected:
  LRESULT OnTradingResult(WPARAM wParam, LPARAM lParam) {
    if (wParam == TradingType::eEvtReply) {
      CTradingStockHandler* h = CTradingStockHandler::Instance();
      h->GetResultCode(code, h->GetStockSocketByIndex(static_cast<int>(lParam)));
      ++replies;
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BenchResultWnd, CWnd)
ON_MESSAGE(WM_KORVIX_TRADING_RESULT, OnTradingResult)
END_MESSAGE_MAP()

void BM_StockOrderRoundTrip(benchmark::State& state) {
  BenchStockHost host;
  CTradingStockHandler::CreateInstance();
  CTradingStockHandler* h = CTradingStockHandler::Instance();
  h->ClearHost();
  h->AddHostAddr("127.0.0.1", host.Port(), host.Port());
  h->SetRegisterCode("R0001");
  h->SetLocalIP("127.0.0.1");
  BenchResultWnd window;
  window.CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, nullptr, nullptr);
  for (auto _ : state) {
    CString cmd, code;
    h->MakeStkOrderCmdCT("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25.35", "1000", 'N', '0', cmd, code);
    const int before = window.replies;
    h->SendTradingCmd(window.GetSafeHwnd(), code, cmd, 1, 0, "");
    if (!Platform::PumpUntil([&] { return window.replies > before; }, 5000)) {
      state.SkipWithError("no reply");
      break;
    }
  }
  benchmark::DoNotOptimize(window.code);
  window.DestroyWindow();
  CTradingStockHandler::DestroyInstance();
}
BENCHMARK(BM_StockOrderRoundTrip)->UseRealTime();

void BM_BareLoopbackRoundTrip(benchmark::State& state) {
  BenchStockHost host;
  const std::string request =
      "\x02R0001       400127.0.0.1      11110000599A95   001    123456712330  00B     25.35  1000N0          \x03";
  char buffer[512];
  for (auto _ : state) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(host.Port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    size_t got = 0;
    while (got < 138) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_BareLoopbackRoundTrip)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
