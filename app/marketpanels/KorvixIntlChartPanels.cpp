#include "KorvixIntlChartPanels.h"

#include <set>

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "INTSettingDlg.h"
#include "KorvixDataCtrlMessages.h"
#include "MarketPanelParts.h"
#include "PanelConstantTables.h"
#include "PanelContextMenu.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr uint32_t kIntlChartNone = 0xFFFFFFFFu;
constexpr UINT kIntlPageUp = 20101, kIntlPageDown = 20102, kIntlPageFirst = 20103, kIntlPageLast = 20104,
               kIntlOrder = 20105, kIntlRotation = 20106, kIntlTrend = 20107, kIntlAnalysis = 20108,
               kIntlNames = 20109, kIntlBack = 20999;
constexpr UINT kCompareFirstBlock = 20100, kCompareSecondBlock = 20200, kCompareLeft = 20991,
               kCompareLeftFive = 20992, kCompareRight = 20993, kCompareRightFive = 20994, kCompareCancel = 20995,
               kCompareBack = 20999;
constexpr PanelId kIntlTrendPanel = MakePanelId(7, 1, 1), kIntlTAPanel = MakePanelId(7, 4, 1);
constexpr int kIntlMarket = 23;
const char* const kIntlCompareSection = "F10";
const struct {
  const char* key;
  const char* symbol;
} kIntlCompareBlocks[3] = {{"FirstAreaSymbol", "NIXI"}, {"SecondAreaSymbol", "HSI"}, {"ThirdAreaSymbol", "^TSEWEI"}};

bool IntlChartKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

void IntlChartFill(CWnd& panel, CDC* dc) {
  CRect client;
  panel.GetClientRect(&client);
  dc->FillSolidRect(&client, PanelPaletteColor(177));
}

int IntlNinePage() { return VeskConfig::CGlobalSetting::Instance().GetLastINT9ChartPage(); }
void IntlSetNinePage(int page) { VeskConfig::CGlobalSetting::Instance().SetLastINT9ChartPage(page); }
int IntlFourPage() { return VeskConfig::CGlobalSetting::Instance().GetLastINT4ChartPage(); }
void IntlSetFourPage(int page) { VeskConfig::CGlobalSetting::Instance().SetLastINT4ChartPage(page); }

}  // namespace

const CKorvixIntlMultiChartPanel::Row CKorvix_10_4_1_Panel::kRow = {MakePanelId(10, 4, 1), "《國際指數9圖走勢圖》", 0, 0,
                                                                     IntlNinePage, IntlSetNinePage};
const CKorvixIntlMultiChartPanel::Row CKorvix_10_4_3_Panel::kRow = {MakePanelId(10, 4, 3), "《國際指數4圖走勢圖》", 2, 2,
                                                                     IntlFourPage, IntlSetFourPage};

IMPLEMENT_DYNAMIC(CKorvixIntlChartView, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixIntlChartView, CKorvixAutoLayoutBaseView)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixIntlChartView::~CKorvixIntlChartView() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

void CKorvixIntlChartView::OnDraw(CDC* dc) { IntlChartFill(*this, dc); }

void CKorvixIntlChartView::OnDestroy() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvixIntlChartView::OnSize(UINT type, int cx, int cy) {
  MarketPanelParts::LayOutBarOverBody(m_layout, *this, kBarId, kChartId);
  CView::OnSize(type, cx, cy);
}

// ======== 10_4_1 and 10_4_3 ========

IMPLEMENT_DYNAMIC(CKorvixIntlMultiChartPanel, CKorvixIntlChartView)
IMPLEMENT_DYNCREATE(CKorvix_10_4_1_Panel, CKorvixIntlMultiChartPanel)
IMPLEMENT_DYNCREATE(CKorvix_10_4_3_Panel, CKorvixIntlMultiChartPanel)

BEGIN_MESSAGE_MAP(CKorvixIntlMultiChartPanel, CKorvixIntlChartView)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_MESSAGE(WM_KORVIX_CHART_NOTIFY, OnChartPageShown)
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_MESSAGE(WM_VESK_USER_SETTING_CHANGED, OnUserSettingChanged)
  ON_MESSAGE(WM_KORVIX_CHART_TITLE_CLICK, OnChartTitleClick)
END_MESSAGE_MAP()

CKorvixIntlMultiChartPanel::CKorvixIntlMultiChartPanel(const Row& row) : m_row(row) {}

int CKorvixIntlMultiChartPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  MarketPanelParts::PlaceOnDesignGrid(m_layout, 1, 100, {{kInfoBarId, 0, 0, 1, 2}, {kChartId, 0, 2, 1, 100}});
  const CRect none(0, 0, 0, 0);
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, none, this, kInfoBarId)) return -1;
  if (!m_chart.Create(WS_CHILD | WS_VISIBLE, none, this, kChartId)) return -1;
  if (m_row.rows > 0 && m_row.columns > 0) m_chart.SetRowColCount(m_row.rows, m_row.columns);
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  m_infoBar.AddDrawBtn(kAutoPageButton, 62, -1, static_cast<CKorvixDrawButton::EBTNShapeType>(6),
                       CKorvixDrawButton::eStylePicture, "AutoPage", 2, "", CKorvixInfoBarEx::eAlignLeft, 0);
  m_infoBar.AddDrawText(kCaptionId, 250, m_row.caption, PanelPaletteColor(306), DT_CENTER,
                        CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  return 0;
}

void CKorvixIntlMultiChartPanel::OnDestroy() {
  KillTimer(kLoadTimer);
  if (m_rotationTimer) KillTimer(m_rotationTimer);
  m_rotationTimer = 0;
  CKorvixIntlChartView::OnDestroy();
}

void CKorvixIntlMultiChartPanel::ReloadIntCharts() {
  if (!m_chart.GetSafeHwnd()) return;
  m_chart.SendMessage(WM_SETREDRAW, 0, 0);
  m_chart.LoadCommodity();
  m_chart.SendMessage(WM_SETREDRAW, 1, 0);
  m_chart.Invalidate();
  m_chart.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CKorvixIntlMultiChartPanel::SetAutoPaging(int on, bool notify) {
  on = on ? 1 : 0;
  if (on == m_autoPaging) return;
  m_autoPaging = on;
  if (on) {
    m_rotationTimer = SetTimer(kRotationTimer, kRotationInterval, nullptr);
  } else if (m_rotationTimer) {
    KillTimer(m_rotationTimer);
    m_rotationTimer = 0;
  }
  MarketPanelParts::ShowAutoPage(m_infoBar, kAutoPageButton, on, notify);
}

void CKorvixIntlMultiChartPanel::OnTimer(UINT_PTR id) {
  if (id == kLoadTimer) {
    KillTimer(kLoadTimer);
    ReloadIntCharts();
    SetAutoPaging(MarketPanelParts::AutoPageSetting(), false);
  } else if (m_rotationTimer && id == m_rotationTimer) {
    m_chart.PageDown();
  } else {
    CKorvixBaseView::OnTimer(id);
  }
}

LRESULT CKorvixIntlMultiChartPanel::OnInfoBarButton(WPARAM id, LPARAM) {
  if (static_cast<int>(id) == kAutoPageButton) SetAutoPaging(!m_autoPaging, true);
  return 1;
}

LRESULT CKorvixIntlMultiChartPanel::OnChartPageShown(WPARAM, LPARAM) {
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvixIntlMultiChartPanel::OnUserSettingChanged(WPARAM, LPARAM) {
  SetAutoPaging(MarketPanelParts::AutoPageSetting(), false);
  return 1;
}

LRESULT CKorvixIntlMultiChartPanel::OnChartTitleClick(WPARAM commodity, LPARAM) {
  m_chartCommodity = static_cast<uint32_t>(commodity);
  OpenPanel(kIntlTrendPanel, true, nullptr);
  return 1;
}

void CKorvixIntlMultiChartPanel::LoadPanelState(CVeskSerializableMap*) {
  m_chart.SetCurPage(m_row.lastPage());
  SetTimer(kLoadTimer, 10, nullptr);
}

void CKorvixIntlMultiChartPanel::SaveStateToHistory(CVeskSerializableMap*) { m_row.setLastPage(m_chart.GetCurPage()); }

void CKorvixIntlMultiChartPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map || m_chartCommodity == kIntlChartNone) return;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_chartCommodity)) {
    map->AddString("CommoditySymbol", commodity->GetSymbol());
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(m_chartCommodity,
                                                                static_cast<unsigned>(commodity->GetType()));
  }
  map->AddInteger("CommodityID", static_cast<int32_t>(m_chartCommodity));
}

int CKorvixIntlMultiChartPanel::OnPanelKey(int code) { return MarketPanelParts::TurnChartPage(m_chart, code) ? 1 : 0; }

void CKorvixIntlMultiChartPanel::ToggleNames() {
  m_showNames = m_showNames ? 0 : 1;
  m_chart.ChangeTitleInfo(m_showNames);
}

