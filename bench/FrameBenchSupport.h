// The program's side the panel benchmarks share: the installation's settings and the UI objects,
// the quiet data library, the main frame opened once the market is in, and all of it ended.
#pragma once

#include "CKorvixMainFrame.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "QuietDataLibSession.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"

namespace FrameBench {

struct SFrameMarket {
  SFrameMarket() {
    VeskConfig::SetProductFolderName("Korvix");
    VeskConfig::SetPublicDir(nullptr);
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
  }
  ~SFrameMarket() {
    if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    StopQuietDataLib();
    CVeskUIObjectSingletonPool::Instance().Finalize();
  }
  SFrameMarket(const SFrameMarket&) = delete;
  SFrameMarket& operator=(const SFrameMarket&) = delete;

  // The main frame of `size`, its first layout done.
  void OpenFrame(const CRect& size) {
    frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
    frame->CreateFrame("Korvix", size, true);
    Platform::PumpUntilIdle();
  }

  Platform::VirtualClock clock{1718000000000};
  CKorvixMainFrame* frame = nullptr;
};

}  // namespace FrameBench
