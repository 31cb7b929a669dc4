// CTAStatIndicatorBase: the pane base of the indicators that read daily statistic records
// (margin, short sale, institutional and broker figures): its own copy of the records of the
// last delivered block, the time and position answers, the date box and the statistic CSV rows.
// UI thread; owned with its pane.
#pragma once

#include <vector>

#include "CTAIndicatorBaseClass.h"

class CTAStatIndicatorBase : public CTAIndicatorBaseClass {
 public:
  CTAStatIndicatorBase();

  void SetHistoryData(CBaseDataMemory* memory, EStdHistory period) override;
  long QueryHisDataPosition(uint64_t packedTime) override;
  int GetQueryLineDateString(CString& text, int shortForm) override;
  int GetQueryLineOHDCData(sRealTimeInfo& info) override;
  int GetExPortMarData(std::vector<CString>& rows) override;
  void DrawDateScale(CDC* dc) override;
  void DrawQueryOHDC(CDC* dc) override;
  void DrawQueryBarInfo(CDC* dc) override;
  uint64_t GetHistoryDataTime(long index) override;
  void ClearDataContainer() override;

  const _MarSt* GetStatRecord(long index) const;

 protected:
  // A solid one-pixel line through the neighbouring slots that both have values.
  void DrawPenLine(CDC* dc, const TAValueSeries& series, COLORREF colour);
  std::vector<_MarSt> m_vecStatData;
};

// Shared by the statistic bases: the records of a statistic block, the not-available bar
// record, the short date string of a statistic record and the dates at intervals.
namespace TAStatRecords {
bool CopyStatistics(CBaseDataMemory* memory, std::vector<_MarSt>& out);
void SetNotAvailable(sRealTimeInfo& info);
CString QueryDateString(const CTAIndicatorBaseClass& pane, const _MarSt& record);
void DrawStatDates(CTAIndicatorBaseClass& pane, CDC* dc, const std::vector<_MarSt>& records);
void DrawStatDateBox(CTAIndicatorBaseClass& pane, CDC* dc, const _MarSt& record, int doubleHeight);
// The position among the pane's first `count` records whose time is `packedTime`, else -1; the
// times rise with the position.
long FindRecordTime(CTAIndicatorBaseClass& pane, long count, uint64_t packedTime);
// The query-line date of `record` into `text` (emptied first); 0 when there is no record.
int QueryLineDate(const CTAIndicatorBaseClass& pane, const _MarSt* record, CString& text);
}  // namespace TAStatRecords
