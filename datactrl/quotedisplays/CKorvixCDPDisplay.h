// CKorvixCDPDisplay: the narrow CDP column of the spot-commodity panel. For a stock it shows the
// day's CDP levels from the previous day's high, low and close; for an odd-lot commodity the
// trial-match price and volume; from 08:00 to the daily clear the coming day's ceiling, reference
// and floor. After showing new values it tells its parent, which fetches them for its chart.
// UI thread; a child of its panel, ending with its window.
#pragma once

#include <map>
#include <utility>

#include "CQuoteDisplayShell.h"
#include "CVeskFieldDisplay.h"

struct _StCDPData;
class CVeskFieldsClass;

class CKorvixCDPDisplay : public CQuoteDisplayShell {
  DECLARE_DYNAMIC(CKorvixCDPDisplay)
 public:
  static constexpr UINT kClearTimer = 8877;
  static constexpr UINT kMorningTimer = 7788;

  CKorvixCDPDisplay();
  ~CKorvixCDPDisplay() override;

  BOOL SetCommodityID(UINT commodityId) override;
  BOOL RegisterCommodityID(UINT commodityId);
  using CQuoteDisplayShell::RegisterCommodityID;
  BOOL UnregisterCommodityID() override;
  void GetCDPValues(LONG& cdp, LONG& ah, LONG& nh, LONG& nl, LONG& al) const;

  // The five levels of a basis (integer arithmetic) and their texts.
  static void CalculateCDP(const _StCDPData& basis, LONG values[5]);
  BOOL CheckShowPriceTime() const;
  void ShowCDPOrPrice(BOOL priceTime);

  int GetLaidOutRows() const { return m_nRows; }
  CString GetRowText(int row) const;
  LONG GetPriceWindowEnd() const { return m_lWindowEnd; }

 protected:
  void ShowCDPOrPrice_CDP();
  void ShowCDPOrPrice_AfterClearMarketPrice();
  void ShowCDPOrPrice_ODDing();
  void UpdateTestPriceArea(UINT commodityId);
  void CreateFieldsClassList();
  void PaintDisplay(CDC& dc, const CRect& client) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryCDPIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPriceDataIn(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  bool IsOddLot(UINT commodityId) const;
  void SetLayoutRows(int rows);

  std::map<CVeskFieldDisplay::enumFieldType, CVeskFieldsClass*> m_fields;
  CVeskFieldDisplay m_grid;
  UINT m_uSubscribed = kNoCommodity;
  LONG m_lWindowStart = 28800;
  LONG m_lWindowEnd = 30600;
  LONG m_lDay = 86400;
  LONG m_lDot = 0;
  LONG m_lDivisor = 1;
  LONG m_values[5]{};  // CDP, AH, NH, NL, AL
  CString m_cdpTexts[5];
  CString m_afterClearTexts[3];  // reference, ceiling, floor
  int m_nRows = 0;
  // The odd lot's trial price and volume last put on show.
  std::pair<int32_t, int64_t> m_shownTrial{};
  bool m_bTrialShown = false;
};
