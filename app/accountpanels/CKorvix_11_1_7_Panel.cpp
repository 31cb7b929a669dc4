#include "CKorvix_11_1_7_Panel.h"

#include <cmath>

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDisplayTexts.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const char* const kSubBrokerTitles[3] = {"《複委託 委託回報》", "《複委託 成交回報》", "《複委託 合併回報》"};
const char* const kSubBrokerSortWords[4] = {"委託書號", "股名+委託書號", "股名+類別+價位", "委託/成交時間"};

std::deque<CKorvixTitleBarEx::sMenu> SubBrokerSortItems(int mode) {
  return DropDownItems(mode == 2 ? KorvixPanelTables::kStockTradeGroupingShort : KorvixPanelTables::kSubBrokerageOrderSorting);
}

// 11_4_4 on key 2, 11_1_1 on key 16.
// The switched and the handed-on account are the sub-brokerage account, which the report reads.
const OrderReportPageRow kSubBrokerReportRow{{CKorvix_11_1_7_Panel::kPanelId, "F11", 0, false,
    'S', 3, KorvixOTRProtocol::OTRKindStockPassword, true},
                                             kSubBrokerTitles,
                                             kSubBrokerSortWords,
                                             SubBrokerSortItems,
                                             263179,
                                             [] { return VeskConfig::CGlobalSetting::Instance().IsEnableHKBALPage() != 0; },
                                             AccountPanelKit::kSubBrokerageMarket,
                                             65803};

enum : UINT {
  kBroCmdMarket = 20211, kBroCmdName = 20212, kBroCmdWarning = 20213, kBroCmdExport = 20214, kBroCmdColours = 20216,
  kBroCmdBack = 20217
};

const AccountPanelShape kSubBrokerShape{30, 30, WM_KORVIX_OTR_ORDER_INPUT_MODE, false, false, false,
                                        kBroCmdName, kBroCmdWarning, kBroCmdExport, kBroCmdColours, kBroCmdBack};

// -1 is a remembered market (the last one), so the market probe is read with -2; a market past
// either end is wrapped by the report, so any stored market is kept.
const SlotChoiceKeys kSubBrokerKeys{"GROUP_IDX_7", "DATA_IDX_7", "DATASORT_1_7_IDX_%d", "SORTMARKET_1_7_IDX_%d",
                                    "SORT_IDX_7", "MARKET_IDX_7", 0, -1, 0, -2, -1};

// "%.3f" above zero, else an empty cell.
CString SubBrokerAmount(double value) {
  CString text;
  if (value > 0) text.Format("%.3f", value);
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_7_Panel, CKorvixOrderReportPage)

BEGIN_MESSAGE_MAP(CKorvix_11_1_7_Panel, CKorvixOrderReportPage)
  ON_WM_CREATE()
  ON_MESSAGE(WM_KORVIX_OTR_ORDER_TOTAL_INFO, OnTotals)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColourChanged)
END_MESSAGE_MAP()

CKorvix_11_1_7_Panel::CKorvix_11_1_7_Panel() : CKorvixOrderReportPage(kSubBrokerShape, kSubBrokerReportRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, &m_Display, m_Menu, &m_accountLine, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 0);
  m_accountKind = 4;
}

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
  // A caption's share a unit wider than 3 in 8: on the small screen "買進 : " in the level-24 font
  // is wider than three parts of forty-four, the amounts hold in seven.
  static const unsigned long kSubBrokerWidths[8] = {4, 7, 4, 7, 4, 7, 4, 7};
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

void CKorvix_11_1_7_Panel::AppendOwnItems(CMenu& menu) {
  AccountPanelKit::AppendItems(menu, {{nullptr, 0},
                                      {"切換市場別\t\tM", kBroCmdMarket},
                                      {"切換股名股號\t\tS", kBroCmdName},
                                      {nullptr, 0},
                                      {"警示帳戶\t\tEnter", kBroCmdWarning},
                                      {"匯出至檔案", kBroCmdExport},
                                      {"委成回顏色設定", kBroCmdColours},
                                      {nullptr, 0},
                                      {STR_MENU_BACK, kBroCmdBack}});
}

bool CKorvix_11_1_7_Panel::RunOwnCommand(UINT command) {
  if (command != kBroCmdMarket) return false;
  NextMarket();
  return true;
}

LRESULT CKorvix_11_1_7_Panel::OnTotals(WPARAM cleared, LPARAM) {
  ShowTotals(cleared != 0);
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
