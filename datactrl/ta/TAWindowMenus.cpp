// The pop-up menus of the technical-analysis window (the full menu and the short menu of the
// multi-chart cells) as item tables with state rules, their three submenus, the one dispatch of
// the chosen command, and the tool-bar state that follows the window.
#include <vector>

#include "CKorvixTAMainWnd.h"
#include "CKorvixTANewsManager.h"
#include "CKorvixTAToolBar.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "CTAIndicatorBaseClass.h"
#include "KorvixDataCtrlMessages.h"
#include "TAPeriodTable.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/Menu.h"

namespace {

// How an item's presence, check mark, text and state follow the window.
enum ETAMenuRule {
  eTAMenuPlain,
  eTAMenuSeparator,
  eTAMenuFavourites,      // the favourites submenu, grey without groups
  eTAMenuIndicators,      // followed by the indicator menu bar's own items
  eTAMenuPeriods,         // carries the period submenu
  eTAMenuLinePixels,      // carries the line-width submenu
  eTAMenuRegionPrice,     // carries the region high/low submenu
  eTAMenuFillK,
  eTAMenuAvgHide,
  eTAMenuCloseLine,
  eTAMenuDeductionLines,
  eTAMenuQueryLine,
  eTAMenuIndicatorBar,    // second text while the indicator menu bar is shown
  eTAMenuTaiwanTime,      // only with a time region
  eTAMenuLocalTime,
  eTAMenuTimeSeparator,
  eTAMenuRecovery,
  eTAMenuHalfLog,
  eTAMenuNews,            // second text while stock news is shown
  eTAMenuNewsStep,        // grey while stock news is hidden
  eTAMenuRangeRestore,    // only after a range zoom
};

// Which pop-up menus show an item.
enum ETAMenus : unsigned { kTAFullMenu = 1, kTAShortMenu = 2, kTABothMenus = kTAFullMenu | kTAShortMenu };

struct STAMenuRow {
  int offset;
  const char* text;
  ETAMenuRule rule;
  const char* textWhenOn = nullptr;
  unsigned menus = kTAFullMenu;
  const char* shortText = nullptr;  // the short menu's own text
};

// The full menu in its order; the short menu of the multi-chart cells keeps the items marked for
// it, in the same order.
const STAMenuRow kTAMenu[] = {
    {0, STR_MENU_ADD_FAVORITE, eTAMenuFavourites},
    {0, nullptr, eTAMenuSeparator},
    {2, "切換指標\t/", eTAMenuIndicators},
    {3, "切換指標視窗\t Tab", eTAMenuPlain},
    {50, "切換週期\t 正循:]，反循:[", eTAMenuPeriods, nullptr, kTABothMenus, "切換週期\t\t]"},
    {0, nullptr, eTAMenuSeparator, nullptr, kTABothMenus},
    {90, "匯出至檔案", eTAMenuPlain, nullptr, kTABothMenus},
    {0, nullptr, eTAMenuSeparator, nullptr, kTABothMenus},
    {13, "放大\t\t+", eTAMenuPlain, nullptr, kTABothMenus},
    {14, "縮小\t\t-", eTAMenuPlain, nullptr, kTABothMenus},
    {0, nullptr, eTAMenuSeparator, nullptr, kTABothMenus},
    {5, "填滿K線\t\tAlt+K", eTAMenuFillK, nullptr, kTABothMenus},
    {6, "隱藏均線\t\t=", eTAMenuAvgHide, nullptr, kTABothMenus},
    {35, "設定均線寬度\t\t", eTAMenuLinePixels},
    {7, "顯示收價線\t\t", eTAMenuCloseLine},
    {8, "顯示扣抵垂直虛線", eTAMenuDeductionLines},
    {0, nullptr, eTAMenuSeparator, nullptr, kTABothMenus},
    {9, "上一檔商品\t\t↑", eTAMenuPlain, nullptr, kTABothMenus},
    {10, "下一檔商品\t\t↓", eTAMenuPlain, nullptr, kTABothMenus},
    {0, nullptr, eTAMenuSeparator, nullptr, kTABothMenus},
    {11, "顯示查價線\t\tCtrl+Del", eTAMenuQueryLine, nullptr, kTABothMenus},
    {22, "顯示左方指標切換列\t\t", eTAMenuIndicatorBar, "隱藏左方指標切換列\t\t"},
    {23, "台灣時間", eTAMenuTaiwanTime, nullptr, kTABothMenus},
    {24, "當地時間", eTAMenuLocalTime, nullptr, kTABothMenus},
    {0, nullptr, eTAMenuTimeSeparator, nullptr, kTABothMenus},
    {15, "顯示還原權值\t\t;", eTAMenuRecovery, nullptr, kTABothMenus},
    {16, "顯示對數\t\t,", eTAMenuHalfLog},
    {25, "顯示區間高低價\t\tCtrl+Ins", eTAMenuRegionPrice},
    {17, "縮放指標資訊顯示模式\t\tAlt+B", eTAMenuPlain},
    {20, "開關指標資訊\t\t\\", eTAMenuPlain},
    {19, "上方資訊切換\t\tAlt+N", eTAMenuPlain},
    {0, nullptr, eTAMenuSeparator, nullptr, kTABothMenus},
    {32, "個股新聞功能顯示\t\t", eTAMenuNews, "個股新聞功能隱藏\t\t"},
    {33, "個股新聞-上一則\t\tCtrl+↑", eTAMenuNewsStep},
    {34, "個股新聞-下一則\t\tCtrl+↓", eTAMenuNewsStep},
    {0, nullptr, eTAMenuSeparator, nullptr, kTABothMenus},
    {18, "計算均價/均量", eTAMenuPlain},
    {21, "復原區間放大\t\tAlt+R", eTAMenuRangeRestore},
    {0, nullptr, eTAMenuSeparator},
    {4, "設定\t\tDel", eTAMenuPlain},
    {1, "版面配置\t\t\tIns", eTAMenuPlain},
    {0, nullptr, eTAMenuSeparator},
    {28, "移動查價線至畫面第一筆\t\tHome", eTAMenuPlain},
    {29, "移動查價線至畫面最後一筆\t\tEnd", eTAMenuPlain},
    {30, "移動查價線至資料第一筆\t\tCtrl+Home", eTAMenuPlain},
    {31, "移動查價線至資料最後一筆\t\tCtrl+End", eTAMenuPlain},
    {0, nullptr, eTAMenuSeparator},
    {999, STR_MENU_BACK, eTAMenuPlain, nullptr, kTABothMenus},
};

constexpr int kTAFavouritesOffset = 70;
constexpr UINT_PTR kTARegisterTimer = 10001;

void TAMenuAttach(CMenu* menu, UINT command, CMenu& popup) {
  MENUITEMINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_SUBMENU;
  info.hSubMenu = popup.Detach();
  menu->SetMenuItemInfo(command, &info, FALSE);
}

}  // namespace

