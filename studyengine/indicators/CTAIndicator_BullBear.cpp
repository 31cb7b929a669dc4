#include "CTAIndicator_BullBear.h"

#include "TALaneVectors.h"
#if VESK_TA_WIDE
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdlib>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TACloseWindowMean.h"
#include "TAWindowMeans.h"
#include "NumberDisplayFormat.h"
#include "TALaneVectors.h"
#include "TAPaneKit.h"
#include "platform/GdiPlus.h"

namespace {

const char* const kBullBearAverages[4] = {"MA1", "MA2", "MA3", "MA4"};

// One average's means of slots [j, count) (INT64_MIN for none) into its line, the slots' missing
// marks and their totals; returns where it stopped.
size_t TakeMeans(const int64_t* means, size_t j, size_t count, int32_t* values, char* none, int64_t* sum) {
  for (; j < count; ++j) {
    const int64_t mean = means[j];
    const bool absent = mean == INT64_MIN;
    values[j] = absent ? TAValue::kNoValue : static_cast<int32_t>(mean);
    none[j] |= absent;
    sum[j] += absent ? 0 : mean;
  }
  return j;
}

#if VESK_TA_WIDE
// The same eight slots to an instruction, where the processor has AVX-512.
[[gnu::target("avx512f")]] size_t WideTakeMeans(const int64_t* means, size_t count, int32_t* values, char* none,
                                                int64_t* sum) {
  const __m512i absentMark = _mm512_set1_epi64(INT64_MIN), noValue = _mm512_set1_epi64(TAValue::kNoValue),
                one = _mm512_set1_epi64(1);
  size_t j = 0;
  for (; j + 8 <= count; j += 8) {
    const __m512i m = _mm512_loadu_si512(means + j);
    const __mmask8 present = _mm512_cmpneq_epi64_mask(m, absentMark);
    // The low 32 bits of each, as the cast takes them. (The zero-masked forms: GCC 12 takes the
    // plain ones' undefined source for an uninitialised value.)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(values + j),
                        _mm512_maskz_cvtepi64_epi32(0xFF, _mm512_mask_mov_epi64(noValue, present, m)));
    const __m512i s = _mm512_loadu_si512(sum + j);
    _mm512_storeu_si512(sum + j, _mm512_mask_add_epi64(s, present, s, m));
    const __m128i marks = _mm512_maskz_cvtepi64_epi8(static_cast<__mmask8>(~present), one);
    __m128i* const at = reinterpret_cast<__m128i*>(none + j);
    _mm_storel_epi64(at, _mm_or_si128(_mm_loadl_epi64(at), marks));
  }
  return j;
}
#endif

}  // namespace

int CTAIndicator_BullBear::Initialize() { return InitializePane("多空指標"); }

void CTAIndicator_BullBear::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  static const int kDefaults[4] = {3, 6, 12, 24};
  m_vecPeriod.clear();
  for (int i = 0; i < 4; ++i) {
    CString key;
    key.Format("a%d", i + 1);
    const int period = setting.QueryInteger("M3", key, kDefaults[i]);
    // Every average divides by its period: an edited value below 1 takes the key's default.
    m_vecPeriod.push_back(period < 1 ? kDefaults[i] : period);
  }
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_mapColor.clear();
  for (int i = 0; i < 4; ++i) m_mapColor[kBullBearAverages[i]] = palette->GetLayoutColor(85 + static_cast<unsigned>(i));
  m_mapColor["Close"] = palette->GetLayoutColor(90);
  m_mapColor["Avg"] = palette->GetLayoutColor(89);
  m_mapColor["C-A+"] = palette->GetLayoutColor(92);
  m_mapColor["C-A-"] = palette->GetLayoutColor(91);
}

void CTAIndicator_BullBear::ClearDataContainer() {
  m_deqDiff.clear();
  TAResultMapPane::ClearDataContainer();
}

