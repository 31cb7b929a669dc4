#include "CKorvix_11_1_2_Panel.h"

#include <algorithm>
#include <ctime>

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskSerializableMap.h"
#include "DateTimeTextFormat.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "PositionPanelRing.h"
#include "PositionPanelStrip.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "VeskReportMessages.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

namespace {

const AccountPanelRow kStockBalanceRow{CKorvix_11_1_2_Panel::kPanelId, "F11", 0, false,
    'S', 0, KorvixOTRProtocol::OTRKindStockPassword};

using namespace AccountPanelTables;
// Four summary rows of the level-26 font (a 26-px cell in every face), each with the cell's 1-px
// text inset above and below, and the display's edge: 100 px would cut every row.
constexpr int kSummaryTop = 30, kSummaryBottom = 150;

const char* const* const kBalKinds = KorvixPanelTables::kReportDay.texts;
const char* const* const kBalMethods = KorvixPanelTables::kReportLot.texts;
const char* const* const kBalCurrencies = KorvixPanelTables::kCurrency.texts;
const unsigned long kBalWidths[6] = {3, 5, 4, 8, 5, 8};

enum : UINT {
  kBalCmdYesterday = 20201, kBalCmdRealTime = 20202, kBalCmdPerEntry = 20203, kBalCmdWhole = 20204,
  kBalCmdCurrencyFirst = 20205, kBalCmdRowColour = 20210, kBalCmdDateType = 20212, kBalCmdExport = 20213,
  kBalCmdChart = 20214, kBalCmdTA = 20215, kBalCmdOverview = 20216, kBalCmdNews = 20217, kBalCmdRefresh = 20218,
  kBalCmdAmount = 20219, kBalCmdBack = 20220
};

// Its own layout, summary and menu; no 'S'; Enter opens the chart; Esc forgets the kept account
// only; the order window from a cell.
const AccountPanelShape kStockBalanceShape{0, 0, WM_KORVIX_OTR_BALANCE_INPUT_MODE, true, false, true, 0, 0, 0, 0, 0,
                                           true, 0, true, true, false, 0, false};


const char* CreditText(char letter) {
  switch (letter) {
    case '0': return "正常";
    case '1': return "註銷";
    case '2': return "違約";
    case '3': return "凍結";
    case '4': return "靜止";
    case '5': return "拒絕";
    case '6': return "移出";
    case 'X': return "未開";
    default: return nullptr;
  }
}

CString PlainInteger(double value) {
  CString text;
  text.Format("%lld", static_cast<long long>(value));
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_2_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_2_Panel, CKorvixAccountReportPanel)
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETFONT, OnSetPanelFont)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnRowChosen)
  ON_MESSAGE(WM_KORVIX_OTR_ORDER_COLUMN, OnBalanceCell)
  ON_MESSAGE(WM_KORVIX_OTR_BALANCE_INFO, OnCustomer)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
END_MESSAGE_MAP()

CKorvix_11_1_2_Panel::CKorvix_11_1_2_Panel()
    : CKorvixAccountReportPanel(kStockBalanceShape), m_kit(*this, m_inputBox, kStockBalanceRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, nullptr, nullptr, m_Menu, nullptr, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 0);
  m_accountKind = 1;
}

