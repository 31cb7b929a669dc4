#include "KorvixQueryPanel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CKorvixOTRListCtrlBase.h"
#include "KorvixDataCtrlMessages.h"

IMPLEMENT_DYNAMIC(CKorvixQueryPanel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvixQueryPanel, CKorvixAccountReportPanel)
  ON_WM_INITMENU()
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnRowChosen)
END_MESSAGE_MAP()

CKorvixQueryPanel::CKorvixQueryPanel(const AccountPanelShape& shape, const Setup& setup)
    : CKorvixAccountReportPanel(shape),
      m_setup(setup),
      m_nSortIdx(setup.initialSort),
      m_nDataIdx(setup.dataKind),
      m_nGroupIdx(setup.group),
      m_strTitle(setup.title),
      m_kit(*this, m_inputBox, m_setup.account) {
  AccountPanelKit::TakeAccountNumbers(m_inputBox, setup.market);
  m_accountKind = setup.accountKind;
}

void CKorvixQueryPanel::SaveStateToHistory(CVeskSerializableMap*) { SaveUserSettings(); }

void CKorvixQueryPanel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  IAccountReport& report = *BoundReport();
  if (!report.Grid().GetSafeHwnd()) {
    CKorvixBaseView::DrawStatusMessage(dc, cell);
    return;
  }
  CKorvixBaseView::DrawStatusMessage(
      dc, QueryPanelParts::DrawPageIndicator(dc, cell, report.CurPage(), report.TotalPage(), m_setup.paddedPages));
}

AccountKeyStep CKorvixQueryPanel::FilterOwnKey(MSG* msg) {
  if (msg->message != WM_SYSCHAR || (msg->wParam != 'Z' && msg->wParam != 'z') || m_setup.altZTarget == 0)
    return AccountKeyStep::kShared;
  m_kit.OpenSibling(m_setup.altZTarget, 0, m_setup.altZMode, BoundReport()->GetCurAcc(), BoundReport()->GetCurPwd());
  return AccountKeyStep::kConsumed;
}

int CKorvixQueryPanel::OnPanelKey(int code) {
  switch (code) {
    case 2:
      VeskConfig::CGlobalSetting::Instance().SetLastOTRPanelID(m_setup.account.panelId);
      m_kit.OpenSibling(m_setup.spaceTarget, 0, m_setup.spaceMode, BoundReport()->GetCurAcc(),
                        BoundReport()->GetCurPwd());
      return 1;
    case 8:
      TogglePriceColumn();
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvixQueryPanel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  std::deque<AccountMenuItem> items;
  MenuHead(items);
  QueryPanelParts::AppendMenuTail(items, m_setup.tail);
  AccountPanelKit::AppendItems(*menu, items);
}

bool CKorvixQueryPanel::RunQueryTail(UINT command) {
  const QueryPanelParts::TailCommands& c = m_setup.tail;
  if (const int key = QueryPanelParts::PageKeyOf(command, c)) {
    OnPanelKey(key);
    return true;
  }
  if (command == m_setup.save) {
    SaveUserSettings();
    return true;
  }
  return RunTailCommand(command, m_strTitle, {0, c.warning, c.exportFile, c.colours, c.back});
}

void CKorvixQueryPanel::ShowAccountStatus(bool blank) {
  m_accountLine = QueryPanelParts::AccountLine(blank, BoundReport()->GetAccountWithCheckCode(),
                                               BoundReport()->GetEnterStatusMsg(), m_setup.trimAccountLine);
  QueryPanelParts::ShowAccountLine(m_InfoBar, m_accountLine);
  if (m_setup.lineRedrawsStatus) RedrawStatusBar(kPartMessage);
}

LRESULT CKorvixQueryPanel::OnRowChosen(WPARAM, LPARAM commodityId) {
  m_nCommodityID = static_cast<uint32_t>(commodityId);
  if (m_nCommodityID != 0xFFFFFFFFu) OpenPanel(AccountPanelTables::kChartPanel, true, nullptr);
  return 1;
}
