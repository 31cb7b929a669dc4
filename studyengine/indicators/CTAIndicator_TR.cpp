#include "CTAIndicator_TR.h"

#include <algorithm>
#include <cstdlib>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "TABarRanges.h"
#include "TALaneVectors.h"
#include "TAPageLanes.h"

namespace {

CVeskPalette* TRColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// The true range of bars[b] (a record after the first); inline in the page's loop.
inline int32_t TrueRange(const _StTa* bars, long b) {
  const _StTa& bar = bars[b];
  return bar.high == 0 || bar.low == 0 ? TAValue::kNoValue
                                       : static_cast<int32_t>(TABarRanges::TrueRange(bar.high, bar.low, bars[b - 1].close));
}

// The traded volume per unit of price of bars[b], none for a slot without a traded record.
inline int32_t VolumePerPrice(const _StTa* bars, long count, long b) {
  if (b < 0 || b >= count || bars[b].close == 0) return TAValue::kNoValue;
  const _StTa& bar = bars[b];
  const int64_t volume = bar.volume * 100, close = bar.close;
  // The unsigned quotient of two non-negative values is the signed one.
  const uint64_t q = volume >= 0 && close > 0 ? static_cast<uint64_t>(TAValue::TruncatedQuotient(volume, close))
                                              : static_cast<uint64_t>(volume) / static_cast<uint64_t>(close);
  return static_cast<int32_t>(static_cast<uint32_t>(q));
}

}  // namespace

// ---- true range ----

CTAIndicator_TR::CTAIndicator_TR() { SetIndicatorDataType(IDT_PRICE); }

int CTAIndicator_TR::Initialize() { return InitializePane("波幅指標(TR)"); }

int CTAIndicator_TR::Finalize() {
  m_mapData.clear();
  m_mapColor.clear();
  return 1;
}

void CTAIndicator_TR::LoadParameter() {
  // The file is read for the pane's convention; the true range has no key of its own.
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_mapColor.clear();
  m_mapColor["TR"] = TRColours()->GetLayoutColor(171);
}

int32_t CTAIndicator_TR::TrueRangeAt(long b) const { return TrueRange(m_vecPriceData.data(), b); }

void CTAIndicator_TR::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  long slot = -1;
  if (NewestSlotOnTick(TakeFirstStaleRecord(), {}, 1, slot)) {
    // A live tick: only the newest record's slot reads it (the first record has no value).
    if (slot >= 0 && m_nPosStart + slot >= 1)
      m_mapData["TR"][static_cast<size_t>(slot)] = TrueRangeAt(m_nPosStart + slot);
    return;
  }
  if (m_mapData.size() != 1) m_mapData.clear();
  TAValueSeries& line = m_mapData["TR"];
  // Slots of records after the first are written in one plain loop, gathering the range; the
  // others have no value.
  const long page = std::max(m_nPerPageNum, 0);
  line.resize(static_cast<size_t>(page));
  const long first = std::clamp(1 - m_nPosStart, 0L, page), last = std::clamp(count - m_nPosStart, first, page);
  int32_t* const out = line.data();
  std::fill(out, out + first, TAValue::kNoValue);
  std::fill(out + last, out + page, TAValue::kNoValue);
  TALineLanes::CPageExtremes extremes;
  extremes.Begin(NewestRecordSlot());
  const _StTa* const bars = m_vecPriceData.data() + m_nPosStart;
  // The bar the lanes stopped at alone, or every bar where no lanes are taken (else each bar
  // would cost a call that takes none).
  const bool lanes = TAAnyLanes();
  for (long j = first; j < last;) {
    j = TAPageLanes::TrueRanges(bars, j, last, TAValue::kNoValue, out);
    for (const long alone = lanes ? std::min(j + 1, last) : last; j < alone; ++j) out[j] = TrueRange(bars, j);
  }
  TAPageLanes::AddSlots(extremes, out, page);
  m_sExtremes = extremes;
}

void CTAIndicator_TR::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  m_nValueDot = m_nPriceDot;
  if (!BeginLines(dc, m_mapData.empty())) return;
  const TAValueSeries& line = m_mapData["TR"];
  DrawValueLine(dc, line, 0, m_mapColor["TR"]);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    STACaptionItem item;
    item.label = "TR";
    item.color = m_mapColor["TR"];
    const int32_t v = TAValue::Has(line, q) ? line[static_cast<size_t>(q)] : 0;
    TAValue::FormatNumber(item.value, v, m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot), 1);
    if (q > 0 && TAValue::Has(line, q - 1)) item.sign = v < line[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  DrawItems(dc, items);
}

// ---- TAPI ----

CTAIndicator_TAPI::CTAIndicator_TAPI() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

int CTAIndicator_TAPI::Initialize() { return InitializePane("TAPI"); }

void CTAIndicator_TAPI::LoadParameter() { m_crLine = TRColours()->GetLayoutColor(93); }

void CTAIndicator_TAPI::ClearDataContainer() {
  m_sExtremes.Invalidate();
  TAResultSeriesPane::ClearDataContainer();
}

void CTAIndicator_TAPI::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  const _StTa* const bars = m_vecPriceData.data();
  const long page = std::max(m_nPerPageNum, 0);
  // Each slot reads its own record only: a live tick rewrites the newest record's slot.
  if (PageHoldsForTick(TakeFirstStaleRecord(), {}, m_sExtremes.Valid() && m_deqData.size() == static_cast<size_t>(page))) {
    const long slot = NewestRecordSlot();
    if (slot >= 0) m_deqData[static_cast<size_t>(slot)] = VolumePerPrice(bars, count, m_nPosStart + slot);
    return;
  }
  m_deqData.resize(static_cast<size_t>(page));
  int32_t* const out = m_deqData.data();
  TALineLanes::CPageExtremes extremes;
  extremes.Begin(NewestRecordSlot());
  for (long j = 0; j < page; ++j) out[j] = VolumePerPrice(bars, count, m_nPosStart + j);
  TAPageLanes::AddSlots(extremes, out, page);
  m_sExtremes = extremes;
}

void CTAIndicator_TAPI::CalcRangerLimit() {
  if (!m_sExtremes.Valid()) {
    if (!CommonRange({&m_deqData})) m_deqData.clear();
    return;
  }
  TakeTickPass();  // the kit's range would take it
  std::vector<int32_t> apart;
  const long slot = m_sExtremes.Apart();
  if (slot >= 0 && slot < static_cast<long>(m_deqData.size())) apart.push_back(m_deqData[static_cast<size_t>(slot)]);
  long maximum = 0, minimum = 0;
  if (!m_sExtremes.RangeWith(apart, maximum, minimum)) m_deqData.clear();
  m_nRangeMax = maximum;
  m_nRangeMin = minimum;
}

void CTAIndicator_TAPI::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  const bool left = ShowsLeftRows();
  if (m_deqData.empty()) {
    if (!left) DrawCaptionItems(dc, {}, CaptionBox());
    return;
  }
  DrawValueLine(dc, m_deqData, 0, m_crLine);
  DrawPriceData(dc);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    STACaptionItem item;
    item.label = "TAPI";
    item.color = m_crLine;
    if (TAValue::Has(m_deqData, q)) {
      const int32_t v = m_deqData[static_cast<size_t>(q)];
      item.value = ValueText(v);
      if (q > 0 && TAValue::Has(m_deqData, q - 1)) item.sign = v < m_deqData[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    } else {
      item.value = "0";
    }
    items.push_back(item);
  }
  DrawItems(dc, items);
}
