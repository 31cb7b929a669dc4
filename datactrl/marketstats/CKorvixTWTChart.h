// CKorvixTWTChart: the sector indices of one market as a paged grid of small intraday charts
// (CVeskTWTNoCtrl tiles), 8 large or 20 small a page. It picks the sectors (the user's group from
// "SectorSetting.ini", then every other sector index of the market), keeps one scale floor per
// market so every tile of a market shares a relative scale, pages, relays the query line between
// tiles and passes a tile's title click to its own parent. UI thread; owned by its panel; it owns
// and deletes its tiles and ends its subscriptions when its window goes.
#pragma once

#include <map>
#include <vector>

#include "CKorvixControlWnd.h"
#include "EMarketType.h"

class CVeskTWTNoCtrl;

class CKorvixTWTChart : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixTWTChart)
 public:
  ~CKorvixTWTChart() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;

  void AssignAllSectors();
  void SetMarketType(EMarketType type);
  EMarketType GetMarketType() const { return m_eMarketType; }
  void GetGroupName(CString& listedName, CString& otcName) const;
  void ShowBigChart(int big, int layout);
  void SetBigChartSize(int big) { m_nBigChart = big; }
  int GetShowBigChartFlag() const { return m_nBigChart; }
  void ShowYGridText(int show);
  int GetShowYGridTextFlag() const { return m_nShowYText; }
  void SetTickUnit(int unit, int redraw);
  int GetTickUnit() const { return m_nTickUnit; }
  void ShowTradePrice(int show);
  int GetShowTradePriceFlag() const { return m_nShowTradePrice; }
  void SwitchYValueType();
  int PageUp();
  int PageDown();
  int PageFirst();
  int PageLast();
  int GetTotalPage() const { return m_nTotalPages; }
  int GetCurPage() const { return m_nCurPage; }
  void SetCurPage(int page) { m_nCurPage = page; }

  // What the panel's tests read back.
  size_t GetCellCount() const { return m_cells.size(); }
  CVeskTWTNoCtrl* GetCell(size_t i) const { return i < m_cells.size() ? m_cells[i] : nullptr; }
  const std::vector<CString>& GetListedSectors() const { return m_listed; }
  const std::vector<CString>& GetOtcSectors() const { return m_otc; }
  const std::vector<CString>& GetCurrentSectors() const { return m_current; }
  const std::vector<UINT>& GetSubscribedIDs() const { return m_subscribed; }
  double GetListedFloor() const { return m_dListedFloor; }
  double GetOtcFloor() const { return m_dOtcFloor; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryLineMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMouseDBClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void PageCount();
  int CheckWndTWTSize(int count);
  int AddCVeskTWTNoCtrl();
  int RemoveCVeskTWTNoCtrl();
  CVeskTWTNoCtrl* MakeCell(int position);
  int GetDefaultSector(std::vector<CString>& listed, std::vector<CString>& otc);
  int RegisterTrigger();
  void UnregisterTrigger();
  int PageTo(int page);
  int PerPage() const { return m_nBigChart ? 8 : 20; }

  std::vector<CVeskTWTNoCtrl*> m_cells;
  std::vector<CString> m_listed, m_otc, m_current;
  int m_nTickUnit = 60;
  EMarketType m_eMarketType = eMarketTSEI;
  int m_nShowYText = 1;
  int m_nBigChart = 1;
  int m_nTotalPages = 1, m_nCurPage = 0;
  int m_nShowTradePrice = 1;
  CString m_strListedGroup, m_strOtcGroup;
  double m_dListedFloor = 0, m_dOtcFloor = 0, m_dCurrentFloor = 0;
  std::map<UINT, LONG> m_refPrices;
  std::vector<UINT> m_subscribed;
  bool m_bRegistered = false;
  unsigned m_uYValueType = 0;
};
