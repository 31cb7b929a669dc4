// CKorvixOptionCP5PV: one call and one put side by side, normally the pair of the strike picked in
// the option report: for each a title naming the contract, its five-level bid/ask and a small
// table of reference, settlement, high, low, open interest, days to expiry and the two trading
// states; or, in the second show type, a small price-volume chart of each. UI thread; a child of
// the option quote panel, which hands it the pair, the show type and the font.
#pragma once

#include "CKorvix5PVData.h"
#include "CKorvixControlWnd.h"
#include "CKorvixSmallComposites.h"
#include "CLineFont.h"
#include "CVeskFieldDisplay.h"

class CVeskCommodity;
class CVeskMemDC;

class CKorvixOptionCP5PV : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixOptionCP5PV)
 public:
  enum EShowType { eShow5PV = 0, eShowChart = 1 };
  static constexpr UINT_PTR kStartTimer = 1101;
  static constexpr int kCall5PVId = -1, kPut5PVId = -2, kCallTableId = -3, kPutTableId = -4;
  static constexpr int kCallChartId = -5, kPutChartId = -6;

  CKorvixOptionCP5PV();
  ~CKorvixOptionCP5PV() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void SetOptionSelCallPutID(UINT call, UINT put);
  void GetOptionSelCallPutID(UINT& call, UINT& put) const {
    call = m_call;
    put = m_put;
  }
  void ClearData();
  void SetShowType(EShowType type);
  EShowType GetShowType() const { return m_showType; }
  // The cell height of the captions' table font (0 before it has one).
  int TableFontCell() const;
  // The least height at which the five levels' rows and the table's hold the font's cell.
  int LeastHeight() const;
  void ChangeShowType();
  void SetStartPaint();
  void SetCtrlFont(CFont* font);
  CRect GetCtrlPos(int type, CRect client) const;

  // Read-outs for the panel and tests.
  const CString& GetCallTitle() const { return m_callTitle; }
  const CString& GetPutTitle() const { return m_putTitle; }
  const CVeskFieldDisplay& GetTable(BOOL isCall) const { return isCall ? m_callTable : m_putTable; }
  CKorvix5PVData& Get5PV(BOOL isCall) { return isCall ? m_call5PV : m_put5PV; }
  CKorvixCompositeSmallPVChart& GetChart(BOOL isCall) { return isCall ? m_callChart : m_putChart; }
  BOOL IsStarted() const { return m_bStarted; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void RegisterPair(UINT commodityId, bool on);
  void RelayoutNow();
  // Where the five levels end and the captions' table starts.
  int LevelsBottom(CRect client, int tableCell) const;
  CString GetTitleIDName(BOOL isCall) const;
  BOOL GetIsThisOrNextMonth(const CVeskCommodity* option, const CVeskCommodity* underlying, CString& suffix) const;
  COLORREF GetPriceControlColor(const CVeskCommodity* commodity) const;
  void PaintTitle(CVeskMemDC& dc, CRect client, BOOL isCall);
  void PaintColorEdge(CVeskMemDC& dc, CRect client);
  void InitTable(CVeskFieldDisplay& table, CFont* font);

  CLineFont m_font;
  CKorvix5PVData m_call5PV;
  CKorvix5PVData m_put5PV;
  CVeskFieldDisplay m_callTable;
  CVeskFieldDisplay m_putTable;
  CKorvixCompositeSmallPVChart m_callChart;
  CKorvixCompositeSmallPVChart m_putChart;
  UINT m_call = kNoCommodity;
  UINT m_put = kNoCommodity;
  CString m_callTitle;
  CString m_putTitle;
  EShowType m_showType = eShow5PV;
  CFont* m_pTableFont = nullptr;  // the captions' tables' font; not owned
  BOOL m_bStarted = FALSE;
  CFont* m_pCtrlFont = nullptr;
};