int CKorvix_11_1_2_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateListView(cs)) return -1;
  AddBarBodyBand(m_layout, kTitleBarId, kReportId, 5, kButtonBarId);

  m_Display.SetFiledSize(4, 6, 1);
  const char* const labels[4][3] = {{"客戶帳號 : ", "總市值 : ", "融資可用額度 : "},
                                    {"客戶姓名 : ", "", "融券可用額度 : "},
                                    {"信用狀況 : ", "交割金額 : ", "融資已用額度 : "},
                                    {"資券等級 : ", "整戶維持率 : ", "融券已用額度 : "}};
  const uint32_t colours[4][6] = {{324, 324, 324, 324, 324, 320},
                                  {324, 320, 298, 298, 324, 324},
                                  {324, 324, 306, 298, 324, 320},
                                  {324, 306, 0, 298, 324, 324}};
  for (unsigned long row = 0; row < 4; ++row) {
    for (unsigned long column = 0; column < 6; ++column) {
      if (column % 2 == 0) m_Display.SetString(row, column, labels[row][column / 2]);
      const bool fixed = row == 3 && column == 2;
      m_Display.SetFieldTextColor(row, column, fixed ? RGB(255, 80, 255) : Palette(colours[row][column]));
      m_Display.SetFieldDrawTextStyle(row, column, column == 2 || column == 4 ? 0x26 : 0x24);
    }
  }
  const CString totalLabel = "總市值 : ";
  m_Display.SetFieldType(0, 2, CVeskDisplay::eShowUnderlineString, totalLabel.GetLength(), 1, totalLabel);
  m_Display.SetDrawPositionType(0, 2, CVeskDisplay::ePosRight, CString());
  m_Display.SetString(0, 3, "(未更新)");
  m_Display.SetFont(m_pListFont);
  m_Display.SetPercentage(kBalWidths, 6);

  m_TitleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId);
  m_TitleBar.AddBtnDropDown(0, 0, DropDownItems(kBalKinds, 2), 1);
  m_TitleBar.AddBtnDropDown(0, 1, DropDownItems(kBalMethods, 2), 1);
  m_TitleBar.AddBtnDropDown(0, 2, DropDownItems(kBalCurrencies, 5), 1);
  m_Report.Create(CRect(0, 0, 0, 0), this, kButtonBarId);
  m_ScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1));
  m_Report.SetScrollBarVPointer(&m_ScrollBar);
  DressGrid(m_Report);
  m_Report.SetListFont(m_pListFont);
  ClearSummary();
  m_strTitle = "《資券集保餘額查詢》";
  m_TitleBar.SetShowText(m_strTitle, 0);
  // One tool over the whole panel; its text is "更新" only while the mouse is over the total-value label.
  if (m_ToolTip.Create(this, 0)) {
    if (m_ToolTip.GetToolCount() == 0) m_ToolTip.AddTool(this, "");
    if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
      m_ToolTip.SetFont(fonts->GetSmallFont());
    m_ToolTip.SetMaxTipWidth(400);
    EnableToolTips(TRUE);
  }
  return 0;
}

void CKorvix_11_1_2_Panel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  m_layout.designWidth = cx;
  m_layout.designHeight = cy;
  const CPoint tl[3] = {{0, 0}, {0, kSummaryTop}, {0, kSummaryBottom}};
  const CPoint br[3] = {{cx, kSummaryTop}, {cx, kSummaryBottom}, {cx, cy}};
  m_layout.SetItemRect(kTitleBarId, &tl[0], &br[0]);
  m_layout.SetItemRect(kReportId, &tl[1], &br[1]);
  m_layout.SetItemRect(kButtonBarId, &tl[2], &br[2]);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  PlaceAndRepaintReport(m_Report, m_ScrollBar, ItemRect(m_layout, kButtonBarId));
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  CClientDC dc(this);
  CFont* old = m_pListFont ? dc.SelectObject(m_pListFont) : nullptr;
  m_nTotalLabelWidth = dc.GetTextExtent(CString("總市值_:__")).cx;
  FitSummaryColumns(dc, cx - 2);  // inside the display's 1-px edges
  if (old) dc.SelectObject(old);
  UpdateWindow();
}

void CKorvix_11_1_2_Panel::OnPaint() {
  CPaintDC dc(this);
  const CRect summary = ItemRect(m_layout, kReportId);
  dc.FillSolidRect(summary, Palette(177));
  m_Display.DrawDC(&dc, &summary);
}

