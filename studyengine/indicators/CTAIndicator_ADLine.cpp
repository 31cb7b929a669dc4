#include "CTAIndicator_ADLine.h"

#include <algorithm>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "TAMoneyFlows.h"
#include "TAPaneKit.h"
#include "TAWindowMeans.h"
#include "platform/GdiPlus.h"

int CTAIndicator_ADLine::Initialize() { return InitializePane("A/D Line"); }

int CTAIndicator_ADLine::Finalize() {
  m_dqLine.clear();
  return 1;
}

void CTAIndicator_ADLine::LoadParameter() {
  m_clrLine = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(168);
}

void CTAIndicator_ADLine::ClearDataContainer() {
  m_dqLine.clear();
  m_bOthersKept = false;
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_ADLine::Calculate() {
  // The running sum of each record is kept across live ticks and redone from the first record a
  // tick changed (the line too, unless it was emptied). The kept vectors are not cut first:
  // growing them back would clear every entry only for the loops to write it again.
  const long stale = TakeFirstStaleRecord();
  const size_t from = FirstRewrittenRecord(stale, std::min(m_vecSums.size(), m_dqLine.size()));
  const bool whole = m_bOthersKept && !m_dqLine.empty();
  const size_t count = m_vecPriceData.size();
  double sum = from == 0 ? 0 : m_vecSums[from - 1];
  m_vecSums.resize(count);
  m_dqLine.resize(count);
  TAMoneyFlows::AccumulateLocations(m_vecPriceData.data(), from, count, sum, m_vecSums.data(), m_dqLine.data());
  // A live tick rewrites the newest record only: the range then reads that one alone.
  PageHoldsForTick(static_cast<long>(from), {}, whole);
}

void CTAIndicator_ADLine::CalcRangerLimit() {
  int64_t maximum = INT64_MIN, minimum = INT64_MAX;
  const long length = static_cast<long>(m_dqLine.size());
  const long first = std::max(0L, m_nPosStart), last = std::min(m_nPosEnd, length - 1);
  // The newest record, which a live tick rewrites, apart from the others.
  const long apart = length - 1 >= first && length - 1 <= last ? length - 1 : -1;
  if (TakeTickPass() && m_bOthersKept && m_nOthersApart == apart) {
    maximum = m_nOthersHigh;
    minimum = m_nOthersLow;
  } else {
    // The no-value mark is already the least value, so passing over it leaves them as they were.
    const long cut = apart >= 0 ? apart : last + 1;
    // By the sums the line was cut from, where they are kept beside it.
    const bool bySums = m_vecSums.size() == m_dqLine.size();
    auto widen = [&](long from, long to) {
      const size_t n = static_cast<size_t>(to - from);
      if (!bySums || !TAMoneyFlows::WidenBySums(m_vecSums.data() + from, n, maximum, minimum))
        TAWindowMeans::WidenByValues64(m_dqLine.data() + from, n, maximum, minimum);
    };
    if (first < cut) widen(first, cut);
    if (cut + 1 <= last) widen(cut + 1, last + 1);
    m_bOthersKept = true;
    m_nOthersApart = apart;
    m_nOthersHigh = maximum;
    m_nOthersLow = minimum;
  }
  if (apart >= 0) {
    const int64_t v = m_dqLine[static_cast<size_t>(apart)];
    maximum = std::max(maximum, v == INT64_MAX ? INT64_MIN : v);
    minimum = std::min(minimum, v == kNoValue ? INT64_MAX : v);
  }
  if (!TAPaneKit::SetRange64(*this, maximum, minimum)) {
    m_dqLine.clear();
    m_bOthersKept = false;
  }
}

void CTAIndicator_ADLine::DrawIndicator(CDC* dc) {
  if (!TAPaneKit::BeginPane(*this, dc, m_dqLine.empty())) return;
  DrawPriceData(dc);
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::Color c;
  c.SetFromCOLORREF(m_clrLine);
  Gdiplus::Pen pen(c, 1.0f);
  const long length = static_cast<long>(m_dqLine.size());
  for (long i = 1; i < m_nPerPageNum; ++i) {
    const long b = m_nPosStart + i;
    if (b <= 0 || b >= length) continue;
    const int64_t a = m_dqLine[static_cast<size_t>(b - 1)], v = m_dqLine[static_cast<size_t>(b)];
    if (a == kNoValue || v == kNoValue) continue;
    graphics.DrawLine(&pen, static_cast<int>(GetSlotCenterX(i - 1)),
                      static_cast<int>(GetInRectY(static_cast<long>(a), 1, 0)), static_cast<int>(GetSlotCenterX(i)),
                      static_cast<int>(GetInRectY(static_cast<long>(v), 1, 0)));
  }
  std::vector<STAPaneText> items;
  const long q = m_nPosStart + m_nQueryLinePos;
  if (q >= 0 && q < length && m_dqLine[static_cast<size_t>(q)] != kNoValue) {
    STAPaneText item;
    item.label = "A/D";
    item.labelColor = item.valueColor = m_clrLine;
    const int64_t v = m_dqLine[static_cast<size_t>(q)];
    VeskUtility::CommaFormatWithDotA(item.value, v, 0, static_cast<int64_t>(1), 1);
    if (q >= 1 && m_dqLine[static_cast<size_t>(q - 1)] != kNoValue)
      item.sign = TAPaneKit::RuleA(v, m_dqLine[static_cast<size_t>(q - 1)]);
    items.push_back(item);
  }
  TAPaneKit::DrawItems(*this, dc, items, q >= 0 && GetEnableAppearLeftKBarInfo());
}
