#include "CKorvix_11_4_5_Panel.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "QueryPanelParts.h"
#include "VeskDisplayTexts.h"
#include "VeskReportMessages.h"

namespace {

constexpr int kOpenTitleBarId = 0xD000;

const AccountPanelRow kOpenPositionRow{CKorvix_11_4_5_Panel::kPanelId, "F11", 1, false,
    'F', 1, KorvixOTRProtocol::OTRKindFuturePassword};

constexpr PanelId kFirstFutureQuery = 786699;  // 11_1_12
constexpr PanelId kLastFutureQuery = 852235;   // 11_1_13
constexpr PanelId kStockBalanceQuery = 917771; // 11_1_14

enum : UINT {
  kOpenCmdModeFirst = 20201, kOpenCmdName = 20203, kOpenCmdSortFirst = 20204, kOpenCmdExport = 20208,
  kOpenCmdCurrencyFirst = 20209, kOpenCmdBack = 20214
};

const char* const* const kOpenModes = KorvixPanelTables::kReportDay.texts;
const char* const* const kOpenSorts = KorvixPanelTables::kPositionSorting.texts;
const char* const* const kOpenCurrencies = KorvixPanelTables::kCurrency.texts;


// The shared keys with the name column; the wheel leaves the status bar.
const AccountPanelShape kOpenPositionKeys{0, 0, 0, false, false, false, 0, 0, 0, 0, 0, true, 1};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_4_5_Panel, CKorvixFutureDeposePanel)

BEGIN_MESSAGE_MAP(CKorvix_11_4_5_Panel, CKorvixFutureDeposePanel)
  ON_KORVIX_POSITION_PAGE_MESSAGES()
END_MESSAGE_MAP()

CKorvix_11_4_5_Panel::CKorvix_11_4_5_Panel() : FuturePositionReportPanel(kOpenPositionRow, kOpenPositionKeys) {}

int CKorvix_11_4_5_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixFutureDeposePanel::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  AccountPanelTables::AddBarBodyBand(m_layout, kOpenTitleBarId, QueryPanelParts::kReportId, 26);
  m_titleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kOpenTitleBarId);
  m_Report.Create(CRect(0, 0, 0, 0), this, QueryPanelParts::kReportId);
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-6));
  m_Report.SetScrollBarVPointer(&m_scrollBar);
  m_titleBar.AddBtnDropDown(0, 0, AccountPanelTables::DropDownItems(kOpenModes, 2), 1);
  m_titleBar.AddBtnDropDown(0, 1, AccountPanelTables::DropDownItems(kOpenSorts, 2), 1);
  m_titleBar.AddBtnDropDown(0, 2, AccountPanelTables::DropDownItems(kOpenCurrencies, 5), 1);
  m_Report.SetListFont(m_pListFont);
  m_Report.SetLockedColWidth(1);
  m_Report.ShowGridLine(0);
  m_Report.CreateColumns();
  m_accountLine = AccountPanelKit::AccountLine("", "", "");
  m_titleBar.SetShowRightEndText(m_accountLine, 0xFFFFFFFFu);
  return 0;
}

void CKorvix_11_4_5_Panel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  QueryPanelParts::SetBarAndReport(m_layout, cx, cy, cy);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  AccountPanelTables::PlaceAndRepaintReport(m_Report, m_scrollBar, AccountPanelTables::ItemRect(m_layout, QueryPanelParts::kReportId));
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  UpdateWindow();
}

BOOL CKorvix_11_4_5_Panel::OnEraseBkgnd(CDC*) {
  if (m_Report.GetSafeHwnd()) m_Report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return TRUE;
}

