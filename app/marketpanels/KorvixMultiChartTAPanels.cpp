#include "KorvixMultiChartTAPanels.h"

#include <algorithm>
#include <deque>

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CKorvixTAToolBar.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "PanelViewMessages.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "MarketReloadAfterClear.h"
#include "MultiChartTASettings.h"
#include "PanelContextMenu.h"
#include "TAArrangementLayout.h"
#include "TypedInputHelpers.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kMultiChartNoCommodity = 0xFFFFFFFFu;
constexpr COLORREF kMultiChartTitleFrom = 0x5B5B00, kMultiChartTitleTo = 0x808000;

COLORREF MultiChartPalette(int index) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : 0;
}

bool MultiChartCtrlHeld() { return ::GetKeyState(VK_LCONTROL) < 0 || ::GetKeyState(VK_CONTROL) < 0; }

const CVeskCommodity* MultiChartCommodity(UINT id) {
  return id == kMultiChartNoCommodity ? nullptr : VeskDataLib::QueryCommodity(id);
}

std::deque<UINT> MultiChartLastViewed() {
  std::vector<unsigned> last;
  VeskConfig::CGlobalSetting::Instance().GetLastCommodityIDList(last);
  return std::deque<UINT>(last.begin(), last.end());
}

// The context menu's commands that act on every window.
enum : UINT {
  kMenuZoomIn = 20063, kMenuZoomOut = 20064, kMenuKBarFill = 20055, kMenuKAvgHide = 20056, kMenuKClose = 20057,
  kMenuPrevious = 20059, kMenuNext = 20060, kMenuQueryLine = 20061, kMenuRecovery = 20065,
  kMenuFirstPeriod = 20102, kMenuLastPeriod = 20111, kMenuGoBack = 21049
};

}  // namespace

// ---- what both panels share ----

IMPLEMENT_DYNAMIC(CKorvixMultiChartTAPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixMultiChartTAPanel, CKorvixAutoLayoutBaseView)
  ON_COMMAND_EX_RANGE(CKorvixMultiChartTAPanel::kFirstMenuCommand, CKorvixMultiChartTAPanel::kLastMenuCommand,
                      OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnArrangementPicked)
  ON_MESSAGE(WM_KORVIX_TA_PERIODS_CLICK, OnWindowClick)
  ON_MESSAGE(WM_KORVIX_TA_STOCKS_CLICK, OnWindowClick)
  ON_WM_INITMENU()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixMultiChartTAPanel::CKorvixMultiChartTAPanel() { m_isTAPanel = true; }

CKorvixMultiChartTAPanel::~CKorvixMultiChartTAPanel() {
  if (m_popupMenu.GetSafeHmenu()) m_popupMenu.DestroyMenu();
}

CKorvixTAMainWnd* CKorvixMultiChartTAPanel::GetChart(int index) const {
  CKorvixTAChartCell* cell = GetCell(index);
  return cell ? cell->GetTaMainWnd() : nullptr;
}

int CKorvixMultiChartTAPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixAutoLayoutBaseView::OnCreate(cs) == -1) return -1;
  m_layout.designWidth = 100;
  m_layout.designHeight = 100;
  m_layout.AddItem(kInfoBarId, CPoint(0, 0), CPoint(0, 0));
  return m_infoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kInfoBarId) ? 0 : -1;
}

void CKorvixMultiChartTAPanel::AddArrangementAndTitle(int comboWidth, const char* title) {
  m_infoBar.AddDrawCombobox(m_arrangement, kArrangementCombo, {"二圖上下", "二圖左右", "四分割圖"}, comboWidth,
                            CKorvixInfoBarEx::eAlignRight, 1, static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AddDrawText(kTitleText, 125, title, MultiChartPalette(306), 1, CKorvixInfoBarEx::eAlignLeft,
                        CKorvixInfoBarEx::eTextBkSolid, MultiChartPalette(177));
  // Seven full-width characters and two blanks are wider than 125 pixels in the product font.
  m_infoBar.ModifyObjectWidth(kTitleText, std::max(125, m_infoBar.GetStringCtrlWidth(kTitleText)), 1);
  m_infoBar.ModifyStringBKGradientColor(kTitleText, kMultiChartTitleFrom, kMultiChartTitleTo, 0);
}

bool CKorvixMultiChartTAPanel::CreateCells(const std::vector<CKorvixTAChartCell*>& cells) {
  m_cells = cells;
  UINT id = kFirstCellId;
  for (CKorvixTAChartCell* cell : m_cells) {
    m_layout.AddItem(static_cast<int>(id), CPoint(0, 0), CPoint(0, 0));
    if (!cell->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id++)) return false;
    cell->SetCommodityID(kMultiChartNoCommodity);
  }
  const std::deque<UINT> last = MultiChartLastViewed();
  for (CKorvixTAChartCell* cell : m_cells) cell->SetPageUDCommodityList(last);
  return true;
}

