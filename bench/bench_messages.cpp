// links: platform
// Cost of handing work to the UI thread: one PostMessage from a worker thread plus its
// retrieval and dispatch on the window's thread; a same-thread SendMessage (plain window
// procedure, and through a CWnd message map) for reference.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/WindowApi.h"
#include "platform/Wnd.h"

namespace {

std::atomic<long> g_handled{0};

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) {
    g_handled.fetch_add(1, std::memory_order_relaxed);
    return static_cast<LRESULT>(wParam);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeWindow() {
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "BenchMessages";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowEx(0, "BenchMessages", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

// A worker that posts `batch` messages each time it is asked to.
class Poster {
 public:
  Poster(HWND target, int batch) : target_(target), batch_(batch), thread_([this] { Run(); }) {}
  ~Poster() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void Go() {
    {
      std::lock_guard lock(mutex_);
      ++rounds_;
    }
    cv_.notify_all();
  }

 private:
  void Run() {
    long done = 0;
    for (;;) {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return stop_ || rounds_ > done; });
      if (stop_) return;
      ++done;
      lock.unlock();
      for (int i = 0; i < batch_; ++i) PostMessage(target_, WM_USER, static_cast<WPARAM>(i), 0);
    }
  }
  HWND target_;
  int batch_;
  std::mutex mutex_;
  std::condition_variable cv_;
  long rounds_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

void BM_CrossThreadPostAndDispatch(benchmark::State& state) {
  const int batch = 1000;
  HWND hwnd = MakeWindow();
  Poster poster(hwnd, batch);
  for (auto _ : state) {
    const long target = g_handled.load() + batch;
    poster.Go();
    MSG msg;
    while (g_handled.load(std::memory_order_relaxed) < target && GetMessage(&msg, nullptr, 0, 0) > 0)
      DispatchMessage(&msg);
  }
  state.SetItemsProcessed(state.iterations() * batch);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_CrossThreadPostAndDispatch)->UseRealTime();

void BM_SameThreadSendMessage(benchmark::State& state) {
  HWND hwnd = MakeWindow();
  WPARAM i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER, ++i, 0));
  state.SetItemsProcessed(state.iterations());
  DestroyWindow(hwnd);
}
BENCHMARK(BM_SameThreadSendMessage);

class CBenchWnd : public CWnd {
 public:
  long count = 0;

 protected:
  afx_msg LRESULT OnBench(WPARAM w, LPARAM) {
    ++count;
    return static_cast<LRESULT>(w);
  }
  afx_msg void OnTimer(UINT_PTR) {}
  afx_msg void OnPaint() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBenchWnd, CWnd)
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_MESSAGE(WM_USER + 5, OnBench)
END_MESSAGE_MAP()

void BM_SameThreadSendThroughMessageMap(benchmark::State& state) {
  CBenchWnd wnd;
  wnd.CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
  WPARAM i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(wnd.SendMessage(WM_USER + 5, ++i, 0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SameThreadSendThroughMessageMap);

}  // namespace

BENCHMARK_MAIN();
