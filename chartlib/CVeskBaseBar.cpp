#include "CVeskBaseBar.h"

#include "BarFitScale.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ValueParsing.h"

namespace {

CVeskPalette* BarPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

Gdiplus::Color BarPaletteColor(uint32_t entry) {
  CVeskPalette* palette = BarPalette();
  return Gdiplus::Color(palette ? palette->GetARGB(entry) : 0xFF000000u);
}

}  // namespace

CVeskBaseBar::CVeskBaseBar()
    : m_penInner(BarPaletteColor(16), 1.5f),
      m_penOuter(BarPaletteColor(18), 1.5f),
      m_penNonConfirm(BarPaletteColor(14), 1.5f),
      m_penUp(BarPaletteColor(4), 1.5f),
      m_penDown(BarPaletteColor(8), 1.5f),
      m_penVolume(BarPaletteColor(264), 1.5f),
      m_penValue(BarPaletteColor(266), 1.5f),
      m_penFirstLine(BarPaletteColor(326), 1.6f),
      m_penSecondLine(BarPaletteColor(298), 1.6f) {
  if (CVeskPalette* palette = BarPalette()) {
    m_clrBk = palette->GetLayoutColor(4);
    m_clrDown = palette->GetColor(8);
    m_clrUp = palette->GetColor(4);
    m_pAppendedBrush1 = m_pAppendedBrush2 = m_pAppendedBrush3 = palette->GetGPBrushByIndex(332);
  }
  m_vecBarBrushes.reserve(5);
  PrepareDefaultBarColors();
  m_nGridYCells = 5;
  m_nLeftDeflate = 6;
  m_nRightDeflate = 6;
  m_nTopDeflate = 1;
  m_nBottomDeflate = 2;
  UpdatePixelMargins();
}

CVeskBaseBar::~CVeskBaseBar() {
  m_bmpBar.DeleteObject();
  m_bmpBase.DeleteObject();
  m_bmpAppended.DeleteObject();
}

void CVeskBaseBar::PrepareDefaultBarColors() {
  m_vecBarBrushes.clear();
  CVeskPalette* palette = BarPalette();
  for (uint32_t entry : {310u, 320u, 298u, 332u, 306u})
    m_vecBarBrushes.push_back(palette ? palette->GetGPBrushByIndex(entry) : nullptr);
}

void CVeskBaseBar::GetBmpDeflatePixel(int& left, int& top, int& right, int& bottom) {
  left = m_nBmpLeft, top = m_nBmpTop, right = m_nBmpRight, bottom = m_nBmpBottom;
}

void CVeskBaseBar::SetBarColors(unsigned long index, Gdiplus::SolidBrush* brush) {
  if (index < m_vecBarBrushes.size())
    m_vecBarBrushes[index] = brush;
  else
    m_vecBarBrushes.push_back(brush);
}

void CVeskBaseBar::OnChangeSize() {
  m_bmpBase.DeleteObject();
  m_bmpBar.DeleteObject();
  m_bmpAppended.DeleteObject();
  UpdatePixelMargins();
  m_bRedrawBase = TRUE;
}

// ---- bar position cache ----

void CVeskBaseBar::ReCalculateBarPos() {
  m_vecBarPos.clear();
  if (m_nBarSlots == 0) return;
  const double step = static_cast<double>(m_rcBarPos.right - 2 * m_nLineOffSet - m_rcBarPos.left) / m_nBarSlots;
  const double start = m_rcBarPos.left + m_nLineOffSet;
  for (LONG i = 0; i < m_nBarCount; ++i) {
    const int left = static_cast<int>(start + i * step);
    int right;
    if (step > 2.0)
      right = static_cast<int>(left + step - 1);
    else if (step > 1.0)
      right = static_cast<int>(left + step);
    else
      right = left + 1;
    m_vecBarPos.emplace_back(left, right);
  }
}

void CVeskBaseBar::UpdateBarPos(const CRect& rc, LONG slots, size_t count) {
  if (rc != m_rcBarPos || slots != m_nBarSlots || static_cast<LONG>(count) > m_nBarCount) {
    m_rcBarPos = rc;
    m_nBarSlots = slots;
    m_nBarCount = static_cast<LONG>(count);
    ReCalculateBarPos();
  }
}

