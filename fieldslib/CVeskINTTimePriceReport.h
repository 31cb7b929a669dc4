// The tick list of a foreign-market commodity: time (local or moved to Taiwan time by a fixed
// offset), trade price, tick volume and two further prices per tick. It has no scroll bars of
// its own: the owner draws a skinned one and is told when the top row may have moved. Redraws
// at once on every update. UI thread; owned by its display, ends with its window.
#pragma once

#include <vector>

#include "VeskTickListBase.h"

struct SINTTimePriceItem {
  LONG localTime = 0;
  LONG twTime = 0;
  LONG tradePrice = static_cast<LONG>(0x80000001);
  int64_t volume = 0;
  LONG firstPrice = static_cast<LONG>(0x80000001);
  LONG secondPrice = static_cast<LONG>(0x80000001);
  int priceStatus = 0;
  int volumeStatus = 0;
};

class CVeskINTTimePriceReport : public CVeskTickListBase {
  DECLARE_DYNAMIC(CVeskINTTimePriceReport)

 public:
  CVeskINTTimePriceReport();

  void Initialize();
  void Clear();
  void SetHideZero(BOOL hide) { m_bHideZero = hide; }
  void SetSortData(BOOL sort) { m_bSortData = sort; }
  void SetMarketHaveDummy(BOOL dummy) { m_bMarketHasDummy = dummy; }
  void SetDataOrder(int order);
  int IsDataOrderDesc() const { return m_nDataOrder; }
  void SetVeskCommodity(const CVeskCommodity* commodity, long offsetMinutes);
  void SetTWTimeDisplay(BOOL taiwanTime);
  // The local time moved by the offset, seconds dropped, kept within one day.
  long GetINTOffsetTime(long time) const;
  void UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record, DWORD mask);
  void UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask);
  void SetCrossLineInfo(long minute, int jump);
  void UpdateScrollBarPos();
  CString GetTPItemText(int row, int column) const;
  BOOL ExportToExcel(const CString& name, const CString& title) override;
  CString GetExportItemText(int row, int column) override { return GetTPItemText(row, column); }

  const std::vector<SINTTimePriceItem>& GetItems() const { return m_items; }
  long GetCrossLineMinute() const { return m_nCrossMinute; }

 protected:
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void RedrawUI() override { RedrawVisibleRows(); }

 private:
  void ChangeColumnString();
  void RedrawVisibleRows();
  LONG ShownTime(const SINTTimePriceItem& item) const { return m_bTWTime ? item.twTime : item.localTime; }
  int ItemOfRow(int row) const { return VeskTickList::ItemOfRow(row, static_cast<int>(m_items.size()), m_nDataOrder != 0); }

  int m_nDataOrder = 0;
  LONG m_dot = 0;
  LONG m_divisor = 1;
  std::vector<SINTTimePriceItem> m_items;
  BOOL m_bHideZero = FALSE;
  BOOL m_bSortData = TRUE;
  long m_nOffset = 0;
  BOOL m_bTWTime = TRUE;
  BOOL m_bMarketHasDummy = TRUE;
  long m_nCrossMinute = 0;
  int m_nLastTopIndex = 0;
};
