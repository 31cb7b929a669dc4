#include "KorvixExchangeRatePanels.h"

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "MarketPanelParts.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kRatePanelTypeFirst = 20011, kRatePanelTrend = 20021, kRatePanelTA = 20022, kRatePanelBack = 20023;
constexpr UINT kCrossBuy = 20001, kCrossSell = 20002, kCrossStandard = 20003, kCrossTrade = 20004,
               kCrossBack = 20999;
constexpr UINT kSpotChart = 20005, kSpotBack = 20999;
constexpr PanelId kRatePanelTrendPanel = MakePanelId(7, 1, 1), kRatePanelTAPanel = MakePanelId(7, 4, 1);
constexpr int kRatePanelIntMarket = 23;
const char* const kCrossSection = "F10_ExchangeCross";
const char* const kSpotSection = "F10_3_2";

// A right click on any child opens the panel's own menu.
bool RatePanelForwardRightClick(CWnd& panel, MSG* msg) {
  if (msg->message != WM_RBUTTONDOWN || !msg->hwnd || msg->hwnd == panel.GetSafeHwnd()) return false;
  panel.SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
  return true;
}

void RatePanelTrackMenu(CWnd& panel, CMenu& menu) {
  if (menu.GetSafeHmenu()) menu.DestroyMenu();
  if (!menu.CreatePopupMenu()) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, &panel);
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixRatePanelView, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixRatePanelView, CKorvixAutoLayoutBaseView)
  ON_WM_DESTROY()
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CKorvixRatePanelView::~CKorvixRatePanelView() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

void CKorvixRatePanelView::OnDestroy() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

BOOL CKorvixRatePanelView::PreTranslateMessage(MSG* msg) {
  if (RatePanelForwardRightClick(*this, msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvixRatePanelView::OnRButtonDown(UINT, CPoint) { RatePanelTrackMenu(*this, m_menu); }

// ======== 10_0_1 ========

IMPLEMENT_DYNCREATE(CKorvix_10_0_1_Panel, CKorvixRatePanelView)

BEGIN_MESSAGE_MAP(CKorvix_10_0_1_Panel, CKorvixRatePanelView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_INITMENU()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_INT_REPORT_FONT, OnIndexFont)
  ON_MESSAGE(WM_KORVIX_INT_ITEM_DBLCLICK, OnIndexActivated)
  ON_MESSAGE(WM_KORVIX_INT_ITEM_CHANGED, OnIndexChanged)
END_MESSAGE_MAP()

int CKorvix_10_0_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  MarketPanelParts::PlaceOnDesignGrid(m_layout, 100, 26, {{kInfoBarId, 0, 0, 100, 1},
                                                          {kFirstRatesId, 0, 1, 50, 14},
                                                          {kSecondRatesId, 50, 1, 100, 14},
                                                          {kIndexPanelId, 0, 14, 70, 26},
                                                          {kProductPanelId, 70, 14, 100, 26}});
  const CRect none(0, 0, 0, 0);
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, none, this, kInfoBarId)) return -1;
  if (!m_firstRates.Create(none, this, kFirstRatesId)) return -1;
  if (!m_secondRates.Create(none, this, kSecondRatesId)) return -1;
  if (!m_indexPanel.Create(WS_CHILD | WS_VISIBLE, none, this, kIndexPanelId)) return -1;
  m_indexPanel.SetDisplyStyle(CKorvixINTReport::eStyle3);
  if (!m_productPanel.Create(WS_CHILD | WS_VISIBLE, none, this, kProductPanelId)) return -1;
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  m_infoBar.AddDrawText(-2, 300, "《國際匯率指數》", PanelPaletteColor(306), DT_CENTER, CKorvixInfoBarEx::eAlignCenter,
                        CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  return 0;
}

void CKorvix_10_0_1_Panel::OnDestroy() {
  KillTimer(kFillTimer);
  CKorvixRatePanelView::OnDestroy();
}

void CKorvix_10_0_1_Panel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) return;
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  const int half = w / 2, x = static_cast<int>(w * 0.7);
  const CPoint barStart(0, 0), barEnd(w, 30), firstStart(0, 30), firstEnd(half, 310), secondStart(half, 30),
      secondEnd(w, 310), indexStart(0, 310), indexEnd(x, h), productStart(x, 310), productEnd(w, h);
  m_layout.SetItemRect(kInfoBarId, &barStart, &barEnd);
  m_layout.SetItemRect(kFirstRatesId, &firstStart, &firstEnd);
  m_layout.SetItemRect(kSecondRatesId, &secondStart, &secondEnd);
  m_layout.SetItemRect(kIndexPanelId, &indexStart, &indexEnd);
  m_layout.SetItemRect(kProductPanelId, &productStart, &productEnd);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  ShareIndexFont();
}

