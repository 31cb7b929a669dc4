// What every pane draws around its lines: the value and date grid, the value axis, the frames,
// the name box and the caption line, the rising/falling signs, the pressure/support button, and
// the bar positions of the date tags.
#include <algorithm>
#include <cstdlib>

#include "CKorvixDrawButton.h"
#include "CTAIndicatorBaseClass.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "VeskDrawing.h"

namespace {

CVeskPalette* FurnitureColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

void DrawPaneLine(CDC* dc, long x1, long y1, long x2, long y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

// The four sides of a box, clockwise from its top left corner, in the pen selected.
void DrawPaneBox(CDC* dc, long left, long top, long right, long bottom) {
  DrawPaneLine(dc, left, top, right, top);
  DrawPaneLine(dc, right, top, right, bottom);
  DrawPaneLine(dc, right, bottom, left, bottom);
  DrawPaneLine(dc, left, bottom, left, top);
}

}  // namespace

void CTAIndicatorBaseClass::DrawGrid(CDC* dc) {
  DrawVGridLine(dc);
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_DOT, 0, m_crGrid));
  const int n = m_nValueDivisions + (m_bDrawVGridOnlyZero ? 1 : 0);
  if (m_nRangeMax != static_cast<long>(INT32_MIN) && n > 0) {
    long left = m_rcPane.left + m_nLeftInfoWidth;
    long right = left + m_nDataWidth;
    if (m_nRangeMax == m_nRangeMin) {
      const long v = m_nRangeMax;
      m_nRangeMax = v + std::labs(v);
      m_nRangeMin = v - std::labs(v);
      right = left + static_cast<long>(m_nDataWidth + m_dTickPixels);
      left += static_cast<long>(m_dTickPixels);
    }
    const long step = (m_nRangeMax - m_nRangeMin) / n;
    for (int k = 0; k <= n; ++k) {
      const long y = GetInRectY(m_nRangeMin + k * step, m_bDrawKeepSpace, 0);
      DrawPaneLine(dc, left, y, right, y);
    }
  }
  dc->SelectObject(oldPen);
}

void CTAIndicatorBaseClass::DrawVGridLine(CDC* dc) {
  if (!m_bDrawVGridLine) return;
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 1, m_crGrid));
  const long bottom = m_rcPane.top + m_nTopOffset + m_nDataHeight;
  const long top = m_nRangeMax == m_nRangeMin ? bottom : m_rcPane.top + m_nTopOffset;
  for (long g : m_dqDateTagPos) {
    const long x = GetSlotCenterX(g);
    DrawPaneLine(dc, x, top, x, bottom);
  }
  dc->SelectObject(oldPen);
}

