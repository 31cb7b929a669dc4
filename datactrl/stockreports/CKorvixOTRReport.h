// CKorvixOTRReport: the day's orders and trades of one stock account as a paged owner-drawn list:
// plain order rows, plain trade rows, or each order beside its trades, for full-unit and odd-share
// trading, with total rows, the live price of every listed commodity and the fill state of every
// order. The account entry is the shared report frame; pushed fills are batched so that a burst
// repaints at most every 500 ms. UI thread; a child of its account report panel.
#pragma once

#include <cstdint>
#include <memory>

#include "CKorvixOTRPageListCtrl.h"
#include "CCalTotalData.h"
#include "KorvixOTRProtocol.h"
#include "OTRQuoteCells.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRFrameReportList.h"

class CSOList;

// The name other code gives this report's cells.
using SStockReportCellStyle = SOTRReportCell;

class CKorvixOTRReport : public COTRFrameReportList<CKorvixOTRPageListCtrl> {
  DECLARE_DYNAMIC(CKorvixOTRReport)
 public:
  static constexpr UINT_PTR kBatchTimer = 5566;

  CKorvixOTRReport();
  ~CKorvixOTRReport() override;

  // ---- account entry (the report frame) ----
  CString GetOTRDlgShowAcc() const { return m_entry.GetOTRDlgShowAcc(); }
  void ClearMacinfo() { m_entry.ClearMacinfo(); }
  void UpdateTotalInfo(WPARAM wParam) { m_entry.Notify(WM_KORVIX_OTR_TOTAL_INFO, wParam); }
  const COTRReportFrame& GetFrame() const { return m_entry; }

  // ---- views ----
  void CreateColumns(int dataType, int dataGroup);
  void SwitchScrType();
  int SetDataGroup(int group);
  int SetDataType(int type);
  int SetSortMethod(int method);
  void SetALL(int group, int type, int sort, int currency);
  void SetCurrencyType(int currency);
  void SetScrType(int type);
  void SetZeroScrType(int type);
  int GetScrType() const;
  int GetZeroScrType() const;
  void SetInsertSpaceMode(int mode);
  int GetInsertSpaceMode() const;
  KorvixOTRProtocol::TCalTotal GetCalTotalData() const;
  int SetPriorPercentPos();
  int GetCurrentPercentPos() const;
  int SetCurrentCalTypePos();
  int GetCurrentCalTypePos() const;
  void SetOrderScrType(int type) { m_nOrderScrType = type; }
  void SetTradeScrType(int type) { m_nTradeScrType = type; }
  int GetOrderScrType() const { return m_nOrderScrType; }
  int GetTradeScrType() const { return m_nTradeScrType; }
  void SetShowDiffRowColor(bool on) { m_bDiffRowColor = on; }
  bool GetShowDiffRowColor() const { return m_bDiffRowColor; }
  void ChangeRowColor();
  void ShowCommodityName(bool on);
  bool GetCommodityNameFlag() const { return m_bCommodityName; }
  void ClearData();
  void AddCal();

  // ---- rows ----
  int GetRowCount() const;
  KorvixOTRProtocol::TStockOT GetRecNo(int row) const;
  KorvixOTRProtocol::TStockCmbOT getCmbRecNo(int row) const;
  int GetIsSumRow(int row) const;
  bool IsCombinedView() const;
  CString CellText(int row, int column) const;
  SStockReportCellStyle CellStyle(int row, int column) const;
  CString GetExtraMsg() const;
  void ShowExtraOrderMsg();
  const COTRQuoteCellMap& QuoteCells() const { return m_quotes; }

  // ---- quote cells and selection ----
  void RegisterCommodity(const CString& symbol);
  void UnRegisterCommodity();
  void UpdateViewItem(const CString& symbol);
  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void SaveLastCommodity() override;
  void SetSelectedItemByFirstIn() override {}

  // ---- message boxes ----
  void ShowMyMessage(const CString& text, UINT ms);
  void ShowOTRQueryDlg();
  void ChangeOTRQueryDlg(const CString& text);
  void ShowOTRCountDlg(int count);

  // Repaints of the rows caused by pushed records (at once or by the batching timer).
  int GetPushRepaintCount() const { return m_nPushRepaints; }
  bool IsRefreshPending() const { return m_bRefreshPending; }
  // minutes × 100000 + seconds × 1000 + milliseconds of the local time.
  static int GetOTRTime();

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  static void DrawVolumeWithUnderLine(CDC* dc, CString text, int tail, CRect rect, UINT format, bool underline);
  void GetOrderTypeColor(const KorvixOTRProtocol::TStockOT& record, COLORREF& text, COLORREF& back) const;

 protected:

  void FrameClearData() override { ClearData(); }
  void FrameShowQueryBox() override { ShowOTRQueryDlg(); }
  void FrameChangeQueryBox(const CString& text) override { ChangeOTRQueryDlg(text); }
  void FrameDropQuotes() override { UnRegisterCommodity(); }
  int FrameSourceSize() const override;

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  void OnStockRecordsLoaded(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  void OnStockRecordPushed(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateStockOD();
  void UpdateWarnStockOD();
  void AfterViewChange();
  void RepaintPushedRows();
  bool PlainTotalRow(const KorvixOTRProtocol::TStockOT& r) const;
  CString QuantityText(const KorvixOTRProtocol::TStockOT& r, int quantity) const;

  std::unique_ptr<CSOList> m_pList;
  COTRQuoteCellMap m_quotes;
  CPen m_penSeparator;
  int m_nCurrencyType = 0;
  int m_nOrderScrType = 1;
  int m_nTradeScrType = 1;
  bool m_bCommodityName = true;
  bool m_bDiffRowColor = false;
  bool m_bRefreshPending = false;
  int m_nRefreshInterval = 500;
  int m_nLastRefresh = 0;
  int m_nFontHeight = 48;
  int m_nPushRepaints = 0;
};
