#include "CKorvix_11_1_5_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "GroupedNumberFormat.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixOTRGridMessages.h"
#include "KorvixOTRUtiTools.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kComboReportRow{CKorvix_11_1_5_Panel::kPanelId, "F11", 1, false, 'F', 2, 24};
constexpr PanelId kComboBalancePanel = 197643;   // 11_4_3
constexpr PanelId kComboSubBrokerPanel = 459019; // 11_1_7
constexpr PanelId kComboStockPanel = 65803;      // 11_1_1
constexpr PanelId kComboFuturePanel = 262411;    // 11_1_4
constexpr int kComboSorts = 4;

const char* const kComboTitles[3] = {"《選擇權複式 委託回報》", "《選擇權複式 成交回報》", "《選擇權複式 合併回報》"};

enum : UINT {
  kComboCmdGroupFirst = 20201, kComboCmdSortFirst = 20204, kComboCmdWarning = 20208, kComboCmdExport = 20209,
  kComboCmdColours = 20210, kComboCmdName = 20212, kComboCmdCurrencyFirst = 20213, kComboCmdBack = 20218
};

const AccountPanelShape kComboShape{60, 30, WM_KORVIX_OTR_ENTRY_INPUT_MODE, false, false, false,
                                    kComboCmdName, kComboCmdWarning, kComboCmdExport, kComboCmdColours, kComboCmdBack};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_5_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_5_Panel, CKorvixAccountReportPanel)
  ON_WM_CREATE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_OTR_PRODUCT_INFO, OnLegNotice)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
END_MESSAGE_MAP()

CKorvix_11_1_5_Panel::CKorvix_11_1_5_Panel()
    : CKorvixAccountReportPanel(kComboShape), m_kit(*this, m_inputBox, kComboReportRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, &m_Display, m_Menu, &m_accountLine, m_kit);
  m_inputBox.accountInput = true;
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(1);
  m_accountKind = 3;
}

CKorvix_11_1_5_Panel::~CKorvix_11_1_5_Panel() = default;

int CKorvix_11_1_5_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  m_crLegName = Palette(298);
  m_crLegText = Palette(318);
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  CreateBars();
  m_TitleBar.AddBtnDropDown(0, 3, FutureSortItems(0), 1);
  m_TitleBar.AddBtnDropDown(0, 4, CurrencyDropDownItems(5), 1);
  AddKindButtons(m_ButtonBar, 0, 3);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns();

  m_Display.SetFiledSize(2, 6, 1);
  struct LegColumn {
    COLORREF colour;
    DWORD style;
  };
  const LegColumn columns[6] = {{Palette(180), 0x25}, {m_crLegText, 0x24}, {m_crLegName, 0x24},
                                {m_crLegText, 0x25}, {m_crLegText, 0x26}, {m_crLegText, 0x25}};
  for (unsigned long row = 0; row < 2; ++row)
    for (unsigned long column = 0; column < 6; ++column) {
      m_Display.SetFieldTextColor(row, column, columns[column].colour);
      m_Display.SetFieldDrawTextStyle(row, column, columns[column].style);
    }
  m_Display.SetString(0, 0, "商品一");
  m_Display.SetString(1, 0, "商品二");
  m_Display.SetFont(m_pListFont);
  static const unsigned long kComboLegWidths[6] = {4, 2, 14, 4, 5, 10};
  m_Display.SetPercentage(kComboLegWidths, 6);
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_1_5_Panel::LoadPanelState(CVeskSerializableMap*) {
  m_nGroupIdx = m_kit.ReadChoice("GROUP_IDX_5", 2, 3);
  m_nSortIdx = m_kit.ReadChoice("SORT_IDX_5", 0, kComboSorts);
  const bool currencyStored = m_kit.Stored("SORTCURRENCY_1_5_IDX_1");
  m_CurrencyBySort.clear();
  CString key;
  for (int i = 1; i <= kComboSorts; ++i) {
    key.Format("SORTCURRENCY_1_5_IDX_%d", i);
    m_CurrencyBySort.push_back(m_kit.ReadChoice(key, 1, 5));
  }
  if (!currencyStored) {
    m_nCurrencyIdx = m_kit.ReadChoice("Currency_IDX_5", 1, 5);
    m_CurrencyBySort[static_cast<size_t>(m_nSortIdx)] = m_nCurrencyIdx;
  } else {
    m_nCurrencyIdx = m_CurrencyBySort[static_cast<size_t>(m_nSortIdx)];
  }
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) m_nGroupIdx = 1;
  ApplyChoice(m_nGroupIdx);
  ApplyChoice(3, m_nSortIdx);
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_5_Panel::SaveUserSettings() {
  m_kit.Write("GROUP_IDX_5", m_nGroupIdx);
  m_kit.Write("SORT_IDX_5", m_nSortIdx);
  CString key;
  for (size_t i = 0; i < m_CurrencyBySort.size(); ++i) {
    key.Format("SORTCURRENCY_1_5_IDX_%d", static_cast<int>(i + 1));
    m_kit.Write(key, m_CurrencyBySort[i]);
  }
}

