#include "CKorvix_11_9_4_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelContextMenu.h"
#include "TradingMessages.h"
#include "VeskDisplayTexts.h"

namespace {

using AccountPanelTables::Palette;
constexpr int kFinanceInfoBarId = 0xD000, kFinanceReportId = 0xD001, kFinanceMessageBarId = 0xD002;
enum : UINT { kFinanceCmdRefresh = 20201, kFinanceCmdBack = 20202 };

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_9_4_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_11_9_4_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_ERASEBKGND()
  ON_KORVIX_PAGE_WINDOW_MESSAGES()
  ON_WM_TIMER()
  ON_MESSAGE(WM_KORVIX_OTR_ACCOUNT_INFO, OnAccountInfo)
  ON_MESSAGE(WM_KORVIX_LIST_NOTIFY, OnMessageText)
  ON_MESSAGE(WM_KORVIX_REPORT_NOTICE, OnCurrencies)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnCurrencyChosen)
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnAccountSwitch)
  ON_MESSAGE(WM_KORVIX_ORDER_LOG_RELOAD, OnOrderLogsChanged)
END_MESSAGE_MAP()

CKorvix_11_9_4_Panel::CKorvix_11_9_4_Panel() {
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  m_accountKind = 2;
}

int CKorvix_11_9_4_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  AccountPanelTables::AddBarBodyBand(m_layout, kFinanceInfoBarId, kFinanceReportId, 25, kFinanceMessageBarId);
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kFinanceInfoBarId);
  m_Report.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kFinanceReportId);
  m_MessageBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kFinanceMessageBarId);

  const COLORREF back = Palette(177);
  using Bar = CKorvixInfoBarEx;
  m_InfoBar.SetBKStyle(Bar::eBkTwoHalves);
  m_InfoBar.SetTitleBarBkColor(RGB(0x00, 0x36, 0x6C), RGB(0x00, 0x49, 0x93), RGB(0x00, 0x65, 0xCA));
  m_InfoBar.AddDrawText(kTitleCell, 250, m_strTitle, Palette(306), 1, Bar::eAlignCenter, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kAccountCell, 140, "帳號:　　　　　", Palette(298), 0, Bar::eAlignRight, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kNameCell, 80, "      ", Palette(320), 0, Bar::eAlignRight, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kNameLabelCell, 40, "姓名:", Palette(298), 0, Bar::eAlignRight, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawCombobox(0, kCurrencyCombo, m_CurrencyNames, 150, Bar::eAlignLeft, 1,
                            CKorvixComboxListctrl::eListVertical, 0);
  m_InfoBar.AddDrawText(kHintCell, 220, "切幣別(/)重新查詢(\\)", Palette(300), 0, Bar::eAlignLeft, Bar::eTextBkNone, back);

  AccountPanelTables::StartMessageBar(m_MessageBar, kMessageCell, back, Palette(180));
  return 0;
}

void CKorvix_11_9_4_Panel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  AccountPanelTables::SetThreeBands(m_layout, kFinanceInfoBarId, cx, cy);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
}

void CKorvix_11_9_4_Panel::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(client, Palette(177));
}

void CKorvix_11_9_4_Panel::LoadPanelState(CVeskSerializableMap*) { SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr); }

