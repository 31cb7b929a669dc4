#include "CTALayoutGenerator.h"

namespace {

const int kTADateStripHeight = 18;

// Height ratios of every layout, pane by pane; a column ends where the running sum passes 1.
const double kTALayoutRatios[14][9] = {
    {1.0},
    {2.0 / 3, 1.0 / 3},
    {5.0 / 9, 2.0 / 9, 2.0 / 9},
    {1.0 / 2, 1.0 / 6, 1.0 / 6, 1.0 / 6},
    {7.0 / 15, 2.0 / 15, 2.0 / 15, 2.0 / 15, 2.0 / 15},
    {1.0 / 2, 1.0 / 4, 1.0 / 4, 1.0 / 2, 1.0 / 4, 1.0 / 4},
    {1.0 / 2, 1.0 / 4, 1.0 / 4, 2.0 / 5, 1.0 / 5, 1.0 / 5, 1.0 / 5},
    {2.0 / 5, 1.0 / 5, 1.0 / 5, 1.0 / 5, 2.0 / 5, 1.0 / 5, 1.0 / 5, 1.0 / 5},
    {2.0 / 3, 1.0 / 3, 2.0 / 3, 1.0 / 3},
    {2.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3},
    {2.0 / 3, 1.0 / 6, 1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 3},
    {2.0 / 3, 1.0 / 6, 1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6, 1.0 / 6},
    {2.0 / 3, 1.0 / 6, 1.0 / 6, 2.0 / 9, 2.0 / 9, 2.0 / 9, 1.0 / 6, 1.0 / 6},
    {2.0 / 3, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6},
};

}  // namespace

CTALayoutGenerator::CTALayoutGenerator() : m_bTwoColumns(FALSE) {}

void CTALayoutGenerator::CalcAreaPosition(CRect& out, int layout, int pane) {
  const double* ratios = kTALayoutRatios[layout];
  int split = 0;
  double running = 0.0;
  for (int i = 0; i < layout && i < 9; ++i) {
    running += ratios[i];
    if (running > 1.0) {
      split = i;
      break;
    }
  }
  int first = 0;
  if (split && pane >= split) {
    out.left = 512;
    out.right = 1024;
    first = split;
  } else if (split) {
    out.left = 0;
    out.right = 512;
  } else {
    out.left = 0;
    out.right = 1024;
  }
  double sum = 0.0;
  for (int i = first; i < pane; ++i) sum += ratios[i];
  out.top = static_cast<int>(sum * 768);
  out.bottom = static_cast<int>((sum + ratios[pane]) * 768);
  m_bTwoColumns = split ? TRUE : FALSE;
}

void CTALayoutGenerator::GetDisplayRect(CRect rect, int layout, int pane, CRect& out) {
  m_nWidth = rect.right - rect.left;
  m_nHeight = rect.bottom - rect.top - kTADateStripHeight;
  CalcAreaPosition(out, layout, pane);
  out.left = static_cast<int>(out.left / 1024.0 * m_nWidth);
  out.right = static_cast<int>(out.right / 1024.0 * m_nWidth);
  out.top = static_cast<int>(out.top / 768.0 * m_nHeight);
  out.bottom = static_cast<int>(out.bottom / 768.0 * m_nHeight);
  if (m_nHeight - out.bottom < 3) out.bottom = m_nHeight;
}

void CTALayoutGenerator::GetDateRegion(CRect rect, std::deque<CRect>& regions) {
  regions.clear();
  if (!m_bTwoColumns) {
    regions.emplace_back(rect.left, rect.bottom - kTADateStripHeight, rect.right, rect.bottom);
    return;
  }
  const int middle = rect.right / 2;
  regions.emplace_back(rect.left, rect.bottom - kTADateStripHeight, middle, rect.bottom);
  regions.emplace_back(middle, rect.bottom - kTADateStripHeight, rect.right, rect.bottom);
}
