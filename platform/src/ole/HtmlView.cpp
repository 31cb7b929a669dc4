// CHtmlView: the browser control as a view.
#include "platform/HtmlView.h"

#include <cstring>

// Hands the control's events to the view's virtual operations.
class CHtmlView::Events : public CWebBrowserEvents {
 public:
  explicit Events(CHtmlView* view) : view_(view) {}
  void BeforeNavigate2(LPCSTR url, DWORD flags, LPCSTR target, const std::vector<BYTE>& post, LPCSTR headers,
                       BOOL* cancel) override {
    CByteArray posted;
    for (BYTE b : post) posted.Add(b);
    view_->OnBeforeNavigate2(url, flags, target, posted, headers, cancel);
  }
  void NavigateComplete2(LPCSTR url) override { view_->OnNavigateComplete2(url); }
  void DocumentComplete(LPCSTR url) override { view_->OnDocumentComplete(url); }
  void TitleChange(LPCSTR title) override { view_->OnTitleChange(title); }
  void StatusTextChange(LPCSTR text) override { view_->OnStatusTextChange(text); }
  void NewWindow3(LPCSTR, BOOL* cancel) override { view_->OnNewWindow2(cancel); }

 private:
  CHtmlView* view_;
};

IMPLEMENT_DYNCREATE(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CHtmlView::CHtmlView() : m_events(std::make_unique<Events>(this)) {}
CHtmlView::~CHtmlView() = default;

BOOL CHtmlView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CCreateContext* pContext) {
  if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
  CRect client;
  GetClientRect(&client);
  if (!m_wndBrowser.Create(lpszWindowName, WS_CHILD | WS_VISIBLE, client, this, AFX_IDW_PANE_FIRST)) {
    DestroyWindow();
    return FALSE;
  }
  m_wndBrowser.SetEventSink(m_events.get());
  return TRUE;
}

void CHtmlView::Navigate(LPCSTR lpszURL, DWORD dwFlags, LPCSTR lpszTargetFrameName, LPCSTR lpszHeaders,
                         LPVOID lpvPostData, DWORD dwPostDataLen) {
  std::vector<BYTE> post;
  if (lpvPostData) {
    const auto* bytes = static_cast<const BYTE*>(lpvPostData);
    const size_t n = dwPostDataLen ? dwPostDataLen : std::strlen(static_cast<const char*>(lpvPostData));
    post.assign(bytes, bytes + n);
  }
  m_wndBrowser.Navigate(lpszURL, dwFlags, lpszTargetFrameName, &post, lpszHeaders);
}

void CHtmlView::Navigate2(LPCSTR lpszURL, DWORD dwFlags, LPCSTR lpszTargetFrameName, LPCSTR lpszHeaders,
                          LPVOID lpvPostData, DWORD dwPostDataLen) {
  Navigate(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData, dwPostDataLen);
}

void CHtmlView::GoBack() { m_wndBrowser.GoBack(); }
void CHtmlView::GoForward() { m_wndBrowser.GoForward(); }
void CHtmlView::GoHome() { m_wndBrowser.GoHome(); }
void CHtmlView::Refresh() { m_wndBrowser.Refresh(); }
void CHtmlView::Stop() { m_wndBrowser.Stop(); }
CString CHtmlView::GetLocationURL() const { return m_wndBrowser.GetLocationURL(); }
CString CHtmlView::GetLocationName() const { return m_wndBrowser.GetLocationName(); }
BOOL CHtmlView::GetBusy() const { return m_wndBrowser.GetBusy(); }
LONG CHtmlView::GetReadyState() const { return m_wndBrowser.GetReadyState(); }
void CHtmlView::SetSilent(BOOL bNewValue) { m_wndBrowser.SetSilent(bNewValue); }

void CHtmlView::OnBeforeNavigate2(LPCSTR, DWORD, LPCSTR, CByteArray&, LPCSTR, BOOL*) {}
void CHtmlView::OnNavigateComplete2(LPCSTR) {}
void CHtmlView::OnDocumentComplete(LPCSTR) {}
void CHtmlView::OnTitleChange(LPCSTR) {}
void CHtmlView::OnStatusTextChange(LPCSTR lpszText) {
  if (CFrameWnd* frame = GetParentFrame()) frame->SetMessageText(lpszText);
}
void CHtmlView::OnNewWindow2(BOOL*) {}

void CHtmlView::OnSize(UINT, int cx, int cy) {
  if (m_wndBrowser.GetSafeHwnd()) m_wndBrowser.MoveWindow(0, 0, cx, cy);
}
