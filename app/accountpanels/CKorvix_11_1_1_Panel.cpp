#include "CKorvix_11_1_1_Panel.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelViewMessages.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kStockReportRow{CKorvix_11_1_1_Panel::kPanelId, "F11", 0, false,
    'S', 0, KorvixOTRProtocol::OTRKindStockPassword};
constexpr int kStockModeList = 0, kStockSortList = 1, kStockCurrencyList = 7;

const char* const kStockTitles[4] = {"《現貨委託回報》", "《現貨成交回報》", "《現貨合併回報》", "《零股合併回報》"};
const char* const* const kStockModeTexts = KorvixPanelTables::kPriceGroupingNumbered.texts;
const char* const kStockSortTexts[6] = {"1.委託書號",   "2.股名+委託書號",   "3.股名+類別+價格",
                                        "4.委託時間", "5.股名+委託時間", "6.股名+類別"};
const char* const* const kStockCurrencyTexts = KorvixPanelTables::kCurrencyNumbered.texts;

std::deque<CString> StockSortList(int mode) {
  const KorvixTextList& list =
      mode == 2 ? KorvixPanelTables::kStockTradeGroupingNumbered : KorvixPanelTables::kStockOrderSortingNumbered;
  return std::deque<CString>(list.texts, list.texts + list.count);
}

// The item of list 1 that shows a sort (mode 2: 1 for sort 5, else 0).
int StockSortItem(int mode, int sort) { return mode == 2 ? (sort == 5 ? 1 : 0) : sort; }

enum : UINT {
  kStockCmdGroupFirst = 20201, kStockCmdModeFirst = 20205, kStockCmdSortFirst = 20208, kStockCmdReverse = 20214,
  kStockCmdPercent = 20215, kStockCmdName = 20216, kStockCmdFullScreen = 20217, kStockCmdWarning = 20218,
  kStockCmdExport = 20219, kStockCmdColours = 20220, kStockCmdRowColour = 20221, kStockCmdCurrencyFirst = 20222,
  kStockCmdInsertSpace = 20227, kStockCmdBack = 20228
};

const StockChoiceMenus kStockMenus{kStockCmdGroupFirst,    kStockCmdModeFirst, kStockCmdSortFirst,
                                   kStockCmdCurrencyFirst, kStockModeTexts,    kStockSortTexts,
                                   kStockCurrencyTexts,    5};

const unsigned long kStockWidths[9] = {1, 3, 6, 2, 6, 2, 6, 2, 6};

// Esc also forgets the kept account and blanks the information bar's account cells.
const AccountPanelShape kStockShape{kTotalsStripHeight, 30, WM_KORVIX_OTR_INPUT_MODE, true, true, true,
                                    kStockCmdName, kStockCmdWarning, kStockCmdExport, kStockCmdColours, kStockCmdBack,
                                    true, 1, true, true};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_1_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_1_Panel, CKorvixAccountReportPanel)
  ON_KORVIX_MENU_PAGE_MESSAGES()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_KORVIX_OTR_EXTRA_TEXT, OnExtraText)
  ON_MESSAGE(WM_KORVIX_OTR_TOTAL_INFO, OnTotals)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnBarChoice)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnBarChoice)
  ON_MESSAGE(WM_KORVIX_ORDER_REPORT_PAGE, OnCtiLine)
  ON_MESSAGE(WM_KORVIX_EXTRA_STRIP_TOGGLED, OnStripToggled)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColourChanged)
END_MESSAGE_MAP()

CKorvix_11_1_1_Panel::CKorvix_11_1_1_Panel()
    : CKorvixAccountReportPanel(kStockShape), m_kit(*this, m_inputBox, kStockReportRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, nullptr, &m_ButtonBar, nullptr, m_Menu, nullptr, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 0);
  m_accountKind = 1;
}

int CKorvix_11_1_1_Panel::CurrencySlot(int sort, int mode) {
  const int slot = mode == 2 ? (sort == 5 ? 11 : 10) : mode * 5 + sort;
  return slot >= 0 && slot < kCurrencySlots ? slot : 0;
}

