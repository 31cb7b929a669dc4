// CKorvix_11_1_7_Panel "複委託成交回報": the sub-brokerage (foreign securities) orders and trades of
// the current stock account, one foreign market of the report at a time. The template's title bar
// (display-mode, sort and market drop-downs), report, totals strip and button bar; the market is
// remembered per mode and sort slot. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixOTRBOReport.h"
#include "CKorvixSkinScrollBar.h"
#include "CKorvixTitleBarEx.h"
#include "CVeskDisplay.h"
#include "platform/Menu.h"

class CKorvix_11_1_7_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_7_Panel)

 public:
  static constexpr PanelId kPanelId = 459019;
  static constexpr int kMarketSlots = 9;

  CKorvix_11_1_7_Panel();
  ~CKorvix_11_1_7_Panel() override;

  PanelId GetPanelId() const override { return kPanelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  // Kinds 0-2 display kind, 3 display mode, 4 sort, 5 market; `button` is the image button pressed.
  void ApplyChoice(int kind, int value, int button);
  void ChangeGroup(int group);
  int SelectGroup(int select, int group);
  void ChangeDataType(int mode);
  void UpdateSortDropDown(int mode);
  void UpdateTitleText();
  // slot = mode × 4 + sort, mode 2 always slot 8; outside 0-8 slot 0.
  static int CurrencySlot(int sort, int mode);
  void ShowWarningAccounts();
  void SaveUserSettings();
  void ShowTotals(bool cleared);

  int GroupIdx() const { return m_nGroupIdx; }
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int MarketIdx() const { return m_nMarketIdx; }
  const CString& Title() const { return m_strTitle; }
  const CString& AccountLineText() const { return m_accountLine; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  const std::deque<int>& MarketBySlot() const { return m_MarketBySlot; }
  CKorvixOTRBOReport& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  CVeskDisplay& Totals() { return m_Display; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnReportScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnAccountStatus(WPARAM blank, LPARAM);
  afx_msg LRESULT OnTotals(WPARAM cleared, LPARAM);
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDropDown(int button, int id);
  // The report to a remembered market; the market it settled on.
  int GoToMarket(int market);
  void NextMarket();

  CMenu m_Menu;
  CKorvixOTRBOReport m_Report;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  CVeskDisplay m_Display;
  int m_nSortIdx = 0;
  int m_nDataIdx = 0;
  int m_nGroupIdx = 2;
  int m_nMarketIdx = 0;
  CString m_strTitle = "《複委託 合併回報》";
  CFont* m_pListFont = nullptr;
  COLORREF m_crTotalText = 0;
  COLORREF m_crStockText = 0;
  std::deque<int> m_SortByData;
  std::deque<int> m_MarketBySlot;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
