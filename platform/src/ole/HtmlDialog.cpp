// CDHtmlDialog: a dialog showing a page through the browser control, and the HTML resources.
#include "platform/HtmlDialog.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "platform/FileSystem.h"
#include "platform/FrameWnd.h"
#include "platform/Url.h"

namespace {

struct HtmlResourceStore {
  std::mutex mutex;
  std::map<UINT, LPCSTR> texts;
};

HtmlResourceStore& HtmlResources() {
  static HtmlResourceStore store;
  return store;
}

}  // namespace

namespace Platform {

void RegisterHtmlResource(UINT id, LPCSTR html) {
  std::lock_guard lock(HtmlResources().mutex);
  HtmlResources().texts[id] = html;
}

LPCSTR FindHtmlResource(UINT id) {
  std::lock_guard lock(HtmlResources().mutex);
  const auto found = HtmlResources().texts.find(id);
  return found == HtmlResources().texts.end() ? nullptr : found->second;
}

CString LocalPathToUrl(LPCSTR pathOrUrl) {
  const std::string text = pathOrUrl ? pathOrUrl : "";
  if (text.find("://") != std::string::npos) return CString(text.c_str());
  const std::string path = ResolvePath(text);
  if (path.empty() || path[0] != '/') return CString(text.c_str());
  // Each name between the slashes is escaped; the slashes stay.
  std::string url = "file://";
  for (size_t start = 0; start <= path.size();) {
    const size_t slash = std::min(path.find('/', start), path.size());
    url += EscapeUrlComponent(path.substr(start, slash - start).c_str()).GetString();
    if (slash < path.size()) url += '/';
    start = slash + 1;
  }
  return CString(url.c_str());
}

}  // namespace Platform

IMPLEMENT_DYNAMIC(CDHtmlDialog, CDialog)

BEGIN_MESSAGE_MAP(CDHtmlDialog, CDialog)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CDHtmlDialog::CDHtmlDialog() = default;

CDHtmlDialog::CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nHtmlResID(nHtmlResID) {}

CDHtmlDialog::~CDHtmlDialog() = default;

BOOL CDHtmlDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  if (!m_wndBrowser.Create("", WS_CHILD | WS_VISIBLE, client, this, AFX_IDW_PANE_FIRST)) return TRUE;
  if (m_nHtmlResID != 0)
    LoadFromResource(m_nHtmlResID);
  else if (!m_strCurrentUrl.IsEmpty())
    Navigate(m_strCurrentUrl);
  return TRUE;
}

void CDHtmlDialog::Navigate(LPCSTR url, DWORD flags) {
  m_strCurrentUrl = url ? url : "";
  if (m_wndBrowser.GetSafeHwnd()) m_wndBrowser.Navigate(Platform::LocalPathToUrl(m_strCurrentUrl), flags);
}

BOOL CDHtmlDialog::LoadFromResource(UINT nRes) {
  LPCSTR html = Platform::FindHtmlResource(nRes);
  if (!html || !m_wndBrowser.GetSafeHwnd()) return FALSE;
  m_wndBrowser.LoadHTML(html);
  return TRUE;
}

void CDHtmlDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_wndBrowser.GetSafeHwnd()) m_wndBrowser.MoveWindow(0, 0, cx, cy, TRUE);
}
