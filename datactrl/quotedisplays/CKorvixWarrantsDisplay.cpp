#include "CKorvixWarrantsDisplay.h"

#include <algorithm>

#include "CKorvixDrawButton.h"
#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskTickListCore.h"
#include "WarrantTargets.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixWarrantsDisplay, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixWarrantsDisplay, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnRedraw)
END_MESSAGE_MAP()

namespace {
constexpr UINT kWarrantMenuText = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr COLORREF kWarrantButtonBack = RGB(30, 30, 30);
}  // namespace

CKorvixWarrantsDisplay::CKorvixWarrantsDisplay() {
  CQuoteDisplayShell::DisplayWindowClass(0);
  m_symbols.reserve(kMostRows);
  m_names.reserve(kMostRows);
}

CKorvixWarrantsDisplay::~CKorvixWarrantsDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  delete m_pButton;
}

BOOL CKorvixWarrantsDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "", style, rect, parent, id);
}

int CKorvixWarrantsDisplay::SmallUnitHeight() const {
  const CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const int h = fonts ? static_cast<int>(fonts->GetSmallUnitHeight()) : 0;
  return h < 1 ? 12 : h;
}

int CKorvixWarrantsDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_items.Create(CRect(0, 0, 0, 0), this, kItemMenuId);
  m_items.SetSplitColumn(static_cast<unsigned>(m_nRowsPerPage), 1, CVeskMenuListCtrl::eDrawByRow);
  m_items.ShowSelectSymbol(FALSE, FALSE);
  m_items.SetSymbolColor(VeskTickList::PaletteColor(324), FALSE);
  m_items.SetTextColor(VeskTickList::PaletteColor(324), FALSE);
  m_items.SetDrawTextStyle(kWarrantMenuText);
  m_items.SetBkColor(VeskTickList::PaletteColor(177), FALSE);
  m_items.SetSelectionMarkColor(VeskTickList::PaletteColor(318), FALSE);
  m_pages.Create(CRect(0, 0, 0, 0), this, kPageMenuId);
  m_pages.SetSplitColumn(2, 2, CVeskMenuListCtrl::eDrawByRow);
  m_pages.SetTextColor(VeskTickList::PaletteColor(298), FALSE);
  m_pages.SetDrawTextStyle(kWarrantMenuText);
  m_pages.SetBkColor(VeskTickList::PaletteColor(177), FALSE);
  m_pages.SetSelectionMarkColor(VeskTickList::PaletteColor(320), FALSE);
  m_pages.m_items = {" ▲", "▼ "};
  m_pages.CalcPageData();
  m_pButton = new CKorvixDrawButton();
  m_pButton->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleButtonId);
  m_pButton->SetBTNShapeType(CKorvixDrawButton::eShapeTransparent);
  m_pButton->SetIsDrawUnderLine(TRUE);
  m_pButton->SetTextColor(VeskTickList::PaletteColor(298));
  m_pButton->SetBkFillColor(kWarrantButtonBack, TRUE);
  m_pButton->SetTextString("權證");
  if (const CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    m_pButton->SetCtrlFont(fonts->GetFont());
  m_pButton->SetToolTipString("前往權證報價");
  InitTargetTable();
  return 0;
}

