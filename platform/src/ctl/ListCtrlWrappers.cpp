// CHeaderCtrl and CListCtrl: the class library's side of the header and list view windows.
#include <cstring>

#include "ctl/ImageListMessages.h"
#include "ctl/OwnerDrawReflection.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Image.h"

namespace {

// Owner-draw messages a parent offers back to the control they concern.
bool ListWrapperDrawNotice(UINT message) { return message == WM_DRAWITEM || message == WM_MEASUREITEM; }

}  // namespace

// ---- CHeaderCtrl ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CHeaderCtrl::GetItemCount() const { return static_cast<int>(::SendMessage(m_hWnd, HDM_GETITEMCOUNT, 0, 0)); }
int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi) {
  return static_cast<int>(::SendMessage(m_hWnd, HDM_INSERTITEMA, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(phdi)));
}
BOOL CHeaderCtrl::DeleteItem(int nPos) { return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_DELETEITEM, static_cast<WPARAM>(nPos), 0)); }
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const {
  return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_GETITEMA, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_SETITEMA, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}
BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)));
}
int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) {
  return static_cast<int>(::SendMessage(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
int CHeaderCtrl::OrderToIndex(int nOrder) const {
  return static_cast<int>(::SendMessage(m_hWnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder), 0));
}
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) {
  if (iCount < 0) iCount = GetItemCount();
  return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_GETORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}
BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_SETORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
  return Platform::Ctl::SwapImageList(m_hWnd, HDM_SETIMAGELIST, 0, pImageList);
}
CImageList* CHeaderCtrl::GetImageList() const {
  return Platform::Ctl::ImageListAnswer(m_hWnd, HDM_GETIMAGELIST);
}
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (Platform::Ctl::TookOwnerDraw(this, message, lParam, pResult, &CHeaderCtrl::DrawItem)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CListCtrl ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() {
  if (header_) header_->m_hWnd = nullptr;  // never attached: only a name for the handle
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
  SetExtendedStyle(dwExStyle);
  return TRUE;
}

COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(::SendMessage(m_hWnd, LVM_GETBKCOLOR, 0, 0)); }
BOOL CListCtrl::SetBkColor(COLORREF cr) { return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETBKCOLOR, 0, cr)); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(::SendMessage(m_hWnd, LVM_GETTEXTCOLOR, 0, 0)); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETTEXTCOLOR, 0, cr)); }
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(::SendMessage(m_hWnd, LVM_GETTEXTBKCOLOR, 0, 0)); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETTEXTBKCOLOR, 0, cr)); }
CImageList* CListCtrl::GetImageList(int nImageList) const {
  return Platform::Ctl::ImageListAnswer(m_hWnd, LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList));
}
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  return Platform::Ctl::SwapImageList(m_hWnd, LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), pImageList);
}

