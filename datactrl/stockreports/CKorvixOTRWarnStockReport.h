// CKorvixOTRWarnStockReport: the day's order and trade notices of the warning accounts of one data
// kind (stock, futures, options, sub-brokerage) and one data type (trades, orders, both), read from
// the report client's notice store. It takes no account and asks the host for nothing; it rebuilds
// when the store's count changed, collects bursts of notices on timer 110301 and tells its panel
// how many rows it shows (WM_KORVIX_OTR_NOTICE_COUNT). UI thread; a child of the notice panel.
#pragma once

#include <vector>

#include "CKorvixOTRPageListCtrl.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRNoticeStore.h"
#include "OTRReportList.h"

// How one cell of the notice list is painted.
struct SWarnStockCellStyle {
  CString text;
  COLORREF crText = 0;
  COLORREF crBack = 0;
  bool fillBack = false;
  bool rowFont = false;  // the line font of the row font height; else the list font
  bool fit = false;
  UINT format = 0;  // DT_LEFT, DT_CENTER or DT_RIGHT
  CString kindMark;  // the account column's mark, drawn left of the account
};

class CKorvixOTRWarnStockReport : public COTRReportList<CKorvixOTRPageListCtrl> {
  DECLARE_DYNAMIC(CKorvixOTRWarnStockReport)
 public:
  CKorvixOTRWarnStockReport();

  void SetDataType(int dataKind, int dataType, int narrow);
  void CreateColumns(int dataKind, int dataType);
  void CreateColumns_Stock(int dataKind, int dataType, std::deque<SColumn>& columns);
  void CreateColumns_SBStock(int dataKind, int dataType, std::deque<SColumn>& columns);
  void CreateColumns_TAIMEX(int dataKind, int dataType, std::deque<SColumn>& columns);
  int GetDataKind() const { return m_nDataKind; }
  int GetDataType() const { return m_nDataType; }
  int UpdateWarnStockOD();
  void NotifyRecordChange(int count);
  int AvoidFrequentlyHandleOTR();
  // Dispatches every message waiting in the thread's queue; nothing of the list calls it.
  void ProcessMesage();

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  const SWarnStockRow& GetRow(int row) const { return m_rows[static_cast<size_t>(row)]; }
  CString CellText(int row, int column);
  SWarnStockCellStyle CellStyle(int row, int column);

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;

 protected:
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOTRConnectMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void ChooseFontBaseColumn();
  void EmptyShownRows();

  SOTRNoticeColours m_colours;
  int m_nLastItemCount = 0;
  CKorvixOTRBank::OD_Item m_lastItemRead{};  // the newest store item the rows were read up to
  uint32_t m_nLastHandled = 0;
  std::vector<SWarnStockRow> m_rows;
  int m_nDataType = 0;
  int m_nDataKind = 0;
  int m_nNarrow = 0;
  int m_nRowFontHeight = 48;
};