// ---- layers ----

void CVeskBaseBar::BindBmp(CDC* pDC, const CRect& rc) {
  ShowLayers(pDC, rc, m_bmpBase, {&m_bmpBar, m_bShowAppendedBmp ? &m_bmpAppended : nullptr});
}

// ---- volume bars ----

void CVeskBaseBar::DrawBarChart(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG slots,
                                const std::vector<LONG>& values) {
  if (lMax == lMin || slots == 0) return;
  UpdateBarPos(rc, slots, values.size());
  const double h = rc.bottom - m_nHorizontalLineOffSet - rc.top;
  const double scale = h / (static_cast<double>(lMax) - lMin);
  Gdiplus::Graphics g(pDC->m_hDC);
  Gdiplus::SolidBrush* brush = m_vecBarBrushes.empty() ? nullptr : m_vecBarBrushes[0];
  if (!brush) return;
  for (size_t i = 0; i < values.size() && i < m_vecBarPos.size(); ++i) {
    const LONG v = values[i];
    const int y = v >= 0 ? static_cast<int>(rc.bottom - v * scale) : static_cast<int>(rc.bottom + v * scale);
    const auto [left, right] = m_vecBarPos[i];
    g.FillRectangle(brush, left, y, right - left, rc.bottom - y);
  }
}

void CVeskBaseBar::DrawBarChartWithState(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG slots,
                                         const std::vector<VolumeInOut>& data) {
  if (data.empty() || lMax == lMin || slots == 0) return;
  UpdateBarPos(rc, slots, data.size());
  const double h = rc.bottom - m_nHorizontalLineOffSet - rc.top;
  const double scale = h / (static_cast<double>(lMax) - lMin);
  CVeskPalette* palette = BarPalette();
  const COLORREF outer = palette ? palette->GetColor(18) : 0;
  const COLORREF inner = palette ? palette->GetColor(16) : 0;
  for (size_t i = 0; i < data.size() && i < m_vecBarPos.size(); ++i) {
    const auto [left, right] = m_vecBarPos[i];
    const CRect bar(left, static_cast<int>(rc.bottom - data[i].lVolume * scale), right, rc.bottom);
    pDC->FillSolidRect(&bar, data[i].nState == 1 ? outer : inner);
  }
  pDC->SetBkColor(m_clrBk);
}

void CVeskBaseBar::DrawBarChartUpDown(CDC* pDC, const CRect& rc, _SDataInfor info) {
  if (info.lMax == info.lMin || info.nCount == 0) return;
  const std::vector<LONG> values = std::move(info.vecLevels);
  UpdateBarPos(rc, info.nCount, values.size());
  const double h = rc.bottom - rc.top;
  const int middle = static_cast<int>(rc.bottom - h * 0.5);
  const double scale = h / (static_cast<double>(info.lMax) - info.lMin);
  CVeskPalette* palette = BarPalette();
  const COLORREF zero = palette ? palette->GetColor(298) : 0;
  for (size_t i = 0; i < values.size() && i < m_vecBarPos.size(); ++i) {
    const LONG v = values[i];
    CRect bar(m_vecBarPos[i].first + 2, middle, m_vecBarPos[i].second - 1, middle + 1);
    COLORREF color = zero;
    if (v > 0) {
      const double k = v * scale;
      bar.bottom = middle;
      bar.top = static_cast<int>(k) > 1 ? static_cast<int>(middle - k) : middle - 1;
      color = m_clrUp;
    } else if (v < 0) {
      bar.bottom = static_cast<int>(middle - v * scale);
      if (bar.bottom == middle) bar.bottom = middle + 1;
      color = m_clrDown;
    }
    pDC->FillSolidRect(&bar, color);
  }
  pDC->SetBkColor(m_clrBk);
}