void CKorvix_10_0_1_Panel::ShareIndexFont() {
  CFont* font = m_indexPanel.GetSafeHwnd() ? m_indexPanel.GetReportFont() : nullptr;
  if (font && font->GetSafeHandle() && m_productPanel.GetSafeHwnd()) m_productPanel.SetKorvixFont(*font);
}

void CKorvix_10_0_1_Panel::LoadPanelState(CVeskSerializableMap* map) {
  m_indexPanel.SetINTCommodityID();
  UINT type = static_cast<UINT>(m_displayType);
  if (m_indexPanel.GetInIDisplayType(type)) m_displayType = static_cast<int>(type);
  m_indexPanel.SetDisplayType(static_cast<CKorvixINTReportBase::enDisplayType>(m_displayType), kRatePanelIntMarket);
  if (const char* symbol = map ? map->QueryString("CommoditySymbol") : nullptr)
    m_indexPanel.MoveToCommodityIDPosition(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  SetTimer(kFillTimer, 10, nullptr);
}

void CKorvix_10_0_1_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  if (const CVeskCommodity* current = VeskDataLib::QueryCommodity(m_indexPanel.GetCurrentCommodityID()))
    map->AddString("CommoditySymbol", current->GetSymbol());
}

void CKorvix_10_0_1_Panel::OnTimer(UINT_PTR id) {
  if (id == kFillTimer) {
    KillTimer(kFillTimer);
    m_productPanel.SetABULACommodityID();
    m_firstRates.RegisterAbulaData(0, 10);
    m_secondRates.RegisterAbulaData(10, 10);
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_10_0_1_Panel::ApplyDisplayType(int type) {
  if (type == m_displayType) return;
  m_displayType = type;
  m_indexPanel.SetDisplayType(static_cast<CKorvixINTReportBase::enDisplayType>(type), kRatePanelIntMarket);
  ShareIndexFont();
}

int CKorvix_10_0_1_Panel::OnPanelKey(int code) {
  // Three of the four types are offered by the keys: 0, 1 and 3.
  static const int kNext[4] = {1, 3, 3, 0}, kPrior[4] = {3, 0, 1, 1};
  switch (code) {
    case 3: m_indexPanel.MoveFirstPage(); return 1;
    case 4: m_indexPanel.MoveLastPage(); return 1;
    case 5: m_indexPanel.MovePriorPage(); return 1;
    case 6:
    case 16: m_indexPanel.MoveNextPage(); return 1;
    case 11: m_indexPanel.MovePriorItem(); return 1;
    case 13: m_indexPanel.MoveNextItem(); return 1;
    case 10:
    case 12: return 1;
    case 14: ApplyDisplayType(kNext[m_displayType & 3]); return 1;
    case 15: ApplyDisplayType(kPrior[m_displayType & 3]); return 1;
    case 24: m_productPanel.MoveNextPage(); return 1;
    default: return 0;
  }
}

LRESULT CKorvix_10_0_1_Panel::OnIndexFont(WPARAM, LPARAM) {
  ShareIndexFont();
  return 0;
}

LRESULT CKorvix_10_0_1_Panel::OnIndexActivated(WPARAM, LPARAM) {
  const CVeskCommodity* current = VeskDataLib::QueryCommodity(m_indexPanel.GetCurrentCommodityID());
  if (!current) return 0;
  const CString symbol = current->GetSymbol();
  CString typed = symbol;
  if (OnInputCommand(&typed) == 0) {
    SetInputText(symbol.GetLength(), symbol);
    RedrawStatusBar(kPartInputBox);
  }
  return 0;
}

LRESULT CKorvix_10_0_1_Panel::OnIndexChanged(WPARAM, LPARAM) {
  const CVeskCommodity* current = VeskDataLib::QueryCommodity(m_indexPanel.GetCurrentCommodityID());
  if (!current) return 0;
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(current->GetCommodityID(),
                                                              static_cast<unsigned>(current->GetType()));
  if (!m_inputBox.Typing()) {
    const CString symbol = current->GetSymbol();
    SetInputText(symbol.GetLength(), symbol);
  }
  RedrawStatusBar(kPartInputBox);
  return 0;
}

void CKorvix_10_0_1_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_menu)) return;
  CMenu types;
  types.CreatePopupMenu();
  static const struct {
    int type;
    const char* text;
  } kTypes[3] = {{0, "小字單行"}, {1, "小字雙行"}, {3, "大字雙行"}};
  for (const auto& row : kTypes)
    types.AppendMenu(MF_STRING | (row.type == m_displayType ? MF_CHECKED : 0),
                     kRatePanelTypeFirst + static_cast<UINT>(row.type), row.text);
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(types.Detach()), STR_MENU_VIEW_MODE);
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kRatePanelTrend, STR_MENU_TREND);
  menu->AppendMenu(MF_STRING, kRatePanelTA, STR_MENU_TA_ALT_F7);
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kRatePanelBack, STR_MENU_BACK);
}

