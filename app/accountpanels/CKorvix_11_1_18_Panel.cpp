#include "CKorvix_11_1_18_Panel.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "LegReportParts.h"
#include "VeskReportMessages.h"

namespace {

const AccountPanelRow kFOCombinedReportRow{CKorvix_11_1_18_Panel::kPanelId, "F11", 1, false,
    'F', 2, KorvixOTRProtocol::OTRKindFuturePassword};

using namespace AccountPanelTables;
constexpr PanelId kFOCombinedPositionPanel = 394251;  // 11_4_6

const char* const kFOKinds[3] = {"委託", "成交", "合併"};
const KorvixTextList& kFOModes = KorvixPanelTables::kPriceGrouping;
const KorvixTextList& kFOSorts = KorvixPanelTables::kProductOrderSorting;
const KorvixTextList& kFOCurrencies = KorvixPanelTables::kCurrency;
const KorvixTextList& kFOMarkets = KorvixPanelTables::kReportMarkets;
const char* const kFOTitles[3] = {"《期權綜合 委託回報》", "《期權綜合 成交回報》", "《期權綜合 合併回報》"};

enum : UINT {
  kFOCmdKindFirst = 20201, kFOCmdMarketFirst = 20204, kFOCmdModeFirst = 20209, kFOCmdSortFirst = 20212,
  kFOCmdWarning = 20216, kFOCmdExport = 20217, kFOCmdColours = 20218, kFOCmdName = 20220, kFOCmdCurrencyFirst = 20221,
  kFOCmdBack = 20226
};

// The information bar on top, the legs strip over the kind buttons; the wheel leaves the status bar.
const AccountPanelShape kFOCombinedReportShape{60, 30, WM_KORVIX_OTR_ENTRY_INPUT_MODE, false, true, true,
                                               kFOCmdName, kFOCmdWarning, kFOCmdExport, kFOCmdColours, kFOCmdBack};

template <size_t N>
std::deque<CString> FONames(const char* const (&texts)[N]) {
  return std::deque<CString>(std::begin(texts), std::end(texts));
}

template <size_t N>
const char* FOName(const char* const (&texts)[N], int value) {
  return value >= 0 && value < static_cast<int>(N) ? texts[value] : "";
}

std::deque<CString> FONames(const KorvixTextList& list) { return std::deque<CString>(list.texts, list.texts + list.count); }

const char* FOName(const KorvixTextList& list, int value) {
  return value >= 0 && value < static_cast<int>(list.count) ? list.texts[value] : "";
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_18_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_18_Panel, CKorvixAccountReportPanel)
  ON_KORVIX_MENU_PAGE_MESSAGES()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnBarScrolled)
  ON_MESSAGE(WM_KORVIX_OTR_PRODUCT_INFO, OnProductInfo)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO, OnChoice)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnChoice)
END_MESSAGE_MAP()

CKorvix_11_1_18_Panel::CKorvix_11_1_18_Panel()
    : CKorvixAccountReportPanel(kFOCombinedReportShape), m_kit(*this, m_inputBox, kFOCombinedReportRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, nullptr, &m_ButtonBar, &m_ProductDisplay, m_Menu, nullptr, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  m_accountKind = 3;
}

