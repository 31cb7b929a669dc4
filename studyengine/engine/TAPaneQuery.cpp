// The queried bar: the vertical and horizontal query lines with the value tag, the mouse tags,
// the date strings, the local-time conversion of record times, and the bar information of the
// left column (full window).
#include "CTAIndicatorBaseClass.h"

#include <algorithm>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CellTextFit.h"
#include "CommodityReferenceHelper.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"

namespace {

CVeskPalette* QueryColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// The query value text of the horizontal line: decimals cut to 4 (value decimals 4) or 2.
CString QueryValueText(long value, long dot, bool trimZeros) {
  CString text;
  TAValue::FormatNumber(text, value, dot, VeskUtility::DotToDivisor(dot), 1);
  VeskUtility::TrimStringToDotNum(text, dot == 4 ? 4 : 2);
  if (trimZeros) VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

// Minutes of the day minus the shift; a result of 0 or less moves the date one calendar day back.
template <typename Record>
void ShiftRecordTime(Record& out, long shiftMinutes, bool wrapHours) {
  long minutes = out.hour * 60L + out.minute - shiftMinutes;
  if (minutes <= 0) {
    _StTa date{};
    date.year = out.year;
    date.month = out.month;
    date.day = out.day;
    if (HistoryRecord::StepRecordDate(date, -1)) {
      out.year = date.year;
      out.month = date.month;
      out.day = date.day;
    }
    minutes += 1440;
  }
  long hour = minutes / 60;
  if (wrapHours && hour > 23) hour %= 24;
  out.hour = static_cast<uint8_t>(hour);
  out.minute = static_cast<uint8_t>(minutes % 60);
}

}  // namespace

int CTAIndicatorBaseClass::GetIsQueryLineValiad() {
  return (m_nPosStart + m_nQueryLinePos >= 0 && IsCalcResultEmpty() == 0) ? 1 : 0;
}

void CTAIndicatorBaseClass::DrawQueryVLine(CDC* dc) {
  if (!m_bShowQueryLine || m_nDataCount == 0) return;
  const bool full = m_eTAMode == OrderType::ETA_MODE_MAIN;
  const COLORREF color = full ? QueryColours()->GetLayoutColor(30) : QueryColours()->GetColor(326);
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 0, color));
  const long x = GetSlotCenterX(m_nQueryLinePos);
  long top = m_rcData.top;
  if (GetIsSimpleKLineTA())
    top -= 10;
  else if (GetIsAdvanceTA() && !m_bMainWindow)
    top -= 42;
  dc->MoveTo(x, top);
  dc->LineTo(x, m_rcPane.top + m_nTopOffset + m_nDataHeight);
  dc->SelectObject(oldPen);
}

namespace {

CPoint UnpackQueryPoint(long packed) {
  const uint32_t u = static_cast<uint32_t>(packed);
  return CPoint(static_cast<int>(u & 0xFFFF), static_cast<int>(u >> 16));
}

}  // namespace

long CTAIndicatorBaseClass::DrawQueryLevelLine(CDC* dc, long value) {
  dc->SetBkMode(TRANSPARENT);
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 0, QueryColours()->GetLayoutColor(30)));
  const long y = GetInRectY(value, m_bDrawKeepSpace, m_bHalfLog);
  dc->MoveTo(m_rcData.left, y);
  dc->LineTo(m_rcData.right, y);
  dc->SelectObject(oldPen);
  return y;
}

