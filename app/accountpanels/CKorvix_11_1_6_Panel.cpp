#include "CKorvix_11_1_6_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixOTRGridMessages.h"
#include "KorvixOTRUtiTools.h"
#include "VeskReportMessages.h"
#include "GroupedNumberFormat.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kSpreadReportRow{CKorvix_11_1_6_Panel::kPanelId, "F11", 1, false, 'F', 1, 24};
constexpr PanelId kSpreadSiblingOptionPanel = 196875;  // 11_1_3

const char* const kSpreadTitles[3] = {"《期貨價差 委託回報》", "《期貨價差 成交回報》", "《期貨價差 合併回報》"};

enum : UINT {
  kSpreadCmdGroupFirst = 20201, kSpreadCmdSortFirst = 20204, kSpreadCmdWarning = 20208, kSpreadCmdExport = 20209,
  kSpreadCmdColours = 20210, kSpreadCmdName = 20212, kSpreadCmdCurrencyFirst = 20213, kSpreadCmdBack = 20218
};

const AccountPanelShape kSpreadShape{60, 30, WM_KORVIX_OTR_ENTRY_INPUT_MODE, false, false, false,
                                     kSpreadCmdName, kSpreadCmdWarning, kSpreadCmdExport, kSpreadCmdColours, kSpreadCmdBack};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_6_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_6_Panel, CKorvixAccountReportPanel)
  ON_WM_CREATE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_OTR_PRODUCT_INFO, OnLegNotice)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
END_MESSAGE_MAP()

CKorvix_11_1_6_Panel::CKorvix_11_1_6_Panel()
    : CKorvixAccountReportPanel(kSpreadShape), m_kit(*this, m_inputBox, kSpreadReportRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, &m_Display, m_Menu, &m_accountLine, m_kit);
  m_inputBox.accountInput = true;
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(1);
  m_accountKind = 2;
}

CKorvix_11_1_6_Panel::~CKorvix_11_1_6_Panel() = default;

// The spread panel writes its three keys at every close.
bool CKorvix_11_1_6_Panel::SettingsLoaded() const { return true; }

int CKorvix_11_1_6_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  CreateBars();
  m_TitleBar.AddBtnDropDown(0, 3, {{"委託書號", 0}}, 1);
  m_TitleBar.AddBtnDropDown(m_nCurrencyIdx, 4, CurrencyDropDownItems(5), 1);
  AddKindButtons(m_ButtonBar, 0, 3);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns(2);

  m_Display.SetFiledSize(2, 6, 1);
  struct LegColumn {
    uint32_t colour;
    DWORD style;
  };
  static const LegColumn kLegColumns[6] = {{180, 0x25}, {318, 0x24}, {298, 0x24}, {318, 0x25}, {318, 0x26}, {318, 0x25}};
  for (unsigned long row = 0; row < 2; ++row)
    for (unsigned long column = 0; column < 6; ++column) {
      m_Display.SetFieldTextColor(row, column, Palette(kLegColumns[column].colour));
      m_Display.SetFieldDrawTextStyle(row, column, kLegColumns[column].style);
    }
  m_Display.SetString(0, 0, "商品一");
  m_Display.SetString(1, 0, "商品二");
  m_Display.SetFont(m_pListFont);
  static const unsigned long kLegWidths[6] = {4, 2, 14, 4, 5, 10};
  m_Display.SetPercentage(kLegWidths, 6);
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_1_6_Panel::LoadPanelState(CVeskSerializableMap*) {
  m_nGroupIdx = m_kit.ReadChoice("GROUP_IDX_6", 2, 3);
  m_nSortIdx = m_kit.ReadChoice("SORT_IDX_6", 0, 4);
  m_nCurrencyIdx = m_kit.ReadChoice("Currency_IDX_6", 1, 5);
  m_nGroupIdx = SelectGroup(m_nGroupIdx);
  ApplyChoice(3, m_nSortIdx, 3);
  ApplyChoice(4, m_nCurrencyIdx, 4);
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_6_Panel::SaveUserSettings() {
  m_kit.Write("GROUP_IDX_6", m_nGroupIdx);
  m_kit.Write("SORT_IDX_6", m_nSortIdx);
  m_kit.Write("Currency_IDX_6", m_nCurrencyIdx);
}

void CKorvix_11_1_6_Panel::ApplyChoice(int kind, int value, int button) {
  if (kind >= 0 && kind <= 2) {
    ChangeGroup(kind);
    m_ButtonBar.SetBtnClick(button, -1);
  } else if (kind == 3) {
    if (value >= 0 && value <= 3) {
      m_nSortIdx = value;
      m_Report.SetSortMethod(value, m_nCurrencyIdx);
    }
    ShowDropDown(3, value);
  } else if (kind == 4) {
    if (value < 0 || value > 4) value = 0;
    ChangeCurrency(value);
    ShowDropDown(4, value);
  }
}

void CKorvix_11_1_6_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_TitleBar.Invalidate();
  m_Report.SetDataGroup(group);
  UpdateFrameTitle(FutureKindWord(group), nullptr);
}

