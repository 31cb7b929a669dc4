#include "CKORVIX_11_1_17_Panel.h"

#include <cstdint>

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskReportMessages.h"

namespace {

const AccountPanelRow kFOCombinedQueryRow{CKORVIX_11_1_17_Panel::kPanelId, "F11", 1, false,
    'F', 4, KorvixOTRProtocol::OTRKindFuturePassword};

using namespace AccountPanelTables;

enum : UINT {
  kQvCmdLivePrice = 20202, kQvCmdChange = 20203, kQvCmdByTime = 20204, kQvCmdByOrderNo = 20205,
  kQvCmdFirstPage = 20208, kQvCmdLastPage = 20209, kQvCmdPriorPage = 20210, kQvCmdNextPage = 20211,
  kQvCmdColours = 20212, kQvCmdWarning = 20213, kQvCmdExport = 20214, kQvCmdBack = 20215
};

// The margin strip fills the bottom (no button bar), its three rows each as tall as the report's
// font and the cells' insets need; no name column; the warning item is its own.
const AccountPanelShape kFOCombinedQueryShape{90, 0, WM_KORVIX_OTR_QV_INPUT_MODE, true, false, false,
                                              0, 0, kQvCmdExport, kQvCmdColours, kQvCmdBack,
                                              true, 0, false, true, true};

// The margin strip: per row four label/value pairs; a value is one field of the margin record.
enum class MarginField { I1, I2, I3, D0, D1, D2, D3, D4, D6, D7, D8, D9 };
struct MarginCell {
  const char* label;
  MarginField field;
};
const MarginCell kMarginCells[3][4] = {
    {{"(選)市值:", MarginField::D3}, {"權益總值:", MarginField::D9}, {"平倉損益:", MarginField::D8}, {"權利金收支:", MarginField::D1}},
    {{"權益數:", MarginField::I1}, {"存提:", MarginField::I3}, {"原始保證金:", MarginField::D2}, {"期交稅:", MarginField::D4}},
    {{"期貨損益:", MarginField::I2}, {"風險指標:", MarginField::D6}, {"可用保證金:", MarginField::D7}, {"手續費:", MarginField::D0}}};
const uint32_t kMarginColours[4] = {30, 32, 324, 306};
const unsigned long kMarginWidths[8] = {6, 6, 6, 6, 6, 6, 6, 6};

double MarginValue(const KorvixOTRProtocol::T_CPMR& r, MarginField field) {
  switch (field) {
    case MarginField::I1: return r.Num14;
    case MarginField::I2: return r.Num25;
    case MarginField::I3: return r.Num87;
    case MarginField::D0: return r.Value105;
    case MarginField::D1: return r.Value115;
    case MarginField::D2: return r.Value126;
    case MarginField::D3: return r.Value136;
    case MarginField::D4: return r.Value147;
    case MarginField::D6: return r.Value164;
    case MarginField::D7: return r.Value171;
    case MarginField::D8: return r.Value182;
    case MarginField::D9: return r.Value193;
  }
  return 0;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKORVIX_11_1_17_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKORVIX_11_1_17_Panel, CKorvixAccountReportPanel)
  ON_KORVIX_MENU_PAGE_MESSAGES()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnBarScrolled)
  ON_MESSAGE(WM_KORVIX_OTR_MARGIN_INFO, OnMarginInfo)
END_MESSAGE_MAP()

CKORVIX_11_1_17_Panel::CKORVIX_11_1_17_Panel()
    : CKorvixAccountReportPanel(kFOCombinedQueryShape), m_kit(*this, m_inputBox, kFOCombinedQueryRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, nullptr, nullptr, nullptr, m_Menu, nullptr, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  m_accountKind = 2;
}

int CKORVIX_11_1_17_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateListView(cs)) return -1;
  for (int row = 0; row < 3; ++row) {
    CVeskDisplay& strip = MarginRow(row);
    strip.SetFiledSize(1, 8, 1);
    for (int pair = 0; pair < 4; ++pair) {
      const unsigned long label = static_cast<unsigned long>(pair * 2);
      strip.SetString(0, label, kMarginCells[row][pair].label);
      strip.SetFieldTextColor(0, label, Palette(kMarginColours[pair]));
      strip.SetFieldTextColor(0, label + 1, Palette(kMarginColours[pair]));
      strip.SetFieldDrawTextStyle(0, label, 0x26);
      strip.SetFieldDrawTextStyle(0, label + 1, 0x24);
    }
    strip.SetPercentage(kMarginWidths, 8);
    strip.SetFont(m_pListFont);
    if (row < 2) strip.SetEdgeLineMask(0);
  }
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId);
  m_InfoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_InfoBar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  AddTitleAndAccountCells(m_InfoBar, m_strTitle, 150, 0, "帳號:");
  CreateBars();
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.SetFoRTMC(1);
  return 0;
}

void CKORVIX_11_1_17_Panel::OnDraw(CDC* dc) {
  const CRect strip = ItemRect(m_layout, kStripId);
  dc->FillSolidRect(strip, Palette(177));
  const int third = strip.Height() / 3;
  const CRect rows[3] = {CRect(strip.left, strip.top, strip.right, strip.top + third),
                         CRect(strip.left, strip.top + third, strip.right, strip.top + 2 * third),
                         CRect(strip.left, strip.top + 2 * third, strip.right, strip.bottom)};
  for (int row = 0; row < 3; ++row) {
    // a column short of its text takes its width (an eighth of the small screen's was narrower
    // than "權利金收支:")
    FitColumnsToTexts(MarginRow(row), *dc, m_pListFont, 1, kMarginWidths, 8, rows[row].Width() - 2);
    MarginRow(row).DrawDC(dc, &rows[row]);
  }
  dc->FillSolidRect(CRect(strip.left, strip.top, strip.right, strip.top + 1), ::GetSysColor(COLOR_BTNFACE));
}

