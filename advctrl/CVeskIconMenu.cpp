#include "CVeskIconMenu.h"

#include <algorithm>

#include "platform/PaintDC.h"

namespace {

constexpr int kIconMenuMarker = 1;

}  // namespace

CMenuItem::~CMenuItem() {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

IMPLEMENT_DYNAMIC(CVeskIconMenu, CMenu)

CVeskIconMenu::CVeskIconMenu()
    : m_crBk(GetSysColor(COLOR_MENU)),
      m_crSelectedBar(GetSysColor(COLOR_HIGHLIGHT)),
      m_crText(GetSysColor(COLOR_MENUTEXT)),
      m_crSelectedText(GetSysColor(COLOR_HIGHLIGHTTEXT)) {
  NONCLIENTMETRICS metrics{};
  metrics.cbSize = 340;
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
    m_font.CreateFontIndirect(&metrics.lfMenuFont);
}

CVeskIconMenu::~CVeskIconMenu() {
  Clear();
  m_font.DeleteObject();
  DestroyMenu();
}

CMenuItem* CVeskIconMenu::RecordOf(ULONG_PTR data) {
  auto* item = reinterpret_cast<CMenuItem*>(data);
  return item && item->m_nMarker == kIconMenuMarker ? item : nullptr;
}

BOOL CVeskIconMenu::AppendODMenu(UINT flags, CMenuItem* item) {
  if (!item) return FALSE;
  return AppendMenu(flags | MF_OWNERDRAW, item->m_nID, reinterpret_cast<LPCSTR>(item));
}

BOOL CVeskIconMenu::AppendSeparator() {
  auto* item = new CMenuItem;
  item->m_bSeparator = TRUE;
  if (!AppendMenu(MF_SEPARATOR | MF_OWNERDRAW, 0, reinterpret_cast<LPCSTR>(item))) {
    delete item;
    return FALSE;
  }
  return TRUE;
}

BOOL CVeskIconMenu::SetMenuFont(LOGFONT logFont) {
  m_font.DeleteObject();
  return m_font.CreateFontIndirect(&logFont);
}

void CVeskIconMenu::Clear() {
  if (!m_hMenu) return;
  const int count = GetMenuItemCount();
  for (int i = 0; i < count; ++i) {
    MENUITEMINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU;
    if (!GetMenuItemInfo(static_cast<UINT>(i), &info, TRUE)) continue;
    if (info.fType & MFT_OWNERDRAW) {
      if (CMenuItem* item = RecordOf(info.dwItemData)) {
        delete item;
        info.fMask = MIIM_DATA;
        info.dwItemData = 0;
        SetMenuItemInfo(static_cast<UINT>(i), &info, TRUE);
      }
    }
    if (info.hSubMenu) {
      CMenu* sub = CMenu::FromHandlePermanent(info.hSubMenu);
      if (sub && sub->IsKindOf(RUNTIME_CLASS(CVeskIconMenu))) delete sub;
    }
  }
}

void CVeskIconMenu::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  if (mis->CtlType != ODT_MENU) return;
  CMenuItem* item = RecordOf(mis->itemData);
  if (!item) return;
  if (item->m_bSeparator) {
    mis->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENUCHECK) / 2);
    mis->itemWidth = 0;
    return;
  }
  LOGFONT lf{};
  if (m_font.GetSafeHandle()) m_font.GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  CFont bold;
  bold.CreateFontIndirect(&lf);
  CClientDC screen(nullptr);
  CFont* oldFont = screen.SelectObject(&bold);
  CRect text(0, 0, 0, 0);
  screen.DrawText(item->m_strText, &text, DT_CALCRECT | m_nDrawTextFlags);
  screen.SelectObject(oldFont);
  const int height = std::max(text.Height(), item->m_nIconSize + 4);
  int width = item->m_bIconOnly ? height : 2 * item->m_nIconSize + text.Width() + 12;
  // The system adds the check-mark width to owner-drawn items.
  width += 1 - GetSystemMetrics(SM_CXMENUCHECK);
  mis->itemHeight = static_cast<UINT>(height);
  mis->itemWidth = static_cast<UINT>(width);
}

void CVeskIconMenu::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (dis->CtlType != ODT_MENU) return;
  CMenuItem* item = RecordOf(dis->itemData);
  if (!item) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect r(dis->rcItem);
  if (item->m_bSeparator) {
    dc->FillSolidRect(&r, m_crBk);
    CRect line(r.left, r.top + r.Height() / 2, r.right, r.bottom);
    dc->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
    return;
  }
  const BOOL selected = (dis->itemState & ODS_SELECTED) != 0;
  CBrush bar(selected ? m_crSelectedBar : m_crBk);
  CBrush* oldBrush = dc->SelectObject(&bar);
  dc->PatBlt(r.left, r.top, r.Width(), r.Height(), PATCOPY);
  dc->SelectObject(oldBrush);
  CRect cell = item->m_bIconOnly ? r : CRect(r.left, r.top, r.left + r.Height(), r.bottom);
  if (item->m_hIcon || (dis->itemState & ODS_CHECKED)) {
    if (selected) {
      dc->FillSolidRect(&cell, m_crBk);
      dc->DrawEdge(&cell, BDR_RAISEDINNER, BF_RECT);
    } else {
      dc->FillSolidRect(&cell, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
  }
  if (item->m_hIcon) {
    CRect icon = cell;
    icon.DeflateRect(2, 2);
    ::DrawIconEx(dc->GetSafeHdc(), icon.left, icon.top, item->m_hIcon, icon.Width(), icon.Height(), 0, nullptr,
                 DI_NORMAL);
  }
  if (item->m_bIconOnly) return;
  CRect text(r.left + cell.Width() + 2, r.top, r.right - item->m_nIconSize, r.bottom);
  CFont bold;
  CFont* font = &m_font;
  if (dis->itemState & ODS_DEFAULT) {
    LOGFONT lf{};
    m_font.GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
    font = &bold;
  }
  CFont* oldFont = font->GetSafeHandle() ? dc->SelectObject(font) : nullptr;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc->SetTextColor(selected ? m_crSelectedText : m_crText);
  dc->DrawText(item->m_strText, &text, m_nDrawTextFlags);
  dc->SetTextColor(oldText);
  dc->SetBkMode(oldMode);
  if (oldFont) dc->SelectObject(oldFont);
}

void CVeskPopupMenu::LoadFrameMenu(CFrameWnd* frame) {
  if (!frame || !frame->GetSafeHwnd() || !m_hMenu) return;
  CMenu* system = frame->GetSystemMenu(FALSE);
  if (!system || !system->GetSafeHmenu()) return;
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system->GetSafeHmenu()), MAKELPARAM(0, TRUE));
  const int count = system->GetMenuItemCount();
  for (int i = 0; i < count; ++i) {
    const UINT state = system->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) continue;
    char text[1025] = {0};
    system->GetMenuString(static_cast<UINT>(i), text, 1024, MF_BYPOSITION);
    AppendMenu(MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), system->GetMenuItemID(i), text);
  }
}
