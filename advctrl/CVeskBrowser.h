// The kit's web browser window: the platform's browser control with the control's methods and
// properties as member functions, a document host that shows no context menu and swallows F5
// and Ctrl+O/P/N, and a page callback object (window.external) of its own.
#pragma once

#include <vector>

#include "platform/WebBrowser.h"

class CFile;
class CImpIDispatch;
class CVeskBrowser;

// The document host's answers for one browser's pages: no context menu, no 3-D border, the
// refresh, open, print and new-window keys swallowed. UI thread; owned by its occ manager.
class CCustomControlSite : public CWebBrowserEvents {
 public:
  BOOL TranslateAccelerator(const MSG* pMsg) override;
  // DOCHOSTUIFLAG_NO3DBORDER: the only host flag reported.
  static DWORD GetHostInfoFlags() { return 4; }
};

// One browser's container manager: makes its control's site and holds the browser's page
// callback object, with one reference of its own. UI thread; owned by its browser.
class CCustomOccManager {
 public:
  CCustomOccManager() = default;
  ~CCustomOccManager();
  CCustomOccManager(const CCustomOccManager&) = delete;
  CCustomOccManager& operator=(const CCustomOccManager&) = delete;

  CCustomControlSite* CreateSite() { return &m_site; }
  // Takes a reference to the object (null clears it) and releases the one it held.
  void SetImpIDispatchPointer(CImpIDispatch* external);
  CImpIDispatch* GetImpIDispatchPointer() const { return m_pExternal; }

 private:
  CCustomControlSite m_site;
  CImpIDispatch* m_pExternal = nullptr;
};

// Browser window. UI thread; a member of its web panel, it ends with the panel's window; it
// releases its page callback object when it is destroyed.
class CVeskBrowser : public CWebBrowser2 {
  DECLARE_DYNCREATE(CVeskBrowser)

 public:
  CVeskBrowser();
  ~CVeskBrowser() override;

  static const GUID& GetClsid();
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CFile* pPersist,
              BOOL bStorage, LPCSTR bstrLicKey);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Page callbacks go to this object, shared with nobody else; the browser keeps a reference.
  void SetRecvCustDisp(CImpIDispatch* external);
  // The hosts whose pages may use the callbacks; the configured web server's by default.
  void SetExternalHosts(const std::vector<CString>& hosts) { CWebBrowser2::SetExternalHosts(hosts); }

  using CWebBrowser2::Navigate;
  void Navigate(LPCSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData, VARIANT* headers);
  void Refresh2(VARIANT* level);
  void Quit() {}
  void ClientToWindow(long* width, long* height) const;
  void PutProperty(LPCSTR name, const VARIANT& value);
  VARIANT GetProperty_(LPCSTR name) const;
  long QueryStatusWB(long command) const;
  void ExecWB(long command, long options, VARIANT* input, VARIANT* output);
  void ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) {}
  void GoSearch() { GoHome(); }

  IDispatch* GetApplication() const { return nullptr; }
  IDispatch* GetParentDispatch() const { return nullptr; }
  IDispatch* GetContainer() const { return nullptr; }
  // There is no document object model here: page script (ExecScript) reaches the document.
  IDispatch* GetDocument() const { return nullptr; }
  BOOL GetTopLevelContainer() const { return TRUE; }
  CString GetType() const { return "HTML Document"; }
  long GetLeft() const;
  void SetLeft(long value);
  long GetTop() const;
  void SetTop(long value);
  long GetWidth() const;
  void SetWidth(long value);
  long GetHeight() const;
  void SetHeight(long value);
  CString GetName() const { return "Korvix"; }
  long GetHwnd() const { return static_cast<long>(reinterpret_cast<intptr_t>(GetSafeHwnd())); }
  CString GetFullName() const { return CString(); }
  CString GetPath() const { return CString(); }
  // Properties with no meaning here keep and return the value last set.
  BOOL GetVisible() const { return m_bVisible; }
  void SetVisible(BOOL value) { m_bVisible = value; }
  BOOL GetStatusBar() const { return m_bStatusBar; }
  void SetStatusBar(BOOL value) { m_bStatusBar = value; }
  long GetToolBar() const { return m_lToolBar; }
  void SetToolBar(long value) { m_lToolBar = value; }
  BOOL GetMenuBar() const { return m_bMenuBar; }
  void SetMenuBar(BOOL value) { m_bMenuBar = value; }
  BOOL GetFullScreen() const { return m_bFullScreen; }
  void SetFullScreen(BOOL value) { m_bFullScreen = value; }
  BOOL GetRegisterAsBrowser() const { return m_bRegisterAsBrowser; }
  void SetRegisterAsBrowser(BOOL value) { m_bRegisterAsBrowser = value; }
  BOOL GetTheaterMode() const { return m_bTheaterMode; }
  void SetTheaterMode(BOOL value) { m_bTheaterMode = value; }
  BOOL GetAddressBar() const { return m_bAddressBar; }
  void SetAddressBar(BOOL value) { m_bAddressBar = value; }
  BOOL GetResizable() const { return m_bResizable; }
  void SetResizable(BOOL value) { m_bResizable = value; }

  HWND GetWebHwnd();
  BOOL IsFocus();
  void SetFocus();
  BOOL SendKey(UINT virtualKey);

 private:
  CRect RectInParent() const;
  void PlaceInParent(const CRect& r);

  CCustomOccManager* m_pOccManager;
  HWND m_hWebWnd = nullptr;
  std::vector<std::pair<CString, VARIANT>> m_properties;
  BOOL m_bVisible = TRUE;
  BOOL m_bStatusBar = FALSE;
  long m_lToolBar = 0;
  BOOL m_bMenuBar = FALSE;
  BOOL m_bFullScreen = FALSE;
  BOOL m_bRegisterAsBrowser = FALSE;
  BOOL m_bTheaterMode = FALSE;
  BOOL m_bAddressBar = FALSE;
  BOOL m_bResizable = FALSE;
};
