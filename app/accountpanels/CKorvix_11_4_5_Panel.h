// CKorvix_11_4_5_Panel "期權未平倉資料" of the broker edition: the open futures and options
// positions of the current futures account, yesterday's or in real time, sorted by kind or
// settlement date and filtered by currency, each sort remembered per display mode and each
// currency per (mode, sort) slot. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountPanelKit.h"
#include "CKorvixFutureDeposePanel.h"
#include "CKorvixOTRFOBReport.h"
#include "PageWindowMessages.h"
#include "platform/Menu.h"

class CKorvix_11_4_5_Panel : public CKorvixFutureDeposePanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_4_5_Panel)

 public:
  static constexpr PanelId kPanelId = 328715;
  static constexpr int kSortSlots = 2, kCurrencySlots = 4;

  CKorvix_11_4_5_Panel();
  ~CKorvix_11_4_5_Panel() override;

  KORVIX_PANEL_IDENTITY_OF(kPanelId)

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  CKorvixOTRPageListCtrl* GetPositionReport() override { return &m_Report; }
  void GetCommodityIdList(std::vector<uint32_t>& ids) override { m_Report.GetCommodityIDList(ids); }
  uint32_t GetCurrentCommodityId() override { return m_Report.GetCurrentCommodityID(); }

  // Kind 0 display mode, 1 sort, 2 currency; values outside their tables become 0.
  void ApplyChoice(int kind, int value);
  void SaveUserSettings();

  // Read-outs for the tests.
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }
  const CString& AccountLineText() const { return m_accountLine; }
  CKorvixOTRFOBReport& Report() { return m_Report; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  KORVIX_POSITION_PAGE_HANDLERS()
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDropDown(int button, int id);
  void AfterMove();

  CMenu m_Menu;
  CKorvixOTRFOBReport m_Report;
  int m_nSortIdx = 0;
  int m_nDataIdx = 0;
  int m_nCurrencyIdx = 1;
  CString m_strTitle = "《期權未平倉資料》";
  CFont* m_pListFont = nullptr;
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
