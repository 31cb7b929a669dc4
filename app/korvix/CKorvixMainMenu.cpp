#include "CKorvixMainMenu.h"

#include <cstdlib>
#include <cstring>

#include "CKorvixFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixConstants.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"

namespace {

// Measured once: the page draws the product name with this many bytes.
const int kMainMenuProductNameLength = static_cast<int>(std::strlen(KorvixConstants::kProductName));

COLORREF MainMenuPaletteColor(uint32_t entry, COLORREF fallback) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette && palette->IsInitialized() ? palette->GetColor(entry) : fallback;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvixMainMenu, CKorvixBaseView)

BEGIN_MESSAGE_MAP(CKorvixMainMenu, CKorvixBaseView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(kOpenGroupMessage, OnOpenGroupMessage)
END_MESSAGE_MAP()

CString CKorvixMainMenu::GroupLine(int number, const CString& name) {
  CString line;
  line.Format("%d. %s", number, name.GetString());
  return line;
}

int CKorvixMainMenu::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixBaseView::OnCreate(create) == -1) return -1;
  if (!m_groups.Create(CRect(0, 0, 0, 0), this, kGroupListId)) return -1;
  // The list measures its lines, and where a click counts, by its font.
  CFont* font = nullptr;
  if (const CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    font = holder->GetFont();
  if (!font) font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  m_groups.SetFont(font, FALSE);
  m_groups.SetSplitColumn(kGroupListRows, 1, CVeskMenuListCtrl::eDrawByRow);
  m_groups.ShowSelectSymbol(TRUE, FALSE);
  FillGroupList();
  return 0;
}

void CKorvixMainMenu::OnInitialUpdate() {
  CKorvixBaseView::OnInitialUpdate();
  FillGroupList();
}

void CKorvixMainMenu::FillGroupList() {
  if (!m_groups.GetSafeHwnd()) return;
  m_groups.m_items.clear();
  int number = 0;
  for (const PanelPageGroup& group : GetPanelRegistry()->GetPageGroups())
    m_groups.m_items.emplace_back(GroupLine(++number, group.name).GetString());
  m_groups.m_nCurPage = 0;
  m_groups.CalcPageData();
  m_groups.Invalidate();
}

CRect CKorvixMainMenu::TitleRect() const {
  CRect client;
  GetClientRect(&client);
  client.bottom = client.top + client.Height() / 6;
  return client;
}

void CKorvixMainMenu::OnSize(UINT type, int cx, int cy) {
  CKorvixBaseView::OnSize(type, cx, cy);
  if (!m_groups.GetSafeHwnd() || cx <= 0 || cy <= 0) return;
  const CRect title = TitleRect();
  // The list stands in the middle third of the width, under the title.
  m_groups.MoveWindow(cx / 3, title.bottom, cx - 2 * (cx / 3), cy - title.bottom);
  m_groups.RecalcLayout();
}

BOOL CKorvixMainMenu::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixMainMenu::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, MainMenuPaletteColor(177, RGB(0, 0, 0)));
  CRect title = TitleRect();
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(MainMenuPaletteColor(180, RGB(255, 255, 0)));
  dc->DrawText(KorvixConstants::kProductName, kMainMenuProductNameLength, &title,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
}

bool CKorvixMainMenu::OpenGroup(int number) {
  const auto& groups = GetPanelRegistry()->GetPageGroups();
  if (number < 1 || number > static_cast<int>(groups.size())) return false;
  const PanelId panel =
      PanelCommandTable::Instance().FindPanelByQuickCode(groups[static_cast<size_t>(number - 1)].firstQuickCode);
  if (panel == static_cast<PanelId>(-1)) return false;
  return OpenPanel(panel, false, nullptr) != 0;
}

int CKorvixMainMenu::OnInputCommand(CString* text) {
  const CString typed = text ? *text : CString();
  bool digits = !typed.IsEmpty() && typed.GetLength() <= 2;
  for (int i = 0; digits && i < typed.GetLength(); ++i) digits = typed[i] >= '0' && typed[i] <= '9';
  if (digits) {
    const int number = std::atoi(typed.GetString());
    if (number >= 1 && number <= static_cast<int>(GetPanelRegistry()->GetPageGroups().size())) {
      PostMessage(kOpenGroupMessage, static_cast<WPARAM>(number), 0);
      return 1;
    }
  }
  return CKorvixBaseView::OnInputCommand(text);
}

BOOL CKorvixMainMenu::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The list reports a click on an entry with notification code 1.
  if (LOWORD(wParam) == kGroupListId && HIWORD(wParam) == 1) {
    const int index = m_groups.GetHotTrackIndex();
    if (index >= 0) PostMessage(kOpenGroupMessage, static_cast<WPARAM>(index + 1), 0);
    return TRUE;
  }
  return CKorvixBaseView::OnCommand(wParam, lParam);
}

LRESULT CKorvixMainMenu::OnOpenGroupMessage(WPARAM wParam, LPARAM) {
  OpenGroup(static_cast<int>(wParam));
  return 0;
}
