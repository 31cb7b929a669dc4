#include "CTAPriceLayerPane.h"

#include <algorithm>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"

void CTAPriceLayerPane::DrawGrid(CDC* dc) {
  DrawVGridLine(dc);
  if (m_nRangeMax == static_cast<long>(TAValue::kNoValue) || m_nValueDivisions <= 0) return;
  CPen pen(PS_DOT, 0, m_crGrid);
  CPen* oldPen = dc->SelectObject(&pen);
  int flag = 0;
  const long step = TAPriceLayers::AdjustGridStep(*this, (m_nRangeMax - m_nRangeMin) / m_nValueDivisions, flag);
  const long left = m_rcPane.left + m_nLeftInfoWidth, right = left + m_nDataWidth;
  // The snapped step starts at the minimum and need not reach the maximum.
  for (int k = 0; k <= m_nValueDivisions; ++k) {
    const long y = GetInRectY(m_nRangeMin + k * step, m_bDrawKeepSpace, 0);
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
  }
  dc->SelectObject(oldPen);
}

void CTAPriceLayerPane::DrawPriceData(CDC* dc) {
  if (m_nValueDivisions <= 0) return;
  CFont* oldFont = m_pTALevelFont ? dc->SelectObject(m_pTALevelFont) : nullptr;
  dc->SetTextColor(m_crAxisText);
  dc->SetBkMode(TRANSPARENT);
  const long n = m_nValueDivisions;
  for (long k = 0; k <= n; ++k) {
    const long v = m_bHalfLogAxisLabels ? m_nRangeMin + k * (m_nRangeMax - m_nRangeMin) / n
                                        : m_nRangeMin + k * ((m_nRangeMax - m_nRangeMin) / n);
    const long y = GetInRectY(v, m_bDrawKeepSpace, 0);
    const long shown = m_bHalfLogAxisLabels && m_bHalfLog ? ConvertPointToPrice(CPoint(0, y)) : v;
    int flag = 0;
    const long label = TAPriceLayers::AdjustGridStep(*this, shown, flag);
    CString text;
    if (label == 0)
      text.Format("%d", 0);
    else
      VeskUtility::NumberFormatA(text, static_cast<LONG>(label), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot),
                                 1);
    const bool whole = m_bHalfLogAxisLabels ? label != shown : flag != 0;
    VeskUtility::TrimStringToDotNum(text, whole ? 0 : 2);
    CRect box(m_rcPane.left + m_nLeftInfoWidth + m_nDataWidth + 3, y - m_nTextHeight, m_rcPane.left + m_nPaneWidth - 3,
              y + m_nTextHeight);
    dc->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (oldFont) dc->SelectObject(oldFont);
}

bool CTAPriceLayerPane::PageBarExtremes(long& high, long& low) {
  const long newest = static_cast<long>(m_vecPriceData.size()) - 1;
  const long first = std::max(m_nPosStart, 0L), last = std::min(m_nPosEnd, newest);
  bool found = false;
  long most = static_cast<long>(TAValue::kNoValue), least = 0x7FFFFFFF;
  auto widen = [&](long r) {
    const _StTa& bar = m_vecPriceData[static_cast<size_t>(r)];
    if (bar.close == 0) return;
    found = true;
    most = std::max(most, static_cast<long>(bar.high));
    least = std::min(least, static_cast<long>(bar.low));
  };
  if (TakeTickPass() && m_nBarRangeSerial == WholePageSerial()) {
    found = m_bBarOthersFound;
    most = m_nBarOthersHigh;
    least = m_nBarOthersLow;
  } else {
    const long before = std::min(last, newest - 1);
    const bool given = m_sTraded.given && m_nTradedSerial == WholePageSerial() && m_sTraded.from == first &&
                       m_sTraded.to == before;
    if (given && m_sTraded.found) {
      found = true;
      most = std::max(most, m_sTraded.high);
      least = std::min(least, m_sTraded.low);
    } else if (!given && first <= before) {
      found = TAPriceLayers::WidenByTradedBars(m_vecPriceData.data() + first, static_cast<size_t>(before - first + 1),
                                               most, least);
    }
    m_sTraded.given = false;
    m_nBarRangeSerial = WholePageSerial();
    m_bBarOthersFound = found;
    m_nBarOthersHigh = most;
    m_nBarOthersLow = least;
  }
  if (newest >= first && newest <= last) widen(newest);
  high = most;
  low = least;
  return found;
}

bool CTAPriceLayerPane::PageBarRange(long& high, long& low) {
  return TAValue::RangeRule(PageBarExtremes(high, low), high, low);
}

void CTAPriceLayerPane::FindPageTurningPoints() {
  const long newest = static_cast<long>(m_vecPriceData.size()) - 1;
  m_sTraded = TAPriceLayers::STradedExtremes{};
  m_sTraded.from = std::max(m_nPosStart, 0L);
  m_sTraded.to = std::min(std::min(m_nPosEnd, newest), newest - 1);
  TAPriceLayers::FindTurningPoints(*this, m_sTurning, true, &m_sTraded);
  m_nTradedSerial = WholePageSerial();
}

void CTAPriceLayerPane::LoadSettingsAndColours(CVeskSetting& setting) {
  LoadSettings(setting);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_crCandle[0] = palette->GetLayoutColor(34);
  m_crCandle[1] = palette->GetLayoutColor(32);
  m_crCandle[2] = palette->GetLayoutColor(33);
  m_crHighLabel = palette->GetLayoutColor(41);
  m_crLowLabel = palette->GetLayoutColor(42);
}