BOOL CKorvixIntlMultiChartPanel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_CHAR && (msg->wParam == 'S' || msg->wParam == 's') &&
      (IntlChartKeyDown(VK_LSHIFT) || IntlChartKeyDown(VK_RSHIFT))) {
    ToggleNames();
    return TRUE;
  }
  if (msg->message == WM_RBUTTONDOWN && msg->hwnd && msg->hwnd != m_hWnd) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_MOUSEWHEEL) {
    // The delta read unsigned: every backward turn is above 120.
    const unsigned delta = HIWORD(msg->wParam);
    if (delta > 120) m_chart.PageDown();
    else if (delta == 120) m_chart.PageUp();
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

CString CKorvixIntlMultiChartPanel::PageIndicatorText() const {
  CString text;
  text.Format("%d/%d頁", m_chart.GetCurPage() + 1, m_chart.GetTotalPage());
  return text;
}

void CKorvixIntlMultiChartPanel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  if (m_chart.GetTotalPage() <= 0) return;
  const RECT rest = MarketPanelParts::DrawPageIndicator(dc, cell, PageIndicatorText());
  if (rest.left < rest.right) CKorvixBaseView::DrawStatusMessage(dc, rest);
}

void CKorvixIntlMultiChartPanel::OnRButtonDown(UINT flags, CPoint point) {
  POINT cursor;
  if (RecreateMenuAtCursor(m_menu, cursor)) {
    m_chartCommodity = m_chart.GetChartCommodity(CPoint(cursor.x, cursor.y));
    m_menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
  }
  CView::OnRButtonDown(flags, point);
}

void CKorvixIntlMultiChartPanel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_menu)) return;
  menu->AppendMenu(MF_STRING | (m_autoPaging ? MF_CHECKED : 0), kIntlRotation, "輪播");
  menu->AppendMenu(MF_STRING, kIntlOrder, "商品順序設定");
  if (m_chartCommodity != kIntlChartNone) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kIntlTrend, STR_MENU_TREND);
    menu->AppendMenu(MF_STRING, kIntlAnalysis, STR_MENU_TA_ALT_F7);
  }
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING | (m_showNames ? MF_CHECKED : 0), kIntlNames, "顯示股名\t\tShift+S");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kIntlPageUp, "上一頁");
  menu->AppendMenu(MF_STRING, kIntlPageDown, "下一頁");
  menu->AppendMenu(MF_STRING, kIntlPageFirst, "第一頁");
  menu->AppendMenu(MF_STRING, kIntlPageLast, "最後一頁");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kIntlBack, STR_MENU_BACK);
}

BOOL CKorvixIntlMultiChartPanel::OnMenuCommand(UINT command) {
  switch (command) {
    case kIntlPageUp: m_chart.PageUp(); break;
    case kIntlPageDown: m_chart.PageDown(); break;
    case kIntlPageFirst: m_chart.PageFirst(); break;
    case kIntlPageLast: m_chart.PageLast(); break;
    case kIntlOrder: {
      INTSettingDlg dialog(this);
      if (dialog.DoModal() == IDOK) ReloadIntCharts();
      break;
    }
    case kIntlRotation: SetAutoPaging(!m_autoPaging, true); break;
    case kIntlTrend: OpenPanel(kIntlTrendPanel, true, nullptr); return TRUE;
    case kIntlAnalysis: OpenPanel(kIntlTAPanel, true, nullptr); return TRUE;
    case kIntlNames: ToggleNames(); break;
    case kIntlBack: GoBackPanel(); return TRUE;
    default: break;
  }
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  return TRUE;
}

// ======== 10_4_2 ========

IMPLEMENT_DYNCREATE(CKorvix_10_4_2_Panel, CKorvixIntlChartView)

BEGIN_MESSAGE_MAP(CKorvix_10_4_2_Panel, CKorvixIntlChartView)
  ON_WM_DESTROY()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_CREATE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

int CKorvix_10_4_2_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  MarketPanelParts::StackTitleBarOverChart(m_layout, kTitleBarId, kChartId, MarketPanelParts::kThinTitleBar);
  const CRect none(0, 0, 0, 0);
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, none, this, kTitleBarId)) return -1;
  if (!m_chart.Create(WS_CHILD | WS_VISIBLE, none, this, kChartId)) return -1;
  m_titleBar.SetShowText("《國際指數3圖比較圖》", 0);
  BuildIntBlockList();
  return 0;
}

void CKorvix_10_4_2_Panel::BuildIntBlockList() {
  m_blockList.clear();
  const KorvixTextList& compared = KorvixPanelTables::kInternationalCompareSymbols;
  std::set<uint32_t> excluded;
  for (size_t i = 0; i < compared.count; ++i) excluded.insert(VeskDataLib::QueryCommodityIDBySymbol(compared[i]));
  const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(kIntlMarket);
  if (count == 0) return;
  std::vector<uint32_t> ids(count, 0);
  VeskDataLib::GetMarketGroupCommodityIDRange(kIntlMarket, 0, ids.data(), count);
  for (uint32_t id : ids) {
    if (excluded.count(id)) continue;
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id))
      m_blockList.emplace_back(id, CString(commodity->GetName()));
  }
}

