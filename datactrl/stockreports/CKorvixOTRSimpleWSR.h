// The tickers' simple notice lists: the newest few order and trade notices of the warning accounts,
// fitted to their window (at most ten rows, newest last). One skeleton, COTRSimpleNoticeList, and a
// row of differences per list: CKorvixOTRSimpleWSR (stock, futures and options; refreshed by the
// client's notices, bursts collected on timer 110301) and CKorvixOTRSimpleSBWSR (sub-brokerage;
// polls the store every second). They take no account, send no request and take no clicks. UI
// thread; the single child of a ticker display.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixOTRListCtrl.h"
#include "OTRNoticeStore.h"
#include "OTRReportList.h"

// What differs between the two simple lists.
struct SOTRSimpleListSpec {
  unsigned itemKinds;      // store item kinds taken
  bool takesNotices;       // registers for the client's notices and handles them
  bool fitsCellText;       // steps the font down until a text fits its cell
  bool styleRows;          // broker-edition whole-row colours when the style switch is on
  const char* const* columnKeys;  // the column set, in order
  const int* columnWidths;
  int columnCount;
  int ordersOnlyColumn;    // index of the column shown only while orders are displayed; -1 none
};

// How one cell of a simple list is painted.
struct SSimpleWSRCellStyle {
  CString text;
  COLORREF crText = 0;
  COLORREF crBack = 0;
  bool fillBack = false;
  UINT format = 0;
  CString kindMark;  // the order-number column's mark
};

class COTRSimpleNoticeList : public COTRReportList<CKorvixOTRListCtrl> {
  DECLARE_DYNAMIC(COTRSimpleNoticeList)
 public:
  explicit COTRSimpleNoticeList(const SOTRSimpleListSpec& spec);

  int SetDataType(int dataType);
  int GetDataType() const { return m_nDataType; }
  void CreateColumns(int dataType);
  int UpdateWarnStockOD();
  void CopyItemFromSrc();
  int AvoidFrequentlyHandleOTR();
  void ResetFieldWidth(int width);
  void ReSizeFieldWidthAndFont(int width, int height);
  void AutoAdjustDrawStringByFontSize(CDC* dc, const CString& text, CRect rect, UINT format);

  int GetShownCount() const { return static_cast<int>(m_shown.size()); }
  const SWarnStockRow& GetShownRow(int row) const { return m_shown[static_cast<size_t>(row)]; }
  int GetSourceCount() const { return static_cast<int>(m_source.size()); }
  int GetRowsFit() const { return m_nRowsFit; }
  CString CellText(int row, int column);
  SSimpleWSRCellStyle CellStyle(int row, int column);

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;

 protected:
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOTRConnectMsg(WPARAM wParam, LPARAM lParam);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  // The list base's own fitting after a size change is this list's: columns, font and rows.
  void ReSizeFieldWidthAndFont() override;
  CFont* CaptionFont(CDC& dc);
  int TimeLevelFitting(CDC* dc, const CString& text, int dot, int width);

  const SOTRSimpleListSpec& m_spec;
  int m_nRowFontLevel = 16;
  SOTRNoticeColours m_colours;
  int m_nLastItemCount = 0;
  int m_nStyle = 0;
  uint32_t m_nLastHandled = 0;
  std::vector<SWarnStockRow> m_shown;   // oldest first
  std::vector<SWarnStockRow> m_source;  // newest first, at most 11
  int m_nDataType = 1;
  int m_nOrderDisplay = 0;
  int m_nRowsFit = 1;
  int m_nAppliedFontHeight = 0;
  int m_nAppliedExtraHeight = -1;
  std::vector<int> m_columnWidths;  // of the installed column set, in characters
};

class CKorvixOTRSimpleWSR : public COTRSimpleNoticeList {
  DECLARE_DYNAMIC(CKorvixOTRSimpleWSR)
 public:
  CKorvixOTRSimpleWSR();
};

class CKorvixOTRSimpleSBWSR : public COTRSimpleNoticeList {
  DECLARE_DYNAMIC(CKorvixOTRSimpleSBWSR)
 public:
  CKorvixOTRSimpleSBWSR();
};