int CKorvix_11_1_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateListView(cs)) return -1;
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId);
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  CreateBars();
  const auto vertical = static_cast<CKorvixComboxListctrl::EListStyle>(0);
  m_InfoBar.AddDrawCombobox(m_nDataIdx, kStockModeList, {kStockModeTexts[0], kStockModeTexts[1], kStockModeTexts[2]}, 80,
                            CKorvixInfoBarEx::eAlignLeft, 1, vertical, 0);
  m_InfoBar.AddDrawCombobox(m_nSortIdx, kStockSortList, StockSortList(0), 188, CKorvixInfoBarEx::eAlignLeft, 1, vertical, 0);
  const KorvixTextList& currencyTexts = KorvixPanelTables::kCurrencyNumbered;
  std::deque<CString> currencies(currencyTexts.texts, currencyTexts.texts + currencyTexts.count);
  m_InfoBar.AddDrawCombobox(m_nCurrencyIdx, kStockCurrencyList, currencies, 98, CKorvixInfoBarEx::eAlignLeft, 1, vertical, 0);
  AddTitleAndAccountCells(m_InfoBar, m_strTitle, 140, 1, "帳號：");
  m_InfoBar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  m_imageButtons = AddKindButtons(m_ButtonBar, 2, 4);
  for (CVeskDisplay* line : {&m_Display, &m_Display2}) {
    line->SetFiledSize(1, 9, 1);
    line->SetPercentage(kStockWidths, 9);
    line->SetFont(m_pListFont);
    for (unsigned long column = 1; column < 9; ++column) line->SetFieldDrawTextStyle(0, column, column % 2 ? 0x26 : 0x24);
  }
  m_Display.SetFieldTextColor(0, 0, Palette(298));
  m_Display2.SetFieldTextColor(0, 0, RGB(255, 80, 255));
  StockTotals zero{};
  FillStockTotals(m_Display, m_Display2, kStockReportTotals, zero, 1, false, false);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_nPendingCtiLine = CKorvixBaseView::SelectedOrderReportPage;
  return 0;
}

void CKorvix_11_1_1_Panel::OnDraw(CDC* dc) { DrawTotalsLines(dc, ItemRect(m_layout, kStripId), m_Display, m_Display2, m_pListFont, kStockWidths, 9);
}