// The summary draws with a copy: the sender's font may go before the page does.
LRESULT CKorvix_11_1_2_Panel::OnSetPanelFont(WPARAM font, LPARAM) {
  LOGFONT lf{};
  if (font && CFont::FromHandle(reinterpret_cast<HFONT>(font))->GetLogFont(&lf) == sizeof lf) {
    m_givenFont.DeleteObject();
    if (m_givenFont.CreateFontIndirect(&lf)) m_Display.SetFont(&m_givenFont);
  }
  return Default();
}

// The label columns' shares are too narrow for their longest labels ("融資已用額度 : ") even in
// the faces the shares were chosen for: each label column gets at least its widest label, the
// first value column its widest value, and the other columns share the rest in their proportions.
void CKorvix_11_1_2_Panel::FitSummaryColumns(CDC& dc, int width) {
  unsigned long total = 0;
  for (unsigned long w : kBalWidths) total += w;
  int need[6] = {};
  constexpr bool kLabels[6] = {true, false, true, false, true, false};
  for (unsigned long column = 0; column < 6; column += 2) {
    for (unsigned long row = 0; row < 4; ++row) {
      CString text;
      m_Display.GetString(row, column, text);
      need[column] = std::max(need[column], static_cast<int>(dc.GetTextExtent(text).cx) + 3);  // insets, and a pixel lost to rounding
    }
    need[column] = std::max(need[column], static_cast<int>(width * kBalWidths[column] / total));
  }
  // Its values (the account, a name of up to six ideographs, the credit state) come after the
  // layout, so the column is fitted to the widest it can be given.
  for (const char* widest : {"信用戶-註銷", "國國國國國國", "000000-0"})
    need[1] = std::max(need[1], static_cast<int>(dc.GetTextExtent(CString(widest)).cx) + 3);
  m_Display.SetPercentageForNeeds(kBalWidths, need, 6, width, kLabels, m_summaryWidths.data());
}

CRect CKorvix_11_1_2_Panel::TotalLabelRect() const {
  // Cell (0,2) of the summary: the third column of its first row.
  const CRect summary = ItemRect(m_layout, kReportId);
  unsigned long total = 0;
  for (unsigned long w : m_summaryWidths) total += w;
  if (total == 0) return CRect(0, 0, 0, 0);
  const auto at = [&](unsigned long upTo) {
    unsigned long sum = 0;
    for (unsigned long c = 0; c < upTo; ++c) sum += m_summaryWidths[c];
    return summary.left + static_cast<int>(static_cast<long long>(summary.Width()) * sum / total);
  };
  return CRect(at(2), summary.top, at(3), summary.top + summary.Height() / 4);
}

CRect CKorvix_11_1_2_Panel::TotalLabelHotRect() const {
  CRect hot = TotalLabelRect();
  hot.left = std::max(hot.left, hot.right - m_nTotalLabelWidth);
  return hot;
}

