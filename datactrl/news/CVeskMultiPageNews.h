// CVeskMultiPageNews: the paged headline ticker of one news source, a box of the main frame's
// extra-information strip: one page of one-line rows (source mark, time, title) that follows new
// items, pages on request and asks the strip to open the news panel when a mark is clicked. It
// keeps only item numbers and reads the items from the data library's message store. The three
// source boxes are rows of one table. UI thread; a child of the strip.
#pragma once

#include <deque>

#include "CKorvixControlWnd.h"
#include "platform/CString.h"

class CLineFont;

class CVeskMultiPageNews : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CVeskMultiPageNews)
 public:
  static const UINT KORVIX_GOTONEWSPANEL = 1123;
  static const UINT ID_TIMER_GETALLNEWS = 123;
  static const UINT ID_TIMER_REREGISTER = 456;

  // One source box: its stream, mark, window text, odd-row colour and even-row palette entry.
  struct STickerKind {
    int market;
    const char* tip;
    const char* windowText;
    COLORREF oddColor;
    uint32_t evenPaletteEntry;
  };
  static const STickerKind kFinance;
  static const STickerKind kHongKong;
  static const STickerKind kRealTime;

  struct SPageRow {
    CRect rect;
    CString title;
    int titleLength = 0;
    int serial = 0;
    int time = 0;
  };

  CVeskMultiPageNews();
  ~CVeskMultiPageNews() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  void SetNewsType(int market, int type);
  void SetNewsTip(const CString& tip) { m_strTip = tip; }
  void SetBkColor(COLORREF color);
  void SetTextColor(COLORREF odd, COLORREF even);
  CFont* GetFont() { return m_pFont; }
  int GetCurFontWidth() const { return m_nCharWidth; }
  int GetCurFontHeight() const { return m_nRowHeight; }
  int GetCurSelIndex() const { return m_nSelected; }
  void SetCurSelIndex(int row);
  int GetCurSelMsgNo() const;
  int SetCurSelMsgNo(int serial);
  void MoveDownItem();
  void MoveUpItem();
  void MoveHomeItem();
  void MoveEndItem();
  void MoveToNextPage();
  void MoveToPrevPage();
  void MoveToHomePage();
  void MoveToEndPage();
  int MovePageToMsgNo(uint32_t item, int row);
  void GetCurPageFrontTail(uint32_t& front, uint32_t& tail) const;
  int IsMsgNoExist(uint32_t item) const;
  int GetMsgContent(uint32_t item, CString& content) const;
  void RegisterNews();
  void UnRegisterNews();

  int GetFront() const { return m_nFront; }
  int GetTail() const { return m_nTail; }
  int IsLastRowCut() const { return m_bLastRowCut; }
  const std::deque<SPageRow>& GetPageRows() const { return m_rows; }
  const std::deque<uint32_t>& GetItems() const { return m_items; }
  // The pixel height of the item's row (its title drawn on one line, plus 2).
  int GetRowHeight(uint32_t item);

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  void OnNcPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  LRESULT OnVeskMsgIn(WPARAM wParam, LPARAM lParam);
  LRESULT OnVeskSysEventIn(WPARAM wParam, LPARAM lParam);
  LRESULT OnRegister(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void ApplyKind(const STickerKind& kind);
  void ReSizeFontWidth();
  void CalcShowFullNewsPos(int height);
  int CalcFrontPos();
  int CalcTailPos();
  bool IsValid(int index) const { return index >= 0 && index < static_cast<int>(m_items.size()); }
  void GetTypeMsg();
  void ReCalcLayOut();
  void DrawItem(int row, CDC& dc);
  void NotifyItemChanged() { NotifyParent(0); }
  void NotifyItemActived() { NotifyParent(1); }
  void NotifyRangeChanged() { NotifyParent(2); }

 private:
  void NotifyParent(int code);
  void EndPaging();
  int ClientHeight() const;
  int ClientWidth() const;
  // The last row that fits when rows are laid from `from` by `step` (-1 when none); sets whether
  // the last row is cut.
  int LastFittingRow(int from, int step);

  CLineFont* m_pLineFont = nullptr;
  COLORREF m_crBackground;
  COLORREF m_crOdd;
  COLORREF m_crEven;
  COLORREF m_crLink;
  COLORREF m_crBorder;
  int m_nMarket = 3;
  int m_nType = 2;
  CString m_strTip;
  std::deque<uint32_t> m_items;
  std::deque<SPageRow> m_rows;
  int m_bLastRowCut = 0;
  int m_bRegistered = 0;
  int m_bFirstLayoutNotified = 0;
  int m_nRowHeight = 18;
  int m_nCharWidth = 18;
  int m_nFront = 0;
  int m_nTail = 0;
  int m_nSelected = 0;
  int m_nHover = -1;
  CFont* m_pFont = nullptr;
};

// The finance, Hong Kong and real-time news boxes of the strip.
#define KORVIX_NEWS_SOURCE_BOX(Class)    \
  class Class : public CVeskMultiPageNews { \
    DECLARE_DYNCREATE(Class)                \
   protected:                               \
    int OnCreate(LPCREATESTRUCT create);    \
    DECLARE_MESSAGE_MAP()                   \
  };
KORVIX_NEWS_SOURCE_BOX(CKorvixAltENews_Fin)
KORVIX_NEWS_SOURCE_BOX(CKorvixAltENews_HK)
KORVIX_NEWS_SOURCE_BOX(CKorvixAltENews_Real)
#undef KORVIX_NEWS_SOURCE_BOX