void CTAIndicator_BullBear::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long pageCount = std::max(m_nPerPageNum, 0);
  // The kept sums of the closes and counts of bars without a close.
  const std::vector<int64_t>& sums = CloseSums();
  const std::vector<int64_t>& idle = IdleCounts();
  const size_t averages = std::min<size_t>(m_vecPeriod.size(), 4);
  // The average of period p on slot j, INT64_MIN for none.
  auto one = [&](long p, long j) { return CloseWindowMean(sums, idle, count, m_nPosStart + j, p); };
  // A live tick rewrites only the newest record's slot of every line.
  bool whole = m_mapData.size() == averages + 2 && m_deqDiff.size() == static_cast<size_t>(pageCount);
  for (const auto& [name, series] : m_mapData) whole = whole && series.size() == static_cast<size_t>(pageCount);
  if (PageHoldsForTick(TakeFirstStaleRecord(), m_vecPeriod, whole)) {
    const long slot = NewestRecordSlot();
    if (slot < 0) return;
    const size_t i = static_cast<size_t>(slot);
    bool missing = false;
    int64_t total = 0;
    for (size_t a = 0; a < averages; ++a) {
      const int64_t mean = one(m_vecPeriod[a], slot);
      const bool none = mean == INT64_MIN;
      m_mapData[kBullBearAverages[a]][i] = none ? TAValue::kNoValue : static_cast<int32_t>(mean);
      missing |= none;
      total += none ? 0 : mean;
    }
    TAValueSeries& close = m_mapData["Close"];
    TAValueSeries& avg = m_mapData["Avg"];
    if (missing) {
      m_deqDiff[i] = close[i] = avg[i] = TAValue::kNoValue;
      return;
    }
    const int32_t c = m_vecPriceData[static_cast<size_t>(m_nPosStart + slot)].close;
    const int32_t mean = static_cast<int32_t>(total / 4);
    m_deqDiff[i] = c - mean;
    close[i] = c;
    avg[i] = mean;
    return;
  }
  m_deqDiff.clear();
  m_mapData.clear();
  std::vector<int64_t>& total = m_vecTotal;
  std::vector<int64_t>& average = m_vecAverage;
  std::vector<char>& missing = m_vecMissing;
  total.assign(static_cast<size_t>(pageCount), 0);
  missing.assign(total.size(), 0);
  average.resize(total.size());
  const bool inRange = TAWindowMeans::SumsOf32BitsInExactRange(sums.data(), static_cast<size_t>(count));
  for (size_t a = 0; a < averages; ++a) {
    const long p = m_vecPeriod[a];
    TAValueSeries& series = m_mapData[kBullBearAverages[a]];
    series.resize(total.size());
    // The slots whose whole window lies on records without an idle one: together.
    const long from = std::clamp(p - 1 - m_nPosStart, 0L, pageCount);
    const long to = std::clamp(count - m_nPosStart, from, pageCount);
    const bool together =
        from < to && idle[static_cast<size_t>(m_nPosStart + to)] == idle[static_cast<size_t>(m_nPosStart + from + 1 - p)];
    for (long j = 0; j < (together ? from : pageCount); ++j) average[static_cast<size_t>(j)] = one(p, j);
    if (together) {
      TAWindowMeans::WindowMeans(sums.data(), p, static_cast<size_t>(m_nPosStart + from) + 1,
                                 static_cast<size_t>(to - from), false, inRange, average.data() + from);
      for (long j = to; j < pageCount; ++j) average[static_cast<size_t>(j)] = one(p, j);
    }
    const size_t slots = total.size();
    size_t taken = 0;
#if VESK_TA_WIDE
    if (TAWideLanes()) taken = WideTakeMeans(average.data(), slots, series.data(), missing.data(), total.data());
#endif
    TakeMeans(average.data(), taken, slots, series.data(), missing.data(), total.data());
  }
  TAValueSeries& close = m_mapData["Close"];
  TAValueSeries& avg = m_mapData["Avg"];
  const long shown = std::clamp(count - m_nPosStart, 0L, pageCount);
  m_deqDiff.resize(static_cast<size_t>(shown));
  close.resize(static_cast<size_t>(shown));
  avg.resize(static_cast<size_t>(shown));
  // The slots past the last record have no value only where an average is missing.
  for (long j = 0; j < shown; ++j) {
    const size_t i = static_cast<size_t>(j);
    if (missing[i]) {
      m_deqDiff[i] = close[i] = avg[i] = TAValue::kNoValue;
      continue;
    }
    const int32_t c = m_vecPriceData[static_cast<size_t>(m_nPosStart + j)].close;
    const int32_t a = static_cast<int32_t>(total[i] / 4);
    m_deqDiff[i] = c - a;
    close[i] = c;
    avg[i] = a;
  }
  for (long j = std::max(shown, 0L); j < pageCount; ++j) {
    if (!missing[static_cast<size_t>(j)]) continue;
    m_deqDiff.push_back(TAValue::kNoValue);
    close.push_back(TAValue::kNoValue);
    avg.push_back(TAValue::kNoValue);
  }
}

