#include "KorvixIndexReportPanels.h"

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "MarketPanelParts.h"
#include "PanelContextMenu.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr uint32_t kIndexReportNone = 0xFFFFFFFFu;
constexpr UINT kIndexReportPriorPage = 20001, kIndexReportNextPage = 20002, kIndexReportFirstPage = 20003,
               kIndexReportLastPage = 20004, kIndexReportTypeFirst = 20011, kIndexReportTrend = 20021,
               kIndexReportTA = 20022, kIndexReportSelfFirst = 20030, kIndexReportSelfLast = 20049,
               kIndexReportMarketFirst = 20101, kIndexReportBack = 20999;
constexpr PanelId kIndexReportTrendPanel = MakePanelId(7, 1, 1);
const char* const kIndexReportTypes[4] = {"小字單行", "小字雙行", "大字單行", "大字雙行"};


}  // namespace

const CKorvixIndexReportPanel::Row CKorvix_5_3_1_Panel::kRow = {MakePanelId(5, 3, 1), "《類股指數》", 1, 1, true, false};
const CKorvixIndexReportPanel::Row CKorvix_10_1_1_Panel::kRow = {MakePanelId(10, 1, 1), "《國際指數》", 23, 2, false, false};
const CKorvixIndexReportPanel::Row CKorvix_10_1_2_Panel::kRow = {MakePanelId(10, 1, 2), "《港股指數》", 16, -1, false, true};
const CKorvixIndexReportPanel::Row CKorvix_10_1_3_Panel::kRow = {MakePanelId(10, 1, 3), "《滬股指數》", 18, -1, false, true};
const CKorvixIndexReportPanel::Row CKorvix_10_1_4_Panel::kRow = {MakePanelId(10, 1, 4), "《深股指數》", 20, -1, false, true};

IMPLEMENT_DYNAMIC(CKorvixIndexReportPanel, CKorvixAutoLayoutBaseView)
IMPLEMENT_DYNCREATE(CKorvix_5_3_1_Panel, CKorvixIndexReportPanel)
IMPLEMENT_DYNCREATE(CKorvix_10_1_1_Panel, CKorvixIndexReportPanel)
IMPLEMENT_DYNCREATE(CKorvix_10_1_2_Panel, CKorvixIndexReportPanel)
IMPLEMENT_DYNCREATE(CKorvix_10_1_3_Panel, CKorvixIndexReportPanel)
IMPLEMENT_DYNCREATE(CKorvix_10_1_4_Panel, CKorvixIndexReportPanel)

BEGIN_MESSAGE_MAP(CKorvixIndexReportPanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_WM_SIZE()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvixIndexReportPanel::CKorvixIndexReportPanel(const Row& row)
    : m_row(row), m_lineFont(this, true, true), m_market(row.market) {}

CKorvixIndexReportPanel::~CKorvixIndexReportPanel() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

int CKorvixIndexReportPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  MarketPanelParts::PlaceOnDesignGrid(m_layout, 100, 100, {{kTitleBarId, 0, 0, 100, 5}, {kReportId, 0, 5, 100, 100}});
  const CRect none(0, 0, 0, 0);
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, none, this, kTitleBarId)) return -1;
  if (!m_report.Create(none, this, kReportId)) return -1;
  if (m_row.style >= 0) m_report.SetDisplyStyle(static_cast<CKorvixINTReport::enDisplyStyle>(m_row.style));
  m_titleBar.SetShowText(m_row.caption, 0);
  if (m_row.sectorMarkets) {
    m_titleBar.AddBtnImage("Market1_1.png", "Market1_2.png", 0, 0, "");
    m_titleBar.AddBtnImage("Market2_1.png", "Market2_2.png", 1, 0, "");
    m_titleBar.AddBtnImage("Market4_1.png", "Market4_2.png", 2, 0, "");
  }
  if (CFont* font = m_lineFont.GetLevelFont(m_report.GetListFontLevel())) m_report.SetKorvixFont(*font);
  if (m_row.sectorMarkets) {
    const unsigned last = VeskConfig::CGlobalSetting::Instance().GetLastF5IndexMarketType();
    const int button = last == 2 ? 1 : last == 3 ? 2 : 0;
    SelectSectorMarket(button);
    m_titleBar.SetBtnClick(button, -1);
  } else {
    const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(m_market);
    m_list.assign(count, 0);
    if (count > 0) VeskDataLib::GetMarketGroupCommodityIDRange(m_market, 0, m_list.data(), count);
  }
  ShowLatestMessage();
  return 0;
}

