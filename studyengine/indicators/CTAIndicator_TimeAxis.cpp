#include "CTAIndicator_TimeAxis.h"

#include <vector>

#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"

namespace {

CVeskPalette* AxisColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

bool BarHasData(const _StTa& bar) { return bar.year != 0 || bar.day != 0 || bar.minute != 0; }

bool IsMinutePeriod(EStdHistory period) { return !(period >= StdDay && period <= StdMonth); }

}  // namespace

CTAIndicator_TimeAxis::CTAIndicator_TimeAxis() = default;

int CTAIndicator_TimeAxis::Initialize() {
  SetFont();
  SetLayoutColor();
  SetIndicatorName("");
  return 1;
}

void CTAIndicator_TimeAxis::SetTimeRegion(OrderType::ETimeRegion region) {
  CTAPriceIndicatorBase::SetTimeRegion(region);
  SetIndicatorName(region == OrderType::ETR_TAIWAN ? "[台灣]" : region == OrderType::ETR_LOCAL ? "[當地]" : "");
}

void CTAIndicator_TimeAxis::Calculate() {
  const long stale = TakeFirstStaleRecord();
  const long n = static_cast<long>(m_vecPriceData.size());
  const SPageShape shape = CurrentPageShape();
  if (n > 0 && stale >= n - 1 && shape == m_sKeptShape && m_deqBar.size() == static_cast<size_t>(m_nPerPageNum)) {
    // A live tick of the newest bar: only its slot changes.
    if (const long slot = NewestRecordSlot(); slot >= 0) m_deqBar[static_cast<size_t>(slot)] = m_vecPriceData.back();
    return;
  }
  m_sKeptShape = shape;
  m_deqBar.clear();
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const _StTa* bar = GetPriceRecord(m_nPosStart + k);
    m_deqBar.push_back(bar ? *bar : _StTa{});
  }
}