void CKorvix_10_4_2_Panel::LoadPanelState(CVeskSerializableMap*) {
  const auto& settings = VeskConfig::CUserSetting::Instance();
  for (int block = 0; block < 3; ++block) {
    const CString symbol =
        settings.GetString(kIntlCompareBlocks[block].key, kIntlCompareBlocks[block].symbol, kIntlCompareSection);
    m_blocks[block] = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  }
  m_chart.SetCommodityIdx(m_blocks[0], m_blocks[1], m_blocks[2]);
  SetTimer(kLoadTimer, 10, nullptr);
}

void CKorvix_10_4_2_Panel::OnTimer(UINT_PTR id) {
  if (id == kLoadTimer) {
    KillTimer(kLoadTimer);
    m_chart.SendMessage(WM_SETREDRAW, 0, 0);
    m_chart.LoadCommodity();
    m_chart.SendMessage(WM_SETREDRAW, 1, 0);
    m_chart.Invalidate();
    m_chart.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    m_titleBar.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_10_4_2_Panel::SaveAreaSymbols() {
  auto& settings = VeskConfig::CUserSetting::Instance();
  for (int block = 0; block < 3; ++block)
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_chart.GetBlockCommodity(block)))
      settings.SetString(commodity->GetSymbol(), kIntlCompareBlocks[block].key, kIntlCompareSection);
}

void CKorvix_10_4_2_Panel::SaveStateToHistory(CVeskSerializableMap*) { SaveAreaSymbols(); }

void CKorvix_10_4_2_Panel::OnDestroy() {
  KillTimer(kLoadTimer);
  SaveAreaSymbols();
  CKorvixIntlChartView::OnDestroy();
}

int CKorvix_10_4_2_Panel::OnPanelKey(int code) {
  const bool control = IntlChartKeyDown(VK_LCONTROL) || IntlChartKeyDown(VK_CONTROL);
  switch (code) {
    case 10: m_chart.QueryLineLeft(control ? 5 : 1); return 1;
    case 12: m_chart.QueryLineRight(control ? 5 : 1); return 1;
    case 8:
      if (control) m_chart.CancelQueryLine();
      return 1;
    default: return 0;
  }
}

BOOL CKorvix_10_4_2_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_RBUTTONDOWN && msg->hwnd && msg->hwnd != m_hWnd) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvix_10_4_2_Panel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvix_10_4_2_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_menu)) return;
  for (int block = 0; block < 2; ++block) {
    CMenu entries;
    entries.CreatePopupMenu();
    const UINT base = block == 0 ? kCompareFirstBlock : kCompareSecondBlock;
    const uint32_t shown = m_chart.GetBlockCommodity(block);
    for (size_t i = 0; i < m_blockList.size() && i < kBlockMenuMost; ++i)
      entries.AppendMenu(MF_STRING | (m_blockList[i].first == shown ? MF_CHECKED : 0), base + static_cast<UINT>(i),
                         m_blockList[i].second);
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(entries.Detach()), block == 0 ? "切換第一區塊" : "切換第二區塊");
  }
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kCompareLeft, "往左一步\t\t←");
  menu->AppendMenu(MF_STRING, kCompareLeftFive, "往左五步\t\tCtrl+←");
  menu->AppendMenu(MF_STRING, kCompareRight, "往右一步\t\t→");
  menu->AppendMenu(MF_STRING, kCompareRightFive, "往右五步\t\tCtrl+→");
  menu->AppendMenu(MF_STRING, kCompareCancel, "取消查價線\t\tCtrl+Del");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kCompareBack, STR_MENU_BACK);
}

BOOL CKorvix_10_4_2_Panel::OnMenuCommand(UINT command) {
  switch (command) {
    case kCompareLeft: m_chart.QueryLineLeft(1); break;
    case kCompareLeftFive: m_chart.QueryLineLeft(5); break;
    case kCompareRight: m_chart.QueryLineRight(1); break;
    case kCompareRightFive: m_chart.QueryLineRight(5); break;
    case kCompareCancel: m_chart.CancelQueryLine(); break;
    case kCompareBack: GoBackPanel(); return TRUE;
    default:
      for (int block = 0; block < 2; ++block) {
        const UINT base = block == 0 ? kCompareFirstBlock : kCompareSecondBlock;
        if (command < base || command >= base + kBlockMenuMost) continue;
        const size_t entry = command - base;
        if (entry >= m_blockList.size()) break;
        m_blocks[block] = m_blockList[entry].first;
        m_chart.ChangeCommodity(block + 1, m_blockList[entry].first);
        break;
      }
      break;
  }
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  return TRUE;
}
