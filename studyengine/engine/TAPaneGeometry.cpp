// The pane's geometry: how its rectangle is cut into the left column, the data area and the value
// axis; which records form the page and how paging, zoom and the query line move it; and the
// mappings between slots, values and pixels that every indicator and drawing object paints by.
#include <algorithm>
#include <cmath>

#include "CTAIndicatorBaseClass.h"
#include "platform/Wnd.h"

void CTAIndicatorBaseClass::SetRectSize(const CRect& rect) {
  m_bNeedReset = 1;
  m_rcPane = rect;
  int bottomReserve = 0;
  if (m_eTAMode == OrderType::ETA_MODE_MAIN)
    bottomReserve = m_bLeftKBarInfo ? 5 : 18;
  else if (GetIsAdvanceTA())
    bottomReserve = 18;
  else
    bottomReserve = m_bMainWindow ? 26 : 0;
  m_nPaneWidth = rect.right - rect.left;
  m_nPaneHeight = rect.bottom - rect.top;
  m_nDataWidth = m_nPaneWidth - m_nRightAxisWidth - m_nLeftInfoWidth;
  m_nDataHeight = m_nPaneHeight - m_nTopOffset - bottomReserve;
  m_rcData = CRect(rect.left + m_nLeftInfoWidth + 1, rect.top + m_nTopOffset + 1, rect.right - m_nRightAxisWidth,
                   rect.bottom);
  int divisions = 3;
  while (divisions > 1 && m_nDataHeight / divisions < m_nTextHeight) --divisions;
  if ((divisions + 1) * m_nTextHeight > m_nDataHeight) divisions = divisions / 2 + 1;
  m_nValueDivisions = divisions;
  m_nTimeDivisions = std::max(1, m_nDataWidth / 80);
}

void CTAIndicatorBaseClass::CalcSingleW() {
  const int slots = m_nPerPageNum >= 5 ? m_nPerPageNum + m_nReservedTickNum : m_nReservedTickNum + 5;
  m_dTickPixels = static_cast<double>(m_nDataWidth) / slots;
}

long CTAIndicatorBaseClass::GetSlotCenterX(long slot) const {
  return m_rcPane.left + m_nLeftInfoWidth + static_cast<long>(m_dTickPixels * (slot + 1.5));
}

long CTAIndicatorBaseClass::GetInRectX(double x) const {
  return static_cast<long>(m_dTickPixels + x) + m_nLeftInfoWidth + m_rcPane.left;
}

CRect CTAIndicatorBaseClass::GetBoundFrameRect() const {
  const long left = m_rcPane.left + m_nLeftInfoWidth;
  return CRect(left, m_rcPane.top + 2, left + m_nDataWidth, m_rcPane.top + m_nTopOffset + m_nDataHeight);
}

CRect CTAIndicatorBaseClass::GetDetectRect() const {
  if (m_eTAMode == OrderType::ETA_MODE_MAIN) return m_rcData;
  return GetBoundFrameRect();
}

int CTAIndicatorBaseClass::IsIllegalPoint(CPoint point) const {
  const CRect r = GetDetectRect();
  return (point.x < r.left || point.x > r.right || point.y < r.top || point.y > r.bottom) ? 1 : 0;
}

CRect CTAIndicatorBaseClass::GetDrawNameRect() const {
  const long top = m_rcPane.top + m_nTopOffset;
  return CRect(m_rcPane.left, top, m_rcPane.left + m_nLeftInfoWidth - 2, top + m_nTextHeight + m_nCaptionAdjust);
}

CRect CTAIndicatorBaseClass::TextBoxHoldingCell(CDC* dc, CRect box, const CRect& limits) const {
  TEXTMETRIC metrics{};
  if (!dc || !dc->GetTextMetrics(&metrics)) return box;
  const long missing = metrics.tmHeight - box.Height();
  if (missing <= 0) return box;
  box.top -= missing / 2;
  box.bottom = box.top + metrics.tmHeight;
  if (box.bottom > limits.bottom) box.OffsetRect(0, limits.bottom - box.bottom);
  if (box.top < limits.top) box.OffsetRect(0, limits.top - box.top);
  return box;
}