int CKorvix_11_1_18_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_nNameColor = Palette(298);
  m_pListFont = m_lineFont.GetLevelFont(26);
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId);
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  CreateBars();
  m_SortByData.assign(3, 0);
  m_CurrencyBySlot.assign(12, 1);
  m_MarketBySlot.assign(12, 0);
  const auto vertical = static_cast<CKorvixComboxListctrl::EListStyle>(0);
  m_InfoBar.AddDrawCombobox(m_nDataIdx, 3, FONames(kFOModes), 80, CKorvixInfoBarEx::eAlignLeft, 1, vertical, 1);
  m_InfoBar.AddDrawCombobox(m_nSortIdx, 4, FONames(kFOSorts), 185, CKorvixInfoBarEx::eAlignLeft, 1, vertical, 1);
  m_InfoBar.AddDrawCombobox(m_nCurrencyIdx, 5, FONames(kFOCurrencies), 98, CKorvixInfoBarEx::eAlignLeft, 1, vertical, 1);
  m_InfoBar.AddDrawCombobox(m_nMarketIdx, 6, FONames(kFOMarkets), 95, CKorvixInfoBarEx::eAlignLeft, 1, vertical, 1);
  AddTitleAndAccountCells(m_InfoBar, m_strTitle, 140, 1, "帳號：");
  m_InfoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_InfoBar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  m_imageButtons = AddKindButtons(m_ButtonBar, 0, 3);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns();

  LegReportParts::SetupLegStrip(m_ProductDisplay, m_pListFont);
  return 0;
}

void CKorvix_11_1_18_Panel::LoadPanelState(CVeskSerializableMap*) {
  // Values outside their tables read as the key's default, so that no table is indexed outside it.
  m_nGroupIdx = m_kit.ReadChoice("GROUP_IDX_1_18", 2, 3);
  m_nDataIdx = m_kit.ReadChoice("DATA_IDX_1_18", 0, 3);
  m_SortByData = m_kit.ReadSlots("DATASORT_1_18_IDX_%d", 3, 0, 4);
  m_CurrencyBySlot = m_kit.ReadSlots("SORTCURRENCY_1_18_IDX_%d", kSlots, 1, 5);
  m_MarketBySlot = m_kit.ReadSlots("SORTMARKET_1_18_IDX_%d", kSlots, 0, 5);
  m_nSortIdx = m_SortByData[static_cast<size_t>(m_nDataIdx)];
  m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, Slot(), 1);
  m_nMarketIdx = AccountSlotChoices::Entry(m_MarketBySlot, Slot(), 0);
  SelectGroup(m_nGroupIdx);
  m_InfoBar.SetComboboxCurSelect(3, m_nDataIdx);
  LogChoice(-1, 0, false);
  m_bLoading = 0;
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_18_Panel::SaveUserSettings() {
  m_kit.Write("GROUP_IDX_1_18", m_nGroupIdx);
  m_kit.Write("DATA_IDX_1_18", m_nDataIdx);
  CString key;
  for (int i = 1; i <= 3; ++i) {
    key.Format("DATASORT_1_18_IDX_%d", i);
    m_kit.Write(key, AccountSlotChoices::Entry(m_SortByData, i - 1, 0));
  }
  for (int i = 1; i <= kSlots; ++i) {
    key.Format("SORTCURRENCY_1_18_IDX_%d", i);
    m_kit.Write(key, AccountSlotChoices::Entry(m_CurrencyBySlot, i - 1, 1));
    key.Format("SORTMARKET_1_18_IDX_%d", i);
    m_kit.Write(key, AccountSlotChoices::Entry(m_MarketBySlot, i - 1, 0));
  }
}

