// CVeskBaseBar: the bar element: a chart that also owns the bar colours, brushes and GDI+ pens,
// the three layer bitmaps of the layered bar charts and the cache of bar x extents, and draws
// volume bars, tick volume and value lines, multi-bar and up/down bar charts. Held as a member by
// a display control on the UI thread and destroyed with it; the brushes are the palette's or the
// caller's and are never freed here.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "CVeskBaseChart.h"
#include "ChartPens.h"
#include "platform/GdiPlus.h"

class CVeskBaseBar : public CVeskBaseChart {
 public:
  struct VolumeInOut {
    LONG lVolume = 0;
    LONG nState = 0;  // 1 outer side, anything else inner
  };
  struct BarGroupData {
    LONG lValue[3] = {0, 0, 0};
  };
  struct SDrawRange {
    LONG lStartTime = 0;
    LONG lEndTime = 0;
    int64_t llMinValue = 0;
    int64_t llMaxValue = 0;
    LONG lClampTime = 0;
  };
  struct STickVolume {
    LONG lTime = 0;
    int64_t llInnerVolume = 0;
    int64_t llOuterVolume = 0;
    int64_t llOtherVolume = 0;
    int64_t llVolume = 0;
    LONG nState = 0;
    LONG nInnerCount = 0;
    LONG nOuterCount = 0;
    int64_t llUpDownValue = 0;
    LONG nUpDownValue = 0;
    int64_t llFirstLineValue = 0;
    LONG nFirstLineValue = 0;
    int64_t llSecondLineValue = 0;
    LONG nSecondLineValue = 0;
  };
  struct STickValue {
    LONG lTime = 0;
    int64_t llValue = 0;
    LONG nState = 0;
  };

  CVeskBaseBar();
  ~CVeskBaseBar() override;

  void GetBmpDeflatePixel(int& left, int& top, int& right, int& bottom) override;
  virtual void SetBkColor(COLORREF color) { m_clrBk = color; }
  virtual void SetUpDownBarColor(COLORREF up, COLORREF down) { m_clrUp = up, m_clrDown = down; }
  virtual void SetBarColors(unsigned long index, Gdiplus::SolidBrush* brush);
  virtual void DrawBase(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, int bHorizontalOffset, int nTextFlag1,
                        int nTextFlag2, LONG lDivisor);
  virtual void DrawBaseL(CDC* pDC, const CRect& rc, LONG lXStrings);
  virtual void DrawBarChart(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG slots, const std::vector<LONG>& values);
  virtual void DrawBarChartWithState(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG slots,
                                     const std::vector<VolumeInOut>& data);
  virtual void DrawBarChartUpDown(CDC* pDC, const CRect& rc, _SDataInfor info);
  virtual void DrawEasyMultiBarChart(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG nCount,
                                     std::vector<BarGroupData> groups, LONG lDivisor);
  virtual void DrawEasyUpDownBarChart(CDC* pDC, const CRect& rc, _SDataInfor info);
  virtual void UpdateMultiBarData(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG nCount,
                                  std::vector<BarGroupData> groups);
  virtual void UpdateUpDownBarChart(CDC* pDC, const CRect& rc, _SDataInfor info);

  void SetMultiBarSize(unsigned long n) { m_nMultiBarSize = n > 3 ? 3 : n; }
  unsigned long GetMultiBarSize() const { return m_nMultiBarSize; }
  const std::vector<Gdiplus::SolidBrush*>& GetBarBrushes() const { return m_vecBarBrushes; }
  const std::vector<std::pair<int, int>>& GetBarPos() const { return m_vecBarPos; }