void CTAIndicator_TimeAxis::ClearDataContainer() {
  m_deqBar.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_TimeAxis::DrawName(CDC* dc) {
  CRect r(m_rcPane.left + 32, m_rcPane.top, m_rcPane.left + m_nLeftInfoWidth - 2, m_rcPane.top + m_nTextHeight);
  dc->SetTextColor(m_crFrame);
  r = TextBoxHoldingCell(dc, r);
  dc->DrawText(m_strIndicatorName, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

void CTAIndicator_TimeAxis::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  CVeskMemDC mem(*dc, &m_rcPane);
  mem.SetBkMode(TRANSPARENT);
  CFont* font = GetIsAdvanceTA() ? m_pTALevelFont : m_pTAFont;
  CFont* oldFont = font ? mem.SelectObject(font) : nullptr;
  mem.FillRect(&m_rcPane, ScratchBrush(m_crBack));
  DrawName(&mem);
  if (!m_deqBar.empty() && !m_dqDateTagPos.empty()) {
    CFont fitted;
    CFont* beforeFitted = SelectFontHeldByRow(mem, fitted);
    DrawDateTags(&mem);
    DrawPageDateBoxes(&mem);
    if (beforeFitted) mem.SelectObject(beforeFitted);
  }
  if (oldFont) mem.SelectObject(oldFont);
}

CRect CTAIndicator_TimeAxis::DateTextRow() const {
  // The frame drawn over the strip once it is drawn runs along pane top + 2 and pane bottom - 2:
  // a text cell from pane top + 1 to that bottom line leaves a figure's ink a row clear of both.
  if (m_eTAMode == OrderType::ETA_MODE_MAIN)
    return CRect(m_rcPane.left, m_rcPane.top + 1, m_rcPane.right, m_rcPane.bottom - 2);
  const long h = m_nPaneHeight / 3;
  return CRect(m_rcPane.left, m_rcPane.top + h - 3, m_rcPane.right, m_rcPane.top + 3 * h);
}

CFont* CTAIndicator_TimeAxis::SelectFontHeldByRow(CDC& dc, CFont& fitted) const {
  if (m_eTAMode != OrderType::ETA_MODE_MAIN) return nullptr;
  // The window's text level is the panes' (17 or 18 pixels), taller than the strip's row: the
  // dates take the same face at the row's height.
  const long row = DateTextRow().Height();
  TEXTMETRIC metrics{};
  LOGFONTA lf{};
  CFont* current = dc.GetCurrentFont();
  if (row <= 0 || !dc.GetTextMetrics(&metrics) || metrics.tmHeight <= row || !current || !current->GetLogFont(&lf))
    return nullptr;
  CFont* before = nullptr;
  for (long height = row; height >= 1; --height) {
    lf.lfHeight = -height;
    lf.lfWidth = 0;
    if (before) dc.SelectObject(before);
    fitted.DeleteObject();
    if (!fitted.CreateFontIndirect(&lf)) return nullptr;
    before = dc.SelectObject(&fitted);
    if (dc.GetTextMetrics(&metrics) && metrics.tmHeight <= row) break;
  }
  return before;
}

void CTAIndicator_TimeAxis::DrawDateTags(CDC* dc) {
  const bool compact = GetIsAdvanceTA();
  const COLORREF highlight = compact ? AxisColours()->GetColor(300) : AxisColours()->GetColor(306);
  const COLORREF normal = compact ? AxisColours()->GetColor(300) : m_crFrame;
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 1, m_crGrid));
  dc->SetTextColor(m_crFrame);
  if (compact)
    VeskUtility::DrawColorEdge(dc, CRect(m_rcPane.left, m_rcPane.top, m_rcPane.right, m_rcPane.bottom - 3), 0x483100, 1,
                               VeskUtility::EDGE_TOP_BOTTOM);
  const CRect row = DateTextRow();
  const long size = static_cast<long>(m_deqBar.size());
  const bool minutes = IsMinutePeriod(m_ePeriod);
  CString text;
  COLORREF colour = normal;
  long previousTag = -1;
  struct SDateLabel {
    CString text;
    COLORREF colour;
    CRect box;
    bool moved;
  };
  std::vector<SDateLabel> labels;
  for (long t : m_dqDateTagPos) {
    if (t < 0 || t >= size) continue;
    const _StTa& stored = m_deqBar[static_cast<size_t>(t)];
    if (!BarHasData(stored)) continue;
    if (t != 0) {
      const _StTa& before = m_deqBar[static_cast<size_t>(t - 1)];
      if (!minutes) {
        if (stored.year != before.year) {
          text.Format("%.4d", stored.year + HistoryRecord::kRocYearOffset);
          colour = highlight;
        } else {
          text.Format(compact ? "%d" : "%.2d", stored.month);
          colour = normal;
        }
      } else {
        _StTa bar = stored;
        if (m_eTimeRegion == OrderType::ETR_LOCAL) GetLocalTickTime(stored, bar);
        if (bar.year != before.year) {
          text.Format("%.4d", bar.year + HistoryRecord::kRocYearOffset);
          colour = highlight;
        } else if (m_ePeriod == Std1Min || m_ePeriod == Std5Min) {
          const _StTa& reference = (previousTag >= 0 && previousTag < size) ? m_deqBar[static_cast<size_t>(previousTag)]
                                                                            : before;
          if (bar.day != reference.day) {
            text.Format(compact ? "%d/%d" : "%.2d/%.2d", bar.month, bar.day);
            colour = highlight;
          } else {
            text.Format("%.2d:%.2d", bar.hour, bar.minute);
            colour = normal;
          }
        } else {
          text.Format(compact ? "%d/%d" : "%.2d/%.2d", bar.month, bar.day);
          colour = normal;
        }
      }
    }
    previousTag = t;
    const long x = m_rcPane.left + m_nLeftInfoWidth + static_cast<long>(t * m_dTickPixels + m_dTickPixels / 2 + m_dTickPixels);
    dc->MoveTo(x, m_rcPane.top);
    dc->LineTo(x, m_rcPane.top + 10);
    const long c = dc->GetTextExtent(text).cx;
    CRect r = TextBoxHoldingCell(dc, CRect(x - (c + 4) / 2, row.top, x + (c + 4) / 2, row.bottom));
    labels.push_back({text, colour, r, r.left < m_rcPane.left || r.right > m_rcPane.right});
  }
  dc->SelectObject(oldPen);
  // A label centred on a slot near an end of the strip would cross the strip's edge, which cuts
  // its digits: it moves inside, or is left out where the move would lay it over its neighbour.
  for (size_t i = 0; i < labels.size(); ++i) {
    CRect& r = labels[i].box;
    if (r.left < m_rcPane.left) r.OffsetRect(m_rcPane.left - r.left, 0);
    if (r.right > m_rcPane.right) r.OffsetRect(m_rcPane.right - r.right, 0);
    if (!labels[i].moved) continue;
    const bool overPrevious = i > 0 && !labels[i - 1].text.IsEmpty() && labels[i - 1].box.right > r.left;
    const bool overNext = i + 1 < labels.size() && !labels[i + 1].text.IsEmpty() && labels[i + 1].box.left < r.right;
    if (r.left < m_rcPane.left || r.right > m_rcPane.right || overPrevious || overNext) labels[i].text.Empty();
  }
  for (SDateLabel& label : labels) {
    if (label.text.IsEmpty()) continue;
    dc->SetTextColor(label.colour);
    dc->DrawText(label.text, &label.box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void CTAIndicator_TimeAxis::DrawPageDateBoxes(CDC* dc) {
  if (m_eTAMode != OrderType::ETA_MODE_MAIN) return;
  const long h = m_nPaneHeight / 3;
  const long top = m_rcPane.top + h - 5, bottom = m_rcPane.top + 3 * h;
  const bool minutes = IsMinutePeriod(m_ePeriod);
  const _StTa& last = m_deqBar.back();
  CString lastText;
  if (minutes)
    lastText.Format(" %.2d/%.2d %.2d:%.2d ", last.month, last.day, last.hour, last.minute);
  else
    lastText.Format("%.4d/%.2d/%.2d ", last.year + HistoryRecord::kRocYearOffset, last.month, last.day);
  CRect lastBox(m_rcPane.right - dc->GetTextExtent(lastText).cx, top, m_rcPane.right, bottom);

  long slot = 0;
  const long firstTag = m_dqDateTagPos.front();
  const long size = static_cast<long>(m_deqBar.size());
  if (firstTag >= 0 && firstTag < size && BarHasData(m_deqBar[static_cast<size_t>(firstTag)])) {
    slot = firstTag;
    while (slot > 0 && BarHasData(m_deqBar[static_cast<size_t>(slot - 1)])) --slot;
  }
  const _StTa& first = m_deqBar[static_cast<size_t>(slot)];
  CString firstText;
  if (!minutes)
    firstText.Format("%.4d/%.2d/%.2d", first.year + HistoryRecord::kRocYearOffset, first.month, first.day);
  else if (first.year == last.year)
    firstText.Format(" %.2d/%.2d %.2d:%.2d ", first.month, first.day, first.hour, first.minute);
  else
    firstText.Format("%.4d/%.2d/%.2d %.2d:%.2d ", first.year + HistoryRecord::kRocYearOffset, first.month, first.day,
                     first.hour, first.minute);
  const long width = dc->GetTextExtent(firstText).cx;
  long right = m_bLeftKBarInfo ? GetSlotCenterX(slot) : lastBox.left;
  if (right > lastBox.left) right = lastBox.left;
  CRect firstBox(right - width, top, right, bottom);

  const CRect row = DateTextRow();
  for (const auto& [box, text] : {std::pair<CRect, CString>{lastBox, lastText}, {firstBox, firstText}}) {
    CRect r = TextBoxHoldingCell(dc, box);
    dc->FillSolidRect(&r, 0x2B2B00);
    dc->SetTextColor(AxisColours()->GetColor(298));
    CRect textBox = TextBoxHoldingCell(dc, CRect(r.left, row.top, r.right, row.bottom));
    dc->DrawText(text, &textBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}
