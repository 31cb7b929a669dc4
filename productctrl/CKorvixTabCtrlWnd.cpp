#include "CKorvixTabCtrlWnd.h"

#include <algorithm>

#include "CKorvixDropDownDlg.h"
#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixTabCtrlWnd, CWnd)

CString CKorvixTabCtrlWnd::sm_strClass;

namespace {

constexpr UINT kTabWndDeleteRetiredMsg = WM_APP + 0x135;

COLORREF TabWndPalette(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(0, 0, 0);
}

CFont* TabWndSmallFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetSmallFont() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixTabCtrlWnd, CWnd)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnSelectClick)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnCloseDlg)
  ON_MESSAGE(WM_KORVIX_TAB_BTN_DISABLE, OnBtnDisable)
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabClick)
  ON_MESSAGE(kTabWndDeleteRetiredMsg, OnDeleteRetiredDlg)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKorvixTabCtrlWnd::CKorvixTabCtrlWnd() {
  if (sm_strClass.IsEmpty())
    sm_strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
}

CKorvixTabCtrlWnd::~CKorvixTabCtrlWnd() {
  delete m_pDropDownDlg;
  delete m_pRetiredDlg;
}

BOOL CKorvixTabCtrlWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(sm_strClass, "", style, rect, parent, id);
}

int CKorvixTabCtrlWnd::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  m_tabCtrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kStripId);
  m_tabCtrl.SetFontColor(TabWndPalette(300));
  m_tabCtrl.SetEdgeColor(TabWndPalette(336));
  m_toolTip.Create(this, 0);
  const char* const pictures[3] = {"ListItem", "PreItem", "NextItem"};
  const char* const tips[3] = {"選擇", "左移", "右移"};
  for (int k = 0; k < 3; ++k) {
    CKorvixDrawButton& button = m_btns[k];
    button.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(-k));
    button.SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
    button.SetBkGradientColor(0, 0, 0, 60, 60, 60);
    button.SetBTNStyle(CKorvixDrawButton::eStylePictureOnShape);
    button.SetPngBtnFileName(pictures[k]);
    button.SetEdgeMode(CKorvixDrawButton::eEdgeAlways);
    button.SetEdgeColor(TabWndPalette(304));
    if (k > 0) button.SetSimulateMousePress(TRUE);
    m_toolTip.AddTool(&button, tips[k]);
  }
  CFont* small = TabWndSmallFont();
  m_toolTip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(small ? small->GetSafeHandle() : nullptr), TRUE);
  m_tabCtrl.SetIsTabDrag(FALSE);
  m_toolTip.SetMaxTipWidth(150);
  EnableToolTips(TRUE);
  m_lockBtn.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(kLockBoxId));
  m_lockBtn.SetTextColor(TabWndPalette(320));
  m_lockBtn.SetBTNStyle(CKorvixDrawButton::eStyleCheckBox);
  m_lockBtn.SetBkShapeColor(TabWndPalette(326));
  m_lockBtn.SetBkDisableColor(Gdiplus::Color(255, 150, 150, 150));
  return 0;
}

BOOL CKorvixTabCtrlWnd::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}

void CKorvixTabCtrlWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  CRect c;
  GetClientRect(&c);
  for (int k = 0; k < 3; ++k) {
    const CRect r(c.left + 20 * k, c.top, c.left + 20 * k + 20, c.bottom);
    m_btns[k].MoveBtnPos(r);
  }
  if (m_tabCtrl.GetSafeHwnd()) m_tabCtrl.MoveWindow(c.left + 60, c.top, c.right - 95 - (c.left + 60), c.Height(), TRUE);
}

BOOL CKorvixTabCtrlWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixTabCtrlWnd::OnPaint() {
  CPaintDC paint(this);
  CRect c;
  GetClientRect(&c);
  CVeskMemDC dc(paint, &c);
  dc.FillSolidRect(c, TabWndPalette(304));
  for (CKorvixDrawButton& button : m_btns) button.PaintBtn(dc);
  m_tabCtrl.PaintTabCtrlLine(dc, c);
  DrawLockSortBtn(&dc);
}

CRect CKorvixTabCtrlWnd::GetLockBtnCheckBoxPos() {
  CRect c;
  GetClientRect(&c);
  const int left = c.right - 90;
  const int top = c.top + (c.Height() - 15) / 2;
  return CRect(left, top, left + 15, top + 15);
}

// Moving the box while painting would ask for another paint: move it only when its place changes.
void CKorvixTabCtrlWnd::MoveLockBox(const CRect& rect) {
  CRect now;
  m_lockBtn.GetBtnPos(now);
  if (now != rect) m_lockBtn.MoveBtnPos(rect);
}

void CKorvixTabCtrlWnd::DrawLockSortBtn(CDC* dc) {
  if (!m_lockBtn.GetSafeHwnd()) return;
  if (!m_bShowLockBtn) {
    MoveLockBox(CRect(0, 0, 0, 0));
    return;
  }
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF shape = (!palette || palette->IsDefaultLayout()) ? TabWndPalette(326) : TabWndPalette(322);
  const CRect r = GetLockBtnCheckBoxPos();
  {
    CVeskMemDC box(*dc, &r);
    MoveLockBox(r);
    m_lockBtn.PaintBtn(box);
    m_lockBtn.SetBkShapeColor(shape);
    m_lockBtn.SetBkFillColor(palette ? palette->GetLayoutColor(3) : RGB(0, 0, 0), TRUE);
  }
  CFont* small = TabWndSmallFont();
  CFont* oldFont = small ? dc->SelectObject(small) : nullptr;
  const CSize size = dc->GetTextExtent(CString("欄位鎖定"));
  const int middle = (r.top + r.bottom) / 2;
  CRect text(r.right, middle - size.cy / 2, r.right + 75, r.bottom);
  dc->SetTextColor(TabWndPalette(326));
  dc->DrawText(CString("欄位鎖定"), &text, DT_BOTTOM);
  if (oldFont) dc->SelectObject(oldFont);
}

