// CKorvixREGBasicInfoDisplay: the ex-rights and ex-dividend information of one emerging-board
// stock (employee bonus, paid new and free subscription shares) as a heading strip and a grid of
// labels, values and units. Its host hands it each emerging-board record; it subscribes nothing.
// UI thread; a child of the panel that hosts it.
#pragma once

#include "HeadedGridDisplay.h"
#include "ServiceRecords.h"

class CKorvixREGBasicInfoDisplay : public HeadedGridDisplay {
  DECLARE_DYNCREATE(CKorvixREGBasicInfoDisplay)
 public:
  CKorvixREGBasicInfoDisplay();
  ~CKorvixREGBasicInfoDisplay() override;

  // 0 without change for anything but an emerging-board stock.
  BOOL SetCommodityID(UINT commodityId) override;
  void SetREGBasicData(UINT commodityId, OrderType::SERGBroker record);

 protected:
  void ClearData();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};
