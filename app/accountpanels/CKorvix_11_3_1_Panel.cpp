#include "CKorvix_11_3_1_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelConstantTables.h"
#include "PanelViewMessages.h"
#include "VeskReportMessages.h"

namespace {

const AccountPanelRow kTickerRow{CKorvix_11_3_1_Panel::kPanelId, "F11Warn", -1, false,
    'S', 0, KorvixOTRProtocol::OTRKindStockPassword};

enum : UINT {
  kTickerCmdOrders = 20101, kTickerCmdTrades = 20102, kTickerCmdBoth = 20103, kTickerCmdStock = 20104,
  kTickerCmdFutures = 20105, kTickerCmdOptions = 20106, kTickerCmdSub = 20107, kTickerCmdAll = 20108,
  kTickerCmdColours = 20109, kTickerCmdBack = 20110
};

// The menu's choices: (kind, value) as ApplyChoice takes them; kind 0-2 the data type, 3 the market.
struct TickerChoiceCommand {
  UINT command;
  int kind, value;
};
const TickerChoiceCommand kTickerChoiceCommands[8] = {
    {kTickerCmdOrders, 1, 0},  {kTickerCmdTrades, 0, 0},  {kTickerCmdBoth, 2, 0}, {kTickerCmdStock, 3, 0},
    {kTickerCmdFutures, 3, 1}, {kTickerCmdOptions, 3, 2}, {kTickerCmdSub, 3, 3},  {kTickerCmdAll, 3, 4}};

// No account entry, no bands of the shared form: the menu's tail is the colours and the way back.
const AccountPanelShape kTickerShape{0, 0, 0, false, false, false, 0, 0, 0, kTickerCmdColours, kTickerCmdBack,
                                     false, 0, false, false};

struct TickerSwitches {
  bool stock, sub, futures;
};

TickerSwitches TickerPageSwitches() {
  const VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  return {g.IsEnableOTRPage() != 0, g.IsEnableHKOTRPage() != 0, g.IsEnableFOOTRPage() != 0};
}

std::deque<CKorvixTitleBarEx::sMenu> TickerMarketItems() {
  const TickerSwitches s = TickerPageSwitches();
  const KorvixTextValueList list = KorvixPanelTables::ReportMachineProducts(s.stock, s.sub, s.futures);
  std::deque<CKorvixTitleBarEx::sMenu> items;
  for (size_t i = 0; i < list.count; ++i) items.push_back({list.entries[i].text, list.entries[i].value});
  return items;
}

// The older market key counted three markets more; what is left above 4 opens the first.
int TickerOlderMarket(int stored) {
  if (stored >= 3) stored -= 3;
  return stored > 4 || stored < 0 ? 0 : stored;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_3_1_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_3_1_Panel, CKorvixAccountReportPanel)
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_TIMER()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnReportScrolled)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
  ON_MESSAGE(WM_KORVIX_OTR_NOTICE_COUNT, OnRowCount)
  ON_MESSAGE(WM_KORVIX_EXTRA_STRIP_TOGGLED, OnStripToggled)
END_MESSAGE_MAP()

CKorvix_11_3_1_Panel::CKorvix_11_3_1_Panel()
    : CKorvixAccountReportPanel(kTickerShape), m_kit(*this, m_inputBox, kTickerRow) {
  BindParts(nullptr, m_ScrollBars[0], &m_TitleBar, nullptr, nullptr, m_Menu, nullptr, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 0);
  m_accountKind = 1;
}

int CKorvix_11_3_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.designWidth = 2;
  m_layout.designHeight = 100;
  m_layout.AddItem(0xD000, CPoint(0, 0), CPoint(2, 2));
  m_layout.AddItem(0xD001, CPoint(0, 2), CPoint(1, 51));
  m_layout.AddItem(0xD002, CPoint(1, 2), CPoint(2, 51));
  m_layout.AddItem(0xD003, CPoint(0, 51), CPoint(1, 100));
  m_layout.AddItem(0xD004, CPoint(1, 51), CPoint(2, 100));
  m_TitleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0xD000);
  for (int k = 0; k < 4; ++k) m_Reports[static_cast<size_t>(k)].Create(CRect(0, 0, 0, 0), this, static_cast<UINT>(0xD001 + k));
  CFont* font = m_lineFont.GetLevelFont(28);
  m_TitleBar.AddBtnImage("Order_1.png", "Order_2.png", 1, 0, CString());
  m_TitleBar.AddBtnImage("Trade_1.png", "Trade_2.png", 0, 0, CString());
  m_TitleBar.AddBtnImage("Combine_1.png", "Combine_2.png", 2, 0, CString());
  m_TitleBar.AddBtnDropDown(0, 3, TickerMarketItems(), 1);
  m_TitleBar.SetShowText("《回報機》", 0);
  for (size_t k = 0; k < 4; ++k) {
    m_Reports[k].SetLockedColWidth(1);
    m_Reports[k].ShowGridLine(0);
    m_Reports[k].SetListFont(font);
    m_ScrollBars[k].Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(k));
    m_Reports[k].SetScrollBarVPointer(&m_ScrollBars[k]);
  }
  return 0;
}