void CKorvix_11_1_1_Panel::LoadPanelState(CVeskSerializableMap*) {
  m_nGroupIdx = m_kit.ReadChoice("GROUP_IDX_1", 2, 4);
  m_nDataIdx = m_kit.ReadChoice("DATA_IDX_1", 0, 3);
  const bool sortStored = m_kit.Stored("DATASORT_1_1_IDX_1");
  const bool currencyStored = m_kit.Stored("SORTCURRENCY_1_1_IDX_1");
  m_SortByData.clear();
  m_CurrencyBySlot.clear();
  CString key;
  for (int i = 1; i <= 3; ++i) {
    key.Format("DATASORT_1_1_IDX_%d", i);
    if (i < 3) {
      m_SortByData.push_back(m_kit.ReadChoice(key, 0, 5));
    } else {
      // Display mode 2 takes sorts 2 and 5 only; a smaller value is raised to 2.
      const int sort = m_kit.ReadRaw(key, 2);
      m_SortByData.push_back(sort == 5 ? 5 : 2);
    }
  }
  for (int i = 1; i <= kCurrencySlots; ++i) {
    key.Format("SORTCURRENCY_1_1_IDX_%d", i);
    // Outside 0-4 the slot holds 0, as the panel writes it back.
    const int currency = m_kit.ReadRaw(key, 1);
    m_CurrencyBySlot.push_back(currency >= 0 && currency <= 4 ? currency : 0);
  }
  if (!sortStored) {
    m_nSortIdx = m_kit.ReadChoice("SORT_IDX_1", 1, m_nDataIdx == 2 ? 6 : 5);
    if (m_nDataIdx == 2 && m_nSortIdx != 5) m_nSortIdx = 2;
    m_SortByData[static_cast<size_t>(m_nDataIdx)] = m_nSortIdx;
  } else {
    m_nSortIdx = m_SortByData[static_cast<size_t>(m_nDataIdx)];
  }
  const int slot = CurrencySlot(m_nSortIdx, m_nDataIdx);
  if (!currencyStored) {
    m_nCurrencyIdx = m_kit.ReadChoice("CURRENCY_IDX_1", 1, 5);
    m_CurrencyBySlot[static_cast<size_t>(slot)] = m_nCurrencyIdx;
  } else {
    m_nCurrencyIdx = m_CurrencyBySlot[static_cast<size_t>(slot)];
  }
  m_Report.SetOrderScrType(m_kit.ReadChoice("OrderScrType", 1, 2));
  m_Report.SetTradeScrType(m_kit.ReadChoice("TradeScrType", 1, 2));
  m_Report.SetScrType(m_kit.ReadChoice("ScrType", 0, 2));
  m_Report.SetZeroScrType(m_kit.ReadChoice("ZeroScrType", 0, 2));
  m_Report.SetShowDiffRowColor(m_kit.ReadChoice("SHOW_DIFFCOLOR_1", 0, 2) != 0);
  m_Report.SetInsertSpaceMode(m_kit.ReadChoice("InsertSpaceMode", 0, 2));
  m_nGroupIdx = SelectGroup(m_nGroupIdx, 1);
  m_InfoBar.SetComboboxNameList(kStockSortList, StockSortList(m_nDataIdx), 0);
  m_InfoBar.SetComboboxCurSelect(kStockSortList, 0);
  m_Report.CreateColumns(m_nDataIdx, m_nGroupIdx);
  m_Report.SetALL(m_nGroupIdx, m_nDataIdx, m_nSortIdx, m_nCurrencyIdx);
  ShowLists();
  m_bFirstGroupChange = false;
  LogChoice(-1);
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_1_Panel::ShowLists() {
  m_InfoBar.SetComboboxCurSelect(kStockModeList, m_nDataIdx);
  m_InfoBar.SetComboboxCurSelect(kStockSortList, StockSortItem(m_nDataIdx, m_nSortIdx));
  m_InfoBar.SetComboboxCurSelect(kStockCurrencyList, m_nCurrencyIdx);
}

void CKorvix_11_1_1_Panel::SaveUserSettings() {
  m_kit.Write("GROUP_IDX_1", m_nGroupIdx);
  m_kit.Write("DATA_IDX_1", m_nDataIdx);
  CString key;
  for (size_t i = 0; i < m_SortByData.size(); ++i) {
    key.Format("DATASORT_1_1_IDX_%d", static_cast<int>(i + 1));
    m_kit.Write(key, m_SortByData[i]);
  }
  for (size_t i = 0; i < m_CurrencyBySlot.size(); ++i) {
    key.Format("SORTCURRENCY_1_1_IDX_%d", static_cast<int>(i + 1));
    const int currency = m_CurrencyBySlot[i];
    m_kit.Write(key, currency >= 0 && currency <= 4 ? currency : 0);
  }
  m_kit.Write("OrderScrType", m_Report.GetOrderScrType());
  m_kit.Write("TradeScrType", m_Report.GetTradeScrType());
  m_kit.Write("ScrType", m_Report.GetScrType());
  m_kit.Write("ZeroScrType", m_Report.GetZeroScrType());
  m_kit.Write("SHOW_DIFFCOLOR_1", m_Report.GetShowDiffRowColor() ? 1 : 0);
  m_kit.Write("InsertSpaceMode", m_Report.GetInsertSpaceMode());
}

void CKorvix_11_1_1_Panel::AccountEntered() {
  if (m_nPendingCtiLine > 0) {
    const int line = m_nPendingCtiLine;
    m_nPendingCtiLine = 0;
    CKorvixBaseView::SelectedOrderReportPage = 0;
    PickUpCtiLine(line);
  }
}

int CKorvix_11_1_1_Panel::CurrentScreenType(int kind) const {
  switch (kind) {
    case 0:
      return m_Report.GetOrderScrType();
    case 1:
      return m_Report.GetTradeScrType();
    case 2:
      return m_Report.GetScrType();
    case 3:
      return m_Report.GetZeroScrType();
    default:
      return 0;
  }
}

CString CKorvix_11_1_1_Panel::ChoiceLogLine(int changed) const {
  auto item = [&](int kind, const char* text) {
    CString out(text);
    if (kind == changed) out = "[" + out + "]";
    return out;
  };
  const char* split = "";
  if (m_nGroupIdx == 2 || m_nGroupIdx == 3) split = CurrentScreenType(m_nGroupIdx) == 1 ? "不分割" : "分割";
  const bool kindChanged = changed >= 2 && changed <= 5;
  CString line;
  line.Format(" [委託成交回報] %s %s %s %s %s",
              (kindChanged ? "[" + CString(FutureKindWord(m_nGroupIdx)) + "]" : CString(FutureKindWord(m_nGroupIdx))).GetString(),
              item(0, m_nDataIdx >= 0 && m_nDataIdx < 3 ? kStockModeTexts[m_nDataIdx] : "").GetString(),
              item(1, m_nSortIdx >= 0 && m_nSortIdx < 6 ? kStockSortTexts[m_nSortIdx] : "").GetString(),
              item(7, m_nCurrencyIdx >= 0 && m_nCurrencyIdx < 5 ? kStockCurrencyTexts[m_nCurrencyIdx] : "").GetString(),
              item(6, split).GetString());
  return line;
}

void CKorvix_11_1_1_Panel::LogChoice(int changed) {
  if (m_bFirstGroupChange) return;
  m_kit.WritePanelLog(ChoiceLogLine(changed));
}

void CKorvix_11_1_1_Panel::ApplyChoice(int value, int kind) {
  if (value < 0) return;
  switch (kind) {
    case 0:
      if (value > 2) return;
      m_nSortIdx = m_SortByData.size() == 3 ? m_SortByData[static_cast<size_t>(value)] : m_nSortIdx;
      if (m_CurrencyBySlot.size() == kCurrencySlots)
        m_nCurrencyIdx = m_CurrencyBySlot[static_cast<size_t>(CurrencySlot(m_nSortIdx, value))];
      ChangeDataType(value);
      ShowLists();
      break;
    case 1:
      if (value > 5) return;
      if (m_SortByData.size() == 3) m_SortByData[static_cast<size_t>(m_nDataIdx)] = value;
      if (m_CurrencyBySlot.size() == kCurrencySlots)
        m_nCurrencyIdx = m_CurrencyBySlot[static_cast<size_t>(CurrencySlot(value, m_nDataIdx))];
      ChangeSort(value);
      ShowLists();
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      ChangeGroup(kind - 2);
      break;
    case 6:
      ToggleScreenType(m_nGroupIdx);
      break;
    case 7:
      if (value > 4) value = 0;
      if (m_CurrencyBySlot.size() == kCurrencySlots)
        m_CurrencyBySlot[static_cast<size_t>(CurrencySlot(m_nSortIdx, m_nDataIdx))] = value;
      ChangeCurrency(value);
      m_InfoBar.SetComboboxCurSelect(kStockCurrencyList, value);
      break;
    default:
      return;
  }
  LogChoice(kind);
}

void CKorvix_11_1_1_Panel::ChangeGroup(int kind) {
  m_nGroupIdx = kind;
  m_Report.CreateColumns(m_nDataIdx, kind);
  UpdateTitleText();
  m_Report.SetDataGroup(kind);
  SelectGroup(kind, 1);
  m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

int CKorvix_11_1_1_Panel::SelectGroup(int kind, int select) {
  kind = TradeOnlyKind(kind);
  if (select) {
    m_ButtonBar.SetBtnClick(kind + 2, -1);
  } else {
    ChangeGroup(kind);
    LogChoice(kind + 2);
  }
  m_subTitle = FutureKindWord(kind);
  return kind;
}

void CKorvix_11_1_1_Panel::ChangeDataType(int mode) {
  if (mode < 0 || mode > 2) return;
  m_nDataIdx = mode;
  m_InfoBar.SetComboboxNameList(kStockSortList, StockSortList(mode), 0);
  m_InfoBar.SetComboboxCurSelect(kStockSortList, 0);
  m_Report.CreateColumns(mode, m_nGroupIdx);
  m_Report.SetALL(m_nGroupIdx, mode, m_nSortIdx, m_nCurrencyIdx);
}

void CKorvix_11_1_1_Panel::ChangeSort(int sort) {
  if (sort < 0 || sort > 5) return;
  m_nSortIdx = sort;
  m_Report.SetALL(m_nGroupIdx, m_nDataIdx, sort, m_nCurrencyIdx);
}

void CKorvix_11_1_1_Panel::ChangeCurrency(int currency) {
  if (currency < 0 || currency > 4) return;
  m_nCurrencyIdx = currency;
  m_Report.SetCurrencyType(currency);
}

void CKorvix_11_1_1_Panel::ToggleScreenType(int kind) {
  const int flipped = CurrentScreenType(kind) ? 0 : 1;
  switch (kind) {
    case 0:
      m_Report.SetOrderScrType(flipped);
      break;
    case 1:
      m_Report.SetTradeScrType(flipped);
      break;
    case 2:
      m_Report.SetScrType(flipped);
      break;
    case 3:
      m_Report.SetZeroScrType(flipped);
      break;
    default:
      return;
  }
  m_Report.SwitchScrType();
  Invalidate();
}

void CKorvix_11_1_1_Panel::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 3) m_strTitle = kStockTitles[m_nGroupIdx];
  m_InfoBar.ModifyStringText(-1, m_strTitle, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 1);
}

