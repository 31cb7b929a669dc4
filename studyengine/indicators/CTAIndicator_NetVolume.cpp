#include "CTAIndicator_NetVolume.h"

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "TAPaneKit.h"
#include "TAStatPageKit.h"

CTAIndicator_NetVolume::CTAIndicator_NetVolume() { m_nValueDot = 0; }

int CTAIndicator_NetVolume::Initialize() { return InitializePane("淨成交量"); }

void CTAIndicator_NetVolume::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_vecBarColor = {palette->GetLayoutColor(65), palette->GetLayoutColor(63), palette->GetLayoutColor(64)};
  LoadPeriodSet(setting, "QTYN", 5, 66, m_vecPeriod, m_vecColor);
}

void CTAIndicator_NetVolume::ClearDataContainer() {
  m_deqNet.clear();
  TAResultMapPane::ClearDataContainer();
}

void CTAIndicator_NetVolume::Calculate() {
  m_mapData.clear();
  m_deqNet.clear();
  // The net volume of a bar, with whether both records exist and whether it was all day-traded.
  auto net = [this](long i, bool& exists, bool& whole) -> int64_t {
    const _StTa* bar = GetPriceRecord(i);
    const _MarSt* stat = GetStatRecord(i);
    exists = bar && stat;
    if (!exists) return 0;
    const int32_t volume = static_cast<int32_t>(bar->volume);
    whole = volume == stat->dayTradeVolume;
    return static_cast<int64_t>(volume) - stat->dayTradeVolume;
  };
  for (long k = 0; k < m_nPerPageNum; ++k) {
    bool exists = false, whole = false;
    const int64_t v = net(m_nPosStart + k, exists, whole);
    m_deqNet.push_back(exists && !whole ? static_cast<int32_t>(v) : TAValue::kNoValue);
  }
  for (size_t l = 0; l < m_vecPeriod.size(); ++l) {
    const long d = m_vecPeriod[l];
    TAValueSeries series;
    for (long k = 0; k < m_nPerPageNum; ++k) {
      const long last = m_nPosStart + k, first = last - d + 1;
      if (first < 0) {
        series.push_back(TAValue::kNoValue);
        continue;
      }
      int64_t sum = 0;
      bool gap = false;
      for (long i = first; i <= last; ++i) {
        bool exists = false, whole = false;
        const int64_t v = net(i, exists, whole);
        if (!exists) continue;
        if (whole) gap = true;
        sum += v;
      }
      series.push_back(gap ? TAValue::kNoValue : static_cast<int32_t>(sum / d));
    }
    m_mapData[static_cast<unsigned>(l)] = std::move(series);
  }
}

void CTAIndicator_NetVolume::CalcRangerLimit() {
  std::vector<TAValueSeries*> all{&m_deqNet};
  for (auto& [l, series] : m_mapData) all.push_back(&series);
  if (!TAStatPage::MinMaxRange(*this, all)) m_mapData.clear();
}

void CTAIndicator_NetVolume::DrawIndicator(CDC* dc) {
  if (!TAPaneKit::BeginPane(*this, dc, m_mapData.empty())) return;
  DrawPriceData(dc);
  for (long k = 0; k < static_cast<long>(m_deqNet.size()); ++k) {
    const int32_t v = m_deqNet[static_cast<size_t>(k)];
    const _StTa* bar = GetPriceRecord(m_nPosStart + k);
    if (v == TAValue::kNoValue || !bar) continue;
    const COLORREF colour =
        bar->change > 0 ? m_vecBarColor[0] : (bar->change < 0 ? m_vecBarColor[1] : m_vecBarColor[2]);
    long l = 0, r = 0;
    TAStatPage::BarSpan(*this, k, l, r);
    TAStatPage::DrawBar(dc, l, GetInRectY(v, 1, 0), r, TAStatPage::FloorY(*this), colour);
  }
  for (const auto& [l, series] : m_mapData) TAStatPage::DrawLine(*this, dc, series, m_vecColor[l]);
  const long q = m_nQueryLinePos;
  std::vector<STAPaneText> items;
  if (m_nPosStart + q >= 0) {
    for (const auto& [l, series] : m_mapData) {
      const int32_t v = TAStatPage::At(series, q);
      if (v == TAValue::kNoValue) continue;
      STAPaneText item;
      item.label.Format("MV%3d", m_vecPeriod[l]);
      item.labelColor = item.valueColor = m_vecColor[l];
      VeskUtility::CommaFormatWithDotA(item.value, static_cast<LONG>(v), static_cast<LONG>(m_nValueDot),
                                       VeskUtility::DotToDivisor(static_cast<LONG>(m_nValueDot)), 1);
      if (q > 0) item.sign = TAStatPage::SignA(series, q);
      items.push_back(item);
    }
  }
  TAPaneKit::DrawItems(*this, dc, items, m_nPosStart + q >= 0);
}