void CKorvixIndexReportPanel::OnDestroy() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  if (m_report.GetSafeHwnd()) m_report.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

void CKorvixIndexReportPanel::OnSize(UINT type, int cx, int cy) {
  MarketPanelParts::LayOutBarOverBody(m_layout, *this, kTitleBarId, kReportId);
  CView::OnSize(type, cx, cy);
}

void CKorvixIndexReportPanel::OnSetFocus(CWnd* old) {
  CView::OnSetFocus(old);
  if (m_report.GetSafeHwnd()) m_report.SetFocus();
}

BOOL CKorvixIndexReportPanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixIndexReportPanel::SelectSectorMarket(int button) {
  m_report.SetStockNameByFontSize(0);
  if (button == 0) {
    m_market = 1;
  } else if (button == 1) {
    m_market = 2;
  } else if (button == 2) {
    m_market = 3;
    m_report.SetStockNameByFontSize(1);
  }
  ReloadSectorList();
  RedrawStatusBar(kPartMessage);
}

void CKorvixIndexReportPanel::ReloadSectorList() {
  m_list.clear();
  for (int group : {m_market, m_market == 3 ? 4 : 0}) {
    if (group == 0) continue;
    const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(group);
    if (count == 0) continue;
    std::vector<UINT> ids(count, 0);
    VeskDataLib::GetMarketGroupCommodityIDRange(group, 0, ids.data(), count);
    m_list.insert(m_list.end(), ids.begin(), ids.end());
  }
  m_report.SetCommodityByList(m_list);
}

void CKorvixIndexReportPanel::ApplySavedDisplayType() {
  UINT type = static_cast<UINT>(m_displayType);
  if (m_report.GetInIDisplayType(m_market, type)) m_displayType = static_cast<int>(type);
  m_report.SetDisplayType(static_cast<CKorvixINTReportBase::enDisplayType>(m_displayType), m_market);
}

void CKorvixIndexReportPanel::LoadPanelState(CVeskSerializableMap* map) {
  if (m_row.sectorMarkets) {
    const unsigned last = VeskConfig::CGlobalSetting::Instance().GetLastF5IndexMarketType();
    m_report.SetStockNameByFontSize(0);
    const int button = last == 1 ? 0 : last == 2 ? 1 : 2;
    m_market = button + 1;
    if (button == 2) m_report.SetStockNameByFontSize(1);
    ReloadSectorList();
    RedrawStatusBar(kPartMessage);
    m_titleBar.SetBtnClick(button, -1);
  } else {
    m_report.SetCommodityByList(m_list);
  }
  ApplySavedDisplayType();
  if (const char* symbol = map ? map->QueryString("CommoditySymbol") : nullptr)
    m_report.MoveToCommodityIDPosition(VeskDataLib::QueryCommodityIDBySymbol(symbol));
}

const CVeskCommodity* CKorvixIndexReportPanel::CurrentCommodity() const {
  return VeskDataLib::QueryCommodity(m_report.GetCurrentCommodityID());
}

void CKorvixIndexReportPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (map)
    if (const CVeskCommodity* current = CurrentCommodity()) map->AddString("CommoditySymbol", current->GetSymbol());
  if (m_row.sectorMarkets) VeskConfig::CGlobalSetting::Instance().SetLastF5IndexMarketType(static_cast<unsigned>(m_market));
}

void CKorvixIndexReportPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  if (const CVeskCommodity* current = CurrentCommodity()) map->AddString("CommoditySymbol", current->GetSymbol());
  map->AddInteger("CommodityID", static_cast<int32_t>(m_report.GetCurrentCommodityID()));
}

int CKorvixIndexReportPanel::SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) {
  if (m_row.sectorMarkets) return CKorvixBaseView::SuspendDataTriggers(wParam, map);
  if (map)
    if (const CVeskCommodity* remembered = VeskDataLib::QueryCommodity(m_remembered))
      map->AddString("StockSymbol", remembered->GetSymbol());
  SelectCommodity(kIndexReportNone);
  return CKorvixBaseView::SuspendDataTriggers(wParam, map);
}

