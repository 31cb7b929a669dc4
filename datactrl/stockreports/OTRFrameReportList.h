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

  // The report host's notices about the account's stock records: loaded afresh (kind 1), one
  // pushed (kind 2) and the customer's details (kind 25). A report that files its records under
  // other kinds handles the message itself.
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM) {
    const auto* flag = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
    if (!flag || flag->Type != 1) return 0;
    switch (flag->Kind & 0xFF) {
      case KorvixOTRProtocol::OTRKindStockOrders: OnStockRecordsLoaded(*flag); break;
      case KorvixOTRProtocol::OTRKindStockLiveReport: OnStockRecordPushed(*flag); break;
      case KorvixOTRProtocol::OTRKindStockAccount: this->m_entry.UpdateCustAcntInfo(0, 0); break;
      default: break;
    }
    return 0;
  }
  virtual void OnStockRecordsLoaded(const KorvixOTRProtocol::tdUPDATE_FLAG&) {}
  virtual void OnStockRecordPushed(const KorvixOTRProtocol::tdUPDATE_FLAG&) {}
};
