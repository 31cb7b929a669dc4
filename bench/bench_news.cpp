// links: KorvixDataCtrl VeskDataLib VeskLib VeskUtilityLib
// The news list's keyword change on a stream of 20,000 headlines: the list reloads (the group's
// keys in serial order, each message fetched from the store, its title matched, the key queued)
// and shows the newest row; beside it, a plain loop matching the same 20,000 titles with the
// same wildcard rule.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchHostWindow.h"
#include "CKorvixNews.h"
#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "CVeskUIObjectSingletonPool.h"
#include "QuietDataHandler.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskEditControls.h"
#include "VeskTextHelpers.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"
#include "QuietDataLibSession.h"

namespace {

constexpr int kHeadlines = 20000;
const char* const kKeywords[2] = {"半導體", "央行"};

struct SNewsLibrary {
  SNewsLibrary() {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
    CVeskMsgRepository& store = *CVeskDataHolder::Instance()->GetMsgRepository();
    const char* subjects[] = {"半導體產業展望", "央行理監事會議", "電子股走強", "航運運價回落", "金融股獲利"};
    for (int serial = 1; serial <= kHeadlines; ++serial) {
      CMessageData message;
      CString title;
      title.Format("%s 第%d則", subjects[serial % 5], serial);
      message.SetTime((9 << 16) | ((serial / 60 % 60) << 8) | (serial % 60));
      message.SetSerialNo(serial);
      message.SetTitle(title, -1);
      const int key = store.AddMessage(3, 2, &message);
      store.AddToGroups(3, 2, serial, static_cast<uint32_t>(key), {});
      titles.push_back(title);
    }
  }
  ~SNewsLibrary() {
    StopQuietDataLib();
    Platform::PumpUntilIdle();
  }
  std::vector<CString> titles;
};

SNewsLibrary& Library() {
  static SNewsLibrary library;
  return library;
}

using CNewsHost = CBenchHostWindow<1000, 600>;

void BM_NewsListKeywordChange(benchmark::State& state) {
  Library();
  CNewsHost host;
  CKorvixNews news;
  news.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 590), &host, 1);
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  int turn = 0;
  for (auto _ : state) {
    news.GetSearchEdit()->SetWindowText(kKeywords[turn++ % 2]);
    benchmark::DoNotOptimize(news.GetList().GetNewsDQ().size());
  }
  state.counters["rows"] = static_cast<double>(news.GetList().GetNewsDQ().size());
  state.SetItemsProcessed(state.iterations() * kHeadlines);
  news.DestroyWindow();
  host.DestroyWindow();
}
BENCHMARK(BM_NewsListKeywordChange)->Unit(benchmark::kMillisecond);

void BM_PlainWildcardLoop(benchmark::State& state) {
  const std::vector<CString>& titles = Library().titles;
  int turn = 0;
  for (auto _ : state) {
    const CString pattern = CString("*") + kKeywords[turn++ % 2] + "*";
    size_t matched = 0;
    for (const CString& title : titles) matched += VeskUtility::WildcardMatchA(pattern, title) ? 1 : 0;
    benchmark::DoNotOptimize(matched);
  }
  state.SetItemsProcessed(state.iterations() * kHeadlines);
}
BENCHMARK(BM_PlainWildcardLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
