#include "CTAIndicator_BBand.h"

#include <algorithm>
#include <bit>

#include "CVeskCommodity.h"
#include "CVeskSetting.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "platform/GdiPlus.h"

namespace {

constexpr int kBBandDefaultPeriod = 25;

}  // namespace

CTAIndicator_BBand::CTAIndicator_BBand() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = m_nPriceDot;
}

int CTAIndicator_BBand::Initialize() { return InitializePane("布林通道(BBand)"); }

void CTAIndicator_BBand::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettingsAndColours(setting);
  TAPriceLayers::LoadBandParameters(setting, "BOLL", "Avg", kBBandDefaultPeriod, m_nPeriod, m_fUpper, m_fLower);
}

void CTAIndicator_BBand::ClearDataContainer() {
  m_mapBand.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_BBand::Calculate() {
  UpdateDotByProduct();
  const long stale = TakeFirstStaleRecord();
  bool whole = m_mapBand.size() == 3;
  for (const auto& [b, band] : m_mapBand) whole = whole && band.size() == static_cast<size_t>(m_nPerPageNum);
  const std::vector<int> parameters = {m_nPeriod, std::bit_cast<int>(m_fUpper), std::bit_cast<int>(m_fLower)};
  if (PageHoldsForTick(stale, parameters, whole)) {
    UpdateNewestSlot();
    return;
  }
  TAPriceLayers::SBandsApart others;
  others.apart = NewestRecordSlot();
  TAPriceLayers::CalcBollingerBandMap(*this, CloseSums(), m_nPeriod, m_fUpper, m_fLower, m_mapBand, m_nBandMax,
                                      m_nBandMin, others);
  FindPageTurningPoints();
  // The band extremes of the slots whose windows start at the first record or later, but the
  // newest record's.
  m_nBandMaxOthers = m_mapBand.size() == 3 ? others.othersMax : 0;
  m_nBandMinOthers = m_mapBand.size() == 3 ? others.othersMin : 0x7FFFFFFF;
}

void CTAIndicator_BBand::UpdateNewestSlot() {
  m_nBandMax = m_nBandMaxOthers;
  m_nBandMin = m_nBandMinOthers;
  const long slot = NewestRecordSlot();
  if (slot < 0) return;
  int32_t values[3];
  if (TAPriceLayers::CalcBollingerSlot(*this, CloseSums(), m_nPeriod, m_fUpper, m_fLower, m_nPosStart + slot,
                                       values)) {
    for (auto& [b, band] : m_mapBand) band[static_cast<size_t>(slot)] = values[b];
    m_nBandMax = std::max<long>(m_nBandMax, values[BAND_UPPER]);
    m_nBandMin = std::min<long>(m_nBandMin, values[BAND_LOWER]);
  }
  TAPriceLayers::UpdateTurningPointsForNewest(*this, m_sTurning, slot, true);
}

void CTAIndicator_BBand::CalcRangerLimit() {
  long maximum = 0, minimum = 0;
  if (!PageBarRange(maximum, minimum)) m_mapBand.clear();
  m_nRangeMax = std::max(maximum, m_nBandMax);
  m_nRangeMin = std::min(minimum, m_nBandMin);
}

void CTAIndicator_BBand::DrawBandLines(CDC* dc) {
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  Gdiplus::Pen pen(Gdiplus::Color(m_argbBand[0]), 1.0f);
  for (const auto& [b, band] : m_mapBand) {
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    pen.SetColor(Gdiplus::Color(m_argbBand[b]));
    DrawLineFromRight(graphics, pen, band);
  }
}

std::vector<STACaptionItem> CTAIndicator_BBand::QueryItems(bool leftRows) const {
  std::vector<STACaptionItem> items;
  if (m_nPosStart + m_nQueryLinePos < 0 || m_mapBand.empty()) return items;
  CString labels[3];
  if (leftRows) {
    labels[BAND_UPPER].Format("上率 %.1f ", m_fUpper);
    labels[BAND_MIDDLE].Format("均線 %d ", m_nPeriod);
    labels[BAND_LOWER].Format("下率 %.1f ", m_fLower);
  } else {
    labels[BAND_UPPER].Format("UB    %d ", m_nPeriod);
    labels[BAND_MIDDLE].Format("MB   %d ", m_nPeriod);
    labels[BAND_LOWER].Format("LB     %d ", m_nPeriod);
  }
  TAPriceLayers::AppendBandItems(m_mapBand, m_argbBand, labels, m_nQueryLinePos, m_nValueDot, items);
  return items;
}

void CTAIndicator_BBand::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  m_nValueDot = m_nPriceDot;
  if (!BeginLines(dc, m_mapBand.empty())) return;
  CFont* labelFont = m_eTAMode == OrderType::ETA_MODE_MAIN ? &m_fontHighLow : &m_fontAxis;
  CFont* oldFont = dc->SelectObject(labelFont);
  TAPriceLayers::DrawHighLowLabels(dc, *this, m_sTurning, m_crHighLabel, m_crLowLabel);
  dc->SelectObject(oldFont);
  DrawBandLines(dc);
  TAPriceLayers::DrawCandles(*this, dc, m_crCandle, m_bDrawKeepSpace, 0);
  DrawItems(dc, QueryItems(ShowsLeftRows()));
  TAPriceLayers::DrawExDividendMarks(*this, dc, false);
}
