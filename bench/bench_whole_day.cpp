// links: KorvixProgramCore KorvixPanelKinds KorvixAccountPanels
// The terminal program through a whole played day and its close: the bundled quote-server peer
// plays the medium market's day (as scripts/run does) from 08:45 round the clock to 08:45 the next
// morning (the night session included), at scripts/run's pace (a minute of the day a second) and
// as fast as it can send; the program runs headless, with its start page, in a process of its own.
// Twice a second a thread of that process asks the window thread for an answer (a cross-thread
// WM_NULL, which waits for the window thread) and reads the process's resident size. A minute
// after the day, a close request goes to the main frame.
//
// Counters: rss_hour_kB (once the first hour of the day is played), rss_growth_kB (the most after
// that, less the first-hour figure), rss_end_kB, answer_max_ms and answer_p99_ms (over the whole
// day), close_ms (from the close request to the program's end).
//
// Measured here (15 cores shared with other builds and tests): at scripts/run's pace, RSS 116.5 MB
// after the first hour, the most after it 17.2 MB above that, 133.0 MB at the end; answers at most
// 7.6 ms (99% within 3.7 ms); the close 0.2 s. As fast as the peer sends (about 6,000 seconds of
// the day a second: the day in some 15 s, then further days for the minute after): RSS 109.9 MB,
// growth 15.2 MB, 125.2 MB at the end; answers at most 2.6 ms (99% within 1.7 ms); the close
// 0.07 s. A run fails past a growth of 40 MB, an answer of 500 ms or a close of 10 s: before these
// mends the RSS rose by 94 MB in 300 s with no plateau and the window thread fell minutes behind.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "CKorvixApp.h"
#include "CKorvixMainFrame.h"
#include "LocalPythonServer.h"
#include "platform/Display.h"
#include "platform/WindowApi.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMostGrowthKB = 40 * 1024;
constexpr double kMostAnswerMs = 500;
constexpr double kMostCloseMs = 10000;
// A whole day is 24 hours of the peer's clock from 08:45 (the night session's included); the
// program then runs on for a minute more before it is asked to close.
constexpr long kDaySeconds = 86400;
constexpr int kRunOnAfterEndSeconds = 60;
constexpr long kHourMark = 3600;

struct SSample {
  double answerMs;
  long rssKB;
  int dayTime;  // the peer's second of the day; -1 before its first
  long played;  // the seconds of the day played since the first sample
};

struct SDayResult {
  std::string error;
  std::vector<SSample> samples;
  double closeMs = 0;
  int exitCode = -1;
};

long ResidentKB() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

int ParseDayTime(const std::vector<std::string>& reply) {
  int h = 0, m = 0, s = 0;
  if (reply.empty() || std::sscanf(reply[0].c_str(), "%d:%d:%d", &h, &m, &s) != 3) return -1;
  return h * 3600 + m * 60 + s;
}