void CKorvixMultiChartTAPanel::OnDestroy() {
  if (m_popupMenu.GetSafeHmenu()) m_popupMenu.DestroyMenu();
  CKorvixAutoLayoutBaseView::OnDestroy();
}

void CKorvixMultiChartTAPanel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w != 0 && h != 0) {
    m_layout.designWidth = w;
    m_layout.designHeight = h;
    const CPoint barTopLeft(0, 0), barBottomRight(w, TAArrangementLayout::kInfoBarHeight);
    m_layout.SetItemRect(static_cast<int>(kInfoBarId), &barTopLeft, &barBottomRight);
    if (ChartsBottom(h) != h) {
      const CPoint top(0, ChartsBottom(h)), bottom(w, h);
      m_layout.SetItemRect(static_cast<int>(kSharedScrollBarId), &top, &bottom);
    }
    CRect windows[TAArrangementLayout::kWindowCount];
    if (TAArrangementLayout::Place(m_arrangement, w, h, ChartsBottom(h), windows)) {
      for (int i = 0; i < GetCellCount() && i < TAArrangementLayout::kWindowCount; ++i) {
        const CPoint topLeft = windows[i].TopLeft(), bottomRight = windows[i].BottomRight();
        m_layout.SetItemRect(static_cast<int>(kFirstCellId) + i, &topLeft, &bottomRight);
      }
    }
    m_layout.Apply();
  }
  CKorvixBaseView::OnSize(type, cx, cy);
}

