// CTAPriceIndicatorBase: the pane base of the indicators that read price bars. It keeps its own
// copy of the bars of the last delivered block, answers the time and position questions of the
// paging code, shows the queried bar, writes the price CSV rows and finds the ex-dividend bars.
// UI thread; owned with its pane.
#pragma once

#include <vector>

#include "CTAIndicatorBaseClass.h"

class CTAPriceIndicatorBase : public CTAIndicatorBaseClass {
 public:
  CTAPriceIndicatorBase();
  ~CTAPriceIndicatorBase() override;

  void SetHistoryData(CBaseDataMemory* memory, EStdHistory period) override;
  void ShowMouseMoveTag_Date(CDC* dc, CPoint point) override;
  long QueryHisDataPosition(uint64_t packedTime) override;
  int CalcRangeAVGVolPrice(long first, long last, CString& range, CString& averageVolume,
                           CString& averagePrice) override;
  int GetQueryLineDateString(CString& text, int shortForm) override;
  int GetQueryLineOHDCData(sRealTimeInfo& info) override;
  int GetExPortTAData(std::vector<CString>& rows) override;
  void DrawDateScale(CDC* dc) override;
  void DrawQueryOHDC(CDC* dc) override;
  void DrawQueryBarInfo(CDC* dc) override;
  uint64_t GetHistoryDataTime(long index) override;
  void ClearDataContainer() override;
  void CalcRecoveryDividend() override;

  // The bar of record `index`, or null outside the records.
  const _StTa* GetPriceRecord(long index) const;
  // The bar as the pane shows it: hours past 23 wrapped and the day offset applied (Taiwan
  // time), or converted to the commodity's local time (time region 2).
  _StTa GetDisplayRecord(const _StTa& stored) const;

 protected:
  std::vector<_StTa> m_vecPriceData;
};

// The packed time of a record's five date bytes: (full year << 16 | month << 8 | day) << 32 |
// hour << 24 | minute << 16.
uint64_t PackRecordTime(int rocYear, int month, int day, int hour, int minute);
