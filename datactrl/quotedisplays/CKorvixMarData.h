// CKorvixMarData: a stock's chip summary as one scrolling page of coloured text: institutional
// and main-force net buying, margin and short-sale activity, the two ratios, fifteen months of
// revenue, price-earnings ratio and estimated earnings. It subscribes to the margin stream and
// rebuilds the page from each fixed-width record. UI thread; a child of the tendency composite.
#pragma once

#include "ServiceRecords.h"
#include "TextPageDisplay.h"
#include "TextPagePieces.h"

class CKorvixMarData : public TextPageDisplay {
  DECLARE_DYNCREATE(CKorvixMarData)
 public:
  CKorvixMarData();
  ~CKorvixMarData() override;

  BOOL SetCommodityID(UINT commodityId) override;
  void RegisterMarData(UINT commodityId);
  void UnRegisterMarData();
  void ApplyTextStatus(OrderType::SMarData record);
  void ApplyNullStatus();

  // The pages as pieces: of a record (read up to its first NUL, at most its 597 bytes) and empty.
  static TextPage BuildTextPage(const OrderType::SMarData& record);
  static TextPage BuildNullPage();
  // The record's text as the display keeps it: up to its first NUL, blanks trimmed.
  static CString RecordText(const OrderType::SMarData& record);

 protected:
  afx_msg void OnDestroy();
  afx_msg LRESULT OnKorvixMarDataIn(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
