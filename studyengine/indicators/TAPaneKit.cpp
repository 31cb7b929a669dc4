#include "TAPaneKit.h"

#include <cstdint>

#include "NumberDisplayFormat.h"
#include "VeskDrawing.h"

namespace TAPaneKit {

namespace {

// The underline of a short volume's fraction digits, the value drawn in `cell` (its own width).
void UnderlineFraction(CTAIndicatorBaseClass& pane, CDC* dc, const CRect& cell, const STAPaneText& item) {
  CString text;
  CRect edge(0, 0, 0, 0);
  if (!pane.GetShortVolumeFormateString(dc, cell, item.volume, text, edge, 1) || edge.IsRectEmpty()) return;
  edge.bottom -= item.edgeLift;
  VeskUtility::DrawColorEdge(dc, edge, item.edgeColor, 1, VeskUtility::EDGE_BOTTOM);
}

}  // namespace

void DrawCaption(CTAIndicatorBaseClass& pane, CDC* dc, const std::vector<STAPaneText>& items) {
  const int box = pane.GetIsSimpleKLineTA() ? 0 : 1;
  long x = 2;
  pane.DrawIndicatorParameterName(dc, box, x);
  const long stop = pane.GetDataWidth() - 100;
  for (const STAPaneText& item : items) {
    if (x >= stop) break;
    dc->SetTextColor(item.labelColor);
    pane.DrawIndicatorParameterInfo(dc, item.label, box, x);
    if (item.hasValue) {
      dc->SetTextColor(item.valueColor);
      CRect drawn;
      pane.DrawIndicatorParameterInfo(dc, item.value, box, x, 10, &drawn);
      if (item.underlineFraction) UnderlineFraction(pane, dc, drawn, item);
    }
    if (item.sign >= 0) pane.DrawIndicatorParameterSign(dc, box, x, static_cast<EScSign>(item.sign));
    x += item.gapAfter;
  }
}

void DrawLeftRows(CTAIndicatorBaseClass& pane, CDC* dc, const std::vector<STAPaneText>& items, int valueInset) {
  const bool narrow = pane.GetIndicatorDOHLShowType() == LKS_NARROW;
  int rows = static_cast<int>(items.size());
  if (narrow) rows = pane.GetCanShowTextNum(rows);
  dc->SetBkMode(TRANSPARENT);
  const int y = pane.GetTopOFFSET() + pane.GetTextHeight() + 2;
  for (int row = 0; row < rows; ++row) {
    const STAPaneText& item = items[static_cast<size_t>(row)];
    const int rowY = narrow ? y + row * pane.GetTextHeight() : y;
    const CRect r = pane.GetLeftDataDrawRect(static_cast<int>(items.size()), row, rowY, 8, 1);
    if (r.IsRectEmpty()) continue;
    dc->SetTextColor(item.labelColor);
    CRect labelBox = r;
    dc->DrawText(item.label, &labelBox, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.hasValue) {
      CRect valueBox = r;
      valueBox.right -= valueInset;
      dc->SetTextColor(item.valueColor);
      dc->DrawText(item.value, &valueBox, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (item.underlineFraction)
        UnderlineFraction(pane, dc,
                          CRect(valueBox.right - dc->GetTextExtent(item.value).cx, valueBox.top, valueBox.right,
                                valueBox.bottom),
                          item);
    }
    if (item.sign >= 0) {
      CRect signBox(r.left + 2, r.top, r.right + 11, r.bottom);
      pane.DrawScSign(dc, signBox, static_cast<EScSign>(item.sign), static_cast<COLORREF>(-1));
    }
  }
}

void DrawValueAxis64(CTAIndicatorBaseClass& pane, CDC* dc, CFont* font, COLORREF color) {
  const int n = pane.GetValueDivisions();
  if (n <= 0) return;
  CFont* oldFont = dc->SelectObject(font);
  dc->SetTextColor(color);
  dc->SetBkMode(TRANSPARENT);
  long maximum = 0, minimum = 0;
  pane.GetPriceRange(maximum, minimum);
  const long step = (maximum - minimum) / n;
  const CRect frame = pane.GetIndicatorFrameRect();
  const long dot = pane.GetValueDot();
  const int64_t divisor = dot <= 0 ? 1 : (dot == 1 ? 10 : (dot == 2 ? 100 : 1000));
  for (int k = 0; k <= n; ++k) {
    const long v = minimum + k * step;
    const long y = pane.GetInRectY(v, pane.GetIsDrawKeepSpace(), 0);
    CRect r(frame.left + pane.GetDataWidth() + pane.GetLeftOffsetWidth() + 3, y - pane.GetTextHeight(), frame.right - 3,
            y + pane.GetTextHeight());
    pane.DrawPriceAvoidEdge(r);
    CString text;
    if (v == 0)
      text = "0";
    else
      VeskUtility::NumberFormatA(text, static_cast<int64_t>(v), static_cast<LONG>(dot), divisor, 1);
    pane.AdjustPriceDataBottomY(r);
    dc->DrawText(text, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (oldFont) dc->SelectObject(oldFont);
}

bool ScanExtremes(const std::vector<const TAValueSeries*>& series, long& maximum, long& minimum) {
  bool found = false;
  for (const TAValueSeries* s : series)
    for (int32_t v : *s) {
      if (v == TAValue::kNoValue || v == TAValue::kRangeSkip) continue;
      if (!found || v > maximum) maximum = v;
      if (!found || v < minimum) minimum = v;
      found = true;
    }
  return found;
}

void DrawZeroLineBar(CDC* dc, CPen* pen, CBrush* brush, long left, long right, long zero, long top) {
  CPen* oldPen = dc->SelectObject(pen);
  CBrush* oldBrush = dc->SelectObject(brush);
  if (right == left) right = left + 1;
  dc->MoveTo(left, zero);
  dc->LineTo(right, zero);
  dc->Rectangle(left, zero, right, top);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

bool SetRange(CTAIndicatorBaseClass& pane, bool found, long maximum, long minimum) {
  if (!found) {
    pane.SetPriceRange(100, 0);
    return false;
  }
  if (maximum == minimum) {
    maximum += 10;
    minimum -= 10;
  }
  pane.SetPriceRange(maximum, minimum);
  return true;
}

bool SetRange64(CTAIndicatorBaseClass& pane, int64_t maximum, int64_t minimum) {
  static_assert(sizeof(long) == sizeof(int64_t), "the range holds 64-bit values");
  return SetRange(pane, maximum != INT64_MIN, static_cast<long>(maximum), static_cast<long>(minimum));
}

bool BeginPane(CTAIndicatorBaseClass& pane, CDC* dc, bool empty) {
  dc->SetBkMode(TRANSPARENT);
  if (!empty) return true;
  if (!pane.GetIsDrawLeftInfo()) DrawCaption(pane, dc, {});
  return false;
}

void DrawItems(CTAIndicatorBaseClass& pane, CDC* dc, const std::vector<STAPaneText>& items, bool listed) {
  if (pane.GetIsDrawLeftInfo()) {
    if (listed) DrawLeftRows(pane, dc, items);
  } else {
    DrawCaption(pane, dc, items);
  }
}

}  // namespace TAPaneKit