void CKorvix_11_1_2_Panel::LoadPanelState(CVeskSerializableMap* map) {
  if (map && map->IsExist("CommoditySymbol")) {
    const char* symbol = map->QueryString("CommoditySymbol");
    m_Report.SetSymbolFromLocalSetting(symbol ? symbol : "");
  }
  // Values outside their tables read as the key's default, so that no table is indexed outside it.
  m_nDataIdx = m_kit.ReadChoice("DATA_IDX_110102", 1, 2);
  const bool sortStored = m_kit.Stored("DATASORT_1_2_IDX_1");
  const bool currencyStored = m_kit.Stored("SORTCURRENCY_1_2_IDX_1");
  const int diffColour = m_kit.ReadRaw("SHOW_DIFFCOLOR_2", 1);
  m_SortByData = m_kit.ReadSlots("DATASORT_1_2_IDX_%d", 2, 0, 2);
  m_CurrencyBySlot = m_kit.ReadSlots("SORTCURRENCY_1_2_IDX_%d", 4, 1, 5);
  if (!sortStored) {
    m_nSortIdx = m_kit.ReadChoice("SORT_IDX_110102", 0, 2);
    m_SortByData[static_cast<size_t>(m_nDataIdx)] = m_nSortIdx;
  } else {
    m_nSortIdx = m_SortByData[static_cast<size_t>(m_nDataIdx)];
  }
  const int slot = m_nSortIdx + m_nDataIdx * 2;
  if (!currencyStored) {
    m_nCurrencyIdx = m_kit.ReadChoice("CURRENCY_IDX_110102", 1, 5);
    m_CurrencyBySlot[static_cast<size_t>(slot)] = m_nCurrencyIdx;
  } else {
    m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, slot, 1);
  }
  m_loaded = true;
  UpdateKindLook(m_nCurrencyIdx);
  ApplyChoice(0, m_nDataIdx);
  m_Report.SetShowDiffRowColor(diffColour);
  ClearSummary();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_2_Panel::SaveUserSettings() {
  m_kit.Write("DATA_IDX_110102", m_nDataIdx);
  m_kit.WriteSlots("DATASORT_1_2_IDX_%d", m_SortByData);
  m_kit.WriteSlots("SORTCURRENCY_1_2_IDX_%d", m_CurrencyBySlot);
  m_kit.Write("SHOW_DIFFCOLOR_2", m_Report.GetShowDiffRowColor());
}

void CKorvix_11_1_2_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  if (comm && dm && !comm->GetCurAcc().IsEmpty())
    VeskConfig::CGlobalSetting::Instance().SetKeepOTRAccountPWD(dm->getMAcntInfo().IdKind, comm->GetCurPwd());
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_Report.GetCurrentCommodityID()))
    map->AddString("CommoditySymbol", commodity->GetSymbol());
}

void CKorvix_11_1_2_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  const uint32_t id = m_Report.GetCurrentCommodityID();
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id)) {
    map->AddString("CommoditySymbol", commodity->GetSymbol());
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, static_cast<unsigned>(commodity->GetType()));
  }
  map->AddInteger("CommodityID", static_cast<int>(id));
}

void CKorvix_11_1_2_Panel::ApplyChoice(int kind, int value) {
  switch (kind) {
    case 0:
      if (value < 0 || value > 1) return;
      m_nSortIdx = m_SortByData.size() == 2 ? m_SortByData[static_cast<size_t>(value)] : 0;
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, m_nSortIdx + value * 2, 1);
      SetKind(value);
      ShowDropDown(0, value);
      ShowDropDown(1, m_nSortIdx);
      ShowDropDown(2, m_nCurrencyIdx);
      ShowTotalValue(true);
      break;
    case 1:
      if (value < 0 || value > 1) return;
      if (m_SortByData.size() == 2) m_SortByData[static_cast<size_t>(m_nDataIdx)] = value;
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, value + m_nDataIdx * 2, 1);
      SetMethod(value);
      ShowDropDown(1, m_nSortIdx);
      ShowDropDown(2, m_nCurrencyIdx);
      break;
    case 2:
      value = AccountSlotChoices::Keep(m_CurrencyBySlot, m_nSortIdx + m_nDataIdx * 2, value, 4, 0);
      SetCurrency(value);
      ShowDropDown(2, value);
      ShowTotalValue(true);
      break;
    default:
      break;
  }
}

void CKorvix_11_1_2_Panel::SetKind(int kind) {
  if (kind < 0 || kind > 1) return;
  m_nDataIdx = kind;
  UpdateKindLook(m_nCurrencyIdx);
  m_Report.ChangeStockType(m_nDataIdx, m_nSortIdx, m_nCurrencyIdx);
}

void CKorvix_11_1_2_Panel::SetMethod(int method) {
  if (method < 0 || method > 1) return;
  m_nSortIdx = method;
  UpdateKindLook(m_nCurrencyIdx);
  m_Report.ChangeStockType(m_nDataIdx, m_nSortIdx, m_nCurrencyIdx);
}

