// CKorvixOTRFuturesBase: what the futures account reports share over the paged list: the futures
// account entry, the list font and how it follows the header, the fading message box, the palette
// colours of the family, the account notices every report answers alike, the merge of one pushed
// record that scrolls only when the last row was in view, and the selection change the two-leg
// reports follow. Each report brings its record list, its own notices and its cells. UI thread; a
// child of its account report panel.
#pragma once

#include <cstdint>

#include "CKorvixOTRPageListCtrl.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRAccountEntryCalls.h"
#include "OTRFutureEntry.h"

class CKorvixFadeMessageDlg;
struct SOTRLegInfo;
namespace KorvixOTRProtocol {
struct tdUPDATE_FLAG;
}

CString FuturesTrimmed(CString text);
// The commodity of a quote symbol, trimmed first.
uint32_t FuturesCommodityOf(const CString& symbol);

// How a report's cells follow the font of the header's first column when the list is sized.
struct SFuturesFontRule {
  bool onlyWhenLaidOut = false;  // the font is kept until the header has laid out its first column
  bool nameLevel = false;        // the name font takes the first column's font height as its level
};
inline constexpr SFuturesFontRule kFuturesFontAlways{false, false};
inline constexpr SFuturesFontRule kFuturesFontAlwaysWithName{false, true};
inline constexpr SFuturesFontRule kFuturesFontLaidOut{true, false};
inline constexpr SFuturesFontRule kFuturesFontLaidOutWithName{true, true};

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
  CKorvixOTRFuturesBase(const SOTRFutureEntryRow& row, SFuturesFontRule font);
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

  // Empties the rows and what the panel shows of them (also when the entry's account goes).
  virtual void ClearData() = 0;

  // Texts and painting of one cell, by list row and header column.
  void TakeColours();
  virtual CString CellText(int row, int column) const = 0;
  // A cell of a row the report has starts from its trimmed text, the list's colours and right
  // alignment, and StyleCell paints it the report's way; a row it does not have gives no style.
  SFuturesCellStyle CellStyle(int row, int column) const;
  virtual void StyleCell(int row, int column, SFuturesCellStyle& s) const = 0;
  virtual int RowCount() const = 0;

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;
  // A selection change, passed on to RowSelected / SelectionCleared.
  void OnLvnItemchanged(NMHDR* notify, LRESULT* result) override;

 protected:
  HWND EntryWindow() const override { return GetSafeHwnd(); }
  void EntryShowMessage(const CString& text, UINT ms) override { ShowMyMessage(text, ms); }
  void EntryClearData() override { ClearData(); }

  // A notice of the client this report answers in its own way (true), else the shared answer: the
  // customer's account information (26) and a merged answer of the report's own request (52).
  virtual bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG&, LPARAM) { return false; }
  // After the rows changed by a menu choice or a pushed record (the two-leg reports show the
  // selected row's legs again).
  virtual void RowsChanged() {}
  // The selection moved to a row (`item` the list's item) / left every row (the two-leg reports
  // show or empty the legs).
  virtual void RowSelected(int) {}
  virtual void SelectionCleared() {}

  void Repaint();
  void DestroyMessageBox();
  // After a menu choice: the rows again, the last selected, and RowsChanged.
  void ModeChanged() {
    RefreshRows(true);
    RowsChanged();
  }
  // After a stored answer was loaded: the rows, the last selected, and the message box closed.
  void ShowStoredRows() {
    RefreshRows(true);
    DestroyMessageBox();
  }
  // After the list was emptied: the customer's name and the panel's account information, no rows.
  void ShowClearedRows();
  // Merges the client's pushed record of `kind` through `add` and shows it (ShowMergedRows); only
  // a record of the report's account unless `anyAccount`. False when nothing was merged.
  template <class Record, class Add>
  bool MergePushedRecord(int kind, Add add, bool anyAccount = false) {
    Record record;
    if (!ReadPushedRecord(kind, &record, !anyAccount)) return false;
    if (!anyAccount && FuturesTrimmed(record.Account) != FuturesTrimmed(m_entry.Account())) return false;
    const int before = GetSafeHwnd() ? GetItemCount() : 0;
    add(record);
    ShowMergedRows(before);
    return true;
  }
  // The client's store of `kind` into `record` (none: only the checks); false without a client, or
  // without an account when `needAccount`.
  bool ReadPushedRecord(int kind, void* record, bool needAccount) const;
  // The panel's strip of the selected spread or combination: the legs were filled / are emptied.
  void LegsChanged() { m_entry.Notify(WM_KORVIX_OTR_PRODUCT_INFO, 0); }
  void ClearLegs(SOTRLegInfo (&legs)[2]);
  // The channel cell in the emphasis colour for the broker's own ("自打"), else the network colour.
  void ChannelStyle(SFuturesCellStyle& s) const { s.crText = s.text.Find("自") >= 0 ? m_crEmphasis : m_crNetwork; }
  // The currency cell, centred in the family's currency colour.
  static void CurrencyStyle(SFuturesCellStyle& s);
  // The order-number cell, left-aligned: a total row's centred label, else the number in its
  // colour with the order-kind mark beside it, underlined unless the order's text starts "K".
  static void OrderNumberStyle(SFuturesCellStyle& s, bool total, const CString& text186, char orderStatus);
  // The side cell of an order opening (`openClose` '0') or closing a position, on its own ground.
  static void OpenCloseStyle(SFuturesCellStyle& s, char openClose);
  // A total row's quantity colour, the emphasis colour when `emphasised`, else the colour of the
  // order's side.
  void SideTextStyle(SFuturesCellStyle& s, bool total, bool emphasised, char recKind, char openClose, char side) const;
  // The selected row when it is one of `rows`, else -1.
  int SelectedRowOf(int rows) const {
    const int row = GetDMCurrentSelectItemNo();
    return row >= 0 && row < rows ? row : -1;
  }
  // The commodity of the selected row's quote symbol, `symbolOf(row)`; 0xFFFFFFFF without a row.
  template <class SymbolOf>
  UINT SelectedCommodity(SymbolOf symbolOf) const {
    const int row = SelectedRowOf(RowCount());
    return row < 0 ? 0xFFFFFFFF : FuturesCommodityOf(symbolOf(row));
  }
  // The row whose symbol `matches(row)` the stored one selected (without a stored symbol, the first
  // row when there is one), then the stored symbol dropped.
  template <class Matches>
  void SelectStoredSymbolRow(const CString& wanted, Matches matches) {
    if (wanted.IsEmpty()) {
      if (RowCount() > 0) SetDMCurrentSelectItemNo(0);
      return;
    }
    for (int row = 0; row < RowCount(); ++row)
      if (matches(row)) {
        SetDMCurrentSelectItemNo(row);
        break;
      }
    SetSymbolFromLocalSetting(CString());
  }
  // The commodity kept as the last one looked at (nothing for an unknown one).
  static void SaveLastCommodityOf(uint32_t commodityId);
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
  // Draws a row of an order report, then the separator when `total(row)` holds and the mouse line.
  template <class Total>
  void DrawOrderRow(LPDRAWITEMSTRUCT draw, Total total) {
    CKorvixOTRPageListCtrl::DrawItem(draw);
    if (!draw) return;
    const int item = static_cast<int>(draw->itemID);
    if (total(GetDataRowIndex(item, 0))) DrawSeparator(draw);
    DrawMouseMoveLine(item);
  }

  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()

  SFuturesFontRule m_fontRule;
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
// "%.4f" with the trailing decimal zeros removed ("12.5", "100").
CString FuturesPriceText(double value);
// A quantity as the lists show it, empty for 0 when asked.
CString FuturesVolume(int value);
// "自打" for a channel keyed by the broker, "網路" otherwise; empty for an empty channel.
CString FuturesChannelText(const CString& channel);
// The currency of an order row as the lists show it: empty for Taiwan dollars and on trade rows.
CString FuturesCurrencyText(const CString& currency, char recKind);
// Whether a row closes a group with the separator under it: a total or a position row.
template <class Record>
bool FuturesClosesGroup(const Record& row) {
  return row.RecKind == 'Z' || row.RecKind == 'P';
}
// Whether a row opens an order: an order record, or another order number than the row above.
template <class Record>
bool FuturesOpensOrder(const Record& row, const Record& above) {
  return row.OrderNo != above.OrderNo || row.RecKind == 'O';
}
// The channel cell: FuturesChannelText when `shown` and the channel is not blank, else empty.
CString FuturesChannelCell(const CString& channel, bool shown);
// The order-kind letter: '2' "C", '3' "D", '4' "N", '5' "E", '6' "M".
CString FuturesOrderKindLetter(char kind);