void CVeskBaseBar::DrawBarChartByRatio(CDC* pDC, const CRect& rc, LONG lMax, LONG, LONG segments, LONG slots,
                                       const std::vector<LONG>& values, COLORREF color) {
  std::vector<LONG> scale;
  VeskUtility::FindFitScale(static_cast<double>(lMax), scale);
  if (scale.empty() || segments == 0 || slots == 0) return;  // no fit scale: nothing defined to draw
  UpdateBarPos(rc, slots, values.size());
  const double segment = static_cast<double>(rc.bottom - m_nHorizontalLineOffSet - rc.top) / segments;
  for (size_t i = 0; i < values.size() && i < m_vecBarPos.size(); ++i) {
    int y = 0;
    if (!FitScaleHeight(values[i], scale, scale.size(), segment, y)) continue;
    const CRect bar(m_vecBarPos[i].first, rc.bottom - y, m_vecBarPos[i].second, rc.bottom);
    pDC->FillSolidRect(&bar, color);
  }
  pDC->SetBkColor(m_clrBk);
}

int CVeskBaseBar::DrawBarCharByRatiotWithState(CDC* pDC, const CRect& rc, LONG lMax, LONG segments, LONG slots,
                                               const std::vector<VolumeInOut>& data) {
  std::vector<LONG> scale;
  VeskUtility::FindFitScale(static_cast<double>(lMax), scale);
  if (scale.empty()) return 0;
  if (segments == 0 || slots == 0) return 1;  // no segment height or no slots: nothing to place
  UpdateBarPos(rc, slots, data.size());
  const double segment = static_cast<double>(rc.bottom - m_nHorizontalLineOffSet - rc.top) / segments;
  CVeskPalette* palette = BarPalette();
  Gdiplus::SolidBrush* outer = palette ? palette->GetGPBrushByIndex(18) : nullptr;
  Gdiplus::SolidBrush* inner = palette ? palette->GetGPBrushByIndex(16) : nullptr;
  Gdiplus::Graphics g(pDC->m_hDC);
  for (size_t i = 0; i < data.size() && i < m_vecBarPos.size(); ++i) {
    int y = 0;
    if (!FitScaleHeight(data[i].lVolume, scale, scale.size(), segment, y)) continue;
    Gdiplus::SolidBrush* brush = data[i].nState == 1 ? outer : inner;
    if (brush)
      g.FillRectangle(brush, m_vecBarPos[i].first, rc.bottom - y, m_vecBarPos[i].second - m_vecBarPos[i].first, y);
  }
  return 1;
}

