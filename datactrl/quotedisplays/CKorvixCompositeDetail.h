// CKorvixCompositeDetail: where a panel puts a commodity's field-set quote box. It owns one
// field-set display per market kind, shows the one that fits the market over its whole client
// area and hands it the commodity and the fonts; it subscribes nothing itself. UI thread; a child
// of its panel, ending with its window and children.
#pragma once

#include "CKorvixF7StockDisplay.h"
#include "CLineFont.h"
#include "CQuoteDisplayShell.h"
#include "EMarketType.h"

class CKorvixCompositeDetail : public CQuoteDisplayShell {
  DECLARE_DYNAMIC(CKorvixCompositeDetail)
 public:
  CKorvixCompositeDetail();
  ~CKorvixCompositeDetail() override;

  // 0 for no commodity; otherwise the shown child takes it. Hidden children keep theirs.
  BOOL SetCommodityID(UINT commodityId) override;
  void SetCtrlWndByMarket(EMarketType market);
  void ChangeCtrlWnd(int childId);
  void SetCtrlFont(CFont* font, CFont* backupFont);

  CKorvixF7StockDisplay* GetCurrentChild() const { return m_pCurrent; }
  // The child's control identifier for a market type (0, -1 to -6).
  static int ChildIdForMarket(EMarketType market);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixF7StockDisplay* ChildById(int childId);

  CLineFont m_lineFont;
  CVeskStockDisplay m_stock;
  CVeskStockREGDisplay m_reg;
  CVeskStockFODisplay m_futuresOptions;
  CVeskStockINDEXDisplay m_index;
  CVeskStockINTDisplay m_international;
  CVeskStockHKDisplay m_hongKong;
  CVeskStockSHDisplay m_shanghai;
  CKorvixF7StockDisplay* m_pCurrent = nullptr;
  UINT m_uShown = kNoCommodity;
  CFont* m_pFont = nullptr;
};