void CKorvixMultiChartTAPanel::ApplyArrangement(int arrangement) {
  m_arrangement = arrangement;
  if (arrangement < 0 || arrangement >= TAArrangementLayout::kArrangementCount) return;
  const int panes = TAArrangementLayout::AssignedIndicatorCount(arrangement);
  for (CKorvixTAChartCell* cell : m_cells) cell->SetAssignedIndicatorCount(panes);
  AfterIndicatorPanes();
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CKorvixMultiChartTAPanel::OnArrangementPicked(WPARAM object, LPARAM index) {
  if (static_cast<int>(object) == kArrangementCombo && index >= 0 && index < TAArrangementLayout::kArrangementCount)
    ApplyArrangement(static_cast<int>(index));
  return 1;
}

void CKorvixMultiChartTAPanel::SetFocusWindow(int index) {
  m_focused = index;
  if (!GetCell(index)) return;
  for (int i = 0; i < GetCellCount(); ++i) {
    m_cells[static_cast<size_t>(i)]->SetFocusWnd(i == index ? 1 : 0);
    if (i != index && UnfocusedHideQueryLine()) GetChart(i)->SetShowQueryLine(0);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

LRESULT CKorvixMultiChartTAPanel::OnWindowClick(WPARAM id, LPARAM) {
  const int index = static_cast<int>(id) - static_cast<int>(kFirstCellId);
  if (!GetCell(index)) return 0;
  SetFocusWindow(index);
  return 1;
}

void CKorvixMultiChartTAPanel::ForEachChart(void (CKorvixTAMainWnd::*action)()) {
  for (int i = 0; i < GetCellCount(); ++i) (GetChart(i)->*action)();
}

void CKorvixMultiChartTAPanel::ForEachCellKey(int code) {
  for (CKorvixTAChartCell* cell : m_cells) cell->CheckSingleKeyPress(static_cast<unsigned>(code));
}

void CKorvixMultiChartTAPanel::ToggleKBarFill() { ForEachChart(&CKorvixTAMainWnd::ToSetKBarStyle); }

void CKorvixMultiChartTAPanel::SwitchButton(int button, LPARAM lParam) {
  switch (button) {
    case 1:
      if (CKorvixTAMainWnd* chart = GetChart(m_focused)) {
        chart->DoToolBtnClick(1, lParam);
        if (const CVeskCommodity* picked = MultiChartCommodity(chart->GetRegisterCommodity()))
          ChangeCommodityByText(picked->GetSymbol());
      }
      break;
    case 2:
    case 3: {
      int& state = button == 2 ? m_recoverySwitch : m_halfLogSwitch;
      state = !state;
      if (m_switchToolBar) m_switchToolBar->SetToolBtnIsClicked(button, state);
      for (int i = 0; i < GetCellCount(); ++i) GetChart(i)->DoToolBtnClick(button, lParam);
      break;
    }
    case 4:
      OnPanelKey(14);
      break;
    case 5:
      OnPanelKey(15);
      break;
    default:
      break;
  }
}

int CKorvixMultiChartTAPanel::OnInputCommand(CString* text) {
  if (!text) return 0;
  const UINT id = VeskDataLib::QueryCommodityIDByAny(NormalizeMarketSymbol(*text));
  if (const CVeskCommodity* commodity = MultiChartCommodity(id)) {
    ChangeCommodityByText(commodity->GetSymbol());
    return 1;
  }
  // The frame's page codes, then the common meanings.
  return CKorvixBaseView::OnInputCommand(text);
}

int CKorvixMultiChartTAPanel::OnPanelKey(int code) {
  switch (code) {
    case 8:
      if (MultiChartCtrlHeld()) ForEachChart(&CKorvixTAMainWnd::SetFindPriceLine);
      return 0;
    case 14:
    case 15:
      ForEachCellKey(code);
      return 0;
    case 21:
      ForEachChart(&CKorvixTAMainWnd::ToSetKAvgHide);
      return 0;
    case 26:
      for (int i = 0; i < GetCellCount(); ++i) GetChart(i)->SetRecoveryDividend(1, 0);
      return 0;
    case 7:
    case 16:
    case 18:
    case 23:
      return 0;
    default:
      ForEachCellKey(code);
      return 0;
  }
}

BOOL CKorvixMultiChartTAPanel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_SYSCHAR && (msg->wParam == 'K' || msg->wParam == 'k')) {
    if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
    ToggleKBarFill();
  } else if (msg->message == WM_RBUTTONDOWN) {
    TrackContextMenuAtCursor(m_popupMenu, this);
  }
  return CKorvixAutoLayoutBaseView::PreTranslateMessage(msg);
}

void CKorvixMultiChartTAPanel::OnInitMenu(CMenu* menu) {
  CKorvixAutoLayoutBaseView::OnInitMenu(menu);
  if (CKorvixTAMainWnd* chart = GetChart(m_focused); chart && menu) chart->InitMenu(menu, static_cast<int>(kMenuBase));
}

BOOL CKorvixMultiChartTAPanel::OnMenuCommand(UINT command) {
  if (m_popupMenu.GetSafeHmenu()) m_popupMenu.DestroyMenu();
  if (!GetCell(m_focused)) return TRUE;
  if (command >= kMenuFirstPeriod && command <= kMenuLastPeriod) {
    ChoosePeriodFromMenu(static_cast<int>(command - kMenuFirstPeriod));
    return TRUE;
  }
  switch (command) {
    case kMenuZoomIn:
    case kMenuZoomOut:
      ForEachCellKey(command == kMenuZoomIn ? 14 : 15);
      AfterZoomCommand();
      break;
    case kMenuKBarFill:
      ToggleKBarFill();
      break;
    case kMenuKAvgHide:
      ForEachChart(&CKorvixTAMainWnd::ToSetKAvgHide);
      break;
    case kMenuKClose:
      ForEachChart(&CKorvixTAMainWnd::ToSetKCloseShow);
      break;
    case kMenuPrevious:
      OnPanelKey(11);
      break;
    case kMenuNext:
      OnPanelKey(13);
      break;
    case kMenuQueryLine:
      ForEachChart(&CKorvixTAMainWnd::SetFindPriceLine);
      break;
    case kMenuRecovery:
      OnPanelKey(26);
      break;
    case kMenuGoBack:
      GoBackPanel();
      break;
    default:
      break;
  }
  return TRUE;
}

// ---- 7_4_2: one commodity in four periods ----

IMPLEMENT_DYNCREATE(CKorvix_7_TA_2_Panel, CKorvixMultiChartTAPanel)

BEGIN_MESSAGE_MAP(CKorvix_7_TA_2_Panel, CKorvixMultiChartTAPanel)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_KORVIX_TA_PERIODS_COMBO, OnPeriodPicked)
  ON_MESSAGE(WM_KORVIX_TA_LOCK_TICKNUM, OnLockTickNum)
  ON_MESSAGE(WM_KORVIX_TA_TICKNUM_CHANGE, OnPageCount)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnToolButton)
  ON_MESSAGE(WM_KORVIX_REGET_MARKET, OnRegetMarket)
END_MESSAGE_MAP()

