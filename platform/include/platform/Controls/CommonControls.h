// The common controls as the class library's objects: tree, tab, tool tip, spin (up-down),
// slider (track bar), date and time picker, progress bar and rich edit. Each sends the control's
// messages to its window; the behaviour lives in the window class, so a control made from a
// dialog template and subclassed behaves the same. UI thread of the window; the object belongs to
// whoever declared it.
#pragma once

#include <memory>

#include "platform/CommCtrl.h"
#include "platform/Wnd.h"

class CImageList;
class CTime;
class CEdit;

// A tree of items ("SysTreeView32") expanded, selected and renamed by the user; TVN_ notices to the
// parent. UI thread; owned by its declarer; ends with its window (its items with it).
class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  CTreeCtrl();
  ~CTreeCtrl() override;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct);
  HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                       LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
  BOOL DeleteItem(HTREEITEM hItem);
  BOOL DeleteAllItems();
  BOOL Expand(HTREEITEM hItem, UINT nCode);
  UINT GetCount() const;
  UINT GetIndent() const;
  void SetIndent(UINT nIndent);
  CImageList* GetImageList(int nImageList) const;
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
  HTREEITEM GetChildItem(HTREEITEM hItem) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetParentItem(HTREEITEM hItem) const;
  HTREEITEM GetFirstVisibleItem() const;
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
  HTREEITEM GetSelectedItem() const;
  HTREEITEM GetDropHilightItem() const;
  HTREEITEM GetRootItem() const;
  BOOL ItemHasChildren(HTREEITEM hItem) const;
  BOOL Select(HTREEITEM hItem, UINT nCode);
  BOOL SelectItem(HTREEITEM hItem);
  BOOL SelectDropTarget(HTREEITEM hItem);
  BOOL SelectSetFirstVisible(HTREEITEM hItem);
  BOOL GetItem(TVITEM* pItem) const;
  BOOL SetItem(TVITEM* pItem);
  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCSTR lpszItem);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
  // The in-place label editor: the permanent object when subclassed, else one kept here.
  CEdit* EditLabel(HTREEITEM hItem);
  CEdit* GetEditControl() const;
  BOOL EndEditLabelNow(BOOL bCancel);
  UINT GetVisibleCount() const;
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;
  BOOL SortChildren(HTREEITEM hItem);
  BOOL EnsureVisible(HTREEITEM hItem);
  SHORT SetItemHeight(SHORT cyHeight);
  SHORT GetItemHeight() const;
  COLORREF SetBkColor(COLORREF clr);
  COLORREF GetBkColor() const;
  COLORREF SetTextColor(COLORREF clr);
  COLORREF GetTextColor() const;

 private:
  mutable std::unique_ptr<CEdit> edit_;
  CEdit* EditObject(HWND edit) const;
};

// A row of tabs ("SysTabControl32"); TCN_SELCHANGING / TCN_SELCHANGE when the user picks another.
// UI thread; owned by its declarer; ends with its window.
class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  CTabCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  int GetItemCount() const;
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
  LONG InsertItem(int nItem, LPCSTR lpszItem);
  LONG InsertItem(int nItem, LPCSTR lpszItem, int nImage);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  BOOL GetItemRect(int nItem, LPRECT lpRect) const;
  int GetCurSel() const;
  int SetCurSel(int nItem);
  int GetCurFocus() const;
  void SetCurFocus(int nItem);
  int HitTest(TCHITTESTINFO* pHitTestInfo) const;
  void AdjustRect(BOOL bLarger, LPRECT lpRect);
  CSize SetItemSize(CSize size);
  int SetMinTabWidth(int cx);
  void SetPadding(CSize size);
  int GetRowCount() const;
  // Tabs that do not fit scroll by whole tabs; TRUE when they moved.
  BOOL ScrollTabs(BOOL toRight);
  // TRUE while tabs reach beyond the right edge (or are scrolled); arrowArea (may be null) gets the
  // client area of the scroll arrows, empty when there are none.
  BOOL GetTabsBeyondEdge(LPRECT arrowArea) const;
  CImageList* GetImageList() const;
  CImageList* SetImageList(CImageList* pImageList);
  // Owner-drawn tabs (TCS_OWNERDRAWFIXED) arrive here from the parent's WM_DRAWITEM.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A tool tip pop-up ("tooltips_class32") over tools of other windows. UI thread; owned by its declarer;
