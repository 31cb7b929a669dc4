#include "CKorvix_11_1_7_Panel.h"

#include <cmath>

#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "CGlobalSetting.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixOTRGridMessages.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kSubBrokerReportRow{CKorvix_11_1_7_Panel::kPanelId, "F11", 0, false, 'S', 3, 23};
constexpr PanelId kSubBrokerBalancePanel = 263179;  // 11_4_4
constexpr PanelId kSubBrokerStockPanel = 65803;     // 11_1_1

const char* const kSubBrokerTitles[3] = {"《複委託 委託回報》", "《複委託 成交回報》", "《複委託 合併回報》"};

enum : UINT {
  kBroCmdGroupFirst = 20201, kBroCmdModeFirst = 20204, kBroCmdSortFirst = 20207, kBroCmdMarket = 20211,
  kBroCmdName = 20212, kBroCmdWarning = 20213, kBroCmdExport = 20214, kBroCmdColours = 20216, kBroCmdBack = 20217
};

const AccountPanelShape kSubBrokerShape{30, 30, WM_KORVIX_OTR_ORDER_INPUT_MODE, false, false, false,
                                        kBroCmdName, kBroCmdWarning, kBroCmdExport, kBroCmdColours, kBroCmdBack};

// -1 is a remembered market (the last one), so the market probe is read with -2; a market past
// either end is wrapped by the report, so any stored market is kept.
const SlotChoiceKeys kSubBrokerKeys{"GROUP_IDX_7", "DATA_IDX_7", "DATASORT_1_7_IDX_%d", "SORTMARKET_1_7_IDX_%d",
                                    "SORT_IDX_7", "MARKET_IDX_7", 0, -1, 0, -2, -1};

std::deque<CKorvixTitleBarEx::sMenu> SubBrokerSortItems(int mode) {
  if (mode == 2) return {{"股名+類別+價格", 2}};
  return {{"委託書號", 0}, {"股名+委託書號", 1}, {"股名+類別+價格", 2}, {"委託/成交時間", 3}};
}

// "%.3f" above zero, else an empty cell.
CString SubBrokerAmount(double value) {
  CString text;
  if (value > 0) text.Format("%.3f", value);
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_7_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_7_Panel, CKorvixAccountReportPanel)
  ON_WM_CREATE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_OTR_ORDER_TOTAL_INFO, OnTotals)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColourChanged)
END_MESSAGE_MAP()

CKorvix_11_1_7_Panel::CKorvix_11_1_7_Panel()
    : CKorvixAccountReportPanel(kSubBrokerShape), m_kit(*this, m_inputBox, kSubBrokerReportRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, &m_Display, m_Menu, &m_accountLine, m_kit);
  m_inputBox.accountInput = true;
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(0);
  m_accountKind = 4;
}

CKorvix_11_1_7_Panel::~CKorvix_11_1_7_Panel() = default;

int CKorvix_11_1_7_Panel::CurrencySlot(int sort, int mode) { return AccountSlotChoices::Slot(sort, mode); }