int CKorvix_7_TA_2_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixMultiChartTAPanel::OnCreate(cs) == -1) return -1;
  AddArrangementAndTitle(95, "《 多週期分析 》");
  m_infoBar.AddPriceDisplay(kPriceDisplay, 500, CKorvixInfoBarEx::eAlignCenter);
  m_infoBar.SetPriceMode(2);
  m_infoBar.AddTAToolBar(kSwitchToolBar, 152, CKorvixInfoBarEx::eAlignRight, CKorvixTAToolBar::eToolViews);
  m_switchToolBar = m_infoBar.GetTAToolBar(kSwitchToolBar);
  if (m_switchToolBar) m_switchToolBar->SetNotifyWnd(GetSafeHwnd());
  std::vector<CKorvixTAChartCell*> cells;
  for (int i = 0; i < TAArrangementLayout::kWindowCount; ++i) {
    m_periodCells.push_back(std::make_unique<CKorvixTAPeriods>());
    cells.push_back(m_periodCells.back().get());
  }
  if (!CreateCells(cells)) return -1;
  for (auto& cell : m_periodCells) cell->SetTickNumLocked(m_tickNumLocked);
  if (m_arrangement >= 0 && m_arrangement < TAArrangementLayout::kArrangementCount) ApplyArrangement(m_arrangement);
  SetFocusWindow(m_focused);
  SetTimer(kFirstShowTimer, 1, nullptr);
  return 0;
}

void CKorvix_7_TA_2_Panel::OnDestroy() {
  SaveSettings();
  delete m_fadeMessage;
  m_fadeMessage = nullptr;
  KillTimer(kFirstShowTimer);
  CKorvixMultiChartTAPanel::OnDestroy();
}

void CKorvix_7_TA_2_Panel::OnTimer(UINT_PTR id) {
  if (id == kFirstShowTimer) {
    ChangeCommodityByText(m_symbol);
    KillTimer(kFirstShowTimer);
  }
  CKorvixBaseView::OnTimer(id);
}

int CKorvix_7_TA_2_Panel::SetTACommodity(UINT id) {
  const size_t n = std::min(m_periodCells.size(), m_periodCodes.size());
  for (size_t i = 0; i < n; ++i) {
    m_periodCells[i]->SetCommodityID(id);
    m_periodCells[i]->ChangeTAPeriod(static_cast<unsigned>(m_periodCodes[i]));
  }
  if (!MultiChartCommodity(id)) return 0;
  m_infoBar.SetPriceDisplayCommodityId(id);
  return 1;
}

void CKorvix_7_TA_2_Panel::ChangeCommodityByText(const CString& text) {
  const UINT id = VeskDataLib::QueryCommodityIDByAny(text);
  if (id == kMultiChartNoCommodity) return;
  m_symbol = text;
  SetTACommodity(id);
}

void CKorvix_7_TA_2_Panel::ChooseWindowPeriod(int index, int period) {
  if (!GetCell(index) || period < 0 || period > 9) return;
  std::vector<int> shown;
  for (auto& cell : m_periodCells) shown.push_back(cell->GetCurPeriod());
  MultiChartTASettings::StorePeriodCode(m_periodCodes, static_cast<size_t>(index), period, shown);
  CKorvixTAPeriods& cell = *m_periodCells[static_cast<size_t>(index)];
  // A window that had no code had no commodity either; with its code now it shows the panel's.
  const UINT id = VeskDataLib::QueryCommodityIDByAny(m_symbol);
  if (cell.GetTaMainWnd()->GetRegisterCommodity() == kMultiChartNoCommodity && MultiChartCommodity(id))
    cell.SetCommodityID(id);
  cell.ChangeTAPeriod(static_cast<unsigned>(MultiChartTASettings::PeriodCode(period)));
  cell.ChangePeroidComboSel(cell.GetCurPeriod());
}

LRESULT CKorvix_7_TA_2_Panel::OnPeriodPicked(WPARAM id, LPARAM) {
  const int index = static_cast<int>(id) - static_cast<int>(kFirstCellId);
  if (!GetCell(index)) return 0;
  int picked = -1;
  m_periodCells[static_cast<size_t>(index)]->GetPeriodList().GetCurSelect(picked);
  ChooseWindowPeriod(index, picked);
  return 1;
}

void CKorvix_7_TA_2_Panel::ChoosePeriodFromMenu(int period) { ChooseWindowPeriod(m_focused, period); }

LRESULT CKorvix_7_TA_2_Panel::OnLockTickNum(WPARAM, LPARAM lock) {
  m_tickNumLocked = static_cast<int>(lock);
  for (auto& cell : m_periodCells) cell->SetTickNumLocked(m_tickNumLocked);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 1;
}

LRESULT CKorvix_7_TA_2_Panel::OnPageCount(WPARAM bars, LPARAM) {
  if (!m_tickNumLocked) return 0;
  // Through the charts, so every window shows the count, not only its edit box.
  for (int i = 0; i < GetCellCount(); ++i) GetChart(i)->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, bars, 2);
  return 1;
}

LRESULT CKorvix_7_TA_2_Panel::OnToolButton(WPARAM button, LPARAM lParam) {
  SwitchButton(static_cast<int>(button), lParam);
  return 1;
}