void CKorvix_11_1_2_Panel::SetCurrency(int currency) {
  if (currency < 0 || currency > 4) return;
  m_nCurrencyIdx = currency;
  UpdateKindLook(currency);
  m_Report.ChangeStockType(m_nDataIdx, m_nSortIdx, m_nCurrencyIdx);
  Invalidate();
}

void CKorvix_11_1_2_Panel::UpdateKindLook(int currency) {
  m_realTimeLook = m_nDataIdx == 1;
  PositionPanelStrip::DressTitleBar(m_TitleBar, m_realTimeLook);
  if (m_realTimeLook) {
    // Real time knows only whole positions; the remembered method of yesterday stays stored.
    m_nSortIdx = 0;
    ShowDropDown(1, 0);
    m_TitleBar.SetDropDownDisable(1, 1);
  } else {
    m_TitleBar.SetDropDownDisable(1, 0);
  }
  ShowDropDown(2, currency);
  m_Report.CreateColumns(m_nDataIdx, m_nSortIdx);
}

void CKorvix_11_1_2_Panel::ShowTotalValue(bool stale) {
  if (stale) {
    m_Display.SetString(0, 3, "(未更新)");
    m_Display.SetString(1, 3, CString());
  } else {
    m_Display.SetString(0, 3, m_Report.GetTotalTrandsValue(0));
  }
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kReportId), FALSE);
}

void CKorvix_11_1_2_Panel::RefreshTotalValue() {
  ShowTotalValue(false);
  CString time;
  const LONG quoteTime = VeskDataLib::GetTime();
  if (quoteTime > 0) {
    BYTE hour = 0, minute = 0, second = 0;
    VeskUtility::TimeToByte(quoteTime, hour, minute, second);
    time.Format("(%02d:%02d:%02d)", hour, minute, second);
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16] = {};
    std::strftime(clock, sizeof(clock), "%H:%M:%S", &local);
    time.Format("(%s -PC)", clock);
  }
  m_Display.SetString(1, 3, time);
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kReportId), FALSE);
}

void CKorvix_11_1_2_Panel::FillSummary() {
  const KorvixOTRProtocol::TSBCust record = m_Report.GetCustomerInfo();
  m_Summary[kAccount] = record.Account;
  m_Summary[kName] = record.CustName;
  CString account = record.Account, first = record.BrokerId, name = record.CustName;
  account.Trim();
  first.Trim();
  name.Trim();
  CString accountText;
  if (!account.IsEmpty())
    accountText.Format("%s-%c", record.Account.GetString(), KorvixOTRUtiTools::GetStockAcntChkCode(account, first));
  m_Display.SetString(0, 1, accountText);
  const auto amount = [&](unsigned long row, double value, SummaryText text) {
    m_Display.SetString(row, 5, value != 0 ? AccountPanelKit::Amount(value) : CString());
    m_Summary[text] = value != 0 ? PlainInteger(value) : CString();
  };
  amount(0, record.Value27, kMarginAvail);
  amount(1, record.Value37, kShortAvail);
  m_Display.SetString(1, 1, name);
  CString credit;
  if (const char* text = CreditText(record.Flag25)) credit.Format("信用戶-%s", text);
  else credit.Format("%c", record.Flag25);
  m_Display.SetString(2, 1, credit);
  m_Summary[kCredit] = credit;
  if (record.Value53 == 0) {
    m_Display.SetString(2, 3, "0");
    m_Summary[kSettle] = "0";
  } else {
    m_Display.SetString(2, 3, AccountPanelKit::Amount(record.Value53));
    m_Summary[kSettle] = PlainInteger(record.Value53);
  }
  const auto used = [&](unsigned long row, double value, SummaryText text) {
    m_Display.SetString(row, 5, value > 0 ? AccountPanelKit::Amount(value) : CString());
    m_Summary[text] = value > 0 ? PlainInteger(value) : CString();
  };
  used(2, m_Report.GetSNG_CRLT(), kMarginUsed);
  used(3, m_Report.GetSNG_DBLT(), kShortUsed);
  CString grade;
  grade.Format("%c", record.Flag26);
  m_Display.SetString(3, 1, grade);
  m_Summary[kGrade] = grade;
  CString ratio;
  if (record.Value47 != 0) ratio.Format("%.2f", record.Value47);
  m_Display.SetString(3, 3, ratio);
  m_Summary[kRatio] = ratio;
}

