#include "CKorvix_11_4_3_Panel.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PositionPanelRing.h"
#include "PositionPanelStrip.h"
#include "VeskReportMessages.h"

namespace {

const AccountPanelRow kComboPositionRow{CKorvix_11_4_3_Panel::kPanelId, "F11", 1, false,
    'F', 1, KorvixOTRProtocol::OTRKindFuturePassword};

using namespace AccountPanelTables;
constexpr PanelId kComboReportPanel = 327947;  // 11_1_5

const KorvixTextList& kComboModes = KorvixPanelTables::kReportDay;
const KorvixTextList& kPosComboSorts = KorvixPanelTables::kOptionPositionSorting;
const KorvixTextList& kComboCurrencies = KorvixPanelTables::kCurrency;

enum : UINT {
  kComboCmdModeFirst = 20201, kComboCmdSortFirst = 20203, kComboCmdName = 20207, kComboCmdExport = 20208,
  kComboCmdCurrencyFirst = 20209, kComboCmdBack = 20214
};

// The legs strip fills the bottom (no button bar); no warning accounts on Enter or in the menu.
const AccountPanelShape kComboPositionShape{60, 0, WM_KORVIX_OTR_ENTRY_INPUT_MODE, true, false, false,
                                            kComboCmdName, 0, kComboCmdExport, 0, kComboCmdBack,
                                            true, 1, false, true, false};

std::deque<CKorvixTitleBarEx::sMenu> ComboItems(const KorvixTextList& list) {
  return DropDownItems(list.texts, static_cast<int>(list.count));
}

PositionPanelStrip::Leg ComboLeg(const CKorvixOTROBDReport::StrProductInfo& info) {
  PositionPanelStrip::Leg leg;
  leg.name = info.strName;
  leg.type = info.strType;
  leg.openClose = info.chOpenClose;
  leg.side = info.chSide;
  leg.quantity = info.nQuantity;
  leg.strike = info.dStrike;
  leg.lastPrice = info.strLastPrice;
  leg.lastPriceColour = info.crLastPrice;
  return leg;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_4_3_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_4_3_Panel, CKorvixAccountReportPanel)
  ON_KORVIX_MENU_PAGE_MESSAGES()
  ON_MESSAGE(WM_KORVIX_OTR_PRODUCT_INFO, OnProductInfo)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
END_MESSAGE_MAP()

CKorvix_11_4_3_Panel::CKorvix_11_4_3_Panel()
    : CKorvixAccountReportPanel(kComboPositionShape), m_kit(*this, m_inputBox, kComboPositionRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, nullptr, &m_Display, m_Menu, &m_accountLine, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  m_accountKind = 3;
}

int CKorvix_11_4_3_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateReportAndBars(cs)) return -1;
  m_TitleBar.AddBtnDropDown(0, 0, ComboItems(kComboModes), 1);
  m_TitleBar.AddBtnDropDown(0, 1, ComboItems(kPosComboSorts), 1);
  m_TitleBar.AddBtnDropDown(m_nCurrencyIdx, 2, ComboItems(kComboCurrencies), 1);
  PositionPanelStrip::Setup(m_Display, m_pListFont, 180);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns();
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_4_3_Panel::LoadPanelState(CVeskSerializableMap*) {
  // Values outside their tables read as the key's default, so that no table is indexed outside it.
  m_nDataIdx = m_kit.ReadChoice("DATA_IDX_110403", 1, 2);
  const bool sortStored = m_kit.Stored("DATASORT_4_3_IDX_1");
  const bool currencyStored = m_kit.Stored("SORTCURRENCY_4_3_IDX_1");
  m_SortByData = m_kit.ReadSlots("DATASORT_4_3_IDX_%d", 2, 0, kSorts);
  m_CurrencyBySlot = m_kit.ReadSlots("SORTCURRENCY_4_3_IDX_%d", kCurrencySlots, 1, 4);
  if (!sortStored) {
    m_nSortIdx = m_kit.ReadChoice("SORT_IDX_110402", 0, kSorts);
    m_SortByData[static_cast<size_t>(m_nDataIdx)] = m_nSortIdx;
  }
  if (!currencyStored) {
    m_nSortIdx = m_SortByData[static_cast<size_t>(m_nDataIdx)];
    m_nCurrencyIdx = m_kit.ReadChoice("CURRENCY_IDX_110402", 1, 4);
    m_CurrencyBySlot[static_cast<size_t>(m_nDataIdx * kSorts + m_nSortIdx)] = m_nCurrencyIdx;
  }
  ApplyChoice(0, m_nDataIdx);
  m_TitleBar.SetShowText(m_strTitle, 0);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_4_3_Panel::SaveUserSettings() {
  m_kit.Write("DATA_IDX_110403", m_nDataIdx);
  m_kit.WriteSlots("DATASORT_4_3_IDX_%d", m_SortByData);
  m_kit.WriteSlots("SORTCURRENCY_4_3_IDX_%d", m_CurrencyBySlot);
}

void CKorvix_11_4_3_Panel::ApplyChoice(int kind, int value) {
  switch (kind) {
    case 0:
      if (value < 0 || value > 1) return;
      if (m_SortByData.size() == 2) m_nSortIdx = m_SortByData[static_cast<size_t>(value)];
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, value * kSorts + m_nSortIdx, 1);
      SetDataMode(value);
      ShowDropDown(0, value);
      ShowDropDown(1, m_nSortIdx);
      ShowDropDown(2, m_nCurrencyIdx);
      break;
    case 1:
      if (value < 0 || value >= kSorts) return;
      if (m_SortByData.size() == 2) m_SortByData[static_cast<size_t>(m_nDataIdx)] = value;
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, m_nDataIdx * kSorts + value, 1);
      m_nSortIdx = value;
      m_Report.SetSortMethod(value, m_nCurrencyIdx);
      ShowDropDown(1, value);
      ShowDropDown(2, m_nCurrencyIdx);
      break;
    case 2:
      // The fifth currency is offered but means all currencies.
      value = AccountSlotChoices::Keep(m_CurrencyBySlot, m_nDataIdx * kSorts + m_nSortIdx, value, 3, 0);
      m_nCurrencyIdx = value;
      m_Report.SetCurrencyType(value);
      ShowDropDown(2, value);
      break;
    default:
      break;
  }
}