int CKorvix_7_TA_2_Panel::OnPanelKey(int code) {
  CKorvixTAPeriods* focused = m_focused >= 0 && m_focused < GetCellCount()
                                  ? m_periodCells[static_cast<size_t>(m_focused)].get() : nullptr;
  switch (code) {
    case 10:
    case 12:
      if (focused) {
        focused->CheckSingleKeyPress(static_cast<unsigned>(code));
        focused->GetTaMainWnd()->UpdateScrollBarPosByStartEndPos();
      }
      return 0;
    case 11:
    case 13: {
      const UINT next = m_periodCells[0]->ChangeCommodityID(code == 11 ? VK_UP : VK_DOWN);
      if (next == kMultiChartNoCommodity) return 0;
      SetTACommodity(next);
      return 1;
    }
    case 25:
      // The next period, "月" wrapping to "1分".
      if (focused) ChooseWindowPeriod(m_focused, focused->GetCurPeriod() >= 9 ? 0 : focused->GetCurPeriod() + 1);
      return 0;
    default:
      return CKorvixMultiChartTAPanel::OnPanelKey(code);
  }
}

LRESULT CKorvix_7_TA_2_Panel::OnRegetMarket(WPARAM marketId, LPARAM extra) {
  const UINT id = VeskDataLib::QueryCommodityIDBySymbol(m_symbol);
  MarketReloadAfterClear::Run(*this, id, marketId, extra, m_fadeMessage, [this, id] { SetTACommodity(id); });
  return 1;
}

void CKorvix_7_TA_2_Panel::ApplyPeriods() {
  const size_t n = std::min(m_periodCells.size(), m_periodCodes.size());
  for (size_t i = 0; i < n; ++i) {
    m_periodCells[i]->SetTickNumLocked(m_tickNumLocked);
    m_periodCells[i]->ChangeTAPeriod(static_cast<unsigned>(m_periodCodes[i]));
  }
}

void CKorvix_7_TA_2_Panel::LoadSettings() {
  MultiChartTASettings::SMultiPeriodOptions options;
  MultiChartTASettings::LoadMultiPeriod(VeskConfig::CUserSetting::Instance(), m_periodCells.size(), options);
  if (options.arrangement >= 0 && options.arrangement < TAArrangementLayout::kArrangementCount)
    ApplyArrangement(options.arrangement);
  else
    m_arrangement = options.arrangement;
  m_infoBar.SetComboboxCurSelect(kArrangementCombo, m_arrangement);
  m_symbol = options.symbol;
  m_tickNumLocked = options.tickNumLocked;
  m_periodCodes = options.periodCodes;
  for (size_t i = 0; i < m_periodCells.size() && i < options.pageNums.size(); ++i)
    m_periodCells[i]->GetTaMainWnd()->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE,
                                                  static_cast<WPARAM>(options.pageNums[i]), 2);
  ApplyPeriods();
}

void CKorvix_7_TA_2_Panel::SaveSettings() {
  MultiChartTASettings::SMultiPeriodOptions options;
  options.arrangement = m_arrangement;
  options.symbol = m_symbol;
  options.tickNumLocked = m_tickNumLocked;
  options.periodCodes = m_periodCodes;
  for (auto& cell : m_periodCells) options.pageNums.push_back(cell->GetTaMainWnd()->GetUserPageNum());
  MultiChartTASettings::SaveMultiPeriod(VeskConfig::CUserSetting::Instance(), options);
}

// ---- 7_4_3: four commodities in one period on one time axis ----

IMPLEMENT_DYNCREATE(CKorvix_7_TA_3_Panel, CKorvixMultiChartTAPanel)

BEGIN_MESSAGE_MAP(CKorvix_7_TA_3_Panel, CKorvixMultiChartTAPanel)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnToolButton)
  ON_MESSAGE(WM_KORVIX_TA_SCROLLBAR_CHANGE, OnSharedScroll)
  ON_MESSAGE(WM_KORVIX_TA_TICKNUM_CHANGE, OnPageCount)
  ON_MESSAGE(WM_KORVIX_TA_HISTORY_LOADED, OnHistoryIn)
END_MESSAGE_MAP()

