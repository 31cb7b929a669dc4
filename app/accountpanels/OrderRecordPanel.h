// CKorvixOrderRecordPanel: what the stock and the futures order record panels share. Both show the
// orders this workstation sent today, read back from the day's order logs, in two trading-log
// grids one above the other (the orders; the changes and cancels of the chosen order), under a bar
// of their own: the layout, the two skin scroll bars, the keys, the wheel, the menu, the reload
// triggers (timer, the frame's order-log notice, menu, '/'), the upper grid's sort kept in the
// settings and in the pane's history. Each panel reads its own logs and fills its own bar.
// UI thread; made by the panel registry.
#pragma once

#include <array>

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixSkinScrollBar.h"
#include "CKorvixTradingLogBase.h"
#include "PageWindowMessages.h"
#include "platform/Menu.h"

class CKorvixOrderRecordPanel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixOrderRecordPanel)

 public:
  static constexpr UINT_PTR kReloadTimer = 2266;
  static constexpr UINT kCmdReload = 20201, kCmdBack = 20202;
  static constexpr int kBarId = 0xD000, kUpperId = 0xD001, kLowerId = 0xD002;

  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // Reads the day's logs again and shows them.
  virtual void ReloadOrderRecords() = 0;

  // 1 when the upper grid, 2 when the lower one was last scrolled or keyed; -1 before.
  int FocusList() const { return m_nFocusList; }
  CKorvixSkinScrollBar& ScrollBar(int list) { return m_ScrollBars[list == 2 ? 1 : 0]; }

 protected:
  CKorvixOrderRecordPanel(const AccountPanelRow& row, CKorvixTradingLogBase& upper, CKorvixTradingLogBase& lower);

  // The panel's bar along the top, created under kBarId.
  virtual void CreateBar() = 0;
  // The upper grid named an order (null or empty: none).
  virtual void OnOrderSelected(const char* orderNo) = 0;
  // The frame's notice after an order result.
  virtual void OnLogReloadNotice() { ReloadOrderRecords(); }

  void RedrawPanelAndLowerBar();

  KORVIX_PAGE_WINDOW_HANDLERS()
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnListNotify(WPARAM orderNo, LPARAM childId);
  afx_msg LRESULT OnOrderLogReload(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CKorvixTradingLogBase& m_upper;
  CKorvixTradingLogBase& m_lower;
  CMenu m_Menu;
  std::array<CKorvixSkinScrollBar, 2> m_ScrollBars;
  int m_nFocusList = -1;
  AccountPanelKit m_kit;

 private:
  // Sets m_nFocusList from the keyboard focus: 2 for the lower grid, else 1.
  CKorvixTradingLogBase& FocusedGrid();
};
