#include "CTAIndicator_TLINE.h"

#include <algorithm>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "TAWindowMeans.h"
#include "VeskDataInterface.h"
#include "platform/GdiPlus.h"

namespace {

const char* const kChannelLineNames[3] = {"平均線", "壓力%", "支撐%"};

}  // namespace

CTAIndicator_TLINE::CTAIndicator_TLINE() {
  m_nValueDot = GetPriceDot();
  m_bHalfLogAxisLabels = true;
}

int CTAIndicator_TLINE::Initialize() { return InitializePane("軌道線"); }

void CTAIndicator_TLINE::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettingsAndColours(setting);
  const char* const keys[3] = {"Avg", "Top", "Bottom"};
  const Gdiplus::ARGB colours[3] = {0xFFC8C8C8u, 0xFF0080C0u, 0xFFFF00FFu};
  m_vecParameter.clear();
  m_vecLineColor.clear();
  for (int k = 0; k < 3; ++k) {
    int v = setting.QueryInteger("TLINE", keys[k], 5);
    if (v <= 0) v = 5;
    m_vecParameter.push_back(v);
    m_vecLineColor.push_back(colours[k]);
  }
  m_nAvg = m_vecParameter[0];
  m_nTop = m_vecParameter[1];
  m_nBottom = m_vecParameter[2];
}

void CTAIndicator_TLINE::ChannelOf(long record, int32_t values[3]) const {
  // The running sums of the closes the base keeps across live ticks.
  const std::vector<int64_t>& sums = CloseSums();
  const int32_t m = static_cast<int32_t>(TAValue::TruncatedQuotient(
      sums[static_cast<size_t>(record) + 1] - sums[static_cast<size_t>(record - m_nAvg + 1)], m_nAvg));
  values[0] = m;
  values[1] = static_cast<int32_t>(m + static_cast<double>(m) * m_nTop / 100);
  values[2] = static_cast<int32_t>(m - static_cast<double>(m) * m_nBottom / 100);
}

void CTAIndicator_TLINE::Calculate() {
  UpdateDotByProduct();
  const long stale = TakeFirstStaleRecord();
  bool whole = m_mapData.size() == 3;
  for (const auto& [name, line] : m_mapData) whole = whole && line.size() == static_cast<size_t>(m_nPerPageNum);
  if (PageHoldsForTick(stale, m_vecParameter, whole)) {
    // A live tick changed only the newest record: its slot and the turning points reaching it.
    const long slot = NewestRecordSlot();
    int32_t values[3];
    if (slot >= 0 && m_nPosStart + slot - m_nAvg + 1 >= 0) {
      ChannelOf(m_nPosStart + slot, values);
      for (int k = 0; k < 3; ++k) m_mapData[kChannelLineNames[k]][static_cast<size_t>(slot)] = values[k];
    }
    TAPriceLayers::UpdateTurningPointsForNewest(*this, m_sTurning, slot, true);
    return;
  }
  const long count = static_cast<long>(m_vecPriceData.size());
  const long slots = std::clamp(count - m_nPosStart, 0L, static_cast<long>(std::max(m_nPerPageNum, 0)));
  // The lines' storage is reused: each is written whole below.
  if (m_mapData.size() != 3) m_mapData.clear();
  int32_t* lines[3];
  for (int k = 0; k < 3; ++k) {
    TAValueSeries& line = m_mapData[kChannelLineNames[k]];
    line.resize(static_cast<size_t>(slots));
    lines[k] = line.data();
  }
  const long from = std::clamp(m_nAvg - 1 - m_nPosStart, 0L, slots);
  for (int32_t* line : lines) std::fill(line, line + from, TAValue::kNoValue);
  if (from < slots) {
    // As ChannelOf gives them, many to an instruction.
    const size_t first = static_cast<size_t>(from), n = static_cast<size_t>(slots - from);
    const bool inRange = TAWindowMeans::SumsOf32BitsInExactRange(CloseSums().data(), static_cast<size_t>(count));
    TAWindowMeans::WindowMeans(CloseSums().data(), m_nAvg, static_cast<size_t>(m_nPosStart + from) + 1, n, false, inRange,
                               lines[0] + first);
    TAWindowMeans::PercentBands(lines[0] + first, n, m_nTop, m_nBottom, lines[1] + first, lines[2] + first);
  }
  FindPageTurningPoints();
}