int CKorvix_7_TA_3_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixMultiChartTAPanel::OnCreate(cs) == -1) return -1;
  m_layout.AddItem(static_cast<int>(kSharedScrollBarId), CPoint(0, 0), CPoint(0, 0));
  if (!m_sharedScrollBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSharedScrollBarId)) return -1;
  m_sharedScrollBar.SetTAMode(OrderType::ETA_MODE_STOCKS);
  m_sharedScrollBar.SetNotifyWnd(GetSafeHwnd());
  AddArrangementAndTitle(100, "《 多股票分析 》");
  m_infoBar.AddTAToolBar(kPeriodToolBar, 295, CKorvixInfoBarEx::eAlignCenter, CKorvixTAToolBar::eToolPeriods);
  m_infoBar.AddTAToolBar(kSwitchToolBar, 152, CKorvixInfoBarEx::eAlignRight, CKorvixTAToolBar::eToolViews);
  m_periodToolBar = m_infoBar.GetTAToolBar(kPeriodToolBar);
  m_switchToolBar = m_infoBar.GetTAToolBar(kSwitchToolBar);
  for (CKorvixTAToolBar* bar : {m_periodToolBar, m_switchToolBar})
    if (bar) bar->SetNotifyWnd(GetSafeHwnd());
  std::vector<CKorvixTAChartCell*> cells;
  for (int i = 0; i < TAArrangementLayout::kWindowCount; ++i) {
    m_stockCells.push_back(std::make_unique<CKorvixTAStocks>());
    cells.push_back(m_stockCells.back().get());
  }
  if (!CreateCells(cells)) return -1;
  for (auto& cell : m_stockCells) cell->SetUserPageNum(m_barsPerPage);
  SetFocusWindow(m_focused);
  SetTimer(kFirstShowTimer, 1, nullptr);
  return 0;
}

void CKorvix_7_TA_3_Panel::OnDestroy() {
  SaveSettings();
  KillTimer(kFirstShowTimer);
  KillTimer(kDataCountTimer);
  CKorvixMultiChartTAPanel::OnDestroy();
}

void CKorvix_7_TA_3_Panel::OnTimer(UINT_PTR id) {
  if (id == kFirstShowTimer) {
    ApplyCommodities();
    ApplyPeriod(m_period);
    KillTimer(kFirstShowTimer);
  } else if (id == kDataCountTimer) {
    UpdateMaxDataCount();
    KillTimer(kDataCountTimer);
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_7_TA_3_Panel::RestartDataCountTimer() { SetTimer(kDataCountTimer, kDataCountDelay, nullptr); }

void CKorvix_7_TA_3_Panel::AfterIndicatorPanes() {
  for (int i = 0; i < GetCellCount(); ++i) GetChart(i)->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

int CKorvix_7_TA_3_Panel::GetScrollRange() const {
  return MultiChartTASettings::ScrollRange(
      m_largestDataCount, static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetTARecevedLimitCount()), m_period);
}

int CKorvix_7_TA_3_Panel::SetTACommodity(UINT id) {
  if (m_focused < 0 || m_focused >= GetCellCount() || !MultiChartCommodity(id)) return 0;
  // A window past the list's end first extends it, so its commodity is kept and saved.
  MultiChartTASettings::StoreWindowCommodity(m_commodities, static_cast<size_t>(m_focused), id);
  CKorvixTAStocks& cell = *m_stockCells[static_cast<size_t>(m_focused)];
  cell.SetCommodityID(id);
  cell.ChangeTAPeriod(static_cast<unsigned>(m_period));
  return 1;
}

void CKorvix_7_TA_3_Panel::ChangeCommodityByText(const CString& text) {
  const UINT id = VeskDataLib::QueryCommodityIDByAny(text);
  if (id == kMultiChartNoCommodity) return;
  RestartDataCountTimer();
  SetTACommodity(id);
  if (m_arrangement >= 0 && m_arrangement < TAArrangementLayout::kArrangementCount) {
    const int panes = TAArrangementLayout::AssignedIndicatorCount(m_arrangement);
    for (CKorvixTAChartCell* cell : m_cells) cell->SetAssignedIndicatorCount(panes);
    AfterIndicatorPanes();
  }
  ShowNewestPages();
}

void CKorvix_7_TA_3_Panel::ShowNewestPages() {
  const int range = GetScrollRange();
  m_sharedScrollBar.SetScrollBarPos(range, range - m_barsPerPage + 1, m_barsPerPage);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  m_sharedScrollBar.GetScrollPosInfo(info);
  for (int i = 0; i < GetCellCount(); ++i) {
    CKorvixTAMainWnd* chart = GetChart(i);
    const int last = chart->GetTickDataCount() + m_barsPerPage + info.nPos - info.nMax - 2;
    chart->SetShowQueryLine(0);
    chart->SendMessage(WM_KORVIX_TA_SCROLLBAR_CHANGE, 0, last);
  }
}

void CKorvix_7_TA_3_Panel::HighlightPeriodButton(int button) {
  if (!m_periodToolBar) return;
  for (int i = 8; i <= 17; ++i) m_periodToolBar->SetToolBtnIsClicked(i, i == button ? 1 : 0);
  if (m_periodToolBar->GetSafeHwnd()) m_periodToolBar->Invalidate();
}

void CKorvix_7_TA_3_Panel::ApplyPeriod(int period) {
  RestartDataCountTimer();
  if (period > 12) return;
  m_period = period;
  m_queryLineEnd = 0;
  m_mirroring = 0;
  HighlightPeriodButton(period + 8);
  const int range = GetScrollRange();
  m_sharedScrollBar.SetScrollBarPos(range, range - 1, m_barsPerPage);
  for (size_t i = 0; i < m_stockCells.size() && i < m_commodities.size(); ++i)
    m_stockCells[i]->ChangeTAPeriod(static_cast<unsigned>(period));
}

void CKorvix_7_TA_3_Panel::ApplyCommodities() {
  RestartDataCountTimer();
  for (size_t i = 0; i < m_stockCells.size() && i < m_commodities.size(); ++i) {
    m_stockCells[i]->SetUserPageNum(m_barsPerPage);
    m_stockCells[i]->SetCommodityID(m_commodities[i]);
  }
}

void CKorvix_7_TA_3_Panel::UpdateMaxDataCount() {
  int largest = -1;
  for (int i = 0; i < GetCellCount(); ++i) largest = std::max(largest, GetChart(i)->GetIndicatorMaxDataCount());
  m_largestDataCount = largest;
}

LRESULT CKorvix_7_TA_3_Panel::OnSharedScroll(WPARAM, LPARAM lastVisible) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  m_sharedScrollBar.GetScrollPosInfo(info);
  // The bar tells the last bar it will show before it moves its thumb there.
  const int hidden = info.nMax - static_cast<int>(lastVisible);
  m_queryLineEnd = static_cast<int>(lastVisible) - 1;
  for (int i = 0; i < GetCellCount(); ++i) {
    CKorvixTAMainWnd* chart = GetChart(i);
    chart->SendMessage(WM_KORVIX_TA_SCROLLBAR_CHANGE, 0, chart->GetTickDataCount() - hidden - 1);
  }
  m_mirroring = 0;
  return 1;
}

void CKorvix_7_TA_3_Panel::FollowFirstWindow(int extra, bool withQueryLine) {
  CKorvixTAMainWnd* first = GetChart(0);
  if (!first) return;
  const int range = GetScrollRange();
  const int s = first->GetQueryLineStartPos(), c = first->GetTickDataCount();
  const int q = withQueryLine ? first->GetQueryLinePos() : 0;
  m_sharedScrollBar.SetScrollBarPos(range, range + s + q - c + extra, m_barsPerPage);
}

LRESULT CKorvix_7_TA_3_Panel::OnPageCount(WPARAM wParam, LPARAM lParam) {
  for (int i = 0; i < GetCellCount(); ++i) {
    CKorvixTAMainWnd* chart = GetChart(i);
    chart->UpdateScrollBarPosByStartEndPos();
    chart->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, wParam, lParam);
  }
  if (CKorvixTAMainWnd* first = GetChart(0)) m_barsPerPage = first->GetUserPageNum();
  FollowFirstWindow(2 - m_barsPerPage, true);
  return 1;
}

