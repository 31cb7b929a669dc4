// CKorvixFTradeModifyRpt: the futures and options change-order report. It lists one futures
// account's futures orders, then its options orders, each with its order, traded, changed and
// untraded quantities, from the order/trade-report client's loads and pushed records, and lets the
// panel read the picked order (GetCurrentOrder) to build its deletion or change itself. UI thread;
// a member of its panel.
#pragma once

#include <vector>

#include "CKorvixOTRChangeOrderBase.h"

class CKorvixFTradeModifyRpt : public CKorvixOTRChangeOrderBase {
  DECLARE_DYNAMIC(CKorvixFTradeModifyRpt)
 public:
  struct SOrderList {
    CString strProductName;
    CString strSymbol;
    CString strWSID;
    char cPriceType = ' ';
    char cBS = ' ';
    CString strMonth;
    int32_t nOrderQty = 0;
    int32_t nTradeQty = 0;
    int32_t nChangeQty = 0;
    int32_t nUntradeQty = 0;
    double dPrice = 0;
    int32_t bDeleted = 0;
    char cOpenClose = ' ';
    CString strRefText;
    CString strInTime;
    CString strTraderID;
    CString strOrderSymbol;
    char cChangeMark = ' ';
    int32_t nMarket = 0;  // 0 futures, 1 options
    CString strAccount;
    char cCheckCode = ' ';
    CString strChannel;
    char cOrderCond = ' ';
  };

  CKorvixFTradeModifyRpt();

  // ---- account entry (the futures row of the account entry) ----
  void EnterPreAccount() { m_entry.EnterPreAccount(); }
  CString GetFutuBrokerID() const { return m_entry.GetFutuBrokerID(); }
  CString GetFutuIBID() const { return m_entry.GetFutuIBID(); }
  CString MakeAccountWithCheckCode(const CString& account) const { return m_entry.MakeAccountWithCheckCode(account); }
  CString GetAccountWithCheckCode(const CString& account) const {
    return m_entry.GetFutureAccountWithCheckCode(account);
  }
  void ClearData() override;

  // ---- rows, cells, current order ----
  const std::vector<SOrderList>& GetShownRows() const { return m_vecShow; }
  const std::vector<SOrderList>& GetAllRows() const { return m_vecOrder; }
  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;
  int GetCurrentOrder(SOrderList& row) const;
  using CKorvixOTRChangeOrderBase::GetCurrentCommodityID;
  UINT GetCurrentCommodityID(int& item) const;
  void SaveLastCommodity() override;
  void CreateColumns();
  // The product name of a futures order: the contract's commodity name, or its contract code.
  static CString GetFutureCommidityName(CString productCode, const CString& contractMonth);

 protected:
  int ShownCount() const override { return static_cast<int>(m_vecShow.size()); }
  void RebuildShown() override { HandleShowMode(); }
  void SortShown() override { DoSort(m_nSortCol, m_nSortDir); }
  bool FocusKeyOf(int row, CString& account, CString& orderNo, CString& symbol) const override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CString CellText(const SOrderList& row, int fieldType) const;
  template <class Record>
  void HandleData(const Record* records, int count, int market, bool deferred);
  template <class Record>
  void HandleWarnData(const Record& record, int market);
  void UpdateTaimexOD();
  void UpdateOptOD();
  void UpdateWarnTaimexOD();
  void UpdateWarnOptOD();
  void AfterPush(bool scrollToLast);
  void HandleShowMode();
  void DoSort(int column, int direction);

  std::vector<SOrderList> m_vecOrder;
  std::vector<SOrderList> m_vecShow;
  COLORREF m_clrChannel = 0;
};
