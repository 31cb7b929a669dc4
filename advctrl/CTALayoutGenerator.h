// CTALayoutGenerator: turns a layout number and a pane index of the technical-analysis window
// into the pane's rectangle, and gives the date strip(s) under the panes. Made on the stack by
// the window whenever it places or paints its panes (UI thread); holds no resources.
#pragma once

#include <deque>

#include "platform/Geometry.h"

class CTALayoutGenerator {
 public:
  CTALayoutGenerator();
  CTALayoutGenerator(const CTALayoutGenerator&) = default;
  CTALayoutGenerator& operator=(const CTALayoutGenerator&) = default;

  void GetDisplayRect(CRect rect, int layout, int pane, CRect& out);
  void GetDateRegion(CRect rect, std::deque<CRect>& regions);

 protected:
  void CalcAreaPosition(CRect& out, int layout, int pane);

  int m_nWidth = 0;
  int m_nHeight = 0;
  BOOL m_bTwoColumns = FALSE;
};
