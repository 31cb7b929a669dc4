#include "CVeskHtmlViews.h"

#include <cstring>
#include <strings.h>

#include "CVeskTabViewCtrlBar.h"

namespace {

bool HtmlViewIsTabBar(CWnd* parent) { return parent && parent->IsKindOf(RUNTIME_CLASS(CVeskTabViewCtrlBar)); }

}  // namespace

// ---- HTML child control --------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CHtmlCtrl, CHtmlView)

BEGIN_MESSAGE_MAP(CHtmlCtrl, CHtmlView)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL CHtmlCtrl::Create(const RECT& rc, CWnd* pParent, UINT nID, DWORD dwStyle, CCreateContext* pContext) {
  return CHtmlView::Create(nullptr, nullptr, dwStyle, rc, pParent, nID, pContext);
}

BOOL CHtmlCtrl::CreateFromStatic(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  CWnd* placeholder = pParent->GetDlgItem(static_cast<int>(nID));
  if (!placeholder) return FALSE;
  CRect r;
  placeholder->GetWindowRect(&r);
  pParent->ScreenToClient(&r);
  placeholder->DestroyWindow();
  return Create(r, pParent, nID, WS_CHILD | WS_VISIBLE);
}

HRESULT CHtmlCtrl::SetHTML(LPCSTR text) {
  if (!m_wndBrowser.GetSafeHwnd()) return E_FAIL;
  m_wndBrowser.LoadHTML(text ? text : "");
  return S_OK;
}

void CHtmlCtrl::OnAppCmd(LPCSTR word) {
  if (!m_pCmdMap || !word) return;
  CWnd* parent = GetParent();
  for (const HTMLCMDMAP* entry = m_pCmdMap; entry->name; ++entry)
    if (strcasecmp(entry->name, word) == 0 && parent)
      parent->PostMessage(WM_COMMAND, entry->nID, 0);
}

void CHtmlCtrl::OnBeforeNavigate2(LPCSTR lpszURL, DWORD, LPCSTR, CByteArray&, LPCSTR, BOOL* pbCancel) {
  if (lpszURL && std::strncmp(lpszURL, "app:", 4) == 0) {
    OnAppCmd(lpszURL + 4);
    if (pbCancel) *pbCancel = TRUE;
  }
}

BOOL CHtmlCtrl::PreTranslateMessage(MSG* pMsg) {
  if (m_bHideMenu) {
    switch (pMsg->message) {
      case WM_CONTEXTMENU:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK: {
        char className[64] = {0};
        ::GetClassName(pMsg->hwnd, className, sizeof className);
        if (std::strcmp(className, "Internet Explorer_Server") == 0) {
          if (pMsg->message == WM_RBUTTONUP)
            if (CWnd* parent = GetParent()) parent->SendMessage(WM_CONTEXTMENU, pMsg->wParam, pMsg->lParam);
          return TRUE;
        }
        break;
      }
      default: break;
    }
  }
  return CHtmlView::PreTranslateMessage(pMsg);
}

void CHtmlCtrl::OnDestroy() { CWnd::OnDestroy(); }

void CHtmlCtrl::OnSize(UINT nType, int cx, int cy) { CHtmlView::OnSize(nType, cx, cy); }

int CHtmlCtrl::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  // The window's own answer: a click does not make the control its frame's active view.
  return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

// ---- tab page HTML view --------------------------------------------------------------------

