// The product's borderless modeless choice pop-up: made from its template as a visible window of
// no size owned by the control that opened it, it reports its dismissal once when it loses
// activation and never deletes itself (its owner deletes it after a choice or a close). The
// drop-down lists and the combo drop list derive from it; only their lists differ. UI thread.
#pragma once

#include "platform/Dialog.h"

// Columns and rows for `count` items: one column while `many` is off or fewer than 10 items
// (which turns `many` off for good); otherwise columns are added until a column holds at most
// `rowLimit` rows.
void KorvixSplitColumns(int count, int rowLimit, int& many, int& columns, int& rows);
// Where a left or right arrow takes item `current` of `total` laid out in columns of `rows`: the
// same row of the column beside, or nowhere new when that column has no such item.
int KorvixColumnStep(int current, int rows, int total, bool right);

class CKorvixChoicePopup : public CDialog {
  DECLARE_DYNAMIC(CKorvixChoicePopup)

 public:
  ~CKorvixChoicePopup() override;
  BOOL IsClosed() const { return m_bClosed; }

 protected:
  CKorvixChoicePopup(UINT templateId, CWnd* owner, UINT closeMessage, UINT id);
  // Made from the template, moved to (0, 0) at zero size and shown; TRUE when the window exists.
  BOOL CreatePopup();
  // Whether losing activation now dismisses the list (a live selector or an open second level
  // keeps it).
  virtual BOOL ClosesOnDeactivate() const { return TRUE; }
  // Sends the close notice once.
  void ReportClose();
  void SendToOwner(UINT message, WPARAM wParam, LPARAM lParam);

  void PostNcDestroy() override;
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  DECLARE_MESSAGE_MAP()

  BOOL m_bClosed = FALSE;
  CWnd* m_pOwner = nullptr;
  UINT m_nCloseMessage;
  UINT m_nId;
  UINT m_nTemplate;
};
