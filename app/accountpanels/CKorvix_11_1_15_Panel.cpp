#include "CKorvix_11_1_15_Panel.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelViewMessages.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kSubAccountRow{CKorvix_11_1_15_Panel::kPanelId, "F11_SubAcc", -1, false,
    'S', 0, KorvixOTRProtocol::OTRKindStockPassword};

const char* const kSubAccountSorts[6] = {"委託書號", "股名+委託書號", "股名+類別+價格", "委託時間", "股名+委託時間", "股名+類別"};
const char* const* const kSubAccountCurrencies = KorvixPanelTables::kCurrency.texts;

std::deque<CKorvixTitleBarEx::sMenu> SubAccountSortItems(int mode) {
  return DropDownItems(mode == 2 ? KorvixPanelTables::kStockTradeGrouping : KorvixPanelTables::kStockOrderSorting);
}


enum : UINT {
  kSubCmdGroupFirst = 20201, kSubCmdModeFirst = 20205, kSubCmdSortFirst = 20208, kSubCmdReverse = 20214,
  kSubCmdPercent = 20215, kSubCmdName = 20216, kSubCmdFullScreen = 20217, kSubCmdOddSwitch = 20218,
  kSubCmdWarning = 20219, kSubCmdExport = 20220, kSubCmdColours = 20221, kSubCmdSave = 20222,
  kSubCmdCurrencyFirst = 20223, kSubCmdBack = 20227
};

const char* const* const kSubAccountModes = KorvixPanelTables::kPriceGrouping.texts;
const StockChoiceMenus kSubAccountMenus{kSubCmdGroupFirst, kSubCmdModeFirst,    kSubCmdSortFirst,
                                        kSubCmdCurrencyFirst, kSubAccountModes, kSubAccountSorts,
                                        kSubAccountCurrencies, CKorvix_11_1_15_Panel::kCurrencies};

// Typed sub-accounts only: nothing entered on the timer; 'S' with Shift; Esc also forgets the kept
// account; the wheel leaves the status bar.
const AccountPanelShape kSubAccountShape{kTotalsStripHeight, 30, WM_KORVIX_OTR_SUBACC_INPUT_MODE, false, false, false,
                                         kSubCmdName, kSubCmdWarning, kSubCmdExport, kSubCmdColours, kSubCmdBack,
                                         false, 2, true, true};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_15_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_15_Panel, CKorvixAccountReportPanel)
  ON_KORVIX_MENU_PAGE_MESSAGES()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_KORVIX_OTR_SUBACC_EXTRA_NOTE, OnExtraText)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnBarScrolled)
  ON_MESSAGE(WM_KORVIX_OTR_SUBACC_TOTAL_INFO, OnTotals)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
  ON_MESSAGE(WM_KORVIX_ORDER_REPORT_PAGE, OnIgnored)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColourChanged)
END_MESSAGE_MAP()

CKorvix_11_1_15_Panel::CKorvix_11_1_15_Panel()
    : CKorvixAccountReportPanel(kSubAccountShape), m_kit(*this, m_inputBox, kSubAccountRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, nullptr, m_Menu, &m_accountLine, m_kit);
  // A sub-account code: up to ten characters of any kind.
  m_inputBox.accountInput = false;
  m_accountKind = 1;
}

int CKorvix_11_1_15_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateReportAndBars(cs)) return -1;
  m_TitleBar.AddBtnDropDown(0, 0, FutureModeItems(), 0);
  m_TitleBar.AddBtnDropDown(0, 1, SubAccountSortItems(0), 0);
  m_TitleBar.AddBtnDropDown(m_nCurrencyIdx, 7, DropDownItems(kSubAccountCurrencies, kCurrencies), 0);
  m_imageButtons = AddKindButtons(m_ButtonBar, 2, 4);
  DressSubAccountTotals(m_Display, m_FeeDisplay, m_pListFont);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_accountLine.Format("%6s　子帳號：%10s　%s", "", "", "");
  m_TitleBar.SetShowRightEndText(m_accountLine, 0xFFFFFFFFu);
  return 0;
}

void CKorvix_11_1_15_Panel::OnDraw(CDC* dc) { DrawTotalsLines(dc, ItemRect(m_layout, kStripId), m_Display, m_FeeDisplay, m_pListFont, kSubAccountTotalsWidths, 8);
}

