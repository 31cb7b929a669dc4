#include "CKorvixPositionPanels.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "AccountReportPanel.h"
#include "AccountReportSteps.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelContextMenu.h"
#include "PositionPanelRing.h"
#include "VeskDisplayTexts.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const PositionPanelRow kFuturePositionRow{
    {CKorvix_11_4_1_Panel::kPanelId, "F11", 1, false, 'F', 1, KorvixOTRProtocol::OTRKindFuturePassword},
    "《期貨未平倉資料》", 2, 2, {"商品種類", "結算日期", nullptr},
    "DATA_IDX_110401", "DATASORT_4_1_IDX_%d", "SORTCURRENCY_4_1_IDX_%d", "SORT_IDX_110401", "CURRENCY_IDX_110401",
    262411 /* 11_1_4 */, false, true, true, true, "顯示方式　　", 0, 20207, 20208, 20213};

const PositionPanelRow kOptionPositionRow{
    {CKorvix_11_4_2_Panel::kPanelId, "F11", 1, false, 'F', 1, KorvixOTRProtocol::OTRKindFuturePassword},
    "《選擇權單式未平倉資料》", 3, 3, {"商品種類", "履約價", "結算日期"},
    "DATA_IDX_110402", "DATASORT_4_2_IDX_%d", "SORTCURRENCY_4_2_IDX_%d", "SORT_IDX_110402", "CURRENCY_IDX_110402",
    196875 /* 11_1_3 */, true, false, false, false, "顯示方式", 20207, 20208, 20209, 20214};

enum : UINT { kPosCmdKindFirst = 20201, kPosCmdSortFirst = 20203 };

// The shared keys of the position pages ('S' is the row's own); the wheel leaves the status bar.
const AccountPanelShape kPositionKeys{0, 0, 0, false, false, false, 0, 0, 0, 0, 0, true, 0};

const char* const* const kPositionKinds = KorvixPanelTables::kReportDay.texts;
const char* const* const kPositionCurrencies = KorvixPanelTables::kCurrency.texts;


}  // namespace

IMPLEMENT_DYNAMIC(CKorvixPositionPanel, CKorvixFutureDeposePanel)

BEGIN_MESSAGE_MAP(CKorvixPositionPanel, CKorvixFutureDeposePanel)
  ON_KORVIX_POSITION_PAGE_MESSAGES()
END_MESSAGE_MAP()

CKorvixPositionPanel::CKorvixPositionPanel(const PositionPanelRow& row, CKorvixOTRPositionsReport& report)
    : m_row(row), m_report(report), m_strTitle(row.title), m_kit(*this, m_inputBox, row.account) {
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  m_accountKind = row.orderKind;
}

int CKorvixPositionPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixFutureDeposePanel::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  AddBarBodyBand(m_layout, kTitleBarId, kReportId, 26);
  m_titleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId);
  m_report.Create(CRect(0, 0, 0, 0), this, kReportId);
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-6));
  m_report.SetScrollBarVPointer(&m_scrollBar);
  m_titleBar.AddBtnDropDown(0, 0, DropDownItems(kPositionKinds, 2), 1);
  m_titleBar.AddBtnDropDown(0, 1, DropDownItems(m_row.sortTexts, m_row.sorts), 1);
  m_titleBar.AddBtnDropDown(0, 2, DropDownItems(kPositionCurrencies, 5), 1);
  m_report.SetListFont(m_pListFont);
  m_report.SetLockedColWidth(1);
  m_report.ShowGridLine(0);
  if (auto* fb = dynamic_cast<CKorvixOTRFBReport*>(&m_report)) fb->CreateColumns();
  else if (auto* ob = dynamic_cast<CKorvixOTROBReport*>(&m_report)) ob->CreateColumns();
  m_accountLine = AccountPanelKit::AccountLine("", "", "");
  m_titleBar.SetShowRightEndText(m_accountLine, 0xFFFFFFFFu);
  return 0;
}

