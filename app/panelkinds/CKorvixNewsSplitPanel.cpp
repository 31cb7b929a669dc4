#include "CKorvixNewsSplitPanel.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "PanelViewMessages.h"
#include "platform/Gdi.h"
#include "platform/WindowApi.h"

IMPLEMENT_DYNAMIC(CKorvixNewsSplitPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixNewsSplitPanel, CKorvixAutoLayoutBaseView)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_KORVIX_QUERY_TYPED_INPUT, OnQueryTypedInput)
END_MESSAGE_MAP()

CKorvixNewsSplitPanel::CKorvixNewsSplitPanel() = default;

void CKorvixNewsSplitPanel::AddSplitItems() {
  m_layout.SetDesign(100, 100, {{kListId, {0, 0}, {100, 50}}, {kSeparatorId, {0, 50}, {100, 51}},
                                {kDetailId, {0, 51}, {100, 100}}});
}

bool CKorvixNewsSplitPanel::LayoutSplit() {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) return false;
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  const int listBottom = m_showDetail ? h / 2 : h;
  const CPoint listStart(0, 0), listEnd(w, listBottom), lineStart(0, listBottom), lineEnd(w, listBottom + 2),
      detailStart(0, listBottom + 2), detailEnd(w, h);
  m_layout.SetItemRect(kListId, &listStart, &listEnd);
  m_layout.SetItemRect(kSeparatorId, &lineStart, &lineEnd);
  m_layout.SetItemRect(kDetailId, &detailStart, &detailEnd);
  m_layout.Apply();
  Invalidate(FALSE);
  return true;
}

void CKorvixNewsSplitPanel::OnSize(UINT type, int cx, int cy) {
  LayoutSplit();
  CView::OnSize(type, cx, cy);
}

void CKorvixNewsSplitPanel::TakeShowDetail(int on) {
  m_showDetail = on;
  CRect client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void CKorvixNewsSplitPanel::OnDraw(CDC* dc) {
  CRect line;
  if (!dc || !m_layout.GetItemRect(kSeparatorId, line)) return;
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc->FillSolidRect(&line, palette ? palette->GetColor(kSeparatorColor) : RGB(0, 0, 0));
}

LRESULT CKorvixNewsSplitPanel::OnQueryTypedInput(WPARAM, LPARAM answer) {
  if (int* out = reinterpret_cast<int*>(answer)) *out = 2;
  return 1;
}

bool CKorvixNewsSplitPanel::SendPageKey(CWnd& list, int code) {
  static const UINT kPageKeys[] = {VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
  if (code < 3 || code > 6) return false;
  list.SendMessage(WM_KEYDOWN, kPageKeys[code - 3], 0);
  return true;
}