void CKorvixWarrantsDisplay::OnDestroy() {
  UnregisterCommodityID();
  if (m_items.GetSafeHwnd()) m_items.DestroyWindow();
  if (m_pages.GetSafeHwnd()) m_pages.DestroyWindow();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixWarrantsDisplay::InitTargetTable() { m_targets = WarrantTargets::BuildTargetTable(); }

BOOL CKorvixWarrantsDisplay::IsWarrantsData(UINT commodityId) const {
  return WarrantTargets::IsTarget(m_targets, commodityId);
}

BOOL CKorvixWarrantsDisplay::SetCommodityID(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return FALSE;
  m_nCount = 0;
  m_nCurPage = 1;
  m_nTotalPages = 0;
  m_uCommodity = commodityId;
  m_bIsTarget = IsWarrantsData(commodityId);
  const char* symbol = commodity->GetSymbol();
  if (!symbol || !*symbol) return FALSE;
  ShowTargetId(symbol);
  CalculatePos();
  return TRUE;
}

void CKorvixWarrantsDisplay::ShowTargetId(const char* symbol) {
  m_strTitle.Empty();
  m_symbols.clear();
  m_names.clear();
  const std::vector<unsigned> ids = WarrantTargets::WarrantsOf(symbol, m_bIsTarget != FALSE);
  if (m_pButton) {
    m_pButton->SetBkFillColor(kWarrantButtonBack, TRUE);
    m_pButton->SetDisableTextColor(VeskTickList::PaletteColor(298));
    if (ids.empty()) {
      // No warrants: the button vanishes into the background.
      m_pButton->SetDisable(TRUE);
      m_pButton->SetDisableTextColor(VeskTickList::PaletteColor(177));
      m_pButton->SetBkFillColor(VeskTickList::PaletteColor(177), TRUE);
      m_pButton->SetToolTipString("");
    } else if (m_bIsTarget) {
      m_pButton->SetTextString("標的");
      m_pButton->SetDisable(TRUE);
      m_pButton->SetIsDrawUnderLine(FALSE);
      m_pButton->SetToolTipString("");
    } else {
      m_pButton->SetTextString("權證");
      m_pButton->SetDisable(FALSE);
      m_pButton->SetIsDrawUnderLine(TRUE);
      m_pButton->SetToolTipString("前往權證報價");
    }
  }
  if (!ids.empty()) m_strTitle = m_bIsTarget ? "(標的)" : "(權證)";
  m_nCount = static_cast<int>(ids.size());
  for (unsigned id : ids)
    if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(id)) {
      m_symbols.emplace_back(c->GetSymbol());
      m_names.emplace_back(c->GetName());
    }
}

void CKorvixWarrantsDisplay::LoadItemMenu() {
  if (!m_items.GetSafeHwnd()) return;
  m_items.m_items = m_nShowSymbol ? m_symbols : m_names;
  m_items.m_nCurPage = 0;
  m_items.CalcPageData();
  m_items.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixWarrantsDisplay::CalculatePos() {
  const int entries = static_cast<int>(m_symbols.size());
  if (entries > 0 && m_nRowsPerPage > 0) m_nTotalPages = (entries + m_nRowsPerPage - 1) / m_nRowsPerPage;
  if (entries > 0) m_strPage.Format("%d/%d 頁", m_nCurPage, m_nTotalPages);
  else m_strPage.Empty();
  LoadItemMenu();
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (entries > 0 && m_nRowsPerPage > 0) {
    const int top = client.top + SmallUnitHeight() + 2;
    m_items.MoveWindow(client.left, top, client.Width(), std::max(0, m_pageArea.top - top), TRUE);
    m_items.ShowWindow(SW_SHOW);
  }
  m_pages.MoveWindow(&m_pageArea, TRUE);
  m_pages.ShowWindow(m_nTotalPages < 2 ? SW_HIDE : SW_SHOW);
  m_items.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  m_pages.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixWarrantsDisplay::ReAllocateWarrantsData() {
  m_nCount = 0;
  m_nCurPage = 1;
  m_nTotalPages = 0;
  CalculatePos();
}

void CKorvixWarrantsDisplay::SetShowType_Symbol(int show) {
  m_nShowSymbol = show;
  LoadItemMenu();
}

CString CKorvixWarrantsDisplay::GetTargetID(int& length) const {
  length = m_strSelected.GetLength();
  return m_strSelected;
}

void CKorvixWarrantsDisplay::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0) return;
  const int h = SmallUnitHeight();
  CRect client;
  GetClientRect(&client);
  const int height = std::max(0, client.Height() - 3 * h);
  m_nRowsPerPage = std::min(kMostRows, height / h);
  if (m_items.GetSafeHwnd()) {
    m_items.MoveWindow(client.left, client.top + h, client.Width(), height, TRUE);
    m_items.SetSplitColumn(static_cast<unsigned>(m_nRowsPerPage), 1, CVeskMenuListCtrl::eDrawByRow);
  }
  m_pageArea = CRect(client.left, client.bottom - 2 * h, client.right, client.bottom);
  m_nCount = 0;
  m_nCurPage = 1;
  m_nTotalPages = 0;
  CalculatePos();
}