void CKorvix_11_1_1_Panel::PickUpCtiLine(int line) {
  CString account;
  if (!m_kit.ChooseCtiAccount(line, -7, m_CtiLine, account)) return;
  if (AccountPanelKit::TakeStockAccount(account)) m_Report.EnterPreAccount();
}

int CKorvix_11_1_1_Panel::OnInputCommand(CString* text) {
  if (!text) return 1;
  if (m_Report.GetEnterStatus() != 1) {
    CString line;
    line.Format("[委託成交回報] 手動輸入帳號: %s", text->GetString());
    m_kit.WritePanelLog(line);
  }
  m_Report.UserEnter(*text);
  return 1;
}

AccountKeyStep CKorvix_11_1_1_Panel::FilterOwnKey(MSG* msg) {
  if (msg->message != WM_CHAR || (msg->wParam != 'W' && msg->wParam != 'w')) return AccountKeyStep::kShared;
  m_Report.SetInsertSpaceMode(m_Report.GetInsertSpaceMode() ? 0 : 1);
  return AccountKeyStep::kConsumed;
}

int CKorvix_11_1_1_Panel::OnPanelKey(int code) {
  if (SwitchTotalsKey(m_Report, code)) {
    OnTotals(0, 0);
    return 1;
  }
  if (StepChoiceKey(code, m_nGroupIdx, m_nDataIdx, m_nSortIdx, [&](int k) { SelectGroup(k, 0); },
                    [&](int m) { ApplyChoice(m, 0); }, [&](int s) { ApplyChoice(s, 1); }))
    return 1;
  const VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  switch (code) {
    case 2: {
      const CString account = m_Report.GetCurAcc(), password = m_Report.GetCurPwd();
      PanelId target = 0;
      if (g.IsEnableTWBALPage())
        target = kStockBalancePage;
      else if (!g.GetOTRIsHideCustomerDetail())
        target = kCustomerFilePage;
      m_kit.OpenSibling(target, target, 0, account, password);
      return 1;
    }
    case 16:
      if (g.IsEnableFOOTRPage())
        m_kit.OpenSibling(kFutureReportPage, kFutureReportPage, -1, CString(), CString());
      else if (g.IsEnableHKOTRPage())
        m_kit.OpenSibling(kSubBrokerReportPage, kSubBrokerReportPage, -1, CString(), CString());
      return 1;
    case 26:
      ToggleScreenType(m_nGroupIdx);
      LogChoice(6);
      RedrawStatusBar(kPartMessage);
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvix_11_1_1_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  // The current sort as list 1 shows it.
  const int item = m_InfoBar.GetComboboxCurSelected(kStockSortList);
  const int sort = m_nDataIdx == 2 ? (item == 1 ? 5 : 2) : m_nSortIdx;
  AppendStockChoiceMenus(*menu, kStockMenus, m_nGroupIdx, m_nDataIdx, sort, m_nCurrencyIdx);
  AccountPanelKit::AppendItems(
      *menu, {{"揭示間隔底色", kStockCmdRowColour, true, m_Report.GetShowDiffRowColor()},
              {nullptr, 0},
              {"反向計算\t\t=", kStockCmdReverse, true, m_Report.GetCurrentCalTypePos() == 1},
              {"成數計算\t\tDel", kStockCmdPercent, true, m_Report.GetCurrentPercentPos() == 0}});
  AppendMenuTail(*menu, {{"顯示全畫面\t\t;", kStockCmdFullScreen, true, CurrentScreenType(m_nGroupIdx) == 1},
                         {"每筆委託單行距\t\tW", kStockCmdInsertSpace, true, m_Report.GetInsertSpaceMode() == 1}});
}

BOOL CKorvix_11_1_1_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  int index = 0;
  const int list = StockChoiceOfCommand(kStockMenus, command, index);
  if (list == 0) {
    SelectGroup(index, 0);
  } else if (list > 0) {
    static const int kChoiceKinds[4] = {-1, kStockModeList, kStockSortList, kStockCurrencyList};
    ApplyChoice(index, kChoiceKinds[list]);
  } else if (command == kStockCmdRowColour) {
    m_Report.ChangeRowColor();
  } else if (command == kStockCmdReverse) {
    OnPanelKey(21);
  } else if (command == kStockCmdPercent) {
    OnPanelKey(8);
  } else if (command == kStockCmdFullScreen) {
    ToggleScreenType(m_nGroupIdx);
    LogChoice(6);
  } else if (command == kStockCmdInsertSpace) {
    m_Report.SetInsertSpaceMode(m_Report.GetInsertSpaceMode() ? 0 : 1);
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

void CKorvix_11_1_1_Panel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (m_Report.GetDMPerPageBlockCount() < 2) {
    CKorvixAccountReportPanel::OnVScroll(code, pos, bar);
    return;
  }
  CView::OnVScroll(code, pos, bar);
  // Two or more blocks a page: a line step moves a whole page and the thumb does not drag.
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) return;
  UINT step = code;
  if (code == SB_LINEUP) step = SB_PAGEUP;
  if (code == SB_LINEDOWN) step = SB_PAGEDOWN;
  const int position = ScrollBarStep(m_ScrollBar, step, static_cast<int>(pos), false);
  if (code != SB_PAGEUP && code != SB_PAGEDOWN) {
    m_Report.SetCurPage(position);
    RedrawStatusBar(kPartMessage);
  }
  Invalidate();
}

