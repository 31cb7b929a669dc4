// The market the quote report benchmarks share: the UI objects and the quiet data library
// started, the report's host window made once the commodities are in, and all of it ended.
#pragma once

#include "CVeskUIObjectSingletonPool.h"
#include "QuietDataLibSession.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"

namespace QuoteBench {

struct SReportMarket {
  SReportMarket() {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
  }
  ~SReportMarket() {
    host.DestroyWindow();
    StopQuietDataLib();
    Platform::PumpUntilIdle();
  }
  SReportMarket(const SReportMarket&) = delete;
  SReportMarket& operator=(const SReportMarket&) = delete;

  // The reports' parent, `width` wide and 1400 high.
  void MakeHost(int width) {
    host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, width, 1400, nullptr, nullptr);
  }

  CWnd host;
};

}  // namespace QuoteBench
