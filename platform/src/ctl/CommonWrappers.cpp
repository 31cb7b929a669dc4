// CTreeCtrl, CTabCtrl, CToolTipCtrl, CSpinButtonCtrl, CSliderCtrl, CDateTimeCtrl, CProgressCtrl
// and CRichEditCtrl: the class library's side of the common control windows.
#include <algorithm>
#include <cstring>

#include "ctl/ImageListMessages.h"
#include "ctl/OwnerDrawReflection.h"
#include "platform/Controls.h"
#include "platform/Image.h"
#include "platform/Time.h"

namespace {

LRESULT CommonSend(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessage(wnd->GetSafeHwnd(), message, wParam, lParam);
}

}  // namespace

// ---- CTreeCtrl ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() {
  if (edit_) edit_->m_hWnd = nullptr;  // never attached: only a name for the handle
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct) {
  return reinterpret_cast<HTREEITEM>(CommonSend(this, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
}
HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}
HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                    hInsertAfter);
}
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCT in{};
  in.hParent = hParent;
  in.hInsertAfter = hInsertAfter;
  in.item = TVITEM{nMask, nullptr, nState, nStateMask, const_cast<LPSTR>(lpszItem), 0, nImage, nSelectedImage, 0, lParam};
  return InsertItem(&in);
}
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  return static_cast<BOOL>(CommonSend(this, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)));
}
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  return static_cast<BOOL>(CommonSend(this, TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
}
UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(CommonSend(this, TVM_GETCOUNT)); }
UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(CommonSend(this, TVM_GETINDENT)); }
void CTreeCtrl::SetIndent(UINT nIndent) { CommonSend(this, TVM_SETINDENT, nIndent); }
CImageList* CTreeCtrl::GetImageList(int nImageList) const {
  return Platform::Ctl::ImageListAnswer(GetSafeHwnd(), TVM_GETIMAGELIST, static_cast<WPARAM>(nImageList));
}
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  return Platform::Ctl::SwapImageList(GetSafeHwnd(), TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), pImageList);
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  return reinterpret_cast<HTREEITEM>(CommonSend(this, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  TVITEM item{};
  item.mask = TVIF_CHILDREN;
  item.hItem = hItem;
  return GetItem(&item) && item.cChildren > 0;
}
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) {
  return static_cast<BOOL>(CommonSend(this, TVM_SELECTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const { return static_cast<BOOL>(CommonSend(this, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(pItem))); }
BOOL CTreeCtrl::SetItem(TVITEM* pItem) { return static_cast<BOOL>(CommonSend(this, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(pItem))); }
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  char buffer[1024] = {};
  TVITEM item{};
  item.mask = TVIF_TEXT;
  item.hItem = hItem;
  item.pszText = buffer;
  item.cchTextMax = sizeof(buffer);
  return GetItem(&item) ? CString(buffer) : CString();
}
BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem) {
  TVITEM item{};
  item.mask = TVIF_TEXT;
  item.hItem = hItem;
  item.pszText = const_cast<LPSTR>(lpszItem);
  return SetItem(&item);
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEM item{};
  item.mask = TVIF_PARAM;
  item.hItem = hItem;
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  TVITEM item{};
  item.mask = TVIF_PARAM;
  item.hItem = hItem;
  item.lParam = static_cast<LPARAM>(dwData);
  return SetItem(&item);
}
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  TVITEM item{};
  item.mask = TVIF_STATE;
  item.hItem = hItem;
  item.stateMask = nStateMask;
  return GetItem(&item) ? (item.state & nStateMask) : 0;
}
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  TVITEM item{};
  item.mask = TVIF_STATE;
  item.hItem = hItem;
  item.state = nState;
  item.stateMask = nStateMask;
  return SetItem(&item);
}
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEM item{};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = hItem;
  if (!GetItem(&item)) return FALSE;
  nImage = item.iImage;
  nSelectedImage = item.iSelectedImage;
  return TRUE;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  TVITEM item{};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = hItem;
  item.iImage = nImage;
  item.iSelectedImage = nSelectedImage;
  return SetItem(&item);
}
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  if (!lpRect) return FALSE;
  std::memcpy(lpRect, &hItem, sizeof(hItem));
  return static_cast<BOOL>(CommonSend(this, TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), reinterpret_cast<LPARAM>(lpRect)));
}
CEdit* CTreeCtrl::EditObject(HWND edit) const {
  if (!edit) return nullptr;
  if (CWnd* permanent = CWnd::FromHandlePermanent(edit))
    if (auto* e = DYNAMIC_DOWNCAST(CEdit, permanent)) return e;
  if (!edit_) edit_ = std::make_unique<CEdit>();
  edit_->m_hWnd = edit;
  return edit_.get();
}
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
  return EditObject(reinterpret_cast<HWND>(CommonSend(this, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(hItem))));
}
CEdit* CTreeCtrl::GetEditControl() const { return EditObject(reinterpret_cast<HWND>(CommonSend(this, TVM_GETEDITCONTROL))); }
BOOL CTreeCtrl::EndEditLabelNow(BOOL bCancel) { return static_cast<BOOL>(CommonSend(this, TVM_ENDEDITLABELNOW, static_cast<WPARAM>(bCancel))); }
UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(CommonSend(this, TVM_GETVISIBLECOUNT)); }
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO info{};
  info.pt = pt;
  HTREEITEM item = HitTest(&info);
  if (pFlags) *pFlags = info.flags;
  return item;
}
HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const {
  return reinterpret_cast<HTREEITEM>(CommonSend(this, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) { return static_cast<BOOL>(CommonSend(this, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(hItem))); }
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) { return static_cast<BOOL>(CommonSend(this, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem))); }
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) { return static_cast<SHORT>(CommonSend(this, TVM_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<WORD>(cyHeight)))); }
SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(CommonSend(this, TVM_GETITEMHEIGHT)); }
COLORREF CTreeCtrl::SetBkColor(COLORREF clr) { return static_cast<COLORREF>(CommonSend(this, TVM_SETBKCOLOR, 0, clr)); }
COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(CommonSend(this, TVM_GETBKCOLOR)); }
COLORREF CTreeCtrl::SetTextColor(COLORREF clr) { return static_cast<COLORREF>(CommonSend(this, TVM_SETTEXTCOLOR, 0, clr)); }
COLORREF CTreeCtrl::GetTextColor() const { return static_cast<COLORREF>(CommonSend(this, TVM_GETTEXTCOLOR)); }

