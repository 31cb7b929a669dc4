// CKorvix_11_4_6_Panel "期權綜合未平倉": the open futures and options positions of the current
// futures account in one report, yesterday's or real time, with a sort, a currency and a market
// per display mode and sort, chosen in four combo boxes of the info bar; the two legs of a chosen
// combination below the report; every choice written to the panel log. UI thread; made by the
// panel registry.
#pragma once

#include <deque>

#include "CKorvixOTRFutOptBReport.h"
#include "FuturePositionReportPanel.h"
#include "CVeskDisplay.h"
#include "PageWindowMessages.h"

class CKorvix_11_4_6_Panel : public FuturePositionReportPanel<CKorvixOTRFutOptBReport>, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_4_6_Panel)

 public:
  KORVIX_PANEL_IDENTITY(394251)
  static constexpr int kSlots = 4;

  CKorvix_11_4_6_Panel();

  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // A combo box's choice (0 display mode, 1 sort, 2 currency, 3 market) and its log line.
  void ApplyCombo(int kind, int value);
  void SaveUserSettings() override;

  // Read-outs for the tests.
  int MarketIdx() const { return m_nMarketIdx; }
  const std::deque<int>& MarketBySlot() const { return m_MarketBySlot; }
  CVeskDisplay& Strip() { return m_Display; }

 protected:
  KORVIX_PAGE_LAYOUT_HANDLERS()
  afx_msg LRESULT OnCombo(WPARAM box, LPARAM item);
  afx_msg LRESULT OnAccountStatus(WPARAM blank, LPARAM);
  afx_msg LRESULT OnProductInfo(WPARAM what, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int Slot() const { return m_nDataIdx * 2 + m_nSortIdx; }
  void LogChoices(int changedKind);

  CVeskDisplay m_Display;
  int m_nMarketIdx = 0;
  int m_bCombosReady = 0;
  int m_bCascade = 0;
  const CString m_strTitle = "《期權綜合未平倉》";
  std::deque<int> m_MarketBySlot;
};
