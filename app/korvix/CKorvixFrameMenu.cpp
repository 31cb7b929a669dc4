#include "CKorvixFrameMenu.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"

namespace {

constexpr int kFrameMenuSeparatorHeight = 7;
constexpr int kFrameMenuMargin = 8;
constexpr int kFrameMenuKeyGap = 24;
constexpr int kFrameMenuArrowWidth = 14;
// A drop-down taller than this many items goes on in another column, so it stays on the screen.
constexpr int kFrameMenuColumnLength = 20;

// Palette entries of the menus: the panels' own background and text, a brown selection bar.
enum : uint32_t { kMenuBackEntry = 177, kMenuTextEntry = 298, kMenuSelectedEntry = 330, kMenuKeyEntry = 180 };

COLORREF FrameMenuColor(uint32_t entry, int systemFallback) {
  // Before the palette is loaded the system's menu colours stand in.
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette && palette->IsInitialized() ? palette->GetColor(entry) : ::GetSysColor(systemFallback);
}

// The bar's captions fit its row.
int FrameMenuBarFontHeight() { return ::GetSystemMetrics(SM_CYMENU) - 5; }

}  // namespace

COLORREF CKorvixFrameMenu::BackColor() { return FrameMenuColor(kMenuBackEntry, COLOR_MENU); }

// The program's bar font, or the dialog font before the font holder exists.
void CKorvixFrameMenu::CreateMenuFont(CFont& font, int maxHeight) {
  LOGFONTA lf{};
  const CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  if (!holder || !holder->GetBarFont(lf)) ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  if (maxHeight > 0 && (lf.lfHeight > maxHeight || lf.lfHeight < -maxHeight)) lf.lfHeight = -maxHeight;
  font.CreateFontIndirect(&lf);
}

CKorvixFrameMenu::CKorvixFrameMenu(Kind kind) : m_kind(kind) {
  if (kind == Kind::MenuBar)
    CreateMenu();
  else
    CreatePopupMenu();
}

CString CKorvixFrameMenu::GetItemCaption(int position) const {
  if (position < 0 || position >= GetItemCount()) return CString();
  const Item& item = *m_items[static_cast<size_t>(position)];
  return item.key.IsEmpty() ? item.caption : item.caption + "\t" + item.key;
}

CKorvixFrameMenu::~CKorvixFrameMenu() {
  // The sub-menus' objects go first so that destroying this handle finds nothing of theirs left.
  m_subMenus.clear();
  DestroyMenu();
}

CKorvixFrameMenu::Item* CKorvixFrameMenu::AddRecord(const CString& text, bool separator, bool subMenu) {
  auto item = std::make_unique<Item>();
  const int tab = text.Find('\t');
  item->caption = tab < 0 ? text : text.Left(tab);
  if (tab >= 0) {
    item->key = text.Mid(tab + 1);
    item->key.Trim("\t");
  }
  item->separator = separator;
  item->subMenu = subMenu;
  m_items.push_back(std::move(item));
  return m_items.back().get();
}

UINT CKorvixFrameMenu::NextItemFlags() const {
  const int count = GetItemCount();
  return m_kind == Kind::DropDown && count > 0 && count % kFrameMenuColumnLength == 0 ? MF_MENUBARBREAK : 0;
}

BOOL CKorvixFrameMenu::AppendItem(UINT id, const CString& text) {
  const UINT flags = MF_OWNERDRAW | NextItemFlags();
  Item* item = AddRecord(text, false, false);
  if (AppendMenu(flags, id, reinterpret_cast<LPCSTR>(item))) return TRUE;
  m_items.pop_back();
  return FALSE;
}

BOOL CKorvixFrameMenu::AppendSeparatorItem() {
  Item* item = AddRecord(CString(), true, false);
  if (AppendMenu(MF_OWNERDRAW | MF_SEPARATOR, 0, reinterpret_cast<LPCSTR>(item))) return TRUE;
  m_items.pop_back();
  return FALSE;
}

CKorvixFrameMenu* CKorvixFrameMenu::AppendSubMenu(const CString& text) {
  auto sub = std::make_unique<CKorvixFrameMenu>();
  if (!sub->GetSafeHmenu()) return nullptr;
  const UINT flags = MF_OWNERDRAW | MF_POPUP | NextItemFlags();
  Item* item = AddRecord(text, false, true);
  if (!AppendMenu(flags, reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()),
                  reinterpret_cast<LPCSTR>(item))) {
    m_items.pop_back();
    return nullptr;
  }
  m_subMenus.emplace_back(text, std::move(sub));
  return m_subMenus.back().second.get();
}

