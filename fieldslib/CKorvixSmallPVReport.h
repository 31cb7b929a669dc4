// The narrow price-volume list of one commodity inside the small quote panels: one row per traded
// price, highest on top, with the day's volume at that price and marks for the open and last
// price. Fed by its owner with the tick and reference records; registers for nothing. UI
// thread; owned by its panel, ends with its window.
#pragma once

#include <vector>

#include "CVeskAdvListCtrl.h"
#include "VeskTickListCore.h"

class CKorvixSmallPVReport : public CVeskAdvListCtrl {
  DECLARE_DYNAMIC(CKorvixSmallPVReport)

 public:
  struct SRow {
    LONG price;
    int64_t volume;  // the day's sum, whole: the 32-bit cut showed wrong totals
    int mark;     // bit 0 open price, bit 1 last trade price
  };

  CKorvixSmallPVReport();
  ~CKorvixSmallPVReport() override;

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;
  void Initialize();
  void SetDefFieldWidth();
  void SyncFieldWidth();
  void Clear();
  void SetHideZero(BOOL hide) { m_bHideZero = hide; }
  void SetVeskCommodity(const CVeskCommodity* commodity);
  void UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record);
  void UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask);
  void RedrawUIByRule();
  void ResetRedrawTimer();

  const std::vector<SRow>& GetRows() const { return m_rows; }
  const std::vector<int>& GetColumnUnits() const { return m_units; }

 protected:
  void SetDisplayList(LONG openPrice, LONG lastPrice);
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg BOOL OnHdnItemchanged(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnBegindrag(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void RedrawUI();
  void ReUpdateCommonAskBidPriceVolume();
  void DealCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record);

  uint32_t m_commodityId = 0xFFFFFFFFu;
  LONG m_dot = 0;
  LONG m_divisor = 1;
  EMarketType m_market = eMarketNone;
  VeskTickList::SRefPrices m_prices;
  std::vector<int> m_units{8, 7};
  VeskTickList::SPriceVolumeMap m_map;
  std::vector<SRow> m_rows;
  BOOL m_bHideZero = FALSE;
  VeskTickList::CRedrawThrottle m_throttle{996};
  BOOL m_bWaitReference = FALSE;
  BOOL m_bRedrawNow = TRUE;
};
