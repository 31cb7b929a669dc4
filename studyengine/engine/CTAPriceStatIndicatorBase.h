// CTAPriceStatIndicatorBase: the pane base of the indicators that read price bars and daily
// statistics together. It holds data only once both series of the same dates have arrived (equal
// counts); positions and times are those of the price bars. UI thread; owned with its pane.
#pragma once

#include <vector>

#include "CTAIndicatorBaseClass.h"

class CTAPriceStatIndicatorBase : public CTAIndicatorBaseClass {
 public:
  CTAPriceStatIndicatorBase();

  void SetHistoryData(CBaseDataMemory* memory, EStdHistory period) override;
  long QueryHisDataPosition(uint64_t packedTime) override;
  int GetQueryLineDateString(CString& text, int shortForm) override;
  int GetQueryLineOHDCData(sRealTimeInfo& info) override;
  void DrawDateScale(CDC* dc) override;
  void DrawQueryOHDC(CDC* dc) override;
  void DrawQueryBarInfo(CDC* dc) override;
  uint64_t GetHistoryDataTime(long index) override;
  void ClearDataContainer() override;

  const _StTa* GetPriceRecord(long index) const;
  const _MarSt* GetStatRecord(long index) const;

 protected:
  std::vector<_StTa> m_vecPriceData;
  std::vector<_MarSt> m_vecStatData;
};
