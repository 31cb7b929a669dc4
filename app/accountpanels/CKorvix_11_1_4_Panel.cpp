#include "CKorvix_11_1_4_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CUserSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"

namespace {

using namespace AccountPanelTables;

const char* const kFutureTitles[3] = {"《期貨委託回報》", "《期貨成交回報》", "《期貨合併回報》"};

// 11_4_1 on key 2, 11_1_6 on key 16.
const OrderReportPageRow kFutureReportRow{{CKorvix_11_1_4_Panel::kPanelId, "F11", 1, true,
    'F', 1, KorvixOTRProtocol::OTRKindFuturePassword},
                                          kFutureTitles,
                                          kFutureSortWords,
                                          FutureSortItems,
                                          66571,
                                          [] { return VeskConfig::CGlobalSetting::Instance().IsEnableFutureBALPage() != 0; },
                                          1,
                                          393483};

// Menu commands.
enum : UINT { kFutCmdWarning = 20211, kFutCmdExport = 20212, kFutCmdColours = 20213, kFutCmdName = 20215, kFutCmdBack = 20221 };

const AccountPanelShape kFutureShape{kTotalsStripHeight, 25, WM_KORVIX_OTR_ORDER_INPUT_MODE, true, true, true,
                                     kFutCmdName, kFutCmdWarning, kFutCmdExport, kFutCmdColours, kFutCmdBack};

const SlotChoiceKeys kFutureKeys{"GROUP_IDX_4", "DATA_IDX_4", "DATASORT_1_4_IDX_%d", "SORTCURRENCY_1_4_IDX_%d", "SORT_IDX_4",
                                 "Currency_IDX_4", 1, 1, 5, -1, INT_MIN};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_4_Panel, CKorvixCurrencyReportPage)

BEGIN_MESSAGE_MAP(CKorvix_11_1_4_Panel, CKorvixCurrencyReportPage)
  ON_WM_CREATE()
  ON_MESSAGE(WM_KORVIX_OTR_ORDER_TOTAL_INFO, OnTotals)
END_MESSAGE_MAP()

CKorvix_11_1_4_Panel::CKorvix_11_1_4_Panel() : CKorvixCurrencyReportPage(kFutureShape, kFutureReportRow, kFutureKeys, 1) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, &m_Display, m_Menu, &m_accountLine, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  m_accountKind = 2;
}

int CKorvix_11_1_4_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateReportAndBars(cs)) return -1;

  m_TitleBar.AddBtnDropDown(0, 3, AccountPanelTables::FutureModeItems(), 1);
  m_TitleBar.AddBtnDropDown(0, 4, AccountPanelTables::FutureSortItems(0), 1);
  m_TitleBar.AddBtnDropDown(m_nCurrencyIdx, 5, AccountPanelTables::CurrencyDropDownItems(5), 1);

  m_imageButtons = AccountPanelTables::AddKindButtons(m_ButtonBar, 0, 3);

  m_Display.SetFiledSize(2, 8, 1);
  AccountPanelTables::SetupFutureTaxStrip(m_Display, m_pListFont);

  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns();
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_1_4_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_TitleBar.Invalidate();
  m_Report.SetALL(group, m_nDataIdx, m_nSortIdx, m_nCurrencyIdx);
  UpdateFrameTitle(AccountPanelTables::FutureKindWord(group), nullptr);
}

int CKorvix_11_1_4_Panel::SelectGroup(int select, int group) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) group = 1;
  if (group < 0 || group > 2) return group;
  if (select != 0) {
    m_ButtonBar.SetBtnClick(group, -1);
    UpdateFrameTitle(AccountPanelTables::FutureKindWord(group), nullptr);
    m_Report.SetALL(group, m_nDataIdx, m_nSortIdx, m_nCurrencyIdx);
  } else {
    ApplyChoice(group, group);
  }
  return group;
}

LRESULT CKorvix_11_1_4_Panel::OnTotals(WPARAM, LPARAM) {
  if (m_nCurrencyIdx == 1 && m_Report.m_pList) {
    m_Display.SetString(1, 5, AccountPanelKit::Amount(static_cast<int64_t>(m_Report.m_pList->getTotalTax())));
    m_Display.SetString(1, 7, AccountPanelKit::Amount(static_cast<int64_t>(m_Report.m_pList->getTotalFee())));
  } else {
    m_Display.SetString(1, 5, CString());
    m_Display.SetString(1, 7, CString());
  }
  m_Display.SetString(1, 4, "交易稅:");
  m_Display.SetString(1, 6, "手續費:");
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
  return 0;
}

void CKorvix_11_1_4_Panel::ReportDataType(int mode) { m_Report.SetDataType(mode, m_nSortIdx, m_nCurrencyIdx); }

void CKorvix_11_1_4_Panel::ReportSort(int sort) { m_Report.SetSortMethod(sort, m_nCurrencyIdx); }

void CKorvix_11_1_4_Panel::ReportCurrency(int currency) { m_Report.SetCurrentyType(currency); }
