#include "CTAStatIndicatorBase.h"

#include <algorithm>

#include "CMarStockHistoryDataMemory.h"
#include "CTAPriceIndicatorBase.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ValueParsing.h"

namespace TAStatRecords {

bool CopyStatistics(CBaseDataMemory* memory, std::vector<_MarSt>& out) {
  out.clear();
  const auto* stats = dynamic_cast<const CMarStockHistoryDataMemory*>(memory);
  if (!stats || memory->GetDataCount() == 0) return false;
  out.reserve(stats->GetDataCount());
  for (unsigned i = 0; i < stats->GetDataCount(); ++i)
    if (const _MarSt* r = stats->GetHistoryData(i)) out.push_back(*r);
  return !out.empty();
}

void SetNotAvailable(sRealTimeInfo& info) {
  info = sRealTimeInfo{};
  info.open = info.high = info.low = info.close = HistoryRecord::kNoValue;
  info.openState = info.highState = info.lowState = info.closeState = 2;
  info.reference = HistoryRecord::kNoValue;
  info.commodityId = HistoryRecord::kNoCommodity;
}

CString QueryDateString(const CTAIndicatorBaseClass& pane, const _MarSt& stored) {
  _MarSt r = stored;
  if (pane.GetTimeRegion() == OrderType::ETR_LOCAL) pane.GetLocalTickTime(stored, r);
  const int year = r.year + HistoryRecord::kRocYearOffset;
  const CString week = VeskUtility::GetWeekDay(year, r.month, r.day);
  const int period = static_cast<int>(pane.GetPeriod());
  CString text;
  if ((r.hour == 0 && r.minute == 0) || (period >= 7 && period <= 9) || period > 9) {
    if (week.IsEmpty())
      text.Format("%04d-%02d-%02d", year, r.month, r.day);
    else
      text.Format("%04d-%02d-%02d(%s)", year, r.month, r.day, static_cast<const char*>(week));
  } else if (week.IsEmpty()) {
    text.Format("%02d-%02d %02d:%02d", r.month, r.day, r.hour, r.minute);
  } else {
    text.Format("%02d-%02d(%s) %02d:%02d", r.month, r.day, static_cast<const char*>(week), r.hour, r.minute);
  }
  return text;
}

void DrawStatDates(CTAIndicatorBaseClass& pane, CDC* dc, const std::vector<_MarSt>& records) {
  const int step = std::max(1, pane.GetPerPageNum() / std::max(1, pane.GetTimeDivisions()));
  const CRect paneRect = pane.GetIndicatorFrameRect();
  const double w = pane.GetTickIntervalPixels();
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(pane.GetFrameColor());
  for (long b = 0; b <= pane.GetPerPageNum() - 1; b += step) {
    const long index = pane.GetPosStart() + b;
    if (index < 0 || index >= static_cast<long>(records.size())) continue;
    const _MarSt& r = records[static_cast<size_t>(index)];
    const long x = paneRect.left + pane.GetLeftOffsetWidth() + static_cast<long>(w + w * (b + 1));
    CRect box(x - 100, pane.GetDataRect().bottom + 1, x + 100, paneRect.bottom + pane.GetTopOFFSET() - 1);
    CString text;
    text.Format("%04d-%02d-%02d", r.year + HistoryRecord::kRocYearOffset, r.month, r.day);
    dc->DrawText(text, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void DrawStatDateBox(CTAIndicatorBaseClass& pane, CDC* dc, const _MarSt& record, int doubleHeight) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const CRect paneRect = pane.GetIndicatorFrameRect();
  const int h = pane.GetTextHeight();
  const int y0 = paneRect.Height() - 7 * h;
  CRect box = doubleHeight ? CRect(paneRect.left, paneRect.top + y0, paneRect.left + pane.GetLeftOffsetWidth() - 2,
                                   paneRect.top + y0 + 2 * h)
                           : CRect(paneRect.left + 2, paneRect.top + y0, paneRect.left + pane.GetLeftOffsetWidth(),
                                   paneRect.top + y0 + h - 2);
  CTAIndicatorBaseClass::DrawQueryDateBox(dc, box);
  dc->SetTextColor(palette->GetColor(298));
  _MarSt shown = record;
  if (pane.GetTimeRegion() == OrderType::ETR_LOCAL) pane.GetLocalTickTime(record, shown);
  const CString date = pane.GetDrawDataString(shown.year + HistoryRecord::kRocYearOffset, shown.month, shown.day,
                                              shown.hour, shown.minute);
  dc->DrawText(date, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

long FindRecordTime(CTAIndicatorBaseClass& pane, long count, uint64_t packedTime) {
  long lo = 0, hi = count;
  while (lo < hi) {
    const long mid = lo + (hi - lo) / 2;
    if (pane.GetHistoryDataTime(mid) < packedTime)
      lo = mid + 1;
    else
      hi = mid;
  }
  return (lo < count && pane.GetHistoryDataTime(lo) == packedTime) ? lo : -1;
}

int QueryLineDate(const CTAIndicatorBaseClass& pane, const _MarSt* record, CString& text) {
  text.Empty();
  if (!record) return 0;
  text = QueryDateString(pane, *record);
  return 1;
}

}  // namespace TAStatRecords

CTAStatIndicatorBase::CTAStatIndicatorBase() { SetIndicatorDataType(IDT_STATISTIC); }

const _MarSt* CTAStatIndicatorBase::GetStatRecord(long index) const {
  if (index < 0 || index >= static_cast<long>(m_vecStatData.size())) return nullptr;
  return &m_vecStatData[static_cast<size_t>(index)];
}

void CTAStatIndicatorBase::SetHistoryData(CBaseDataMemory* memory, EStdHistory period) {
  if (memory) {
    m_nCommodityId = memory->GetCommodityKey();
    m_nDataCount = 0;
    if (!TAStatRecords::CopyStatistics(memory, m_vecStatData)) return;
    m_nDataCount = static_cast<int>(m_vecStatData.size());
  }
  PlacePageOnNewData(period);
}

uint64_t CTAStatIndicatorBase::GetHistoryDataTime(long index) {
  const _MarSt* r = GetStatRecord(index);
  return r ? PackRecordTime(r->year, r->month, r->day, r->hour, r->minute) : 0;
}

long CTAStatIndicatorBase::QueryHisDataPosition(uint64_t packedTime) {
  return TAStatRecords::FindRecordTime(*this, static_cast<long>(m_vecStatData.size()), packedTime);
}

int CTAStatIndicatorBase::GetQueryLineDateString(CString& text, int) {
  return TAStatRecords::QueryLineDate(*this, GetStatRecord(m_nPosStart + m_nQueryLinePos), text);
}

int CTAStatIndicatorBase::GetQueryLineOHDCData(sRealTimeInfo& info) {
  TAStatRecords::SetNotAvailable(info);
  return 1;
}

int CTAStatIndicatorBase::GetExPortMarData(std::vector<CString>& rows) {
  rows.push_back(CString(
      "交易日期, 融資餘額總張數, 融資買進總張數, 融資賣出總張數, 融券餘額總張數, 融券買進總張數, 融券賣出總張數, "
      "外資買賣超(張數), 投信買賣超(張數), 自營超買賣超(張數)\n"));
  for (auto it = m_vecStatData.rbegin(); it != m_vecStatData.rend(); ++it) {
    const _MarSt& r = *it;
    CString row, part;
    row.Format("%04d-%02d-%02d,", r.year + HistoryRecord::kRocYearOffset, r.month, r.day);
    for (int32_t v : {r.marginBalance, r.marginBuy, r.marginSell, r.shortBalance, r.shortBuy, r.shortSell, r.foreignNet,
                      r.trustNet}) {
      part.Format("%d,", v);
      row += part;
    }
    part.Format("%d \n", r.dealerNet);
    row += part;
    rows.push_back(row);
  }
  return 1;
}

void CTAStatIndicatorBase::DrawDateScale(CDC* dc) { TAStatRecords::DrawStatDates(*this, dc, m_vecStatData); }

void CTAStatIndicatorBase::DrawQueryOHDC(CDC* dc) {
  if (const _MarSt* r = GetStatRecord(m_nPosStart + m_nQueryLinePos)) TAStatRecords::DrawStatDateBox(*this, dc, *r, 0);
}

void CTAStatIndicatorBase::DrawQueryBarInfo(CDC*) {}

void CTAStatIndicatorBase::ClearDataContainer() {
  m_vecStatData.clear();
  m_nDataCount = 0;
  CTAIndicatorBaseClass::ClearDataContainer();
}

void CTAStatIndicatorBase::DrawPenLine(CDC* dc, const TAValueSeries& series, COLORREF colour) {
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 1, colour));
  for (long k = 1; k < m_nPerPageNum; ++k) {
    const long at = k - 1;
    const int32_t a = at < static_cast<long>(series.size()) ? series[static_cast<size_t>(at)] : TAValue::kNoValue;
    const int32_t b = k < static_cast<long>(series.size()) ? series[static_cast<size_t>(k)] : TAValue::kNoValue;
    if (a == TAValue::kNoValue || b == TAValue::kNoValue) continue;
    dc->MoveTo(GetSlotCenterX(k - 1), GetInRectY(a, 1, 0));
    dc->LineTo(GetSlotCenterX(k), GetInRectY(b, 1, 0));
  }
  dc->SelectObject(oldPen);
}