void CKorvixPositionPanel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  m_layout.designWidth = cx;
  m_layout.designHeight = cy;
  const CPoint tl[2] = {{0, 0}, {0, 30}};
  const CPoint br[2] = {{cx, 30}, {cx, cy}};
  for (int i = 0; i < 2; ++i) m_layout.SetItemRect(kTitleBarId + i, &tl[i], &br[i]);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  PlaceAndRepaintReport(m_report, m_scrollBar, ItemRect(m_layout, kReportId));
  RedrawStatusBar(kPartMessage);
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  UpdateWindow();
}

BOOL CKorvixPositionPanel::OnEraseBkgnd(CDC*) {
  const UINT flags = RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE;
  if (m_report.GetSafeHwnd()) m_report.RedrawWindow(nullptr, nullptr, flags);
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.RedrawWindow(nullptr, nullptr, flags);
  return TRUE;
}

void CKorvixPositionPanel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  if (!m_report.GetSafeHwnd()) {
    CKorvixBaseView::DrawStatusMessage(dc, cell);
    return;
  }
  CKorvixBaseView::DrawStatusMessage(dc, DrawPageIndicator(dc, cell, m_report.GetCurPage(), m_report.GetTotalPage()));
}

void CKorvixPositionPanel::GetCommodityIdList(std::vector<uint32_t>& ids) {
  ids.clear();
  if (m_row.listsCommodities) m_report.GetCommodityIDList(ids);
}

void CKorvixPositionPanel::SavePanelState(CVeskSerializableMap* map) {
  if (m_row.handsCommodity) CKorvixFutureDeposePanel::SavePanelState(map);
}

