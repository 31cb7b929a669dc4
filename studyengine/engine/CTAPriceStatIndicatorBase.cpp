#include "CTAPriceStatIndicatorBase.h"

#include "CTAHistoryDataMemory.h"
#include "CTAPriceIndicatorBase.h"
#include "CTAStatIndicatorBase.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"

CTAPriceStatIndicatorBase::CTAPriceStatIndicatorBase() { SetIndicatorDataType(IDT_PRICE_STATISTIC); }

const _StTa* CTAPriceStatIndicatorBase::GetPriceRecord(long index) const {
  if (index < 0 || index >= static_cast<long>(m_vecPriceData.size())) return nullptr;
  return &m_vecPriceData[static_cast<size_t>(index)];
}

const _MarSt* CTAPriceStatIndicatorBase::GetStatRecord(long index) const {
  if (index < 0 || index >= static_cast<long>(m_vecStatData.size())) return nullptr;
  return &m_vecStatData[static_cast<size_t>(index)];
}

void CTAPriceStatIndicatorBase::SetHistoryData(CBaseDataMemory* memory, EStdHistory period) {
  // The window never passes a null block here; one only re-runs the placement on what is held.
  if (memory) {
    m_nCommodityId = memory->GetCommodityKey();
    if (static_cast<int>(period) > 9) {
      if (!TAStatRecords::CopyStatistics(memory, m_vecStatData)) return;
    } else {
      m_vecPriceData.clear();
      const auto* bars = dynamic_cast<const CTAHistoryDataMemory*>(memory);
      if (!bars || memory->GetDataCount() == 0) return;
      for (unsigned i = 0; i < bars->GetDataCount(); ++i)
        if (const _StTa* bar = bars->GetHistoryData(i)) m_vecPriceData.push_back(*bar);
    }
  }
  // Until both series cover the same dates the pane keeps what it held.
  if (m_vecPriceData.empty() || m_vecPriceData.size() != m_vecStatData.size()) return;
  m_nDataCount = static_cast<int>(m_vecPriceData.size());
  PlacePageOnNewData(period);
}

uint64_t CTAPriceStatIndicatorBase::GetHistoryDataTime(long index) {
  const _StTa* r = GetPriceRecord(index);
  return r ? PackRecordTime(r->year, r->month, r->day, r->hour, r->minute) : 0;
}

long CTAPriceStatIndicatorBase::QueryHisDataPosition(uint64_t packedTime) {
  return TAStatRecords::FindRecordTime(*this, static_cast<long>(m_vecPriceData.size()), packedTime);
}

int CTAPriceStatIndicatorBase::GetQueryLineDateString(CString& text, int) {
  return TAStatRecords::QueryLineDate(*this, m_nDataCount == 0 ? nullptr : GetStatRecord(m_nPosStart + m_nQueryLinePos),
                                      text);
}

int CTAPriceStatIndicatorBase::GetQueryLineOHDCData(sRealTimeInfo& info) {
  TAStatRecords::SetNotAvailable(info);
  return 1;
}

void CTAPriceStatIndicatorBase::DrawDateScale(CDC* dc) { TAStatRecords::DrawStatDates(*this, dc, m_vecStatData); }

void CTAPriceStatIndicatorBase::DrawQueryOHDC(CDC* dc) {
  const long index = m_nPosStart + m_nQueryLinePos;
  const _MarSt* stat = GetStatRecord(index);
  const _StTa* bar = GetPriceRecord(index);
  if (!stat || !bar) return;
  TAStatRecords::DrawStatDateBox(*this, dc, *stat, 1);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const _StTa* before = GetPriceRecord(index - 1);
  const long previousClose = before ? before->close : bar->close;
  const long divisor = VeskUtility::DotToDivisor(m_nPriceDot);
  const int h = m_nTextHeight;
  long y = m_rcPane.top + m_nPaneHeight - 7 * h + 2 * h + 8;
  auto line = [&](const char* format, const CString& value, COLORREF colour) {
    CString text;
    text.Format(format, static_cast<const char*>(value));
    CRect r(m_rcPane.left, y, m_rcPane.left + m_nLeftInfoWidth - 2, y + h);
    dc->FillSolidRect(&r, m_crBack);
    dc->SetTextColor(colour);
    dc->DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    y += h + 2;
  };
  auto price = [&](long v) {
    CString text;
    TAValue::FormatNumber(text, v, m_nPriceDot, divisor, 1);
    return text;
  };
  auto colourOf = [&](long v) { return palette->GetLayoutColor(v > previousClose ? 34 : v < previousClose ? 32 : 33); };
  dc->SetBkMode(TRANSPARENT);
  line("開 %s", price(bar->open), colourOf(bar->open));
  line("高 %s", price(bar->high), colourOf(bar->high));
  line("低 %s", price(bar->low), colourOf(bar->low));
  line("收 %s", price(bar->close), colourOf(bar->close));
  line("差 %s", bar->change != 0 ? price(bar->change) : CString("0.00"), colourOf(bar->close));
  CString volume;
  VeskUtility::VolumeFormatA(volume, static_cast<LONG>(bar->volume), 1);
  line("量 %s", volume, palette->GetColor(298));
}

void CTAPriceStatIndicatorBase::DrawQueryBarInfo(CDC*) {}

void CTAPriceStatIndicatorBase::ClearDataContainer() {
  m_vecPriceData.clear();
  m_vecStatData.clear();
  m_nDataCount = 0;
  CTAIndicatorBaseClass::ClearDataContainer();
}