CKorvixFrameMenu* CKorvixFrameMenu::FindSubMenu(const CString& text) const {
  for (auto it = m_subMenus.rbegin(); it != m_subMenus.rend(); ++it)
    if (it->first == text) return it->second.get();
  return nullptr;
}

void CKorvixFrameMenu::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (measure->CtlType != ODT_MENU) return;
  const auto* item = reinterpret_cast<const Item*>(measure->itemData);
  if (!item) return;
  if (item->separator) {
    measure->itemWidth = 0;
    measure->itemHeight = kFrameMenuSeparatorHeight;
    return;
  }
  CFont font;
  CreateMenuFont(font, m_kind == Kind::MenuBar ? FrameMenuBarFontHeight() : 0);
  CClientDC screen(nullptr);
  CFont* oldFont = screen.SelectObject(&font);
  const CSize caption = screen.GetTextExtent(item->caption);
  const CSize key = item->key.IsEmpty() ? CSize(0, 0) : screen.GetTextExtent(item->key);
  screen.SelectObject(oldFont);
  if (m_kind == Kind::MenuBar) {
    measure->itemWidth = static_cast<UINT>(caption.cx + 2 * kFrameMenuMargin);
    measure->itemHeight = static_cast<UINT>(::GetSystemMetrics(SM_CYMENU));
    return;
  }
  int width = kFrameMenuMargin + caption.cx + kFrameMenuMargin;
  if (key.cx > 0) width += kFrameMenuKeyGap + key.cx;
  if (item->subMenu) width += kFrameMenuArrowWidth;
  measure->itemWidth = static_cast<UINT>(width);
  measure->itemHeight = static_cast<UINT>(std::max(caption.cy, key.cy) + 6);
}

void CKorvixFrameMenu::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (draw->CtlType != ODT_MENU) return;
  const auto* item = reinterpret_cast<const Item*>(draw->itemData);
  if (!item) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  CRect r(draw->rcItem);
  const COLORREF back = FrameMenuColor(kMenuBackEntry, COLOR_MENU);
  if (item->separator) {
    dc->FillSolidRect(&r, back);
    const int middle = r.top + r.Height() / 2;
    dc->FillSolidRect(CRect(r.left + 2, middle, r.right - 2, middle + 1), FrameMenuColor(kMenuKeyEntry, COLOR_BTNSHADOW));
    return;
  }
  if (m_kind == Kind::MenuBar) {
    DrawBarItem(dc, r, *item, draw->itemState);
    return;
  }
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  const bool grayed = (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  dc->FillSolidRect(&r, selected && !grayed ? FrameMenuColor(kMenuSelectedEntry, COLOR_HIGHLIGHT) : back);
  CFont font;
  CreateMenuFont(font);
  CFont* oldFont = dc->SelectObject(&font);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF text = grayed ? RGB(128, 128, 128) : FrameMenuColor(kMenuTextEntry, COLOR_MENUTEXT);
  const COLORREF oldColor = dc->SetTextColor(text);
  CRect captionRect(r.left + kFrameMenuMargin, r.top, r.right - kFrameMenuMargin, r.bottom);
  dc->DrawText(item->caption, &captionRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  CRect right(r.left, r.top, r.right - kFrameMenuMargin, r.bottom);
  if (item->subMenu) {
    dc->DrawText("▶", &right, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    right.right -= kFrameMenuArrowWidth;
  }
  if (!item->key.IsEmpty()) {
    dc->SetTextColor(grayed ? text : FrameMenuColor(kMenuKeyEntry, COLOR_MENUTEXT));
    dc->DrawText(item->key, &right, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
  }
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

void CKorvixFrameMenu::DrawBarItem(CDC* dc, const CRect& r, const Item& item, UINT state) const {
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool grayed = (state & (ODS_GRAYED | ODS_DISABLED)) != 0;
  dc->FillSolidRect(&r, selected && !grayed ? FrameMenuColor(kMenuSelectedEntry, COLOR_HIGHLIGHT) : BackColor());
  CFont font;
  CreateMenuFont(font, FrameMenuBarFontHeight());
  CFont* oldFont = dc->SelectObject(&font);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor =
      dc->SetTextColor(grayed ? RGB(128, 128, 128) : FrameMenuColor(kMenuTextEntry, COLOR_MENUTEXT));
  CRect text = r;
  dc->DrawText(item.caption, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}
