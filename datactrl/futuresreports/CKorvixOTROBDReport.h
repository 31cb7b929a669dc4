// CKorvixOTROBDReport: the open option combination positions of one futures account, yesterday's
// or real-time, one row per combination with the futures and spot prices of its first leg, and for
// the selected row both legs (name, side, quantity, strike, the leg option's last price) for the
// panel's strip. It counts and selects its rows as a plain list control: no pages, no link clicks.
// UI thread; a child of its account report panel.
#pragma once

#include "CKorvixOTROBReport.h"

class CKorvixOTROBDReport : public CKorvixOTROBReport {
  DECLARE_DYNAMIC(CKorvixOTROBDReport)
 public:
  struct StrProductInfo {
    CString strCaption;
    CString strName;
    CString strType;
    char chOpenClose = 0;
    char chSide = 0;
    int nQuantity = 0;
    double dStrike = 0;
    CString strLastPrice;
    COLORREF crLastPrice = 0;
    uint32_t nCommodityID = 0xFFFFFFFF;
  };

  CKorvixOTROBDReport();

  void CreateColumns();
  int SetSortMethod(int sortType, int currencyType);
  void ShowCommodityName(int flag) override;
  void ClearData() override;
  StrProductInfo GetProductInfo(int leg) const { return leg == 1 ? m_LegInfo1 : m_LegInfo2; }
  int GetSelectedItem() const { return m_nSelItem; }
  void ShowSelectedInfo(int row);
  void ClearProductInfo();
  void SendLastPriceUpdate(uint32_t commodityId);
  void OnLvnItemchanged(NMHDR* notify, LRESULT* result) override;
  // Both legs' options; the first leg's targets. Nothing when the first leg is unknown.
  void RegisterCommodity(const CString& leg1, const CString& leg2);
  void UpdateViewItem(const CString& symbol, uint32_t commodityId) override;

  CString GetChineseProductName(const KorvixOTRProtocol::TOptionBalance& r, int leg) const;
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;

  // The grid's own commodity, symbol and first selection.
  UINT GetCurrentCommodityID() const override { return CKorvixOTRPageListCtrl::GetCurrentCommodityID(); }
  CString GetStockSymbol(int row) override { return CKorvixOTRPageListCtrl::GetStockSymbol(row); }
  void SetSelectedItemByFirstIn() override { CKorvixOTRPageListCtrl::SetSelectedItemByFirstIn(); }

 protected:
  void RegisterPosition(const KorvixOTRProtocol::TOptionBalance& r) override;
  void RegisterTrade(const KorvixOTRProtocol::TOptionOT& t) override;
  void ShowRowCount(bool pushed) override;
  void AfterStoreCommand() override;
  void AfterPush() override;
  bool StoreAnswerClearsStatus() const override { return false; }

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnLegVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnItemChangedReflect(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void FillLeg(StrProductInfo& info, const KorvixOTRProtocol::TOptionBalance& r, int leg) const;
  void TakeLastPrice(StrProductInfo& info) const;
  int SelectedRow();

  int m_nSelItem = -1;
  StrProductInfo m_LegInfo1;
  StrProductInfo m_LegInfo2;
};
