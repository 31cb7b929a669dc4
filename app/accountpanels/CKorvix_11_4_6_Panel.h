// CKorvix_11_4_6_Panel "期權綜合未平倉": the open futures and options positions of the current
// futures account in one report, yesterday's or real time, with a sort, a currency and a market
// per display mode and sort, chosen in four combo boxes of the info bar; the two legs of a chosen
// combination below the report; every choice written to the panel log. UI thread; made by the
// panel registry.
#pragma once

#include <deque>

#include "AccountPanelKit.h"
#include "CKorvixFutureDeposePanel.h"
#include "CKorvixOTRFutOptBReport.h"
#include "CVeskDisplay.h"
#include "PageWindowMessages.h"
#include "platform/Menu.h"

class CKorvix_11_4_6_Panel : public CKorvixFutureDeposePanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_4_6_Panel)

 public:
  static constexpr PanelId kPanelId = 394251;
  static constexpr int kSlots = 4;

  CKorvix_11_4_6_Panel();
  ~CKorvix_11_4_6_Panel() override;

  KORVIX_PANEL_IDENTITY_OF(kPanelId)

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  CKorvixOTRPageListCtrl* GetPositionReport() override { return &m_Report; }
  void GetCommodityIdList(std::vector<uint32_t>& ids) override { m_Report.GetCommodityIDList(ids); }
  uint32_t GetCurrentCommodityId() override { return m_Report.GetCurrentCommodityID(); }

  // A combo box's choice (0 display mode, 1 sort, 2 currency, 3 market) and its log line.
  void ApplyCombo(int kind, int value);
  void SaveUserSettings();

  // Read-outs for the tests.
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  int MarketIdx() const { return m_nMarketIdx; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }
  const std::deque<int>& MarketBySlot() const { return m_MarketBySlot; }
  CKorvixOTRFutOptBReport& Report() { return m_Report; }
  CVeskDisplay& Strip() { return m_Display; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  KORVIX_PAGE_WINDOW_HANDLERS()
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnReportScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnCombo(WPARAM box, LPARAM item);
  afx_msg LRESULT OnAccountStatus(WPARAM blank, LPARAM);
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM);
  afx_msg LRESULT OnProductInfo(WPARAM what, LPARAM);
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);
  DECLARE_MESSAGE_MAP()

 private:
  int Slot() const { return m_nDataIdx * 2 + m_nSortIdx; }
  static int Entry(const std::deque<int>& table, int at);
  void LogChoices(int changedKind);

  CKorvixOTRFutOptBReport m_Report;
  CVeskDisplay m_Display;
  CMenu m_Menu;
  int m_nDataIdx = 0;
  int m_nSortIdx = 0;
  int m_nCurrencyIdx = 1;
  int m_nMarketIdx = 0;
  int m_bCombosReady = 0;
  int m_bCascade = 0;
  const CString m_strTitle = "《期權綜合未平倉》";
  CFont* m_pListFont = nullptr;
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  std::deque<int> m_MarketBySlot;
  AccountPanelKit m_kit;
};
