// CKorvix_11_1_5_Panel "選擇權複式成交回報": the option combination orders and trades of the current
// futures account. The template's title bar (sort and currency drop-downs), report, button bar and
// account entry, without display modes; a currency is remembered per sort; the strip under the
// report shows the two legs of the selected combination. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixOTROptionDReport.h"
#include "CKorvixSkinScrollBar.h"
#include "CKorvixTitleBarEx.h"
#include "CVeskDisplay.h"
#include "platform/Menu.h"

class CKorvix_11_1_5_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_5_Panel)

 public:
  static constexpr PanelId kPanelId = 327947;

  CKorvix_11_1_5_Panel();
  ~CKorvix_11_1_5_Panel() override;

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

  // Kinds 0-2 display kind, 3 sort, 4 currency.
  void ApplyChoice(int kind, int value = 0);
  void ChangeGroup(int group);
  void UpdateTitleText();
  void ShowWarningAccounts();
  void SaveUserSettings();
  // Both legs of the report's selected row into the strip.
  void ShowLegs();

  int GroupIdx() const { return m_nGroupIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const CString& Title() const { return m_strTitle; }
  const std::deque<int>& CurrencyBySort() const { return m_CurrencyBySort; }
  CKorvixOTROptionDReport& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  CVeskDisplay& Legs() { return m_Display; }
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
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM);
  afx_msg LRESULT OnLegNotice(WPARAM, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDropDown(int button, int id);

  CMenu m_Menu;
  CKorvixOTROptionDReport m_Report;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  CVeskDisplay m_Display;
  int m_nSortIdx = 0;
  int m_nGroupIdx = 2;
  int m_nCurrencyIdx = 1;
  CString m_strTitle = "《選擇權複式 合併回報》";
  CFont* m_pListFont = nullptr;
  COLORREF m_crLegName = 0;
  COLORREF m_crLegText = 0;
  std::deque<int> m_CurrencyBySort;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