void CTAIndicator_BullBear::CalcRangerLimit() {
  // The lines' common range and the difference's symmetric one; after a live tick each reads
  // only the newest record's slot besides the extremes kept for the others.
  const bool tick = TakeTickPass();
  std::vector<const TAValueSeries*> lines;
  for (const auto& [name, series] : m_mapData) lines.push_back(&series);
  long high = 0, low = 0;
  if (!PageExtremes(lines, m_sLinesKept, tick, high, low)) {
    m_mapData.clear();
    m_nLineMax = 100;
    m_nLineMin = 0;
  } else {
    m_nLineMax = high == low ? high + 10 : high;
    m_nLineMin = high == low ? low - 10 : low;
  }
  if (!PageExtremes({&m_deqDiff}, m_sDiffKept, tick, high, low)) {
    m_deqDiff.clear();
    m_nRangeMax = 100;
    m_nRangeMin = 0;
    return;
  }
  const long m = std::max(std::labs(high), std::labs(low));
  m_nRangeMax = high == low ? m + 10 : m;
  m_nRangeMin = -m_nRangeMax;
}

void CTAIndicator_BullBear::DrawHistogram(CDC* dc) {
  const double w = m_dTickPixels;
  double h = 3 * w / 8;
  if (w == 0) h = 3;
  const long y0 = GetInRectY(0, 1, 0);
  for (long i = 0; i < m_nPerPageNum && i < static_cast<long>(m_deqDiff.size()); ++i) {
    const int32_t v = m_deqDiff[static_cast<size_t>(i)];
    if (v == TAValue::kNoValue) continue;
    const COLORREF colour = m_mapColor[v >= 0 ? "C-A+" : "C-A-"];
    TAPaneKit::DrawZeroLineBar(dc, ScratchPen(PS_SOLID, 1, colour), ScratchBrush(colour), GetInRectX(i * w + w / 2 - h),
                               GetInRectX(i * w + w / 2 + h), y0, GetInRectY(v, 1, 0));
  }
}

void CTAIndicator_BullBear::DrawLine(CDC* dc, const TAValueSeries& series, COLORREF colour) {
  DrawValueLineOnRange(dc, series, colour, m_nLineMax, m_nLineMin);
}

namespace {

CString BullBearNumber(long value, long dot) {
  CString text;
  TAValue::FormatNumber(text, value, dot, VeskUtility::DotToDivisor(dot), 1);
  return text;
}

}  // namespace