UINT CKorvixTAMainWnd::GetPopUpMenuID(int offset) const { return static_cast<UINT>(m_nMenuBase + offset); }

CString CKorvixTAMainWnd::GetPeriodName(int period) {
  const TAPeriodTable::SPeriodRow* row = TAPeriodTable::Find(period);
  return row ? CString(row->name) : CString();
}

void CKorvixTAMainWnd::BuildMenu(CMenu* menu, bool full) {
  const unsigned shown = full ? kTAFullMenu : kTAShortMenu;
  const CTAIndicatorBaseClass* top = m_dqIndicators.empty() ? nullptr : m_dqIndicators[0].indicator;
  const bool timeItems = m_nTimeRegion == 1 || m_nTimeRegion == 2;
  for (const STAMenuRow& row : kTAMenu) {
    if (!(row.menus & shown)) continue;
    const UINT id = GetPopUpMenuID(row.offset);
    bool checked = false;
    UINT state = MF_STRING;
    const char* text = !full && row.shortText ? row.shortText : row.text;
    switch (row.rule) {
      case eTAMenuSeparator:
        menu->AppendMenu(MF_SEPARATOR);
        continue;
      case eTAMenuTimeSeparator:
        if (timeItems) menu->AppendMenu(MF_SEPARATOR);
        continue;
      case eTAMenuFavourites: {
        std::vector<CString> groups;
        VeskDataLib::GetSimpleSelGroupList(groups);
        CMenu popup;
        popup.CreatePopupMenu();
        for (size_t g = 0; g < groups.size(); ++g)
          popup.AppendMenu(MF_STRING, GetPopUpMenuID(kTAFavouritesOffset + static_cast<int>(g)), groups[g]);
        menu->AppendMenu(MF_POPUP | (groups.empty() ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(popup.Detach()), text);
        continue;
      }
      case eTAMenuTaiwanTime:
      case eTAMenuLocalTime:
        if (!timeItems) continue;
        checked = m_nTimeRegion == (row.rule == eTAMenuTaiwanTime ? 1 : 2);
        break;
      case eTAMenuRangeRestore:
        if (m_nSavedPerPage == 0) continue;
        break;
      case eTAMenuFillK:
        checked = GetKBarBursh() != 0;
        break;
      case eTAMenuAvgHide:
        checked = top && top->GetKAvgHide();
        break;
      case eTAMenuCloseLine:
        checked = top && top->GetKCloseShow();
        break;
      case eTAMenuDeductionLines:
        checked = top && top->GetKAvgVerLineShow();
        break;
      case eTAMenuQueryLine:
        checked = top && top->GetShowQueryLine();
        break;
      case eTAMenuIndicatorBar:
        checked = m_bShowIndicatorMenu != 0;
        break;
      case eTAMenuNews:
        checked = m_bShowNews != 0;
        break;
      case eTAMenuNewsStep:
        if (!m_bShowNews) state |= MF_GRAYED;
        break;
      case eTAMenuRecovery:
        checked = m_bRecoveryDividend != 0;
        break;
      case eTAMenuHalfLog:
        checked = m_bHalfLog != 0;
        break;
      default:
        break;
    }
    if (checked && row.textWhenOn) text = row.textWhenOn;
    menu->AppendMenu(state | (checked ? MF_CHECKED : 0), id, text);
    if (row.rule == eTAMenuIndicators && m_pMenuBar) m_pMenuBar->AppendIndicatorMenu(id, menu, m_nMenuBase);
  }
  for (const STAMenuRow& row : kTAMenu) {
    if (!(row.menus & shown)) continue;
    const UINT id = GetPopUpMenuID(row.offset);
    if (row.rule == eTAMenuPeriods) AddPeroidSubMenu(menu, id);
    if (row.rule == eTAMenuLinePixels) AddMALinePixelSubMenu(menu, id);
    if (row.rule == eTAMenuRegionPrice) AddRegionPriceSubMenu(menu, id);
  }
}

void CKorvixTAMainWnd::InitMenu(CMenu* menu, int base) {
  m_nMenuBase = base;
  if (!menu) return;
  // A selected drawing object gets its own menu instead.
  if (!m_bCursorLocked && m_nActive >= 0 && m_nActive < GetIndicatorCount() &&
      m_dqIndicators[m_nActive].indicator->GetObjectSelect()) {
    OpenObjectSettingMenu();
    m_rcDrawSetBtn.SetRectEmpty();
    return;
  }
  if (m_eTAMode == OrderType::ETA_MODE_PERIODS || m_eTAMode == OrderType::ETA_MODE_STOCKS)
    InitMenu_Periods(menu, base);
  else
    InitMenu_Default(menu, base);
}

void CKorvixTAMainWnd::InitMenu_Default(CMenu* menu, int) { BuildMenu(menu, true); }

void CKorvixTAMainWnd::InitMenu_Periods(CMenu* menu, int) {
  if (m_dqIndicators.empty()) return;
  BuildMenu(menu, false);
}

void CKorvixTAMainWnd::AddPeroidSubMenu(CMenu* menu, UINT command) {
  CMenu popup;
  popup.CreatePopupMenu();
  const int first = m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE ? 0 : 52;
  for (int period = 0; period < TAPeriodTable::kPeriodCount; ++period)
    popup.AppendMenu(MF_STRING | (period == m_eCurPeriod ? MF_CHECKED : 0), GetPopUpMenuID(first + period),
                     TAPeriodTable::Find(period)->name);
  TAMenuAttach(menu, command, popup);
}

void CKorvixTAMainWnd::AddRegionPriceSubMenu(CMenu* menu, UINT command) {
  static const char* const kTexts[3] = {"全秀", "僅最高最低", "全不秀"};
  const int current = m_dqIndicators.empty() ? 0 : static_cast<int>(m_dqIndicators[0].indicator->GetRegionHLPriceMode());
  CMenu popup;
  popup.CreatePopupMenu();
  for (int i = 0; i < 3; ++i) popup.AppendMenu(MF_STRING | (i == current ? MF_CHECKED : 0), GetPopUpMenuID(25 + i), kTexts[i]);
  TAMenuAttach(menu, command, popup);
}

void CKorvixTAMainWnd::AddMALinePixelSubMenu(CMenu* menu, UINT command) {
  const int current = m_dqIndicators.empty() ? 1 : m_dqIndicators[0].indicator->GetAvgLinePixel();
  CMenu popup;
  popup.CreatePopupMenu();
  for (int width = 1; width <= 6; ++width) {
    CString text;
    text.Format("%d", width);
    popup.AppendMenu(MF_STRING | (width == current ? MF_CHECKED : 0), GetPopUpMenuID(34 + width), text);
  }
  TAMenuAttach(menu, command, popup);
}

int CKorvixTAMainWnd::CheckPopupMenu(CMenu*, unsigned offset) {
  using Action = void (*)(CKorvixTAMainWnd&);
  struct SCommand {
    unsigned offset;
    Action act;
  };
  // Pane 0 is there whenever the menu offered its switches.
  static const SCommand kCommands[] = {
      {1, [](CKorvixTAMainWnd& w) { w.ToSetTALayoutDlg(); }},
      {3, [](CKorvixTAMainWnd& w) { w.ChangeIndicatorActive(); }},
      {5, [](CKorvixTAMainWnd& w) { w.ToSetKBarStyle(); }},
      {6, [](CKorvixTAMainWnd& w) { w.SetKAvgHide(!w.GetKAvgHide()), w.Redraw(); }},
      {7, [](CKorvixTAMainWnd& w) { w.ToSetKCloseShow(), w.Redraw(); }},
      {8, [](CKorvixTAMainWnd& w) { w.ToSetKAvgVerLineShow(), w.Redraw(); }},
      {9, [](CKorvixTAMainWnd& w) { w.StepCommodity(1); }},
      {10, [](CKorvixTAMainWnd& w) { w.StepCommodity(0); }},
      {11, [](CKorvixTAMainWnd& w) { w.SetFindPriceLine(); }},
      {13, [](CKorvixTAMainWnd& w) { w.OnChangeIndicatorAddSub(static_cast<WPARAM>(-1), 1); }},
      {14, [](CKorvixTAMainWnd& w) { w.OnChangeIndicatorAddSub(static_cast<WPARAM>(-1), 0); }},
      {15, [](CKorvixTAMainWnd& w) { w.SetRecoveryDividend(1, 0); }},
      {16, [](CKorvixTAMainWnd& w) { w.ToggleHalfLog(1, 0); }},
      {17, [](CKorvixTAMainWnd& w) { w.SwitchLeftInfoShowType(); }},
      {18, [](CKorvixTAMainWnd& w) { w.SetDrawTool(CTAObject::DRAW_INTERVAL, TRUE), w.SetShowQueryLine(0); }},
      {19, [](CKorvixTAMainWnd& w) { w.DoSetSwitchUpDisplayMode(); }},
      {20, [](CKorvixTAMainWnd& w) { w.DoSetAppearIndiInfo(1); }},
      {21, [](CKorvixTAMainWnd& w) { w.RecoverOriRange(); }},
      {22, [](CKorvixTAMainWnd& w) { w.ChangeIndicatorMenu(1); }},
      {23, [](CKorvixTAMainWnd& w) { w.SetTimeRegion(1, TRUE); }},
      {24, [](CKorvixTAMainWnd& w) { w.SetTimeRegion(2, TRUE); }},
      {25, [](CKorvixTAMainWnd& w) { w.SetIndiRegionHLPriceMode(static_cast<ERegionHLPriceMode>(0)); }},
      {26, [](CKorvixTAMainWnd& w) { w.SetIndiRegionHLPriceMode(static_cast<ERegionHLPriceMode>(1)); }},
      {27, [](CKorvixTAMainWnd& w) { w.SetIndiRegionHLPriceMode(static_cast<ERegionHLPriceMode>(2)); }},
      {28, [](CKorvixTAMainWnd& w) { w.DoPressHomeKey(0); }},
      {29, [](CKorvixTAMainWnd& w) { w.SetQueryLinePos(w.GetIndicators()[0].indicator->GetPerPageNum() - 1, FALSE); }},
      {30, [](CKorvixTAMainWnd& w) { w.DoPressHomeKey(1); }},
      {31, [](CKorvixTAMainWnd& w) { w.DoPressEndKey(1); }},
      {32, [](CKorvixTAMainWnd& w) { w.DoSetAppearNewsInfo(); }},
      {33, [](CKorvixTAMainWnd& w) { w.StepNewsItem(11); }},
      {34, [](CKorvixTAMainWnd& w) { w.StepNewsItem(13); }},
      {35, [](CKorvixTAMainWnd& w) { w.SetAvgLinePixel(1); }},
      {36, [](CKorvixTAMainWnd& w) { w.SetAvgLinePixel(2); }},
      {37, [](CKorvixTAMainWnd& w) { w.SetAvgLinePixel(3); }},
      {38, [](CKorvixTAMainWnd& w) { w.SetAvgLinePixel(4); }},
      {39, [](CKorvixTAMainWnd& w) { w.SetAvgLinePixel(5); }},
      {40, [](CKorvixTAMainWnd& w) { w.SetAvgLinePixel(6); }},
      {90, [](CKorvixTAMainWnd& w) { w.ExPortData(); }},
  };
  if (offset == 999) return 999;
  if (offset == 4) {
    ToTaSettingDlg();
    return 0;
  }
  bool done = false;
  for (const SCommand& command : kCommands) {
    if (command.offset != offset) continue;
    command.act(*this);
    done = true;
    break;
  }
  if (!done) {
    TransMsgToChangePeriod(offset);
    const EIndicatorOption option = static_cast<EIndicatorOption>(offset);
    if (m_pMenuBar && m_pMenuBar->IsIndicatorOption(option)) {
      const bool hadActive = m_nActive >= 0 && m_nActive < GetIndicatorCount();
      const ELeftKBarDOHLShowType keep =
          hadActive ? m_dqIndicators[m_nActive].indicator->GetIndicatorDOHLShowType() : static_cast<ELeftKBarDOHLShowType>(0);
      ChangeIndicator(static_cast<unsigned>(m_pMenuBar->TransformIntoIndicatorType(option)));
      if (hadActive) {
        DoSetLeftInfoShowTypeForIndiIndex(keep, m_nActive);
        if (GetSafeHwnd()) {
          KillTimer(kTARegisterTimer);
          SetTimer(kTARegisterTimer, 10);
        }
      }
    }
  }
  if (m_pToolBar && m_pToolBar->GetSafeHwnd()) m_pToolBar->Invalidate(FALSE);
  return 0;
}

void CKorvixTAMainWnd::StepCommodity(int previous) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_TA_STEP_COMMODITY, 0, previous);
}