void CVeskBaseBar::DrawBase(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, int bHorizontalOffset, int nTextFlag1,
                            int nTextFlag2, LONG lDivisor) {
  if (lDivisor == 0) return;
  CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  DrawYGrid(pDC, rc, m_nGridYCells, bHorizontalOffset);
  if (m_bYTextBeDoubleValue)
    DrawYGridText(pDC, rc, static_cast<double>(lMax) / lDivisor, static_cast<double>(lMin) / lDivisor);
  else
    DrawHorizontalText(pDC, rc, static_cast<int64_t>(lMax / lDivisor), static_cast<int64_t>(lMin / lDivisor),
                       m_nGridYCells, nTextFlag1, nTextFlag2, bHorizontalOffset, 0, 0, 0xFFFFFFFFu);
  if (m_bShowXGrid) {
    DrawXSubXGrid(pDC, rc, m_nGridXCells, 1);
    DrawXGridText(pDC, rc, 1);
  } else {
    DrawXGridTextString(pDC, rc, 0);
  }
  DrawAxis(pDC, rc);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CVeskBaseBar::DrawBaseL(CDC* pDC, const CRect& rc, LONG lXStrings) {
  CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  DrawHorizontalLine(pDC, rc, m_nGridYCells);
  DrawLeftBottomAxis(pDC, rc);
  DrawXGridTextString(pDC, rc, lXStrings);
  if (oldFont) pDC->SelectObject(oldFont);
}

// ---- multi-bar and up/down bar charts ----

void CVeskBaseBar::DrawMultiBar(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG nCount,
                                std::vector<BarGroupData> groups) {
  if (lMax == lMin || nCount <= 0) return;
  const double h = rc.bottom - rc.top - m_nHorizontalLineOffSet;
  const double scale = h / (static_cast<double>(lMax) - lMin);
  const double left = rc.left + m_nLineOffSet;
  const double width = rc.right - 2 * m_nLineOffSet - rc.left;
  const unsigned long per = m_nMultiBarSize + 1;
  const double s = width / (static_cast<double>(nCount) * per);
  const int b = static_cast<int>(s) > 1 ? static_cast<int>(s) : 1;
  Gdiplus::Graphics g(pDC->m_hDC);
  auto fill = [&](int x, LONG v, size_t brushIndex) {
    if (brushIndex >= m_vecBarBrushes.size() || !m_vecBarBrushes[brushIndex]) return;
    int top;
    if (v == 0) {
      top = rc.bottom - 1;
    } else {
      const double k = v * scale;
      top = k > 2.0 ? static_cast<int>(rc.bottom - k) : rc.bottom - 2;
    }
    g.FillRectangle(m_vecBarBrushes[brushIndex], x, top, b, rc.bottom - top);
  };
  for (size_t i = 0; i < groups.size(); ++i) {
    const int x = static_cast<int>(left + s * (i * per + 0.5));
    fill(x, groups[i].lValue[0], 0);
    if (m_nMultiBarSize >= 2) fill(x + b, groups[i].lValue[1], 1);
    if (m_nMultiBarSize == 3) fill(x + 2 * b, groups[i].lValue[2], 2);
  }
}

void CVeskBaseBar::UpdateMultiBarData(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG nCount,
                                      std::vector<BarGroupData> groups) {
  CBitmapCanvas canvas(pDC, m_bmpBar, rc, LayerBackground());
  CDC& mem = canvas.dc();
  DrawMultiBar(&mem, PlotArea(rc), lMax, lMin, nCount, std::move(groups));
}

void CVeskBaseBar::DrawAppendedMultiBarData(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG nCount) {
  CBitmapCanvas canvas(pDC, m_bmpAppended, rc, LayerBackground());
  CDC& mem = canvas.dc();
  while (m_vecBarBrushes.size() < 3) m_vecBarBrushes.push_back(nullptr);
  Gdiplus::SolidBrush* keep[3] = {m_vecBarBrushes[0], m_vecBarBrushes[1], m_vecBarBrushes[2]};
  SetBarColors(0, m_pAppendedBrush1);
  SetBarColors(1, m_pAppendedBrush2);
  SetBarColors(2, m_pAppendedBrush3);
  DrawMultiBar(&mem, PlotArea(rc), lMax, lMin, nCount, m_vecAppendedBarData);
  for (unsigned long i = 0; i < 3; ++i) SetBarColors(i, keep[i]);
}

void CVeskBaseBar::DrawEasyMultiBarChart(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG nCount,
                                         std::vector<BarGroupData> groups, LONG lDivisor) {
  DrawLayers(
      pDC, rc,
      [&](CDC& mem, const CRect& plot) {
        DrawBase(&mem, plot, lMax, lMin, m_bHorizontalOffset, 1, m_bShowYRightInfor, lDivisor);
      },
      [&] {
        UpdateMultiBarData(pDC, rc, lMax, lMin, nCount, std::move(groups));
        if (m_bShowAppendedBmp) DrawAppendedMultiBarData(pDC, rc, lMax, lMin, nCount);
      });
}

void CVeskBaseBar::UpdateUpDownBarChart(CDC* pDC, const CRect& rc, _SDataInfor info) {
  CBitmapCanvas canvas(pDC, m_bmpBar, rc, LayerBackground());
  CDC& mem = canvas.dc();
  const CRect plot = PlotArea(rc);
  const LONG lMax = info.lMax, lMin = info.lMin, divisor = info.nDivisor;
  DrawBarChartUpDown(&mem, plot, std::move(info));
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  if (divisor != 0)
    DrawSymYGridText(&mem, plot, static_cast<double>(lMax) / divisor, static_cast<double>(lMin) / divisor,
                     m_nGridYCells + 1);
  if (oldFont) mem.SelectObject(oldFont);
}

void CVeskBaseBar::DrawEasyUpDownBarChart(CDC* pDC, const CRect& rc, _SDataInfor info) {
  DrawLayers(
      pDC, rc, [&](CDC& mem, const CRect& plot) { DrawBaseL(&mem, plot, info.nCount); },
      [&] { UpdateUpDownBarChart(pDC, rc, std::move(info)); });
}