void CKorvix_11_3_1_Panel::LoadPanelState(CVeskSerializableMap*) {
  m_nMarket = m_kit.ReadChoice("NewCurDataMarket", -1, 5);
  if (m_nMarket == -1) m_nMarket = TickerOlderMarket(m_kit.ReadRaw("CurDataMarket", 0));
  m_DataTypeByMarket.clear();
  CString key;
  for (int i = 0; i <= 4; ++i) {
    key.Format("CurDataType%d", i);
    m_DataTypeByMarket.push_back(m_kit.ReadChoice(key, 0, 3));
  }
  for (int k = 0; k < 4; ++k)
    m_Reports[static_cast<size_t>(k)].SetDataType(k, m_DataTypeByMarket[static_cast<size_t>(k)], m_nMarket == 4);
  LayoutReports();
  ShowReports();
  SetTimer(kMarketTimer, 10, nullptr);
}

void CKorvix_11_3_1_Panel::SaveUserSettings() {
  m_kit.Write("NewCurDataMarket", m_nMarket);
  CString key;
  for (int i = 0; i <= 4; ++i) {
    key.Format("CurDataType%d", i);
    const int type = static_cast<size_t>(i) < m_DataTypeByMarket.size() ? m_DataTypeByMarket[static_cast<size_t>(i)] : 0;
    m_kit.Write(key, type >= 0 && type <= 2 ? type : 0);
  }
}

void CKorvix_11_3_1_Panel::OnDestroy() {
  KillTimer(kMarketTimer);
  for (CKorvixOTRWarnStockReport& report : m_Reports)
    if (report.GetSafeHwnd()) report.DestroyWindow();
  CKorvixAccountReportPanel::OnDestroy();
}

