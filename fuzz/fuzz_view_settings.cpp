// links: VeskAdvCtrl VeskLib VeskUtilityLib platform
// The splitter view's and the tabbed view's settings loaders on any settings map: bar
// rectangles of any length and value, bar counts, hidden and sequence key lists and selections
// of any text. Beyond not crashing: every pane is loaded exactly once and the tab strip's keys
// stay a permutation of the views it holds.
#include <cstdint>
#include <set>
#include <string>

#include "CVeskSerializableMap.h"
#include "CVeskSplitterView.h"
#include "CVeskTabView.h"
#include "VeskViewMessages.h"
#include "platform/TestUi.h"

namespace {

class FuzzPane : public CView {
  DECLARE_DYNAMIC(FuzzPane)

 public:
  void OnDraw(CDC*) override {}
  int loads = 0;

 protected:
  LRESULT OnLoad(WPARAM, LPARAM lParam) {
    ++loads;
    if (auto* map = reinterpret_cast<CVeskSerializableMap*>(lParam)) map->QueryInteger("value", 0);
    return 1;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(FuzzPane, CView)
BEGIN_MESSAGE_MAP(FuzzPane, CView)
  ON_MESSAGE(WM_VESK_LOAD_SETTING, OnLoad)
END_MESSAGE_MAP()

class FuzzPaneA : public FuzzPane {
  DECLARE_DYNCREATE(FuzzPaneA)
};
IMPLEMENT_DYNCREATE(FuzzPaneA, FuzzPane)
class FuzzPaneB : public FuzzPane {
  DECLARE_DYNCREATE(FuzzPaneB)
};
IMPLEMENT_DYNCREATE(FuzzPaneB, FuzzPane)

class FuzzTabView : public CVeskTabView {
  DECLARE_DYNCREATE(FuzzTabView)

 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(FuzzTabView, CVeskTabView)

const char* const kFuzzKeys[] = {"BarRect0", "BarRect1", "BarRect2", "BarRect3", "SplitterBarCount", "Hide",
                                 "Sequence", "SelectedItem", "FuzzPaneA", "FuzzPaneB", "BarRect-1", "BarRect9"};

// Entries from the bytes: a key (by index), a kind and a value of the given length.
CVeskSerializableMap MapFromBytes(const uint8_t* data, size_t size) {
  CVeskSerializableMap map(0);
  size_t at = 0;
  while (at + 3 <= size) {
    const char* key = kFuzzKeys[data[at] % (sizeof kFuzzKeys / sizeof kFuzzKeys[0])];
    const int kind = data[at + 1] % 3;
    const size_t length = data[at + 2];
    at += 3;
    const size_t n = length < size - at ? length : size - at;
    const std::string value(reinterpret_cast<const char*>(data + at), n);
    at += n;
    if (kind == 0) map.AddBinary(key, reinterpret_cast<const BYTE*>(value.data()), static_cast<uint32_t>(n));
    if (kind == 1) map.AddString(key, value.c_str());
    if (kind == 2) {
      int32_t v = 0;
      for (size_t i = 0; i < n && i < 4; ++i) v |= static_cast<int32_t>(static_cast<uint8_t>(value[i])) << (8 * i);
      map.AddInteger(key, v);
    }
  }
  return map;
}

// Hidden: the loaders lay the panes out and never need them drawn, and painting the tab strip's
// texts on every input was most of the time.
class FuzzHost : public CWnd {
 public:
  FuzzHost() { CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CVeskSerializableMap settings = MapFromBytes(data, size);
  FuzzHost host;

  auto* splitter = new CVeskSplitterView;
  splitter->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, 1);
  splitter->Initilizeal(RUNTIME_CLASS(FuzzPaneA));
  splitter->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(FuzzPaneB));
  splitter->SplitterWindow(1, eSplitterHorizontal, RUNTIME_CLASS(FuzzPaneA));
  splitter->SendMessage(WM_SIZE, 0, MAKELPARAM(800, 600));
  splitter->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&settings));
  for (int id = 0; id < 3; ++id) {
    auto* pane = static_cast<FuzzPane*>(splitter->GetViewFormContainer(splitter->FindViewByWndId(id)));
    if (!pane || pane->loads != 1) __builtin_trap();
  }

  auto* tabs = new FuzzTabView;
  tabs->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, 2);
  tabs->AppendView(RUNTIME_CLASS(FuzzPaneA), "a");
  tabs->AppendView(RUNTIME_CLASS(FuzzPaneB), "b");
  tabs->AppendView(RUNTIME_CLASS(FuzzPaneA), "c");
  tabs->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&settings));
  CVeskTabViewCtrlBar& strip = tabs->GetTabBar();
  std::set<long> keys;
  for (int i = 0; i < strip.GetItemCount(); ++i) keys.insert(strip.GetItemKey(i));
  if (keys.size() != static_cast<size_t>(strip.GetItemCount())) __builtin_trap();
  for (long key : keys)
    if (key < 42769 || key > 42771 || strip.GetItemIndex(key) < 0) __builtin_trap();
  if (strip.GetCurSel() >= strip.GetItemCount() && strip.GetItemCount() > 0) __builtin_trap();

  host.DestroyWindow();
  Platform::PumpUntilIdle();
  return 0;
}