int CListCtrl::GetItemCount() const { return static_cast<int>(::SendMessage(m_hWnd, LVM_GETITEMCOUNT, 0, 0)); }
void CListCtrl::SetItemCount(int nItems) { ::SendMessage(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems), 0); }
BOOL CListCtrl::SetItemCountEx(int iCount, DWORD dwFlags) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(iCount), dwFlags));
}
BOOL CListCtrl::GetItem(LVITEM* pItem) const {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CListCtrl::SetItem(const LVITEM* pItem) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  LVITEM item{nMask, nItem, nSubItem, nState, nStateMask, const_cast<LPSTR>(lpszItem), 0, nImage, lParam, 0};
  return SetItem(&item);
}
int CListCtrl::InsertItem(const LVITEM* pItem) {
  return static_cast<int>(::SendMessage(m_hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
}
int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
  return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}
int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEM item{nMask, nItem, 0, nState, nStateMask, const_cast<LPSTR>(lpszItem), 0, nImage, lParam, 0};
  return InsertItem(&item);
}
BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(nItem), 0)); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_DELETEALLITEMS, 0, 0)); }
int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  return static_cast<int>(::SendMessage(m_hWnd, LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  char buffer[1024] = {};
  GetItemText(nItem, nSubItem, buffer, static_cast<int>(sizeof(buffer)));
  return CString(buffer);
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPSTR>(lpszText);
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return static_cast<UINT>(::SendMessage(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM item{};
  item.state = nState;
  item.stateMask = nMask;
  return SetItemState(nItem, &item);
}
BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(static_cast<INT_PTR>(nItem)),
                                         reinterpret_cast<LPARAM>(pItem)));
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  return static_cast<int>(::SendMessage(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(static_cast<INT_PTR>(nItem)), nFlags));
}
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int current = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  const int next = GetNextItem(current, LVNI_SELECTED);
  pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
  return current;
}
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(::SendMessage(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0)); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(::SendMessage(m_hWnd, LVM_GETSELECTIONMARK, 0, 0)); }
int CListCtrl::SetSelectionMark(int iIndex) { return static_cast<int>(::SendMessage(m_hWnd, LVM_SETSELECTIONMARK, 0, iIndex)); }
int CListCtrl::GetHotItem() const { return static_cast<int>(::SendMessage(m_hWnd, LVM_GETHOTITEM, 0, 0)); }
int CListCtrl::SetHotItem(int iIndex) { return static_cast<int>(::SendMessage(m_hWnd, LVM_SETHOTITEM, static_cast<WPARAM>(iIndex), 0)); }

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (!lpRect) return FALSE;
  lpRect->left = static_cast<LONG>(nCode);
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
  RECT r{nArea, iSubItem, 0, 0};
  const BOOL ok = static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&r)));
  if (ok) ref = r;
  return ok;
}
int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
  return static_cast<int>(::SendMessage(m_hWnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info{};
  info.pt = pt;
  const int i = HitTest(&info);
  if (pFlags) *pFlags = info.flags;
  return i;
}
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) {
  return static_cast<int>(::SendMessage(m_hWnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}
BOOL CListCtrl::Scroll(CSize size) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SCROLL, static_cast<WPARAM>(static_cast<INT_PTR>(size.cx)), size.cy));
}
BOOL CListCtrl::RedrawItems(int nFirst, int nLast) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
}
BOOL CListCtrl::Update(int nItem) { return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_UPDATE, static_cast<WPARAM>(nItem), 0)); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(::SendMessage(m_hWnd, LVM_GETTOPINDEX, 0, 0)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(::SendMessage(m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0)); }
BOOL CListCtrl::GetViewRect(LPRECT lpRect) const {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(lpRect)));
}
int CListCtrl::GetStringWidth(LPCSTR lpsz) const {
  if (!lpsz) return 0;
  HDC dc = ::GetDC(m_hWnd);
  HFONT font = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
  HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  ::GetTextExtentPoint32(dc, lpsz, static_cast<int>(std::strlen(lpsz)), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  return size.cx;
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
  return static_cast<int>(::SendMessage(m_hWnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}
int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.fmt = nFormat;
  column.pszText = const_cast<LPSTR>(lpszColumnHeading);
  if (nWidth != -1) column.mask |= LVCF_WIDTH, column.cx = nWidth;
  if (nSubItem != -1) column.mask |= LVCF_SUBITEM, column.iSubItem = nSubItem;
  return InsertColumn(nCol, &column);
}
BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(nCol), 0)); }
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETCOLUMNA, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETCOLUMNA, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}
int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(::SendMessage(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol), 0)); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  HWND header = reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0));
  if (!header) return nullptr;
  if (CWnd* permanent = CWnd::FromHandlePermanent(header))
    if (auto* h = DYNAMIC_DOWNCAST(CHeaderCtrl, permanent)) return h;
  if (!header_) header_ = std::make_unique<CHeaderCtrl>();
  header_->m_hWnd = header;
  return header_.get();
}
BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const {
  if (iCount < 0) {
    HWND header = reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0));
    iCount = static_cast<int>(::SendMessage(header, HDM_GETITEMCOUNT, 0, 0));
  }
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}
BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(::SendMessage(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)); }
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  return static_cast<DWORD>(::SendMessage(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (ListWrapperDrawNotice(message)) {
    if (message == WM_DRAWITEM) {
      auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
      if (dis->CtlType != ODT_LISTVIEW) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
      DrawItem(dis);
    }
    if (pResult) *pResult = TRUE;
    return message == WM_DRAWITEM ? TRUE : CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