void CKorvix_11_3_1_Panel::OnTimer(UINT_PTR id) {
  if (id == kMarketTimer) {
    KillTimer(id);
    ApplyChoice(3, m_nMarket);
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_11_3_1_Panel::ApplyChoice(int kind, int value) {
  if (kind >= 0 && kind <= 2) {
    for (int k = 0; k < 4; ++k) m_Reports[static_cast<size_t>(k)].SetDataType(k, kind, m_nMarket == 4);
    RememberDataType(m_nMarket, kind);
    m_TitleBar.SetBtnClick(kind, -1);
  } else if (kind == 3) {
    m_nMarket = value;
    for (int k = 0; k < 4; ++k) {
      CKorvixOTRWarnStockReport& report = m_Reports[static_cast<size_t>(k)];
      report.SetDataType(k, report.GetDataType(), value == 4);
    }
    LayoutReports();
    ShowReports();
    const int index = m_TitleBar.GetDropDownItemIndexByID(3, value);
    if (index >= 0) m_TitleBar.SetBtnDropDownIndex(3, index);
    const int type = GetMarketDataType(m_nMarket);
    if (type >= 0 && type <= 2) ApplyChoice(type, 0);
  }
}

void CKorvix_11_3_1_Panel::RememberDataType(int market, int type) {
  if (market < 0 || market > 4) market = 0;
  const int position = m_TitleBar.GetDropDownItemIndexByID(3, market);
  if (position >= 0 && position <= 4 && static_cast<size_t>(position) < m_DataTypeByMarket.size())
    m_DataTypeByMarket[static_cast<size_t>(position)] = type;
}

int CKorvix_11_3_1_Panel::GetMarketDataType(int market) const {
  if (market < 0 || market > 4) market = 0;
  const int position = m_TitleBar.GetDropDownItemIndexByID(3, market);
  if (m_DataTypeByMarket.empty()) return 0;
  if (position < 0 || static_cast<size_t>(position) >= m_DataTypeByMarket.size()) return m_DataTypeByMarket[0];
  return m_DataTypeByMarket[static_cast<size_t>(position)];
}

int CKorvix_11_3_1_Panel::LayoutReports() {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w == 0 || h == 0) return 0;
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  const CPoint titleTl(0, 0), titleBr(w, 30);
  m_layout.SetItemRect(0xD000, &titleTl, &titleBr);
  if (m_nMarket >= 0 && m_nMarket <= 3) {
    const CPoint tl(0, 30), br(w, h);
    m_layout.SetItemRect(0xD001 + m_nMarket, &tl, &br);
  } else if (m_nMarket == 4) {
    const int m = (h - 30) / 2 + 30;
    const CPoint tl[4] = {{0, 30}, {w / 2, 30}, {0, m}, {w / 2, m}};
    const CPoint br[4] = {{w / 2, m}, {w, m}, {w / 2, h}, {w, h}};
    for (int k = 0; k < 4; ++k) m_layout.SetItemRect(0xD001 + k, &tl[k], &br[k]);
  }
  return 1;
}

void CKorvix_11_3_1_Panel::ShowReports() {
  if (m_nMarket < 0 || m_nMarket > 4) return;
  for (int k = 0; k < 4; ++k) {
    CKorvixOTRWarnStockReport& report = m_Reports[static_cast<size_t>(k)];
    CKorvixSkinScrollBar& bar = m_ScrollBars[static_cast<size_t>(k)];
    const bool shown = m_nMarket == 4 || m_nMarket == k;
    if (!shown) {
      report.ShowWindow(SW_HIDE);
      bar.ShowWindow(SW_HIDE);
      continue;
    }
    const CRect area = AccountPanelTables::ItemRect(m_layout, 0xD001 + k);
    AccountPanelTables::PlaceReportAndBar(report, bar, area);
    report.ShowWindow(SW_SHOW);
    bar.ShowWindow(SW_SHOW);
    report.Invalidate();
    bar.Invalidate();
  }
  m_Reports[static_cast<size_t>(m_nMarket == 4 ? 0 : m_nMarket)].SetFocus();
}

void CKorvix_11_3_1_Panel::OnSize(UINT type, int cx, int cy) {
  if (LayoutReports() != 1) return;
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  ShowReports();
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  UpdateWindow();
}

int CKorvix_11_3_1_Panel::FocusedReport() const {
  const HWND focus = ::GetFocus();
  for (int k = 0; k < 4; ++k)
    if (focus && m_Reports[static_cast<size_t>(k)].GetSafeHwnd() == focus) return k;
  return -1;
}

int CKorvix_11_3_1_Panel::NextMarket() const {
  const TickerSwitches s = TickerPageSwitches();
  switch (m_nMarket) {
    case 1:
      return 2;
    case 2:
      return s.sub ? 3 : (s.stock ? 0 : 1);
    case 3:
      if (s.stock && s.sub && s.futures) return 4;
      return s.stock ? 0 : (s.futures ? 1 : 3);
    case 0:
      return s.futures ? 1 : (s.sub ? 3 : 0);
    default:
      if (s.stock) return 0;
      return s.futures ? 1 : (s.sub ? 3 : m_nMarket);
  }
}

int CKorvix_11_3_1_Panel::OnPanelKey(int code) {
  switch (code) {
    case 3:
    case 4:
    case 5:
    case 6: {
      int k = m_nMarket;
      if (m_nMarket == 4 || m_nMarket < 0 || m_nMarket > 4) {
        if (!::GetFocus()) return 0;
        k = FocusedReport();
      }
      if (k >= 0) {
        m_nActiveReport = k;
        AccountPanelTables::MovePage(m_Reports[static_cast<size_t>(k)], code);
        m_ScrollBars[static_cast<size_t>(k)].Invalidate();
      }
      RedrawStatusBar(kPartMessage);
      return 1;
    }
    case 16: {
      const int t = GetMarketDataType(m_nMarket);
      ApplyChoice(t == 1 ? 0 : (t == 0 ? 2 : 1), 0);
      return 1;
    }
    case 19: {
      const int next = NextMarket();
      if (next != m_nMarket) ApplyChoice(3, next);
      RedrawStatusBar(kPartMessage);
      return 1;
    }
    default:
      return 0;
  }
}

int CKorvix_11_3_1_Panel::UpdateOtrStatus(WPARAM wParam, LPARAM lParam) {
  if (!::GetFocus()) return 0;
  const int k = m_nMarket == 4 ? FocusedReport() : (m_nMarket >= 0 && m_nMarket <= 3 ? m_nMarket : -1);
  if (k >= 0) m_Reports[static_cast<size_t>(k)].SendMessage(WM_KORVIX_OTR_STATE, wParam, lParam);
  CKorvixBaseView::UpdateOtrStatus(wParam, lParam);
  return 1;
}

LRESULT CKorvix_11_3_1_Panel::OnStripToggled(WPARAM, LPARAM) {
  if (!::GetFocus()) return 0;
  int k = -1;
  if (m_nMarket == 4) {
    k = FocusedReport();
    if (k >= 0) m_Reports[static_cast<size_t>(k)].Kor_MoveToNextPage();
  } else if (m_nMarket >= 0 && m_nMarket <= 3) {
    k = m_nMarket;
    m_Reports[static_cast<size_t>(k)].Kor_MoveToLastPage();
  }
  if (k >= 0) {
    m_nActiveReport = k;
    m_ScrollBars[static_cast<size_t>(k)].Invalidate();
  }
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvix_11_3_1_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  int value = static_cast<int>(item);
  if (button == 3) value = m_TitleBar.GetDropDownSelectedID(3, value);
  ApplyChoice(static_cast<int>(button), value);
  return 1;
}

LRESULT CKorvix_11_3_1_Panel::OnRowCount(WPARAM count, LPARAM childId) {
  if (m_nMarket == 4) {
    m_countText.Empty();
  } else if (static_cast<int>(childId) == 0xD001 + m_nMarket) {
    m_countText.Format("筆數 :  %d   ", static_cast<int>(count));
  } else {
    return 1;
  }
  m_TitleBar.SetShowRightEndText(m_countText, 0xFFFFFFFFu);
  m_TitleBar.Invalidate();
  return 1;
}

AccountKeyStep CKorvix_11_3_1_Panel::FilterOwnKey(MSG* msg) {
  if (msg->message != WM_MOUSEWHEEL) return AccountKeyStep::kShared;
  // The wheel scrolls the focused report; with no focus it is the base view's.
  if (!::GetFocus()) return AccountKeyStep::kPassOn;
  const int k = FocusedReport();
  if (k >= 0) {
    m_nActiveReport = k;
    m_ScrollBars[static_cast<size_t>(k)].SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
  }
  return AccountKeyStep::kConsumed;
}

void CKorvix_11_3_1_Panel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  const int k = bar ? bar->GetDlgCtrlID() : m_nActiveReport;
  if (k < 0 || k > 3) return;
  if (!m_kit.AcceptScroll(code)) return;
  Invalidate();
  // Only the bar moves; the report follows the bar it is bound to.
  AccountPanelTables::ScrollBarStep(m_ScrollBars[static_cast<size_t>(k)], code, static_cast<int>(pos), false);
}

void CKorvix_11_3_1_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  const TickerSwitches s = TickerPageSwitches();
  const int type = GetMarketDataType(m_nMarket);
  AccountPanelKit::AppendItems(*menu, {{"委託", kTickerCmdOrders, true, type == 1},
                                       {"成交", kTickerCmdTrades, true, type == 0},
                                       {"合併", kTickerCmdBoth, true, type == 2},
                                       {nullptr, 0},
                                       {"現  貨", kTickerCmdStock, s.stock, m_nMarket == 0},
                                       {"複委託", kTickerCmdSub, s.sub, m_nMarket == 3},
                                       {"期  貨", kTickerCmdFutures, s.futures, m_nMarket == 1},
                                       {"選擇權", kTickerCmdOptions, s.futures, m_nMarket == 2},
                                       {"綜  合", kTickerCmdAll, s.stock && s.sub && s.futures, m_nMarket == 4},
                                       {nullptr, 0}});
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_3_1_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  for (const TickerChoiceCommand& choice : kTickerChoiceCommands) {
    if (choice.command != command) continue;
    ApplyChoice(choice.kind, choice.value);
    return TRUE;
  }
  return RunTailCommand(command, CString()) ? TRUE : FALSE;
}