int CKorvixIndexReportPanel::ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) {
  if (m_row.sectorMarkets) return CKorvixBaseView::ResumeDataTriggers(wParam, map);
  const char* symbol = map ? map->QueryString("StockSymbol") : nullptr;
  const uint32_t id = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : kIndexReportNone;
  if (!VeskDataLib::QueryCommodity(id)) return 0;
  SelectCommodity(id);
  return CKorvixBaseView::ResumeDataTriggers(wParam, map);
}

int CKorvixIndexReportPanel::SelectCommodity(uint32_t commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return 0;
  if (commodityId != kIndexReportNone) {
    m_report.MoveToCommodityIDPosition(commodityId);
    m_remembered = commodityId;
  }
  return 1;
}

BOOL CKorvixIndexReportPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kReportId && lParam != 0) {
    switch (HIWORD(wParam)) {
      case 0:
        OnRowActivated();
        return TRUE;
      case 1:
        OnRowSelected();
        return TRUE;
      case 2:
        RedrawStatusBar(kPartMessage);
        return TRUE;
      default:
        break;
    }
  }
  return CKorvixAutoLayoutBaseView::OnCommand(wParam, lParam);
}

void CKorvixIndexReportPanel::OnRowActivated() {
  const CVeskCommodity* current = CurrentCommodity();
  if (!current) return;
  CString symbol = current->GetSymbol();
  if (m_row.skipLongSymbols && symbol.GetLength() > 12) return;
  CString typed = symbol;
  if (OnInputCommand(&typed) == 0) {
    SetInputText(symbol.GetLength(), symbol);
    RedrawStatusBar(kPartInputBox);
  }
}

void CKorvixIndexReportPanel::OnRowSelected() {
  const CVeskCommodity* current = CurrentCommodity();
  if (!current) return;
  const CString symbol = current->GetSymbol();
  if (m_row.skipLongSymbols && symbol.GetLength() > 12) return;
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(current->GetCommodityID(),
                                                              static_cast<unsigned>(current->GetType()));
  if (m_row.skipLongSymbols || !m_inputBox.Typing()) SetInputText(symbol.GetLength(), symbol);
  RedrawStatusBar(kPartInputBox);
}

void CKorvixIndexReportPanel::SetDisplayType(int type) {
  m_displayType = type;
  m_report.SetDisplayType(static_cast<CKorvixINTReportBase::enDisplayType>(type), m_market);
}

void CKorvixIndexReportPanel::CycleDisplayType(int step) {
  int type = m_displayType + step;
  if (type > 3) type = 0;
  if (type < 0) type = 3;
  if (type != m_displayType) SetDisplayType(type);
}

int CKorvixIndexReportPanel::OnPanelKey(int code) {
  switch (code) {
    case 3: m_report.MoveToFirstPage(); return 1;
    case 4: m_report.MoveToLastPage(); return 1;
    case 5: m_report.MoveToPriorPage(); return 1;
    case 6: m_report.MoveToNextPage(); return 1;
    case 7: {
      const CString typed = GetInputText();
      if (!typed.IsEmpty()) AddToSelfSelectGroup(-1, typed);
      return 1;
    }
    case 10: m_report.MoveToLeftItem(); return 1;
    case 11: m_report.MoveToPriorItem(); return 1;
    case 12: m_report.MoveToRightItem(); return 1;
    case 13: m_report.MoveToNextItem(); return 1;
    case 14: CycleDisplayType(1); return 1;
    case 15: CycleDisplayType(-1); return 1;
    default: return 0;
  }
}