void CTAIndicatorBaseClass::DrawQueryHLine(CDC* dc) {
  if (m_nHQueryValue == static_cast<long>(INT32_MIN)) return;
  long v = ConvertPointToPrice(UnpackQueryPoint(m_nHQueryValue));
  const long y = DrawQueryLevelLine(dc, v);
  const long axisLeft = m_rcPane.left + m_nDataWidth + m_nLeftInfoWidth;
  CRect tag(axisLeft + 2, y - m_nTextHeight / 2, m_rcPane.left + m_nRightAxisWidth + m_nDataWidth + m_nLeftInfoWidth - 5,
            y + m_nTextHeight / 2);
  dc->FillSolidRect(&tag, 0x00DDDD);
  VeskUtility::DrawColorEdge(dc, tag, QueryColours()->GetColor(300), 1, VeskUtility::EDGE_ALL);
  dc->SetTextColor(QueryColours()->GetColor(304));
  if (m_bPointToPriceReverse) v = -v;
  const long divisor = m_nPriceDataExpand != 0 ? m_nPriceDataExpand : 1;
  const CString text = QueryValueText(v / divisor, m_nValueDot, true);
  CFont* oldFont = dc->SelectObject(&m_fontQueryValue);
  dc->DrawText(text, &tag, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SelectObject(oldFont);
}

void CTAIndicatorBaseClass::DrawQueryHLineConvertT(CDC* dc, int unit, int formatType, int64_t multiplier) {
  if (m_nHQueryValue == static_cast<long>(INT32_MIN)) return;
  const long v = ConvertPointToPrice(UnpackQueryPoint(m_nHQueryValue));
  const long y = DrawQueryLevelLine(dc, v);
  CRect tag(m_rcPane.left + m_nDataWidth + m_nLeftInfoWidth + 5, y - m_nTextHeight / 2,
            m_rcPane.left + m_nRightAxisWidth + m_nDataWidth + m_nLeftInfoWidth - 5, y + m_nTextHeight / 2);
  dc->FillSolidRect(&tag, 0);
  dc->SetTextColor(m_crQueryTag);
  CString text;
  VeskUtility::NumberConvertT(static_cast<int64_t>(v) * multiplier, m_nValueDot, VeskUtility::DotToDivisor64(m_nValueDot),
                              text, static_cast<VeskUtility::ENumberConvert>(unit),
                              static_cast<VeskUtility::ENumberConvertFormatType>(formatType), 1);
  VeskUtility::TrimStringToDotNum(text, m_nValueDot == 4 ? 4 : 2);
  dc->DrawText(text, &tag, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

int CTAIndicatorBaseClass::HQueryLineSmoothUp() { return MoveHQueryLine(-3); }

int CTAIndicatorBaseClass::HQueryLineSmoothDown() { return MoveHQueryLine(3); }

int CTAIndicatorBaseClass::MoveHQueryLine(int dy) {
  if (!m_bShowQueryLine || m_nDataCount == 0) return 0;
  CPoint p;
  if (m_nHQueryValue != static_cast<long>(INT32_MIN)) {
    p = UnpackQueryPoint(m_nHQueryValue);
  } else if (!GetFlagPoint(m_nPosStart + m_nQueryLinePos, p)) {
    // Not placed yet: from the bar's flag point, or the edge it moves towards.
    p = CPoint(m_rcPane.left, dy < 0 ? m_rcPane.top : m_rcPane.bottom);
  }
  if (dy < 0 ? p.y + dy < m_rcPane.top : p.y + dy > m_rcPane.bottom) return 0;
  p.y += dy;
  m_nHQueryValue = static_cast<long>((static_cast<uint32_t>(p.y) << 16) | (static_cast<uint32_t>(p.x) & 0xFFFF));
  return 1;
}

void CTAIndicatorBaseClass::ShowMouseMoveTag(CDC* dc, CPoint point) {
  if (m_eIndicatorType == IT_VOLUME) return;
  CString text;
  TAValue::FormatNumber(text, ConvertPointToPrice(point), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot), 1);
  CRect r(point.x + 10, point.y, point.x + 70, point.y + 20);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_crQueryTag);
  dc->DrawText(text, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

CString CTAIndicatorBaseClass::GetDrawDataString(int year, int month, int day, int hour, int minute) const {
  const CString week = VeskUtility::GetWeekDay(year, month, day);
  CString text;
  const int period = static_cast<int>(m_ePeriod);
  if (period < 0 || period > 6) {
    if (week.IsEmpty())
      text.Format("%04d-%02d-%02d", year, month, day);
    else
      text.Format(GetIsSimpleKLineTA() ? "%04d-%02d-%02d(%s)" : "%04d-%02d-%02d (%s)", year, month, day,
                  static_cast<const char*>(week));
  } else if (GetIsSimpleKLineTA()) {
    if (week.IsEmpty())
      text.Format("%02d-%02d %02d:%02d", month, day, hour, minute);
    else
      text.Format("%02d-%02d(%s)%02d:%02d", month, day, static_cast<const char*>(week), hour, minute);
  } else {
    text.Format("%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
  }
  return text;
}

void CTAIndicatorBaseClass::GetLocalTickTime(const _StTa& in, _StTa& out) const {
  out = in;
  if (static_cast<int>(m_ePeriod) < 0 || static_cast<int>(m_ePeriod) > 6) return;
  ShiftRecordTime(out, m_nShiftMin, true);
}

void CTAIndicatorBaseClass::GetLocalTickTime(const _MarSt& in, _MarSt& out) const {
  out = in;
  ShiftRecordTime(out, m_nShiftMin, false);
}

long CTAIndicatorBaseClass::GetOHDCDiffPrice(const _StTa* bar, const _StTa* before) const {
  if (bar && before) return bar->close - before->close;
  if (bar) return bar->change;
  return 0;
}

long CTAIndicatorBaseClass::GetOHDCYsstodayPrice(const _StTa* before) const { return before ? before->close : 0; }

int CTAIndicatorBaseClass::GetShortVolumeFormateString(CDC* dc, CRect rect, int64_t value, CString& text,
                                                       CRect& unitRect, unsigned align) {
  if (!CommodityHelper::IsNeedShortVolumeFormat(VeskDataLib::QueryCommodity(m_nCommodityId))) return 0;
  return VeskUtility::GetShortVolumeFormateString(dc, rect, value, text, unitRect, align) ? 1 : 0;
}

int CTAIndicatorBaseClass::GetOHLCPaintString(const _StTa* bar, const _StTa* before, EIndicatorDrawOHLC kind,
                                              CString& text, COLORREF& color, int& sign, CDC* dc, CRect* unitRect) {
  sign = 2;
  color = 0;
  if (!bar || !before) return 0;
  CVeskPalette* palette = QueryColours();
  const long previousClose = before->close;
  auto riseFallColour = [&](long v) {
    return palette->GetLayoutColor(v > previousClose ? 34 : v < previousClose ? 32 : 33);
  };
  auto signAgainst = [](long v, long earlier) { return v > earlier ? 0 : v < earlier ? 1 : 2; };
  const long divisor = VeskUtility::DotToDivisor(m_nPriceDot);
  switch (kind) {
    case IDO_OPEN:
    case IDO_HIGH:
    case IDO_LOW: {
      const long v = kind == IDO_OPEN ? bar->open : kind == IDO_HIGH ? bar->high : bar->low;
      const long w = kind == IDO_OPEN ? before->open : kind == IDO_HIGH ? before->high : before->low;
      TAValue::FormatNumber(text, v, m_nPriceDot, divisor, 1);
      color = riseFallColour(v);
      sign = signAgainst(v, w);
      break;
    }
    case IDO_CLOSE:
      TAValue::FormatNumber(text, bar->close, m_nPriceDot, divisor, 1);
      color = riseFallColour(bar->close);
      sign = signAgainst(bar->close, previousClose);
      break;
    case IDO_CHANGE: {
      const long diff = GetOHDCDiffPrice(bar, before);
      if (diff == 0)
        text = " 0.00";
      else
        TAValue::FormatNumber(text, diff, m_nPriceDot, divisor, 1);
      break;
    }
    case IDO_VOLUME: {
      if (CheckIsTWIndex()) {
        VeskUtility::CommaFormatWithDotA(text, static_cast<int64_t>(bar->volume), 2, static_cast<int64_t>(100), 1);
        break;
      }
      CRect unit;
      if (dc && unitRect && GetShortVolumeFormateString(dc, *unitRect, bar->volume, text, unit, 2)) {
        *unitRect = unit;
        break;
      }
      if (unitRect) unitRect->SetRectEmpty();
      VeskUtility::VolumeFormatA(text, static_cast<int64_t>(bar->volume), 1);
      break;
    }
    case IDO_PERCENT: {
      text.Empty();
      if (previousClose != 0 && previousClose != HistoryRecord::kNoValue) {
        const double p = VeskUtility::Round(GetOHDCDiffPrice(bar, before) * 10000.0 / previousClose, 0);
        CString number;
        if (p == 0)
          number = "0";
        else
          TAValue::FormatNumber(number, static_cast<long>(p), 2, 100, 1);
        text.Format("%s%s", static_cast<const char*>(number), "%");
      }
      break;
    }
  }
  return 1;
}

CRect CTAIndicatorBaseClass::GetOHLCPaintRect(int kind, int y, int xOffset) const {
  const int h = m_nTextHeight;
  const long top = m_rcPane.top + y + kind * (h - 1) - 2;
  return CRect(m_rcPane.left + 2 + xOffset, top, m_rcPane.left + m_nLeftInfoWidth - 2, m_rcPane.top + y + kind * (h - 1) + h);
}

void CTAIndicatorBaseClass::CenterPriceString(CDC* dc, int n, const CString& text, CRect& rect, int& offset) const {
  const int width = dc->GetTextExtent(text).cx;
  if (n == m_nValueDivisions && width > 0 && width < rect.Width()) {
    offset = (rect.Width() - width - 10) / 2;
    if (offset < 0) offset = 0;
  }
  rect.left -= offset + 5;
  rect.right -= offset + 5;
}

void CTAIndicatorBaseClass::DrawQueryDateBox(CDC* dc, const CRect& box) {
  CPen pen(PS_SOLID, 2, 0xCE8B00);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(box.left, box.top - 1);
  dc->LineTo(box.right, box.top - 1);
  dc->MoveTo(box.left, box.bottom + 1);
  dc->LineTo(box.right, box.bottom + 1);
  dc->SelectObject(old);
  dc->FillSolidRect(&box, QueryColours()->GetColor(322));
  dc->SetBkMode(TRANSPARENT);
}

void CTAIndicatorBaseClass::DrawOHDC(CDC* dc, const _StTa* bar, const _StTa* before) {
  if (!bar || !before || !m_bLeftKBarInfo) return;
  CVeskPalette* palette = QueryColours();
  const int h = m_nTextHeight;
  int y0 = m_eLeftInfoType == LKS_NARROW ? m_nPaneHeight - 7 * h : m_nPaneHeight - 5 * h - 3;
  if (y0 < 5) y0 = 5;
  _StTa shown = *bar;
  if (m_eTimeRegion == OrderType::ETR_LOCAL) GetLocalTickTime(*bar, shown);
  CRect dateBox(m_rcPane.left + 2, m_rcPane.top + y0, m_rcPane.left + m_nLeftInfoWidth, m_rcPane.top + y0 + h - 2);
  DrawQueryDateBox(dc, dateBox);
  dc->SetTextColor(palette->GetLayoutColor(26));
  const CString date = GetDrawDataString(shown.year + HistoryRecord::kRocYearOffset, shown.month, shown.day, shown.hour,
                                         shown.minute);
  CRect dateText = TextBoxHoldingCell(dc, dateBox);
  dc->DrawText(date, &dateText, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (m_eLeftInfoType != LKS_NARROW && m_eLeftInfoType != LKS_WIDE) return;

  const int y = y0 + h + 2;
  static const char* const kLabels[] = {"開 ", "高 ", "低 ", "收 ", "差 ", "量 "};
  CString closeText;
  COLORREF closeColour = 0;
  int closeSign = 2;
  GetOHLCPaintString(bar, before, IDO_CLOSE, closeText, closeColour, closeSign);
  // In the two columns the change with its percent is wider than half the block: the last row's
  // boundary moves left as far as the volume beside it leaves room.
  long lastRowBoundary = 0;
  if (m_eLeftInfoType == LKS_WIDE) {
    CString change, percent, volume;
    COLORREF ignored = 0;
    int ignoredSign = 0;
    GetOHLCPaintString(bar, before, IDO_CHANGE, change, ignored, ignoredSign);
    GetOHLCPaintString(bar, before, IDO_PERCENT, percent, ignored, ignoredSign);
    CRect unit = GetOHLCPaintRect(IDO_VOLUME, y, 0);
    GetOHLCPaintString(bar, before, IDO_VOLUME, volume, ignored, ignoredSign, dc, &unit);
    CString joined;
    joined.Format("( %s ) %s", static_cast<const char*>(percent), static_cast<const char*>(change));
    const CRect block = GetOHLCPaintRect(0, y - 2, 0);
    const long wanted = block.right - h - dc->GetTextExtent(joined).cx;
    const long least = block.left + h + dc->GetTextExtent(volume).cx;
    lastRowBoundary = std::max(least, std::min<long>((block.left + block.right) / 2, wanted));
  }
  for (int kind = IDO_OPEN; kind <= IDO_VOLUME; ++kind) {
    CRect r = GetOHLCPaintRect(kind, y, 0);
    CString text;
    COLORREF colour = 0;
    int sign = 2;
    CRect unit = r;
    GetOHLCPaintString(bar, before, static_cast<EIndicatorDrawOHLC>(kind), text, colour, sign, dc, &unit);
    CString label = kLabels[kind];
    const CString changeAlone = text;
    if (kind == IDO_CHANGE) {
      CString percent;
      COLORREF ignored = 0;
      int ignoredSign = 0;
      GetOHLCPaintString(bar, before, IDO_PERCENT, percent, ignored, ignoredSign);
      CString joined;
      joined.Format("( %s ) %s", static_cast<const char*>(percent), static_cast<const char*>(text));
      text = joined;
      colour = closeColour;
    } else if (kind == IDO_VOLUME) {
      if (m_bVolumeAsAmount) label = "值 ";
      colour = palette->GetColor(298);
    }
    if (m_eLeftInfoType == LKS_NARROW) {
      dc->FillSolidRect(&r, m_crBack);
      dc->SetTextColor(colour);
      CRect labelRect = r;
      labelRect.left += 2;
      dc->DrawText(label, &labelRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      CRect valueRect = r;
      if (kind <= IDO_CLOSE) {
        const long right = r.right - 2;
        CRect signBox(right - 7, r.top, right + 1, r.bottom);
        if (sign == 2)
          dc->DrawText("-", &signBox, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        else
          DrawScSign(dc, signBox, static_cast<EScSign>(sign), colour);
        valueRect.right = right - 10;
      } else {
        valueRect.right -= 2;
      }
      // The figures stand right of their label: a change with its percent too wide for the row
      // shows the change alone rather than running over "差".
      valueRect.left = labelRect.left + dc->GetTextExtent(label).cx;
      if (kind == IDO_CHANGE && dc->GetTextExtent(text).cx > valueRect.Width()) text = changeAlone;
      dc->DrawText(text, &valueRect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (kind == IDO_VOLUME && !CheckIsTWIndex() && !unit.IsRectEmpty() && !(unit == r))
        VeskUtility::DrawColorEdge(dc, unit, palette->GetColor(298), 1, VeskUtility::EDGE_BOTTOM);
    } else {
      // Two columns of three rows: open/close/change on the right, high/low/volume on the left.
      static const int kRow[] = {0, 0, 1, 1, 2, 2};
      static const bool kRight[] = {true, false, false, true, true, false};
      CRect block = GetOHLCPaintRect(0, y - 2, 0);
      const long middle = kRow[kind] == 2 ? lastRowBoundary : (block.left + block.right) / 2;
      CRect cell(kRight[kind] ? middle : block.left, block.top + kRow[kind] * (h - 1),
                 kRight[kind] ? block.right : middle, block.top + kRow[kind] * (h - 1) + h);
      dc->FillSolidRect(&cell, m_crBack);
      dc->SetTextColor(palette->GetColor(300));
      dc->DrawText(label, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      CRect valueCell = cell;
      valueCell.left += h;
      dc->SetTextColor(colour);
      dc->DrawText(text, &valueCell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (kind == IDO_VOLUME && CheckIsTWIndex()) break;
  }
}