CRect CTAIndicatorBaseClass::GetLeftDataDrawRect(int, int row, int y, int signWidth, int) const {
  CRect r;
  if (m_eLeftInfoType == LKS_NARROW) {
    r.left = m_rcPane.left + 2;
    r.right = m_rcPane.left + m_nLeftInfoWidth - 16;
  } else if (m_eLeftInfoType == LKS_WIDE) {
    const int half = (m_nLeftInfoWidth - 3 * signWidth - 4) / 2;
    if (row % 2 == 0) {
      r.left = m_rcPane.left + 2;
      r.right = m_rcPane.left + 2 + half;
    } else {
      r.left = m_rcPane.left + 2 * signWidth + half + 2;
      r.right = m_rcPane.left + m_nLeftInfoWidth - signWidth - 2;
    }
    y += (m_nTextHeight + m_nCaptionAdjust) * (row / 2);
  } else {
    return CRect(0, 0, 0, 0);
  }
  r.top = m_rcPane.top + y - 5;
  r.bottom = r.top + m_nTextHeight;
  return r;
}

int CTAIndicatorBaseClass::GetCanShowTextNum(int wanted) const {
  const bool fullMain = m_bMainWindow && m_eTAMode == OrderType::ETA_MODE_MAIN;
  const int reserved = fullMain ? (m_eLeftInfoType == LKS_NARROW ? 6 : 5) : 1;
  const double f = m_bMainWindow ? 1.2 : 1.0;
  const int fit = static_cast<int>(m_nPaneHeight / (m_nTextHeight + f));
  if (fit < reserved) return 0;
  if (fit < reserved + wanted) return fit - reserved;
  return wanted;
}

void CTAIndicatorBaseClass::AdjustPriceDataBottomY(CRect& rect) const {
  if (rect.bottom >= m_rcPane.top + m_nTopOffset + m_nDataHeight) rect.OffsetRect(0, -3);
}

void CTAIndicatorBaseClass::DrawPriceAvoidEdge(CRect& rect) const {
  if (rect.top < m_rcPane.top + 3) rect.top = m_rcPane.top + 3;
  if (rect.bottom >= m_rcPane.bottom - 3) rect.bottom = m_rcPane.bottom + 1;
}

long CTAIndicatorBaseClass::GetClickPos(CPoint point, int rightEdge) const {
  const CRect detect = GetDetectRect();
  if (point.y < detect.top || point.y > detect.bottom) return -1;
  if (rightEdge && point.x > static_cast<long>(m_rcData.right - m_nReservedTickNum * m_dTickPixels))
    return m_nPerPageNum - 1;
  if (m_dTickPixels <= 0) return -1;
  const long slot = static_cast<long>(static_cast<long>(point.x - m_rcData.left - m_dTickPixels) / m_dTickPixels);
  if (slot < 0 || slot > m_nPerPageNum - 1) return -1;
  return slot;
}

// ---- page ----

void CTAIndicatorBaseClass::PlacePageOnNewData(EStdHistory period) {
  const long n = m_nDataCount;
  if (m_nPosEnd > n - 1) m_bNeedReset = 1;
  m_ePeriod = period;
  if (m_bNeedReset) {
    m_nPosEnd = n - 1;
    m_nPosStart = n - m_nPerPageNum;
    m_nPrevDataCount = n;
    CalcSingleW();
    m_bNeedReset = 0;
  } else if (m_nPosEnd + 1 != n) {
    if (m_nPosStart == m_nPrevDataCount - m_nPerPageNum) {
      m_nPosEnd = n - 1;
      m_nPosStart = n - m_nPerPageNum;
    }
    m_nPrevDataCount = n;
  }
  if (m_bRecoveryDividend && !m_dqDividends.empty() && m_nDataCount > 0) CalcRecoveryDividend();
}

void CTAIndicatorBaseClass::SetDataRange(long start, long end) {
  m_nPosStart = start;
  m_nPosEnd = end;
  if (m_nDataCount == 0) return;
  ReCalcParameter();
  ReSetDrawObjectPoint();
}

long CTAIndicatorBaseClass::GetMinLeftPos() const { return std::max<long>(0, m_nPerPageNum - m_nDataCount); }

void CTAIndicatorBaseClass::SetPerPageNum(int count) { m_nPerPageNum = std::max(5, count); }

void CTAIndicatorBaseClass::CalcPrePageNumber() {
  const int wanted = m_nUserPerPageNum != 0 ? m_nUserPerPageNum : (GetIsSimpleKLineTA() ? 30 : 100);
  m_nPerPageNum = std::max(5, wanted);
}

int CTAIndicatorBaseClass::OnPageUp(long& start, long& end) const {
  if (m_nPosStart < 0) return 0;
  if (m_nPosStart > m_nPerPageNum) {
    start = m_nPosStart - m_nPerPageNum;
    end = m_nPosStart;
  } else {
    start = 0;
    end = m_nPerPageNum;
  }
  return 1;
}