void CTAIndicatorBaseClass::DrawPriceData(CDC* dc) {
  int n = m_nValueDivisions;
  if (m_bDrawVGridOnlyZero) {
    m_nValueDivisions = 1;
    n = 2;
  }
  CFont* oldFont = dc->SelectObject(&m_fontAxis);
  dc->SetTextColor(m_crAxisText);
  dc->SetBkMode(TRANSPARENT);
  const long step = (m_nRangeMax - m_nRangeMin) / n;
  const long divisor = m_nPriceDataExpand != 0 ? m_nPriceDataExpand : 1;
  for (int k = 0; k <= n; ++k) {
    long v = m_nRangeMin + k * step;
    const long y = GetInRectY(v, m_bDrawKeepSpace, m_bHalfLog);
    if (m_bHalfLog) v = ConvertPointToPrice(CPoint(0, y));
    CRect r(m_rcPane.left + m_nDataWidth + m_nLeftInfoWidth + 3, y - m_nTextHeight, m_rcPane.left + m_nPaneWidth - 3,
            y + m_nTextHeight);
    DrawPriceAvoidEdge(r);
    CString text;
    if (v == 0) {
      text.Format("%d", 0);
    } else {
      TAValue::FormatNumber(text, v / divisor, m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot), 1);
      VeskUtility::TrimStringToDotNum(text, 2);
    }
    AdjustPriceDataBottomY(r);
    dc->DrawText(text, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  dc->SelectObject(oldFont);
}

void CTAIndicatorBaseClass::DrawPriceDataConvertT(CDC* dc, int unit, int formatType, int64_t multiplier) {
  const int n = m_nValueDivisions;
  if (n <= 0) return;
  CFont* oldFont = m_pTALevelFont ? dc->SelectObject(m_pTALevelFont) : nullptr;
  dc->SetTextColor(m_crAxisText);
  dc->SetBkMode(TRANSPARENT);
  const long step = (m_nRangeMax - m_nRangeMin) / n;
  for (int k = 0; k <= n; ++k) {
    const long v = m_nRangeMin + k * step;
    const long y = GetInRectY(v, m_bDrawKeepSpace, m_bHalfLog);
    CRect r(m_rcPane.left + m_nDataWidth + m_nLeftInfoWidth + 3, y - m_nTextHeight, m_rcPane.left + m_nPaneWidth - 3,
            y + m_nTextHeight);
    if (r.top < m_rcPane.top) r.top = m_rcPane.top - 2;
    CString text;
    if (v == 0) {
      text.Format("%d", 0);
    } else {
      VeskUtility::NumberConvertT(static_cast<int64_t>(v) * multiplier, m_nValueDot,
                                  VeskUtility::DotToDivisor64(m_nValueDot), text,
                                  static_cast<VeskUtility::ENumberConvert>(unit),
                                  static_cast<VeskUtility::ENumberConvertFormatType>(formatType), 1);
      VeskUtility::TrimStringToDotNum(text, 2);
    }
    AdjustPriceDataBottomY(r);
    dc->DrawText(text, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (oldFont) dc->SelectObject(oldFont);
}

void CTAIndicatorBaseClass::DrawBoundFrame(CDC* dc) {
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 0, FurnitureColours()->GetColor(336)));
  long left = m_rcPane.left + m_nLeftInfoWidth;
  long right = left + m_nDataWidth;
  long top = m_rcPane.top - 1;
  long bottom = m_rcPane.top + m_nTopOffset + m_nDataHeight;
  if (GetIsSimpleKLineTA()) {
    right += m_nRightAxisWidth - 5;
    if (m_bMainWindow) bottom += 22;
  }
  DrawPaneBox(dc, left, top, right, bottom);
  dc->SelectObject(oldPen);
}

void CTAIndicatorBaseClass::DrawMainGridLine(CDC* dc) {
  int width = 1;
  COLORREF color = FurnitureColours()->GetColor(336);
  if (m_eTAMode == OrderType::ETA_MODE_MAIN) {
    width = m_bFocus ? 3 : 1;
    color = m_bFocus ? m_crFocusFrame : m_crFrameLine;
  }
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, width, color));
  const long l = m_rcPane.left, t = m_rcPane.top + 2, r = m_rcPane.right - 2, b = m_rcPane.bottom - 2;
  DrawPaneBox(dc, l, t, r, b);
  dc->SelectObject(oldPen);
}

void CTAIndicatorBaseClass::DrawName(CDC* dc) {
  CRect r = GetDrawNameRect();
  // The embedded modes keep only a 2-pixel left border, no name box: their caption row names the pane.
  if (r.IsRectEmpty()) return;
  dc->FillSolidRect(&r, m_crNameBack);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_crFrame);
  CRect text = TextBoxHoldingCell(dc, r);
  // A name wider than its box (a long name, a large text level) in the same face made smaller
  // until it fits, so that it is read whole.
  CFont smaller;
  CFont* old = nullptr;
  const long width = dc->GetTextExtent(m_strIndicatorName).cx;
  LOGFONTA lf{};
  CFont* current = dc->GetCurrentFont();
  if (width > text.Width() && text.Width() > 0 && current && current->GetLogFont(&lf) && lf.lfHeight != 0) {
    const long sign = lf.lfHeight < 0 ? -1 : 1, height = std::labs(lf.lfHeight);
    for (long h = std::max(height * text.Width() / width, 1L); h >= 1; --h) {
      lf.lfHeight = sign * h;
      lf.lfWidth = 0;
      // Not deleted while the context holds it.
      if (old) dc->SelectObject(old);
      smaller.DeleteObject();
      if (!smaller.CreateFontIndirect(&lf)) {
        old = nullptr;
        break;
      }
      old = dc->SelectObject(&smaller);
      if (dc->GetTextExtent(m_strIndicatorName).cx <= text.Width()) break;
    }
  }
  dc->DrawText(m_strIndicatorName, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (old) dc->SelectObject(old);
}

