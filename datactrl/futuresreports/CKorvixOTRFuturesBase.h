// CKorvixOTRFuturesBase: what the futures account reports share over the paged list: the futures
// account entry, the list font, the fading message box, the palette colours of the family and the
// merge of one pushed record that scrolls only when the last row was in view. Each report brings
// its record list, its notices and its cells. UI thread; a child of its account report panel.
#pragma once

#include <cstdint>

#include "CKorvixOTRPageListCtrl.h"
#include "KorvixOTRGridMessages.h"
#include "OTRAccountEntryCalls.h"
#include "OTRFutureEntry.h"

class CKorvixFadeMessageDlg;

// How one cell is painted: its text, colours and alignment.
struct SFuturesCellStyle {
  CString text;
  COLORREF crText = 0;
  COLORREF crBack = 0;
  bool fillBack = false;
  bool underline = false;
  UINT format = 0;  // DT_LEFT, DT_CENTER or DT_RIGHT
  CString mark;     // the order-kind letter of the order-number cell
  bool markArea = false;  // the order-number cell keeps the width of "C " at its right for the letter
  int markFontLevel = 2;   // below 0: the letter is measured in the cell's own font
  bool nameFont = false;  // drawn in the name font, shrunk to fit
  int narrowFontLevel = 0;
  int cellFontLevel = -1;   // 0 or above: the cell is drawn in the grid's font of this level
  bool topAligned = false;  // the text (and its letter) at the top of the cell, not centred  // above 0: a text wider than the cell less 4 pixels takes this line-font level
  bool draw = true;       // false: the cell stays empty (no quote cell)
};

class CKorvixOTRFuturesBase : public CKorvixOTRPageListCtrl,
                              protected IOTRFutureEntryHost,
                              public COTRAccountEntryCalls<COTRFutureEntry> {
  DECLARE_DYNAMIC(CKorvixOTRFuturesBase)
 public:
  explicit CKorvixOTRFuturesBase(const SOTRFutureEntryRow& row);
  ~CKorvixOTRFuturesBase() override;


  void SetListFont(CFont* font) {
    if (font) m_pListFont = font;
  }
  void ShowMyMessage(const CString& text, UINT ms);
  // The last box text and time shown, and how many were shown.
  const CString& GetShownMessage() const { return m_strShownMessage; }
  UINT GetShownMessageTime() const { return m_nShownMessageTime; }
  int GetShownMessageCount() const { return m_nShownMessages; }
  bool HasMessageBox() const { return m_pMsgDlg != nullptr; }

  // Texts and painting of one cell, by list row and header column.
  void TakeColours();
  virtual CString CellText(int row, int column) const = 0;
  virtual SFuturesCellStyle CellStyle(int row, int column) const = 0;
  virtual int RowCount() const = 0;

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;

 protected:
  HWND EntryWindow() const override { return GetSafeHwnd(); }
  void EntryShowMessage(const CString& text, UINT ms) override { ShowMyMessage(text, ms); }

  void Repaint();
  void DestroyMessageBox();
  // Whether the header has laid out a first column of some size (the list's fonts follow it).
  bool FirstColumnLaidOut();
  // Item count from the list; the last row selected when asked and there are rows; repaint.
  void RefreshRows(bool selectLast);
  // After a pushed record was merged: the new count, the last row scrolled into view when it was
  // in view before (`before` the item count then), the visible rows redrawn.
  void ShowMergedRows(int before);
  int ColumnKind(int column) const { return static_cast<int>(GetSubItemOTRType(column)); }
  void InstallColumns(const std::deque<SColumn>& columns, int fontBaseHeader);
  // The bottom-edge separator of a drawn row (total rows), in the separator pen.
  void DrawSeparator(LPDRAWITEMSTRUCT draw);

  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()

  CFont* m_pListFont = nullptr;
  int m_nNameFontLevel = 48;
  CPen m_penSeparator;
  COLORREF m_crBack = 0;
  COLORREF m_crText = 0;
  COLORREF m_crEmphasis = 0;
  COLORREF m_crMarkBack = 0;
  COLORREF m_crNetwork = 0;
  CKorvixFadeMessageDlg* m_pMsgDlg = nullptr;
  CString m_strShownMessage;
  UINT m_nShownMessageTime = 0;
  int m_nShownMessages = 0;
};

// Palette and layout colours of the family.
COLORREF FuturesPaletteColor(uint32_t index);
COLORREF FuturesLayoutColor(uint32_t index);
CString FuturesTrimmed(CString text);
// "%.4f" with the trailing decimal zeros removed ("12.5", "100").
CString FuturesPriceText(double value);
// A quantity as the lists show it, empty for 0 when asked.
CString FuturesVolume(int value);
// "自打" for a channel keyed by the broker, "網路" otherwise; empty for an empty channel.
CString FuturesChannelText(const CString& channel);
// The order-kind letter: '2' "C", '3' "D", '4' "N", '5' "E", '6' "M".
CString FuturesOrderKindLetter(char kind);