void CKorvixTabCtrlWnd::SetTabSel(int index, CString subText) {
  // Only a tab that exists is decorated: the control would add one at the end for any other index.
  if (!subText.IsEmpty() && m_tabCtrl.GetSafeHwnd() && index >= 0 && index < m_tabCtrl.GetItemCount()) {
    CString text;
    text.Format(" %s( %s )", m_tabCtrl.GetTabIndexName(index).GetString(), subText.GetString());
    m_tabCtrl.DeleteItem(index);
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = const_cast<LPSTR>(text.GetString());
    m_tabCtrl.InsertItem(index, &item);
  }
  m_tabCtrl.SetTabSelIndex(index);
}

void CKorvixTabCtrlWnd::SetIsLockSort(BOOL locked) {
  m_bLocked = locked != 0;
  m_lockBtn.SetIsChoiced(m_bLocked);
  SendMessage(WM_SIZE, 0, 0);
}

void CKorvixTabCtrlWnd::SetLockSort() {
  m_bLocked = !m_bLocked;
  m_lockBtn.SetIsChoiced(m_bLocked);
  SendMessage(WM_SIZE, 0, 0);
}

void CKorvixTabCtrlWnd::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, lParam);
}

void CKorvixTabCtrlWnd::DoShowDropDownList() {
  m_tabCtrl.GetAllItemName(m_itemNames);
  CRect c;
  GetClientRect(&c);
  CPoint p(c.left, c.bottom);
  ClientToScreen(&p);
  InitialDropDownDlg(p.x, p.y, m_nDropListWidth);
}

void CKorvixTabCtrlWnd::DeleteDropDownDlg() {
  if (!m_pDropDownDlg) return;
  // Answers arrive from inside the list's own handlers: hide it now, delete it on the next turn.
  delete m_pRetiredDlg;
  m_pRetiredDlg = m_pDropDownDlg;
  m_pDropDownDlg = nullptr;
  if (m_pRetiredDlg->GetSafeHwnd()) m_pRetiredDlg->ShowWindow(SW_HIDE);
  if (GetSafeHwnd()) PostMessage(kTabWndDeleteRetiredMsg);
}

LRESULT CKorvixTabCtrlWnd::OnDeleteRetiredDlg(WPARAM, LPARAM) {
  delete m_pRetiredDlg;
  m_pRetiredDlg = nullptr;
  return 1;
}

void CKorvixTabCtrlWnd::InitialDropDownDlg(int x, int y, int width) {
  DeleteDropDownDlg();
  m_pDropDownDlg = new CKorvixDropDownDlg(this, CString(), static_cast<UINT>(-1));
  m_pDropDownDlg->SetItemMax(15);
  int cols = 1;
  int rows = 0;
  m_pDropDownDlg->SetShowStringList(cols, rows, m_tabCtrl.GetTabSelIndex(), m_itemNames, width, 0, 0);
  const int height = 26 * std::min(rows, m_pDropDownDlg->GetItemMax()) + 30;
  const int dlgWidth = m_pDropDownDlg->GetObjectWidth() * cols + 4;
  m_pDropDownDlg->SetWindowPos(nullptr, x, y, dlgWidth, height, SWP_NOZORDER);
  m_pDropDownDlg->SetObjectSize(CRect(0, 0, dlgWidth, height));
  m_pDropDownDlg->SetTitleName(m_strDlgTitle);
}

LRESULT CKorvixTabCtrlWnd::OnBtnClick(WPARAM wParam, LPARAM) {
  switch (static_cast<int>(wParam)) {
    case kListButtonId:
      DoShowDropDownList();
      break;
    case kScrollLeftId:
      m_tabCtrl.ScrollLeft();
      break;
    case kScrollRightId:
      m_tabCtrl.ScrollRight();
      break;
    case kLockBoxId:
      SetLockSort();
      NotifyParent(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(kLockBoxId), m_bLocked ? 1 : 0);
      break;
    default:
      break;
  }
  return 1;
}

LRESULT CKorvixTabCtrlWnd::OnBtnReDraw(WPARAM, LPARAM lParam) {
  if (!lParam) return 0;
  InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}

LRESULT CKorvixTabCtrlWnd::OnSelectClick(WPARAM, LPARAM lParam) {
  DeleteDropDownDlg();
  NotifyParent(WM_KORVIX_TAB_CHANGE, static_cast<WPARAM>(lParam), 0);
  return 1;
}

LRESULT CKorvixTabCtrlWnd::OnCloseDlg(WPARAM, LPARAM) {
  DeleteDropDownDlg();
  return 1;
}

LRESULT CKorvixTabCtrlWnd::OnBtnDisable(WPARAM wParam, LPARAM lParam) {
  m_btns[1].SetDisable(static_cast<BOOL>(wParam));
  m_btns[2].SetDisable(static_cast<BOOL>(lParam));
  CRect c;
  GetClientRect(&c);
  c.right = std::min(c.right, c.left + 60);
  InvalidateRect(&c, TRUE);
  return 1;
}

LRESULT CKorvixTabCtrlWnd::OnTabClick(WPARAM wParam, LPARAM) {
  NotifyParent(WM_KORVIX_TAB_CHANGE, wParam, 0);
  return 1;
}
