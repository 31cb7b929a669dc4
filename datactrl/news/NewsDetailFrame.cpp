#include "NewsDetailFrame.h"

#include "CKorvixDrawButton.h"
#include "NewsListLook.h"
#include "VeskDrawing.h"
#include "VeskEditControls.h"

namespace NewsDetailFrame {

SLayout Compute(const CRect& client, bool child) {
  SLayout layout;
  layout.inner = client;
  if (!child) layout.inner.DeflateRect(10, 40, 10, 10);
  const int L = layout.inner.left, T = layout.inner.top, R = layout.inner.right;
  layout.d = T + (child ? 54 : 66);
  const int m = T + (layout.d - T - 16) / 2;
  layout.band = CRect(L, T, R, T + (child ? 46 : 58));
  layout.prior = CRect(R - 20, m - 12, R - 8, m);
  layout.next = CRect(R - 20, m + 8, R - 8, m + 20);
  return layout;
}

CRect FormatRect(const SLayout& layout, const int ratio[3], bool child) {
  const int sum = ratio[0] + ratio[1] + ratio[2];
  const int c = sum > 0 ? ratio[0] * (layout.inner.Width() / sum) : 0;
  const int f = (layout.inner.bottom - layout.band.bottom) / 22;
  return CRect(c, child ? 10 : f, layout.inner.right - c, layout.inner.bottom - 3 * f);
}

void PaintStandaloneFrame(CVeskMemDC& dc, const CRect& client, const CString& viewTitle, CFont* titleFont,
                          CKorvixDrawButton* back) {
  VeskUtility::DrawColorEdge(&dc, CRect(client.left, client.top + 20, client.right, client.bottom - 3),
                             NewsListLook::PaletteColor(320), 1, VeskUtility::EDGE_ALL);
  dc.FillSolidRect(CRect(client.right - 110, client.top + 5, client.right - 10, client.top + 35), RGB(0, 0, 0));
  if (back) back->PaintBtn(dc);
  CFont* old = titleFont ? dc.SelectObject(titleFont) : nullptr;
  const CRect band(client.left, client.top, client.right, client.top + 40);
  const CSize extent = dc.GetTextExtent(viewTitle);
  CRect tab = NewsListLook::CentredTitleTab(band, extent.cx, 8);
  if (extent.cx >= band.Width()) tab.DeflateRect(1, 1);
  VeskUtility::GradientColor(&dc, tab, RGB(255, 80, 80), RGB(255, 20, 20), CRect(0, 0, 0, 0), 1);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(NewsListLook::PaletteColor(298));
  dc.DrawText(viewTitle, &tab, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
}

int TakeUserKey(CVeskEdit* content, UINT code) {
  if ((code == 5 || code == 6) && content && content->GetSafeHwnd()) {
    content->PostMessage(WM_VSCROLL, code == 5 ? SB_PAGEUP : SB_PAGEDOWN, 0);
    return 0;
  }
  if (code == 11) return -1;
  if (code == 13) return 1;
  return 0;
}

SNavButtons CreateNavButtons(CWnd* owner, UINT priorId, UINT nextId, UINT backId) {
  const CRect none(0, 0, 10, 10);
  auto makeButton = [&](UINT id, const char* text) {
    auto* button = new CKorvixDrawButton();
    button->Create(WS_CHILD | WS_VISIBLE, none, owner, id);
    button->SetTextString(text);
    return button;
  };
  SNavButtons buttons;
  buttons.prior = makeButton(priorId, "▲");
  buttons.prior->SetBTNShapeType(CKorvixDrawButton::eShapeTransparent);
  buttons.prior->SetBkFillColor(RGB(40, 40, 40), TRUE);
  buttons.next = makeButton(nextId, "▼");
  buttons.next->SetBTNShapeType(CKorvixDrawButton::eShapeTransparent);
  buttons.next->SetBkFillColor(NewsListLook::PaletteColor(304), TRUE);
  buttons.back = makeButton(backId, "回新聞標題");
  buttons.back->SetTextColor(NewsListLook::PaletteColor(298));
  buttons.back->SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
  return buttons;
}

CVeskEdit* CreateContentBox(CWnd* owner, UINT id) {
  auto* content = new CVeskEdit();
  content->Create(WS_CHILD | WS_VISIBLE | ES_READONLY | ES_MULTILINE | WS_VSCROLL, CRect(0, 0, 10, 10), owner, id);
  content->SetTextColor(NewsListLook::PaletteColor(236));
  content->SetBkColor(NewsListLook::PaletteColor(177));
  return content;
}

}  // namespace NewsDetailFrame
