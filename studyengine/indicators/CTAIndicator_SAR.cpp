#include "CTAIndicator_SAR.h"

#include <algorithm>
#include <cstring>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "TAPriceLayers.h"
#include "VeskDataInterface.h"

namespace {

constexpr int kSARDefaultPeriod = 4;

}  // namespace

CTAIndicator_SAR::CTAIndicator_SAR() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

CTAIndicator_SAR::~CTAIndicator_SAR() = default;

int CTAIndicator_SAR::Initialize() { return InitializePane("停損點(SAR)"); }

void CTAIndicator_SAR::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_dqKColor = {palette->GetLayoutColor(166), palette->GetLayoutColor(164), palette->GetLayoutColor(165)};
  m_crMark = palette->GetLayoutColor(167);
  m_nAF = 0;
  m_nBF = setting.QueryInteger("SAR", "BF", 2);
  m_nIF = setting.QueryInteger("SAR", "IF", 2);
  m_nMF = setting.QueryInteger("SAR", "MF", 20);
  m_nPeriod = setting.QueryInteger("SAR", "Period", kSARDefaultPeriod);
  // A look-back below 1 from an edited file would scan an empty window: the key's default.
  if (m_nPeriod < 1) m_nPeriod = kSARDefaultPeriod;
}

void CTAIndicator_SAR::ClearDataContainer() {
  m_dqSAR.clear();
  m_dqFactor.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_SAR::LookBackWindow(long i, long& first, long& last) const {
  if (i < m_nPeriod) {
    first = 0;
    last = std::max(i - 1, 0L);
  } else {
    first = i - m_nPeriod + 1;
    last = i - 1;
  }
}

void CTAIndicator_SAR::Calculate() {
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId)) m_nValueDot = commodity->GetDot();
  // Each record's stop, factor and direction are kept across live ticks and redone from the first
  // record a tick changed (from the start when the factors or the look-back changed).
  long stale = TakeFirstStaleRecord();
  const std::vector<int> parameters{m_nBF, m_nIF, m_nMF, m_nPeriod};
  if (parameters != m_vecKeptParameters) {
    stale = 0;
    m_vecKeptParameters = parameters;
  }
  size_t from = std::min({KeepRecordsBefore(m_vecStops, stale), m_dqSAR.size(), m_dqFactor.size()});
  m_vecStops.resize(from);
  const long count = static_cast<long>(m_vecPriceData.size());
  // Written in place through plain pointers, the factor in a local: nothing the loop stores can
  // then be taken for the factor or the bars.
  m_vecStops.resize(static_cast<size_t>(count));
  m_dqSAR.resize(static_cast<size_t>(count));
  m_dqFactor.resize(static_cast<size_t>(count));
  int32_t* const values = m_dqSAR.data();
  int* const factors = m_dqFactor.data();
  SStop* const stops = m_vecStops.data();
  const _StTa* const bars = m_vecPriceData.data();
  bool rising = from == 0 || stops[from - 1].rising;
  int64_t sar = from == 0 ? 0 : stops[from - 1].sar;
  int af = from > 0 ? factors[from - 1] : m_nAF;
  const int bf = m_nBF, step = m_nIF, most = m_nMF;
  if (from == 0 && count > 0) {
    sar = bars[0].low;
    rising = true;
    af = bf;
    values[0] = static_cast<int32_t>(sar);
    factors[0] = af;
    stops[0] = {sar, rising};
    from = 1;
  }
  const long period = m_nPeriod;
  for (long i = static_cast<long>(from); i < count; ++i) {
    const _StTa& bar = bars[i];
    const _StTa& before = bars[i - 1];
    // Reversals are rare and the direction lasts, so those two branches predict; whether the
    // bar went further and where the stop is clamped do not, and are selects.
    if (rising ? bar.low < sar : bar.high > sar) {
      // The look-back window of record i: up to `period` records ending at the one before it.
      const long first = std::max(i - period + 1, 0L), last = i - 1;
      if (rising) {
        int32_t highest = INT32_MIN;
        for (long k = first; k <= last; ++k) highest = std::max(highest, bars[k].high);
        sar = highest;
      } else {
        int32_t lowest = INT32_MAX;
        for (long k = first; k <= last; ++k) lowest = std::min(lowest, bars[k].low);
        sar = lowest;
      }
      rising = !rising;
      af = bf;
    } else {
      const int32_t extreme = rising ? before.high : before.low;
      const bool further = rising ? bar.high > before.high : bar.low < before.low;
      const int next = std::min(af + step, most);
      af = further ? next : af;
      sar = sar + (extreme - sar) * af / 100;
    }
    if (!rising) {
      const int64_t floor = sar < before.high ? before.high : sar;
      sar = sar < bar.high ? bar.high : floor;
    } else {
      const int64_t ceiling = sar > before.low ? before.low : sar;
      sar = sar > bar.low ? bar.low : ceiling;
    }
    values[i] = static_cast<int32_t>(sar);
    factors[i] = af;
    stops[i] = {sar, rising};
  }
  m_nAF = af;
}

