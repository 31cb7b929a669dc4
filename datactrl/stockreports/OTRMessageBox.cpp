#include "OTRMessageBox.h"

#include "CKorvixFadeMessageDlg.h"
#include "platform/Wnd.h"

void COTRMessageBox::Record(const CString& text, UINT ms) {
  m_strText = text;
  m_nTime = ms;
  ++m_nCount;
}

void COTRMessageBox::Show(CWnd* owner, const CString& text, UINT ms) {
  Record(text, ms);
  Close();
  if (!owner || !owner->GetSafeHwnd()) return;
  CRect client;
  owner->GetClientRect(&client);
  m_pDlg = new CKorvixFadeMessageDlg(owner, client, text, ms);
}

bool COTRMessageBox::Change(const CString& text, UINT ms) {
  if (!m_pDlg || !m_pDlg->GetSafeHwnd()) return false;
  Record(text, ms);
  m_pDlg->ChangeShowText(text, ms);
  m_pDlg->UpdateWindow();
  return true;
}

void COTRMessageBox::Close() {
  delete m_pDlg;
  m_pDlg = nullptr;
}
