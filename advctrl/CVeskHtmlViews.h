// HTML in a window: CHtmlCtrl, an HTML view used as a child control (taking a static control's
// place, loading HTML text, turning "app:" links into commands to its parent); CVeskHtmlView,
// the HTML view of tab pages with the frame's system-menu pop-up and the tab strip's navigation
// record. CDHTMLView, the view with its own browser and the page-element facilities, is in
// CDHTMLView.h.
#pragma once

#include <map>

#include "AdvCtrlComm.h"
#include "CDHTMLView.h"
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