BOOL CKorvixIndexReportPanel::PreTranslateMessage(MSG* msg) {
  if (msg->hwnd && msg->message == WM_RBUTTONDOWN && msg->hwnd != m_hWnd) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (m_row.sectorMarkets && msg->hwnd && IsMarketSwitchKey(msg)) {
    if (IsShiftOrCtrlHeld()) return FALSE;
    const int button = m_market == 1 ? 1 : m_market == 2 ? 2 : 0;
    SelectSectorMarket(button);
    m_titleBar.SetBtnClick(button, -1);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

LRESULT CKorvixIndexReportPanel::OnTitleBarButton(WPARAM button, LPARAM) {
  if (m_row.sectorMarkets) SelectSectorMarket(static_cast<int>(button));
  return 1;
}

CString CKorvixIndexReportPanel::PageIndicatorText() const {
  CString text;
  text.Format("%d/%d頁", m_report.GetDMCurrentPageNo() + 1, m_report.GetDMTotalPageCount());
  return text;
}

void CKorvixIndexReportPanel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  if (m_report.GetDMTotalPageCount() <= 0 || m_report.GetDMCurrentPageNo() < 0) return;
  const RECT rest = MarketPanelParts::DrawPageIndicator(dc, cell, PageIndicatorText());
  if (rest.left < rest.right) CKorvixBaseView::DrawStatusMessage(dc, rest);
}

void CKorvixIndexReportPanel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvixIndexReportPanel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_menu)) return;
  if (m_row.sectorMarkets) {
    static const char* const kMarkets[3] = {"集中市場", "店頭市場", "新編指數"};
    for (int i = 0; i < 3; ++i)
      menu->AppendMenu(MF_STRING | (m_market == i + 1 ? MF_CHECKED : 0), kIndexReportMarketFirst + static_cast<UINT>(i),
                       kMarkets[i]);
  } else {
    MarketPanelParts::AppendFavouriteGroups(*menu, kIndexReportSelfFirst, kIndexReportSelfLast);
  }
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kIndexReportPriorPage, "上一頁");
  menu->AppendMenu(MF_STRING, kIndexReportNextPage, "下一頁");
  menu->AppendMenu(MF_STRING, kIndexReportFirstPage, "第一頁");
  menu->AppendMenu(MF_STRING, kIndexReportLastPage, "最後一頁");
  menu->AppendMenu(MF_SEPARATOR);
  CMenu types;
  types.CreatePopupMenu();
  for (int t = 0; t < 4; ++t)
    types.AppendMenu(MF_STRING | (t == m_displayType ? MF_CHECKED : 0), kIndexReportTypeFirst + static_cast<UINT>(t),
                     kIndexReportTypes[t]);
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(types.Detach()), STR_MENU_VIEW_MODE);
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kIndexReportTrend, STR_MENU_TREND);
  menu->AppendMenu(MF_STRING, kIndexReportTA, STR_MENU_TA_ALT_F7);
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kIndexReportBack, STR_MENU_BACK);
}

BOOL CKorvixIndexReportPanel::OnMenuCommand(UINT command) {
  switch (command) {
    case kIndexReportPriorPage: m_report.MoveToPriorPage(); return TRUE;
    case kIndexReportNextPage: m_report.MoveToNextPage(); return TRUE;
    case kIndexReportFirstPage: m_report.MoveToFirstPage(); return TRUE;
    case kIndexReportLastPage: m_report.MoveToLastPage(); return TRUE;
    case kIndexReportTrend: OpenPanel(kIndexReportTrendPanel, true, nullptr); return TRUE;
    case kIndexReportTA: OpenTAPanel(); return TRUE;
    case kIndexReportBack: GoBackPanel(); return TRUE;
    default: break;
  }
  if (command >= kIndexReportTypeFirst && command < kIndexReportTypeFirst + 4) {
    SetDisplayType(static_cast<int>(command - kIndexReportTypeFirst));
    return TRUE;
  }
  if (m_row.sectorMarkets && command >= kIndexReportMarketFirst && command < kIndexReportMarketFirst + 3) {
    const int button = static_cast<int>(command - kIndexReportMarketFirst);
    SelectSectorMarket(button);
    m_titleBar.SetBtnClick(button, -1);
    return TRUE;
  }
  if (!m_row.sectorMarkets && command >= kIndexReportSelfFirst && command <= kIndexReportSelfLast) {
    if (const CVeskCommodity* current = CurrentCommodity())
      AddToSelfSelectGroup(static_cast<int>(command - kIndexReportSelfFirst), current->GetSymbol());
    if (m_report.GetSafeHwnd()) m_report.SetFocus();
    return TRUE;
  }
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  return TRUE;
}
