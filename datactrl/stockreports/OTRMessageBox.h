// COTRMessageBox: the fading message box an account report opens over its window, and what it
// last showed (text, time, how many times it opened or changed), which the tests read. A member
// of its report on the UI thread; the box closes with it at the latest.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CKorvixFadeMessageDlg;
class CWnd;

class COTRMessageBox {
 public:
  COTRMessageBox() = default;
  COTRMessageBox(const COTRMessageBox&) = delete;
  COTRMessageBox& operator=(const COTRMessageBox&) = delete;
  ~COTRMessageBox() { Close(); }

  // A new box over the owner's client area for `ms`; counted even while the owner has no window.
  void Show(CWnd* owner, const CString& text, UINT ms);
  // The open box takes the text; false (nothing counted) when no box is open.
  bool Change(const CString& text, UINT ms);
  void Close();

  const CString& Text() const { return m_strText; }
  UINT Time() const { return m_nTime; }
  int Count() const { return m_nCount; }

 private:
  void Record(const CString& text, UINT ms);

  CKorvixFadeMessageDlg* m_pDlg = nullptr;
  CString m_strText;
  UINT m_nTime = 0;
  int m_nCount = 0;
};
