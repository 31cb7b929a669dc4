// CVeskTWTNoCtrl: one tile of the sector chart grid, the day of one sector index drawn against the
// index of its market on one shared relative scale, under a title of the sector's quote fields. A
// click in the chart starts a query line that the grid mirrors in every other tile; a click on
// the title asks the grid's parent for the sector's quote page. The picture is composed of three
// cached layers (base, data, query). UI thread; made, placed and deleted by the grid; it removes
// its own subscriptions when its window goes.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskBaseCurve.h"
#include "CVeskFieldDisplay.h"
#include "EMarketType.h"
#include "platform/Controls/CommonControls.h"

class CVeskCommodity;

class CVeskTWTNoCtrl : public CKorvixControlWnd, public CVeskBaseCurve {
 public:
  CVeskTWTNoCtrl();
  ~CVeskTWTNoCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              CCreateContext* context = nullptr) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL SetCommodityID(UINT commodityId) override;

  int SetSymbol(const char* symbol);
  void SetTickUnit(int unit, int redraw);
  void ShowYGridText(int show, int force);
  void ShowTradePrice(int show);
  int GetShowTradePriceFlag() const { return m_nShowTradePrice; }
  void ShowTitleInfo(int large);
  void SetYValueType(unsigned type);
  void SetMaxRatio(double ratio) { m_dMaxRatio = ratio; }
  void SetCurve1Style(Gdiplus::DashStyle style, const Gdiplus::Color& color, float width);
  void SetCurve2Style(Gdiplus::DashStyle style, const Gdiplus::Color& color, float width);
  void SetDrawOnlyGroupCurve(int only);
  void UpdateChart();
  void ReDrawDataChart();
  void CancelQueryLine();

  // What the grid and the tests read back.
  const CString& GetSymbol() const { return m_strSymbol; }
  UINT GetSectorID() const { return m_uSectorID; }
  UINT GetIndexID() const { return m_uIndexID; }
  double GetMaxRatio() const { return m_dMaxRatio; }
  int GetTickUnit() const { return m_nTickUnit; }
  int GetXPositions() const { return m_nXPositions; }
  unsigned GetYValueType() const { return m_uYValueType; }
  int GetShowYGridTextFlag() const { return m_nShowYText; }
  int GetDrawOnlyGroupCurve() const { return m_nDrawOnlySector; }
  LONG GetSectorRef() const { return m_lSectorRef; }
  LONG GetIndexRef() const { return m_lIndexRef; }
  LONG GetSectorTop() const { return m_lSectorTop; }
  LONG GetSectorBottom() const { return m_lSectorBottom; }
  LONG GetIndexTop() const { return m_lIndexTop; }
  LONG GetIndexBottom() const { return m_lIndexBottom; }
  const std::vector<LONG>& GetSectorPrices() const { return m_sectorPrices; }
  const std::vector<LONG>& GetIndexPrices() const { return m_indexPrices; }
  const std::vector<LONG>& GetBarTimes() const { return m_barTimes; }
  int GetQueryBarCount() const { return m_nQueryBarCount; }
  int GetQueryIndex() const { return m_nQueryIndex; }
  int IsQueryActive() const { return m_nQueryActive; }
  // The three Y labels of the data layer's last draw (top, bottom, middle).
  const double* GetYLabels() const { return m_dYLabels; }
  // The widths of the title's six columns and the title's cell rectangle of row 0, column 0.
  const unsigned long* GetTitleWidths() const { return m_pTitleWidths; }
  CRect GetTitleNameRect() const;
  CRect GetPlotArea() const;
  CToolTipCtrl& GetToolTip() { return m_toolTip; }
  HBITMAP GetBaseLayer() const { return static_cast<HBITMAP>(m_bmpBase.GetSafeHandle()); }
  HBITMAP GetDataLayer() const { return static_cast<HBITMAP>(m_bmpData.GetSafeHandle()); }
  HBITMAP GetQueryLayer() const { return static_cast<HBITMAP>(m_bmpQuery.GetSafeHandle()); }

  // The vertical scale: the largest relative half-range of both series about their references,
  // at least `floor`; the sector's ends moved outward to whole steps of 200 from its reference.
  static void ComputeScales(double floor, LONG indexRef, LONG indexHigh, LONG indexLow, LONG sectorRef,
                            LONG sectorHigh, LONG sectorLow, LONG& indexTop, LONG& indexBottom, LONG& sectorTop,
                            LONG& sectorBottom);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg LRESULT OnQueryLineMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  int YTextMargin();
  void RegisterTrigger();
  void UnregisterTrigger();
  void GetOpenCloseTime(const CVeskCommodity* commodity);
  int GetTWTNoData(UINT id);
  void DrawBaseChart(const CRect& rect);
  void DrawDataChart(const CRect& rect);
  // Redraws in the data layer only the end of the curves that moved since the last draw and gives
  // the area it drew; false when the layer must be drawn whole.
  bool DrawDataChanges(CRect& changed);
  // The moved end is the sector's last segment alone: drawn over the stem; false when the stem
  // cannot give what lies under it.
  bool DrawLastSegment(const CRect& client, const CRect& plot, const CRect& curves);
  // On `scratch`, a bitmap over `area`: the background, the title's cells where `within` reaches
  // them, and the curves' segments that reach `within` (the index's when given), recorded as
  // DrawFigureCurveWithin's `recorded` says.
  void DrawScratchCurves(CDC& scratch, const CRect& area, COLORREF background, const CRect& plot,
                         const std::vector<LONG>* index, const std::vector<LONG>& sector, const CRect& within,
                         const CRect* recorded);
  void DrawQueryPriceLine(CDC* dc, const CRect& rect);
  void DiscardLayers();
  void DropStem();
  void SetTitleWidths(const unsigned long* widths);
  void SendQueryMsg(int index);
  CRect QueryArea() const;
  int IndexAtX(int x) const;
  bool HasChart() const { return m_uSectorID != kNoCommodity && m_uIndexID != kNoCommodity; }

  CLineFont m_lineFont;
  CToolTipCtrl m_toolTip;
  CFont* m_pTitleFont = nullptr;
  CFont* m_pQueryFont = nullptr;
  int m_nQueryFontHeight = 18;
  CString m_strSymbol;
  double m_dMaxRatio = 0;
  int m_nChartTop = 0;
  Gdiplus::DashStyle m_sectorStyle = Gdiplus::DashStyleSolid, m_indexStyle = Gdiplus::DashStyleSolid;
  Gdiplus::Color m_sectorColor, m_indexColor;
  float m_fSectorWidth = 2.0f, m_fIndexWidth = 2.0f;
  LONG m_lSectorRef = 0, m_lIndexRef = 0;
  LONG m_lIndexTop = 0, m_lIndexBottom = 0, m_lIndexHigh = 0, m_lIndexLow = 0;
  LONG m_lSectorTop = 0, m_lSectorBottom = 0, m_lSectorHigh = 0, m_lSectorLow = 0;
  int m_nSectorBars = 0, m_nIndexBars = 0;
  std::vector<CString> m_xLabels;
  std::vector<LONG> m_sectorPrices, m_indexPrices, m_barTimes;
  uint64_t m_nSectorMerge = 0, m_nIndexMerge = 0;  // the merges the two series were read from
  unsigned m_uYValueType = 0;
  int m_nDrawOnlySector = 0;
  UINT m_uSectorID = kNoCommodity, m_uIndexID = kNoCommodity;
  UINT m_uListedIndexID = kNoCommodity, m_uOtcIndexID = kNoCommodity;
  CVeskFieldDisplay m_title;
  const unsigned long* m_pTitleWidths = nullptr;
  CRect m_rcTitle, m_rcChart;
  CBitmap m_bmpBase, m_bmpData, m_bmpQuery;
  int m_nMarginLeft = 5, m_nMarginTop = 5, m_nMarginRight = 5, m_nMarginBottom = 3;
  int m_nShowYText = 1;
  int m_nTickUnit = 60, m_nXPositions = 271;
  int m_nShowTradePrice = 1;
  LONG m_lOpenTime = 0, m_lCloseTime = 0;
  int m_nQueryDirty = 1, m_nQueryActive = 0;
  CPoint m_lastMouse{-1, -1};
  DWORD m_dwLastQueryMove = 0;
  int m_nTrackingLeave = 0;
  int m_nQueryBarCount = 0, m_nQueryIndex = -1;
  double m_dYLabels[3] = {0, 0, 0};
  // What the data layer's last whole draw depended on, and the series as drawn since.
  struct SDrawnData {
    CSize client;
    CRect plot;
    LONG indexTop = 0, indexBottom = 0, sectorTop = 0, sectorBottom = 0, sectorRef = 0;
    int xPositions = 0;
    bool sectorBars = false;
    std::vector<LONG> index, sector;
  } m_drawn;
  // The data layer without the sector's last segment over the columns that segment spans (in a
  // band of rows about it), so a tick on the last point alone strokes that segment and nothing else.
  struct SStem {
    bool valid = false;
    CBitmap bitmap;  // at `area` in the layer
    CDC dc;          // holds `bitmap` while it is kept, for the copy on each tick
    CBitmap* oldBitmap = nullptr;
    CRect columns, area;
    COLORREF background = 0;
    bool onlySector = false;
    std::vector<LONG> index, sector;  // as drawn in it: the sector without its last point
  } m_stem;
  bool m_bDataWhole = true;    // the next draw of the data layer is a whole one
  bool m_bTitleStale = false;  // title fields changed since the layer's title was drawn
  int m_nDataPartials = 0;     // partial draws since the last whole one
};
