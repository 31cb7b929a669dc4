#include "CVeskCallPutInfoDisplay.h"

#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"

namespace {

COLORREF CallPutPaletteColor(uint32_t index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

COLORREF CallPutLayoutColor(uint32_t item) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetLayoutColor(item) : RGB(0, 0, 0);
}

const UINT kCallPutTitleFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

}  // namespace

CVeskCallPutInfoDisplay::CVeskCallPutInfoDisplay() : m_strCallName("買權 CALL"), m_strPutName("賣權 PUT") {}

void CVeskCallPutInfoDisplay::InitializeCallPutInfoBar(CFont* font, int height) {
  m_nInfoHeight = height;
  SetFont(font);
  SetFiledSize(1, 2, TRUE);
  const unsigned long halves[] = {5, 5};
  SetPercentage(halves, 2);
  const COLORREF grid = CallPutLayoutColor(6);
  SetGridLineColor(grid);
  SetEdgeColor(grid);
  for (unsigned long column : {0ul, 1ul}) {
    SetFieldBkColor(0, column, CallPutPaletteColor(column == 0 ? 320 : 326));
    SetFieldTextColor(0, column, CallPutPaletteColor(304));
    SetFieldDrawTextStyle(0, column, kCallPutTitleFormat);
    SetString(0, column, column == 0 ? m_strCallName : m_strPutName);
  }
}

void CVeskCallPutInfoDisplay::SetCALLName(CString name, COLORREF background, COLORREF textColor) {
  SetSideTitle(0, m_strCallName, name, background, textColor);
}

void CVeskCallPutInfoDisplay::SetPutName(CString name, COLORREF background, COLORREF textColor) {
  SetSideTitle(1, m_strPutName, name, background, textColor);
}

void CVeskCallPutInfoDisplay::SetSideTitle(unsigned long column, CString& title, const CString& name,
                                           COLORREF background, COLORREF textColor) {
  title = name;
  SetString(0, column, name);
  if (GetRowCount() >= 1 && GetColCount() >= column + 1) {
    SetFieldBkColor(0, column, background);
    SetFieldTextColor(0, column, textColor);
  }
}

void CVeskCallPutInfoDisplay::SetDrawStyle(int side, CVeskDisplay::EDrawBKStyle style, CVeskDisplay::EDrawColor mode) {
  if (side == 1)
    SetFieldDrawStyle(0, 0, style, mode);
  else if (side == 0)
    SetFieldDrawStyle(0, 1, style, mode);
}

void CVeskCallPutInfoDisplay::SetDrawTwoBkColor(int side, COLORREF first, COLORREF second) {
  if (side == 1)
    SetFieldTwoBkColor(0, 0, first, second);
  else if (side == 0)
    SetFieldTwoBkColor(0, 1, first, second);
}

void CVeskCallPutInfoDisplay::SetInfoFont(CFont* font, int height) {
  SetFont(font);
  m_nInfoHeight = height;
}

void CVeskCallPutInfoDisplay::SetStrikePriceFieldWidth(int width) {
  if (width) m_nStrikePriceFieldWidth = width;
}

CRect CVeskCallPutInfoDisplay::GetStrikePriceFieldRect(CRect rect) {
  const int mid = rect.left + (rect.right - rect.left) / 2;
  const int half = m_nStrikePriceFieldWidth / 2;
  return CRect(mid - half - 12, rect.top, mid + half - 5, rect.bottom);
}

void CVeskCallPutInfoDisplay::PaintCallPutInfoRow(CDC* dc, CRect& client, CRect& strip) {
  if (!dc) return;
  CRect area(strip.left, client.top, strip.right, client.top + m_nInfoHeight);
  CVeskMemDC mem(*dc, &area);
  DrawDC(&mem, &area);
  CRect box = GetStrikePriceFieldRect(area);
  mem.FillSolidRect(&box, RGB(0, 61, 121));
  box.left += 1;
  box.top += 1;
  box.right -= 2;
  box.bottom -= 2;
  const int oldMode = mem.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = mem.SetTextColor(CallPutPaletteColor(298));
  CFont* font = GetCurFont();
  CFont* oldFont = font ? mem.SelectObject(font) : nullptr;
  mem.DrawText(CString(m_ulSortedType == 1 ? "△" : "▽"), &box, kCallPutTitleFormat);
  if (oldFont) mem.SelectObject(oldFont);
  mem.SetTextColor(oldColor);
  mem.SetBkMode(oldMode);
  VeskUtility::DrawColorEdge(mem, box, CallPutPaletteColor(326), 1, VeskUtility::EDGE_ALL);
}