// ---- tool-bar state ----

void CKorvixTAMainWnd::ChangePeriodBtnStae(int index) {
  if (!CheckPointAvoidCrash() || index < 8 || index > 17) return;
  for (int button = 8; button <= 17; ++button) m_pToolBar->SetToolBtnIsClicked(button, button == index);
  if (m_pToolBar->GetSafeHwnd()) m_pToolBar->Invalidate(FALSE);
}

void CKorvixTAMainWnd::ChangeIndicatorMenu(int toggle) {
  if (toggle) m_bShowIndicatorMenu = !m_bShowIndicatorMenu;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, 0, 0);
  if (m_pMenuBar) m_pMenuBar->SetIsFocusWnd(m_bShowIndicatorMenu);
  if (m_pToolBar) m_pToolBar->SetToolBtnIsClicked(0, m_bShowIndicatorMenu);
}

LRESULT CKorvixTAMainWnd::OnCloseIndicatorMenu(WPARAM, LPARAM) {
  ChangeIndicatorMenu(1);
  return 1;
}

void CKorvixTAMainWnd::SetIsAppearNewsInfo(int show) {
  if (m_eTAMode != OrderType::ETA_MODE_MAIN && show) return;
  m_bShowNews = show;
  if (m_pToolBar) {
    m_pToolBar->SetToolBtnIsClicked(6, show);
    if (m_pToolBar->GetSafeHwnd()) m_pToolBar->Invalidate(FALSE);
  }
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, 0, 0);
}

void CKorvixTAMainWnd::StepNewsItem(unsigned key) {
  if (m_pNews) m_pNews->PaserUserKey(key);
}

void CKorvixTAMainWnd::DoSetAppearNewsInfo() {
  if (!m_bShowNews && m_uRegisteredId != kNoCommodity && m_pNews) m_pNews->SetCommodityID(m_uRegisteredId);
  SetIsAppearNewsInfo(!m_bShowNews);
}

CRect CKorvixTAMainWnd::GetPeroidComboxRect() const {
  const CRect client = ChartClient();
  if (client.Width() <= 0 || client.Height() <= 0) return CRect();
  return CRect(client.right - 66, client.top + 2, client.right, client.top + 26);
}
