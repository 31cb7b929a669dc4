// CKorvixSectorBar: one bar chart over the sector indices of the user's sector group of a market:
// mode 0 the change of each sector in percent, mode 1 each sector's share of the market's volume
// and value. A click on a bar asks the host for the sector's quote page. The host selects the
// market, subscribes the sectors and calls UpdateChart. UI thread; a child of its panel.
#pragma once

#include <memory>
#include <vector>

#include "CKorvixControlWnd.h"
#include "CVeskBaseBar.h"
#include "EMarketType.h"
#include "SectorSettingFile.h"
#include "platform/Controls/CommonControls.h"

class CKorvixSectorBar : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixSectorBar)
 public:
  CKorvixSectorBar();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  BOOL PreTranslateMessage(MSG* msg) override;

  void InitSectorData();
  void OnMarketSelected(EMarketType market, int mode);
  void SectorChanged();
  void UpdateChart();
  void GetGroupName(CString& listedName, CString& otcName) const;
  void AssignDefaultSectors(EMarketType market, std::vector<CString>& symbols) const;
  int SaveUserSetting();

  int GetMode() const { return m_nMode; }
  UINT GetMarketIndexID() const { return m_uMarketIndexID; }
  const std::vector<CString>& GetSymbols() const { return m_symbols; }
  const std::vector<CString>& GetXLabels() const { return m_xLabels; }
  const CVeskBaseChart::_SDataInfor& GetChangeData() const { return m_changeData; }
  const std::vector<CVeskBaseBar::BarGroupData>& GetShareRows() const { return m_shareRows; }
  long GetShareMaximum() const { return m_lShareMax; }
  // The area in which hovering and clicking count, then one rectangle per sector.
  std::vector<CRect> HitRects() const;
  CToolTipCtrl& GetToolTip() { return m_toolTip; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  int LoadUserSetting();
  int RegisterMarketCommodity(EMarketType market);
  void GetTradeData();
  void GetTradeDiffData();
  void GetXInfor();
  void InitBmpSetting();
  void SetLayoutColors();
  void DrawValueLabels(CDC& dc, const CRect& rect);
  CVeskBaseBar& ModeChart() { return m_nMode == 1 ? m_shareChart : m_changeChart; }

  CVeskBaseBar m_changeChart;
  CVeskBaseBar m_shareChart;
  CToolTipCtrl m_toolTip;
  std::unique_ptr<Gdiplus::SolidBrush> m_shareBrush;
  int m_nMarket = 0;
  UINT m_uMarketIndexID = kNoCommodity;
  std::vector<CVeskBaseBar::BarGroupData> m_shareRows;
  CVeskBaseChart::_SDataInfor m_changeData;
  std::vector<CString> m_xLabels;
  std::vector<CString> m_symbols;
  long m_lShareMax = 2000, m_lShareMin = 0, m_lLastShareMax = 2000;
  long m_lIndexDivisor = 1;
  long m_lSectorCount = 9;
  UINT m_uListedIndexID = kNoCommodity, m_uOtcIndexID = kNoCommodity;
  int m_nMode = 0;
  SectorSetting::GroupMap m_listedGroups, m_otcGroups;
  CString m_strListedGroup, m_strOtcGroup, m_strDefaultListedGroup, m_strDefaultOtcGroup;
};