void CKorvix_11_1_5_Panel::ApplyChoice(int kind, int value) {
  if (kind >= 0 && kind <= 2) {
    ChangeGroup(kind);
    m_ButtonBar.SetBtnClick(kind, -1);
    if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  } else if (kind == 3) {
    if (value >= 0 && value < static_cast<int>(m_CurrencyBySort.size()))
      m_nCurrencyIdx = m_CurrencyBySort[static_cast<size_t>(value)];
    if (value >= 0 && value < kComboSorts) {
      m_nSortIdx = value;
      m_Report.SetSortMethod(value, m_nCurrencyIdx);
    }
    ShowDropDown(3, value);
    ShowDropDown(4, m_nCurrencyIdx);
  } else if (kind == 4) {
    if (value < 0 || value > 4) value = 0;
    if (m_nSortIdx >= 0 && m_nSortIdx < static_cast<int>(m_CurrencyBySort.size()))
      m_CurrencyBySort[static_cast<size_t>(m_nSortIdx)] = value;
    m_nCurrencyIdx = value;
    m_Report.SetCurrency(value);
    ShowDropDown(4, value);
  }
}

void CKorvix_11_1_5_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_TitleBar.Invalidate();
  m_Report.SetDataGroup(group);
  UpdateFrameTitle(FutureKindWord(group), nullptr);
}

void CKorvix_11_1_5_Panel::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2) m_strTitle = kComboTitles[m_nGroupIdx];
  m_TitleBar.SetShowText(m_strTitle, 0);
}

void CKorvix_11_1_5_Panel::ShowLegs() {
  const CKorvixOTROptionDReport::StrProductInfo legs[2] = {m_Report.GetProductInfo(1), m_Report.GetProductInfo(2)};
  const bool orders = legs[0].cRecKind == 'O';
  for (unsigned long row = 0; row < 2; ++row) {
    const CKorvixOTROptionDReport::StrProductInfo& leg = legs[row];
    m_Display.SetString(row, 2, leg.strProductName);
    m_Display.SetFieldTextColor(row, 2, Palette(84));
    m_Display.SetString(row, 1, leg.strOrderKind);
    m_Display.SetString(row, 3, leg.strOrderType);
    COLORREF text = 0, back = 0;
    KorvixOTRUtiTools::GetFutureBSColor(leg.cRecKind, leg.cOpenClose, leg.cSide, text, back);
    m_Display.SetFieldTextColor(row, 3, text);
    m_Display.SetFieldBkColor(row, 3, back);
    m_Display.SetFieldTextColor(row, 4, Palette(orders ? 298 : (leg.cSide == 'B' ? 30 : 32)));
    CString quantity;
    if (leg.nQty > 0) VeskUtility::VolumeFormatA(quantity, static_cast<LONG>(leg.nQty), 0);
    m_Display.SetString(row, 4, quantity);
    m_Display.SetString(row, 5, leg.strPrice);
    m_Display.SetFieldTextColor(row, 5, leg.crPrice);
  }
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
}

int CKorvix_11_1_5_Panel::OnPanelKey(int code) {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  switch (code) {
    case 2: {
      const CString account = m_Report.GetCurAcc(), password = m_Report.GetCurPwd();
      const PanelId target = settings.IsEnableDOPTIONBALPage() ? kComboBalancePanel : 0;
      m_kit.OpenSibling(target, target, 1, account, password);
      return 1;
    }
    case 10:
    case 12: {
      int group = (m_nGroupIdx + (code == 10 ? 2 : 1)) % 3;
      if (settings.GetOTRTradeOnly()) group = 1;
      ApplyChoice(group);
      return 1;
    }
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
      ApplyChoice(3, (m_nSortIdx + (code == 14 ? 1 : kComboSorts - 1)) % kComboSorts);
      return 1;
    case 16: {
      const PanelId target = settings.IsEnableHKOTRPage() ? kComboSubBrokerPanel
                             : settings.IsEnableOTRPage() ? kComboStockPanel
                                                          : kComboFuturePanel;
      m_kit.OpenSibling(target, target, -1, CString(), CString());
      return 1;
    }
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvix_11_1_5_Panel::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_Menu.GetSafeHmenu()) return;
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<AccountMenuItem> kinds;
  for (int i = 0; i < 3; ++i)
    kinds.push_back({FutureKindWord(i), kComboCmdGroupFirst + static_cast<UINT>(i), !tradeOnly || i == 1, m_nGroupIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示種類", kinds);
  std::deque<AccountMenuItem> sorts;
  const char* const kSorts[kComboSorts] = {"委託書號", "商品+委託書號", "商品+類別+價位", "回報時間"};
  for (int i = 0; i < kComboSorts; ++i)
    sorts.push_back({kSorts[i], kComboCmdSortFirst + static_cast<UINT>(i), true, m_nSortIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  std::deque<AccountMenuItem> currencies;
  for (int i = 0; i < 5; ++i)
    currencies.push_back({CurrencyMenuText(i), kComboCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_1_5_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kComboCmdGroupFirst && command < kComboCmdGroupFirst + 3) {
    ApplyChoice(static_cast<int>(command - kComboCmdGroupFirst));
    m_TitleBar.Invalidate();
  } else if (command >= kComboCmdSortFirst && command < kComboCmdSortFirst + kComboSorts) {
    ApplyChoice(3, static_cast<int>(command - kComboCmdSortFirst));
  } else if (command >= kComboCmdCurrencyFirst && command < kComboCmdCurrencyFirst + 5) {
    ApplyChoice(4, static_cast<int>(command - kComboCmdCurrencyFirst));
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_5_Panel::OnLegNotice(WPARAM, LPARAM) {
  ShowLegs();
  return 1;
}

LRESULT CKorvix_11_1_5_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button > 4) return 1;
  int value = static_cast<int>(item);
  if (button == 3) value = m_TitleBar.GetDropDownSelectedID(3, value);
  ApplyChoice(static_cast<int>(button), value);
  return 1;
}
