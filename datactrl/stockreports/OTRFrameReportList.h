// COTRFrameReportList: an account report whose entry is the order reports' frame: what the frame
// asks of it that every such report answers alike (its window, the fading message, no query boxes
// unless the report has them). Each report still names how it clears, drops its quotes and counts
// its source rows. UI thread.
#pragma once

#include "OTRReportFrame.h"
#include "OTRReportList.h"

template <class List>
class COTRFrameReportList : public COTRAccountReportList<List, COTRReportFrame> {
 protected:
  explicit COTRFrameReportList(const SOTRReportFrameRow& row) : COTRAccountReportList<List, COTRReportFrame>(row) {}

  HWND FrameWindow() const override { return this->GetSafeHwnd(); }
  void FrameShowMessage(const CString& text, UINT ms) override { this->ShowMyMessage(text, ms); }
  void FrameShowQueryBox() override {}
  void FrameChangeQueryBox(const CString&) override {}
};
