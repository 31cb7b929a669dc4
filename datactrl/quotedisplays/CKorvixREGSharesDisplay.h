// CKorvixREGSharesDisplay: which brokers stand at an emerging-board stock's best bid and best ask
// and with what quantity, bid side left and ask side right, as many rows as the height holds.
// Its host hands it each emerging-board record; it subscribes nothing. UI thread; a child of the
// emerging-board panel.
#pragma once

#include "HeadedGridDisplay.h"
#include "ServiceRecords.h"

class CKorvixREGSharesDisplay : public HeadedGridDisplay {
  DECLARE_DYNCREATE(CKorvixREGSharesDisplay)
 public:
  CKorvixREGSharesDisplay();
  ~CKorvixREGSharesDisplay() override;

  // 0 without change for anything but an emerging-board stock.
  BOOL SetCommodityID(UINT commodityId) override;
  void SetREGSharesData(UINT commodityId, const OrderType::SERGBroker& record);

  unsigned GetRowCount() const { return m_uRows; }
  COLORREF GetCellTextColor(int row, int column) const { return m_grid.GetFieldTextColor(row, column); }

 protected:
  void ApplyDataToFields(const OrderType::SERGBroker& record);
  void ReSetDispalyRows(unsigned rows);
  void ClearData();
  static void GetREGVolumeString(CString& out, int32_t value) { out.Format("%d", static_cast<int>(value)); }

  void PaintOver(CDC& dc) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void SetUpBrokerGrid();
  void ClearBrokerTexts();

  unsigned m_uRows = 6;
  OrderType::SERGBroker m_record;
};
