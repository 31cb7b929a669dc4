#include "KorvixFutureQueryPanels.h"

#include <deque>

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixOTRGridMessages.h"
#include "QueryPanelParts.h"
#include "VeskReportMessages.h"

namespace {

QueryPanelParts::TailCommands FutureQueryTail(const CKorvixFutureQueryPanel::Commands& c) {
  return {c.warning, c.exportFile, c.colours, c.prior, c.next, c.first, c.last, c.back};
}

const int kOrderQuerySorts[3] = {5, -2, 2};
const char* const kOrderQuerySortTexts[3] = {"委託時間\t\t\t+/-", "委託書號\t\t\t+/-", "股名+類別\t\t\t+/-"};
const int kTradeQuerySorts[2] = {3, 2};
const char* const kTradeQuerySortTexts[2] = {"回報時間\t\t\t+/-", "委託書號\t\t\t+/-"};

AccountPanelRow FutureQueryAccount(PanelId id, const char* section) { return {id, section, 1, false, 'F', 4, 24}; }

// The info bar and report are laid out and the menu is built by the panel itself; no 'S'.
const AccountPanelShape kFutureQueryShape{0, 0, WM_KORVIX_OTR_QV_INPUT_MODE, true, false, false, 0, 0, 0, 0, 0,
                                          true, 0};

}  // namespace

using FQ = CKorvixFutureQueryPanel;
const FQ::Row CKORVIX_11_1_12_Panel::kRow{FutureQueryAccount(786699, "F11_12_QV"),
                                          "《期貨/選擇權委託成交》",
                                          2,
                                          0,
                                          0,
                                          3,
                                          kOrderQuerySorts,
                                          kOrderQuerySortTexts,
                                          FQ::SortRead::kOrderTimeFirst,
                                          655627,
                                          false,
                                          true,
                                          true,
                                          {20202, 20203, 20204, 20208, 20214, 20215, 20213, 20211, 20212, 20209, 20210,
                                           20217, 20216}};
const FQ::Row CKORVIX_11_1_13_Panel::kRow{FutureQueryAccount(852235, "F11_13_QV"),
                                          "《期貨/選擇權成交回報》",
                                          1,
                                          0,
                                          1,
                                          2,
                                          kTradeQuerySorts,
                                          kTradeQuerySortTexts,
                                          FQ::SortRead::kReportTimeFirst,
                                          524555,
                                          true,
                                          false,
                                          false,
                                          {20202, 20203, 20204, 20207, 20213, 20214, 20212, 20210, 20211, 20208, 20209,
                                           20216, 20215}};

IMPLEMENT_DYNAMIC(CKorvixFutureQueryPanel, CKorvixAccountReportPanel)
IMPLEMENT_DYNCREATE(CKORVIX_11_1_12_Panel, CKorvixFutureQueryPanel)
IMPLEMENT_DYNCREATE(CKORVIX_11_1_13_Panel, CKorvixFutureQueryPanel)

BEGIN_MESSAGE_MAP(CKorvixFutureQueryPanel, CKorvixAccountReportPanel)
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnRowChosen)
END_MESSAGE_MAP()

CKorvixFutureQueryPanel::CKorvixFutureQueryPanel(const Row& row)
    : CKorvixAccountReportPanel(kFutureQueryShape),
      m_row(row),
      m_nSortIdx(row.initialSort),
      m_nDataIdx(row.dataKind),
      m_nGroupIdx(row.group),
      m_strTitle(row.title),
      m_kit(*this, m_inputBox, m_row.account) {
  BindParts(&m_ReportAccess, m_ScrollBar, nullptr, nullptr, nullptr, m_Menu, nullptr, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  m_accountKind = 2;
}

int CKorvixFutureQueryPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  QueryPanelParts::AddBarAndReport(m_layout, 100);
  m_Report.Create(CRect(0, 0, 0, 0), this, QueryPanelParts::kReportId);
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, QueryPanelParts::kInfoBarId);
  QueryPanelParts::DressInfoBar(m_InfoBar, "帳號:", 50, DT_RIGHT, m_strTitle, 220);
  m_ScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 4);
  m_Report.SetScrollBarVPointer(&m_ScrollBar);
  m_pListFont = m_lineFont.GetLevelFont(26);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  return 0;
}

void CKorvixFutureQueryPanel::OnSize(UINT type, int cx, int cy) {
  ResizeQueryParts(type, cx, cy, cy, m_Report, m_ScrollBar, true, !m_row.paddedPages);
}

BOOL CKorvixFutureQueryPanel::OnEraseBkgnd(CDC*) {
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (!m_row.paddedPages) RedrawStatusBar(kPartMessage);
  return TRUE;
}

void CKorvixFutureQueryPanel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  if (!m_Report.GetSafeHwnd()) {
    CKorvixBaseView::DrawStatusMessage(dc, cell);
    return;
  }
  CKorvixBaseView::DrawStatusMessage(dc, QueryPanelParts::DrawPageIndicator(dc, cell, m_Report.GetCurPage(),
                                                                            m_Report.GetTotalPage(), m_row.paddedPages));
}