BOOL CKorvixWarrantsDisplay::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixWarrantsDisplay::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
  const CRect title(client.left + 2, client.top, client.right - 5, client.top + SmallUnitHeight());
  if (m_items.GetSafeHwnd() && m_items.IsWindowVisible() && m_pButton && m_pButton->GetSafeHwnd()) {
    m_pButton->MoveWindow(&title, FALSE);
    CVeskMemDC mem(dc, &title);
    m_pButton->PaintBtn(mem);
  } else {
    dc.FillSolidRect(&title, VeskTickList::PaletteColor(177));
  }
}

LRESULT CKorvixWarrantsDisplay::OnSetFontMessage(WPARAM wParam, LPARAM lParam) {
  if (m_items.GetSafeHwnd()) m_items.SendMessage(WM_SETFONT, wParam, TRUE);
  if (m_pages.GetSafeHwnd()) m_pages.SendMessage(WM_SETFONT, wParam, TRUE);
  m_pFont = CFont::FromHandle(reinterpret_cast<HFONT>(wParam));
  return DefWindowProc(WM_SETFONT, wParam, lParam);
}

BOOL CKorvixWarrantsDisplay::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == 1) {
    const UINT id = static_cast<UINT>(static_cast<int>(static_cast<short>(LOWORD(wParam))));
    if (id == kItemMenuId) {
      OnMenuClicked();
      return TRUE;
    }
    if (id == kPageMenuId) {
      OnBottonClicked();
      return TRUE;
    }
  }
  return CKorvixControlWnd::OnCommand(wParam, lParam);
}

void CKorvixWarrantsDisplay::OnBottonClicked() {
  const int cell = m_pages.GetHotTrackIndex();
  if (m_nTotalPages < 1) return;
  if (cell == 1) {
    m_items.MoveToNextPage();
    m_nCurPage = m_nCurPage >= m_nTotalPages ? 1 : m_nCurPage + 1;
  } else if (cell == 0) {
    m_items.MoveToPriorPage();
    m_nCurPage = m_nCurPage <= 1 ? m_nTotalPages : m_nCurPage - 1;
  } else {
    return;
  }
  m_strPage.Format("%d/%d 頁", m_nCurPage, m_nTotalPages);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixWarrantsDisplay::OnMenuClicked() {
  const int index = m_items.GetHotTrackIndex();
  if (index < 0 || index >= static_cast<int>(m_symbols.size())) return;
  m_strSelected = m_symbols[static_cast<size_t>(index)].c_str();
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

LRESULT CKorvixWarrantsDisplay::OnBtnClick(WPARAM wParam, LPARAM) {
  if (static_cast<UINT>(wParam) == kTitleButtonId) {
    UINT first = kNoCommodity;
    if (!m_symbols.empty()) first = VeskDataLib::QueryCommodityIDByAny(m_symbols.front().c_str());
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_KORVIX_GOTO_WARRANTS, static_cast<WPARAM>(kTitleButtonId),
                          static_cast<LPARAM>(static_cast<int>(first)));
  }
  return 1;
}

LRESULT CKorvixWarrantsDisplay::OnBtnRedraw(WPARAM, LPARAM lParam) {
  if (!lParam) return 0;
  InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}
