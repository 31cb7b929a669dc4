// The candlestick pane's overlays and marks: Bollinger bands, the price partition of the page's
// volume, the turning highs and lows with their labels, the average deduction marks and the
// ex-dividend marks.
#include <algorithm>
#include <iterator>

#include "CTAIndicator_KLine.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "platform/GdiPlus.h"

namespace {

constexpr int kKLineDefaultBandPeriod = 25;

}  // namespace

void CTAIndicator_KLine::LoadOverlayParameters(CVeskSetting& setting) {
  m_argbBand[0] = 0xDC0080FFu;
  m_argbBand[1] = 0xFFFFFF00u;
  m_argbBand[2] = 0xFFFF00FFu;
  TAPriceLayers::LoadBandParameters(setting, "K", "K_MB", kKLineDefaultBandPeriod, m_nBandPeriod, m_fBandUp,
                                    m_fBandDown);
}

void CTAIndicator_KLine::CalcBands() {
  // The extremes of the other slots too, for a live tick that changes only the newest one.
  TAPriceLayers::SBandsApart others;
  others.apart = NewestRecordSlot();
  others.noMiddlePassed = true;
  TAPriceLayers::CalcBollingerBandMap(*this, CloseSums(), m_nBandPeriod, m_fBandUp, m_fBandDown, m_mapBandData,
                                      m_nBandMax, m_nBandMin, others);
  m_nBandMaxBefore = m_mapBandData.size() == 3 ? others.othersMax : 0;
  m_nBandMinBefore = m_mapBandData.size() == 3 ? others.othersMin : 0x7FFFFFFF;
  m_bBandsKept = true;
}

void CTAIndicator_KLine::EnsureBands() {
  if (!m_bBandsKept) CalcBands();
}

void CTAIndicator_KLine::CalcTurningPoints() {
  m_sTraded = TAPriceLayers::STradedExtremes{};
  m_sTraded.from = std::max(m_nPosStart, 0L);
  m_sTraded.to = std::min(m_nPosEnd, static_cast<long>(m_vecPriceData.size()) - 1);
  TAPriceLayers::FindTurningPoints(*this, m_sTurning, false, &m_sTraded);
}

void CTAIndicator_KLine::CalcPartition() {
  long highest = 0, lowest = 0;
  bool found = false;
  for (long r = std::max(m_nPosStart, 0L); r <= m_nPosEnd; ++r) {
    const _StTa* bar = GetPriceRecord(r);
    if (!bar || bar->close == 0) continue;
    highest = found ? std::max(highest, static_cast<long>(bar->high)) : bar->high;
    lowest = found ? std::min(lowest, static_cast<long>(bar->low)) : bar->low;
    found = true;
  }
  if (found && highest == lowest) {
    highest += 10;
    lowest -= 10;
  }
  m_mapPartition.clear();
  if (m_nPartitionCount <= 0 || !found) return;
  const long d = (highest - lowest) / m_nPartitionCount;
  for (long k = 0; k < m_nPartitionCount; ++k)
    m_mapPartition.emplace(static_cast<int>(std::min(lowest + k * d - d / 2, highest)), 0);
  // A bin runs from its key up to the next key; the highest key only closes the bin below it.
  for (long i = 0; i < m_nPerPageNum; ++i) {
    const _StTa* bar = GetPriceRecord(m_nPosStart + i);
    if (!bar) continue;
    const int mid = static_cast<int>((static_cast<int64_t>(bar->low) + bar->high) / 2);
    auto next = m_mapPartition.upper_bound(mid);
    if (next == m_mapPartition.begin() || next == m_mapPartition.end()) continue;
    std::prev(next)->second += static_cast<int>(static_cast<uint32_t>(bar->volume & 0xFFFFFFFFu));
  }
}

void CTAIndicator_KLine::DrawPartitionBars(CDC* dc) {
  int largest = 0;
  for (const auto& [key, volume] : m_mapPartition) largest = std::max(largest, volume);
  if (m_mapPartition.empty() || largest == 0) return;
  const long x0 = m_rcPane.left + (m_eTAMode == OrderType::ETA_MODE_MAIN ? m_nLeftInfoWidth : 0);
  const long available = m_rcPane.right - m_nRightAxisWidth - x0 - 30;
  const bool firstGroup = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutGroupIndex() == 0;
  const COLORREF top = firstGroup ? RGB(96, 0, 191) : RGB(149, 149, 255);
  const COLORREF other = firstGroup ? RGB(0, 54, 108) : RGB(134, 194, 255);
  for (auto it = m_mapPartition.begin(); it != m_mapPartition.end(); ++it) {
    const auto next = std::next(it);
    if (next == m_mapPartition.end() || it->second == 0) continue;
    const long width = std::max<long>(static_cast<long>(static_cast<int64_t>(available) * it->second / largest), 5);
    const long yLow = PriceY(it->first), yHigh = PriceY(next->first);
    CRect bar(x0, yHigh + (yLow - yHigh > 3 ? 1 : 0), x0 + width, yLow - 1);
    dc->FillSolidRect(&bar, it->second == largest ? top : other);
  }
}