int CKorvix_11_1_6_Panel::SelectGroup(int group) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) group = 1;
  if (group >= 0 && group <= 2) ApplyChoice(group, 0, group);
  return group;
}

void CKorvix_11_1_6_Panel::ChangeCurrency(int currency) {
  if (currency < 0 || currency > 4) currency = 1;
  m_nCurrencyIdx = currency;
  m_Report.SetCurrentyType(currency);
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

void CKorvix_11_1_6_Panel::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2) m_strTitle = kSpreadTitles[m_nGroupIdx];
  m_TitleBar.SetShowText(m_strTitle, 0);
}

void CKorvix_11_1_6_Panel::ShowLegs(int part) {
  const SOTRLegInfo legs[2] = {m_Report.GetProductInfo(1), m_Report.GetProductInfo(2)};
  const bool firstIsOrder = legs[0].cRecKind == 'O';
  for (unsigned long row = 0; row < 2; ++row) {
    const SOTRLegInfo& leg = legs[row];
    if (part != 1) {
      CString quantity;
      if (leg.nQty > 0) VeskUtility::VolumeFormatA(quantity, static_cast<LONG>(leg.nQty), 0);
      m_Display.SetString(row, 4, quantity);
      m_Display.SetFieldTextColor(row, 4, Palette(firstIsOrder ? 298 : (leg.cSide == 'B' ? 30 : 32)));
    }
    if (part != 2) {
      m_Display.SetString(row, 5, leg.strPrice);
      m_Display.SetFieldTextColor(row, 5, leg.crPrice);
    }
    if (part != 1 && part != 2) {
      m_Display.SetString(row, 2, leg.strProductName);
      m_Display.SetFieldTextColor(row, 2, Palette(82));
      m_Display.SetString(row, 1, leg.strOrderKind);
      m_Display.SetString(row, 3, leg.strOrderType);
      COLORREF text = 0, back = 0;
      KorvixOTRUtiTools::GetFutureBSColor(leg.cRecKind, leg.cOpenClose, leg.cSide, text, back);
      m_Display.SetFieldTextColor(row, 3, text);
      m_Display.SetFieldBkColor(row, 3, back);
    }
  }
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
}

int CKorvix_11_1_6_Panel::OnPanelKey(int code) {
  switch (code) {
    case 10:
    case 12:
      SelectGroup((m_nGroupIdx + (code == 10 ? 2 : 1)) % 3);
      return 1;
    case 11:
    case 13:
      if (code == 11)
        m_Report.Kor_MoveToPriorItem();
      else
        m_Report.Kor_MoveToNextItem();
      m_Report.ShowInfo();
      return 1;
    case 14:
    case 15:
      ApplyChoice(3, (m_nSortIdx + (code == 14 ? 1 : 3)) % 4, 3);
      return 1;
    case 16:
      m_kit.OpenSibling(kSpreadSiblingOptionPanel, kSpreadSiblingOptionPanel, -1, CString(), CString());
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvix_11_1_6_Panel::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_Menu.GetSafeHmenu()) return;
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<AccountMenuItem> kinds;
  for (int i = 0; i < 3; ++i)
    kinds.push_back({FutureKindWord(i), kSpreadCmdGroupFirst + static_cast<UINT>(i), !tradeOnly || i == 1, m_nGroupIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示種類", kinds);
  std::deque<AccountMenuItem> sorts;
  const char* const kSorts[4] = {"委託書號", "商品+委託書號", "商品+類別+價位", "回報時間"};
  for (int i = 0; i < 4; ++i) sorts.push_back({kSorts[i], kSpreadCmdSortFirst + static_cast<UINT>(i), true, m_nSortIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  std::deque<AccountMenuItem> currencies;
  for (int i = 0; i < 5; ++i)
    currencies.push_back({CurrencyMenuText(i), kSpreadCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_1_6_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kSpreadCmdGroupFirst && command < kSpreadCmdGroupFirst + 3) {
    const int kind = static_cast<int>(command - kSpreadCmdGroupFirst);
    ApplyChoice(kind, 0, kind);
    m_TitleBar.Invalidate();
  } else if (command >= kSpreadCmdSortFirst && command < kSpreadCmdSortFirst + 4) {
    ApplyChoice(3, static_cast<int>(command - kSpreadCmdSortFirst), 3);
  } else if (command >= kSpreadCmdCurrencyFirst && command < kSpreadCmdCurrencyFirst + 5) {
    ApplyChoice(4, static_cast<int>(command - kSpreadCmdCurrencyFirst), 4);
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_6_Panel::OnLegNotice(WPARAM part, LPARAM) {
  ShowLegs(static_cast<int>(part));
  return 1;
}

LRESULT CKorvix_11_1_6_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button > 4) return 1;
  int value = static_cast<int>(item);
  if (button == 3) value = m_TitleBar.GetDropDownSelectedID(3, value);
  ApplyChoice(static_cast<int>(button), value, static_cast<int>(button));
  return 1;
}