int CKorvix_11_1_7_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_crTotalText = Palette(324);
  m_crStockText = Palette(298);
  m_pListFont = m_lineFont.GetLevelFont(24);
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  CreateBars();
  m_TitleBar.AddBtnDropDown(0, 3, FutureModeItems(), 1);
  m_TitleBar.AddBtnDropDown(0, 4, SubBrokerSortItems(0), 1);
  if (m_Report.GetMarketCount() > 0) {
    std::deque<CKorvixTitleBarEx::sMenu> markets;
    for (int i = 0; i < m_Report.GetMarketCount(); ++i) markets.push_back({m_Report.GetMarketName(i), i});
    m_TitleBar.AddBtnDropDown(0, 5, markets, 1);
  }
  AddKindButtons(m_ButtonBar, 0, 3);
  // The report draws its rows in its own line font.
  DressGrid(m_Report);
  m_Report.CreateColumns();

  m_Display.SetFiledSize(1, 8, 1);
  for (unsigned long column = 0; column < 8; ++column)
    m_Display.SetFieldDrawTextStyle(0, column, column % 2 == 0 ? 0x26 : 0x24);
  m_Display.SetFont(m_pListFont);
  static const unsigned long kSubBrokerWidths[8] = {3, 8, 3, 8, 3, 8, 3, 8};
  m_Display.SetPercentage(kSubBrokerWidths, 8);
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_1_7_Panel::LoadPanelState(CVeskSerializableMap*) {
  AccountSlotChoices::Load(m_kit, kSubBrokerKeys, m_nGroupIdx, m_nDataIdx, m_nSortIdx, m_nMarketIdx, m_SortByData,
                           m_MarketBySlot);
  m_nGroupIdx = SelectGroup(1, m_nGroupIdx);
  ApplyChoice(3, m_nDataIdx, 3);
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_7_Panel::SaveUserSettings() {
  AccountSlotChoices::Save(m_kit, kSubBrokerKeys, m_nGroupIdx, m_nDataIdx, m_SortByData, m_MarketBySlot);
}

int CKorvix_11_1_7_Panel::GoToMarket(int market) {
  const int settled = m_Report.GoToMarket(market);
  if (settled >= 0) ShowDropDown(5, settled);
  return settled;
}

void CKorvix_11_1_7_Panel::NextMarket() { ApplyChoice(5, m_Report.GetCurMarketIdx() + 1, 5); }

void CKorvix_11_1_7_Panel::ApplyChoice(int kind, int value, int button) {
  // Modes, sorts and markets need the remembered tables of a loaded panel.
  if (kind >= 3 && (m_SortByData.size() != 3 || m_MarketBySlot.size() != kMarketSlots)) return;
  switch (kind) {
    case 0:
    case 1:
    case 2:
      ChangeGroup(kind);
      m_ButtonBar.SetBtnClick(button, -1);
      break;
    case 3:
      if (value < 0 || value > 2) return;
      m_nSortIdx = value == 2 ? 2 : m_SortByData[static_cast<size_t>(value)];
      m_nMarketIdx = m_MarketBySlot[static_cast<size_t>(CurrencySlot(m_nSortIdx, value))];
      ChangeDataType(value);
      m_nMarketIdx = GoToMarket(m_nMarketIdx);
      ShowDropDown(4, m_nSortIdx);
      ShowDropDown(3, value);
      break;
    case 4:
      m_SortByData[static_cast<size_t>(m_nDataIdx)] = value;
      m_nMarketIdx = m_MarketBySlot[static_cast<size_t>(CurrencySlot(value, m_nDataIdx))];
      if (value >= 0 && value <= 3) {
        m_nSortIdx = value;
        m_Report.SetSortMethod(value);
      }
      m_nMarketIdx = GoToMarket(m_nMarketIdx);
      ShowDropDown(4, m_nSortIdx);
      break;
    case 5:
      // Stored as chosen; the report wraps it.
      m_MarketBySlot[static_cast<size_t>(CurrencySlot(m_nSortIdx, m_nDataIdx))] = value;
      m_nMarketIdx = GoToMarket(value);
      UpdateTitleText();
      break;
    default:
      break;
  }
}

void CKorvix_11_1_7_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_Report.SetDataGroup(group);
  UpdateFrameTitle(FutureKindWord(group), nullptr);
  m_TitleBar.Invalidate();
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

int CKorvix_11_1_7_Panel::SelectGroup(int select, int group) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) group = 1;
  if (group < 0 || group > 2) return group;
  if (select != 0) {
    m_ButtonBar.SetBtnClick(group, -1);
    UpdateFrameTitle(FutureKindWord(group), nullptr);
  } else {
    ApplyChoice(group, 0, group);
  }
  return group;
}

void CKorvix_11_1_7_Panel::ChangeDataType(int mode) {
  if (mode < 0 || mode > 2) return;
  m_nDataIdx = mode;
  UpdateSortDropDown(mode);
  m_Report.SetALL(m_nGroupIdx, m_nDataIdx, m_nSortIdx);
}

void CKorvix_11_1_7_Panel::UpdateSortDropDown(int mode) {
  if (mode < 0) return;
  m_TitleBar.ChangeBtnDropDownContent(4, SubBrokerSortItems(mode), 1);
}

void CKorvix_11_1_7_Panel::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2) m_strTitle = kSubBrokerTitles[m_nGroupIdx];
  m_TitleBar.SetShowText(m_strTitle, 0);
}

void CKorvix_11_1_7_Panel::ShowTotals(bool cleared) {
  CBoCalTotalData::SBoCalTotal t;
  if (!cleared && m_Report.GetMarketID(m_Report.GetCurMarketIdx()) != -1) t = m_Report.GetCalTotalData();
  auto pair = [&](unsigned long column, const char* label, const CString& value, COLORREF colour) {
    m_Display.SetString(0, column, label);
    m_Display.SetString(0, column + 1, value);
    m_Display.SetFieldTextColor(0, column, colour);
    m_Display.SetFieldTextColor(0, column + 1, colour);
  };
  if (m_nGroupIdx == 0) {
    pair(0, "現股 : ", SubBrokerAmount(t.CashOrderAmt), m_crStockText);
    pair(2, "", CString(), m_crStockText);
    pair(4, "", CString(), m_crStockText);
    pair(6, "合計 : ", SubBrokerAmount(t.CashOrderAmt + t.BuyCreditOrderAmt + t.SellCreditOrderAmt), m_crTotalText);
  } else {
    pair(0, "買進 : ", SubBrokerAmount(t.BoughtAmt), Palette(30));
    pair(2, "賣出 : ", SubBrokerAmount(t.SoldAmt), Palette(32));
    pair(4, "成交 : ", SubBrokerAmount(t.BoughtAmt + t.SoldAmt), m_crTotalText);
    pair(6, "淨值 : ", SubBrokerAmount(std::fabs(t.NetAmt)), Palette(t.SoldAmt > t.BoughtAmt ? 30 : 32));
  }
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
}