void CKorvix_11_1_18_Panel::ApplyLayoutChoice(int id, int value) {
  switch (id) {
    case 0:
    case 1:
    case 2:
      ChangeGroup(id);
      m_ButtonBar.SetBtnClick(id, -1);
      m_ScrollBar.Invalidate();
      break;
    case 3:
      if (value < 0 || value > 2) value = 0;
      m_nDataIdx = value;
      m_nSortIdx = AccountSlotChoices::Entry(m_SortByData, value, 0);
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, Slot(), 0);
      m_nMarketIdx = AccountSlotChoices::Entry(m_MarketBySlot, Slot(), 0);
      m_Report.SetDataType(value, m_nSortIdx, m_nCurrencyIdx, m_nMarketIdx);
      UpdateSortCombo(value);
      m_bApplying = 1;
      // Each setting reports back at once and nests.
      m_InfoBar.SetComboboxCurSelect(4, m_nSortIdx);
      m_InfoBar.SetComboboxCurSelect(5, m_nCurrencyIdx);
      m_InfoBar.SetComboboxCurSelect(6, m_nMarketIdx);
      break;
    case 4:
      value = AccountSlotChoices::Keep(m_SortByData, m_nDataIdx, value, 3, 0);
      m_nSortIdx = value;
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, Slot(), 0);
      m_nMarketIdx = AccountSlotChoices::Entry(m_MarketBySlot, Slot(), 0);
      if (m_bApplying == 0) {
        m_Report.SetSortMethod(value, m_nCurrencyIdx, m_nMarketIdx);
        m_bApplying = 1;
      }
      m_InfoBar.SetComboboxCurSelect(5, m_nCurrencyIdx);
      m_InfoBar.SetComboboxCurSelect(6, m_nMarketIdx);
      break;
    case 5:
      value = AccountSlotChoices::Keep(m_CurrencyBySlot, Slot(), value, 4, 1);
      m_nCurrencyIdx = value;
      if (m_bApplying == 0) m_Report.SetCurrency(value);
      break;
    case 6:
      value = AccountSlotChoices::Keep(m_MarketBySlot, Slot(), value, 4, 0);
      m_nMarketIdx = value;
      if (m_bApplying == 0) m_Report.SetMarketType(value);
      m_bApplying = 0;
      break;
    default:
      return;
  }
  if (!m_bLoading) LogChoice(id, value, true);
}

int CKorvix_11_1_18_Panel::SelectGroup(int group) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) group = 1;
  if (group < 0 || group > 2) return group;
  ChangeGroup(group);
  m_ButtonBar.SetBtnClick(group, -1);
  m_ScrollBar.Invalidate();
  if (!m_bLoading) LogChoice(group, 0, true);
  return group;
}

void CKorvix_11_1_18_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_Report.SetDataGroup(group);
  UpdateFrameTitle(FOName(kFOKinds, group), nullptr);
}

void CKorvix_11_1_18_Panel::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2) m_strTitle = kFOTitles[m_nGroupIdx];
  m_InfoBar.ModifyStringText(-1, m_strTitle, 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
}

void CKorvix_11_1_18_Panel::UpdateSortCombo(int data) {
  std::deque<CString> names;
  if (data == 0 || data == 1) names = FONames(kFOSorts);
  else if (data == 2) names.push_back(kFOSorts[2]);
  m_InfoBar.SetComboboxNameList(4, names, 1);
}

void CKorvix_11_1_18_Panel::LogChoice(int id, int value, bool marked) {
  if (value < 0) return;
  CString texts[5] = {FOName(kFOKinds, m_nGroupIdx), FOName(kFOModes, m_nDataIdx), FOName(kFOSorts, m_nSortIdx),
                      FOName(kFOCurrencies, m_nCurrencyIdx), FOName(kFOMarkets, m_nMarketIdx)};
  const int at = id >= 0 && id <= 2 ? 0 : id >= 3 && id <= 6 ? id - 2 : -1;
  if (marked && at >= 0) {
    const CString plain = texts[at];
    texts[at].Format("[%s]", plain.GetString());
  }
  CString line;
  line.Format(" [期權合併回報B] %s %s %s %s %s", texts[0].GetString(), texts[1].GetString(), texts[2].GetString(),
              texts[3].GetString(), texts[4].GetString());
  m_kit.WritePanelLog(line);
}

void CKorvix_11_1_18_Panel::UpdateProductInfo(WPARAM what) {
  const SOTRLegInfo legs[2] = {m_Report.GetProductInfo(1), m_Report.GetProductInfo(2)};
  LegReportParts::ShowLegRows(m_ProductDisplay, legs, what == 1 ? 1 : what == 2 ? 2 : 0, 84);
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
}