LRESULT CKorvix_11_1_1_Panel::OnExtraText(WPARAM, LPARAM text) {
  if (!text) return 1;
  m_ButtonBar.SetShowText(" " + CString(reinterpret_cast<const char*>(text)), 0);
  m_ButtonBar.SetTextColor(Palette(318));
  m_ButtonBar.Invalidate();
  return 1;
}

void CKorvix_11_1_1_Panel::ShowAccountStatus(bool blank) {
  const COLORREF keep = static_cast<COLORREF>(-1);
  m_InfoBar.ModifyStringText(-2, blank ? CString() : m_Report.GetCustomerName(), keep, keep, 0);
  m_InfoBar.ModifyStringText(-4, blank ? CString() : m_Report.GetAccountWithCheckCode(), keep, keep, 0);
  m_InfoBar.ModifyStringText(-5, m_Report.GetEnterStatusMsg(), keep, keep, 0);
  m_InfoBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

LRESULT CKorvix_11_1_1_Panel::OnTotals(WPARAM blank, LPARAM) {
  FillReportTotals(m_Display, m_Display2, kStockReportTotals, m_Report, blank != 0, m_nCurrencyIdx, m_nGroupIdx);
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
  return 1;
}

LRESULT CKorvix_11_1_1_Panel::OnBarChoice(WPARAM id, LPARAM item) {
  int value = static_cast<int>(item);
  if (id == kStockSortList) {
    value = m_nDataIdx == 2 ? (item == 1 ? 5 : 2) : static_cast<int>(item);
    if (m_nDataIdx == 2) m_nSortIdx = value;
  }
  ApplyChoice(value, static_cast<int>(id));
  return 1;
}

void CKorvix_11_1_1_Panel::AccountSwitched(const char* account) {
  CString line;
  line.Format("[委託成交回報] 帳號連動: %s", account);
  m_kit.WritePanelLog(line);
  m_Report.EnterPreAccount();
}

LRESULT CKorvix_11_1_1_Panel::OnCtiLine(WPARAM, LPARAM line) {
  if (line < 1 || line > 8) return 0;
  PickUpCtiLine(static_cast<int>(line));
  return 1;
}

LRESULT CKorvix_11_1_1_Panel::OnStripToggled(WPARAM, LPARAM) { return OnPanelKey(4); }

LRESULT CKorvix_11_1_1_Panel::OnColourChanged(WPARAM, LPARAM) {
  static const uint32_t kTradeColours[3] = {30, 32, 324};
  static const uint32_t kOrderColours[4] = {298, 318, 306, 324};
  for (int pair = 0; pair < (m_nGroupIdx == 0 ? 4 : 3); ++pair)
    for (int k = 0; k < 2; ++k)
      m_Display.SetFieldTextColor(0, 1 + 2 * pair + k, Palette(m_nGroupIdx == 0 ? kOrderColours[pair] : kTradeColours[pair]));
  m_Display.SetFieldTextColor(0, 8, Palette(324));
  Invalidate();
  return 1;
}