void CKorvixPositionPanel::LoadPanelState(CVeskSerializableMap* map) {
  CKorvixFutureDeposePanel::LoadPanelState(map);
  const int sorts = m_row.sorts;
  // Values outside their tables read as the key's default, so that no table is indexed outside it.
  m_nDataIdx = m_kit.ReadChoice(m_row.kindKey, 1, 2);
  CString key;
  key.Format(m_row.sortKey, 1);
  const bool sortStored = m_kit.Stored(key);
  key.Format(m_row.currencyKey, 1);
  const bool currencyStored = m_kit.Stored(key);
  m_SortByData = m_kit.ReadSlots(m_row.sortKey, 2, 0, sorts);
  m_CurrencyBySlot = m_kit.ReadSlots(m_row.currencyKey, 2 * sorts, 1, 5);
  if (!sortStored) {
    m_nSortIdx = m_kit.ReadChoice(m_row.oldSortKey, 0, sorts);
    m_SortByData[static_cast<size_t>(m_nDataIdx)] = m_nSortIdx;
  } else {
    m_nSortIdx = m_SortByData[static_cast<size_t>(m_nDataIdx)];
  }
  if (!currencyStored) {
    m_nCurrencyIdx = m_kit.ReadChoice(m_row.oldCurrencyKey, 1, 5);
    m_CurrencyBySlot[static_cast<size_t>(m_nSortIdx + m_nDataIdx * sorts)] = m_nCurrencyIdx;
  }
  ApplyChoice(0, m_nDataIdx);
  m_titleBar.SetShowText(m_strTitle, 0);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvixPositionPanel::SaveUserSettings() {
  m_kit.Write(m_row.kindKey, m_nDataIdx);
  m_kit.WriteSlots(m_row.sortKey, m_SortByData);
  m_kit.WriteSlots(m_row.currencyKey, m_CurrencyBySlot);
}

void CKorvixPositionPanel::OnDestroy() {
  if (!m_SortByData.empty()) SaveUserSettings();
  KillTimer(AccountPanelKit::kEnterTimer);
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (m_report.GetSafeHwnd()) m_report.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

void CKorvixPositionPanel::OnTimer(UINT_PTR id) {
  if (id == AccountPanelKit::kEnterTimer) {
    KillTimer(id);
    m_report.EnterPreAccount();
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvixPositionPanel::ShowDropDown(int button, int id) {
  const int index = m_titleBar.GetDropDownItemIndexByID(button, id);
  if (index >= 0) m_titleBar.SetBtnDropDownIndex(button, index);
}

void CKorvixPositionPanel::ApplyChoice(int kind, int value) {
  const int sorts = m_row.sorts;
  switch (kind) {
    case 0:
      // A kind or sort outside its table is taken as the first, so no remembered table is read outside it.
      if (value < 0 || value > 1) value = 0;
      m_nSortIdx = m_SortByData.size() == 2 ? m_SortByData[static_cast<size_t>(value)] : 0;
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, m_nSortIdx + value * sorts, 1);
      SetDataKind(value);
      ShowDropDown(0, value);
      break;
    case 1:
      if (value < 0 || value >= sorts) value = 0;
      if (m_SortByData.size() == 2) m_SortByData[static_cast<size_t>(m_nDataIdx)] = value;
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, value + m_nDataIdx * sorts, 1);
      m_nSortIdx = value;
      m_report.SetSortMethod(value, m_nCurrencyIdx);
      break;
    case 2:
      value = AccountSlotChoices::Keep(m_CurrencyBySlot, m_nSortIdx + m_nDataIdx * sorts, value, 4, 0);
      m_nCurrencyIdx = value;
      ApplyReportCurrency(value);
      ShowDropDown(2, value);
      return;
    default:
      return;
  }
  ShowDropDown(1, m_nSortIdx);
  ShowDropDown(2, m_nCurrencyIdx);
}

void CKorvixPositionPanel::SetDataKind(int kind) {
  if (kind < 0 || kind > 1) return;
  m_realTimeLook = kind == 1;
  SetTitleBarScheme(kind == 1 ? 1 : 0);
  if (m_titleBar.GetSafeHwnd()) m_titleBar.Invalidate();
  m_nDataIdx = kind;
  m_report.SetDataType(kind, m_nSortIdx, m_nCurrencyIdx);
}

int CKorvixPositionPanel::OnInputCommand(CString* text) {
  if (text) m_report.UserEnter(*text);
  return 1;
}

BOOL CKorvixPositionPanel::PreTranslateMessage(MSG* msg) {
  if (m_row.nameKey && msg->message == WM_CHAR && (msg->wParam == 'S' || msg->wParam == 's')) {
    ToggleName();
    return TRUE;
  }
  AccountReportOf<CKorvixOTRPositionsReport> report(m_report);
  if (AccountReportSteps::FilterKey(*this, &report, m_scrollBar, kPositionKeys, msg)) return TRUE;
  return CKorvixFutureDeposePanel::PreTranslateMessage(msg);
}

void CKorvixPositionPanel::Repaint() {
  if (!m_row.repaintOnMove) return;
  m_scrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

int CKorvixPositionPanel::OnPanelKey(int code) {
  int kind = 0, value = 0;
  if (ChoiceOfKey(code, m_row.sorts, kind, value)) {
    ApplyChoice(kind, value);
    return 1;
  }
  switch (code) {
    case 2:
      m_kit.OpenSiblingWith(m_report, m_row.spaceTarget, m_row.spaceTarget, 1);
      return 1;
    case 3:
    case 4:
    case 5:
    case 6:
      MovePageAndBar(m_report, m_scrollBar, code);
      Repaint();
      return 1;
    case 16:
      PositionPanelRing::OpenNext(m_kit, GetPanelId());
      return 1;
    default:
      if (!MoveRowKey(m_report, code)) return 0;
      Repaint();
      return 1;
  }
}

void CKorvixPositionPanel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_Menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvixPositionPanel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  std::deque<AccountMenuItem> kinds, sorts, currencies;
  for (int i = 0; i < 2; ++i) kinds.push_back({kPositionKinds[i], kPosCmdKindFirst + static_cast<UINT>(i), true, m_nDataIdx == i});
  for (int i = 0; i < m_row.sorts; ++i)
    sorts.push_back({m_row.sortTexts[i], kPosCmdSortFirst + static_cast<UINT>(i), true, m_nSortIdx == i});
  for (int i = 0; i < 5; ++i)
    currencies.push_back({kPositionCurrencies[i], m_row.cmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, m_row.modeMenuTitle, kinds);
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AccountPanelKit::AppendItems(*menu, {{"顯示股名\t\tShift+S", m_row.cmdName, m_row.nameKey, NameShown()},
                                       {nullptr, 0},
                                       {"匯出至檔案", m_row.cmdExport},
                                       {nullptr, 0},
                                       {STR_MENU_BACK, m_row.cmdBack}});
}

BOOL CKorvixPositionPanel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kPosCmdKindFirst && command < kPosCmdKindFirst + 2) {
    ApplyChoice(0, static_cast<int>(command - kPosCmdKindFirst));
  } else if (command >= kPosCmdSortFirst && command < kPosCmdSortFirst + static_cast<UINT>(m_row.sorts)) {
    ApplyChoice(1, static_cast<int>(command - kPosCmdSortFirst));
  } else if (command >= m_row.cmdCurrencyFirst && command < m_row.cmdCurrencyFirst + 5) {
    ApplyChoice(2, static_cast<int>(command - m_row.cmdCurrencyFirst));
  } else if (m_row.nameKey && command == m_row.cmdName) {
    ToggleName();
  } else if (command == m_row.cmdExport) {
    m_report.ExportToExcel(AccountPanelKit::ExportName(m_report.GetCustomerName(), m_report.GetAccount()), m_strTitle);
  } else if (command == m_row.cmdBack) {
    GoBackPanel();
  } else {
    return FALSE;
  }
  return TRUE;
}

void CKorvixPositionPanel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  AccountReportOf<CKorvixOTRPositionsReport> report(m_report);
  AccountReportSteps::Scroll(*this, m_kit, report, m_scrollBar, code, pos);
}