LRESULT CKorvix_7_TA_3_Panel::OnHistoryIn(WPARAM, LPARAM) {
  UpdateMaxDataCount();
  const int range = GetScrollRange();
  m_queryLineEnd = 0;
  m_sharedScrollBar.SetScrollBarPos(range, range - 1, m_barsPerPage);
  for (int i = 0; i < GetCellCount(); ++i) {
    CKorvixTAMainWnd* chart = GetChart(i);
    chart->SendMessage(WM_KORVIX_TA_SCROLLBAR_CHANGE, 0, chart->GetTickDataCount() - 1);
  }
  m_mirroring = 0;
  return 1;
}

LRESULT CKorvix_7_TA_3_Panel::OnToolButton(WPARAM button, LPARAM lParam) {
  const int n = static_cast<int>(button);
  if (n >= 8 && n <= 17) {
    HighlightPeriodButton(n);
    ApplyPeriod(n - 8);
    return 1;
  }
  SwitchButton(n, lParam);
  return 1;
}

void CKorvix_7_TA_3_Panel::AfterZoomCommand() {
  if (CKorvixTAMainWnd* first = GetChart(0)) m_barsPerPage = first->GetUserPageNum();
}

void CKorvix_7_TA_3_Panel::SyncQueryLines(int position) {
  for (int i = 0; i < GetCellCount(); ++i) {
    CKorvixTAMainWnd* chart = GetChart(i);
    // A window without bars has no bar to line up with.
    if (chart->GetTickDataCount() <= 0) continue;
    int fromEnd = 0, pos = 0;
    if (chart->GetConvertQueryLinePosToEndPos(position, fromEnd) && chart->GetConvertEndPosToQueryLinePos(fromEnd, pos)) {
      m_queryLineEnd = fromEnd;
      chart->SetQueryLinePos(pos, 0);
    }
  }
}

