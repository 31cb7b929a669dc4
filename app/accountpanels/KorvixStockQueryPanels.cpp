#include "KorvixStockQueryPanels.h"

#include <cstdlib>

#include "AccountPanelTables.h"
#include "CVeskSerializableMap.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "QueryPanelParts.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"

namespace {

using AccountPanelTables::Palette;

constexpr PanelId kFutureQueryPanel = 786699;   // 11_1_12
constexpr PanelId kFutureTradePanel = 852235;   // 11_1_13

const int kCombinedSortMethods[3] = {0, 1, 6};
const char* const kCombinedSortTexts[3] = {"1. 委託書號\t\t\t+/-", "2. 股名+委託書號\t\t\t+/-", "3. 委託時間\t\t\t+/-"};
// The info-bar label of a combined sort (its spaces trimmed when shown).
const char* const kCombinedSortLabels[3] = {"1. 委託書號", "2. 股名 + 委託書號", "3. 委託時間"};
const int kTwoWaySortMethods[2] = {0, 1};
const char* const kTwoWaySortTexts[2] = {"委託書號\t\t\t+/-", "股名+委託書號\t\t\t+/-"};

constexpr CKorvixStockQueryPanel::Commands kCombinedCommands{20201, 20202, 20203, 20204, 20207, 20209, 20208};
constexpr QueryPanelParts::TailCommands kCombinedTail{20215, 20216, 20214, 20212, 20213, 20210, 20211, 20218};
constexpr UINT kCombinedSave = 20217;
constexpr CKorvixStockQueryPanel::Commands kPlainCommands{20201, 20202, 20203, 20204, 20206, 20208, 20207};
constexpr QueryPanelParts::TailCommands kPlainTail{20214, 20215, 20213, 20211, 20212, 20209, 20210, 20217};
constexpr UINT kPlainSave = 20216;

// SPACE opens the balance query; Alt+Z, where handled, the futures sibling with the account.
CKorvixQueryPanel::Setup StockQuery(PanelId id, const char* section, const char* title, int group, int dataKind,
                                    int defaultSort, PanelId altZTarget, bool combined) {
  return {{id, section, 0, false,
      'S', 0, KorvixOTRProtocol::OTRKindStockPassword}, title, group, dataKind, defaultSort, 0, 1,
          CKorvixStockQueryPanel::kBalancePanel, 0, altZTarget, 1, true, false, true,
          combined ? kCombinedTail : kPlainTail, combined ? kCombinedSave : kPlainSave};
}

// The info bar, report and totals strips are laid out and the menu is built by the panel itself.
const AccountPanelShape kStockQueryShape{0, 0, WM_KORVIX_OTR_INPUT_MODE, true, false, false, 0, 0, 0, 0, 0};

// The strips' column shares and their first colours.
// The net label (" 淨收a+b+c:") needs a fifth of the strip on a 1024-pixel screen.
const unsigned long kStripWidths[7] = {1, 2, 6, 4, 5, 5, 6};

}  // namespace

using SQ = CKorvixStockQueryPanel;
const SQ::Row CKorvix_11_1_10_Panel::kRow{
    StockQuery(655627, "F11_10_QV", "《委託成交合併查詢》", 2, 0, 2, kFutureQueryPanel, true), 3, kCombinedSortMethods,
    kCombinedSortTexts, true, SQ::SortRead::kTimeLast, 1, kFutureQueryPanel, false, kFutureQueryPanel, 6, true, false,
    kCombinedCommands};
const SQ::Row CKorvix_11_1_11_Panel::kRow{
    StockQuery(721163, "F11_11_QV", "《委託未成交查詢》", 4, 0, 0, 0, false), 2, kTwoWaySortMethods, kTwoWaySortTexts,
    false, SQ::SortRead::kTwoWay, 0, kFutureQueryPanel, false, kFutureQueryPanel, 4, true, true, kPlainCommands};
const SQ::Row CKorvix_11_1_8_Panel::kRow{
    StockQuery(524555, "F11_8_QV", "《成交回報查詢》", 1, 0, 0, kFutureTradePanel, false), 2, kTwoWaySortMethods,
    kTwoWaySortTexts, false, SQ::SortRead::kTwoWay, 1, kFutureTradePanel, false, kFutureTradePanel, 4, false, false,
    kPlainCommands};
const SQ::Row CKorvix_11_1_9_Panel::kRow{
    StockQuery(590091, "F11_9_QV", "《成交回報加總查詢》", 1, 2, 2, 0, false), 0, nullptr, nullptr, false,
    SQ::SortRead::kAsStored, 0, kFutureTradePanel, true, kFutureTradePanel, 4, true, false, kPlainCommands};