AccountKeyStep CKorvix_11_1_7_Panel::FilterOwnKey(MSG* msg) {
  if (msg->message != WM_CHAR || (msg->wParam != 'M' && msg->wParam != 'm')) return AccountKeyStep::kShared;
  NextMarket();
  return AccountKeyStep::kConsumed;
}

int CKorvix_11_1_7_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2: {
      const CString account = m_Report.GetCurAcc(), password = m_Report.GetCurPwd();
      const PanelId target = VeskConfig::CGlobalSetting::Instance().IsEnableHKBALPage() ? kSubBrokerBalancePanel : 0;
      m_kit.OpenSibling(target, target, 0, account, password);
      return 1;
    }
    case 10:
    case 12:
      SelectGroup(0, (m_nGroupIdx + (code == 10 ? 2 : 1)) % 3);
      return 1;
    case 11:
    case 13:
      ApplyChoice(3, (m_nDataIdx + (code == 11 ? 2 : 1)) % 3, 3);
      return 1;
    case 14:
    case 15:
      ApplyChoice(4, m_nDataIdx == 2 ? 2 : (m_nSortIdx + (code == 14 ? 1 : 3)) % 4, 4);
      return 1;
    case 16:
      m_kit.OpenSibling(kSubBrokerStockPanel, kSubBrokerStockPanel, -1, CString(), CString());
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvix_11_1_7_Panel::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_Menu.GetSafeHmenu()) return;
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<AccountMenuItem> kinds;
  for (int i = 0; i < 3; ++i)
    kinds.push_back({FutureKindWord(i), kBroCmdGroupFirst + static_cast<UINT>(i), !tradeOnly || i == 1, m_nGroupIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示種類", kinds);
  std::deque<AccountMenuItem> modes;
  const char* const kModes[3] = {"分價", "分筆", "加總"};
  for (int i = 0; i < 3; ++i) modes.push_back({kModes[i], kBroCmdModeFirst + static_cast<UINT>(i), true, m_nDataIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式", modes);
  std::deque<AccountMenuItem> sorts;
  const char* const kSorts[4] = {"委託書號", "股名+委託書號", "股名+類別+價位", "委託/成交時間"};
  for (int i = 0; i < 4; ++i)
    sorts.push_back({kSorts[i], kBroCmdSortFirst + static_cast<UINT>(i), true, m_nSortIdx == i, m_nDataIdx == 2 && i != 2});
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  AccountPanelKit::AppendItems(*menu, {{nullptr, 0},
                                       {"切換市場別\t\tM", kBroCmdMarket},
                                       {"切換股名股號\t\tS", kBroCmdName},
                                       {nullptr, 0},
                                       {"警示帳戶\t\tEnter", kBroCmdWarning},
                                       {"匯出至檔案", kBroCmdExport},
                                       {"委成回顏色設定", kBroCmdColours},
                                       {nullptr, 0},
                                       {"回上一畫面\t\tEsc", kBroCmdBack}});
}

BOOL CKorvix_11_1_7_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kBroCmdGroupFirst && command < kBroCmdGroupFirst + 3) {
    const int kind = static_cast<int>(command - kBroCmdGroupFirst);
    ApplyChoice(kind, 0, kind);
    m_TitleBar.Invalidate();
  } else if (command >= kBroCmdModeFirst && command < kBroCmdModeFirst + 3) {
    ApplyChoice(3, static_cast<int>(command - kBroCmdModeFirst), 3);
  } else if (command >= kBroCmdSortFirst && command < kBroCmdSortFirst + 4) {
    ApplyChoice(4, static_cast<int>(command - kBroCmdSortFirst), 4);
  } else if (command == kBroCmdMarket) {
    NextMarket();
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_7_Panel::OnTotals(WPARAM cleared, LPARAM) {
  ShowTotals(cleared != 0);
  return 1;
}

LRESULT CKorvix_11_1_7_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button > 5) return 1;
  int value = static_cast<int>(item);
  if (button == 4) value = m_TitleBar.GetDropDownSelectedID(4, value);
  ApplyChoice(static_cast<int>(button), value, static_cast<int>(button));
  return 1;
}

LRESULT CKorvix_11_1_7_Panel::OnColourChanged(WPARAM, LPARAM) {
  if (m_nGroupIdx == 1 || m_nGroupIdx == 2) {
    for (unsigned long column = 0; column < 4; ++column)
      m_Display.SetFieldTextColor(0, column, Palette(column < 2 ? 30 : 32));
    Invalidate();
  }
  return 1;
}
