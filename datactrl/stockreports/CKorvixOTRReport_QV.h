// CKorvixOTRReport_QV: the broker edition's day of one stock account: orders with their unfilled
// shares, trades with prices and amounts, or both merged, each row ending in its stock's live price
// or change. The account entry is the shared report frame (its broker row: no boxes for the
// user's mistakes, the client's stored orders kept); pushed records show at once. UI thread; a
// child of its account report panel.
#pragma once

#include <memory>

#include "CKorvixOTRPageListCtrl.h"
#include "CSOList_QV.h"
#include "KorvixOTRProtocol.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRQuoteCellQV.h"
#include "OTRFrameReportList.h"

// The name other code gives this report's cells.
using SBrokerReportCell = SOTRReportCell;

class CKorvixOTRReport_QV : public COTRFrameReportList<CKorvixOTRPageListCtrl> {
  DECLARE_DYNAMIC(CKorvixOTRReport_QV)
 public:
  CKorvixOTRReport_QV();
  ~CKorvixOTRReport_QV() override;

  // ---- account entry ----
  void UpdateTotalInfo(WPARAM wParam) { m_entry.Notify(WM_KORVIX_OTR_TOTAL_INFO, wParam); }
  static bool ShowChannelType(char channel) { return channel == '1' || channel == '2' || channel == '3'; }

  // ---- views ----
  void CreateColumns(int dataType, int mode);
  void SetShowDiffPriceType(int type);
  int GetShowDiffPriceType() const { return m_nShowDiffPrice; }
  void ShowCommodityName(int on);
  int GetCommodityNameFlag() const { return m_nShowName; }
  int SetDataGroup(int group);
  int SetDataType(int type);
  int SetSortMethod(int method);
  int GetSortMethod() const { return m_list.getCurrentSortMenuPos(); }
  void SetALL(int group, int type, int sort);
  void SetScrType(int type);
  int GetScrType() const { return m_list.getCurrentScrTypePos(); }
  KorvixOTRProtocol::TCalTotal GetCalTotalData() const { return m_list.GetCalTotalData(); }
  int GetCurrentCalTypePos() const { return m_list.getCurrentCalTypePos(); }
  int SetCurrentCalTypePos();
  int SetPriorPercentPos() { return m_list.movePriorPercentPos(); }
  int GetCurrentPercentPos() const { return m_list.getCurrentPercentPos(); }
  void ClearData();

  // ---- rows ----
  int GetRowCount() const { return m_list.size(); }
  KorvixOTRProtocol::TStockOT GetRecNo(int row) const;
  CString CellText(int row, int column) const;
  SBrokerReportCell CellStyle(int row, int column) const;
  const COTRQuoteCellMapQV& QuoteCells() const { return m_quotes; }
  static CString GetORDERTYPE(char tradeType, char side);
  static CString GetNoteString(int number);

  // ---- quotes and selection ----
  void RegisterCommodity(const CString& symbol) { m_quotes.RegisterCommodity(this, symbol); }
  void UnRegisterCommodity() { m_quotes.UnRegisterCommodity(this); }
  void UpdateViewItem(const CString& symbol);
  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void SetSelectedItemByFirstIn() override {}
  // Rows redrawn by quote updates, for tests.
  int GetQuoteRepaintCount() const { return m_nQuoteRepaints; }

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  void FrameClearData() override { ClearData(); }
  void FrameDropQuotes() override { UnRegisterCommodity(); }
  int FrameSourceSize() const override { return m_list.srcSize(); }

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  void OnStockRecordsLoaded(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  void OnStockRecordPushed(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateStockOD();
  void UpdateWarnStockOD();
  void AfterViewChange(bool totals = true);

  CSOList_QV m_list;
  COTRQuoteCellMapQV m_quotes;
  CPen m_penSeparator;
  int m_nShowName = 1;
  int m_nShowDiffPrice = 0;
  int m_nMode = 2;
  int m_nFontHeight = 48;
  int m_nQuoteRepaints = 0;
};
