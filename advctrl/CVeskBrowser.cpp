#include "CVeskBrowser.h"

#include "CGlobalSetting.h"
#include "CImpIDispatch.h"
#include "platform/WindowApi.h"

namespace {

// The WebBrowser control's class id.
constexpr GUID kWebBrowserClsid = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

bool BrowserKeyHeld(int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

}  // namespace

// ---- document host -------------------------------------------------------------------------

BOOL CCustomControlSite::TranslateAccelerator(const MSG* pMsg) {
  if (!pMsg || pMsg->message != WM_KEYDOWN) return FALSE;
  if (BrowserKeyHeld(VK_F5) || pMsg->wParam == VK_F5) return TRUE;
  if (::GetKeyState(VK_CONTROL) < 0) {
    for (int key : {'O', 'P', 'N'})
      if (BrowserKeyHeld(key) || pMsg->wParam == static_cast<WPARAM>(key)) return TRUE;
  }
  return FALSE;
}

CCustomOccManager::~CCustomOccManager() { SetImpIDispatchPointer(nullptr); }

void CCustomOccManager::SetImpIDispatchPointer(CImpIDispatch* external) {
  if (external) external->AddRef();
  if (m_pExternal) m_pExternal->Release();
  m_pExternal = external;
}

// ---- browser -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVeskBrowser, CWebBrowser2)

CVeskBrowser::CVeskBrowser() : m_pOccManager(new CCustomOccManager) {}

CVeskBrowser::~CVeskBrowser() {
  if (GetSafeHwnd()) DestroyWindow();
  delete m_pOccManager;
}

const GUID& CVeskBrowser::GetClsid() { return kWebBrowserClsid; }

BOOL CVeskBrowser::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext*) {
  return Create(lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr, FALSE, nullptr);
}

BOOL CVeskBrowser::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CFile*,
                          BOOL, LPCSTR) {
  m_hWebWnd = nullptr;
  SetEventSink(m_pOccManager->CreateSite());
  SetContextMenu(FALSE);
  // Page callbacks serve only the configured web server's pages unless the owner names others.
  const char* server = VeskConfig::CGlobalSetting::Instance().GetWebServerIP();
  CWebBrowser2::SetExternalHosts({CString(server ? server : "")});
  SetExternal(m_pOccManager->GetImpIDispatchPointer());
  return CWebBrowser2::Create(lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CVeskBrowser::PreTranslateMessage(MSG* pMsg) { return CWebBrowser2::PreTranslateMessage(pMsg); }

void CVeskBrowser::SetRecvCustDisp(CImpIDispatch* external) {
  if (!m_pOccManager) return;
  m_pOccManager->SetImpIDispatchPointer(external);
  SetExternal(external);
}

void CVeskBrowser::Navigate(LPCSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                            VARIANT* headers) {
  std::vector<BYTE> post;
  if (postData && postData->vt == VT_BSTR)
    post.assign(postData->bstrVal.GetString(), postData->bstrVal.GetString() + postData->bstrVal.GetLength());
  CWebBrowser2::Navigate(url, flags && flags->vt != VT_EMPTY ? static_cast<DWORD>(flags->lVal) : 0,
                         targetFrameName && targetFrameName->vt == VT_BSTR ? targetFrameName->bstrVal.GetString()
                                                                           : nullptr,
                         post.empty() ? nullptr : &post,
                         headers && headers->vt == VT_BSTR ? headers->bstrVal.GetString() : nullptr);
}

void CVeskBrowser::Refresh2(VARIANT*) { Refresh(); }

void CVeskBrowser::ClientToWindow(long* width, long* height) const {
  // The control has no frame of its own: the window is its client area.
  (void)width;
  (void)height;
}

void CVeskBrowser::PutProperty(LPCSTR name, const VARIANT& value) {
  const CString key(name ? name : "");
  for (auto& [k, v] : m_properties) {
    if (k == key) {
      v = value;
      return;
    }
  }
  m_properties.emplace_back(key, value);
}

VARIANT CVeskBrowser::GetProperty_(LPCSTR name) const {
  const CString key(name ? name : "");
  for (const auto& [k, v] : m_properties)
    if (k == key) return v;
  return VARIANT();
}

long CVeskBrowser::QueryStatusWB(long) const { return 0; }

void CVeskBrowser::ExecWB(long, long, VARIANT*, VARIANT* output) {
  if (output) VariantInit(output);
}

CRect CVeskBrowser::RectInParent() const {
  CRect r;
  if (!GetSafeHwnd()) return r;
  GetWindowRect(&r);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
  return r;
}

void CVeskBrowser::PlaceInParent(const CRect& r) {
  if (GetSafeHwnd()) MoveWindow(&r, TRUE);
}

long CVeskBrowser::GetLeft() const { return RectInParent().left; }
long CVeskBrowser::GetTop() const { return RectInParent().top; }
long CVeskBrowser::GetWidth() const { return RectInParent().Width(); }
long CVeskBrowser::GetHeight() const { return RectInParent().Height(); }

void CVeskBrowser::SetLeft(long value) {
  CRect r = RectInParent();
  r.MoveToX(static_cast<int>(value));
  PlaceInParent(r);
}

void CVeskBrowser::SetTop(long value) {
  CRect r = RectInParent();
  r.MoveToY(static_cast<int>(value));
  PlaceInParent(r);
}

void CVeskBrowser::SetWidth(long value) {
  CRect r = RectInParent();
  r.right = r.left + static_cast<int>(value);
  PlaceInParent(r);
}

void CVeskBrowser::SetHeight(long value) {
  CRect r = RectInParent();
  r.bottom = r.top + static_cast<int>(value);
  PlaceInParent(r);
}

HWND CVeskBrowser::GetWebHwnd() {
  if (!m_hWebWnd) m_hWebWnd = GetDocumentWindow();
  return m_hWebWnd;
}

BOOL CVeskBrowser::IsFocus() {
  const HWND web = GetWebHwnd();
  return web && ::GetFocus() == web ? TRUE : FALSE;
}

void CVeskBrowser::SetFocus() {
  const HWND web = GetWebHwnd();
  if (!web || ::GetFocus() == web) return;
  ::SetFocus(web);
}

BOOL CVeskBrowser::SendKey(UINT virtualKey) {
  const HWND web = GetWebHwnd();
  if (!web) return FALSE;
  if (::GetFocus() != web) SetFocus();
  ::PostMessage(web, WM_KEYDOWN, virtualKey, 0);
  return TRUE;
}