int CTAIndicatorBaseClass::OnPageDown(long& start, long& end) const {
  const long n = m_nDataCount;
  if (n == 0) return 0;
  if (m_nPosEnd + m_nPerPageNum < n - 1) {
    start = m_nPosEnd + 1;
    end = m_nPosEnd + m_nPerPageNum;
    return 1;
  }
  if (m_nPosEnd == n - 1) return 0;
  start = n - m_nPerPageNum;
  end = n - 1;
  return 1;
}

int CTAIndicatorBaseClass::ScrollData(long& a, long& b, long c) const {
  const long n = m_nDataCount;
  const long d = m_nQueryLinePos + a - c;
  if (d > 0) {
    if (m_nPosStart - d > 0) {
      a = m_nPosStart - d;
      b = m_nPosEnd - d;
    } else if (m_nPosStart == 0) {
      return 0;
    } else {
      a = 0;
      b = m_nPerPageNum - 1;
    }
    return 1;
  }
  if (d < 0) {
    const long e = -d;
    if (m_nPosEnd + e < n - 1) {
      a = m_nPosStart + e;
      b = m_nPosEnd + e;
    } else if (m_nPosEnd == n - 1) {
      return 0;
    } else {
      a = n - m_nPerPageNum;
      b = n - 1;
    }
    return 1;
  }
  return 0;
}

void CTAIndicatorBaseClass::ReCalcStartEndPos() {
  const long n = m_nDataCount;
  if (n == 0) return;
  m_nPosEnd = n - 1;
  if (n > m_nPerPageNum) {
    m_nPosStart = n - m_nPerPageNum;
    m_nQueryLinePos = m_nPerPageNum - 1;
  } else {
    m_nPerPageNum = static_cast<int>(n);
    m_nPosStart = 0;
    m_nQueryLinePos = n - 1;
  }
  ReCalcParameter();
}

void CTAIndicatorBaseClass::AdjustPosNow() {
  if (m_nQueryLinePos < 0 || m_nQueryLinePos > m_nPerPageNum - 1) m_nQueryLinePos = m_nPerPageNum - 1;
}

void CTAIndicatorBaseClass::RepageKeepingQuery(uint64_t t) {
  CalcSingleW();
  ReCalcParameter();
  m_nQueryLinePos = QueryHisDataPosition(t) - m_nPosStart;
  AdjustPosNow();
  ReSetDrawObjectPoint();
}

int CTAIndicatorBaseClass::ChangePageNum(int count) {
  if (count < m_nPerPageNum)
    DoEnlarge(count);
  else if (count > m_nPerPageNum)
    DoReduce(count);
  else
    return 0;
  return 1;
}

int CTAIndicatorBaseClass::DoReduce(int count) {
  const long n = m_nDataCount;
  if (n < 1 || m_nPerPageNum >= m_nMaxTickNum) return 0;
  const uint64_t t = GetHistoryDataTime(m_nPosStart + m_nQueryLinePos);
  const long d = count - m_nPerPageNum;
  m_nPerPageNum = count;
  if (m_nPosStart > d) m_nPosStart -= d;
  m_nPosEnd = m_nPosStart + m_nPerPageNum - 1;
  if (m_nPosEnd > n - 1) {
    m_nPosEnd = n - 1;
    m_nPerPageNum = static_cast<int>(n - m_nPosStart);
  }
  RepageKeepingQuery(t);
  return 1;
}

int CTAIndicatorBaseClass::DoEnlarge(int count) {
  const long d = m_nPerPageNum - count;
  if (m_nPosEnd - (m_nPosStart + d) + 1 < 5 || m_nDataCount < 1 || m_nPerPageNum <= 5) return 0;
  const uint64_t t = GetHistoryDataTime(m_nPosStart + m_nQueryLinePos);
  m_nPerPageNum = count;
  m_nPosStart += d;
  RepageKeepingQuery(t);
  return 1;
}

int CTAIndicatorBaseClass::MoveQueryRight(long step) {
  const long n = m_nDataCount;
  if (m_nQueryLinePos < m_nPerPageNum - 1) {
    m_nQueryLinePos += step;
    if (m_nQueryLinePos <= m_nPerPageNum - 1) return 1;
  }
  m_nQueryLinePos = m_nPerPageNum - 1;
  if (m_nPosEnd + step < n - 1) {
    m_nPosStart += step;
    m_nPosEnd += step;
  } else {
    m_nPosEnd = n - 1;
    m_nPosStart = n - m_nPerPageNum;
    m_nQueryLinePos = m_nPerPageNum - 1;
  }
  CalcSingleW();
  if (n != 0) ReCalcParameter();
  ReSetDrawObjectPoint();
  return 0;
}