void CKorvix_11_4_5_Panel::LoadPanelState(CVeskSerializableMap* map) {
  CKorvixFutureDeposePanel::LoadPanelState(map);
  // Stored values outside their tables read as the key's default.
  m_nDataIdx = m_kit.ReadChoice("DATA_4_5_IDX_1", 1, 2);
  m_SortByData = m_kit.ReadSlots("DATASORT_4_5_IDX_%d", kSortSlots, 0, 2);
  m_CurrencyBySlot = m_kit.ReadSlots("SORTCURRENCY_4_5_IDX_%d", kCurrencySlots, 1, 5);
  ApplyChoice(0, m_nDataIdx);
  m_titleBar.SetShowText(m_strTitle, 0);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_4_5_Panel::SaveUserSettings() {
  m_kit.Write("DATA_4_5_IDX_1", m_nDataIdx);
  m_kit.WriteSlots("DATASORT_4_5_IDX_%d", m_SortByData);
  m_kit.WriteSlots("SORTCURRENCY_4_5_IDX_%d", m_CurrencyBySlot);
}

void CKorvix_11_4_5_Panel::ShowDropDown(int button, int id) {
  const int index = m_titleBar.GetDropDownItemIndexByID(button, id);
  if (index >= 0) m_titleBar.SetBtnDropDownIndex(button, index);
}

void CKorvix_11_4_5_Panel::ApplyChoice(int kind, int value) {
  const bool loaded = m_SortByData.size() == kSortSlots && m_CurrencyBySlot.size() == kCurrencySlots;
  switch (kind) {
    case 0:
      if (value < 0 || value > 1) value = 0;
      if (loaded) {
        m_nSortIdx = m_SortByData[static_cast<size_t>(value)];
        m_nCurrencyIdx = m_CurrencyBySlot[static_cast<size_t>(m_nSortIdx + value * 2)];
      }
      SetTitleBarScheme(value == 1 ? 1 : 0);
      m_nDataIdx = value;
      m_Report.SetDataType(value, m_nSortIdx, m_nCurrencyIdx);
      ShowDropDown(0, value);
      ShowDropDown(1, m_nSortIdx);
      ShowDropDown(2, m_nCurrencyIdx);
      break;
    case 1:
      if (value < 0 || value > 1) value = 0;
      if (loaded) {
        m_SortByData[static_cast<size_t>(m_nDataIdx)] = value;
        m_nCurrencyIdx = m_CurrencyBySlot[static_cast<size_t>(value + m_nDataIdx * 2)];
      }
      m_nSortIdx = value;
      m_Report.SetSortMethod(value, m_nCurrencyIdx);
      ShowDropDown(1, value);
      ShowDropDown(2, m_nCurrencyIdx);
      break;
    case 2:
      if (value < 0 || value > 4) value = 0;
      if (loaded) m_CurrencyBySlot[static_cast<size_t>(m_nSortIdx + m_nDataIdx * 2)] = value;
      m_nCurrencyIdx = value;
      m_Report.SetCurrentyType(value);
      ShowDropDown(2, value);
      break;
    default:
      return;
  }
  if (m_titleBar.GetSafeHwnd()) m_titleBar.Invalidate();
}

void CKorvix_11_4_5_Panel::AfterMove() {
  m_scrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

int CKorvix_11_4_5_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2: {
      const PanelId last = VeskConfig::CGlobalSetting::Instance().GetLastOTRPanelID();
      const PanelId target = last >= kFirstFutureQuery && last <= kLastFutureQuery ? last : kFirstFutureQuery;
      m_kit.OpenSiblingWith(m_Report, target, 0, 1);
      return 1;
    }
    case 3:
    case 4:
    case 5:
    case 6:
      AccountPanelTables::MovePage(m_Report, code);
      AfterMove();
      return 1;
    case 7:
    case 14:
    case 19:
      ApplyChoice(1, (m_nSortIdx + 1) % 2);
      return 1;
    case 15:
      ApplyChoice(1, m_nSortIdx <= 0 ? 1 : m_nSortIdx - 1);
      return 1;
    case 8:
    case 18:
      ApplyChoice(0, (m_nDataIdx + 1) % 2);
      return 1;
    case 11:
      if (m_Report.GetDMTotalItemCount() > 0) m_Report.Kor_MoveToPriorItem();
      AfterMove();
      return 1;
    case 13:
      m_Report.Kor_MoveToNextItem();
      AfterMove();
      return 1;
    case 16: {
      const VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
      if (g.IsEnableOTRPage() && g.IsEnableTWBALPage() && g.GetIsQVStyle())
        m_kit.OpenSibling(kStockBalanceQuery, kStockBalanceQuery, -1, CString(), CString());
      return 1;
    }
    default:
      return 0;
  }
}

void CKorvix_11_4_5_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  std::deque<AccountMenuItem> modes, sorts, currencies;
  for (int i = 0; i < 2; ++i) {
    modes.push_back({kOpenModes[i], kOpenCmdModeFirst + static_cast<UINT>(i), true, m_nDataIdx == i});
    sorts.push_back({kOpenSorts[i], kOpenCmdSortFirst + static_cast<UINT>(i), true, m_nSortIdx == i});
  }
  for (int i = 0; i < 5; ++i)
    currencies.push_back({kOpenCurrencies[i], kOpenCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式　　", modes);
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AccountPanelKit::AppendItems(*menu, {{nullptr, 0},
                                       {"揭示股名    Shift+S", kOpenCmdName, true, m_Report.GetCommodityNameFlag()},
                                       {nullptr, 0},
                                       {"匯出至檔案", kOpenCmdExport},
                                       {nullptr, 0},
                                       {STR_MENU_BACK, kOpenCmdBack}});
}

BOOL CKorvix_11_4_5_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kOpenCmdModeFirst && command < kOpenCmdModeFirst + 2) {
    ApplyChoice(0, static_cast<int>(command - kOpenCmdModeFirst));
  } else if (command >= kOpenCmdSortFirst && command < kOpenCmdSortFirst + 2) {
    ApplyChoice(1, static_cast<int>(command - kOpenCmdSortFirst));
  } else if (command >= kOpenCmdCurrencyFirst && command < kOpenCmdCurrencyFirst + 5) {
    ApplyChoice(2, static_cast<int>(command - kOpenCmdCurrencyFirst));
  } else if (command == kOpenCmdName) {
    m_Report.ShowCommodityName(!m_Report.GetCommodityNameFlag());
  } else if (command == kOpenCmdExport) {
    m_Report.ExportToExcel(AccountPanelKit::ExportName(m_Report.GetCustomerName(), m_Report.GetAccount()), m_strTitle);
  } else if (command == kOpenCmdBack) {
    GoBackPanel();
  } else {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_4_5_Panel::OnAccountStatus(WPARAM blank, LPARAM) {
  AccountReportOf<CKorvixOTRFOBReport> report(m_Report);
  AccountReportSteps::ShowAccountLine(report, m_titleBar, m_accountLine, blank != 0);
  return 1;
}

LRESULT CKorvix_11_4_5_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  ApplyChoice(static_cast<int>(button), static_cast<int>(item));
  return 1;
}