void CKorvix_11_9_4_Panel::OnTimer(UINT_PTR id) {
  if (id == AccountPanelKit::kEnterTimer) {
    KillTimer(id);
    m_Report.EnterPreAccount();
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_11_9_4_Panel::OnDestroy() {
  KillTimer(AccountPanelKit::kEnterTimer);
  // Without keep-account the next futures panel asks for the account again.
  if (!VeskConfig::CGlobalSetting::Instance().GetOTRKeepAccount()) AccountPanelKit::SetCurrentAccount(1, CString(), CString());
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

int CKorvix_11_9_4_Panel::OnInputCommand(CString* text) {
  m_Report.ClearData(1);
  if (text) m_Report.UserEnter(*text);
  return 1;
}

BOOL CKorvix_11_9_4_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && !m_Report.GetAccount().IsEmpty()) {
    m_Report.ClearData(1);
    return TRUE;
  }
  if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvix_11_9_4_Panel::SearchCurrency(int line) {
  m_nCurrencyLine = line;
  m_Report.SearchFinance(line);
  m_InfoBar.SetComboboxCurSelect(kCurrencyCombo, line);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
}

int CKorvix_11_9_4_Panel::OnPanelKey(int code) {
  switch (code) {
    case 16:
      if (!m_CurrencyNames.empty())
        SearchCurrency(m_nCurrencyLine + 1 < static_cast<int>(m_CurrencyNames.size()) ? m_nCurrencyLine + 1 : 0);
      return 1;
    case 24:
      m_Report.ReFresh();
      return 1;
    default:
      return 0;
  }
}

void CKorvix_11_9_4_Panel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_Menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvix_11_9_4_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  AccountPanelKit::AppendItems(*menu, {{"重新查詢", kFinanceCmdRefresh}, {nullptr, 0}, {STR_MENU_BACK, kFinanceCmdBack}});
}

BOOL CKorvix_11_9_4_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command == kFinanceCmdRefresh) m_Report.ReFresh();
  else if (command == kFinanceCmdBack) GoBackPanel();
  else return FALSE;
  return TRUE;
}

LRESULT CKorvix_11_9_4_Panel::OnAccountInfo(WPARAM, LPARAM) {
  m_InfoBar.ModifyStringText(kNameCell, m_Report.GetCustomerName(), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
  m_InfoBar.ModifyStringText(kAccountCell, m_Report.MakeAccountWithCheckCode(m_Report.GetAccount()),
                             static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
  return 1;
}

LRESULT CKorvix_11_9_4_Panel::OnMessageText(WPARAM text, LPARAM error) {
  const char* message = reinterpret_cast<const char*>(text);
  m_MessageBar.ModifyStringText(kMessageCell, message ? message : "", static_cast<COLORREF>(-1),
                                Palette(error != 0 ? 318 : 324), 0);
  if (m_MessageBar.GetSafeHwnd()) m_MessageBar.Invalidate();
  return 1;
}

CString CKorvix_11_9_4_Panel::CurrencyLine(const TradingType::SQCurrencyRet& entry) {
  CString line;
  if (entry.strTYPE == "1") line.Format("基本幣 - %s", entry.strNAME.GetString());
  else if (!entry.strCURRENCY.IsEmpty()) line.Format("%s - %s", entry.strCURRENCY.GetString(), entry.strNAME.GetString());
  else line.Format("明細幣 - %s", entry.strNAME.GetString());
  return line;
}

LRESULT CKorvix_11_9_4_Panel::OnCurrencies(WPARAM, LPARAM) {
  m_CurrencyResult = m_Report.GetCurrencyRet();
  m_CurrencyNames.clear();
  for (const TradingType::SQCurrencyRet& entry : m_CurrencyResult.vecRecords) m_CurrencyNames.push_back(CurrencyLine(entry));
  m_nCurrencyLine = 0;
  m_InfoBar.SetComboboxNameList(kCurrencyCombo, m_CurrencyNames, 0);
  m_InfoBar.SetComboboxCurSelect(kCurrencyCombo, 0);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
  return 1;
}

LRESULT CKorvix_11_9_4_Panel::OnCurrencyChosen(WPARAM combo, LPARAM line) {
  if (combo != kCurrencyCombo) return 0;
  m_nCurrencyLine = static_cast<int>(line);
  m_Report.SearchFinance(static_cast<int>(line));
  return 1;
}

LRESULT CKorvix_11_9_4_Panel::OnAccountSwitch(WPARAM market, LPARAM text) {
  const char* account = reinterpret_cast<const char*>(text);
  if (market != 1 || !account || !*account) return 1;
  AccountPanelKit::SetCurrentAccount(1, account, CString());
  m_Report.EnterPreAccount();
  return 1;
}

LRESULT CKorvix_11_9_4_Panel::OnOrderLogsChanged(WPARAM, LPARAM) {
  m_Report.ReFresh();
  return 1;
}