int CTAIndicatorBaseClass::MoveQueryLeft(long step) {
  const long first = GetMinLeftPos();
  if (m_nQueryLinePos > first) {
    m_nQueryLinePos -= step;
    if (m_nQueryLinePos >= first) {
      if (m_nPosStart + m_nQueryLinePos < 0) m_nQueryLinePos = -m_nPosStart;
      return 1;
    }
    m_nQueryLinePos = first;
  }
  if (m_nPosStart > 0) {
    const long shift = std::min(step, m_nPosStart);
    m_nPosStart -= shift;
    m_nPosEnd -= shift;
  }
  CalcSingleW();
  if (m_nDataCount != 0) ReCalcParameter();
  ReSetDrawObjectPoint();
  return 0;
}

// ---- values ----

long CTAIndicatorBaseClass::HalfLogOf(long value) {
  if (value <= 0) return 0;
  return static_cast<long>(10000.0 * std::log10(static_cast<double>(value)));
}

long CTAIndicatorBaseClass::GetInRectY(long value, int keepSpace, int halfLog) {
  int64_t ratio = 0;
  if (halfLog) {
    const int64_t lo = HalfLogOf(m_nRangeMin), hi = HalfLogOf(m_nRangeMax);
    if (hi != lo) ratio = (HalfLogOf(value) - lo) * 1000 / (hi - lo);
  } else if (m_nRangeMax != m_nRangeMin) {
    ratio = (static_cast<int64_t>(value) - m_nRangeMin) * 1000 / (static_cast<int64_t>(m_nRangeMax) - m_nRangeMin);
  }
  const int64_t h = m_nDataHeight;
  const int64_t top = m_rcPane.top + m_nTopOffset;
  if (!keepSpace) return static_cast<long>(top + h - ratio * h / 1000);
  m_nKeepSpace = static_cast<int>(std::min<int64_t>(15 * h / 100, 30));
  const int64_t inner = h - 2 * m_nKeepSpace;
  return static_cast<long>(top + m_nKeepSpace + inner - ratio * inner / 1000);
}

long CTAIndicatorBaseClass::GetInRectY(long maximum, long minimum, long value, int keepSpace) {
  const long savedMax = m_nRangeMax, savedMin = m_nRangeMin;
  m_nRangeMax = maximum;
  m_nRangeMin = minimum;
  const long y = GetInRectY(value, keepSpace, 0);
  m_nRangeMax = savedMax;
  m_nRangeMin = savedMin;
  return y;
}

long CTAIndicatorBaseClass::GetInRectY_OverThreshold(int64_t maximum, int64_t minimum, int64_t value,
                                                     int withMargin) const {
  // The whole 64-bit span: volumes and amounts pass 2^32, and a span cut to its low bits would
  // put their bars far above the pane.
  const int64_t span = maximum - minimum;
  int64_t ratio = 0;
  if (value != 0 && span != 0) ratio = (value - minimum) * 1000 / span;
  const int64_t h = m_nDataHeight;
  if (withMargin) return static_cast<long>(m_rcPane.top + h - ratio * (h - 8) / 1000);
  return static_cast<long>(m_rcPane.top + h + 4 - ratio * h / 1000);
}

long CTAIndicatorBaseClass::ConvertPointToPrice(CPoint point) const {
  const long m = m_bDrawKeepSpace ? m_nKeepSpace : 0;
  const long span = m_nDataHeight - 2 * m;
  if (span == 0) return m_nRangeMax;
  const int64_t p = static_cast<int64_t>(m_nTopOffset / 2 - m_rcData.top + point.y - m) * 100 / span;
  if (!m_bHalfLog)
    return static_cast<long>(m_nRangeMax - (static_cast<int64_t>(m_nRangeMax) - m_nRangeMin) * p / 100);
  const int64_t hi = HalfLogOf(m_nRangeMax), lo = HalfLogOf(m_nRangeMin);
  const int64_t e = hi - (hi - lo) * p / 100;
  return static_cast<long>(std::pow(10.0, static_cast<double>(e) / 10000.0));
}

int CTAIndicatorBaseClass::GetMousePointByPrice(int high, CPoint& point) {
  sRealTimeInfo info{};
  GetQueryLineOHDCData(info);
  GetFlagPoint(m_nPosStart + m_nQueryLinePos, point);
  point.y = GetInRectY(high ? info.high : info.low, m_bDrawKeepSpace, m_bHalfLog);
  return 1;
}

void CTAIndicatorBaseClass::LockCursorStatus() {
  if (m_pParent) m_pParent->SendMessage(WM_TA_LOCK_CURSOR, 0, 0);
}

void CTAIndicatorBaseClass::UnLockCursorStatus() {
  if (m_pParent) m_pParent->SendMessage(WM_TA_UNLOCK_CURSOR, 0, 0);
}