IMPLEMENT_DYNAMIC(CKorvixStockQueryPanel, CKorvixQueryPanel)
IMPLEMENT_DYNCREATE(CKorvix_11_1_8_Panel, CKorvixStockQueryPanel)
IMPLEMENT_DYNCREATE(CKorvix_11_1_9_Panel, CKorvixStockQueryPanel)
IMPLEMENT_DYNCREATE(CKorvix_11_1_10_Panel, CKorvixStockQueryPanel)
IMPLEMENT_DYNCREATE(CKorvix_11_1_11_Panel, CKorvixStockQueryPanel)

BEGIN_MESSAGE_MAP(CKorvixStockQueryPanel, CKorvixQueryPanel)
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_OTR_TOTAL_INFO, OnTotals)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColourChanged)
END_MESSAGE_MAP()

CKorvixStockQueryPanel::CKorvixStockQueryPanel(const Row& row)
    : CKorvixQueryPanel(kStockQueryShape, row.query), m_row(row) {
  BindParts(&m_ReportAccess, m_ScrollBar, nullptr, nullptr, nullptr, m_Menu, nullptr, m_kit);
}

int CKorvixStockQueryPanel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateListView(cs)) return -1;
  QueryPanelParts::AddBarAndReport(m_layout, 50);
  m_layout.AddItem(QueryPanelParts::kStripId, CPoint(0, 50), CPoint(100, 25));
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, QueryPanelParts::kInfoBarId);
  m_Report.Create(CRect(0, 0, 0, 0), this, QueryPanelParts::kReportId);
  QueryPanelParts::DressInfoBar(m_InfoBar, "帳號:", 50, DT_RIGHT, m_strTitle, 200);
  if (m_row.sortLabel) {
    m_InfoBar.AddDrawText(5, 200, CString(), Palette(324), 0, CKorvixInfoBarEx::eAlignRight,
                          CKorvixInfoBarEx::eTextBkNone, Palette(177));
    m_InfoBar.AddDrawText(4, 50, "排序:", Palette(306), 0, CKorvixInfoBarEx::eAlignRight, CKorvixInfoBarEx::eTextBkNone,
                          Palette(177));
  }
  m_ScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, m_row.scrollBarId);
  m_Report.SetScrollBarVPointer(&m_ScrollBar);
  SetupStrips();
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  return 0;
}

void CKorvixStockQueryPanel::SetupStrips() {
  for (CVeskDisplay* strip : {&m_BuyDisplay, &m_SellDisplay}) {
    strip->SetFiledSize(1, 7, 1);
    strip->SetPercentage(kStripWidths, 7);
    strip->SetFont(m_pListFont);
    for (unsigned long c = 0; c < 7; ++c) strip->SetFieldDrawTextStyle(0, c, 0x26);
  }
  m_BuyDisplay.SetString(0, 0, "正");
  m_BuyDisplay.SetFieldTextColor(0, 0, RGB(255, 80, 255));
  const char* const buyLabels[3] = {"買進:", "手續費b:", "稅金c:"};
  const uint32_t buyColours[3] = {30, 306, 306};
  for (int i = 0; i < 3; ++i) {
    m_BuyDisplay.SetString(0, static_cast<unsigned long>(1 + 2 * i), buyLabels[i]);
    for (int k = 0; k < 2; ++k)
      m_BuyDisplay.SetFieldTextColor(0, static_cast<unsigned long>(1 + 2 * i + k), Palette(buyColours[i]));
  }
  m_SellDisplay.SetFieldTextColor(0, 0, Palette(32));
  m_SellDisplay.SetString(0, 1, "賣出");
  m_SellDisplay.SetString(0, 3, "B/S差額a:");
  m_SellDisplay.SetString(0, 5, " 淨收a+b+c:");
  const uint32_t sellColours[7] = {32, 32, 32, 306, 324, 306, 306};
  for (unsigned long c = 0; c < 7; ++c) m_SellDisplay.SetFieldTextColor(0, c, Palette(sellColours[c]));
}

// The two totals strips' height: each row holds the list font's cell inside the grid's edge and
// its one-pixel text inset.
int CKorvixStockQueryPanel::StripHeight() {
  if (!m_pListFont) return 50;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(m_pListFont);
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  if (old) dc.SelectObject(old);
  return 2 * (static_cast<int>(metrics.tmHeight) + 2 + 2 * m_BuyDisplay.GetEdgeInset());
}

void CKorvixStockQueryPanel::OnSize(UINT type, int cx, int cy) {
  // The totals strips take the bottom; the report is not painted again here.
  ResizeQueryParts(type, cx, cy, cy - StripHeight(), m_Report, m_ScrollBar, false, false);
}

BOOL CKorvixStockQueryPanel::OnEraseBkgnd(CDC*) {
  if (m_row.eraseRepaintsStatus) RedrawStatusBar(kPartMessage);
  return TRUE;
}

