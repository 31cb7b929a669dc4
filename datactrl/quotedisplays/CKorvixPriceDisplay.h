// CKorvixPriceDisplay: the day's price-volume reference table of one commodity: the volume traded
// at each price, the thirty highest prices in two groups of fifteen, the current price marked
// "現" and the opening price "開". Every tick-list update re-sums the whole day and redraws at
// once. UI thread; a child of its panel, ending with its window.
#pragma once

#include "CQuoteDisplayShell.h"
#include "CVeskDisplay.h"
#include "VeskTickListCore.h"

namespace VeskDataGroup {
class CCommonPassivatePriceVolumeData;
class CCommonAskBidPriceVolumeData;
}  // namespace VeskDataGroup

class CKorvixPriceDisplay : public CQuoteDisplayShell {
  DECLARE_DYNAMIC(CKorvixPriceDisplay)
 public:
  static constexpr int kRows = 15;
  static constexpr int kLevels = 30;

  CKorvixPriceDisplay();
  ~CKorvixPriceDisplay() override;

  // 0 for the commodity already shown; otherwise 1, also for one the data library does not know.
  BOOL SetCommodityID(UINT commodityId) override;
  BOOL UnregisterCommodityID() override;
  virtual BOOL CheckCommodityID(UINT commodityId) { return commodityId != kNoCommodity; }

  void UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask);
  void UpdateCommonAskBidPriceVolumeData(const VeskDataGroup::CCommonAskBidPriceVolumeData* record, DWORD mask);

  // A level's cell texts (level 0 the highest price).
  CString GetLevelText(int level, int part) const;

 protected:
  void OnDataGroup(UINT commodityId, int group, DWORD mask) override;
  void PaintDisplay(CDC& dc, const CRect& client) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ClearCells();

  CVeskDisplay m_grid;
  CRect m_titleRect;
  CRect m_gridRect;
  COLORREF m_crLine;
  CFont* m_pFont = nullptr;
  LONG m_lDot = 0;
  LONG m_lDivisor = 0;
  // Unknown until the passive record is read, so no level takes a limit status before then.
  VeskTickList::SRefPrices m_prices;
};