  void SetValueBarStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penValue, style, width); }
  void SetValueCurveStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penValue, style, width); }
  void SetValueBarColor(const Gdiplus::Color& c) { m_penValue.SetColor(c); }
  void SetValueCurveColor(const Gdiplus::Color& c) { m_penValue.SetColor(c); }
  void SetVolumeBarStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penVolume, style, width); }
  void SetVolumeCurveStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penVolume, style, width); }
  void SetVolumeBarColor(const Gdiplus::Color& c) { m_penVolume.SetColor(c); }
  void SetVolumeCurveColor(const Gdiplus::Color& c) { m_penVolume.SetColor(c); }
  void SetInnerBarStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penInner, style, width); }
  void SetInnerBarColor(const Gdiplus::Color& c) { m_penInner.SetColor(c); }
  Gdiplus::Color GetInnerBarColor() const { return ChartPens::ColorOf(m_penInner); }
  void SetOuterBarStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penOuter, style, width); }
  void SetOuterBarColor(const Gdiplus::Color& c) { m_penOuter.SetColor(c); }
  Gdiplus::Color GetOuterBarColor() const { return ChartPens::ColorOf(m_penOuter); }
  void SetNonConfirmBarStyle(Gdiplus::DashStyle style, float width) {
    ChartPens::SetStyle(m_penNonConfirm, style, width);
  }
  void SetNonConfirmBarColor(const Gdiplus::Color& c) { m_penNonConfirm.SetColor(c); }
  Gdiplus::Color GetNonConfirmBarColor() const { return ChartPens::ColorOf(m_penNonConfirm); }
  void SetUpBarStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penUp, style, width); }
  void SetUpBarColor(const Gdiplus::Color& c) { m_penUp.SetColor(c); }
  Gdiplus::Color GetUpBarColor() const { return ChartPens::ColorOf(m_penUp); }
  void SetDownBarStyle(Gdiplus::DashStyle style, float width) { ChartPens::SetStyle(m_penDown, style, width); }
  void SetDownBarColor(const Gdiplus::Color& c) { m_penDown.SetColor(c); }
  Gdiplus::Color GetDownBarColor() const { return ChartPens::ColorOf(m_penDown); }

  void SetShowXGrid(int on) { m_bShowXGrid = on; }
  void SetShowYRightInfor(int on) { m_bShowYRightInfor = on; }
  void SetHorizontalOffset(int on) { m_bHorizontalOffset = on; }
  void SetYTextBeDoubleValue(int on) { m_bYTextBeDoubleValue = on; }
  void ShowAppendedBmp(int on) { m_bShowAppendedBmp = on; }
  void SetAppenedBarData(std::vector<BarGroupData> groups) { m_vecAppendedBarData = std::move(groups); }
  void SetAppenedBarColor(Gdiplus::SolidBrush* b1, Gdiplus::SolidBrush* b2, Gdiplus::SolidBrush* b3) {
    m_pAppendedBrush1 = b1, m_pAppendedBrush2 = b2, m_pAppendedBrush3 = b3;
  }
  void OnChangeSize();

  // Bars, one per x slot.
  void DrawBarChartByRatio(CDC* pDC, const CRect& rc, LONG lMax, LONG lUnused, LONG segments, LONG slots,
                           const std::vector<LONG>& values, COLORREF color);
  int DrawBarCharByRatiotWithState(CDC* pDC, const CRect& rc, LONG lMax, LONG segments, LONG slots,
                                   const std::vector<VolumeInOut>& data);
  void DrawMultiBar(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG nCount, std::vector<BarGroupData> groups);

  // Tick lines, one per tick period at the x of its time.
  void DrawTickVolume(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickVolume> ticks, ETickType tick);
  void DrawTickVolumeWithState(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickVolume> ticks,
                               ETickType tick);
  int DrawTickVolumeByRatio(CDC* pDC, const CRect& rc, int64_t llMax, SDrawRange range, std::vector<STickVolume> ticks,
                            ETickType tick);
  int DrawTickVolumeByRatioWithState(CDC* pDC, const CRect& rc, int64_t llMax, SDrawRange range,
                                     std::vector<STickVolume> ticks, ETickType tick);
  void DrawTickValue(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickValue> ticks, ETickType tick);
  void DrawTickValueWithState(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickValue> ticks,
                              ETickType tick);
  void DrawTickInnerOuterChart(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickVolume> ticks, int nMode);
  void DrawTickInnerOuterUpDownChart(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickVolume> ticks,
                                     int nMode, int nFirstLineStart, int nSecondLineStart);
  int GetDrawTickVolumeByRatioIsCorrect(int64_t llMax, SDrawRange range, const std::vector<STickVolume>& ticks);

 protected:
  void PrepareDefaultBarColors();
  void ReCalculateBarPos();
  // Brings the bar position cache up to date for a drawing of `count` values.
  void UpdateBarPos(const CRect& rc, LONG slots, size_t count);
  void BindBmp(CDC* pDC, const CRect& rc) override;
  void DrawAppendedMultiBarData(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG nCount);
  // The x of a tick: its own time, or the clamp time for a late tick without a minute offset.
  int TickX(const CRect& rc, const SDrawRange& range, LONG time, ETickType tick);
  // outer, inner or not-yet-confirmed pen of a tick by its side state
  const Gdiplus::Pen* StatePen(LONG nState) const {
    return nState == 0 ? &m_penOuter : nState == 1 ? &m_penInner : &m_penNonConfirm;
  }

  CBitmap m_bmpBar, m_bmpAppended;
  COLORREF m_clrBk = 0, m_clrDown = 0, m_clrUp = 0;
  Gdiplus::SolidBrush* m_pAppendedBrush1 = nullptr;
  Gdiplus::SolidBrush* m_pAppendedBrush2 = nullptr;
  Gdiplus::SolidBrush* m_pAppendedBrush3 = nullptr;
  std::vector<Gdiplus::SolidBrush*> m_vecBarBrushes;
  unsigned long m_nMultiBarSize = 2;
  std::vector<BarGroupData> m_vecAppendedBarData;
  BOOL m_bShowXGrid = FALSE;
  BOOL m_bShowYRightInfor = TRUE;
  BOOL m_bHorizontalOffset = TRUE;
  BOOL m_bYTextBeDoubleValue = FALSE;
  BOOL m_bShowAppendedBmp = FALSE;
  CRect m_rcBarPos;
  LONG m_nBarSlots = 0;
  LONG m_nBarCount = 0;
  std::vector<std::pair<int, int>> m_vecBarPos;
  Gdiplus::Pen m_penInner, m_penOuter, m_penNonConfirm, m_penUp, m_penDown, m_penVolume, m_penValue;
  Gdiplus::Pen m_penFirstLine, m_penSecondLine;
};