BOOL CKorvix_10_0_1_Panel::OnMenuCommand(UINT command) {
  if (command >= kRatePanelTypeFirst && command < kRatePanelTypeFirst + 4) {
    m_displayType = static_cast<int>(command - kRatePanelTypeFirst);
    m_indexPanel.SetDisplayType(static_cast<CKorvixINTReportBase::enDisplayType>(m_displayType), kRatePanelIntMarket);
    return TRUE;
  }
  switch (command) {
    case kRatePanelTrend: OpenPanel(kRatePanelTrendPanel, true, nullptr); return TRUE;
    case kRatePanelTA: OpenPanel(kRatePanelTAPanel, true, nullptr); return TRUE;
    case kRatePanelBack: GoBackPanel(); return TRUE;
    default: break;
  }
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  return TRUE;
}

// ======== 10_3_1 ========

IMPLEMENT_DYNCREATE(CKorvix_10_3_1_Panel, CKorvixRatePanelView)

BEGIN_MESSAGE_MAP(CKorvix_10_3_1_Panel, CKorvixRatePanelView)
  ON_WM_CREATE()
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_SIZE()
END_MESSAGE_MAP()

int CKorvix_10_3_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  MarketPanelParts::PlaceOnDesignGrid(m_layout, 100, 150, {{kTitleBarId, 0, 0, 100, 5}, {kCrossId, 0, 5, 100, 150}});
  const CRect none(0, 0, 0, 0);
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, none, this, kTitleBarId)) return -1;
  m_titleBar.AddBtnImage("Bid_1.png", "Bid_2.png", 0, 0, "");
  m_titleBar.AddBtnImage("Ask_1.png", "Ask_2.png", 1, 0, "");
  m_titleBar.AddBtnImage("Standard.png", "Standard_Click.png", 2, 1, "");
  m_titleBar.AddBtnImage("Trend.png", "Trend_Click.png", 3, 1, "");
  if (!m_cross.Create(WS_CHILD | WS_VISIBLE, none, this, kCrossId)) return -1;
  m_titleBar.SetShowText("《交叉匯率表》", 0);
  m_titleBar.SetBtnClick(0, -1);
  m_bsType = static_cast<int>(m_cross.GetDisplayType());
  m_wordType = static_cast<int>(m_cross.GetWordDisplayType());
  ShowLatestMessage();
  return 0;
}

