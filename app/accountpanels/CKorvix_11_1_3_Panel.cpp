#include "CKorvix_11_1_3_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const char* const kOptionTitles[3] = {"《選擇權單式 委託回報》", "《選擇權單式 成交回報》", "《選擇權單式 合併回報》"};

// 11_4_2 on key 2, 11_1_5 on key 16.
const OrderReportPageRow kOptionReportRow{{CKorvix_11_1_3_Panel::kPanelId, "F11", 1, false,
    'F', 2, KorvixOTRProtocol::OTRKindFuturePassword},
                                          kOptionTitles,
                                          kFutureSortWords,
                                          FutureSortItems,
                                          132107,
                                          [] { return VeskConfig::CGlobalSetting::Instance().IsEnableOPTIONBALPage() != 0; },
                                          1,
                                          327947};

enum : UINT { kOptCmdWarning = 20211, kOptCmdExport = 20212, kOptCmdColours = 20213, kOptCmdName = 20214, kOptCmdBack = 20221 };

const AccountPanelShape kOptionShape{0, 30, WM_KORVIX_OTR_ENTRY_INPUT_MODE, false, true, true,
                                     kOptCmdName, kOptCmdWarning, kOptCmdExport, kOptCmdColours, kOptCmdBack};

// The older currency key is written in capitals here.
const SlotChoiceKeys kOptionKeys{"GROUP_IDX_3", "DATA_IDX_3", "DATASORT_1_3_IDX_%d", "SORTCURRENCY_1_3_IDX_%d", "SORT_IDX_3",
                                 "CURRENCY_IDX_3", 1, 1, 5, -1, INT_MIN};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_3_Panel, CKorvixCurrencyReportPage)

BEGIN_MESSAGE_MAP(CKorvix_11_1_3_Panel, CKorvixCurrencyReportPage)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CKorvix_11_1_3_Panel::CKorvix_11_1_3_Panel() : CKorvixCurrencyReportPage(kOptionShape, kOptionReportRow, kOptionKeys, 0) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, nullptr, m_Menu, &m_accountLine, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  m_accountKind = 3;
}

int CKorvix_11_1_3_Panel::OnCreate(LPCREATESTRUCT cs) {
  // No totals: the button bar takes the strip's place.
  if (!CreateReportAndBars(cs)) return -1;
  m_TitleBar.AddBtnDropDown(0, 3, FutureModeItems(), 1);
  m_TitleBar.AddBtnDropDown(0, 4, FutureSortItems(0), 1);
  m_TitleBar.AddBtnDropDown(m_nCurrencyIdx, 5, CurrencyDropDownItems(5), 1);
  AddKindButtons(m_ButtonBar, 0, 3);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns();
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_1_3_Panel::TakeKindWord(int group) {
  const CString word = FutureKindWord(group);
  if (m_bFirstGroupChange)
    m_subTitle = word;
  else
    UpdateFrameTitle(word, nullptr);
  m_bFirstGroupChange = false;
}

void CKorvix_11_1_3_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_TitleBar.Invalidate();
  m_Report.SetDataGroup(group);
  TakeKindWord(group);
}

int CKorvix_11_1_3_Panel::SelectGroup(int select, int group) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) group = 1;
  if (group < 0 || group > 2) return group;
  if (select != 0) {
    // The kind reaches the report with the SetALL of the display mode that follows.
    m_ButtonBar.SetBtnClick(group, -1);
    TakeKindWord(group);
  } else {
    ApplyChoice(group, group);
  }
  return group;
}

void CKorvix_11_1_3_Panel::ReportDataType(int mode) { m_Report.SetALL(m_nGroupIdx, mode, m_nSortIdx, m_nCurrencyIdx); }

void CKorvix_11_1_3_Panel::ReportSort(int sort) { m_Report.SetALL(m_nGroupIdx, m_nDataIdx, sort, m_nCurrencyIdx); }

void CKorvix_11_1_3_Panel::ReportCurrency(int currency) { m_Report.SetALL(m_nGroupIdx, m_nDataIdx, m_nSortIdx, currency); }