void CKORVIX_11_1_17_Panel::LoadPanelState(CVeskSerializableMap*) {
  m_Report.CreateColumns(m_nDataIdx, m_nGroupIdx);
  m_Report.SetALL(m_nGroupIdx, m_nDataIdx, m_nSortByTime);
  m_Report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

CString CKORVIX_11_1_17_Panel::InfoText(int item) const {
  CString text;
  m_InfoBar.GetStringText(item, text);
  return text;
}

void CKORVIX_11_1_17_Panel::ShowAccountStatus(bool blank) {
  m_InfoBar.ModifyStringText(-2, blank ? CString() : m_Report.GetCustomerName(), 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  m_InfoBar.ModifyStringText(-4, blank ? CString() : m_Report.GetAccountWithCheckCode(), 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  m_InfoBar.ModifyStringText(-5, blank ? CString() : m_Report.GetEnterStatusMsg(), 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
}

int CKORVIX_11_1_17_Panel::OnInputCommand(CString* text) {
  if (text) m_Report.UserEnter(*text);
  ShowAccountStatus(false);
  return 1;
}

void CKORVIX_11_1_17_Panel::UpdateMarginStrip(bool blank) {
  const KorvixOTRProtocol::T_CPMR record = m_Report.GetCPMRInfo();
  for (int row = 0; row < 3; ++row) {
    CVeskDisplay& strip = MarginRow(row);
    for (int pair = 0; pair < 4; ++pair) {
      const unsigned long column = static_cast<unsigned long>(pair * 2 + 1);
      CString text;
      if (!blank) {
        const MarginField field = kMarginCells[row][pair].field;
        const double value = MarginValue(record, field);
        if (field == MarginField::D6) text.Format("%.2f %s", value, "%");
        else text = AccountPanelKit::Amount(value);
      }
      strip.SetString(0, column, text);
    }
  }
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
}

void CKORVIX_11_1_17_Panel::ToggleSortMethod() {
  m_Report.SetSortMethod(m_Report.GetSortMethod() == m_nSortByTime ? m_nSortByOrderNo : m_nSortByTime);
  m_ScrollBar.Invalidate();
}

int CKORVIX_11_1_17_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2: {
      const CString account = m_Report.GetCurAcc(), password = m_Report.GetCurPwd();
      m_kit.OpenSibling(static_cast<PanelId>(VeskConfig::CGlobalSetting::Instance().GetLastOTRPanelID()), 0, 1, account,
                        password);
      return 1;
    }
    case 8:
      m_Report.SetShowDiffPriceType(!m_Report.GetShowDiffPriceType());
      return 1;
    case 14:
    case 15:
      ToggleSortMethod();
      return 1;
    case 16:
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKORVIX_11_1_17_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  const bool change = m_Report.GetShowDiffPriceType() != 0;
  const int sort = m_Report.GetSortMethod();
  const bool loggedIn = AccountPanelKit::IsOrderReportLoggedIn();
  AccountPanelKit::AppendItems(*menu, {{"即時價\t\t\tDel", kQvCmdLivePrice, true, !change},
                                       {"漲跌價\t\t\tDel", kQvCmdChange, true, change},
                                       {nullptr, 0},
                                       {"依回報時間\t\t\t+/-", kQvCmdByTime, true, sort == m_nSortByTime},
                                       {"依委託書號\t\t\t+/-", kQvCmdByOrderNo, true, sort == m_nSortByOrderNo},
                                       {nullptr, 0},
                                       {"警示帳號", kQvCmdWarning, true, false, !loggedIn}});
  AppendMenuTail(*menu, {}, {{nullptr, 0},
                             {"上一頁", kQvCmdPriorPage},
                             {"下一頁", kQvCmdNextPage},
                             {"第一頁", kQvCmdFirstPage},
                             {"最後一頁", kQvCmdLastPage}});
}

BOOL CKORVIX_11_1_17_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  switch (command) {
    case kQvCmdLivePrice:
    case kQvCmdChange:
      OnPanelKey(8);
      break;
    case kQvCmdByTime:
    case kQvCmdByOrderNo:
      ToggleSortMethod();
      break;
    case kQvCmdWarning:
      if (AccountPanelKit::IsOrderReportLoggedIn()) ShowWarningAccounts();
      break;
    case kQvCmdPriorPage:
      OnPanelKey(5);
      break;
    case kQvCmdNextPage:
      OnPanelKey(6);
      break;
    case kQvCmdFirstPage:
      OnPanelKey(3);
      break;
    case kQvCmdLastPage:
      OnPanelKey(4);
      break;
    default:
      return RunTailCommand(command, m_strTitle) ? TRUE : FALSE;
  }
  return TRUE;
}

LRESULT CKORVIX_11_1_17_Panel::OnBarScrolled(WPARAM, LPARAM) {
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  return 1;
}

LRESULT CKORVIX_11_1_17_Panel::OnMarginInfo(WPARAM blank, LPARAM) {
  UpdateMarginStrip(blank != 0);
  return 1;
}