// ends with its window (the tools' windows are let go).
class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  CToolTipCtrl() = default;
  // A pop-up owned by pParentWnd (its top-level window), hidden until a tool's tip shows.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  using CWnd::Create;
  BOOL AddTool(CWnd* pWnd, LPCSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
  void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  BOOL GetToolInfo(TOOLINFO* lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  void SetToolInfo(TOOLINFO* lpToolInfo);
  int GetToolCount() const;
  void Activate(BOOL bActivate);
  void RelayEvent(LPMSG lpMsg);
  void SetDelayTime(UINT nDelay);
  void SetDelayTime(DWORD dwDuration, int iTime);
  int GetDelayTime(DWORD dwDuration) const;
  int SetMaxTipWidth(int iWidth);
  void SetTipBkColor(COLORREF clr);
  void SetTipTextColor(COLORREF clr);
  void Pop();
  void Popup();
  void Update();
};

// Up and down arrows ("msctls_updown32") stepping a number, shown in a buddy window; UDN_DELTAPOS first.
// UI thread; owned by its declarer; ends with its window.
class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  CSpinButtonCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  DWORD GetRange() const;
  void GetRange(int& lower, int& upper) const;
  void GetRange32(int& lower, int& upper) const;
  int SetPos(int nPos);
  int GetPos() const;
  int SetPos32(int nPos);
  int GetPos32(LPBOOL lpbError = nullptr) const;
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  int SetBase(int nBase);
  UINT GetBase() const;
  BOOL SetAccel(int nAccel, UDACCEL* pAccel);
  UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
};

// A slider ("msctls_trackbar32") whose thumb moves itself and tells the parent with the TB_ scroll codes.
// UI thread; owned by its declarer; ends with its window.
class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)
 public:
  CSliderCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  int GetPos() const;
  void SetPos(int nPos);
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void GetRange(int& nMin, int& nMax) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
  void SetTicFreq(int nFreq);
  BOOL SetTic(int nTic);
  void ClearTics(BOOL bRedraw = FALSE);
  UINT GetNumTics() const;
  int SetPageSize(int nSize);
  int GetPageSize() const;
  int SetLineSize(int nSize);
  int GetLineSize() const;
  void SetSelection(int nMin, int nMax);
  void GetSelection(int& nMin, int& nMax) const;
  void ClearSel(BOOL bRedraw = FALSE);
  void GetThumbRect(LPRECT lprc) const;
  void GetChannelRect(LPRECT lprc) const;
};

// A date or time field ("SysDateTimePick32") edited field by field; DTN_DATETIMECHANGE on each change.
// UI thread; owned by its declarer; ends with its window.
class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)
 public:
  CDateTimeCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  // GDT_VALID with the value, GDT_NONE when the check box is off.
  DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
  DWORD GetTime(CTime& timeDest) const;
  BOOL SetTime(const SYSTEMTIME* pTimeNew = nullptr);
  BOOL SetTime(const CTime* pTimeNew);
  BOOL SetFormat(LPCSTR pstrFormat);
  BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
  DWORD GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const;
};

// A progress bar ("msctls_progress32"). UI thread; owned by its declarer; ends with its window.
class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  CProgressCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  int GetPos() const;
  int SetPos(int nPos);
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int StepIt();
  COLORREF SetBarColor(COLORREF clrBar);
  COLORREF SetBkColor(COLORREF clrNew);
};

// Formatted, mostly read-only text with links ("RichEdit20A"); EN_LINK and EN_MSGFILTER when asked for.
// UI thread; owned by its declarer; ends with its window.
class CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)
 public:
  CRichEditCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
  DWORD SetEventMask(DWORD dwEventMask);
  DWORD GetEventMask() const;
  BOOL SetSelectionCharFormat(CHARFORMAT& cf);
  BOOL SetSelectionCharFormat(CHARFORMAT2& cf);
  BOOL SetDefaultCharFormat(CHARFORMAT& cf);
  BOOL SetDefaultCharFormat(CHARFORMAT2& cf);
  DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
  DWORD GetSelectionCharFormat(CHARFORMAT2& cf) const;
  DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
  void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
  void SetSel(long nStartChar, long nEndChar);
  void SetSel(CHARRANGE& cr);
  void GetSel(long& nStartChar, long& nEndChar) const;
  void GetSel(CHARRANGE& cr) const;
  CString GetSelText() const;
  long GetTextLength() const;
  long GetTextRange(int nFirst, int nLast, CString& refString) const;
  int GetLineCount() const;
  int GetFirstVisibleLine() const;
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  long LineFromChar(long nIndex) const;
  void LineScroll(int nLines, int nChars = 0);
  long FindText(DWORD dwFlags, FINDTEXTEX* pFindText) const;
  CPoint GetCharPos(long lChar) const;
  int CharFromPos(CPoint pt) const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void HideSelection(BOOL bHide, BOOL bPerm);
  void LimitText(long nChars = 0);
  long GetLimitText() const;
};

// The rich edit classes need no loading here; kept for the callers that ask.
inline BOOL AfxInitRichEdit() { return TRUE; }
inline BOOL AfxInitRichEdit2() { return TRUE; }