void CKorvix_11_1_2_Panel::ClearSummary() {
  const unsigned long cells[11][2] = {{0, 1}, {0, 5}, {1, 1}, {1, 3}, {1, 5}, {2, 1}, {2, 3}, {2, 5}, {3, 1}, {3, 3}, {3, 5}};
  for (const auto& cell : cells) m_Display.SetString(cell[0], cell[1], CString());
  for (CString& text : m_Summary) text.Empty();
}

void CKorvix_11_1_2_Panel::OpenChart() {
  std::vector<uint32_t> ids;
  m_Report.GetCommodityIDList(ids);
  if (!ids.empty()) VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList(std::vector<unsigned>(ids.begin(), ids.end()));
  OpenPanel(kChartPanel, true, nullptr);
}

CString CKorvix_11_1_2_Panel::ExportHeader() const {
  CString total, totalTime, account, header, line;
  m_Display.GetString(0, 3, total);
  m_Display.GetString(1, 3, totalTime);
  m_Display.GetString(0, 1, account);
  total.Remove(',');
  header.Format("%s, %s\n", m_nDataIdx == 1 ? "即時" : "昨日", m_strTitle.GetString());
  line.Format("客戶帳號:%s,總市值:%s,融資可用額度:%s \n", account.GetString(), total.GetString(),
              m_Summary[kMarginAvail].GetString());
  header += line;
  line.Format("客戶姓名:%s, %s, 融券可用額度:%s \n", m_Summary[kName].GetString(), totalTime.GetString(),
              m_Summary[kShortAvail].GetString());
  header += line;
  line.Format("信用狀態:%s, 交割金額:%s, 融資已使用額度:%s\n", m_Summary[kCredit].GetString(), m_Summary[kSettle].GetString(),
              m_Summary[kMarginUsed].GetString());
  header += line;
  line.Format("資券等級:%s, 整戶維持率:%s, 融券已使用額度:%s", m_Summary[kGrade].GetString(), m_Summary[kRatio].GetString(),
              m_Summary[kShortUsed].GetString());
  header += line;
  return header;
}

void CKorvix_11_1_2_Panel::Export() {
  // Host texts name the file; the report's export keeps the name inside the desktop folder.
  const KorvixOTRProtocol::TSBCust record = m_Report.GetCustomerInfo();
  m_Report.ExportToExcel(record.Account + "-" + record.BrokerId, ExportHeader());
}

void CKorvix_11_1_2_Panel::OpenBalancePage(PanelId target, bool retarget) {
  const CString account = m_Report.GetCurAcc(), password = m_Report.GetCurPwd();
  m_kit.OpenSibling(target, retarget ? target : 0, 0, account, password);
}

AccountKeyStep CKorvix_11_1_2_Panel::FilterOwnKey(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    // Enter opens the chart of the chosen balance, not the warning accounts.
    if (!m_Report.GetSafeHwnd() || m_Report.GetItemCount() <= 0 || !GetInputText().IsEmpty())
      return AccountKeyStep::kPassOn;
    if (m_Report.GetCurrentCommodityID() != 0xFFFFFFFFu) OpenChart();
    return AccountKeyStep::kConsumed;
  }
  if (msg->message == WM_CHAR && (msg->wParam == 'T' || msg->wParam == 't')) {
    if (m_nDataIdx != 0 || m_nSortIdx != 1) return AccountKeyStep::kPassOn;
    m_Report.ChangeDateType();
    return AccountKeyStep::kConsumed;
  }
  if (msg->message == WM_CHAR && (msg->wParam == 'L' || msg->wParam == 'l')) {
    m_bAmountType = !m_bAmountType;
    m_Report.SetAmountType(m_bAmountType);
    m_Report.CreateColumns(m_nDataIdx, m_nSortIdx);
    m_Report.UpdateAmount(m_nDataIdx);
    return AccountKeyStep::kConsumed;
  }
  return AccountKeyStep::kShared;
}