void CKorvix_11_4_3_Panel::SetDataMode(int mode) {
  if (mode < 0 || mode > 1) return;
  UpdateTitleColour(mode == 1);
  m_nDataIdx = mode;
  m_Report.SetDataType(mode, m_nSortIdx, m_nCurrencyIdx);
}

void CKorvix_11_4_3_Panel::UpdateTitleColour(bool realTime) {
  m_realTimeLook = realTime;
  PositionPanelStrip::DressTitleBar(m_TitleBar, realTime);
}

int CKorvix_11_4_3_Panel::OnPanelKey(int code) {
  int kind = 0, value = 0;
  if (ChoiceOfKey(code, kSorts, kind, value)) {
    ApplyChoice(kind, value);
    return 1;
  }
  switch (code) {
    case 2:
      m_kit.OpenSiblingWith(m_Report, kComboReportPanel, kComboReportPanel, 1);
      return 1;
    case 3:
    case 4:
    case 5:
    case 6:
      MovePageAndBar(m_Report, m_ScrollBar, code);
      if (code == 5 || code == 6) RedrawStatusBar(kPartMessage);
      return 1;
    case 16:
      PositionPanelRing::OpenNext(m_kit, kPanelId);
      return 1;
    default:
      return MoveRowKey(m_Report, code) ? 1 : 0;
  }
}

void CKorvix_11_4_3_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  std::deque<AccountMenuItem> modes, sorts, currencies;
  for (int i = 0; i < 2; ++i) modes.push_back({kComboModes[i], kComboCmdModeFirst + static_cast<UINT>(i), true, m_nDataIdx == i});
  for (int i = 0; i < kSorts; ++i)
    sorts.push_back({kPosComboSorts[i], kComboCmdSortFirst + static_cast<UINT>(i), true, m_nSortIdx == i});
  for (int i = 0; i < 5; ++i)
    currencies.push_back({kComboCurrencies[i], kComboCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式", modes);
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_4_3_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kComboCmdModeFirst && command < kComboCmdModeFirst + 2) {
    ApplyChoice(0, static_cast<int>(command - kComboCmdModeFirst));
  } else if (command >= kComboCmdSortFirst && command < kComboCmdSortFirst + kSorts) {
    ApplyChoice(1, static_cast<int>(command - kComboCmdSortFirst));
  } else if (command >= kComboCmdCurrencyFirst && command < kComboCmdCurrencyFirst + 5) {
    ApplyChoice(2, static_cast<int>(command - kComboCmdCurrencyFirst));
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_4_3_Panel::OnProductInfo(WPARAM what, LPARAM) {
  const PositionPanelStrip::Leg legs[2] = {ComboLeg(m_Report.GetProductInfo(1)), ComboLeg(m_Report.GetProductInfo(2))};
  PositionPanelStrip::Fill(m_Display, what, legs);
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
  return 1;
}

LRESULT CKorvix_11_4_3_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  ApplyChoice(static_cast<int>(button), static_cast<int>(item));
  return 1;
}