void CTAIndicator_TLINE::CalcRangerLimit() {
  long maximum = 0, minimum = 0;
  if (!PageBarRange(maximum, minimum)) m_mapData.clear();
  // Room for the bands above and below the bars.
  m_nRangeMax = static_cast<long>(maximum + static_cast<double>(maximum) * m_nTop / 100);
  m_nRangeMin = static_cast<long>(minimum - static_cast<double>(minimum) * m_nBottom / 100);
}

void CTAIndicator_TLINE::DrawLines(CDC* dc) {
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  for (int k = 0; k < 3; ++k) {
    const auto it = m_mapData.find(kChannelLineNames[k]);
    if (it == m_mapData.end()) continue;
    const TAValueSeries& line = it->second;
    Gdiplus::Pen pen(Gdiplus::Color(m_vecLineColor[static_cast<size_t>(k)]), 1.0f);
    // The average solid and smooth, the bands dotted and unsmoothed.
    graphics.SetSmoothingMode(k == 0 ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
    if (k != 0) pen.SetDashStyle(Gdiplus::DashStyleDot);
    for (long s = static_cast<long>(line.size()) - 1; s >= 1; --s) {
      const int32_t u = line[static_cast<size_t>(s - 1)], v = line[static_cast<size_t>(s)];
      if (u > m_nRangeMax || u < m_nRangeMin) break;
      if (v == TAValue::kNoValue) continue;
      graphics.DrawLine(&pen, static_cast<int>(GetSlotCenterX(s - 1)), static_cast<int>(GetInRectY(u, 1, m_bHalfLog)),
                        static_cast<int>(GetSlotCenterX(s)), static_cast<int>(GetInRectY(v, 1, m_bHalfLog)));
    }
  }
}

void CTAIndicator_TLINE::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  m_nValueDot = m_nPriceDot;
  if (!BeginLines(dc, m_mapData.empty())) return;
  CFont* labelFont = m_eTAMode == OrderType::ETA_MODE_MAIN ? &m_fontHighLow : m_pTAFont;
  CFont* oldFont = labelFont ? dc->SelectObject(labelFont) : nullptr;
  TAPriceLayers::DrawHighLowLabels(dc, *this, m_sTurning, m_crHighLabel, m_crLowLabel);
  if (oldFont) dc->SelectObject(oldFont);
  DrawLines(dc);
  TAPriceLayers::DrawCandles(*this, dc, m_crCandle, 1, m_bHalfLog);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    const int order[3] = {1, 0, 2};
    for (int k : order) {
      const TAValueSeries& line = m_mapData[kChannelLineNames[k]];
      if (!TAValue::Has(line, q)) continue;
      const int32_t v = line[static_cast<size_t>(q)];
      STACaptionItem item;
      item.color = Gdiplus::Color(m_vecLineColor[static_cast<size_t>(k)]).ToCOLORREF();
      if (k == 1) item.label.Format("+      %d%s", m_nTop, "%");
      if (k == 0) item.label.Format("MA   %d ", m_nAvg);
      if (k == 2) item.label.Format("-       %d%s", m_nBottom, "%");
      VeskUtility::NumberFormatA(item.value, static_cast<LONG>(v), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot),
                                 1);
      if (q >= 1 && TAValue::Has(line, q - 1)) item.sign = v < line[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
      items.push_back(item);
    }
  }
  DrawItems(dc, items);
  DrawDateTagMarks(dc);
}

void CTAIndicator_TLINE::DrawDateTagMarks(CDC* dc) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  if (!palette || m_dqDateTagPos.empty()) return;
  CPen pen(PS_SOLID, 1, palette->GetLayoutColor(kDateTagMarkColor));
  CPen* oldPen = dc->SelectObject(&pen);
  const long bottom = m_rcPane.top + m_nTopOffset + m_nDataHeight;
  for (long slot : m_dqDateTagPos) {
    const long x = GetSlotCenterX(slot);
    dc->MoveTo(static_cast<int>(x), static_cast<int>(bottom - kDateTagMarkHeight));
    dc->LineTo(static_cast<int>(x), static_cast<int>(bottom));
  }
  dc->SelectObject(oldPen);
}
