// CWarrantTermsTable: the six-by-six table of one warrant's terms and state (target and its
// price, type, days left, premium, delta; expiry, moneyness, ratio, strike, limit price, leverage).
// It subscribes the warrant and its target and recomputes moneyness and premium on every trade of
// the target. The tendency composite's warrant tab and the small composites' information table
// are this one table with two set-ups. UI thread; a child of its composite, ending with its window.
#pragma once

#include "CQuoteDisplayShell.h"
#include "CVeskFieldDisplay.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
class COptionAnalyticValuationData;
}  // namespace VeskDataGroup

class CWarrantTermsTable : public CQuoteDisplayShell {
  DECLARE_DYNAMIC(CWarrantTermsTable)
 public:
  // What differs between the table's two hosts.
  struct SSetup {
    const char* windowName;
    unsigned long valueWeight;   // percent of each value column (labels 18, spacers 1)
    bool repaintOnRegister;      // repaint once the subscriptions are made
    bool logVolatilityRequest;   // note the target's volatility request in the panel log
  };
  // Warrant kinds.
  enum { eKindNone = -1, eKindCall = 0, eKindPut = 1 };

  ~CWarrantTermsTable() override;

  // 1 for a warrant; 0 for an unknown commodity (nothing changes) or one that is no warrant
  // (the table is blanked and unsubscribed).
  BOOL SetCommodityID(UINT commodityId) override;

  void SetFont(CFont* font) { m_grid.SetFont(font); }
  void RegisterWarrantDtail(UINT warrant, UINT target);
  void UnRegisterWarrantDtail();
  void ClearData();
  void ShowEmptyUI();
  void UpdateInfoDisplayField(int row, int column);
  void UpdateField(CVeskFieldDisplay* grid, CDC* dc, CVeskFieldDisplay::enumFieldType field);
  void UpdateInOutPrice(long targetPrice);
  void UpdateOverPrice(long targetPrice);
  void UpdateOptionAnalyticValuationData(const VeskDataGroup::COptionAnalyticValuationData* record, DWORD mask);
  void UpdateCommonPriceVolumeData(UINT commodityId, const VeskDataGroup::CCommonPriceVolumeData* record,
                                   DWORD mask);

  UINT GetWarrantID() const { return m_uWarrant; }
  UINT GetTargetID() const { return m_uTarget; }
  int GetWarrantKind() const { return m_nWarrantKind; }
  BOOL IsShown() const { return m_bShown; }
  CString GetCellText(int row, int column) const;
  COLORREF GetCellTextColor(int row, int column) const { return m_grid.GetFieldTextColor(row, column); }
  const CVeskFieldDisplay& GetGrid() const { return m_grid; }

 protected:
  explicit CWarrantTermsTable(const SSetup& setup);

  void InitialTable();
  BOOL AcceptsTrigger(UINT commodityId) const override;
  void PaintDisplay(CDC& dc, const CRect& client) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  SSetup m_setup;
  CVeskFieldDisplay m_grid;
  UINT m_uWarrant = kNoCommodity;
  UINT m_uTarget = kNoCommodity;
  int m_nWarrantKind = eKindNone;
  BOOL m_bShown = FALSE;
  CRect m_gridRect;
};
