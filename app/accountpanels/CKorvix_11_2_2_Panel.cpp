#include "CKorvix_11_2_2_Panel.h"

#include "AccountPanelTables.h"
#include "AccountReportSteps.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelContextMenu.h"
#include "VeskDisplayTexts.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kCustomerFileRow{CKorvix_11_2_2_Panel::kPanelId, "F11", 0, false,
    'S', 0, KorvixOTRProtocol::OTRKindStockPassword};

constexpr int kCustomerCardId = 0xD000;
constexpr PanelId kCustomerForeignBalancePanel = 263179; // 11_4_4
constexpr UINT kCustomerCmdBack = 20001;

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_2_2_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_11_2_2_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_RBUTTONDOWN()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_OTR_PWD_MODE, OnPasswordEcho)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnAccountSwitch)
END_MESSAGE_MAP()

CKorvix_11_2_2_Panel::CKorvix_11_2_2_Panel() : m_kit(*this, m_inputBox, kCustomerFileRow) {
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 0);
  m_accountKind = 1;
}

int CKorvix_11_2_2_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.designWidth = 100;
  m_layout.designHeight = 26;
  m_layout.AddItem(kCustomerCardId, CPoint(0, 0), CPoint(100, 26));
  m_Report.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCustomerCardId);
  return 0;
}

void CKorvix_11_2_2_Panel::LoadPanelState(CVeskSerializableMap*) { SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr); }

void CKorvix_11_2_2_Panel::OnTimer(UINT_PTR id) {
  if (id == AccountPanelKit::kEnterTimer) {
    KillTimer(id);
    m_Report.EnterPreAccount();
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_11_2_2_Panel::OnDestroy() {
  KillTimer(AccountPanelKit::kEnterTimer);
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

int CKorvix_11_2_2_Panel::OnInputCommand(CString* text) {
  if (text) m_Report.UserEnter(*text);
  return 1;
}

BOOL CKorvix_11_2_2_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (AccountReportSteps::LeaveAccountEntry(m_Report)) return TRUE;
  } else if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

int CKorvix_11_2_2_Panel::OnPanelKey(int code) {
  if (code != 2 && code != 14 && code != 15) return 0;
  const VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  PanelId target = 0;
  if (code == 2) {
    target = g.IsEnableOTRPage() ? kStockReportPage : g.IsEnableHKOTRPage() ? kSubBrokerReportPage : 0;
  } else if (!g.GetOTRIsHideCustomerDetail()) {
    target = g.IsEnableOTRPage() ? kStockBalancePage : g.IsEnableHKOTRPage() ? kCustomerForeignBalancePanel : 0;
  }
  // The keys count as handled even when no page opens.
  if (target != 0) m_kit.OpenSibling(target, 0, 0, m_Report.GetCurAcc(), m_Report.GetCurPwd());
  return 1;
}

void CKorvix_11_2_2_Panel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_Menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvix_11_2_2_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  AccountPanelKit::AppendItems(*menu, {{STR_MENU_BACK, kCustomerCmdBack}});
}

BOOL CKorvix_11_2_2_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command != kCustomerCmdBack) return FALSE;
  GoBackPanel();
  return TRUE;
}

LRESULT CKorvix_11_2_2_Panel::OnPasswordEcho(WPARAM on, LPARAM) {
  m_kit.SetPasswordEcho(on);
  return 1;
}

LRESULT CKorvix_11_2_2_Panel::OnAccountSwitch(WPARAM market, LPARAM text) {
  if (m_kit.TakeAccountSwitch(market, reinterpret_cast<const char*>(text))) m_Report.EnterPreAccount();
  return 1;
}
