// HTML in a window: CHtmlCtrl, an HTML view used as a child control (taking a static control's
// place, loading HTML text, turning "app:" links into commands to its parent); CVeskHtmlView,
// the HTML view of tab pages with the frame's system-menu pop-up and the tab strip's navigation
// record; CDHTMLView, a view that makes its own browser and reaches page elements by script.
#pragma once

#include <map>

#include "AdvCtrlComm.h"
#include "CVeskIconMenu.h"
#include "platform/HtmlView.h"
#include "VeskViewMessages.h"

// One command of an HTML control's table: "app:" + name posts the command id to the parent.
// A table ends with an entry whose name is null.
struct HTMLCMDMAP {
  LPCSTR name;
  UINT nID;
};

// HTML child control. UI thread; a member of its owner, whose window its own window ends with;
// the object outlives the window and is not deleted by it.
class CHtmlCtrl : public CHtmlView {
  DECLARE_DYNAMIC(CHtmlCtrl)

 public:
  CHtmlCtrl() = default;

  BOOL Create(const RECT& rc, CWnd* pParent, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
              CCreateContext* pContext = nullptr);
  using CHtmlView::Create;
  BOOL CreateFromStatic(UINT nID, CWnd* pParent);
  void SetCmdMap(const HTMLCMDMAP* map) { m_pCmdMap = map; }
  BOOL GetHideContextMenu() const { return m_bHideMenu; }
  void SetHideContextMenu(BOOL hide) { m_bHideMenu = hide; }
  HRESULT SetHTML(LPCSTR text);
  virtual void OnAppCmd(LPCSTR word);

  void PostNcDestroy() override {}
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName, CByteArray& baPostedData,
                         LPCSTR lpszHeaders, BOOL* pbCancel) override;

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  const HTMLCMDMAP* m_pCmdMap = nullptr;
  BOOL m_bHideMenu = FALSE;
};

// HTML view of the kit's tab pages. UI thread; made from its runtime class and deleted with its
// window, as views are.
class CVeskHtmlView : public CHtmlView {
  DECLARE_DYNCREATE(CVeskHtmlView)

 public:
  CVeskHtmlView() = default;
  ~CVeskHtmlView() override;

  static const GUID* GetBrowserCLSID(UINT type);
  static BOOL IsWebBrowserInstalled(UINT type);
  static BOOL SetBrowserType(UINT type);
  static UINT GetBrowserType() { return sm_nBrowserType; }

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
              CCreateContext* pContext = nullptr) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  BOOL IsCallByTabViewCtrlBar() const;
  BOOL IsCurSelItem() const;
  void SendGoNavToViewsExcept(const CView* except, UINT unused, UINT wParam, LPARAM lParam);
  BOOL SetNaviInfo(AdvCtrlComm::NavigateInfo* info);
  BOOL GetNaviInfo(AdvCtrlComm::NavigateInfo* info);
  HWND GetRightClickedWindow() const { return m_hRightClicked; }
  HMENU GetPopupMenu() const { return m_popup.GetSafeHmenu(); }

  static const GUID CLSID_MozillaWebBrowser;

 protected:
  afx_msg void OnInitMenu(CMenu* pMenu);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnCheckPopupMenu(UINT nID);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  static const GUID* sm_lpCLSID;
  static UINT sm_nBrowserType;
  CVeskPopupMenu m_popup;
  HWND m_hRightClicked = nullptr;
};

// A view with its own browser (control id 102) whose page elements are read and written by page
// script: element texts and markup, check boxes, select elements. UI thread; made by its frame
// and deleted with its window.
class CDHTMLView : public CView {
  DECLARE_DYNAMIC(CDHTMLView)

 public:
  CDHTMLView() = default;
  ~CDHTMLView() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  virtual CString GetDefaultURL() { return "about:blank"; }
  virtual BOOL CanAccessExternal();
  virtual BOOL IsExternalDispatchSafe() { return FALSE; }
  virtual void OnBeforeNavigate(LPCSTR url);
  virtual void OnNavigateComplete(LPCSTR url);
  virtual void OnDocumentComplete(LPCSTR url);

  CWebBrowser2* GetBrowser() { return m_wndBrowser.GetSafeHwnd() ? &m_wndBrowser : nullptr; }
  void Navigate(LPCSTR url, DWORD flags = 0, LPCSTR targetFrame = nullptr, LPCSTR headers = nullptr,
                LPVOID postData = nullptr, DWORD postLength = 0);
  BOOL LoadFromResource(LPCSTR name);
  BOOL LoadFromResource(UINT id);
  void SetHostFlags(DWORD flags) { m_dwHostFlags = flags; }
  DWORD GetHostFlags() const { return m_dwHostFlags; }
  CString GetCurrentUrl() const { return m_strCurrentUrl; }
  void SetUseHtmlTitle(BOOL use) { m_bUseHtmlTitle = use; }
  // The object pages may reach as window.external, only while CanAccessExternal allows it.
  void SetExternalDispatch(IDispatch* external);

  CString GetElementText(LPCSTR id);
  void SetElementText(LPCSTR id, LPCSTR text);
  CString GetElementHtml(LPCSTR id);
  void SetElementHtml(LPCSTR id, LPCSTR html);
  void SetFocusToElement(LPCSTR id);
  // A property of the element read or written by name (strings, numbers and booleans).
  VARIANT GetElementProperty(LPCSTR id, LPCSTR property);
  void SetElementProperty(LPCSTR id, LPCSTR property, const VARIANT& value);

  // From the page into the variable when save is TRUE, else the other way.
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, CString& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, int& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, long& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, double& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, short& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, DWORD& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, float& value);
  // The index of the checked button among the radio buttons named `name` (-1: none checked).
  void DDX_DHtml_Radio(BOOL save, LPCSTR name, long& value);
  void DDX_DHtml_CheckBox(BOOL save, LPCSTR id, int& value);
  void DDX_DHtml_SelectValue(BOOL save, LPCSTR id, CString& value);
  void DDX_DHtml_SelectString(BOOL save, LPCSTR id, CString& value);
  void DDX_DHtml_SelectIndex(BOOL save, LPCSTR id, long& value);

  BOOL AddComboBoxValue(LPCSTR id, LPCSTR text, long n);
  long GetComboBoxIndex(LPCSTR id);
  BOOL SetComboBoxIndex(LPCSTR id, long n);
  BOOL RemoveComboBoxIndex(LPCSTR id, long n);
  long GetComboBoxSize(LPCSTR id);
  void ClearComboBox(LPCSTR id);
  void SetCtrlDisabled(LPCSTR id, BOOL disabled);

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  class Events;
  // Runs script in the page; false when there is no page or the script failed.
  bool RunScript(const CString& script, VARIANT* result = nullptr);
  CString ScriptText(const CString& script);
  long ScriptNumber(const CString& script, long fallback);

  CWebBrowser2 m_wndBrowser;
  Events* m_pEvents = nullptr;
  CString m_strCurrentUrl;
  BOOL m_bUseHtmlTitle = FALSE;
  DWORD m_dwHostFlags = 12;
  IDispatch* m_pExternal = nullptr;
};