LRESULT CKorvixPositionPanel::OnReportScrolled(WPARAM, LPARAM) {
  Invalidate();
  return 1;
}

LRESULT CKorvixPositionPanel::OnAccountStatus(WPARAM blank, LPARAM) {
  AccountReportOf<CKorvixOTRPositionsReport> report(m_report);
  AccountReportSteps::ShowAccountLine(report, m_titleBar, m_accountLine, blank != 0);
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvixPositionPanel::OnPasswordEcho(WPARAM on, LPARAM) {
  m_kit.SetPasswordEcho(on);
  return 1;
}

LRESULT CKorvixPositionPanel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  ApplyChoice(static_cast<int>(button), static_cast<int>(item));
  return 1;
}

LRESULT CKorvixPositionPanel::OnAccountSwitch(WPARAM market, LPARAM text) {
  if (m_kit.TakeAccountSwitch(market, reinterpret_cast<const char*>(text))) m_report.EnterPreAccount();
  return 1;
}

IMPLEMENT_DYNCREATE(CKorvix_11_4_1_Panel, CKorvixPositionPanel)
BEGIN_MESSAGE_MAP(CKorvix_11_4_1_Panel, CKorvixPositionPanel)
END_MESSAGE_MAP()

CKorvix_11_4_1_Panel::CKorvix_11_4_1_Panel() : CKorvixPositionPanel(kFuturePositionRow, m_Report) {}

IMPLEMENT_DYNCREATE(CKorvix_11_4_2_Panel, CKorvixPositionPanel)
BEGIN_MESSAGE_MAP(CKorvix_11_4_2_Panel, CKorvixPositionPanel)
END_MESSAGE_MAP()

CKorvix_11_4_2_Panel::CKorvix_11_4_2_Panel() : CKorvixPositionPanel(kOptionPositionRow, m_Report) {}