void CKorvix_11_1_15_Panel::LoadPanelState(CVeskSerializableMap*) {
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  m_nGroupIdx = m_kit.ReadChoice("GROUP_IDX_1", tradeOnly ? 1 : 2, 4);
  m_nDataIdx = m_kit.ReadChoice("DATA_IDX_1", 0, 3);
  m_nSortIdx = m_kit.ReadChoice("SORT_IDX_1", 0, 6);
  m_nCurrencyIdx = m_kit.ReadChoice("CURRENCY_IDX_1", 1, kCurrencies);
  m_Report.SetScrType(m_kit.ReadChoice("ScrType", 0, 2));
  m_nGroupIdx = SelectGroup(m_nGroupIdx, 1);
  ApplyChoice(0, m_nDataIdx);
  ApplyChoice(7, m_nCurrencyIdx);
  UpdateTitleText();
  ShowAccountStatus(false);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_15_Panel::SaveUserSettings() {
  m_kit.Write("GROUP_IDX_1", m_nGroupIdx);
  m_kit.Write("DATA_IDX_1", m_nDataIdx);
  m_kit.Write("SORT_IDX_1", m_nSortIdx);
  m_kit.Write("CURRENCY_IDX_1", m_nCurrencyIdx);
  m_kit.Write("ScrType", m_Report.GetScrType());
}

void CKorvix_11_1_15_Panel::Redraw() {
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

void CKorvix_11_1_15_Panel::ApplyChoice(int kind, int value) {
  switch (kind) {
    case 0:
      ChangeDataType(value);
      ShowDropDown(1, m_nSortIdx);
      ShowDropDown(0, value);
      break;
    case 1:
      ChangeSort(value);
      ShowDropDown(1, value);
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      ChangeGroup(kind - 2);
      break;
    case 6:
      if (m_nGroupIdx == 2) {
        m_Report.SwitchScrType();
        Redraw();
      }
      break;
    case 7:
      if (value < 0 || value >= kCurrencies) value = 0;
      ChangeCurrency(value);
      ShowDropDown(7, value);
      break;
    default:
      break;
  }
}

void CKorvix_11_1_15_Panel::ChangeDataType(int data) {
  if (data < 0 || data > 2) return;
  m_nDataIdx = data;
  m_TitleBar.ChangeBtnDropDownContent(1, SubAccountSortItems(data), 0);
  m_Report.CreateColumns(data, m_nGroupIdx);
  if (data == 2 && m_nSortIdx != 2 && m_nSortIdx != 5) m_nSortIdx = 2;
  if (data != 2 && m_nSortIdx == 5) m_nSortIdx = 0;
  m_Report.SetALL(m_nGroupIdx, data, m_nSortIdx);
  Redraw();
}

void CKorvix_11_1_15_Panel::ChangeSort(int sort) {
  if (sort < 0 || sort > 5) return;
  m_nSortIdx = sort;
  m_Report.SetSortMethod(sort);
  Redraw();
}

void CKorvix_11_1_15_Panel::ChangeCurrency(int currency) {
  if (currency < 0 || currency >= kCurrencies) return;
  m_nCurrencyIdx = currency;
  m_Report.SetCurrencyType(currency);
  Redraw();
}

void CKorvix_11_1_15_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  m_Report.CreateColumns(m_nDataIdx, group);
  UpdateTitleText();
  m_TitleBar.Invalidate();
  m_Report.SetDataGroup(group);
  SelectGroup(group, 1);
  Redraw();
}

int CKorvix_11_1_15_Panel::SelectGroup(int group, int press) {
  group = TradeOnlyKind(group);
  if (press)
    m_ButtonBar.SetBtnClick(group + 2, -1);
  else
    ApplyChoice(group + 2, 0);
  UpdateFrameTitle(FutureKindWord(group), nullptr);
  return group;
}

void CKorvix_11_1_15_Panel::UpdateTitleText() {
  static const char* const kTitles[3] = {"《子帳號現貨委託回報》", "《子帳號現貨成交回報》", "《子帳號現貨合併回報》"};
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2)
    m_strTitle = kTitles[m_nGroupIdx];
  else if (m_nGroupIdx == 3)
    m_strTitle = m_Report.GetZeroType() != 0 ? "《零股委託回報》" : "《零股成交回報》";
  m_TitleBar.SetShowText(m_strTitle, 0);
}