void CTAIndicator_KLine::DrawBandLines(CDC* dc) {
  if (m_eKMode == KM_AVERAGE) return;
  EnsureBands();
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  const double w = m_dTickPixels;
  for (const auto& [b, band] : m_mapBandData) {
    Gdiplus::Pen pen(Gdiplus::Color{m_argbBand[b]}, m_eKMode == KM_BBAND ? 1.0f : 2.0f);
    for (long s = static_cast<long>(band.size()) - 1; s >= 1; --s) {
      const int32_t u = band[static_cast<size_t>(s - 1)], v = band[static_cast<size_t>(s)];
      if (u == TAValue::kNoValue || u < m_nRangeMin || u > m_nRangeMax) break;
      if (v == TAValue::kNoValue) continue;
      graphics.DrawLine(&pen, static_cast<int>(SlotX((s - 1) * w + w / 2)), static_cast<int>(PriceY(u)),
                        static_cast<int>(SlotX(s * w + w / 2)), static_cast<int>(PriceY(v)));
    }
  }
}

void CTAIndicator_KLine::AppendBandRows(std::vector<STACaptionItem>& items) const {
  CString labels[3];
  labels[0].Format("均線 %d ", m_nBandPeriod);
  labels[1].Format("上率 %.1f ", m_fBandUp);
  labels[2].Format("下率 %.1f ", m_fBandDown);
  TAPriceLayers::AppendBandItems(m_mapBandData, m_argbBand, labels, m_nQueryLinePos, m_nValueDot, items);
}

void CTAIndicator_KLine::DrawDeductionMarks(CDC* dc) {
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const double w = m_dTickPixels;
  const long t = m_nTextHeight;
  constexpr long kHalfBase = 18;  // the triangle's base runs 37 pixels about the bar
  m_vecDeductionBoxes.clear();
  for (int j = 0; j < kAverageCount && j < static_cast<int>(m_vecPeriod.size()); ++j) {
    if (!m_vecShowAvg[static_cast<size_t>(j)]) continue;
    // The record the average drops when the next bar arrives.
    const long c = m_nDataCount - m_vecPeriod[static_cast<size_t>(j)];
    if (c < m_nPosStart || c > m_nPosStart + m_nPerPageNum) continue;
    const long s = c - m_nPosStart;
    const long left = GetInRectX(s * w + w / 2 - 15), right = GetInRectX(s * w + w / 2 + 15);
    if (left < m_rcData.left || right > m_rcData.right) continue;
    const long x = GetInRectX(s * w + w / 2);
    const long yb = GetInRectY(m_nRangeMin, 0, m_bHalfLog);
    const COLORREF colour = m_vecAvgColor[static_cast<size_t>(j)];
    Gdiplus::Color c1;
    c1.SetFromCOLORREF(colour);
    Gdiplus::Pen pen(c1, 1.0f);
    const Gdiplus::Point triangle[4] = {{static_cast<int>(x - kHalfBase), static_cast<int>(yb - 3)},
                                        {static_cast<int>(x), static_cast<int>(yb - t - 3)},
                                        {static_cast<int>(x + kHalfBase), static_cast<int>(yb - 3)},
                                        {static_cast<int>(x - kHalfBase), static_cast<int>(yb - 3)}};
    graphics.DrawLines(&pen, triangle, 4);
    CFont* oldFont = dc->SelectObject(&m_fontDeduction);
    dc->SetTextColor(colour);
    dc->SetBkMode(TRANSPARENT);
    CString text;
    text.Format("%d", m_vecPeriod[static_cast<size_t>(j)]);
    // The period stands a row clear of the triangle's base: where the face's digits reach further
    // down than their box's top leaves room for, the box is lifted.
    long top = yb - t + 2;
    TEXTMETRIC metrics{};
    if (dc->GetTextMetrics(&metrics)) top = std::min<long>(top, yb - 3 - 1 - metrics.tmAscent);
    CRect box(left, top, right, top + t + 3);
    dc->DrawText(text, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    const CSize extent = dc->GetTextExtent(text);
    const long middle = (left + right) / 2;
    m_vecDeductionBoxes.emplace_back(std::min(x - kHalfBase, middle - extent.cx / 2), std::min(yb - t - 3, top),
                                     std::max(x + kHalfBase, middle + extent.cx / 2 + 1),
                                     std::max<long>(yb - 2, top + extent.cy));
    dc->SelectObject(oldFont);
    if (m_bKAvgVerLineShow) {
      Gdiplus::Pen half(Gdiplus::Color(128, c1.GetR(), c1.GetG(), c1.GetB()),
                        static_cast<Gdiplus::REAL>(m_nAvgLinePixel));
      half.SetDashStyle(Gdiplus::DashStyleDashDot);
      graphics.DrawLine(&half, static_cast<int>(x), static_cast<int>(GetInRectY(m_nRangeMax, 0, m_bHalfLog)),
                        static_cast<int>(x), static_cast<int>(yb - t - 3));
    }
  }
}

void CTAIndicator_KLine::DrawOverlayLabels(CDC* dc) {
  CFont* oldFont = dc->SelectObject(m_eTAMode == OrderType::ETA_MODE_MAIN ? &m_fontHighLow : &m_fontAxis);
  static const std::vector<CRect> kNone;
  TAPriceLayers::DrawHighLowLabels(dc, *this, m_sTurning, m_crHighLabel, m_crLowLabel,
                                   m_eTAMode == OrderType::ETA_MODE_MAIN ? m_vecDeductionBoxes : kNone);
  dc->SelectObject(oldFont);
}
