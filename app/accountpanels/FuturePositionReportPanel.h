// What the two open-position reports of a futures account keep alike: the hosted report and its
// menu, the display mode, sort and currency with the per-slot memories behind them, the account
// entry, the report handed to the depose template for commodities and paging, and the handlers
// that only forward to the report: keys, scrolling, the page indicator, the account timer, the
// password echo, the account switch and the settings written on close. UI thread; made through
// the panels built on it.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "AccountPanelKit.h"
#include "AccountPanelTables.h"
#include "AccountReportPanel.h"
#include "AccountReportSteps.h"
#include "CKorvixFutureDeposePanel.h"
#include "PanelContextMenu.h"
#include "platform/Menu.h"

template <class ReportGrid>
class FuturePositionReportPanel : public CKorvixFutureDeposePanel {
 public:
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  CKorvixOTRPageListCtrl* GetPositionReport() override { return &m_Report; }
  void GetCommodityIdList(std::vector<uint32_t>& ids) override { m_Report.GetCommodityIDList(ids); }
  uint32_t GetCurrentCommodityId() override { return m_Report.GetCurrentCommodityID(); }

  BOOL PreTranslateMessage(MSG* msg) override {
    AccountReportOf<ReportGrid> report(m_Report);
    if (AccountReportSteps::FilterKey(*this, &report, m_scrollBar, m_keys, msg)) return TRUE;
    return CKorvixFutureDeposePanel::PreTranslateMessage(msg);
  }
  int OnInputCommand(CString* text) override {
    if (text) m_Report.UserEnter(*text);
    return 1;
  }
  void DrawStatusMessage(CDC* dc, const RECT& cell) override {
    if (!m_Report.GetSafeHwnd()) {
      CKorvixBaseView::DrawStatusMessage(dc, cell);
      return;
    }
    CKorvixBaseView::DrawStatusMessage(
        dc, AccountPanelTables::DrawPageIndicator(dc, cell, m_Report.GetCurPage(), m_Report.GetTotalPage()));
  }
  // The remembered choices under the page's keys; also written when the page closes after loading them.
  virtual void SaveUserSettings() = 0;

  // Read-outs for the tests.
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }
  ReportGrid& Report() { return m_Report; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  // `keys`: the shared keys as the page takes them (static storage).
  FuturePositionReportPanel(const AccountPanelRow& row, const AccountPanelShape& keys)
      : m_keys(keys), m_kit(*this, m_inputBox, row) {
    AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
    m_accountKind = 2;
  }

  afx_msg void OnDestroy() {
    if (!m_SortByData.empty()) SaveUserSettings();
    KillTimer(AccountPanelKit::kEnterTimer);
    if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
    if (m_Report.GetSafeHwnd()) m_Report.DestroyWindow();
    CKorvixBaseView::OnDestroy();
  }
  afx_msg void OnRButtonDown(UINT flags, CPoint point) {
    TrackContextMenuAtCursor(m_Menu, this);
    CView::OnRButtonDown(flags, point);
  }
  afx_msg void OnTimer(UINT_PTR id) {
    if (id == AccountPanelKit::kEnterTimer) {
      KillTimer(id);
      m_Report.EnterPreAccount();
    }
    CKorvixBaseView::OnTimer(id);
  }
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    CView::OnVScroll(code, pos, bar);
    AccountReportOf<ReportGrid> report(m_Report);
    AccountReportSteps::Scroll(*this, m_kit, report, m_scrollBar, code, pos);
  }
  afx_msg LRESULT OnReportScrolled(WPARAM, LPARAM) {
    Invalidate();
    return 1;
  }
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM) {
    m_kit.SetPasswordEcho(on);
    return 1;
  }
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text) {
    if (m_kit.TakeAccountSwitch(market, reinterpret_cast<const char*>(text))) m_Report.EnterPreAccount();
    return 1;
  }

  const AccountPanelShape& m_keys;

  ReportGrid m_Report;
  CMenu m_Menu;
  int m_nDataIdx = 0;
  int m_nSortIdx = 0;
  int m_nCurrencyIdx = 1;
  CFont* m_pListFont = nullptr;
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  AccountPanelKit m_kit;
};
