// The day's traded volume of one commodity over the prices it traded at: one row per price,
// highest first, with the volume, a bar, the share of the day and a note marking the open,
// current, support and pressure prices. Fed by the price-volume display with the tick and
// passive records. UI thread; owned by its display, ends with its window.
#pragma once

#include <vector>

#include "VeskTickListBase.h"

class CVeskPriceVolumeReport : public CVeskTickListBase {
  DECLARE_DYNAMIC(CVeskPriceVolumeReport)

 public:
  struct SRow {
    LONG price;
    int64_t volume;
    int mark;  // bit 0 open price, bit 1 last trade price
  };

  CVeskPriceVolumeReport();

  void Initialize();
  void Clear();
  void SetVeskCommodity(const CVeskCommodity* commodity);
  void SetHideZero(int hide) { m_bHideZero = hide; }
  void UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record, DWORD mask);
  void UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask);
  CString GetTPItemText(int row, int column) const;
  BOOL ExportToExcel(const CString& name, const CString& title) override;
  CString GetExportItemText(int row, int column) override { return GetTPItemText(row, column); }
  CString GetExportHeaderText(int column) override;

  LONG GetSupportPrice() const { return m_supportPrice; }
  LONG GetPressurePrice() const { return m_pressurePrice; }
  const std::vector<SRow>& GetRows() const { return m_rows; }

 protected:
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  void GetRowColString(UINT row, UINT column, _FIELDINDIRECT& cell);

  void RedrawUI() override;

 private:
  bool IsSupportRow(int index) const;
  bool IsPressureRow(int index) const;

  LONG m_dot = 0;
  LONG m_divisor = 1;
  EMarketType m_market = eMarketNone;
  int m_bHideZero = 0;
  VeskTickList::SPriceVolumeMap m_map;
  std::vector<SRow> m_rows;
  int64_t m_maxVolume = 0;
  int64_t m_totalVolume = 0;
  LONG m_pressurePrice = static_cast<LONG>(0x80000001);
  int64_t m_pressureVolume = 0;
  LONG m_supportPrice = static_cast<LONG>(0x80000001);
  int64_t m_supportVolume = 0;
  int m_currentIndex = -1;  // index into the rows (ascending price)
};