namespace {

// The caption row: pane top + 5 to + 20, or with the box switch from the data bottom down 17.
// Its texts are drawn in boxes grown to their font's cell, which is a pixel or more taller.
void CaptionRow(CTAIndicatorBaseClass& pane, int box, long& top, long& bottom) {
  if (!box) {
    top = pane.GetIndicatorFrameRect().top + 5;
    bottom = pane.GetIndicatorFrameRect().top + 20;
    return;
  }
  long maximum = 0, minimum = 0;
  pane.GetPriceRange(maximum, minimum);
  top = pane.GetInRectY(minimum, pane.GetIsDrawKeepSpace(), pane.GetHalfLog());
  bottom = top + 17;
}

}  // namespace

void CTAIndicatorBaseClass::DrawIndicatorParameterName(CDC* dc, int box, long& x) {
  long top = 0, bottom = 0;
  CaptionRow(*this, box, top, bottom);
  if (box) {
    CRect row(m_rcPane.left + x, top - 1, x + m_nDataWidth, bottom + 1);
    dc->FillSolidRect(&row, 0);
    if (GetIsAdvanceTA()) {
      VeskUtility::DrawColorEdge(dc, row, 0x3C3C3C, 1, VeskUtility::EDGE_TOP);
      VeskUtility::DrawColorEdge(dc, row, 0x3C3C3C, 1, VeskUtility::EDGE_RIGHT);
      VeskUtility::DrawColorEdge(dc, row, 0x3C3C3C, 2, VeskUtility::EDGE_BOTTOM);
    } else {
      row.right -= 2;
      VeskUtility::DrawColorEdge(dc, row, 0x3C3C3C, 1, VeskUtility::EDGE_TOP);
    }
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(FurnitureColours()->GetColor(298));
  const CSize size = dc->GetTextExtent(m_strIndicatorName);
  CRect nameBox(m_rcPane.left + x, top, m_rcPane.left + x + size.cx + 10, bottom);
  dc->FillSolidRect(&nameBox, m_crNameBack);
  CRect nameText = TextBoxHoldingCell(dc, nameBox);
  dc->DrawText(m_strIndicatorName, &nameText, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  x += size.cx + 15;
}

void CTAIndicatorBaseClass::DrawIndicatorParameterInfo(CDC* dc, const CString& text, int box, long& x, int gap,
                                                       CRect* drawn) {
  long top = 0, bottom = 0;
  CaptionRow(*this, box, top, bottom);
  const CSize size = dc->GetTextExtent(text);
  CRect r = TextBoxHoldingCell(dc, CRect(m_rcPane.left + x, top, m_rcPane.left + x + size.cx, bottom));
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (drawn) *drawn = r;
  x += size.cx + gap;
}

void CTAIndicatorBaseClass::DrawIndicatorParameterSign(CDC* dc, int box, long& x, EScSign sign) {
  long top = 0, bottom = 0;
  CaptionRow(*this, box, top, bottom);
  DrawScSign(dc, CRect(m_rcPane.left + x, top, m_rcPane.left + x + 5, bottom), sign, static_cast<COLORREF>(-1));
}

void CTAIndicatorBaseClass::DrawCaptionItems(CDC* dc, const std::vector<STACaptionItem>& items, int box,
                                             int gapAfterLabel, int gapAfterValue, int gapAfterItem) {
  long x = 2;
  DrawIndicatorParameterName(dc, box, x);
  const long stop = CaptionLineStop();
  for (const STACaptionItem& item : items) {
    if (x >= stop) break;
    dc->SetTextColor(item.color);
    DrawIndicatorParameterInfo(dc, item.label, box, x, gapAfterLabel);
    DrawIndicatorParameterInfo(dc, item.value, box, x, gapAfterValue);
    if (item.sign == SC_RISE || item.sign == SC_FALL) DrawIndicatorParameterSign(dc, box, x, static_cast<EScSign>(item.sign));
    x += gapAfterItem;
  }
}

void CTAIndicatorBaseClass::DrawLeftInfoItems(CDC* dc, const std::vector<STACaptionItem>& items, int y, int rowCount) {
  int rows = rowCount >= 0 ? rowCount : static_cast<int>(items.size());
  if (m_eLeftInfoType == LKS_NARROW && rowCount != kRowsAsGiven) rows = GetCanShowTextNum(rows);
  dc->SetBkMode(TRANSPARENT);
  // The narrow column stacks the rows drawn one under another; the wide one places each in the
  // cell of its row number.
  int drawn = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    const STACaptionItem& item = items[k];
    const int row = item.row >= 0 ? item.row : static_cast<int>(k);
    if (row >= rows) continue;
    const int rowY = m_eLeftInfoType == LKS_NARROW ? y + drawn++ * m_nTextHeight : y;
    CRect r = GetLeftDataDrawRect(0, row, rowY, 11, 0);
    if (r.IsRectEmpty()) continue;
    if (item.rowFill != CLR_INVALID) dc->FillSolidRect(&r, item.rowFill);
    dc->SetTextColor(item.color);
    dc->DrawText(item.label, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.valueColor != CLR_INVALID) dc->SetTextColor(item.valueColor);
    DrawValueBesideLabel(dc, item.label, item.value, r);
    CRect signBox = r;
    signBox.OffsetRect(2, 0);
    signBox.right += 11;
    if (item.sign == STACaptionItem::kUnchangedSign)
      dc->DrawText(CString("-"), &signBox, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    else if (item.sign >= 0)
      DrawScSign(dc, signBox, static_cast<EScSign>(item.sign), static_cast<COLORREF>(-1));
  }
}

void CTAIndicatorBaseClass::DrawValueBesideLabel(CDC* dc, const CString& label, const CString& value, CRect r) {
  // A value too long for the room its label leaves ("EMA 12" and an index's 17,245.74) is drawn
  // narrower, half a digit clear of the label, rather than run into it.
  const int room = r.Width() - dc->GetTextExtent(label).cx - dc->GetTextExtent("0").cx / 2;
  const int width = dc->GetTextExtent(value).cx;
  CFont narrow;
  CFont* before = nullptr;
  if (width > room && room > 0) {
    LOGFONT lf{};
    TEXTMETRIC tm{};
    if (CFont* current = dc->GetCurrentFont(); current && current->GetLogFont(&lf) && dc->GetTextMetrics(&tm)) {
      lf.lfWidth = std::max<LONG>(1, tm.tmAveCharWidth * room / width);
      if (narrow.CreateFontIndirect(&lf)) before = dc->SelectObject(&narrow);
    }
  }
  dc->DrawText(value, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (before) dc->SelectObject(before);
}

void CTAIndicatorBaseClass::DrawScSign(CDC* dc, CRect r, EScSign sign, COLORREF color) {
  if (color == static_cast<COLORREF>(-1)) color = FurnitureColours()->GetColor(sign == SC_RISE ? 4 : 8);
  dc->SetBkMode(TRANSPARENT);
  CBrush* brush = ScratchBrush(color);
  POINT triangle[3];
  CRect stem;
  if (sign == SC_RISE) {
    triangle[0] = POINT{r.right - 5, r.top + 2};
    triangle[1] = POINT{r.right - 10, r.top + 7};
    triangle[2] = POINT{r.right, r.top + 7};
    stem = CRect(r.right - 7, r.top + 7, r.right - 3, r.top + 11);
  } else {
    triangle[0] = POINT{r.right - 5, r.top + 11};
    triangle[1] = POINT{r.right - 9, r.top + 7};
    triangle[2] = POINT{r.right - 1, r.top + 7};
    stem = CRect(r.right - 7, r.top + 3, r.right - 3, r.top + 7);
  }
  dc->FillRect(&stem, brush);
  CRgn region;
  region.CreatePolygonRgn(triangle, 3, WINDING);
  dc->FillRgn(&region, brush);
}

CRect CTAIndicatorBaseClass::GetCheckPressSupportLineBtnPos() const {
  const long axisLeft = m_rcPane.right - m_nRightAxisWidth;
  return CRect(axisLeft + 3, m_rcPane.bottom - 16, axisLeft + 15, m_rcPane.bottom - 4);
}

void CTAIndicatorBaseClass::DrawCheckPressureSupportCheckBtn(CDC* dc) {
  if (!m_pPressSupportBtn) return;
  CVeskPalette* palette = FurnitureColours();
  CFont* oldFont = m_pTALevelFont ? dc->SelectObject(m_pTALevelFont) : nullptr;
  // The caption with its count is wider than the axis strip beside the box: the box and its
  // caption move left together until the caption ends inside the pane's frame line.
  CRect inside = m_rcPane;
  inside.DeflateRect(0, 0, 3, 3);
  CRect button = GetCheckPressSupportLineBtnPos();
  const long room = inside.right - (button.right + 1);
  const long captionWidth = dc->GetTextExtent(m_strPressSupportName).cx;
  if (captionWidth > room) button.OffsetRect(-(captionWidth - room), 0);
  const COLORREF buttonColour = palette->GetLayoutGroupIndex() == 0 ? palette->GetColor(326) : palette->GetColor(322);
  {
    CVeskMemDC mem(*dc, &button);
    m_pPressSupportBtn->MoveBtnPos(button);
    m_pPressSupportBtn->PaintBtn(mem);
    m_pPressSupportBtn->SetBkShapeColor(buttonColour);
    m_pPressSupportBtn->SetBkFillColor(palette->GetLayoutColor(3), 1);
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(buttonColour);
  CRect caption =
      TextBoxHoldingCell(dc, CRect(button.right + 1, button.top - 2, inside.right, button.bottom), inside);
  dc->DrawText(m_strPressSupportName, &caption, DT_BOTTOM);
  if (oldFont) dc->SelectObject(oldFont);
}

// ---- date tags ----

void CTAIndicatorBaseClass::CalcDateTagPos() {
  std::deque<long> primary, medium, major, days;
  long firstDated = -1;
  int labelWidth = 50;
  int factor = 1;
  const int period = static_cast<int>(m_ePeriod);
  int mediumCount = 0;
  int dayCount = 0;
  for (long i = GetMinLeftPos(); i < m_nPerPageNum; ++i) {
    const uint64_t before = GetHistoryDataTime(m_nPosStart + i - 1);
    const uint64_t current = GetHistoryDataTime(m_nPosStart + i);
    const uint32_t bd = static_cast<uint32_t>(before >> 32), cd = static_cast<uint32_t>(current >> 32);
    const int by = static_cast<int>(bd >> 16), bm = static_cast<int>((bd >> 8) & 0xFF), bday = static_cast<int>(bd & 0xFF);
    const int cy = static_cast<int>(cd >> 16), cm = static_cast<int>((cd >> 8) & 0xFF), cday = static_cast<int>(cd & 0xFF);
    const int bmin = static_cast<int>((before >> 16) & 0xFF), cmin = static_cast<int>((current >> 16) & 0xFF);
    if (by == 0 && bday == 0) {
      if (firstDated < 0 && cy != 0 && cday != 0) firstDated = i;
      continue;
    }
    if (cy == 0 && cday == 0) continue;  // a slot past the newest record
    switch (period) {
      case Std1Min:
      case Std5Min: {
        labelWidth = period == Std1Min ? 80 : 50;
        if (cmin != bmin && bmin % 30 == 0 && i - 1 >= 0) primary.push_back(i - 1);
        if (cy != by || cday != bday) {
          medium.push_back(i);
          ++mediumCount;
          if (mediumCount % (period == Std1Min ? 2 : 3) == 0) major.push_back(i);
        }
        break;
      }
      case StdDay:
      case StdMarDay:
      case StdRecoverDay:
      case StdMarRecoverDay:
        if (cm != bm || cy != by) {
          primary.push_back(i);
          if (cy != by || bm == 5 || bm == 9) medium.push_back(i);
          if (cy != by) major.push_back(i);
        }
        break;
      case StdWeek:
      case StdMarWeek:
      case StdRecoverWeek:
      case StdMarRecoverWeek:
        if ((cm != bm || cy != by) && bm % 2 == 0) primary.push_back(i);
        if (cy != by) {
          medium.push_back(i);
          if (by % 2 == 0) major.push_back(i);
        }
        break;
      case StdMonth:
      case StdMarMonth:
      case StdRecoverMonth:
      case StdMarRecoverMonth:
        factor = 2;
        if (cy != by) {
          primary.push_back(i);
          if (by % 5 == 0) {
            medium.push_back(i);
            major.push_back(i);
          }
        }
        break;
      default:
        if (cday != bday) {
          days.push_back(i);
          ++dayCount;
          if (dayCount % 5 == 0) medium.push_back(i);
          if (dayCount % 10 == 0) major.push_back(i);
        }
        break;
    }
  }
  if (!days.empty()) primary = days;
  if (primary.empty()) {
    m_dqDateTagPos.clear();
    if (firstDated >= 0) m_dqDateTagPos.push_back(firstDated);
    return;
  }
  if (medium.empty() && major.empty()) {
    const long count = static_cast<long>(primary.size());
    for (long k = 0; k < count; ++k) {
      const long entry = primary[static_cast<size_t>(count - 1 - k)];
      if (k % 3 == 0) medium.push_front(entry);
      if (k % 10 == 0) major.push_front(entry);
    }
  }
  if ((period == StdMonth || period == StdMarMonth) && primary.size() >= 2) {
    if (medium.empty()) medium.push_back(primary.back());
    else medium.back() = primary.back();
    if (major.empty()) major.push_back(primary.back());
    else major.back() = primary.back();
  }
  m_dqDateTagPos = primary;
  HandleDateTagPos(medium, major, labelWidth, 15, factor);
}

void CTAIndicatorBaseClass::HandleDateTagPos(std::deque<long>& medium, std::deque<long>& major, int labelWidth,
                                             int limit, int factor) {
  if ((medium.empty() && major.empty()) || m_dqDateTagPos.size() < 2) return;
  for (size_t k = 0; k + 1 < m_dqDateTagPos.size(); ++k) {
    const double gap = m_dTickPixels * (m_dqDateTagPos[k + 1] - m_dqDateTagPos[k]);
    if (gap == labelWidth && gap > limit) continue;
    if (gap > labelWidth || gap <= 0) return;
    if (gap > limit) {
      m_dqDateTagPos = medium;
    } else if (gap >= 6) {
      m_dqDateTagPos = major;
    } else {
      std::deque<long> thinned = major;
      int step = 2;
      if (gap < 4) {
        step = static_cast<int>(8 / gap + factor);
        if (step == 0) step = 10;
      }
      ShorttenTagPos(thinned, step);
      m_dqDateTagPos = thinned;
    }
    return;
  }
}

void CTAIndicatorBaseClass::ShorttenTagPos(std::deque<long>& list, int step) const {
  if (list.empty()) return;
  if (step == 0) {
    if (m_nPerPageNum < 100) return;
    step = m_nPerPageNum / 20;
    if (step == 0) return;
  }
  std::deque<long> kept;
  const long count = static_cast<long>(list.size());
  for (long k = 0; k < count; k += step) kept.push_front(list[static_cast<size_t>(count - 1 - k)]);
  list = kept;
}