int CKorvix_11_1_2_Panel::OnPanelKey(int code) {
  const bool hideDetail = VeskConfig::CGlobalSetting::Instance().GetOTRIsHideCustomerDetail() != 0;
  switch (code) {
    case 2:
      OpenBalancePage(hideDetail ? kStockReportPage : kCustomerFilePage, true);
      return 1;
    case 3:
    case 4:
    case 5:
    case 6:
      SharedPanelKey(code);
      if (code == 5 || code == 6) m_Report.SetFocusLineInFirstItem();
      return 1;
    case 7:
      m_Report.ChangeRowColor();
      return 1;
    case 8:
    case 18:
      ApplyChoice(0, m_nDataIdx == 0 ? 1 : 0);
      return 1;
    case 11:
    case 13:
      MoveItemAndBar(m_Report, m_ScrollBar, code);
      RedrawStatusBar(kPartMessage);
      return 1;
    case 14:
    case 15:
      if (!hideDetail) OpenBalancePage(kCustomerFilePage, false);
      return 1;
    case 16:
      PositionPanelRing::OpenNext(m_kit, kPanelId);
      return 1;
    case 19:
    case 26:
      ApplyChoice(1, m_nDataIdx == 1 ? 0 : (m_nSortIdx == 0 ? 1 : 0));
      return 1;
    default:
      return 0;
  }
}

void CKorvix_11_1_2_Panel::OnLButtonDown(UINT flags, CPoint point) {
  if (TotalLabelRect().PtInRect(point)) RefreshTotalValue();
  CView::OnLButtonDown(flags, point);
}

void CKorvix_11_1_2_Panel::OnMouseMove(UINT flags, CPoint point) {
  const bool over = TotalLabelHotRect().PtInRect(point) != FALSE;
  if (over && !m_bOverTotalLabel) {
    if (m_ToolTip.GetSafeHwnd()) {
      m_ToolTip.UpdateTipText("更新", this);
      m_ToolTip.Activate(TRUE);
    }
    m_bOverTotalLabel = 1;
  } else if (!over && m_bOverTotalLabel) {
    if (m_ToolTip.GetSafeHwnd()) {
      m_ToolTip.Activate(FALSE);
      m_ToolTip.UpdateTipText("", this);
    }
    m_bOverTotalLabel = 0;
  }
  CKorvixAccountReportPanel::OnMouseMove(flags, point);
}

BOOL CKorvix_11_1_2_Panel::PreTranslateMessage(MSG* msg) {
  if (m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(msg);
  return CKorvixAccountReportPanel::PreTranslateMessage(msg);
}

BOOL CKorvix_11_1_2_Panel::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest != HTCLIENT) return CView::OnSetCursor(wnd, hitTest, message);
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  ::SetCursor(::LoadCursor(nullptr, TotalLabelHotRect().PtInRect(point) ? IDC_HAND : IDC_ARROW));
  return TRUE;
}