int CKorvix_11_1_18_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2:
      m_kit.OpenSiblingWith(m_Report, kFOCombinedPositionPanel, kFOCombinedPositionPanel, 1);
      return 1;
    case 10:
    case 12:
      SelectGroup((m_nGroupIdx + (code == 10 ? 2 : 1)) % 3);
      return 1;
    case 11:
    case 13:
      m_InfoBar.SetComboboxCurSelect(3, StepMode(m_nDataIdx, code));
      return 1;
    case 14:
    case 15:
      m_InfoBar.SetComboboxCurSelect(4, (m_nSortIdx + (code == 14 ? 1 : 3)) % 4);
      return 1;
    case 16:
      m_InfoBar.SetComboboxCurSelect(6, (m_nMarketIdx + 1) % 5);
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvix_11_1_18_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<AccountMenuItem> kinds, modes, sorts, currencies, markets;
  for (int i = 0; i < 3; ++i)
    kinds.push_back({kFOKinds[i], kFOCmdKindFirst + static_cast<UINT>(i), !tradeOnly || i == 1, m_nGroupIdx == i});
  for (int i = 0; i < 3; ++i) modes.push_back({kFOModes[i], kFOCmdModeFirst + static_cast<UINT>(i), true, m_nDataIdx == i});
  for (int i = 0; i < 4; ++i) {
    const bool modeTwo = m_nDataIdx == 2;
    const bool checked = modeTwo ? (i == 2 && m_nSortIdx == 2) : m_nSortIdx == i;
    sorts.push_back({kFOSorts[i], kFOCmdSortFirst + static_cast<UINT>(i), true, checked, modeTwo && i != 2});
  }
  for (int i = 0; i < 5; ++i)
    currencies.push_back({kFOCurrencies[i], kFOCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  for (int i = 0; i < 5; ++i)
    markets.push_back({kFOMarkets[i], kFOCmdMarketFirst + static_cast<UINT>(i), true, m_nMarketIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示種類", kinds);
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式", modes);
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AccountPanelKit::AppendSubmenu(*menu, "切換市場別\t\t/", markets);
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_1_18_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kFOCmdKindFirst && command < kFOCmdKindFirst + 3) {
    const int group = static_cast<int>(command - kFOCmdKindFirst);
    ChangeGroup(group);
    m_ButtonBar.SetBtnClick(group, -1);
    m_ScrollBar.Invalidate();
    if (!m_bLoading) LogChoice(group, 0, true);
    m_ButtonBar.Invalidate();
  } else if (command >= kFOCmdModeFirst && command < kFOCmdModeFirst + 3) {
    m_InfoBar.SetComboboxCurSelect(3, static_cast<int>(command - kFOCmdModeFirst));
  } else if (command >= kFOCmdSortFirst && command < kFOCmdSortFirst + 4) {
    m_InfoBar.SetComboboxCurSelect(4, static_cast<int>(command - kFOCmdSortFirst));
  } else if (command >= kFOCmdCurrencyFirst && command < kFOCmdCurrencyFirst + 5) {
    m_InfoBar.SetComboboxCurSelect(5, static_cast<int>(command - kFOCmdCurrencyFirst));
  } else if (command >= kFOCmdMarketFirst && command < kFOCmdMarketFirst + 5) {
    m_InfoBar.SetComboboxCurSelect(6, static_cast<int>(command - kFOCmdMarketFirst));
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_18_Panel::OnBarScrolled(WPARAM, LPARAM) {
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  return 1;
}

void CKorvix_11_1_18_Panel::ShowAccountStatus(bool blank) {
  m_InfoBar.ModifyStringText(-2, blank ? CString() : m_Report.GetCustomerName(), 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  m_InfoBar.ModifyStringText(-4, blank ? CString() : m_Report.GetAccountWithCheckCode(), 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  m_InfoBar.ModifyStringText(-5, m_Report.GetEnterStatusMsg(), 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

LRESULT CKorvix_11_1_18_Panel::OnProductInfo(WPARAM what, LPARAM) {
  UpdateProductInfo(what);
  return 1;
}

LRESULT CKorvix_11_1_18_Panel::OnChoice(WPARAM id, LPARAM value) {
  ApplyLayoutChoice(static_cast<int>(id), static_cast<int>(value));
  return 1;
}
