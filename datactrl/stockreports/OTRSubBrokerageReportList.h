// COTRSubBrokerageReportList: what the two sub-brokerage reports (the holdings and the day's
// orders) share over the balance report skeleton: the paged list of their records, the live price
// of each record's symbol with the rows of a symbol repainted as its quote changes, the layout
// colours and the cell font taken from the header. `Report` names the records' quote symbol
// (`Report::QuoteSymbol`). UI thread.
#pragma once

#include "CKorvixOTRPageListCtrl.h"
#include "CVeskPalette.h"
#include "OTRBalanceReportList.h"
#include "OTRQuoteCells.h"

template <class Report, class Rows, class Record>
class COTRSubBrokerageReportList : public COTRBalanceReportList<CKorvixOTRPageListCtrl> {
 public:
  int GetRowCount() const override { return m_list.Size(); }
  Record GetRecNo(int row) const {
    if (row < 0 || row >= m_list.Size()) return Record();
    return m_list.GetRecNo(row);
  }
  const COTRQuoteCellMap& QuoteCells() const { return m_quotes; }
  void RegisterCommodity(const CString& symbol) override { m_quotes.RegisterCommodity(this, symbol); }
  void UnRegisterCommodity() override { m_quotes.UnRegisterCommodity(this); }
  void UpdateViewItem(const CString& symbol) {
    this->RepaintPageRowsOf(symbol, m_list.Size(),
                            [this](int row) { return Report::QuoteSymbol(m_list.GetRecNo(row)); });
  }

 protected:
  COTRSubBrokerageReportList(const SOTRBalanceEntryRow& row, const SOTRQuoteCellRules& rules)
      : COTRBalanceReportList<CKorvixOTRPageListCtrl>(row), m_quotes(rules) {
    this->m_pListFont = this->m_lineFont.GetLevelFont(48);
    if (CVeskPalette* palette = OTRPalette()) {
      m_crBack = palette->GetLayoutColor(4);
      m_crText = palette->GetLayoutColor(5);
    }
  }

  // A cell's style before its column's rules: its text, right-aligned, in the layout colours
  // (nothing for a row that is not there).
  SOTRReportCell PlainCellStyle(int row, int column) const {
    SOTRReportCell s;
    s.format = DT_RIGHT;
    if (row < 0 || row >= m_list.Size()) return s;
    s.text = this->CellText(row, column);
    s.crText = m_crText;
    s.crBack = m_crBack;
    return s;
  }
  // After the rows were loaded: every row's quote registered, the rows counted in (the last one
  // selected when `selectLast`), the page repainted and the message closed.
  void ShowLoadedRows(bool selectLast) {
    for (int row = 0; row < m_list.Size(); ++row) RegisterCommodity(Report::QuoteSymbol(m_list.GetRecNo(row)));
    this->SetDMItemCount(m_list.Size());
    if (selectLast && m_list.Size() > 0) this->SetDMCurrentSelectItemNo(m_list.Size() - 1);
    this->Repaint();
    this->m_box.Close();
  }
  // The first steps of clearing the report: the customer's name and the rows go, the entry is told.
  void DropRows() {
    this->m_entry.ResetCustomerName();
    m_list.Clear();
    this->m_entry.NotifyInfo(1);
  }

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
    return m_quotes.OnVeskDataTrigger(this, wParam, lParam,
                                      [this](uint32_t, const CString& symbol) { UpdateViewItem(symbol); });
  }
  afx_msg void OnSize(UINT type, int cx, int cy) {
    CKorvixOTRPageListCtrl::OnSize(type, cx, cy);
    this->TakeFirstColumnFont(&m_nFontHeight);
  }

  Rows m_list;
  COTRQuoteCellMap m_quotes;
  COLORREF m_crBack = 0;
  COLORREF m_crText = 0;
  int m_nFontHeight = 48;  // the height of the first column's font, once the header is laid out
};
