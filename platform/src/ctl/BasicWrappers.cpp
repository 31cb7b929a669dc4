// CButton, CStatic, CEdit, CListBox and CComboBox: the class library's side of the standard
// control windows.
#include <cstring>

#include "ctl/OwnerDrawReflection.h"
#include "platform/Controls.h"
#include "platform/Image.h"

namespace {

LRESULT BasicSend(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessage(wnd->GetSafeHwnd(), message, wParam, lParam);
}


// An item's text as a CString: its length first (negative for no such item), then the text into a
// buffer of that length with room for an item that holds data in place of text.
template <class Wrapper>
void ReadItemText(const Wrapper& wrapper, int index, CString& out, int (Wrapper::*length)(int) const,
                  int (Wrapper::*text)(int, LPSTR) const) {
  const int n = (wrapper.*length)(index);
  if (n < 0) {
    out.Empty();
    return;
  }
  char* buffer = out.GetBuffer(n + static_cast<int>(sizeof(ULONG_PTR)));
  (wrapper.*text)(index, buffer);
  out.ReleaseBuffer(n);
}

}  // namespace

// ---- CButton ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}
int CButton::GetCheck() const { return static_cast<int>(BasicSend(this, BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { BasicSend(this, BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
UINT CButton::GetState() const { return static_cast<UINT>(BasicSend(this, BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { BasicSend(this, BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { BasicSend(this, BM_SETSTYLE, nStyle, bRedraw); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(BasicSend(this, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(BasicSend(this, BM_GETIMAGE, IMAGE_BITMAP)); }
HICON CButton::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(BasicSend(this, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(BasicSend(this, BM_GETIMAGE, IMAGE_ICON)); }
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (Platform::Ctl::TookOwnerDraw(this, message, lParam, pResult, &CButton::DrawItem)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CStatic --------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}
HICON CStatic::SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(BasicSend(this, STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(BasicSend(this, STM_GETICON)); }
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(BasicSend(this, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(BasicSend(this, STM_GETIMAGE, IMAGE_BITMAP)); }
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (Platform::Ctl::TookOwnerDraw(this, message, lParam, pResult, &CStatic::DrawItem)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CEdit ----------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}
DWORD CEdit::GetSel() const { return static_cast<DWORD>(BasicSend(this, EM_GETSEL)); }
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0, end = 0;
  BasicSend(this, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = static_cast<int>(start);
  nEndChar = static_cast<int>(end);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  BasicSend(this, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nStartChar)), nEndChar);
  if (!bNoScroll) BasicSend(this, EM_SCROLLCARET);
}
void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo) {
  BasicSend(this, EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}
void CEdit::LimitText(int nChars) { BasicSend(this, EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
void CEdit::SetLimitText(UINT nMax) { BasicSend(this, EM_LIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(BasicSend(this, EM_GETLIMITTEXT)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(BasicSend(this, EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { BasicSend(this, EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(BasicSend(this, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }
int CEdit::GetLineCount() const { return static_cast<int>(BasicSend(this, EM_GETLINECOUNT)); }
int CEdit::LineIndex(int nLine) const { return static_cast<int>(BasicSend(this, EM_LINEINDEX, static_cast<WPARAM>(static_cast<INT_PTR>(nLine)))); }
int CEdit::LineLength(int nLine) const { return static_cast<int>(BasicSend(this, EM_LINELENGTH, static_cast<WPARAM>(static_cast<INT_PTR>(nLine)))); }
int CEdit::LineFromChar(int nIndex) const {
  return static_cast<int>(BasicSend(this, EM_LINEFROMCHAR, static_cast<WPARAM>(static_cast<INT_PTR>(nIndex))));
}
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer) const {
  return static_cast<int>(BasicSend(this, EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
  if (!lpszBuffer || nMaxLength < static_cast<int>(sizeof(WORD))) return 0;
  const WORD size = static_cast<WORD>(nMaxLength);
  std::memcpy(lpszBuffer, &size, sizeof(size));
  return GetLine(nIndex, lpszBuffer);
}
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(BasicSend(this, EM_GETFIRSTVISIBLELINE)); }
void CEdit::LineScroll(int nLines, int nChars) { BasicSend(this, EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(BasicSend(this, EM_CANUNDO)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(BasicSend(this, EM_UNDO)); }
void CEdit::EmptyUndoBuffer() { BasicSend(this, EM_EMPTYUNDOBUFFER); }
void CEdit::SetPasswordChar(char ch) { BasicSend(this, EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
char CEdit::GetPasswordChar() const { return static_cast<char>(BasicSend(this, EM_GETPASSWORDCHAR)); }
void CEdit::SetMargins(UINT nLeft, UINT nRight) {
  BasicSend(this, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}
DWORD CEdit::GetMargins() const { return static_cast<DWORD>(BasicSend(this, EM_GETMARGINS)); }
CPoint CEdit::PosFromChar(UINT nChar) const {
  const LRESULT r = BasicSend(this, EM_POSFROMCHAR, nChar);
  return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
}
int CEdit::CharFromPos(CPoint pt) const {
  return static_cast<int>(BasicSend(this, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}
void CEdit::SetRect(LPCRECT lpRect) { BasicSend(this, EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
void CEdit::GetRect(LPRECT lpRect) const { BasicSend(this, EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
void CEdit::Clear() { BasicSend(this, WM_CLEAR); }
void CEdit::Copy() { BasicSend(this, WM_COPY); }
void CEdit::Cut() { BasicSend(this, WM_CUT); }
void CEdit::Paste() { BasicSend(this, WM_PASTE); }

// ---- CListBox -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const { return static_cast<int>(BasicSend(this, LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(BasicSend(this, LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(BasicSend(this, LB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nSelect)))); }
int CListBox::AddString(LPCSTR lpszItem) { return static_cast<int>(BasicSend(this, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem))); }
int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
  return static_cast<int>(BasicSend(this, LB_INSERTSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(nIndex)), reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(BasicSend(this, LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { BasicSend(this, LB_RESETCONTENT); }
int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
  return static_cast<int>(BasicSend(this, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
void CListBox::GetText(int nIndex, CString& rString) const {
  ReadItemText(*this, nIndex, rString, &CListBox::GetTextLen, &CListBox::GetText);
}
int CListBox::GetTextLen(int nIndex) const { return static_cast<int>(BasicSend(this, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const {
  return static_cast<int>(BasicSend(this, LB_FINDSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(nStartAfter)), reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
  return static_cast<int>(BasicSend(this, LB_FINDSTRINGEXACT, static_cast<WPARAM>(static_cast<INT_PTR>(nIndexStart)), reinterpret_cast<LPARAM>(lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
  return static_cast<int>(BasicSend(this, LB_SELECTSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(nStartAfter)), reinterpret_cast<LPARAM>(lpszItem)));
}
DWORD_PTR CListBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(BasicSend(this, LB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(BasicSend(this, LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CListBox::GetSel(int nIndex) const { return static_cast<int>(BasicSend(this, LB_GETSEL, static_cast<WPARAM>(nIndex))); }
int CListBox::SetSel(int nIndex, BOOL bSelect) { return static_cast<int>(BasicSend(this, LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex)); }
int CListBox::GetSelCount() const { return static_cast<int>(BasicSend(this, LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
  return static_cast<int>(BasicSend(this, LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}
int CListBox::GetTopIndex() const { return static_cast<int>(BasicSend(this, LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(BasicSend(this, LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
  return static_cast<int>(BasicSend(this, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
int CListBox::GetItemHeight(int nIndex) const { return static_cast<int>(BasicSend(this, LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  return static_cast<int>(BasicSend(this, LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}
int CListBox::GetCaretIndex() const { return static_cast<int>(BasicSend(this, LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
  return static_cast<int>(BasicSend(this, LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll));
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  const LRESULT r = BasicSend(this, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
  bOutside = HIWORD(r) != 0;
  return LOWORD(r);
}
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (Platform::Ctl::TookOwnerDraw(this, message, lParam, pResult, &CListBox::DrawItem, &CListBox::MeasureItem)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CComboBox ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CComboBox::GetCount() const { return static_cast<int>(BasicSend(this, CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(BasicSend(this, CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(BasicSend(this, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nSelect)))); }
int CComboBox::AddString(LPCSTR lpszString) { return static_cast<int>(BasicSend(this, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString))); }
int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
  return static_cast<int>(BasicSend(this, CB_INSERTSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(nIndex)), reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(BasicSend(this, CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { BasicSend(this, CB_RESETCONTENT); }
int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
  return static_cast<int>(BasicSend(this, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  ReadItemText(*this, nIndex, rString, &CComboBox::GetLBTextLen, &CComboBox::GetLBText);
}
int CComboBox::GetLBTextLen(int nIndex) const { return static_cast<int>(BasicSend(this, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex))); }
int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const {
  return static_cast<int>(BasicSend(this, CB_FINDSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(nStartAfter)), reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
  return static_cast<int>(BasicSend(this, CB_FINDSTRINGEXACT, static_cast<WPARAM>(static_cast<INT_PTR>(nIndexStart)), reinterpret_cast<LPARAM>(lpszFind)));
}
int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString) {
  return static_cast<int>(BasicSend(this, CB_SELECTSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(nStartAfter)), reinterpret_cast<LPARAM>(lpszString)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(BasicSend(this, CB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(BasicSend(this, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
void CComboBox::ShowDropDown(BOOL bShowIt) { BasicSend(this, CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(BasicSend(this, CB_GETDROPPEDSTATE)); }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const { BasicSend(this, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect)); }
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  return static_cast<int>(BasicSend(this, CB_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<INT_PTR>(nIndex)), cyItemHeight));
}
int CComboBox::GetItemHeight(int nIndex) const {
  return static_cast<int>(BasicSend(this, CB_GETITEMHEIGHT, static_cast<WPARAM>(static_cast<INT_PTR>(nIndex))));
}
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(BasicSend(this, CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(BasicSend(this, CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  return static_cast<BOOL>(BasicSend(this, CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}
int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(BasicSend(this, CB_SETDROPPEDWIDTH, nWidth)); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(BasicSend(this, CB_GETDROPPEDWIDTH)); }
int CComboBox::GetTopIndex() const { return static_cast<int>(BasicSend(this, CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int nIndex) { return static_cast<int>(BasicSend(this, CB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (Platform::Ctl::TookOwnerDraw(this, message, lParam, pResult, &CComboBox::DrawItem, &CComboBox::MeasureItem)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
