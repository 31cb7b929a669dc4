// CVeskCallPutInfoDisplay: the title strip over an option chain: call title on the left, put
// title on the right, and a box over the strike-price column showing the strike sort direction.
// Held as a member by the option report control, which paints it and hit-tests the box; UI
// thread; the font belongs to the caller.
#pragma once

#include "CVeskDisplay.h"

class CVeskCallPutInfoDisplay : public CVeskDisplay {
 public:
  CVeskCallPutInfoDisplay();
  CVeskCallPutInfoDisplay(const CVeskCallPutInfoDisplay&) = default;
  CVeskCallPutInfoDisplay& operator=(const CVeskCallPutInfoDisplay&) = default;

  void InitializeCallPutInfoBar(CFont* font, int height);
  void SetCALLName(CString name, COLORREF background, COLORREF textColor);
  void SetPutName(CString name, COLORREF background, COLORREF textColor);
  void SetDrawStyle(int side, CVeskDisplay::EDrawBKStyle style, CVeskDisplay::EDrawColor mode);
  void SetDrawTwoBkColor(int side, COLORREF first, COLORREF second);
  void SetInfoFont(CFont* font, int height);
  void SetStrikePriceFieldWidth(int width);
  void SetSortedType(unsigned long type) { m_ulSortedType = type; }
  void PaintCallPutInfoRow(CDC* dc, CRect& client, CRect& strip);
  CRect GetStrikePriceFieldRect(CRect rect);

 protected:
  // The title of one side (column 0 the calls, 1 the puts), kept and shown in its colours.
  void SetSideTitle(unsigned long column, CString& title, const CString& name, COLORREF background,
                    COLORREF textColor);

  int m_nInfoHeight = 20;
  CString m_strCallName;
  CString m_strPutName;
  int m_nStrikePriceFieldWidth = 70;
  unsigned long m_ulSortedType = 1;
};
