#include "KorvixChoicePopup.h"

#include <algorithm>

void KorvixSplitColumns(int count, int rowLimit, int& many, int& columns, int& rows) {
  columns = 1;
  rows = count;
  while (many) {
    if (rows < 10) {
      many = 0;
      break;
    }
    ++columns;
    rows = (count + columns - 1) / columns;
    if (rows <= rowLimit) break;
  }
}

int KorvixColumnStep(int current, int rows, int total, bool right) {
  if (right) return current + rows >= total ? current : current + rows;
  return current - rows < 0 ? current : current - rows;
}

IMPLEMENT_DYNAMIC(CKorvixChoicePopup, CDialog)

BEGIN_MESSAGE_MAP(CKorvixChoicePopup, CDialog)
  ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CKorvixChoicePopup::CKorvixChoicePopup(UINT templateId, CWnd* owner, UINT closeMessage, UINT id)
    : m_pOwner(owner), m_nCloseMessage(closeMessage), m_nId(id), m_nTemplate(templateId) {}

CKorvixChoicePopup::~CKorvixChoicePopup() {
  m_bClosed = TRUE;
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CKorvixChoicePopup::CreatePopup() {
  if (!Create(m_nTemplate, m_pOwner)) return FALSE;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CKorvixChoicePopup::SendToOwner(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->SendMessage(message, wParam, lParam);
}

void CKorvixChoicePopup::ReportClose() {
  m_bClosed = TRUE;
  SendToOwner(m_nCloseMessage, m_nId, 1);
}

void CKorvixChoicePopup::PostNcDestroy() { m_bClosed = TRUE; }

void CKorvixChoicePopup::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CDialog::OnActivate(state, other, minimized);
  if (state == WA_INACTIVE && !m_bClosed && ClosesOnDeactivate()) ReportClose();
}
