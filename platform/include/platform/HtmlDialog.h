// A dialog whose client area is a web page: the browser control fills the dialog and opens either
// a page by its address or a local file (m_strCurrentUrl), or an HTML text the program keeps as a
// resource (registered by id with Platform::RegisterHtmlResource). The host flags describe how the
// page is framed (flat scroll bars, no 3-D border). UI thread; the dialog object owns its browser,
// which ends with the dialog's window.
#pragma once

#include "platform/Dialog.h"
#include "platform/WebBrowser.h"

#define DOCHOSTUIFLAG_DIALOG 0x1
#define DOCHOSTUIFLAG_NO3DBORDER 0x4
#define DOCHOSTUIFLAG_SCROLL_NO 0x8
#define DOCHOSTUIFLAG_FLAT_SCROLLBAR 0x80

class CDHtmlDialog : public CDialog {
  DECLARE_DYNAMIC(CDHtmlDialog)
 public:
  CDHtmlDialog();
  explicit CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID = 0, CWnd* pParentWnd = nullptr);
  ~CDHtmlDialog() override;

  // Puts the browser over the client area, then opens the HTML resource when one is named,
  // else m_strCurrentUrl when it is set.
  BOOL OnInitDialog() override;

  // An absolute local path opens as a file address.
  void Navigate(LPCSTR url, DWORD flags = 0);
  // False when no HTML text is registered under the id.
  BOOL LoadFromResource(UINT nRes);
  // Null before the dialog's window exists.
  CWebBrowser2* GetBrowser() { return m_wndBrowser.GetSafeHwnd() ? &m_wndBrowser : nullptr; }
  DWORD GetHostFlags() const { return m_dwHostFlags; }

  DWORD m_dwHostFlags = DOCHOSTUIFLAG_NO3DBORDER;
  UINT m_nHtmlResID = 0;
  CString m_strCurrentUrl;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  CWebBrowser2 m_wndBrowser;
};

namespace Platform {

// The program's HTML resources: the text must outlive its use (a static string); registering an
// id again replaces it.
void RegisterHtmlResource(UINT id, LPCSTR html);
// Null when none is registered.
LPCSTR FindHtmlResource(UINT id);
// The address a browser opens for a local path ("file://" and the escaped path); other texts
// come back unchanged.
CString LocalPathToUrl(LPCSTR pathOrUrl);

}  // namespace Platform