int CKorvix_7_TA_3_Panel::OnPanelKey(int code) {
  switch (code) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 10:
    case 12: {
      if (GetCellCount() == 0) return 0;
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
      m_sharedScrollBar.GetScrollPosInfo(info);
      if (info.nPos == 0 && GetChart(0)->GetQueryLinePos() == 0) return 0;
      for (int i = 0; i < GetCellCount(); ++i) {
        GetChart(i)->UpdateScrollBarPosByStartEndPos();
        GetChart(i)->CheckSingleKeyPress(static_cast<unsigned>(code));
      }
      FollowFirstWindow(1, false);
      m_sharedScrollBar.Invalidate();
      return 0;
    }
    case 11:
    case 13: {
      CKorvixTAChartCell* focused = GetCell(m_focused);
      if (!focused) return 0;
      const UINT next = focused->ChangeCommodityID(code == 11 ? VK_UP : VK_DOWN);
      if (next == kMultiChartNoCommodity) return 0;
      SetTACommodity(next);
      return 1;
    }
    case 14:
    case 15:
      SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, static_cast<WPARAM>(-1), code == 14 ? 1 : 0);
      m_mirroring = 0;
      return 0;
    case 25:
      ApplyPeriod(m_period >= 9 ? 0 : m_period + 1);
      return 0;
    default:
      return CKorvixMultiChartTAPanel::OnPanelKey(code);
  }
}

BOOL CKorvix_7_TA_3_Panel::PreTranslateMessage(MSG* msg) {
  switch (msg->message) {
    case WM_NCMOUSEMOVE:
    case WM_MOUSEWHEEL:
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: {
      CPoint cursor;
      ::GetCursorPos(&cursor);
      if (msg->message == WM_LBUTTONDOWN) {
        CPoint inPanel = cursor;
        ScreenToClient(&inPanel);
        CRect client;
        GetClientRect(&client);
        if (inPanel.y < client.top + TAArrangementLayout::kInfoBarHeight ||
            inPanel.y > client.bottom - kSharedScrollBarHeight)
          break;
      } else {
        m_mirroring = GetChart(0) ? GetChart(0)->GetFindPriceLineEnable() : 0;
        if (!m_mirroring) break;
      }
      int position = -1;
      for (int i = 0; i < GetCellCount() && position == -1; ++i) {
        CPoint local = cursor;
        GetChart(i)->ScreenToClient(&local);
        position = GetChart(i)->GetMouseQueryLinePoint(local);
      }
      if (position != -1) {
        m_mirroring = 1;
        SyncQueryLines(position);
      } else if (msg->message == WM_LBUTTONDOWN) {
        m_mirroring = 0;
        ForEachChart(&CKorvixTAMainWnd::SetFindPriceLine);
      }
      break;
    }
    default:
      break;
  }
  return CKorvixMultiChartTAPanel::PreTranslateMessage(msg);
}

void CKorvix_7_TA_3_Panel::LoadSettings() {
  MultiChartTASettings::SMultiStockOptions options;
  MultiChartTASettings::LoadMultiStock(
      VeskConfig::CUserSetting::Instance(), [](const CString& s) { return VeskDataLib::QueryCommodityIDByAny(s); },
      [](const CString& s) {
        const UINT id = VeskDataLib::QueryCommodityIDBySymbol(s);
        return VeskDataLib::IsValidCommodityID(id) ? id : kMultiChartNoCommodity;
      },
      options);
  if (options.arrangement >= 0 && options.arrangement < TAArrangementLayout::kArrangementCount)
    ApplyArrangement(options.arrangement);
  else
    m_arrangement = options.arrangement;
  m_infoBar.SetComboboxCurSelect(kArrangementCombo, m_arrangement);
  m_period = options.period;
  ApplyPeriod(m_period);
  m_barsPerPage = options.pageNum;
  m_commodities = options.commodities;
  ApplyCommodities();
}

void CKorvix_7_TA_3_Panel::SaveSettings() {
  MultiChartTASettings::SMultiStockOptions options;
  options.arrangement = m_arrangement;
  options.period = m_period;
  options.pageNum = m_barsPerPage;
  for (auto& cell : m_stockCells) cell->SetUserPageNum(m_barsPerPage);
  options.commodities = m_commodities;
  MultiChartTASettings::SaveMultiStock(VeskConfig::CUserSetting::Instance(), options, [](UINT id) {
    const CVeskCommodity* commodity = MultiChartCommodity(id);
    return commodity ? CString(commodity->GetSymbol()) : CString();
  });
}