void CKorvix_11_1_2_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  const bool realTime = m_nDataIdx == 1;
  AccountPanelKit::AppendItems(*menu, {{"更新總市值", kBalCmdRefresh}, {nullptr, 0}});
  AccountPanelKit::AppendSubmenu(*menu, "顯示種類\t\tDel or ,",
                                 {{"昨日", kBalCmdYesterday, true, !realTime}, {"即時", kBalCmdRealTime, true, realTime}});
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式\t\t; or .",
                                 {{"整筆", kBalCmdWhole, true, m_nSortIdx == 0}, {"分筆", kBalCmdPerEntry, true, m_nSortIdx == 1, realTime}});
  std::deque<AccountMenuItem> currencies;
  for (int i = 0; i < 5; ++i)
    currencies.push_back({kBalCurrencies[i], kBalCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AccountPanelKit::AppendItems(
      *menu, {{"揭示間隔底色\t\tIns", kBalCmdRowColour, true, m_Report.GetShowDiffRowColor() != 0},
              {nullptr, 0},
              {"昨日分筆切換成交日期/到期日期\t\tT", kBalCmdDateType, true, false, !(m_nDataIdx == 0 && m_nSortIdx == 1)},
              {nullptr, 0},
              {m_bAmountType == 1 ? "融資金額\t\tL" : "借入券庫存\t\tL", kBalCmdAmount},
              {nullptr, 0},
              {"匯出至檔案", kBalCmdExport},
              {nullptr, 0},
              {STR_MENU_TREND, kBalCmdChart},
              {STR_MENU_TA_ALT_F7, kBalCmdTA},
              {"個股速覽", kBalCmdOverview},
              {"相關新聞", kBalCmdNews},
              {nullptr, 0},
              {STR_MENU_BACK, kBalCmdBack}});
}

BOOL CKorvix_11_1_2_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command == kBalCmdYesterday || command == kBalCmdRealTime) {
    ApplyChoice(0, command == kBalCmdRealTime ? 1 : 0);
  } else if (command == kBalCmdWhole || command == kBalCmdPerEntry) {
    ApplyChoice(1, command == kBalCmdPerEntry ? 1 : 0);
  } else if (command >= kBalCmdCurrencyFirst && command < kBalCmdCurrencyFirst + 5) {
    ApplyChoice(2, static_cast<int>(command - kBalCmdCurrencyFirst));
  } else if (command == kBalCmdRowColour) {
    m_Report.ChangeRowColor();
  } else if (command == kBalCmdDateType) {
    m_Report.ChangeDateType();
  } else if (command == kBalCmdAmount) {
    MSG key{GetSafeHwnd(), WM_CHAR, 'L', 0, 0, {0, 0}};
    PreTranslateMessage(&key);
  } else if (command == kBalCmdExport) {
    Export();
  } else if (command == kBalCmdChart) {
    if (m_Report.GetCurrentCommodityID() != 0xFFFFFFFFu) OpenChart();
  } else if (command == kBalCmdTA) {
    OpenTAPanel();
  } else if (command == kBalCmdOverview) {
    OpenStockOverviewPanel();
  } else if (command == kBalCmdNews) {
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_Report.GetCurrentCommodityID()))
      OpenStockNewsPanel(static_cast<int>(commodity->GetType()));
  } else if (command == kBalCmdRefresh) {
    RefreshTotalValue();
  } else if (command == kBalCmdBack) {
    GoBackPanel();
  } else {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_2_Panel::OnRowChosen(WPARAM, LPARAM commodityId) {
  if (static_cast<uint32_t>(commodityId) != 0xFFFFFFFFu) OpenChart();
  return 1;
}

LRESULT CKorvix_11_1_2_Panel::OnBalanceCell(WPARAM, LPARAM column) {
  OrderType::TBalanceQryTrade request;
  m_Report.GetBancelInfo(static_cast<int>(column), request);
  VeskConfig::CGlobalSetting::Instance().SetBalanceQryTradeInfo(request);
  OrderFromReport(m_Report.GetCurrentCommodityID());
  return 1;
}

LRESULT CKorvix_11_1_2_Panel::OnCustomer(WPARAM what, LPARAM) {
  if (what == 0) FillSummary();
  else if (what == 1) ShowTotalValue(true);
  else ClearSummary();
  Invalidate();
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvix_11_1_2_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  ApplyChoice(static_cast<int>(button), static_cast<int>(item));
  return 1;
}
