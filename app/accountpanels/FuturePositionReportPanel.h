// What the two open-position reports of a futures account keep alike: the hosted report and its
// menu, the display mode, sort and currency with the per-slot memories behind them, the account
// entry, and the report handed to the depose template for commodities and paging. UI thread; made
// through the panels built on it.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "AccountPanelKit.h"
#include "CKorvixFutureDeposePanel.h"
#include "platform/Menu.h"

template <class ReportGrid>
class FuturePositionReportPanel : public CKorvixFutureDeposePanel {
 public:
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  CKorvixOTRPageListCtrl* GetPositionReport() override { return &m_Report; }
  void GetCommodityIdList(std::vector<uint32_t>& ids) override { m_Report.GetCommodityIDList(ids); }
  uint32_t GetCurrentCommodityId() override { return m_Report.GetCurrentCommodityID(); }

  // Read-outs for the tests.
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }
  ReportGrid& Report() { return m_Report; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  explicit FuturePositionReportPanel(const AccountPanelRow& row) : m_kit(*this, m_inputBox, row) {
    AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
    m_accountKind = 2;
  }

  ReportGrid m_Report;
  CMenu m_Menu;
  int m_nDataIdx = 0;
  int m_nSortIdx = 0;
  int m_nCurrencyIdx = 1;
  CFont* m_pListFont = nullptr;
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  AccountPanelKit m_kit;
};