const GUID CVeskHtmlView::CLSID_MozillaWebBrowser = {
    0x1339B54C, 0x3453, 0x11D2, {0x93, 0xB9, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};

namespace {
const GUID kHtmlWebBrowserClsid = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
}  // namespace

const GUID* CVeskHtmlView::sm_lpCLSID = &kHtmlWebBrowserClsid;
UINT CVeskHtmlView::sm_nBrowserType = 0;

IMPLEMENT_DYNCREATE(CVeskHtmlView, CHtmlView)

BEGIN_MESSAGE_MAP(CVeskHtmlView, CHtmlView)
  ON_WM_INITMENU()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND_RANGE(10000, 11000, OnCheckPopupMenu)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CVeskHtmlView::~CVeskHtmlView() { m_popup.DestroyVeskPopupMenu(); }

const GUID* CVeskHtmlView::GetBrowserCLSID(UINT type) {
  if (type == 0) return &kHtmlWebBrowserClsid;
  if (type == 1) return &CLSID_MozillaWebBrowser;
  return nullptr;
}

BOOL CVeskHtmlView::IsWebBrowserInstalled(UINT type) {
  // The platform's browser is the only control there is; the alternative one never is.
  return type == 0 ? TRUE : FALSE;
}

BOOL CVeskHtmlView::SetBrowserType(UINT type) {
  if (!IsWebBrowserInstalled(type)) return FALSE;
  sm_lpCLSID = GetBrowserCLSID(type);
  sm_nBrowserType = type;
  return TRUE;
}

BOOL CVeskHtmlView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return CHtmlView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CVeskHtmlView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_RBUTTONDOWN && pMsg->hwnd && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    m_hRightClicked = pMsg->hwnd;
    SendMessage(WM_RBUTTONDOWN, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CHtmlView::PreTranslateMessage(pMsg);
}

BOOL CVeskHtmlView::IsCallByTabViewCtrlBar() const { return HtmlViewIsTabBar(GetParent()) ? TRUE : FALSE; }

BOOL CVeskHtmlView::IsCurSelItem() const {
  CWnd* parent = GetParent();
  if (!HtmlViewIsTabBar(parent)) return FALSE;
  auto* bar = static_cast<CVeskTabViewCtrlBar*>(parent);
  return bar->GetView(bar->GetCurSel()) == this ? TRUE : FALSE;
}

void CVeskHtmlView::SendGoNavToViewsExcept(const CView* except, UINT, UINT wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  if (HtmlViewIsTabBar(parent))
    static_cast<CVeskTabViewCtrlBar*>(parent)->SendMessageToViewsExcept(except, WM_VESK_GO_NAV, wParam, lParam);
}

BOOL CVeskHtmlView::SetNaviInfo(AdvCtrlComm::NavigateInfo* info) {
  CWnd* parent = GetParent();
  if (!info || !HtmlViewIsTabBar(parent)) return FALSE;
  return static_cast<CVeskTabViewCtrlBar*>(parent)->SetNavigateInfo(info);
}

BOOL CVeskHtmlView::GetNaviInfo(AdvCtrlComm::NavigateInfo* info) {
  CWnd* parent = GetParent();
  if (!info || !HtmlViewIsTabBar(parent)) return FALSE;
  return static_cast<CVeskTabViewCtrlBar*>(parent)->GetNavigateInfo(info);
}

void CVeskHtmlView::OnRButtonDown(UINT nFlags, CPoint point) {
  m_popup.DestroyVeskPopupMenu();
  m_popup.CreatePopupMenu();
  CPoint cursor;
  ::GetCursorPos(&cursor);
  m_popup.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
  CHtmlView::OnRButtonDown(nFlags, point);
}

void CVeskHtmlView::OnInitMenu(CMenu* pMenu) {
  if (m_popup.GetSafeHmenu()) m_popup.LoadFrameMenu(GetParentFrame());
  CHtmlView::OnInitMenu(pMenu);
}

void CVeskHtmlView::OnCheckPopupMenu(UINT nID) {
  if (nID >= 10800 && nID <= 10900 && m_hRightClicked && ::IsWindow(m_hRightClicked))
    CWnd::FromHandle(m_hRightClicked)->OnCmdMsg(nID, 0, nullptr, nullptr);
  m_popup.DestroyVeskPopupMenu();
}

void CVeskHtmlView::OnSize(UINT nType, int cx, int cy) { CHtmlView::OnSize(nType, cx, cy); }
