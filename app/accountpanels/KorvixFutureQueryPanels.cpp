#include "KorvixFutureQueryPanels.h"

#include "PanelViewMessages.h"
#include "QueryPanelParts.h"
#include "VeskReportMessages.h"

namespace {

const int kOrderQuerySorts[3] = {5, -2, 2};
const char* const kOrderQuerySortTexts[3] = {"委託時間\t\t\t+/-", "委託書號\t\t\t+/-", "股名+類別\t\t\t+/-"};
const int kTradeQuerySorts[2] = {3, 2};
const char* const kTradeQuerySortTexts[2] = {"回報時間\t\t\t+/-", "委託書號\t\t\t+/-"};

// Alt+Z opens the stock sibling; the account line is trimmed (and the status bar redrawn) and
// the page indicator padded as asked.
CKorvixQueryPanel::Setup FutureQuery(PanelId id, const char* section, const char* title, int group, int initialSort,
                                     PanelId stockSibling, bool trimmedLine, bool paddedPages,
                                     const QueryPanelParts::TailCommands& tail, UINT save) {
  return {{id, section, 1, false, 'F', 4, KorvixOTRProtocol::OTRKindFuturePassword}, title, group, 0, initialSort, 1, 2,
          CKorvixFutureQueryPanel::kPositionPanel, 1, stockSibling, 0, trimmedLine, trimmedLine, paddedPages,
          tail, save};
}

// The info bar and report are laid out and the menu is built by the panel itself; no 'S'.
const AccountPanelShape kFutureQueryShape{0, 0, WM_KORVIX_OTR_QV_INPUT_MODE, true, false, false, 0, 0, 0, 0, 0,
                                          true, 0};

}  // namespace

using FQ = CKorvixFutureQueryPanel;
const FQ::Row CKORVIX_11_1_12_Panel::kRow{
    FutureQuery(786699, "F11_12_QV", "《期貨/選擇權委託成交》", 2, 0, 655627, true, true,
                {20214, 20215, 20213, 20211, 20212, 20209, 20210, 20217}, 20216),
    3, kOrderQuerySorts, kOrderQuerySortTexts, FQ::SortRead::kOrderTimeFirst, 655627, false,
    {20202, 20203, 20204, 20208}};
const FQ::Row CKORVIX_11_1_13_Panel::kRow{
    FutureQuery(852235, "F11_13_QV", "《期貨/選擇權成交回報》", 1, 1, 524555, false, false,
                {20213, 20214, 20212, 20210, 20211, 20208, 20209, 20216}, 20215),
    2, kTradeQuerySorts, kTradeQuerySortTexts, FQ::SortRead::kReportTimeFirst, 524555, true,
    {20202, 20203, 20204, 20207}};

IMPLEMENT_DYNAMIC(CKorvixFutureQueryPanel, CKorvixQueryPanel)
IMPLEMENT_DYNCREATE(CKORVIX_11_1_12_Panel, CKorvixFutureQueryPanel)
IMPLEMENT_DYNCREATE(CKORVIX_11_1_13_Panel, CKorvixFutureQueryPanel)

BEGIN_MESSAGE_MAP(CKorvixFutureQueryPanel, CKorvixQueryPanel)
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvixFutureQueryPanel::CKorvixFutureQueryPanel(const Row& row)
    : CKorvixQueryPanel(kFutureQueryShape, row.query), m_row(row) {
  BindParts(&m_ReportAccess, m_ScrollBar, nullptr, nullptr, nullptr, m_Menu, nullptr, m_kit);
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
  ResizeQueryParts(type, cx, cy, cy, m_Report, m_ScrollBar, true, !m_setup.paddedPages);
}

BOOL CKorvixFutureQueryPanel::OnEraseBkgnd(CDC*) {
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (!m_setup.paddedPages) RedrawStatusBar(kPartMessage);
  return TRUE;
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

int CKorvixFutureQueryPanel::OnPanelKey(int code) {
  switch (code) {
    case 14:
    case 15:
      ChooseSort(m_row.sortCount == 2 ? 1 - m_nSortIdx
                                      : (m_nSortIdx + (code == 14 ? 1 : m_row.sortCount - 1)) % m_row.sortCount);
      return 1;
    case 16:
      m_kit.OpenSibling(m_row.slashTarget, m_row.slashRetargets ? m_row.slashTarget : 0, -1, CString(), CString());
      return 1;
    default:
      return CKorvixQueryPanel::OnPanelKey(code);
  }
}

void CKorvixFutureQueryPanel::MenuHead(std::deque<AccountMenuItem>& items) {
  const Commands& c = m_row.commands;
  const int diff = m_Report.GetShowDiffPriceType();
  items.insert(items.end(), {{"即時價\t\t\tDel", c.realPrice, true, diff == 0},
                             {"漲跌價\t\t\tDel", c.change, true, diff != 0},
                             {nullptr, 0}});
  for (int i = 0; i < m_row.sortCount; ++i)
    items.push_back({m_row.sortTexts[i], c.sortFirst + static_cast<UINT>(i), true, m_nSortIdx == i});
  items.insert(items.end(), {{nullptr, 0}, {"切換市場別\t\t\t/", c.market}, {nullptr, 0}});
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
  } else {
    return RunQueryTail(command) ? TRUE : FALSE;
  }
  return TRUE;
}