std::vector<STACaptionItem> CTAIndicator_BullBear::AverageItems(size_t limit) {
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  for (size_t a = 0; a < m_vecPeriod.size() && a < limit; ++a) {
    const TAValueSeries& s = m_mapData[kBullBearAverages[a]];
    if (!TAValue::Has(s, q)) continue;
    const int32_t v = s[static_cast<size_t>(q)];
    STACaptionItem item;
    item.row = static_cast<int>(a);
    item.color = m_mapColor[kBullBearAverages[a]];
    item.label.Format("MA%3d", m_vecPeriod[a]);
    item.value = BullBearNumber(v, m_nValueDot);
    // A missing earlier value is the smallest number: the rising sign.
    if (q >= 1 && q - 1 < static_cast<long>(s.size())) item.sign = v < s[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  return items;
}

std::vector<STACaptionItem> CTAIndicator_BullBear::CloseItems() {
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  for (const char* name : {"Close", "Avg"}) {
    const TAValueSeries& s = m_mapData[name];
    if (!TAValue::Has(s, q)) continue;
    const int32_t v = s[static_cast<size_t>(q)];
    STACaptionItem item;
    item.color = m_mapColor[name];
    item.label = name;
    item.value = BullBearNumber(v, m_nValueDot);
    if (q >= 1 && q - 1 < static_cast<long>(s.size())) item.sign = v < s[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  const TAValueSeries& close = m_mapData["Close"];
  const TAValueSeries& avg = m_mapData["Avg"];
  if (TAValue::Has(close, q) && TAValue::Has(avg, q)) {
    const int64_t d = static_cast<int64_t>(close[static_cast<size_t>(q)]) - avg[static_cast<size_t>(q)];
    STACaptionItem item;
    item.color = m_mapColor[d > 0 ? "C-A+" : "C-A-"];
    item.label = "C-A";
    item.value.Format("%.2f", static_cast<float>(static_cast<double>(d) / VeskUtility::DotToDivisor(m_nValueDot)));
    if (q >= 1) {
      // A missing pair before counts as a difference of 0.
      int64_t before = 0;
      if (TAValue::Has(close, q - 1) && TAValue::Has(avg, q - 1))
        before = static_cast<int64_t>(close[static_cast<size_t>(q - 1)]) - avg[static_cast<size_t>(q - 1)];
      item.sign = d < before ? SC_FALL : SC_RISE;
    }
    items.push_back(item);
  }
  return items;
}

void CTAIndicator_BullBear::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  m_nValueDot = m_nPriceDot;
  const bool left = ShowsLeftRows();
  if (m_deqDiff.empty()) {
    if (!left) DrawCaptionItems(dc, {}, CaptionBox());
    return;
  }
  DrawPriceData(dc);
  DrawHistogram(dc);
  DrawLine(dc, m_mapData["Close"], m_mapColor["Close"]);
  DrawLine(dc, m_mapData["Avg"], m_mapColor["Avg"]);
  const bool valid = GetIsQueryLineValiad() != 0;
  if (left) {
    if (!valid) return;
    // Each average keeps the row of its place, as many as fit in the narrow column; close, Avg
    // and C-A follow in the rows after them, one after another.
    int averages = static_cast<int>(m_vecPeriod.size());
    if (m_eLeftInfoType == LKS_NARROW) averages = GetCanShowTextNum(averages);
    std::vector<STACaptionItem> items = AverageItems(static_cast<size_t>(std::max(averages, 0)));
    int row = averages;
    for (STACaptionItem& item : CloseItems()) {
      item.row = row++;
      items.push_back(item);
    }
    DrawLeftInfoItems(dc, items, LeftRowsTop(), kRowsAsGiven);
    return;
  }
  const int box = CaptionBox();
  long x = 2;
  DrawIndicatorParameterName(dc, box, x);
  if (!valid) return;
  auto draw = [&](const STACaptionItem& item) {
    dc->SetTextColor(item.color);
    DrawIndicatorParameterInfo(dc, item.label, box, x);
    DrawIndicatorParameterInfo(dc, item.value, box, x);
    if (item.sign >= 0) DrawIndicatorParameterSign(dc, box, x, static_cast<EScSign>(item.sign));
    x += 10;
  };
  // The averages stop at the width limit; close, Avg and C-A always follow.
  for (const STACaptionItem& item : AverageItems(4)) {
    draw(item);
    if (x >= m_nDataWidth - 100) break;
  }
  for (const STACaptionItem& item : CloseItems()) draw(item);
}