void CKorvixStockQueryPanel::OnDraw(CDC* dc) {
  const CRect strip = AccountPanelTables::ItemRect(m_layout, QueryPanelParts::kStripId);
  if (strip.IsRectEmpty()) return;
  dc->FillSolidRect(strip, Palette(177));
  // An odd pixel goes to the upper strip.
  const int split = strip.bottom - strip.Height() / 2;
  CRect upper(strip.left, strip.top, strip.right, split), lower(strip.left, split, strip.right, strip.bottom);
  m_BuyDisplay.DrawDC(dc, &upper);
  m_SellDisplay.DrawDC(dc, &lower);
  dc->FillSolidRect(CRect(strip.left, strip.top, strip.right, strip.top + 1), ::GetSysColor(COLOR_BTNFACE));
}

void CKorvixStockQueryPanel::LoadPanelState(CVeskSerializableMap*) {
  const int stored = m_kit.ReadRaw("SORT", m_setup.initialSort);
  switch (m_row.sortRead) {
    case SortRead::kTimeLast:
      m_nSortIdx = stored == 3 || stored == 2 ? 2 : stored == 1 ? 1 : 0;
      break;
    case SortRead::kTwoWay:
      m_nSortIdx = stored != 0 ? 1 : 0;
      break;
    case SortRead::kAsStored:
      m_nSortIdx = stored;
      break;
  }
  const int diffPrice = m_kit.ReadRaw("DiffPriceType", 0);
  const int showName = m_kit.ReadRaw("ShowStockName", m_row.defaultShowName);
  if (m_row.sortLabel) UpdateSortLabel();
  ApplyColumns();
  m_Report.SetShowDiffPriceType(diffPrice);
  m_Report.ShowCommodityName(showName);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvixStockQueryPanel::SaveUserSettings() {
  m_kit.Write("SORT", m_nSortIdx);
  m_kit.Write("DiffPriceType", m_Report.GetShowDiffPriceType());
  m_kit.Write("ShowStockName", m_Report.GetCommodityNameFlag());
}

int CKorvixStockQueryPanel::SortMethod() const {
  if (m_row.sortCount == 0) return m_nSortIdx;
  return m_nSortIdx >= 0 && m_nSortIdx < m_row.sortCount ? m_row.sortMethods[m_nSortIdx] : 0;
}

void CKorvixStockQueryPanel::ApplyColumns() {
  if (m_nDataIdx > 2) return;
  m_Report.CreateColumns(m_nDataIdx, m_nGroupIdx);
  m_Report.SetALL(m_nGroupIdx, m_nDataIdx, SortMethod());
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  if (m_setup.account.panelId != CKorvix_11_1_8_Panel::kRow.query.account.panelId) RedrawStatusBar(kPartMessage);
}

CString CKorvixStockQueryPanel::SortLabel() const {
  CString text;
  m_InfoBar.GetStringText(5, text);
  return text;
}

void CKorvixStockQueryPanel::UpdateSortLabel() {
  if (!m_row.sortLabel || m_nSortIdx < 0 || m_nSortIdx > 2) return;
  CString label(kCombinedSortLabels[m_nSortIdx]);
  label.Trim();
  m_InfoBar.ModifyStringText(5, label, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 1);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
}

void CKorvixStockQueryPanel::ToggleSort() {
  m_nSortIdx = 1 - m_nSortIdx;
  m_Report.SetSortMethod(m_nSortIdx);
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
}

void CKorvixStockQueryPanel::ChooseSort(int index) {
  if (m_row.sortCount == 2) {
    ToggleSort();
    return;
  }
  if (index < 0 || index >= m_row.sortCount) return;
  m_nSortIdx = index;
  UpdateSortLabel();
  m_Report.SetSortMethod(SortMethod());
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

int CKorvixStockQueryPanel::DrawTotals(bool zeros) {
  const KorvixOTRProtocol::TCalTotal totals = zeros ? KorvixOTRProtocol::TCalTotal{} : m_Report.GetCalTotalData();
  const int64_t buy = static_cast<int64_t>(totals.BuyAmt), sell = static_cast<int64_t>(totals.SellAmt);
  const int64_t net = static_cast<int64_t>(totals.NetAmt);
  m_BuyDisplay.SetString(0, 0, m_Report.GetCurrentCalTypePos() != 0 ? "反" : "正");
  m_BuyDisplay.SetString(0, 1, "買進:");
  m_BuyDisplay.SetString(0, 2, AccountPanelKit::Amount(buy));
  m_BuyDisplay.SetString(0, 3, "手續費b:");
  m_BuyDisplay.SetString(0, 4, AccountPanelKit::Amount(static_cast<int64_t>(totals.FeeAmt)));
  m_BuyDisplay.SetString(0, 5, "稅金c:");
  m_BuyDisplay.SetString(0, 6, AccountPanelKit::Amount(static_cast<int64_t>(totals.TaxAmt)));
  m_SellDisplay.SetString(0, 1, "賣出:");
  m_SellDisplay.SetString(0, 2, AccountPanelKit::Amount(sell));
  m_SellDisplay.SetString(0, 3, "B/S差額a:");
  m_SellDisplay.SetString(0, 4, AccountPanelKit::Amount(buy > sell ? buy - sell : sell - buy));
  const COLORREF colour = Palette(net < 0 ? 318 : 324);
  for (unsigned long c = 4; c <= 6; ++c) m_SellDisplay.SetFieldTextColor(0, c, colour);
  m_SellDisplay.SetString(0, 5, net < 0 ? "淨收a+b+c:" : "淨付a-b-c:");
  m_SellDisplay.SetString(0, 6, AccountPanelKit::Amount(net < 0 ? -net : net));
  if (GetSafeHwnd()) InvalidateRect(AccountPanelTables::ItemRect(m_layout, QueryPanelParts::kStripId), FALSE);
  return 1;
}

void CKorvixStockQueryPanel::ReverseTotals() {
  m_Report.SetCurrentCalTypePos();
  DrawTotals(false);
}

int CKorvixStockQueryPanel::OnPanelKey(int code) {
  switch (code) {
    case 14:
    case 15:
      if (m_row.sortCount == 0) return 0;
      if (m_row.sortCount == 2) {
        ToggleSort();
        return 1;
      }
      ChooseSort((m_nSortIdx + (code == 14 ? 1 : m_row.sortCount - 1)) % m_row.sortCount);
      return 1;
    case 16:
      m_kit.OpenSibling(m_row.slashTarget, m_row.slashTarget, m_row.slashHandsAccount ? 0 : -1, m_Report.GetCurAcc(),
                        m_Report.GetCurPwd());
      return 1;
    case 21:
      ReverseTotals();
      return 1;
    default:
      return CKorvixQueryPanel::OnPanelKey(code);
  }
}

void CKorvixStockQueryPanel::MenuHead(std::deque<AccountMenuItem>& items) {
  const Commands& c = m_row.commands;
  const int diff = m_Report.GetShowDiffPriceType();
  items.insert(items.end(), {{"反向計算\t\t\t=", c.reverse, true, m_Report.GetCurrentCalTypePos() == 1},
                             {nullptr, 0},
                             {"即時價\t\t\tDel", c.realPrice, true, diff == 0},
                             {"漲跌價\t\t\tDel", c.change, true, diff != 0},
                             {nullptr, 0}});
  for (int i = 0; i < m_row.sortCount; ++i)
    items.push_back({m_row.sortTexts[i], c.sortFirst + static_cast<UINT>(i), true, m_nSortIdx == i});
  if (m_row.sortCount > 0) items.push_back({nullptr, 0});
  items.insert(items.end(), {{"顯示股名\t\t\tShift+S", c.name, true, m_Report.GetCommodityNameFlag() != 0},
                             {nullptr, 0},
                             {"切換市場別\t\t\t/", c.market},
                             {"集保餘額\t\t\tSPACE", c.balance},
                             {nullptr, 0},
                             {nullptr, 0, m_row.twoSeparatorsAfterBalance}});
}

BOOL CKorvixStockQueryPanel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  const Commands& c = m_row.commands;
  if (command == c.reverse) {
    ReverseTotals();
  } else if (command == c.realPrice || command == c.change) {
    TogglePriceColumn();
  } else if (m_row.sortCount > 0 && command >= c.sortFirst && command < c.sortFirst + static_cast<UINT>(m_row.sortCount)) {
    ChooseSort(static_cast<int>(command - c.sortFirst));
  } else if (command == c.name) {
    ToggleName();
  } else if (command == c.market) {
    OpenPanel(m_row.marketTarget, true, nullptr);
  } else if (command == c.balance) {
    OnPanelKey(2);
  } else {
    return RunQueryTail(command) ? TRUE : FALSE;
  }
  return TRUE;
}

LRESULT CKorvixStockQueryPanel::OnTotals(WPARAM zeros, LPARAM) { return DrawTotals(zeros != 0); }

LRESULT CKorvixStockQueryPanel::OnColourChanged(WPARAM, LPARAM) {
  for (unsigned long c = 1; c <= 2; ++c) {
    m_BuyDisplay.SetFieldTextColor(0, c, Palette(30));
    m_SellDisplay.SetFieldTextColor(0, c, Palette(32));
  }
  Invalidate();
  return 1;
}