int CKorvix_11_1_15_Panel::OnPanelKey(int code) {
  if (SwitchTotalsKey(m_Report, code)) {
    OnTotals(0, 0);
    return 1;
  }
  if (StepChoiceKey(code, m_nGroupIdx, m_nDataIdx, m_nSortIdx, [&](int k) { SelectGroup(k, 0); },
                    [&](int m) { ApplyChoice(0, m); }, [&](int s) { ApplyChoice(1, s); }))
    return 1;
  const VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  switch (code) {
    case 2:
    case 7:
      return 1;
    case 16:
      if (g.IsEnableFOOTRPage())
        OpenPanel(kFutureReportPage, true, nullptr);
      else if (g.IsEnableHKOTRPage())
        OpenPanel(kSubBrokerReportPage, true, nullptr);
      return 1;
    case 24:
      if (m_nGroupIdx == 3) {
        m_Report.SwitchZeroDispalyType();
        UpdateTitleText();
        m_TitleBar.Invalidate();
      }
      return 1;
    case 26:
      ApplyChoice(6, 0);
      RedrawStatusBar(kPartMessage);
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvix_11_1_15_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  AppendStockChoiceMenus(*menu, kSubAccountMenus, m_nGroupIdx, m_nDataIdx, m_nSortIdx, m_nCurrencyIdx);
  AccountPanelKit::AppendItems(*menu, {{"儲存排序顯示方式", kSubCmdSave},
                                       {nullptr, 0},
                                       {"反向計算\t\t=", kSubCmdReverse, true, m_Report.GetCurrentCalTypePos() == 1},
                                       {"成數計算\t\tDel", kSubCmdPercent, true, m_Report.GetCurrentPercentPos() == 0}});
  AppendMenuTail(*menu, {{"顯示全畫面\t\t;", kSubCmdFullScreen, m_nGroupIdx == 2, m_Report.GetScrType() == 1},
                         {nullptr, 0},
                         {"零股切換成交/委託\t\t\\", kSubCmdOddSwitch, true, false, m_nGroupIdx != 3}});
}

BOOL CKorvix_11_1_15_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  int index = 0;
  const int list = StockChoiceOfCommand(kSubAccountMenus, command, index);
  if (list == 0) {
    SelectGroup(index, 0);
  } else if (list > 0) {
    static const int kChoiceKinds[4] = {-1, 0, 1, 7};
    ApplyChoice(kChoiceKinds[list], index);
  } else if (command == kSubCmdSave) {
    SaveUserSettings();
  } else if (command == kSubCmdReverse) {
    OnPanelKey(21);
  } else if (command == kSubCmdPercent) {
    OnPanelKey(8);
  } else if (command == kSubCmdFullScreen) {
    ApplyChoice(6, 0);
  } else if (command == kSubCmdOddSwitch) {
    OnPanelKey(24);
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

void CKorvix_11_1_15_Panel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  if (!m_kit.AcceptScroll(code)) return;
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    // The report scrolls item by item: the item at the thumb is made visible.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    m_Report.GetScrollInfo(SB_VERT, &info, SIF_ALL);
    int item = static_cast<int>(pos);
    if (item > info.nPos) item += static_cast<int>(info.nPage);
    const int count = m_Report.GetItemCount();
    if (item >= count) item = count - 1;
    if (item >= 0) m_Report.EnsureVisible(item, FALSE);
  } else {
    m_Report.SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), 0);
  }
  m_ScrollBar.Invalidate();
}

LRESULT CKorvix_11_1_15_Panel::OnExtraText(WPARAM, LPARAM text) {
  if (!text) return 1;
  m_ButtonBar.SetTextColor(Palette(318));
  m_ButtonBar.SetShowText(" " + CString(reinterpret_cast<const char*>(text)), 0);
  m_ButtonBar.Invalidate();
  return 1;
}

LRESULT CKorvix_11_1_15_Panel::OnBarScrolled(WPARAM, LPARAM) {
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  return 1;
}

void CKorvix_11_1_15_Panel::ShowAccountStatus(bool blank) {
  if (blank)
    m_accountLine.Format("%6s　子帳號：%10s　%s", "", "", "");
  else
    m_accountLine.Format("%6s　子帳號：%10s　%s", m_Report.GetCustomerName().GetString(), m_Report.GetCurSubAcc().GetString(),
                         m_Report.GetEnterStatusMsg().GetString());
  m_TitleBar.SetShowRightEndText(m_accountLine, 0xFFFFFFFFu);
  m_TitleBar.Invalidate();
}

LRESULT CKorvix_11_1_15_Panel::OnTotals(WPARAM blank, LPARAM) {
  FillReportTotals(m_Display, m_FeeDisplay, kSubAccountTotals, m_Report, blank != 0, m_nCurrencyIdx, m_nGroupIdx);
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
  return 1;
}

LRESULT CKorvix_11_1_15_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button > 7) return 1;
  if (button == 1)
    ApplyChoice(1, m_TitleBar.GetDropDownSelectedID(1, static_cast<int>(item)));
  else
    ApplyChoice(static_cast<int>(button), static_cast<int>(item));
  return 1;
}

LRESULT CKorvix_11_1_15_Panel::OnColourChanged(WPARAM, LPARAM) {
  static const uint32_t kTrade[3] = {30, 32, 324};
  static const uint32_t kOrder[4] = {298, 318, 306, 324};
  for (int pair = 0; pair < (m_nGroupIdx == 0 ? 4 : 3); ++pair)
    for (int k = 0; k < 2; ++k)
      m_Display.SetFieldTextColor(0, static_cast<unsigned long>(2 * pair + k), Palette(m_nGroupIdx == 0 ? kOrder[pair] : kTrade[pair]));
  Invalidate();
  return 1;
}