int Run(std::vector<std::string> argv, const std::string& input) {
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[0], 0);
    close(fds[1]);
    execv(raw[0], raw.data());
    _exit(127);
  }
  close(fds[0]);
  (void)!write(fds[1], input.data(), input.size());
  close(fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The user's saved login, kept as "Korvix --save-login" keeps it (in a process of its own, as the
// program itself does it).
bool SaveLogin() {
  const pid_t pid = fork();
  if (pid == 0) _exit(CKorvixApp::SaveLogin("demo", "demo") ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program's process: the frame, and the sampling thread beside its window thread.
[[noreturn]] void RunProgram(const std::string& coreIni, LocalPythonServer& peer, int out) {
  std::string a0 = "Korvix", a1 = "-c", a2 = coreIni, a3 = "--headless";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  int argc = 4;
  Platform::ChooseDisplay(argc, argv);
  CKorvixApp app;
  SDayResult result;
  Clock::time_point closeAsked{};
  const DWORD uiThread = ::GetCurrentThreadId();
  std::thread sampler([&] {
    // The welcome window stands in as the main window until the frame opens.
    auto frameNow = [&]() -> HWND {
      CWnd* main = __atomic_load_n(&app.m_pMainWnd, __ATOMIC_ACQUIRE);
      auto* frame = dynamic_cast<CKorvixMainFrame*>(main);
      return frame ? frame->GetSafeHwnd() : nullptr;
    };
    HWND main = nullptr;
    const Clock::time_point start = Clock::now();
    while (!main && Clock::now() - start < std::chrono::minutes(5)) {
      main = frameNow();
      if (!main) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!main) {
      result.error = "no main frame";
      ::PostThreadMessage(uiThread, WM_QUIT, 1, 0);
      return;
    }
    int lastDay = -1;
    long played = 0;
    Clock::time_point endedAt{};
    bool ended = false;
    while (Clock::now() - start < std::chrono::hours(2)) {
      const int day = ParseDayTime(peer.Control("day-time"));
      // The peer's clock goes on past midnight into the next day: the seconds played are counted.
      // A step back (a subscription answered from an earlier second) is no day gone by.
      const long step = day >= 0 && lastDay >= 0 ? (day - lastDay + kDaySeconds) % kDaySeconds : 0;
      if (step < kDaySeconds / 2) {
        played += step;
        if (day >= 0) lastDay = day;
      }
      const Clock::time_point asked = Clock::now();
      DWORD_PTR answer = 0;
      if (!::SendMessageTimeout(main, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &answer)) {
        result.error = "the window thread gave no answer in 10 minutes";
        break;
      }
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
      result.samples.push_back(SSample{ms, ResidentKB(), day, played});
      if (!ended && played >= kDaySeconds) {
        ended = true;
        endedAt = Clock::now();
      }
      if (ended && Clock::now() - endedAt > std::chrono::seconds(kRunOnAfterEndSeconds)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    closeAsked = Clock::now();
    if (HWND frame = frameNow()) ::PostMessage(frame, WM_CLOSE, 0, 0);
    else ::PostThreadMessage(uiThread, WM_QUIT, 1, 0);
  });
  result.exitCode = AfxWinMain(argc, argv);
  const Clock::time_point ended = Clock::now();
  sampler.join();
  result.closeMs = std::chrono::duration<double, std::milli>(ended - closeAsked).count();
  std::ostringstream text;
  text << result.exitCode << ' ' << result.closeMs << ' ' << result.samples.size() << '\n';
  for (const SSample& s : result.samples)
    text << s.answerMs << ' ' << s.rssKB << ' ' << s.dayTime << ' ' << s.played << '\n';
  text << result.error << '\n';
  const std::string bytes = text.str();
  (void)!write(out, bytes.data(), bytes.size());
  close(out);
  _exit(0);
}

SDayResult PlayDay(double speed) {
  SDayResult result;
  char pattern[] = "/tmp/bench_whole_day.XXXXXX";
  if (!mkdtemp(pattern)) {
    result.error = "no run folder";
    return result;
  }
  const fs::path folder = pattern;
  BenchSupport::KeepRunsIn(folder);
  setenv("KORVIX_HEADLESS_SECONDS", "100000", 1);
  setenv("KORVIX_SNAPSHOT", (folder / "frame.png").c_str(), 1);
  const fs::path root = fs::path(BenchSupport::SourceFolder()).parent_path();
  const fs::path fixtures = root / "tests/fixtures/quote_peer";
  const std::string market = (folder / "market").string();
  LocalPythonServer peer, profile;
  const std::string pace = std::to_string(speed);
  if (Run({LocalPythonServer::Python(), (fixtures / "market_gen.py").string(), "files", market, "--seed", "7",
           "--scale", "medium", "--sector-codes", "all", "--foreign", "1"},
          "") != 0) {
    result.error = "the market generator did not run";
  } else if (!peer.StartQuotePeer((fixtures / "peer.py").string(), (folder / "peer.port").string(),
                                  {"--http-root", market, "--user", "demo", "--password", "demo", "--day", "7",
                                   "--scale", "medium", "--foreign", "--sector-codes", "all", "--start", "08:45:00",
                                   "--speed", pace, "--side-sessions"}) ||
             !profile.StartProfileHttp((fixtures / "profile_http.py").string(), market,
                                       (folder / "profile.port").string())) {
    result.error = "the peers did not start";
  } else {
    const fs::path etc = folder / "App/etc";
    fs::create_directories(etc / "Basic");
    fs::copy(root / "resources/etc", etc, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(folder / "market/ProfileINT.cfg", etc / "ProfileINT.cfg", fs::copy_options::overwrite_existing);
    std::ofstream(etc / "Core.ini") << "[PSC]\nServerIP=127.0.0.1\nServerPort=" << peer.Port()
                                    << "\nGroupInfoURL=http://127.0.0.1:" << profile.Port()
                                    << "/group.txt\nPushName=PEER\nRetryStartCount=2\nRetryStartInterval=2000\n"
                                       "[Korvix]\nDefaultQuickCode=10101\n";
    std::ofstream(etc / "MarketNoTrade.cfg") << "40,1345,1500\n";
    int fds[2];
    if (!SaveLogin()) {
      result.error = "the login could not be saved";
    } else if (pipe(fds) != 0) {
      result.error = "no pipe";
    } else {
      const pid_t child = fork();
      if (child == 0) {
        close(fds[0]);
        RunProgram((etc / "Core.ini").string(), peer, fds[1]);
      }
      close(fds[1]);
      std::string text;
      char buffer[65536];
      for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
      close(fds[0]);
      int status = 0;
      waitpid(child, &status, 0);
      std::istringstream in(text);
      size_t count = 0;
      if (!(in >> result.exitCode >> result.closeMs >> count)) {
        result.error = "the program's process ended without its figures";
      } else {
        for (size_t i = 0; i < count; ++i) {
          SSample s{};
          in >> s.answerMs >> s.rssKB >> s.dayTime >> s.played;
          result.samples.push_back(s);
        }
        std::string rest;
        std::getline(in >> std::ws, rest);
        if (!rest.empty()) result.error = rest;
      }
    }
  }
  std::error_code error;
  fs::remove_all(folder, error);
  return result;
}

void BM_WholeDay(benchmark::State& state) {
  const double speed = static_cast<double>(state.range(0));
  SDayResult day;
  for (auto _ : state) day = PlayDay(speed);
  if (!day.error.empty()) {
    state.SkipWithError(day.error.c_str());
    return;
  }
  // The first samples belong to the start (the profiles, the start page): not the day's pace.
  std::vector<double> answers;
  long hourRss = 0, most = 0, played = 0;
  for (const SSample& s : day.samples) {
    answers.push_back(s.answerMs);
    if (!hourRss && s.played >= kHourMark) hourRss = s.rssKB;
    if (hourRss) most = std::max(most, s.rssKB);
    played = std::max(played, s.played);
  }
  if (!hourRss || answers.empty()) {
    state.SkipWithError("the day never played its first hour");
    return;
  }
  std::sort(answers.begin(), answers.end());
  const double p99 = answers[std::min(answers.size() - 1, answers.size() * 99 / 100)];
  state.counters["rss_hour_kB"] = static_cast<double>(hourRss);
  state.counters["rss_growth_kB"] = static_cast<double>(most - hourRss);
  state.counters["answer_max_ms"] = answers.back();
  state.counters["answer_p99_ms"] = p99;
  state.counters["close_ms"] = day.closeMs;
  state.counters["played_s"] = static_cast<double>(played);
  state.counters["rss_end_kB"] = static_cast<double>(day.samples.back().rssKB);
  state.counters["samples"] = static_cast<double>(day.samples.size());
  if (day.exitCode != 0) state.SkipWithError("the program ended with a failure");
  else if (static_cast<double>(most - hourRss) > kMostGrowthKB) state.SkipWithError("the memory kept growing after the first hour");
  else if (answers.back() > kMostAnswerMs) state.SkipWithError("the window thread fell behind the day");
  else if (day.closeMs > kMostCloseMs) state.SkipWithError("the close took too long");
}

}  // namespace

// scripts/run's pace (a minute of the day a second), then as fast as the peer can send.
BENCHMARK(BM_WholeDay)->Arg(60)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