void CKorvix_10_3_1_Panel::OnSize(UINT type, int cx, int cy) {
  MarketPanelParts::LayOutBarOverBody(m_layout, *this, kTitleBarId, kCrossId);
  CView::OnSize(type, cx, cy);
}

void CKorvix_10_3_1_Panel::Repaint() { RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE); }

void CKorvix_10_3_1_Panel::SetBSType(int type) {
  m_bsType = type ? 1 : 0;
  m_cross.SetDisplayType(static_cast<CKorvixExchangeCross::EnDisplayType>(m_bsType));
  m_titleBar.SetBtnClick(m_bsType, -1);
}

void CKorvix_10_3_1_Panel::SetWordType(int type) {
  m_wordType = type ? 1 : 0;
  m_cross.SetWordDisplayType(static_cast<CKorvixExchangeCross::EnWordDisplayType>(m_wordType));
  m_titleBar.SetBtnClick(2 + m_wordType, -1);
}

LRESULT CKorvix_10_3_1_Panel::OnTitleBarButton(WPARAM button, LPARAM) {
  if (button == 0 || button == 1) SetBSType(static_cast<int>(button));
  else if (button == 2 || button == 3) SetWordType(static_cast<int>(button) - 2);
  else return 1;
  Repaint();
  return 1;
}

int CKorvix_10_3_1_Panel::OnPanelKey(int code) {
  switch (code) {
    case 16: SetBSType(m_bsType ? 0 : 1); break;
    case 14: SetWordType(1); break;
    case 15: SetWordType(0); break;
    case 24: CycleMarketStripMode(); break;
    default: return 0;
  }
  Repaint();
  return 1;
}

void CKorvix_10_3_1_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (map) {
    map->AddInteger("BSType", m_bsType);
    map->AddInteger("WordDisplayType", m_wordType);
  }
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_bsType, "BSType", kCrossSection);
  settings.SetInt(m_wordType, "WordDisplayType", kCrossSection);
}

void CKorvix_10_3_1_Panel::LoadPanelState(CVeskSerializableMap*) {
  const auto& settings = VeskConfig::CUserSetting::Instance();
  SetBSType(settings.GetInt("BSType", 0, kCrossSection));
  SetWordType(settings.GetInt("WordDisplayType", 0, kCrossSection));
}

void CKorvix_10_3_1_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_menu)) return;
  menu->AppendMenu(MF_STRING | (m_bsType == 0 ? MF_CHECKED : 0), kCrossBuy, "買進\t\t/");
  menu->AppendMenu(MF_STRING | (m_bsType == 1 ? MF_CHECKED : 0), kCrossSell, "賣出\t\t/");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING | (m_wordType == 0 ? MF_CHECKED : 0), kCrossStandard, "標準\t\t-");
  menu->AppendMenu(MF_STRING | (m_wordType == 1 ? MF_CHECKED : 0), kCrossTrade, "貿易\t\t+");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kCrossBack, STR_MENU_BACK);
}

BOOL CKorvix_10_3_1_Panel::OnMenuCommand(UINT command) {
  switch (command) {
    case kCrossBuy:
    case kCrossSell:
      SetBSType(static_cast<int>(command - kCrossBuy));
      Repaint();
      return TRUE;
    case kCrossStandard:
    case kCrossTrade:
      SetWordType(static_cast<int>(command - kCrossStandard));
      Repaint();
      return TRUE;
    case kCrossBack:
      GoBackPanel();
      return TRUE;
    default:
      break;
  }
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  return TRUE;
}

// ======== 10_3_2 ========

IMPLEMENT_DYNCREATE(CKorvix_10_3_2_Panel, CKorvixRatePanelView)

BEGIN_MESSAGE_MAP(CKorvix_10_3_2_Panel, CKorvixRatePanelView)
  ON_WM_CREATE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_FX_DAY_OPEN, OnDayOpen)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixExchangeRateListctrl& CKorvix_10_3_2_Panel::GetList(int page) { return m_lists[page & 3]; }

