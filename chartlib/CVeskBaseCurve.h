// CVeskBaseCurve: the curve element: a chart that also owns the curve pens, brushes and style
// tables, the two layer bitmaps of the group charts and what the drawings leave for their callers
// (high and low point of a tick curve, x step and first and last x of a figure curve). Draws tick
// price curves, figure and group curves, XY charts, regions and points. Held by a display control
// on the UI thread and destroyed with it; it owns everything it holds.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "CVeskBaseChart.h"
#include "ChartPens.h"
#include "VeskDataMerge.h"
#include "platform/GdiPlus.h"

class CVeskBaseCurve : public CVeskBaseChart {
 public:
  struct SCurveNumStyle {
    Gdiplus::Color clrCurve;
    Gdiplus::DashStyle eStyle = Gdiplus::DashStyleSolid;
    float fWidth = 1.0f;
  };
  struct SROIStyle {
    Gdiplus::Color clrCurve;
    Gdiplus::DashStyle eStyle = Gdiplus::DashStyleSolid;
    float fWidth = 1.0f;
    Gdiplus::Color clrBrush;
  };
  struct SPointPos {
    int nX = 0;
    int nY = 0;
    LONG lTime = 0;
    LONG lPrice = 0;
  };
  struct SDrawRange {
    LONG lStartTime = 0;
    LONG lEndTime = 0;
    LONG lMinPrice = 0;
    LONG lRefPrice = 0;
    LONG lMaxPrice = 0;
    LONG lClampTime = 0;
  };
  struct SPrice {
    LONG lOpen = 0;
    LONG lHigh = 0;
    LONG lLow = 0;
    LONG lClose = 0;
    int nOpenFlag = 0;
    LONG lHighTime = 0;
    LONG lLowTime = 0;
  };
  struct STickPrice {
    LONG lTime = 0;
    LONG lOpen = 0;
    LONG lHigh = 0;
    LONG lLow = 0;
    LONG lClose = 0;
    int nOpenFlag = 0;
    LONG lHighTime = 0;
    LONG lLowTime = 0;
  };
  struct CurveCombine {
    CRect rcArea;
    SDrawRange stRange;
    std::vector<STickPrice> vTicks;
    Gdiplus::Color clrCurve;
    ETickType eTickType = TICK_MINUTE;
    int bRecord = 0;
  };
  struct SGroupCurveEx {
    CRect rcArea;
    int nYCells = 5;
    CString strLeftUnit;
    LONG lMax = 0;
    LONG lMin = 0;
    LONG lCount = 0;
    std::vector<std::vector<LONG>> vecCurves;
    LONG lDivisor = 0;
  };
  struct XYValue {
    LONG lX = 0;
    LONG lY = 0;
  };
  struct EasyPoint {
    float fX = 0;
    float fY = 0;
    Gdiplus::Color clrPoint;
    float fSize = 8.0f;
  };

  CVeskBaseCurve();
  ~CVeskBaseCurve() override;

  virtual void SetBkColor(COLORREF color) { m_clrBk = color; }
  virtual void DrawBase(CDC* pDC, const CRect& rc, int bYGrid, int bFrameOnly);
  virtual void DrawBaseNew(CDC* pDC, const CRect& rc, int bYGrid, int nXGrid, LONG lXGridCount, int bFrameOnly);
  virtual void DrawTickPrice(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickPrice> ticks,
                             ETickType tick, int bRecord);
  virtual void DrawFigureCurve(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                               const std::vector<LONG>& values, int bFromMiddle);
  virtual void DrawFigureCurveEx(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                 const std::vector<LONG>& values, int bFromMiddle);
  // For redrawing a part of a figure curve: the segments that reach into `within` (the caller clips
  // to it), each drawn as the whole curve draws it; and the box that segments `first` to the last
  // cover with the pen's reach (segment k ends at point k). With `recorded`, the DC's record of
  // drawing gets only the segments with both ends inside it (the pixels are the same).
  void DrawFigureCurveWithin(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                             const std::vector<LONG>& values, int bFromMiddle, const CRect& within,
                             const CRect* recorded = nullptr);
  CRect FigureSegmentsBox(const CRect& rc, LONG lMax, LONG lMin, LONG lCount, const std::vector<LONG>& values,
                          int bFromMiddle, size_t first) const;
  // Segments `first` to the last alone, each drawn as the whole curve draws it.
  void DrawFigureCurveFrom(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                           const std::vector<LONG>& values, int bFromMiddle, size_t first);
  int FigurePenReach() const;
  virtual void DrawDivideFigureCurve(CDC* pDC, const CRect& rc, _SDataInfor info, int bLeadIn);
  virtual void DrawDivideFigureUpDownCurve(CDC* pDC, const CRect& rc, _SDataInfor info, int bLeadIn);
  virtual void DrawXYCurve(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG lYMax, LONG lYMin,
                           const std::vector<XYValue>& points);
  virtual void DrawROIRgn(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG lYMax, LONG lYMin,
                          const std::vector<XYValue>& points);
  virtual void DrawEasyPoints(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG lYMax, LONG lYMin);
  virtual void DrawEasyXYChart(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG nXLabels, LONG lYMax,
                               LONG lYMin, LONG nYLabels, std::vector<std::vector<XYValue>> curves);
  virtual void DrawPoints(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG lYMax, LONG lYMin,
                          std::vector<XYValue> points);
  virtual void DrawEasyCurveGroupChart(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                       const std::vector<std::vector<LONG>>& curves, LONG lDivisor);
  virtual void DrawEasyCurveGroupChartNew(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                          const std::vector<std::vector<LONG>>& curves, LONG lDivisor, int nXGrid);
  virtual void UpdateCurveGroupData(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                    const std::vector<std::vector<LONG>>& curves, LONG lDivisor);

