#include "CTAIndicator_ADLine.h"

#include <algorithm>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "TAPaneKit.h"
#include "platform/GdiPlus.h"

CTAIndicator_ADLine::CTAIndicator_ADLine() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 0;
}

CTAIndicator_ADLine::~CTAIndicator_ADLine() = default;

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
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_ADLine::Calculate() {
  // The running sum of each record is kept across live ticks and redone from the first record a
  // tick changed (the line too, unless it was emptied).
  const size_t from = std::min(KeepRecordsBefore(m_vecSums, TakeFirstStaleRecord()), m_dqLine.size());
  double sum = from == 0 ? 0 : m_vecSums[from - 1];
  m_vecSums.resize(m_vecPriceData.size());
  m_dqLine.resize(m_vecPriceData.size());
  for (size_t i = from; i < m_vecPriceData.size(); ++i) {
    const _StTa& bar = m_vecPriceData[i];
    const int32_t spread = bar.high - bar.low;
    if (spread != 0) {
      const int32_t location = 2 * bar.close - bar.high - bar.low;
      sum += static_cast<double>(location) / spread * static_cast<double>(static_cast<uint64_t>(bar.volume));
    }
    m_vecSums[i] = sum;
    m_dqLine[i] = static_cast<int64_t>(sum);
  }
}

void CTAIndicator_ADLine::CalcRangerLimit() {
  int64_t maximum = INT64_MIN, minimum = INT64_MAX;
  bool found = false;
  const long length = static_cast<long>(m_dqLine.size());
  // The no-value mark is already the least value; each side turns the other mark.
  for (long i = std::max(0L, m_nPosStart); i <= m_nPosEnd && i < length; ++i) {
    const int64_t v = m_dqLine[static_cast<size_t>(i)];
    maximum = std::max(maximum, v == INT64_MAX ? INT64_MIN : v);
    minimum = std::min(minimum, v == kNoValue ? INT64_MAX : v);
  }
  found = maximum != INT64_MIN;
  if (!found) {
    m_dqLine.clear();
    m_nRangeMax = 100;
    m_nRangeMin = 0;
    return;
  }
  if (maximum == minimum) {
    maximum += 10;
    minimum -= 10;
  }
  m_nRangeMax = static_cast<long>(maximum);
  m_nRangeMin = static_cast<long>(minimum);
}

void CTAIndicator_ADLine::DrawPriceData(CDC* dc) { TAPaneKit::DrawValueAxis64(*this, dc, &m_fontAxis, m_crAxisText); }

void CTAIndicator_ADLine::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  const bool left = GetIsDrawLeftInfo();
  if (m_dqLine.empty()) {
    if (!left) TAPaneKit::DrawCaption(*this, dc, {});
    return;
  }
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
  if (left) {
    if (q >= 0 && GetEnableAppearLeftKBarInfo()) TAPaneKit::DrawLeftRows(*this, dc, items);
  } else {
    TAPaneKit::DrawCaption(*this, dc, items);
  }
}
