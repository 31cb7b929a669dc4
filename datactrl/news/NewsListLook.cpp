#include "NewsListLook.h"

#include "CKorvixDrawButton.h"
#include "CVeskFontHolder.h"
#include "CVeskListCtrl.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"
#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "platform/Clock.h"

namespace NewsListLook {
namespace {

constexpr DWORD kThumbThrottleMs = 200;
// The child ids both lists give their list, keyword box, caption and show-content switch.
constexpr UINT kNewsLabelId = static_cast<UINT>(-1);
constexpr UINT kNewsSearchId = static_cast<UINT>(-2);
constexpr UINT kNewsListId = static_cast<UINT>(-3);
constexpr UINT kNewsSwitchId = static_cast<UINT>(-6);

COLORREF NewsLookLayoutColor(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetLayoutColor(entry) : RGB(0, 0, 0);
}

CVeskFontHolder* NewsLookFonts() { return CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder(); }

}  // namespace

COLORREF PaletteColor(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(255, 255, 255);
}

void StyleChildren(CVeskListCtrl& list, CVeskEdit* search, CVeskLabel* label, CKorvixDrawButton* showSwitch) {
  list.SetSelectedBkColor(PaletteColor(244));
  list.SetCursorColor(NewsLookLayoutColor(7));
  list.SetGridLineColor(PaletteColor(304));
  list.SetHeaderGridLineColor(PaletteColor(336));
  list.SetHeaderBkColor(PaletteColor(302));
  list.SetHeaderTextColor(PaletteColor(298));
  list.SetBkColor(NewsLookLayoutColor(4));
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const bool defaultLayout = !palette || palette->GetLayoutGroupIndex() == 0;
  list.SetTextColor(defaultLayout ? PaletteColor(252) : NewsLookLayoutColor(234));
  if (search) {
    if (NewsLookFonts() && NewsLookFonts()->GetSmallFont()) search->SetFont(NewsLookFonts()->GetSmallFont());
    search->SetTextColor(PaletteColor(298));
    search->SetBkColor(RGB(160, 160, 160));
  }
  if (label) {
    if (NewsLookFonts() && NewsLookFonts()->GetFont()) label->SetFont(NewsLookFonts()->GetFont());
    label->SetFontColor(PaletteColor(306));
    label->SetBackGroundColor(PaletteColor(304));
    label->SetGridLineColor(PaletteColor(304));
    label->SetAlignType(DT_RIGHT);
    label->SetDrawTextType(DT_SINGLELINE | DT_VCENTER);
  }
  if (showSwitch) {
    showSwitch->SetBTNStyle(CKorvixDrawButton::eStyleCheckBox);
    showSwitch->SetTextColor(PaletteColor(320));
    showSwitch->SetBkShapeColor(PaletteColor(298));
    showSwitch->SetBkDisableColor(Gdiplus::Color(255, 150, 150, 150));
  }
}

CRect CentredTitleTab(const CRect& band, int textWidth, int footInset) {
  if (textWidth >= band.Width()) return band;
  const int width = textWidth + 50;
  CRect tab(band.left + (band.Width() - width) / 2, band.top, 0, band.bottom - footInset);
  tab.right = tab.left + width;
  return tab;
}

CRect PaintTitleBar(CDC& dc, const CRect& client, const CString& title, CFont* titleFont) {
  dc.FillSolidRect(&client, PaletteColor(304));
  CRect bar(client.left, client.top, client.right, client.top + kTitleBarHeight);
  bar.DeflateRect(1, 1);
  VeskUtility::DrawColorEdge(&dc, bar, PaletteColor(336), 1, VeskUtility::EDGE_ALL);
  CFont* old = titleFont ? dc.SelectObject(titleFont) : nullptr;
  const CSize extent = dc.GetTextExtent(title);
  CRect tab = CentredTitleTab(bar, extent.cx, 2);
  CRect fill(tab);
  fill.top += 1;
  VeskUtility::GradientColor(&dc, fill, RGB(255, 80, 80), RGB(255, 20, 20), CRect(0, 0, 0, 0), 1);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(PaletteColor(298));
  dc.DrawText(title, &tab, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
  return tab;
}

void PaintSwitchCaption(CDC& dc, const CRect& client, const CRect& switchRect, int rightMargin) {
  CRect caption(switchRect.right + 2, client.top, client.right - rightMargin, client.top + kTitleBarHeight);
  CFont* font = NewsLookFonts() ? NewsLookFonts()->GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(PaletteColor(298));
  dc.DrawText("顯示新聞內容", &caption, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
}

void DrawCell(CDC& dc, const CRect& cell, int row, int selectedRow, const CString& text, UINT align) {
  CRect textRect(cell);
  // the selected row's texts raised a pixel: raised two, the tops of their characters stood on
  // the row's top line
  if (row == selectedRow)
    textRect.OffsetRect(2, -1);
  else
    dc.FillSolidRect(&cell, (row % 2) ? PaletteColor(304) : RGB(30, 30, 30));
  CPen pen(PS_SOLID, 1, PaletteColor(336));
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(cell.left, cell.bottom - 2);
  dc.LineTo(cell.right, cell.bottom - 2);
  dc.SelectObject(old);
  if (text.IsEmpty()) return;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(PaletteColor(298));
  dc.DrawText(text, &textRect, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CreateChildren(CWnd* owner, CVeskListCtrl& list, CVeskEdit*& search, CVeskLabel*& label,
                    CKorvixDrawButton*& showSwitch) {
  const CRect none(0, 0, 10, 10);
  list.Create(none, owner, kNewsListId);
  list.ModifyStyle(0, WS_VISIBLE | WS_BORDER | LVS_OWNERDATA | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  search = new CVeskEdit();
  search->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, none, owner, kNewsSearchId);
  label = new CVeskLabel();
  label->Create("搜尋關鍵字：", WS_CHILD | WS_VISIBLE | WS_BORDER, none, owner, kNewsLabelId);
  showSwitch = new CKorvixDrawButton();
  showSwitch->Create(WS_CHILD | WS_VISIBLE, none, owner, kNewsSwitchId);
}

void PrepareList(CVeskListCtrl& list) {
  list.SetRowHeightPending(3, 0);
  list.ShowCursor(FALSE);
  list.ShowSelectedBk(TRUE);
  list.RemoveHeaderDragDropStyle();
  CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  if (fonts && fonts->GetFont()) list.SetFont(fonts->GetFont());
}

bool TakeThumbTrack(DWORD& lastTick, bool& handledOnce) {
  const DWORD now = ::GetTickCount();
  if (handledOnce && now - lastTick < kThumbThrottleMs) return false;
  handledOnce = true;
  lastTick = now;
  return true;
}

void ScrollList(CVeskListCtrl& list, UINT code, UINT position, DWORD& lastTick, bool& handledOnce) {
  if (code == SB_THUMBTRACK && !TakeThumbTrack(lastTick, handledOnce)) return;
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    const int rows = list.GetItemCount();
    if (rows <= 0) return;
    int target = static_cast<int>(position);
    if (target > list.GetTopIndex()) target += list.GetCountPerPage();
    if (target > rows - 1) target = rows - 1;
    list.EnsureVisible(target, FALSE);
    return;
  }
  list.SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
}

bool RelaySearchChar(CVeskEdit* search, const MSG* msg) {
  if (msg->message != WM_CHAR || !search || msg->hwnd != search->GetSafeHwnd()) return false;
  search->SendMessage(msg->message, msg->wParam, msg->lParam);
  return true;
}

bool RelayKeyDown(CVeskListCtrl& list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_KEYDOWN || !list.GetSafeHwnd()) return false;
  result = list.SendMessage(message, wParam, lParam);
  return true;
}

}  // namespace NewsListLook