int CKorvix_10_3_2_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  MarketPanelParts::PlaceOnDesignGrid(m_layout, 100, 150, {{kTitleBarId, 0, 0, 100, 5}});
  for (UINT id = kMorningId; id <= kChartId; ++id) m_layout.AddItem(static_cast<int>(id), CPoint(0, 5), CPoint(100, 150));
  const CRect none(0, 0, 0, 0);
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, none, this, kTitleBarId)) return -1;
  if (!m_lists[0].Create(none, this, kMorningId) || !m_lists[1].Create(none, this, kAfternoonId) ||
      !m_lists[3].Create(none, this, kReferenceId))
    return -1;
  if (!m_chart.Create(WS_CHILD | WS_VISIBLE, none, this, kChartId)) return -1;
  if (!m_lists[2].Create(none, this, kSummaryId)) return -1;
  for (int page = 0; page < 4; ++page)
    m_lists[page].SetTickPage(static_cast<CKorvixExchangeRateListctrl::EType>(page));
  m_titleBar.SetShowText("《台北即期外匯市場》", 0);
  m_titleBar.SetShowRightEndText("計量單位 1 百萬元", PanelPaletteColor(298));
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  ShowLatestMessage();
  return 0;
}

void CKorvix_10_3_2_Panel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) return;
  const int half = w / 2;
  const int mid = static_cast<int>(h * 0.5);
  // The chart's band ends two thirds of mid below mid (the division truncates towards zero).
  const int low = mid - mid * -2 / 3;
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  const CPoint barStart(0, 0), barEnd(w, 30), morningStart(0, 30), morningEnd(half, h), afternoonStart(half, 30),
      afternoonEnd(w, mid), bandStart(half, mid), bandEnd(w, low), referenceStart(half, low), referenceEnd(w, h);
  m_layout.SetItemRect(kTitleBarId, &barStart, &barEnd);
  m_layout.SetItemRect(kMorningId, &morningStart, &morningEnd);
  m_layout.SetItemRect(kAfternoonId, &afternoonStart, &afternoonEnd);
  m_layout.SetItemRect(kChartId, &bandStart, &bandEnd);
  m_layout.SetItemRect(kSummaryId, &bandStart, &bandEnd);
  m_layout.SetItemRect(kReferenceId, &referenceStart, &referenceEnd);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
}

void CKorvix_10_3_2_Panel::ShowChart(int show) {
  m_showChart = show ? 1 : 0;
  m_chart.ShowWindow(m_showChart ? SW_SHOWNORMAL : SW_HIDE);
  m_lists[2].ShowWindow(m_showChart ? SW_HIDE : SW_SHOW);
}

void CKorvix_10_3_2_Panel::ToggleChart() {
  ShowChart(!m_showChart);
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

int CKorvix_10_3_2_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2: ToggleChart(); return 1;
    default: return CKorvixRatePanelView::OnPanelKey(code);
  }
}

LRESULT CKorvix_10_3_2_Panel::OnDayOpen(WPARAM, LPARAM) {
  m_lists[0].ResetDefaultTickData();
  m_lists[1].ResetDefaultTickData();
  return 0;
}

void CKorvix_10_3_2_Panel::SaveStateToHistory(CVeskSerializableMap*) {
  VeskConfig::CUserSetting::Instance().SetInt(m_showChart, "ShowChar", kSpotSection);
}

void CKorvix_10_3_2_Panel::LoadPanelState(CVeskSerializableMap*) {
  ShowChart(VeskConfig::CUserSetting::Instance().GetInt("ShowChar", 0, kSpotSection) == 1);
}

void CKorvix_10_3_2_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_menu)) return;
  menu->AppendMenu(MF_STRING, kSpotChart, m_showChart ? "最新匯率表  \t\tSpace" : "即期匯率走勢\t\tSpace");
  menu->AppendMenu(MF_STRING, kSpotBack, STR_MENU_BACK);
}

BOOL CKorvix_10_3_2_Panel::OnMenuCommand(UINT command) {
  switch (command) {
    case kSpotChart: ToggleChart(); return TRUE;
    case kSpotBack: GoBackPanel(); return TRUE;
    default: break;
  }
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  return TRUE;
}
