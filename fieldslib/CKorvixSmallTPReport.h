// The narrow tick list of one commodity inside the small quote panels: time, trade price and
// tick volume per trade, oldest or newest first, large volumes marked, and the ticks of the
// chart's cross-line minute framed and scrolled into view. Fed by its owner; registers for
// nothing. UI thread; owned by its panel, ends with its window.
#pragma once

#include <vector>

#include "VeskTickListBase.h"

struct TTimePriceItemEx {
  LONG time = 0;
  LONG price = static_cast<LONG>(0x80000001);
  int64_t volume = 0;
  int priceStatus = 0;
  int volumeStatus = 0;
  LONG sortKey = 0;
};

class CKorvixSmallTPReport : public CVeskTickListBase {
  DECLARE_DYNAMIC(CKorvixSmallTPReport)

 public:
  CKorvixSmallTPReport();

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;
  void Initialize() { InitializeColumns(); }
  void SetHideZero(BOOL hide) { m_bHideZero = hide; }
  void SetSortData(BOOL sort) { m_bSortData = sort; }
  void SetDataOrder(int order);
  int IsDataOrderDesc() const { return m_nDataOrder; }
  void SetCommodityID(UINT id);
  void SetVeskCommodity(const CVeskCommodity* commodity);
  void Clear();
  void UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record);
  void UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask);
  void SetCrossLineInfo(long minute, int jump);

  const std::vector<TTimePriceItemEx>& GetItems() const { return m_items; }
  long GetCrossLineMinute() const { return m_nCrossMinute; }

 protected:
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void RedrawUI() override;
  void OnListTimer(UINT_PTR id) override;

 private:
  bool IsCrossDate() const;
  void DealCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record);
  void DrawBlockSameTickMin(LPDRAWITEMSTRUCT drawItem);
  int ItemOfRow(int row) const { return VeskTickList::ItemOfRow(row, static_cast<int>(m_items.size()), m_nDataOrder != 0); }

  int m_nDataOrder = 0;
  VeskTickList::SCommodityScale m_scale{.tradeUnit = 1000};
  std::vector<TTimePriceItemEx> m_items;
  BOOL m_bHideZero = FALSE;
  BOOL m_bSortData = TRUE;
  long m_nCrossMinute = 0;
};
