// The narrow price-volume list of one commodity inside the small quote panels: one row per traded
// price, highest on top, with the day's volume at that price and marks for the open and last
// price. Fed by its owner with the tick and reference records; registers for nothing. UI
// thread; owned by its panel, ends with its window.
#pragma once

#include <vector>

#include "VeskTickListBase.h"

class CKorvixSmallPVReport : public CVeskTickListBase {
  DECLARE_DYNAMIC(CKorvixSmallPVReport)

 public:
  struct SRow {
    LONG price;
    int64_t volume;  // the day's sum, whole: the 32-bit cut showed wrong totals
    int mark;        // bit 0 open price, bit 1 last trade price
  };

  CKorvixSmallPVReport();

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;
  void Initialize() { InitializeColumns(); }
  void Clear();
  void SetHideZero(BOOL hide) { m_bHideZero = hide; }
  void SetVeskCommodity(const CVeskCommodity* commodity);
  void UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record);
  void UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask);

  const std::vector<SRow>& GetRows() const { return m_rows; }

 protected:
  void SetDisplayList(LONG openPrice, LONG lastPrice);
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  void RedrawUI() override;
  void OnListTimer(UINT_PTR id) override;

 private:
  void DealCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record);

  LONG m_dot = 0;
  LONG m_divisor = 1;
  EMarketType m_market = eMarketNone;
  VeskTickList::SPriceVolumeMap m_map;
  std::vector<SRow> m_rows;
  BOOL m_bHideZero = FALSE;
  BOOL m_bRedrawNow = TRUE;
};
