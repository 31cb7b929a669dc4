// CVeskBaseChart: the common base of the chart drawing classes: line pens, text colours, font
// metrics, cell counts, bitmap margins, unit texts, X label data, the time-to-x table and the
// cached label layouts, with the grid, axis, label and price-line drawings built on them.
// Lives on the UI thread inside the display control that owns it (as a member or a base) and
// ends with it; it draws only into the device contexts its owner passes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/CString.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CVeskBaseChart {
 public:
  struct _SDataInfor {
    LONG lMax = 0;
    LONG lRef = 0;
    LONG lMin = 0;
    LONG nCount = 0;
    LONG nDivisor = 1;
    std::vector<LONG> vecLevels;
  };
  struct STimeString {
    LONG lTime = 0;
    CString strText;
    BOOL bOptional = FALSE;
  };
  struct STimeLine {
    LONG lTime = 0;
    int nType = 0;
  };
  enum ETickType : int { TICK_MINUTE = 60 };
  struct STextPos {
    CRect rc;
    BOOL bShow = FALSE;
  };

  CVeskBaseChart();
  virtual ~CVeskBaseChart();
  CVeskBaseChart(const CVeskBaseChart&) = delete;
  CVeskBaseChart& operator=(const CVeskBaseChart&) = delete;

  virtual void SetFont(CFont* font) { m_pFont = font; }
  virtual CFont* GetFont() { return m_pFont; }
  virtual void SetFontSize(LONG height, LONG width);
  virtual void SetBmpDeflate(int left, int top, int right, int bottom);
  virtual void SetBmpLeftDeflate(int left) { m_nLeftDeflate = left; }
  virtual void GetBmpDeflatePixel(int& left, int& top, int& right, int& bottom);
  virtual void SetXCells(int n) { m_nXCells = m_nGridXCells = n; }
  virtual void SetYCells(int n) { m_nYCells = m_nGridYCells = n; }
  virtual void SetYLinePen(int style, int width, COLORREF color);
  virtual void SetMidYLinePen(int style, int width, COLORREF color);
  virtual void SetSpecialPosLinePen(int index, int style, int width, COLORREF color);

  // The y cells as last set; the fit grid may lay its labels out by another count.
  int GetYCells() const { return m_nGridYCells; }
  // The layered elements' base layer is drawn again on their next paint.
  void ChangeBaseChart() { m_bRedrawBase = TRUE; }
  BOOL IsRedrawBase() const { return m_bRedrawBase; }
  LONG GetFontHeight() const { return m_nFontHeight; }
  LONG GetFontWidth() const { return m_nFontWidth; }
  void SetOverDrawLine(BOOL on);
  int GetOverDrawOffset() const { return m_nOverDrawOffset; }
  void SetXTextFormatFlag(DWORD format) { m_nXTextFormat = format; }
  void SetXTextColor(COLORREF c) { m_clrXText = c; }
  void SetLeftYTextColor(COLORREF c) { m_clrLeftYText = c; }
  void SetRigthtYTextColor(COLORREF c) { m_clrRightYText = c; }
  void SetYMaxTextColor(COLORREF c) { m_clrYMaxText = c; }
  void SetYMidTextColor(COLORREF c) { m_clrYMidText = c; }
  void SetYMinTextColor(COLORREF c) { m_clrYMinText = c; }
  void SetDefaultTextColor(COLORREF c) { m_clrDefaultText = c; }
  void SetLeftUnit(CString unit, int boxed) { m_strLeftUnit = unit, m_bLeftUnitBoxed = boxed; }
  void SetRightUnit(CString unit) { m_strRightUnit = unit; }
  void SetYValueUnit(CString unit) { m_strYValueUnit = unit; }
  void SetXLinePen(int style, int width, COLORREF color);
  void SetXSubLinePen(int style, int width, COLORREF color);
  void SetAxisPen(int style, int width, COLORREF color);
  void SetXLineColor(COLORREF color);
  void SetXSubLineColor(COLORREF color);
  void SetAxisColor(COLORREF color);
  void SetYLineColor(COLORREF color);
  void SetMidYLineColor(COLORREF color);
  void SetIsDrawRTLine(BOOL on) { m_bIsDrawRTLine = on; }
  void SetOffsetMinTick(LONG minutes) { m_lOffsetMinTick = minutes; }
  LONG GetOffsetMinTick() const { return m_lOffsetMinTick; }
  void SetLineOffSet(int offset) { m_nLineOffSet = offset; }
  int GetLineOffSet() const { return m_nLineOffSet; }
  int GetHorizontalLineOffSet() const { return m_nHorizontalLineOffSet; }
  void SetTickType(ETickType tick) { m_eTickType = tick; }
  float GetTickXPosStep() const { return m_fTickXPosStep; }
  void GetFitYGridCount();

  void SetXInfor(const std::vector<CString>& strings) { m_vecXInfor = strings; }
  void SetXInforNew(const std::vector<CString>& strings);
  void SetXInfor(std::vector<STimeString> labels);
  const std::vector<LONG>& GetXInforSecond() const { return m_vecXInforSecond; }
  const std::vector<LONG>& GetXInforPos() const { return m_vecXInforPos; }
  const std::vector<CRect>& GetXStringRects() const { return m_vecXStringRect; }
  const std::vector<STextPos>& GetYTextPos() const { return m_vecYTextPos; }
  const std::vector<STextPos>& GetXTextPos() const { return m_vecXTextPos; }

  // Grids, axes, X labels (lines are drawn with the chart's pens, labels in its font colours).
  void DrawAxis(CDC* pDC, const CRect& rc);
  void DrawLeftBottomAxis(CDC* pDC, const CRect& rc);
  void DrawXGrid(CDC* pDC, const CRect& rc, LONG nCount, int bHalfCell);
  void DrawXGridNew(CDC* pDC, const CRect& rc, LONG nCount, int, LONG, int bHalfCell);
  void DrawXSubXGrid(CDC* pDC, const CRect& rc, LONG nCount, int bHalfCell);
  void DrawXSubXGrid(CDC* pDC, const CRect& rc, LONG nCount, int nSecondsPerUnit, LONG nUnits, int bHalfCell);
  void DrawYGrid(CDC* pDC, const CRect& rc, LONG nCount, int bHalfTop);
  void DrawXGridByTime(CDC* pDC, const CRect& rc, LONG endTime, LONG startTime, std::vector<STimeLine> lines,
                       int bNoOffset, int bSubFull, ETickType tick);
  void DrawXGridText(CDC* pDC, const CRect& rc, int bDoubleStep);
  void DrawXGridTextNew(CDC* pDC, const CRect& rc, int, LONG, int);
  void DrawXGridTextString(CDC* pDC, const CRect& rc, LONG nCells);
  void DrawXGridTextWithRange(CDC* pDC, const CRect& rc, double dMax, double dMin, LONG nCount, int nStepOffset,
                              int nDecimal);
  void DrawXGridTextByTime(CDC* pDC, const CRect& rc, LONG endTime, LONG startTime, int bAll, ETickType tick);

  // Time positions: the x of the slot holding `time`, -1 for an empty or inverted range.
  int GetXPosByTime(const CRect& rc, LONG endTime, LONG startTime, LONG time, ETickType tick, int bNoOffset);
  BOOL GetTimeByXPos(int x, LONG& time);

  // Horizontal price lines, volume labels, underlined numbers, special lines.
  void DrawHorizontalLine(CDC* pDC, const CRect& rc, LONG nCount);
  void DrawHorizontalLineWithTextByRange(CDC* pDC, const CRect& rc, const _SDataInfor& d, UINT nCommodityID);
  void DrawHorizontalText(CDC* pDC, const CRect& rc, int64_t nMax, int64_t nMin, LONG nCount, int bLeftText,
                          int bRightText, int bHalfOffset, DWORD nRightFormat, int bDrawLine, UINT nCommodityID);
  void DrawUnderlineString(CDC* pDC, const CRect& rc, int nUnderline, CString strText, CString strSuffix,
                           int bKeepSize) const;
  void DrawSpecialPosLine(CDC* pDC, int x1, int y1, int x2, int y2, int nIndex);

  // Y scale labels.
  void DrawYGridText(CDC* pDC, const CRect& rc, double dMax, double dMin);
  BOOL DrawYGridTextEx(CDC* pDC, const CRect& rc, double dMax, double dMid, double dMin, LONG nLines, int nDecimal);
  void DrawSymYGridText(CDC* pDC, const CRect& rc, double dMax, double dMin, LONG nLines);
  BOOL DrawFitYGridText(CDC* pDC, const CRect& rc, int64_t nMaxVolume, LONG nCount, int bDrawLine);
  void DrawJumpYGridText(CDC* pDC, const CRect& rc, double dMax, double dMin, double dRef, LONG nCount, int bNoRef);
  void DrawYGridTextBylossBenefit(CDC* pDC, const CRect& rc, double dRef, double dTop, double dBottom, double dStep,
                                  int nDecimal);

  int CountGridOffset(LONG a, LONG b, int c) const;
  double CountLineOffsetStep(LONG width, LONG count) const;

 protected:
  // A memory DC drawing into one of the element's cached bitmaps, made on first use and cleared to the
  // background; lives on the paint thread for one paint step and hands the bitmap back when it goes.
  class CBitmapCanvas {
   public:
    CBitmapCanvas(CDC* pDC, CBitmap& bmp, const CRect& rc, COLORREF background);
    ~CBitmapCanvas();
    CBitmapCanvas(const CBitmapCanvas&) = delete;
    CBitmapCanvas& operator=(const CBitmapCanvas&) = delete;
    CDC& dc() { return m_dc; }

   private:
    CDC m_dc;
    CBitmap* m_pOld = nullptr;
  };

  // The layered elements' background, also the key colour of their upper layers.
  static COLORREF LayerBackground();
  // The plot inside a box of the element: the box less the deflates in pixels.
  CRect PlotArea(const CRect& rc) const;
  // Works the deflates out in pixels again; the font size and the deflates do it themselves.
  void UpdatePixelMargins();
  int XLabelTop() const;
  // Shows the layer bitmaps made so far into rc: `base` as it is, then each overlay (null ones left
  // out) over it with the layer background transparent.
  void ShowLayers(CDC* pDC, const CRect& rc, CBitmap& base, std::initializer_list<CBitmap*> overlays);
  // Shows the element's layers into rc; the base layer alone here.
  virtual void BindBmp(CDC* pDC, const CRect& rc) { ShowLayers(pDC, rc, m_bmpBase, {}); }
  // A layered chart: a plot too small is only cleared; on a changed base the base layer is drawn
  // by `drawBase(dc, plot)` and the upper layers by `drawUpper()`; then the layers are shown.
  template <class Base, class Upper>
  void DrawLayers(CDC* pDC, const CRect& rc, Base&& drawBase, Upper&& drawUpper) {
    const CRect plot = PlotArea(rc);
    if (plot.IsRectEmpty()) {
      pDC->FillSolidRect(&rc, LayerBackground());
      return;
    }
    if (m_bRedrawBase) {
      {
        CBitmapCanvas canvas(pDC, m_bmpBase, rc, LayerBackground());
        drawBase(canvas.dc(), plot);
      }
      drawUpper();
      m_bRedrawBase = FALSE;
    }
    BindBmp(pDC, rc);
  }

  void InitPens();
  void DeletePens();
  void ReCalculateXTimePos(ETickType tick);
  void ReCalculateXInforPos(int bDoubleStep);
  void ReCalculateXInforPosNew();
  void ReCalculateXTimeInfoPos(int bAll, ETickType tick);
  void ReCalculateYInforPos();
  void ReCalculateYInforPosWithMid();
  // Lays the mid-anchored Y labels out again when the box, the line count or the middle changed.
  void UpdateYInforPosWithMid(const CRect& rc, LONG nLines, int half);
  // The vertical cell lines; with `alternate`, every second one in the sub-line pen.
  void DrawXCellLines(CDC* pDC, const CRect& rc, LONG nCount, int bHalfCell, bool alternate);
  void SelectPen(CDC* pDC, CPen* pen);
  void RestorePen(CDC* pDC);
  // Fills a label cell with the background and draws the text into it.
  void DrawCellText(CDC* pDC, const CString& text, CRect rc, UINT format);

  // One pen's stored creation values.
  struct SPenSpec {
    int style;
    int width;
    COLORREF color;
  };
  void MakePen(CPen& pen, const SPenSpec& spec, bool cosmetic);
  // Keeps `value` as the pen's spec and makes the pen from it.
  void RenewPen(CPen& pen, SPenSpec& spec, const SPenSpec& value, bool cosmetic);

  std::vector<CRect> m_vecXStringRect;
  CFont* m_pFont = nullptr;
  CPen* m_pOldPen = nullptr;
  CPen m_penXLine, m_penXSubLine, m_penAxis, m_penYLine, m_penMidYLine;
  CPen m_penSpecialPos1, m_penSpecialPos2, m_penSpecialPos3;
  COLORREF m_clrDefaultText = 0, m_clrXText = 0, m_clrLeftYText = 0, m_clrRightYText = 0;
  COLORREF m_clrYMaxText = 0, m_clrYMidText = 0, m_clrYMinText = 0;
  SPenSpec m_specXLine{}, m_specXSubLine{}, m_specYLine{}, m_specMidYLine{}, m_specAxis{};
  SPenSpec m_specSpecial1{}, m_specSpecial2{}, m_specSpecial3{};
  UINT m_nXTextFormat = DT_CENTER;
  int m_nXCells = 10;
  int m_nYCells = 10;
  int m_nGridXCells = 10, m_nGridYCells = 10;  // the cells as set, for the elements' grids
  LONG m_nFontHeight = 0, m_nFontWidth = 0;
  double m_dHalfFontHeight = 0, m_dHalfFontWidth = 0;
  int m_nOverDrawOffset = 0;
  int m_nLeftDeflate = 8, m_nRightDeflate = 3, m_nTopDeflate = 1, m_nBottomDeflate = 2;
  int m_nBmpLeft = 0, m_nBmpTop = 0, m_nBmpRight = 0, m_nBmpBottom = 0;  // the deflates in pixels
  CBitmap m_bmpBase;  // the layered elements' base layer
  BOOL m_bRedrawBase = TRUE;
  int m_nHorizontalLineOffSet = 0;
  int m_nLineOffSet = 0;
  int m_nFitScaleCount = 5;
  std::vector<CString> m_vecXInfor;
  std::vector<LONG> m_vecXInforSecond;
  std::vector<LONG> m_vecXInforPos;
  std::vector<STimeString> m_vecTimeString;
  BOOL m_bTimeStringChanged = TRUE;
  CString m_strLeftUnit, m_strRightUnit, m_strYValueUnit;
  CRect m_rcXText;
  CRect m_rcYText;
  int m_nXInforCount = 0;
  int m_nYGridCount = 0;
  int m_nYMidIndex = 0;
  std::vector<STextPos> m_vecXTextPos;
  std::vector<STextPos> m_vecYTextPos;
  BOOL m_bOverDrawLine = FALSE;
  BOOL m_bIsDrawRTLine = TRUE;
  LONG m_lPosEndTime = INT32_MIN, m_lPosStartTime = INT32_MAX;
  LONG m_lTextEndTime = INT32_MIN, m_lTextStartTime = INT32_MAX;
  CRect m_rcTickPos;
  ETickType m_eTickType = TICK_MINUTE;
  float m_fTickXPosStep = 0.0f;
  std::vector<float> m_vecTickXPos;
  LONG m_lOffsetMinTick = 0;
  BOOL m_bLeftUnitBoxed = FALSE;
};
