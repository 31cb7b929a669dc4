// CKorvix_11_4_5_Panel "期權未平倉資料" of the broker edition: the open futures and options
// positions of the current futures account, yesterday's or in real time, sorted by kind or
// settlement date and filtered by currency, each sort remembered per display mode and each
// currency per (mode, sort) slot. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "CKorvixOTRFOBReport.h"
#include "FuturePositionReportPanel.h"
#include "PageWindowMessages.h"

class CKorvix_11_4_5_Panel : public FuturePositionReportPanel<CKorvixOTRFOBReport>, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_4_5_Panel)

 public:
  KORVIX_PANEL_IDENTITY(328715)
  static constexpr int kSortSlots = 2, kCurrencySlots = 4;

  CKorvix_11_4_5_Panel();

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // Kind 0 display mode, 1 sort, 2 currency; values outside their tables become 0.
  void ApplyChoice(int kind, int value);
  void SaveUserSettings() override;

  // Read-outs for the tests.
  const CString& AccountLineText() const { return m_accountLine; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  KORVIX_PAGE_LAYOUT_HANDLERS()
  afx_msg LRESULT OnAccountStatus(WPARAM blank, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDropDown(int button, int id);
  void AfterMove();

  CString m_strTitle = "《期權未平倉資料》";
  CString m_accountLine;
};
