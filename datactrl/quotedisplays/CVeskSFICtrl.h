// CVeskSFICtrl: the market's leading indicator: its difference as a curve around a zero line and
// its value as bars, from the market index's leading-indicator history, with the vertical axis in
// index points around the index's current price. The host's commodity only picks the market.
// UI thread; a child of the tendency composite, unsubscribing when its window goes.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"
#include "CVeskBaseBar.h"
#include "CVeskBaseCurve.h"

class CVeskSFICtrl : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CVeskSFICtrl)
 public:
  CVeskSFICtrl();
  ~CVeskSFICtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  int RegisterMarketCommodity(UINT indexId);
  int UnregisterMarketCommodity();
  void UpdateChart();
  void SetFont(CFont* font);
  int GetData();
  void DrawSFIChart(CDC* dc, const CRect& rect);

  // The half height of the curve scale for the day's extreme differences.
  static LONG CurveHalfHeight(LONG highDiff, LONG lowDiff);

  UINT GetIndexID() const { return m_uIndex; }
  int IsDataReady() const { return m_nDataReady; }
  LONG GetCurrentPrice() const { return m_lCurrentPrice; }
  LONG GetHalfHeight() const { return m_lHalfHeight; }
  int GetMidTextColorIndex() const { return m_nMidTextColor; }
  BOOL IsYTextShown() const { return m_bShowYText; }
  const std::vector<LONG>& GetCurveValues() const { return m_curveValues; }
  const std::vector<LONG>& GetBarValues() const { return m_barValues; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSettingNotice(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void InitBmpSetting();
  void Repaint();

  CVeskBaseCurve m_curve;
  CVeskBaseBar m_bar;
  HFONT m_hFont = nullptr;  // held by its owner; a handle, as the font message brings it
  UINT m_uIndex = kNoCommodity;
  int m_nRegistered = 0;
  int m_nDataReady = 0;
  int m_nXGrid = 5;
  int m_nYGrid = 10;
  std::vector<CString> m_xLabels;
  std::vector<LONG> m_curveValues;
  std::vector<LONG> m_barValues;
  LONG m_lCurrentPrice = 0;
  LONG m_lHalfHeight = 500;
  LONG m_lHighDiff = 0;
  LONG m_lLowDiff = 0;
  LONG m_lHighValue = 0;
  int m_nMarginLeft = 0, m_nMarginTop = 0, m_nMarginRight = 0, m_nMarginBottom = 0;
  int m_nMidTextColor = 6;
  LONG m_lRefPrice = 0;
  LONG m_lCeilingPrice = 0;
  LONG m_lFloorPrice = 0;
  BOOL m_bShowYText = FALSE;
  LONG m_lOpenSeconds = 32400;
};