void CTAIndicator_SAR::CalcRangerLimit() {
  // In 32 bits, as every price and stop is; left-out values take the extremes' starting points,
  // so the scans run without branches, the stops' four at a time.
  int32_t most = TAValue::kNoValue, least = INT32_MAX;
  bool found = false;
  const long from = std::max(m_nPosStart, 0L);
  const long bars = std::min(m_nPosEnd + 1, static_cast<long>(m_vecPriceData.size()));
  const _StTa* const records = m_vecPriceData.data();
  for (long r = from; r < bars; ++r) {
    const _StTa& bar = records[r];
    const bool traded = bar.close != 0;
    found = found || traded;
    most = std::max(most, traded ? bar.high : INT32_MIN);
    least = std::min(least, traded ? bar.low : INT32_MAX);
  }
  const long stops = std::min(bars, static_cast<long>(m_dqSAR.size()));
  const int32_t* const values = m_dqSAR.data();
  using Lanes = int32_t __attribute__((vector_size(16)));
  const Lanes zero = {0, 0, 0, 0}, none = zero + TAValue::kNoValue, top = zero + INT32_MAX;
  Lanes high = zero + most, low = zero + least, any = zero;
  long r = from;
  for (; r + 4 <= stops; r += 4) {
    Lanes s;
    std::memcpy(&s, values + r, sizeof s);
    const Lanes value = (s != zero) & (s != none);
    any |= value;
    const Lanes forHigh = (value & s) | (~value & none), forLow = (value & s) | (~value & top);
    high = forHigh > high ? forHigh : high;
    low = forLow < low ? forLow : low;
  }
  for (int k = 0; k < 4; ++k) {
    found = found || any[k] != 0;
    most = std::max(most, high[k]);
    least = std::min(least, low[k]);
  }
  for (; r < stops; ++r) {
    const int32_t s = values[r];
    const bool value = s != 0 && s != TAValue::kNoValue;
    found = found || value;
    most = std::max(most, value ? s : INT32_MIN);
    least = std::min(least, value ? s : INT32_MAX);
  }
  long maximum = most, minimum = least;
  if (found && maximum == minimum) {
    maximum += 10;
    minimum -= 10;
  }
  if (!found) {
    m_dqSAR.clear();
    maximum = 100;
    minimum = 0;
  }
  m_nRangeMax = maximum;
  m_nRangeMin = minimum;
}

void CTAIndicator_SAR::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  m_nValueDot = GetPriceDot();
  if (m_dqSAR.empty()) {
    if (!ShowsLeftRows()) DrawCaptionItems(dc, {}, CaptionBox());
    return;
  }
  const COLORREF colours[3] = {m_dqKColor[0], m_dqKColor[1], m_dqKColor[2]};
  TAPriceLayers::DrawCandles(*this, dc, colours, 1, m_bHalfLog);
  DrawPriceData(dc);
  dc->SetTextColor(m_crMark);
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const long b = m_nPosStart + k;
    if (b < 0 || b >= static_cast<long>(m_dqSAR.size()) || m_dqSAR[static_cast<size_t>(b)] == TAValue::kNoValue)
      continue;
    const long x = TAPriceLayers::SlotCentreX(*this, k);
    const long y = GetInRectY(m_dqSAR[static_cast<size_t>(b)], 1, m_bHalfLog);
    CRect box(x - 3, y - 2, x + 3, y + 2);
    dc->DrawText("+", &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  std::vector<STACaptionItem> items;
  const long r = m_nPosStart + m_nQueryLinePos;
  if (GetIsQueryLineValiad() && r < static_cast<long>(m_dqSAR.size())) {
    const int32_t v = m_dqSAR[static_cast<size_t>(r)];
    STACaptionItem item;
    item.color = m_crMark;
    item.label.Format("SAR%d", m_nPeriod);
    VeskUtility::NumberFormatA(item.value, static_cast<LONG>(v), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot),
                               1);
    if (r >= 1) item.sign = v < m_dqSAR[static_cast<size_t>(r - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  DrawItems(dc, items);
}