  void GetBmpDeflate(int& left, int& top, int& right, int& bottom) const {
    left = m_nBmpLeft, top = m_nBmpTop, right = m_nBmpRight, bottom = m_nBmpBottom;
  }
  double GetXRatio() const { return m_dXRatio; }
  int GetFirstTickPos() const { return m_nFirstTickPos; }
  int GetEndTickPos() const { return m_nEndTickPos; }
  void SetSkipBackTicks(BOOL on) { m_bSkipBackTicks = on; }

  void SetUpCurveStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penUp, style, width); }
  void SetUpCurveColor(const Gdiplus::Color& c) { m_penUp.SetColor(c); }
  Gdiplus::Color GetUpCurveColor() const { return ChartPens::ColorOf(m_penUp); }
  void SetDownCurveStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penDown, style, width); }
  void SetDownCurveColor(const Gdiplus::Color& c) { m_penDown.SetColor(c); }
  Gdiplus::Color GetDownCurveColor() const { return ChartPens::ColorOf(m_penDown); }
  void SetEqualCurveStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penEqual, style, width); }
  void SetEqualCurveColor(const Gdiplus::Color& c) { m_penEqual.SetColor(c); }
  Gdiplus::Color GetEqualCurveColor() const { return ChartPens::ColorOf(m_penEqual); }
  void SetROICurveStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penROI, style, width); }
  void SetROICurveColor(const Gdiplus::Color& c) { m_penROI.SetColor(c); }
  void SetCurveStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penDefault, style, width); }
  void SetDefaultCurveColor(const Gdiplus::Color& c) { m_penDefault.SetColor(c); }

  BOOL SetCurveNumColor(UINT index, const Gdiplus::Color& c);
  BOOL SetCurveNumWidth(UINT index, float width);
  BOOL SetCurveNumStyle(UINT index, Gdiplus::DashStyle style);
  BOOL SetROICurveNumColor(UINT index, const Gdiplus::Color& c);
  BOOL SetROICurveNumWidth(UINT index, float width);
  BOOL SetROICurveNumStyle(UINT index, Gdiplus::DashStyle style);
  BOOL SetROIBrushNumColor(UINT index, const Gdiplus::Color& c);
  Gdiplus::Color GetCurveColors(UINT index) const;
  size_t GetROIStyleCount() const { return m_vROIStyles.size(); }

  void ReDoBmp();
  void OnChangeSize();

  // Tick price curves.
  void DrawTickPrice(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickPrice> ticks,
                     const Gdiplus::Color& color, ETickType tick, int bRecord);
  void DrawTickPriceCombine(CDC* pDC, std::deque<CurveCombine> jobs);
  void RecordHighLowPointPos(double dY, int x, int y, LONG time, LONG price);
  void GetHighLowPointXY(int bHigh, int& x, int& y, LONG& time, LONG& price) const;
  static int ConverPriceStruct(const VeskDataGroup::CVeskDataMerge::SPriceData& in, SPrice& out);

  // Multi-area group charts.
  void DrawEasyCurveGroupChartEx(CDC* pDC, const CRect& rc, const std::vector<SGroupCurveEx>& areas);
  void UpdateCurveGroupDataEx(CDC* pDC, const CRect& rc, const std::vector<SGroupCurveEx>& areas);

  // Regions and points of the XY charts.
  void SetRgnPointsValue(const std::vector<std::vector<XYValue>>& regions);
  void SetShowROI(int on) { m_bShowROI = on; }
  void SetShowSpecialPoints(int on) { m_bShowSpecialPoints = on; }
  void SetEasyPoints(const std::vector<EasyPoint>& points) { m_vEasyPoints = points; }

 protected:
  void PrepareDefaultCurveColors();
  void BindBmp(CDC* pDC, const CRect& rect) override;
  void DrawGroupAxisLabels(CDC* pDC, const CRect& plot, LONG lMax, LONG lMin, LONG lDivisor);
  // The two figure curves differ only in the pen of each segment.
  void DrawFigure(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount, const std::vector<LONG>& values,
                  int bFromMiddle, bool byDirection, const CRect* within = nullptr, size_t from = 0,
                  const CRect* recorded = nullptr);
  void DrawDivideFigure(CDC* pDC, const CRect& rc, const _SDataInfor& info, int bLeadIn, bool byDirection);
  // The group charts differ only in the base: the x grid of DrawBaseNew when given.
  void DrawGroupChart(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                      const std::vector<std::vector<LONG>>& curves, LONG lDivisor, std::optional<int> nXGrid);

  CBitmap m_bmpCurve;
  COLORREF m_clrBk = 0;
  Gdiplus::Pen m_penUp, m_penDown, m_penEqual, m_penDefault, m_penROI;
  Gdiplus::SolidBrush m_brushROI, m_brushPoint;
  std::vector<SCurveNumStyle> m_vCurveNumStyles;
  BOOL m_bShowROI = TRUE;
  BOOL m_bShowSpecialPoints = TRUE;
  std::vector<std::vector<XYValue>> m_vRgnPoints;
  float m_fPointSize = 8.0f;
  std::vector<SROIStyle> m_vROIStyles;
  std::vector<EasyPoint> m_vEasyPoints;
  BOOL m_bSkipBackTicks = TRUE;
  SPointPos m_stHighPoint, m_stLowPoint;
  double m_dHighY = -1.0, m_dLowY = -1.0;
  double m_dXRatio = 0.0;
  int m_nFirstTickPos = 0, m_nEndTickPos = 0;
};