void CKorvixFutureQueryPanel::LoadPanelState(CVeskSerializableMap*) {
  const int stored = m_kit.ReadRaw("SORT", 0);
  if (m_row.sortRead == SortRead::kOrderTimeFirst)
    m_nSortIdx = stored == -2 || stored == 1 ? 1 : stored == 3 || stored == 0 ? 0 : 2;
  else
    m_nSortIdx = stored == 0 || stored == 3 ? 0 : 1;
  const int diffPrice = m_kit.ReadRaw("DiffPriceType", 0);
  if (m_nGroupIdx <= 2) {
    m_Report.CreateColumns(m_nDataIdx, m_nGroupIdx);
    m_Report.SetALL(m_nGroupIdx, m_nDataIdx, SortMethod());
    if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  }
  m_Report.SetShowDiffPriceType(diffPrice);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvixFutureQueryPanel::SaveStateToHistory(CVeskSerializableMap*) { SaveUserSettings(); }

void CKorvixFutureQueryPanel::SaveUserSettings() {
  m_kit.Write("SORT", m_nSortIdx);
  m_kit.Write("DiffPriceType", m_Report.GetShowDiffPriceType());
}

int CKorvixFutureQueryPanel::SortMethod() const {
  return m_nSortIdx >= 0 && m_nSortIdx < m_row.sortCount ? m_row.sortMethods[m_nSortIdx] : m_row.sortMethods[0];
}

void CKorvixFutureQueryPanel::ChooseSort(int index) {
  if (index < 0 || index >= m_row.sortCount) return;
  m_nSortIdx = index;
  m_Report.SetSortMethod(SortMethod());
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

void CKorvixFutureQueryPanel::TogglePriceColumn() {
  m_Report.SetShowDiffPriceType(!m_Report.GetShowDiffPriceType());
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
}

AccountKeyStep CKorvixFutureQueryPanel::FilterOwnKey(MSG* msg) {
  if (msg->message != WM_SYSCHAR || (msg->wParam != 'Z' && msg->wParam != 'z')) return AccountKeyStep::kShared;
  m_kit.OpenSibling(m_row.slashTarget, 0, 0, m_Report.GetCurAcc(), m_Report.GetCurPwd());
  return AccountKeyStep::kConsumed;
}

int CKorvixFutureQueryPanel::OnPanelKey(int code) {
  switch (code) {
    case 2:
      VeskConfig::CGlobalSetting::Instance().SetLastOTRPanelID(m_row.account.panelId);
      m_kit.OpenSibling(kPositionPanel, 0, 1, m_Report.GetCurAcc(), m_Report.GetCurPwd());
      return 1;
    case 8:
      TogglePriceColumn();
      return 1;
    case 14:
    case 15:
      ChooseSort(m_row.sortCount == 2 ? 1 - m_nSortIdx
                                      : (m_nSortIdx + (code == 14 ? 1 : m_row.sortCount - 1)) % m_row.sortCount);
      return 1;
    case 16:
      m_kit.OpenSibling(m_row.slashTarget, m_row.slashRetargets ? m_row.slashTarget : 0, -1, CString(), CString());
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvixFutureQueryPanel::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_Menu.GetSafeHmenu()) return;
  const Commands& c = m_row.commands;
  const int diff = m_Report.GetShowDiffPriceType();
  std::deque<AccountMenuItem> items{{"即時價\t\t\tDel", c.realPrice, true, diff == 0},
                                    {"漲跌價\t\t\tDel", c.change, true, diff != 0},
                                    {nullptr, 0}};
  for (int i = 0; i < m_row.sortCount; ++i)
    items.push_back({m_row.sortTexts[i], c.sortFirst + static_cast<UINT>(i), true, m_nSortIdx == i});
  items.insert(items.end(), {{nullptr, 0}, {"切換市場別\t\t\t/", c.market}, {nullptr, 0}});
  QueryPanelParts::AppendMenuTail(items, FutureQueryTail(c));
  AccountPanelKit::AppendItems(*menu, items);
}

BOOL CKorvixFutureQueryPanel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  const Commands& c = m_row.commands;
  if (command == c.realPrice || command == c.change) {
    TogglePriceColumn();
  } else if (command >= c.sortFirst && command < c.sortFirst + static_cast<UINT>(m_row.sortCount)) {
    // With two sorts either item switches to the other one.
    if (m_row.sortCount == 2) OnPanelKey(14);
    else ChooseSort(static_cast<int>(command - c.sortFirst));
  } else if (command == c.market) {
    OpenPanel(m_row.slashTarget, true, nullptr);
  } else if (const int key = QueryPanelParts::PageKeyOf(command, FutureQueryTail(c))) {
    OnPanelKey(key);
  } else if (command == c.save) {
    SaveUserSettings();
  } else {
    return RunTailCommand(command, m_strTitle, {0, c.warning, c.exportFile, c.colours, c.back}) ? TRUE : FALSE;
  }
  return TRUE;
}

void CKorvixFutureQueryPanel::ShowAccountStatus(bool blank) {
  m_accountLine = QueryPanelParts::AccountLine(blank, m_Report.GetAccountWithCheckCode(), m_Report.GetEnterStatusMsg(),
                                               m_row.trimAccountLine);
  QueryPanelParts::ShowAccountLine(m_InfoBar, m_accountLine);
  if (m_row.trimAccountLine) RedrawStatusBar(kPartMessage);
}

LRESULT CKorvixFutureQueryPanel::OnRowChosen(WPARAM, LPARAM commodityId) {
  m_nCommodityID = static_cast<uint32_t>(commodityId);
  if (m_nCommodityID != 0xFFFFFFFFu) OpenPanel(AccountPanelTables::kChartPanel, true, nullptr);
  return 1;
}
