// links: KorvixAdvCtrl VeskConfig VeskUtilityLib platform
// The product controls' hot paints. "PictureButtonsCached": a technical-analysis tool bar of 36
// picture buttons painted into one off-screen DC through CKorvixDrawButton::PaintBtn (pictures
// decoded once, then kept), against "PictureAlphaBlendOnly": the same 36 decoded pictures
// alpha-blended at the same places into the same kind of DC. "SkinnedBarsOnNotice": 50 skinned
// scroll bars mirroring 50 lists, all repainted for one 1320 notice after the lists scrolled,
// against "PlainBarsOnNotice": 50 of the layer's scroll bar controls given the same state and
// repainted alike.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CKorvixDrawButton.h"
#include "CKorvixSkinScrollBar.h"
#include "CVeskMemDC.h"
#include "PaintBench.h"
#include "ConfigPaths.h"
#include "KorvixPictureCache.h"
#include "platform/Gdi.h"
#include "platform/Image.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

const char* const kToolBarPictures[36] = {
    "Ta_Indicator", "Ta_MProduct", "Ta_Dividend", "Ta_HalfLog", "Ta_Enlarge", "Ta_Reduce", "Ta_News",
    "Ta_DeparLine", "Ta_MMin1", "Ta_MMin5", "Ta_MMin10", "Ta_MMin15", "Ta_MMin20", "Ta_MMin30",
    "Ta_MMin60", "Ta_MDay", "Ta_MWeek", "Ta_MMonth", "Ta_DeparLine", "Ta_MSelect", "Ta_MLine",
    "Ta_MLineSgm", "Ta_MLineDouble", "Ta_MLineHor", "Ta_MlineVer", "Ta_Mrectangle", "Ta_MEllipse",
    "Ta_MGoldSection", "Ta_MGannFan", "Ta_MTack", "Ta_MTackDate", "Ta_MNColor", "Ta_MNPixel", "Ta_MDelAII",
    "Ta_MDel", "Ta_Price"};
const int kButtonSize = 28;
const RECT kToolBar{0, 0, 36 * kButtonSize, kButtonSize};

bool UseInstalledPictures() {
  static const bool ready = VeskConfig::SetProductFolderName("Korvix") && VeskConfig::SetPublicDir(nullptr);
  return ready;
}

CRect ButtonRect(int i) { return CRect(i * kButtonSize, 0, (i + 1) * kButtonSize, kButtonSize); }

void PictureButtonsCached(benchmark::State& state) {
  if (!UseInstalledPictures()) {
    state.SkipWithError("the installation's pictures are missing");
    return;
  }
  PaintBench::SSurface window(kToolBar.right, kToolBar.bottom, 0x7BA7);
  std::vector<std::unique_ptr<CKorvixDrawButton>> buttons;
  for (int i = 0; i < 36; ++i) {
    auto button = std::make_unique<CKorvixDrawButton>();
    button->SetBTNStyle(CKorvixDrawButton::eStylePicture);
    button->SetPngBtnFileName(kToolBarPictures[i]);
    button->SetDisable(CString(kToolBarPictures[i]) == "Ta_DeparLine");
    button->MoveBtnPos(ButtonRect(i));
    buttons.push_back(std::move(button));
  }
  PaintBench::TimeMemDCPaint(state, window.dc, window.owner, kToolBar, [&](CVeskMemDC& memory) {
    for (auto& button : buttons) button->PaintBtn(memory);
  });
  state.counters["decoded"] = KorvixPictureCache::DecodeCount();
}
BENCHMARK(PictureButtonsCached)->Unit(benchmark::kMicrosecond);

void PictureAlphaBlendOnly(benchmark::State& state) {
  if (!UseInstalledPictures()) {
    state.SkipWithError("the installation's pictures are missing");
    return;
  }
  PaintBench::SSurface window(kToolBar.right, kToolBar.bottom, 0x7BA7);
  std::vector<const CImage*> pictures;
  for (int i = 0; i < 36; ++i) {
    CString path;
    const char* suffix = CString(kToolBarPictures[i]) == "Ta_DeparLine" ? "Disable" : "";
    path.Format("%s\\%s%s.png", VeskConfig::GetPublicImageDir(), kToolBarPictures[i], suffix);
    pictures.push_back(KorvixPictureCache::Find(path));
  }
  PaintBench::TimeMemDCPaint(state, window.dc, window.owner, kToolBar, [&](CVeskMemDC& memory) {
    for (int i = 0; i < 36; ++i) {
      if (!pictures[i]) continue;
      const CRect r = ButtonRect(i);
      pictures[i]->AlphaBlend(memory.GetSafeHdc(), r.left + (r.Width() - pictures[i]->GetWidth()) / 2,
                              r.top + (r.Height() - pictures[i]->GetHeight()) / 2, 255, AC_SRC_OVER);
    }
  });
}
BENCHMARK(PictureAlphaBlendOnly)->Unit(benchmark::kMicrosecond);

// ---- skinned bars mirroring lists --------------------------------------------------------------

const int kBarCount = 50;

// The panel: 50 lists with their own (hidden) scroll state, each with a bar beside it.
template <typename Bar>
class BarHostWnd : public CWnd {
 public:
  std::vector<std::unique_ptr<CWnd>> lists;
  std::vector<std::unique_ptr<Bar>> bars;
  bool mirrorByHand = false;  // the plain bars are given the lists' state on the notice

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != 1320) return CWnd::WindowProc(message, wParam, lParam);
    for (int i = 0; i < kBarCount; ++i) {
      if (mirrorByHand) {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ::GetScrollInfo(lists[i]->m_hWnd, SB_VERT, &info);
        info.fMask = SIF_ALL;
        bars[i]->SetScrollInfo(&info, FALSE);
      }
      ::RedrawWindow(bars[i]->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return 1;
  }
};

template <typename Bar>
void BarsOnNotice(benchmark::State& state, bool mirrorByHand) {
  BarHostWnd<Bar> host;
  host.mirrorByHand = mirrorByHand;
  host.CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1500, 400), nullptr, 0);
  for (int i = 0; i < kBarCount; ++i) {
    auto list = std::make_unique<CWnd>();
    list->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(i * 30, 0, i * 30 + 12, 400),
                   &host, 100 + i);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 999, 40, 0, 0};
    ::SetScrollInfo(list->m_hWnd, SB_VERT, &info, FALSE);
    auto bar = std::make_unique<Bar>();
    bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(i * 30 + 12, 0, i * 30 + 29, 400), &host, 200 + i);
    if constexpr (std::is_same_v<Bar, CKorvixSkinScrollBar>) bar->SetParentCtrl(list.get());
    host.lists.push_back(std::move(list));
    host.bars.push_back(std::move(bar));
  }
  Platform::PumpUntilIdle();
  int position = 0;
  for (auto _ : state) {
    position = (position + 7) % 960;
    for (auto& list : host.lists) ::SetScrollPos(list->m_hWnd, SB_VERT, position, FALSE);
    host.SendMessage(1320, 0, 0);
  }
  host.DestroyWindow();
}

void SkinnedBarsOnNotice(benchmark::State& state) { BarsOnNotice<CKorvixSkinScrollBar>(state, false); }
BENCHMARK(SkinnedBarsOnNotice)->Unit(benchmark::kMicrosecond);

void PlainBarsOnNotice(benchmark::State& state) { BarsOnNotice<CScrollBar>(state, true); }
BENCHMARK(PlainBarsOnNotice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