// ---- CTabCtrl -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CTabCtrl::GetItemCount() const { return static_cast<int>(CommonSend(this, TCM_GETITEMCOUNT)); }
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const {
  return static_cast<BOOL>(CommonSend(this, TCM_GETITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) {
  return static_cast<BOOL>(CommonSend(this, TCM_SETITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) {
  return static_cast<LONG>(CommonSend(this, TCM_INSERTITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<LPSTR>(lpszItem);
  return InsertItem(nItem, &item);
}
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  return InsertItem(nItem, &item);
}
BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(CommonSend(this, TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(CommonSend(this, TCM_DELETEALLITEMS)); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
  return static_cast<BOOL>(CommonSend(this, TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}
int CTabCtrl::GetCurSel() const { return static_cast<int>(CommonSend(this, TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(CommonSend(this, TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(CommonSend(this, TCM_GETCURFOCUS)); }
void CTabCtrl::SetCurFocus(int nItem) { CommonSend(this, TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const {
  return static_cast<int>(CommonSend(this, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) { CommonSend(this, TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect)); }
CSize CTabCtrl::SetItemSize(CSize size) {
  const LRESULT old = CommonSend(this, TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
  return CSize(LOWORD(old), HIWORD(old));
}
int CTabCtrl::SetMinTabWidth(int cx) { return static_cast<int>(CommonSend(this, TCM_SETMINTABWIDTH, 0, cx)); }
void CTabCtrl::SetPadding(CSize size) { CommonSend(this, TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
int CTabCtrl::GetRowCount() const { return static_cast<int>(CommonSend(this, TCM_GETROWCOUNT)); }
BOOL CTabCtrl::ScrollTabs(BOOL toRight) { return static_cast<BOOL>(CommonSend(this, TCM_SCROLLTABS, toRight ? 1 : 0)); }
BOOL CTabCtrl::GetTabsBeyondEdge(LPRECT arrowArea) const {
  return static_cast<BOOL>(CommonSend(this, TCM_GETTABSBEYONDEDGE, 0, reinterpret_cast<LPARAM>(arrowArea)));
}
CImageList* CTabCtrl::GetImageList() const {
  return Platform::Ctl::ImageListAnswer(GetSafeHwnd(), TCM_GETIMAGELIST);
}
CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
  return Platform::Ctl::SwapImageList(GetSafeHwnd(), TCM_SETIMAGELIST, 0, pImageList);
}
void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (Platform::Ctl::TookOwnerDraw(this, message, lParam, pResult, &CTabCtrl::DrawItem)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CToolTipCtrl ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {
TOOLINFO TipInfo(const CToolTipCtrl* tip, CWnd* wnd, UINT_PTR id) {
  TOOLINFO ti{};
  ti.cbSize = sizeof(ti);
  ti.hwnd = tip->GetParent() ? tip->GetParent()->GetSafeHwnd() : nullptr;
  if (wnd) ti.hwnd = id ? wnd->GetSafeHwnd() : ::GetParent(wnd->GetSafeHwnd());
  ti.uId = id;
  if (wnd && !id) {
    ti.uFlags = TTF_IDISHWND;
    ti.uFlags |= TTF_SUBCLASS;
    ti.uId = reinterpret_cast<UINT_PTR>(wnd->GetSafeHwnd());
    if (!ti.hwnd) ti.hwnd = wnd->GetSafeHwnd();
  }
  return ti;
}
}  // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0,
                        pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (!pWnd) return FALSE;
  TOOLINFO ti = TipInfo(this, pWnd, nIDTool);
  if (nIDTool) ti.hwnd = pWnd->GetSafeHwnd();
  if (lpRectTool) ti.rect = *lpRectTool;
  else if (nIDTool) pWnd->GetClientRect(&ti.rect);
  ti.uFlags |= TTF_SUBCLASS;  // the tip watches the tool window's mouse itself
  ti.lpszText = const_cast<LPSTR>(lpszText);
  return static_cast<BOOL>(CommonSend(this, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
}
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti = TipInfo(this, pWnd, nIDTool);
  if (nIDTool && pWnd) ti.hwnd = pWnd->GetSafeHwnd();
  CommonSend(this, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFO ti = TipInfo(this, pWnd, nIDTool);
  if (nIDTool && pWnd) ti.hwnd = pWnd->GetSafeHwnd();
  if (lpRect) ti.rect = *lpRect;
  CommonSend(this, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti = TipInfo(this, pWnd, nIDTool);
  if (nIDTool && pWnd) ti.hwnd = pWnd->GetSafeHwnd();
  ti.lpszText = const_cast<LPSTR>(lpszText);
  CommonSend(this, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  char buffer[1024] = {};
  TOOLINFO ti = TipInfo(this, pWnd, nIDTool);
  if (nIDTool && pWnd) ti.hwnd = pWnd->GetSafeHwnd();
  ti.lpszText = buffer;
  CommonSend(this, TTM_GETTEXTA, sizeof(buffer), reinterpret_cast<LPARAM>(&ti));
  str = buffer;
}
BOOL CToolTipCtrl::GetToolInfo(TOOLINFO* lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
  if (!lpToolInfo) return FALSE;
  TOOLINFO ti = TipInfo(this, pWnd, nIDTool);
  if (nIDTool && pWnd) ti.hwnd = pWnd->GetSafeHwnd();
  ti.lpszText = lpToolInfo->lpszText;
  const BOOL ok = static_cast<BOOL>(CommonSend(this, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)));
  if (ok) *lpToolInfo = ti;
  return ok;
}
void CToolTipCtrl::SetToolInfo(TOOLINFO* lpToolInfo) { CommonSend(this, TTM_SETTOOLINFOA, 0, reinterpret_cast<LPARAM>(lpToolInfo)); }
int CToolTipCtrl::GetToolCount() const { return static_cast<int>(CommonSend(this, TTM_GETTOOLCOUNT)); }
void CToolTipCtrl::Activate(BOOL bActivate) { CommonSend(this, TTM_ACTIVATE, static_cast<WPARAM>(bActivate)); }
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { CommonSend(this, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
void CToolTipCtrl::SetDelayTime(UINT nDelay) { CommonSend(this, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(nDelay, 0)); }
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) { CommonSend(this, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const { return static_cast<int>(CommonSend(this, TTM_GETDELAYTIME, dwDuration)); }
int CToolTipCtrl::SetMaxTipWidth(int iWidth) { return static_cast<int>(CommonSend(this, TTM_SETMAXTIPWIDTH, 0, iWidth)); }
void CToolTipCtrl::SetTipBkColor(COLORREF clr) { CommonSend(this, TTM_SETTIPBKCOLOR, clr); }
void CToolTipCtrl::SetTipTextColor(COLORREF clr) { CommonSend(this, TTM_SETTIPTEXTCOLOR, clr); }
void CToolTipCtrl::Pop() { CommonSend(this, TTM_POP); }
void CToolTipCtrl::Popup() { CommonSend(this, TTM_POPUP); }
void CToolTipCtrl::Update() { CommonSend(this, TTM_UPDATE); }

// ---- CSpinButtonCtrl ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
  CommonSend(this, UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
}
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) { CommonSend(this, UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(CommonSend(this, UDM_GETRANGE)); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const DWORD r = GetRange();
  lower = static_cast<short>(HIWORD(r));
  upper = static_cast<short>(LOWORD(r));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  CommonSend(this, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int CSpinButtonCtrl::SetPos(int nPos) { return static_cast<short>(CommonSend(this, UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(CommonSend(this, UDM_GETPOS)); }
int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(CommonSend(this, UDM_SETPOS32, 0, nPos)); }
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const {
  return static_cast<int>(CommonSend(this, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  return CWnd::FromHandle(reinterpret_cast<HWND>(
      CommonSend(this, UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->GetSafeHwnd() : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(CommonSend(this, UDM_GETBUDDY))); }
int CSpinButtonCtrl::SetBase(int nBase) { return static_cast<int>(CommonSend(this, UDM_SETBASE, static_cast<WPARAM>(nBase))); }
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(CommonSend(this, UDM_GETBASE)); }
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel) {
  return static_cast<BOOL>(CommonSend(this, UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const {
  return static_cast<UINT>(CommonSend(this, UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

// ---- CSliderCtrl ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetPos() const { return static_cast<int>(CommonSend(this, TBM_GETPOS)); }
void CSliderCtrl::SetPos(int nPos) { CommonSend(this, TBM_SETPOS, TRUE, nPos); }
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  CommonSend(this, TBM_SETRANGEMIN, FALSE, nMin);
  CommonSend(this, TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(CommonSend(this, TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(CommonSend(this, TBM_GETRANGEMAX)); }
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { CommonSend(this, TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { CommonSend(this, TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax); }
void CSliderCtrl::SetTicFreq(int nFreq) { CommonSend(this, TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
BOOL CSliderCtrl::SetTic(int nTic) { return static_cast<BOOL>(CommonSend(this, TBM_SETTIC, 0, nTic)); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { CommonSend(this, TBM_CLEARTICS, static_cast<WPARAM>(bRedraw)); }
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(CommonSend(this, TBM_GETNUMTICS)); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(CommonSend(this, TBM_SETPAGESIZE, 0, nSize)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(CommonSend(this, TBM_GETPAGESIZE)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(CommonSend(this, TBM_SETLINESIZE, 0, nSize)); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(CommonSend(this, TBM_GETLINESIZE)); }
void CSliderCtrl::SetSelection(int nMin, int nMax) {
  CommonSend(this, TBM_SETSELSTART, FALSE, nMin);
  CommonSend(this, TBM_SETSELEND, TRUE, nMax);
}
void CSliderCtrl::GetSelection(int& nMin, int& nMax) const {
  nMin = static_cast<int>(CommonSend(this, TBM_GETSELSTART));
  nMax = static_cast<int>(CommonSend(this, TBM_GETSELEND));
}
void CSliderCtrl::ClearSel(BOOL bRedraw) { CommonSend(this, TBM_CLEARSEL, static_cast<WPARAM>(bRedraw)); }
void CSliderCtrl::GetThumbRect(LPRECT lprc) const { CommonSend(this, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc)); }
void CSliderCtrl::GetChannelRect(LPRECT lprc) const { CommonSend(this, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc)); }

// ---- CDateTimeCtrl --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(DATETIMEPICK_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const {
  return static_cast<DWORD>(CommonSend(this, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const {
  SYSTEMTIME st{};
  const DWORD result = GetTime(&st);
  timeDest = result == GDT_VALID ? CTime(st) : CTime(static_cast<int64_t>(0));
  return result;
}
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew) {
  return static_cast<BOOL>(CommonSend(this, DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(pTimeNew)));
}
BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) {
  if (!pTimeNew) return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
  SYSTEMTIME st{};
  if (!pTimeNew->GetAsSystemTime(st)) return FALSE;
  return SetTime(&st);
}
BOOL CDateTimeCtrl::SetFormat(LPCSTR pstrFormat) {
  return static_cast<BOOL>(CommonSend(this, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(pstrFormat)));
}
BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange) {
  SYSTEMTIME range[2]{};
  WPARAM flags = 0;
  if (pMinRange) range[0] = *pMinRange, flags |= GDTR_MIN;
  if (pMaxRange) range[1] = *pMaxRange, flags |= GDTR_MAX;
  return static_cast<BOOL>(CommonSend(this, DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}
DWORD CDateTimeCtrl::GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const {
  SYSTEMTIME range[2]{};
  const DWORD flags = static_cast<DWORD>(CommonSend(this, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
  if (pMinRange) *pMinRange = range[0];
  if (pMaxRange) *pMaxRange = range[1];
  return flags;
}

// ---- CProgressCtrl --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange(short nLower, short nUpper) {
  CommonSend(this, PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
}
void CProgressCtrl::SetRange32(int nLower, int nUpper) { CommonSend(this, PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  PBRANGE range{};
  CommonSend(this, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  nLower = range.iLow;
  nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const { return static_cast<int>(CommonSend(this, PBM_GETPOS)); }
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(CommonSend(this, PBM_SETPOS, static_cast<WPARAM>(nPos))); }
int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(CommonSend(this, PBM_DELTAPOS, static_cast<WPARAM>(nPos))); }
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(CommonSend(this, PBM_SETSTEP, static_cast<WPARAM>(nStep))); }
int CProgressCtrl::StepIt() { return static_cast<int>(CommonSend(this, PBM_STEPIT)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) { return static_cast<COLORREF>(CommonSend(this, PBM_SETBARCOLOR, 0, clrBar)); }
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) { return static_cast<COLORREF>(CommonSend(this, PBM_SETBKCOLOR, 0, clrNew)); }

// ---- CRichEditCtrl --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(RICHEDIT_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
  return static_cast<COLORREF>(CommonSend(this, EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), cr));
}
DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask) { return static_cast<DWORD>(CommonSend(this, EM_SETEVENTMASK, 0, dwEventMask)); }
DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(CommonSend(this, EM_GETEVENTMASK)); }
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf) {
  cf.cbSize = sizeof(CHARFORMAT);
  return static_cast<BOOL>(CommonSend(this, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2& cf) {
  cf.cbSize = sizeof(CHARFORMAT2);
  return static_cast<BOOL>(CommonSend(this, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
  cf.cbSize = sizeof(CHARFORMAT);
  return static_cast<BOOL>(CommonSend(this, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2& cf) {
  cf.cbSize = sizeof(CHARFORMAT2);
  return static_cast<BOOL>(CommonSend(this, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const {
  cf.cbSize = sizeof(CHARFORMAT);
  return static_cast<DWORD>(CommonSend(this, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& cf) const {
  cf.cbSize = sizeof(CHARFORMAT2);
  return static_cast<DWORD>(CommonSend(this, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}
DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
  cf.cbSize = sizeof(CHARFORMAT);
  return static_cast<DWORD>(CommonSend(this, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}
void CRichEditCtrl::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo) {
  CommonSend(this, EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
  CHARRANGE cr{static_cast<LONG>(nStartChar), static_cast<LONG>(nEndChar)};
  SetSel(cr);
}
void CRichEditCtrl::SetSel(CHARRANGE& cr) { CommonSend(this, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
  CHARRANGE cr{};
  GetSel(cr);
  nStartChar = cr.cpMin;
  nEndChar = cr.cpMax;
}
void CRichEditCtrl::GetSel(CHARRANGE& cr) const { CommonSend(this, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
CString CRichEditCtrl::GetSelText() const {
  CHARRANGE cr{};
  GetSel(cr);
  CString text;
  char* buffer = text.GetBuffer(static_cast<int>(cr.cpMax - cr.cpMin) + 1);
  const int n = static_cast<int>(CommonSend(this, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer)));
  text.ReleaseBuffer(n);
  return text;
}
long CRichEditCtrl::GetTextLength() const { return static_cast<long>(CommonSend(this, WM_GETTEXTLENGTH)); }
long CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const {
  const int length = static_cast<int>(GetTextLength());
  const int last = nLast < 0 ? length : std::min(nLast, length);
  TEXTRANGE range{{nFirst, last}, refString.GetBuffer(std::max(0, last - nFirst) + 1)};
  const long n = static_cast<long>(CommonSend(this, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)));
  refString.ReleaseBuffer(static_cast<int>(n));
  return n;
}
int CRichEditCtrl::GetLineCount() const { return static_cast<int>(CommonSend(this, EM_GETLINECOUNT)); }
int CRichEditCtrl::GetFirstVisibleLine() const { return static_cast<int>(CommonSend(this, EM_GETFIRSTVISIBLELINE)); }
int CRichEditCtrl::LineIndex(int nLine) const { return static_cast<int>(CommonSend(this, EM_LINEINDEX, static_cast<WPARAM>(static_cast<INT_PTR>(nLine)))); }
int CRichEditCtrl::LineLength(int nLine) const {
  return static_cast<int>(CommonSend(this, EM_LINELENGTH, static_cast<WPARAM>(static_cast<INT_PTR>(nLine))));
}
long CRichEditCtrl::LineFromChar(long nIndex) const { return static_cast<long>(CommonSend(this, EM_EXLINEFROMCHAR, 0, nIndex)); }
void CRichEditCtrl::LineScroll(int nLines, int nChars) { CommonSend(this, EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }
long CRichEditCtrl::FindText(DWORD dwFlags, FINDTEXTEX* pFindText) const {
  return static_cast<long>(CommonSend(this, EM_FINDTEXTEX, dwFlags, reinterpret_cast<LPARAM>(pFindText)));
}
CPoint CRichEditCtrl::GetCharPos(long lChar) const {
  POINT p{};
  CommonSend(this, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), lChar);
  return CPoint(p);
}
int CRichEditCtrl::CharFromPos(CPoint pt) const {
  POINT p = pt;
  return static_cast<int>(CommonSend(this, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&p)));
}
BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(CommonSend(this, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }
void CRichEditCtrl::HideSelection(BOOL bHide, BOOL bPerm) { CommonSend(this, EM_HIDESELECTION, static_cast<WPARAM>(bHide), bPerm); }
void CRichEditCtrl::LimitText(long nChars) { CommonSend(this, EM_EXLIMITTEXT, 0, nChars); }
long CRichEditCtrl::GetLimitText() const { return static_cast<long>(CommonSend(this, EM_GETLIMITTEXT)); }
