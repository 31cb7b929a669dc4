// CKorvixExchangeRateChartCtrl: the day's Taipei spot exchange rate (US dollar in New Taiwan
// dollars) as a price curve from 09:00 to 16:00 with seven reference lines around the previous
// close, fed by the same tick series and day summary as the spot exchange lists. The chart
// library draws grid, axes, lines and curve; this control supplies data, scale and layout and
// paints through a base layer and a data layer. UI thread; a child of the spot exchange panel.
#pragma once

#include <deque>
#include <vector>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskBaseCurve.h"
#include "ExchangeRecordReader.h"

class CKorvixExchangeRateChartCtrl : public CKorvixControlWnd, public CVeskBaseCurve {
 public:
  struct STickRow {
    CString timeText;
    long time = 0;
    int32_t rate = 0, low = 0, high = 0, amount = 0;
  };

  CKorvixExchangeRateChartCtrl();
  ~CKorvixExchangeRateChartCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  // Read-outs for the panel and tests.
  const _SDataInfor& GetLineData() const { return m_lineData; }
  const SDrawRange& GetDrawRange() const { return m_drawRange; }
  const std::vector<STickPrice>& GetPricePoints() const { return m_points; }
  // Rebuilds the scale and the curve points from the last records.
  void RebuildScaleAndPoints() {
    GetReasonablePricesData();
    GetPriceVolumeData();
  }

 protected:
  void RegisterTrigger();
  void UnregisterTrigger();
  void InitBmpSetting();
  void SetChartColors();
  void SetTimeData(long from, long to);
  void SetTimeGridData(long from, long to);
  void ReSetBmpDeflate();
  void GetReasonablePricesData();
  void GetPriceVolumeData();
  void BindChart(CDC* dc, const CRect& client);
  void DrawBaseChart(CDC* dc, const CRect& client);
  void DrawDataChart(CDC* dc, const CRect& client);
  void PreUpdateChart(CDC* dc, const CRect& client);
  void DrawPriceChart(CDC* dc, const CRect& client);
  static bool IsValidPriceRange(const _SDataInfor& data) { return data.lMax || data.lRef || data.lMin; }
  static bool IsValidPriceRange(const SDrawRange& range) { return range.lMinPrice || range.lRefPrice || range.lMaxPrice; }

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnTaipeiExchangeTickIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTaipeiExchangeIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CRect PlotRect(const CRect& client) const;

  CLineFont m_font;
  std::deque<STickRow> m_ticks;
  std::vector<STickPrice> m_points;
  SDrawRange m_drawRange;
  _SDataInfor m_lineData;
  std::vector<STimeLine> m_timeGrid;
  std::vector<STimeString> m_timeMarks;
  CBitmap m_baseBitmap, m_dataBitmap;
  CDC m_baseDC, m_dataDC;
  int m_cellsAcross = 6;
  int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  CFont* m_pPriceFont = nullptr;
  CFont* m_pAxisFont = nullptr;
  BOOL m_bRecompute = FALSE;
  BOOL m_bBaseDirty = TRUE;
  BOOL m_bDataDirty = TRUE;
  long m_startTime = 0, m_endTime = 0;
  int m_sizeWidth = 36, m_sizeHeight = 32;
  int32_t m_reference = 0, m_open = 0, m_high = 0, m_low = 0;
};
