// CKorvixDeposeLeftListctrlQV: the broker edition's stock positions of one account: per stock the
// cash, margin and short inventory with the day's orders and trades of each (full display) or the
// opening and current inventory (simple display), in units with three decimals, next to the live
// price or the change. The account entry is the shared balance entry (its broker-position row).
// UI thread; a child of the broker-edition position panel, which shows its account and status.
#pragma once

#include <cstdint>

#include "CKorvixOTRPageListCtrl.h"
#include "CSBList_QV.h"
#include "KorvixOTRProtocol.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRBalanceReportList.h"
#include "OTRQuoteCellQV.h"

class CKorvixDeposeLeftListctrlQV : public COTRBalanceReportList<CKorvixOTRPageListCtrl> {
  DECLARE_DYNAMIC(CKorvixDeposeLeftListctrlQV)
 public:
  enum EnDisplayMode : int { eFullDisplay = 0, eSimpleDisplay = 1 };

  CKorvixDeposeLeftListctrlQV();
  ~CKorvixDeposeLeftListctrlQV() override;

  // ---- views ----
  void SetDisplayMode(int mode, int ask);
  void ChangeDisplayMode(int mode);
  int GetDisplayMode() const { return m_nDisplayMode; }
  void SetPriceFieldType();
  int GetPriceFieldType() const { return m_nPriceFieldType; }
  void ShowCommodityName(int on);
  int GetCommodityNameFlag() const { return m_nShowName; }
  void CreateColumns(int mode);

  // ---- account entry ----
  CString GetCustomerName() const { return m_entry.GetCurAcc(); }
  KorvixOTRProtocol::TSBCust GetCustomerInfo() const { return m_customer; }
  double GetSNG_CRLT() const { return m_list.GetSNG_CRLT(); }
  double GetSNG_DBLT() const { return m_list.GetSNG_DBLT(); }
  void SetSBType(CSBList_QV::TSBType type) { m_list.SetSBType(type); }
  CSBList_QV::TSBType GetSBType() const { return m_list.GetSBType(); }
  void UpdateKEEP_RATE(const CString&, double) {}
  int CheckAccountLength(const CString& text) override;
  void UpdateTotalInfo() { m_entry.NotifyInfo(0); }

  // ---- rows ----
  int GetRowCount() const override { return m_list.Size(); }
  KorvixOTRProtocol::TSBL_Data_QV GetRecNo(int row) const;
  CString CellText(int row, int column) const override;
  SOTRReportCell CellStyle(int row, int column) const override;
  const COTRQuoteCellMapQV& QuoteCells() const { return m_quotes; }

  // ---- quotes and selection ----
  void RegisterCommodity(const CString& symbol) override { m_quotes.RegisterCommodity(this, symbol); }
  void UnRegisterCommodity() override { m_quotes.UnRegisterCommodity(this); }
  void UpdateViewItem(const CString& symbol);
  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void DrawTextWithUnderLine(CDC* dc, const CString& text, CRect rect, UINT format);

 protected:
  void EntryAskRows() override { ChangeDisplayMode(m_nDisplayMode); }
  int EntryRowCount() const override { return m_list.Size(); }
  void OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  void ClearData() override;
  void DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) override;

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadRows();
  void OnPushedRecord();
  void RedrawPage();
  void DrawTwoLineCell(CDC* dc, const CRect& cell, const KorvixOTRProtocol::TSBL_Data_QV& row, int kind);
  void AdjustStockNameByFontSize_QV(CDC* dc, const CString& text, const CRect& rect);

  CSBList_QV m_list;
  COTRQuoteCellMapQV m_quotes;
  int m_nDisplayMode = eFullDisplay;
  int m_nPriceFieldType = 1;
  int m_nListFontHeight = 12;
  KorvixOTRProtocol::TSBCust m_customer;
  int m_nShowName = 1;
};
