#include "KorvixSmartSelectionPanel.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "MarketPanelParts.h"
#include "ServiceRecords.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "platform/Clock.h"
#include "platform/WindowApi.h"

namespace {

using namespace VeskFieldId;

struct SmartSelectRow {
  int page;
  const char* name;
  int category, group, item;
};

// Pages 1 to 3 are the panel's own; the page-4 rows stand in until the adviser's list arrives.
constexpr SmartSelectRow kSmartSelectRows[] = {
    {1, "投信連買", 1, 1, 1},      {1, "外資連買", 1, 1, 2},     {1, "自營商連買", 1, 1, 3},
    {1, "投信連賣", 1, 2, 1},      {1, "外資連賣", 1, 2, 2},     {1, "自營商連賣", 1, 2, 3},
    {1, "軋空概念", 1, 3, 0},      {1, "籌碼鬆動", 1, 4, 0},     {1, "土洋對作(多)", 1, 5, 1},
    {1, "土洋對作(空)", 1, 5, 2},  {2, "MA黃金交叉", 2, 1, 1},   {2, "KD黃金交叉", 2, 1, 2},
    {2, "MACD黃金交叉", 2, 1, 3},  {2, "MA死亡交叉", 2, 2, 1},   {2, "KD死亡交叉", 2, 2, 2},
    {2, "MACD死亡交叉", 2, 2, 3},  {2, "爆量反彈", 2, 3, 0},     {2, "巨量長黑", 2, 4, 0},
    {3, "低淨值比", 3, 1, 0},      {3, "低本益比", 3, 2, 0},     {3, "營收創新高", 3, 3, 1},
    {3, "毛利創新高", 3, 3, 2},    {3, "EPS創新高", 3, 3, 3},    {3, "營收連成長", 3, 4, 1},
    {3, "毛利連成長", 3, 4, 2},    {3, "EPS連成長", 3, 4, 3},    {4, "指標翻多股", 4, 1, 7},
    {4, "外資概念股", 4, 1, 8},    {4, "MACD黃金(5日)", 4, 1, 9}, {4, "高股息概念", 4, 1, 10},
    {4, "外資加碼股", 4, 1, 11},   {4, "投信作帳股", 4, 1, 12},  {4, "KD買訊", 4, 1, 13},
};

struct SmartSelectColumn {
  CKorvixQuotaReport::enumFieldType field;
  int width;
};
// The traded value is two units wider than the other figures: a big stock's day ("49,588.40")
// needs eight in the report's smallest face. The limits always carry their sign ("+ 588.88"), so
// their columns hold the widest of them ("+ 9995.00") with the cells' margins.
constexpr SmartSelectColumn kSmartSelectColumns[] = {
    {PriceVolume::BidPrice, 6}, {PriceVolume::AskPrice, 6}, {PriceVolume::TradePrice, 6},
    {PriceVolume::TradeVolume, 6}, {PriceVolume::DiffPrice, 6}, {PriceVolume::TickVolume, 4},
    {PassivatePriceVolume::RefPrice, 6}, {PassivatePriceVolume::OpenPrice, 6}, {PriceVolume::HighPrice, 6},
    {PriceVolume::LowPrice, 6}, {PriceVolume::ChangeSign, 7}, {PassivatePriceVolume::CeilingPrice, 9},
    {PassivatePriceVolume::FloorPrice, 9}, {PriceVolume::AvgVolume, 6}, {PriceVolume::OscillatePercent, 6},
    {PriceVolume::VolPercent, 6}, {PassivatePriceVolume::PrevVolume, 6}, {PriceVolume::InnerVolume, 6},
    {PriceVolume::OuterVolume, 6}, {PriceVolume::InnerOuterPercent, 6}, {PriceVolume::AvgPrice, 6},
    {PriceVolume::DiffPercent, 6}, {PriceVolume::TradeValue, 8}, {PriceVolume::BidVolume, 6},
    {PriceVolume::AskVolume, 6}, {OddLot::OLSPostMarketVolume, 6}, {PriceVolume::TurnOver, 6},
    {Ungrouped::Capital, 8}, {Ungrouped::StockSymbol, 6}, {Ungrouped::SectorName, 9},
};

constexpr int kSmartTitleCell = 100, kSmartCountCell = 101;
constexpr UINT kSmartToggleCommand = 20020, kSmartFavouritesBase = 20030, kSmartCommandLimit = 20050;
constexpr uint32_t kSmartNone = 0xFFFFFFFFu;
const char* const kSmartSaveTag = "RegionPriceSearch";

constexpr ReportPanelRow kSmartSelectReportRow = {20005, kSmartFavouritesBase, kSmartCommandLimit - 1,
                                                  ReportPanelRow::EmptyPage::kPlainMessage, false};

bool SmartSelectKnown(uint32_t id) { return id != kSmartNone && VeskDataLib::QueryCommodity(id) != nullptr; }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_3_7_1_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_3_7_1_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_REPORT_ROW_NOTIFIES(CKorvix_3_7_1_Panel::kReportId)
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabSelect)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnCommandRange)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
  ON_WM_TIMER()
  ON_MESSAGE(WM_VESK_INVEST_REPORT_IN, OnInvestReportIn)
END_MESSAGE_MAP()
CKorvix_3_7_1_Panel::CKorvix_3_7_1_Panel() : m_skeleton(*this, m_report, kSmartSelectReportRow) {
  for (int page = 1; page <= kPageCount; ++page) m_pageTabs[page] = 0;
}

// ---- strategies ----

void CKorvix_3_7_1_Panel::LoadBuiltInStrategies() {
  for (const SmartSelectRow& row : kSmartSelectRows) {
    if (row.page > 3) continue;
    auto& page = m_pages[row.page - 1];
    page[static_cast<int>(page.size())] = {row.name, row.category, row.group, row.item};
  }
}

void CKorvix_3_7_1_Panel::LoadAdviserStrategies(const std::deque<OrderType::SBrokerInvest>& list) {
  if (list.empty()) {
    VeskDataLib::RegisterBrokerInvestItem(GetSafeHwnd(), m_investAccount);
    return;
  }
  m_pages[3].clear();
  for (size_t i = 0; i < list.size(); ++i)
    m_pages[3][static_cast<int>(i)] = {list[i].strName, list[i].nValue1, list[i].nValue2, list[i].nValue3};
}

void CKorvix_3_7_1_Panel::LoadDefaultAdviserStrategies() {
  if (!m_pages[3].empty()) return;
  for (const SmartSelectRow& row : kSmartSelectRows)
    if (row.page == 4) m_pages[3][static_cast<int>(m_pages[3].size())] = {row.name, row.category, row.group, row.item};
}

int CKorvix_3_7_1_Panel::GetCurrentStrategy(SmartSelectionStrategy& out) const {
  if (m_page < 1 || m_page > kPageCount || m_tab < 0) return 0;
  const auto& page = m_pages[m_page - 1];
  if (m_tab >= static_cast<int>(page.size())) return 0;
  auto found = page.find(m_tab);
  if (found == page.end()) return 0;
  out = found->second;
  return 1;
}

int CKorvix_3_7_1_Panel::GetCurrentStrategyNumbers(int& category, int& group, int& item) const {
  SmartSelectionStrategy strategy;
  if (!GetCurrentStrategy(strategy)) return 0;
  category = strategy.Category, group = strategy.Group, item = strategy.Item;
  return 1;
}

void CKorvix_3_7_1_Panel::FillStrategyTabs() {
  if (m_page < 1 || m_page > kPageCount) return;
  m_tabCtrl.DeleteAllTabItem();
  for (const auto& entry : m_pages[m_page - 1]) m_tabCtrl.InsertTabItem(entry.second.Name);
  m_tabCtrl.SetTabSel(m_tab, "");
  UpdateStrategyTitle();
}

void CKorvix_3_7_1_Panel::UpdateStrategyTitle() {
  SmartSelectionStrategy strategy;
  if (!GetCurrentStrategy(strategy)) return;
  CString count;
  if (m_resultCount != 0) count.Format("共 %d 檔", m_resultCount);
  m_infoBar.ModifyStringText(kSmartCountCell, count, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 1);
  const CKorvixInfoBarEx::StringData title(CString("《 嵐碩智慧選 》") + strategy.Name, PanelPaletteColor(306), 1,
                                           CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  m_infoBar.ModifyStringData(kSmartTitleCell, title);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvix_3_7_1_Panel::RegisterCurrentStrategy() {
  UnregisterStrategy();
  GetCurrentStrategyNumbers(m_registered[0], m_registered[1], m_registered[2]);
  if (m_registered[0] != 0 || m_registered[1] != 0 || m_registered[2] != 0)
    VeskDataLib::RegisterInvestReport(GetSafeHwnd(), m_registered[0], m_registered[1], m_registered[2],
                                      m_investAccount);
}

void CKorvix_3_7_1_Panel::UnregisterStrategy() {
  if (m_registered[0] == 0 && m_registered[1] == 0 && m_registered[2] == 0) return;
  if (m_smallChart.GetSafeHwnd()) m_smallChart.ShowEmptyUI();
  if (m_fiveLevel.GetSafeHwnd()) m_fiveLevel.ShowEmptyUI();
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  m_resultCount = 0;
  UpdateStrategyTitle();
  if (m_report.GetSafeHwnd()) m_report.SetCommodityByList({}, 1);
  m_condition.SetShowString("", "", "");
  RedrawStatusBar(kPartMessage);
  VeskDataLib::UnregisterInvestReport(GetSafeHwnd(), m_registered[0], m_registered[1], m_registered[2]);
  m_focus = kSmartNone;
  m_registered[0] = m_registered[1] = m_registered[2] = 0;
}

void CKorvix_3_7_1_Panel::ShowFocusCommodity() {
  if (m_focus == kSmartNone) return;
  m_smallChart.SetCommodityID(m_focus);
  m_fiveLevel.SetCommodityID(m_focus);
  m_report.MoveToCommodityIDPosition(m_focus, 1);
  m_report.SetSortFocusCommodityID(m_focus);
}

void CKorvix_3_7_1_Panel::ShowStrategyResult(const PSC::SInvestReport& result, const CString&) {
  SmartSelectionStrategy strategy;
  if (GetCurrentStrategy(strategy)) m_condition.SetShowString(strategy.Name, result.strTitle, result.strDate);
  std::vector<UINT> ids;
  for (const CString& symbol : result.lines) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    if (SmartSelectKnown(id)) ids.push_back(id);
  }
  m_report.SetCommodityByList(ids, 1);
  m_resultCount = static_cast<int>(ids.size());
  UpdateStrategyTitle();
  RedrawStatusBar(kPartMessage);
  if (m_remembered != kSmartNone) m_focus = m_remembered;
  if (m_focus == kSmartNone && !ids.empty()) m_focus = ids.front();
  ShowFocusCommodity();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CKorvix_3_7_1_Panel::FocusCommodity(uint32_t commodityId) {
  if (!SmartSelectKnown(commodityId)) return 0;
  m_report.MoveToCommodityIDPosition(commodityId, 1);
  m_focus = commodityId;
  return 1;
}

LRESULT CKorvix_3_7_1_Panel::OnInvestReportIn(WPARAM key, LPARAM record) {
  const CString text = key ? CString(reinterpret_cast<const char*>(key)) : CString();
  if (!text.IsEmpty()) {
    // A late answer of a strategy already left must not replace the list of the current one.
    CString registered;
    registered.Format("%d_%d_%d", m_registered[0], m_registered[1], m_registered[2]);
    if (record && text == registered) ShowStrategyResult(*reinterpret_cast<const PSC::SInvestReport*>(record), text);
    return 1;
  }
  std::deque<OrderType::SBrokerInvest> cache;
  m_pages[3].clear();
  const auto* list = reinterpret_cast<const PSC::SInvestReportIndex*>(record);
  if (!list || list->entries.empty()) {
    m_pages[3][0] = {"(無條件)", 0, 0, 0};
    cache.emplace_back();
  } else {
    for (const PSC::SInvestReportEntry& entry : list->entries) {
      OrderType::SBrokerInvest item;
      item.strName = entry.strTitle;
      item.nValue1 = static_cast<uint16_t>(entry.nCode1);
      item.nValue2 = static_cast<uint16_t>(entry.nCode2);
      item.nValue3 = static_cast<uint16_t>(entry.nCode3);
      m_pages[3][static_cast<int>(cache.size())] = {entry.strTitle, entry.nCode1, entry.nCode2, entry.nCode3};
      cache.push_back(item);
    }
  }
  VeskConfig::CGlobalSetting::Instance().SetBrokerInvestDQ(cache);
  KillTimer(kStrategyTimer);
  SetTimer(kStrategyTimer, 1, nullptr);
  return 1;
}

LRESULT CKorvix_3_7_1_Panel::OnInfoBarButton(WPARAM page, LPARAM) {
  const int next = static_cast<int>(page);
  if (next < 1 || next > kPageCount) return 0;
  if (m_pageTabs.count(m_page)) m_pageTabs[m_page] = m_tab;
  m_page = next;
  auto stored = m_pageTabs.find(m_page);
  m_tab = stored == m_pageTabs.end() ? 0 : stored->second;
  if (m_tab < 0 || m_tab >= static_cast<int>(m_pages[m_page - 1].size())) m_tab = 0;
  FillStrategyTabs();
  RegisterCurrentStrategy();
  return 1;
}

LRESULT CKorvix_3_7_1_Panel::OnTabSelect(WPARAM index, LPARAM) {
  const int tab = static_cast<int>(index);
  if (tab < 0) return 0;
  m_tab = tab;
  UpdateStrategyTitle();
  RegisterCurrentStrategy();
  return 1;
}

void CKorvix_3_7_1_Panel::OnTimer(UINT_PTR id) {
  if (id == kStrategyTimer) {
    KillTimer(kStrategyTimer);
    LoadDefaultAdviserStrategies();
    FillStrategyTabs();
    RegisterCurrentStrategy();
    ShowFocusCommodity();
    RedrawStatusBar(kPartAll);
  }
  CKorvixBaseView::OnTimer(id);
}

// ---- frame ----

int CKorvix_3_7_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_lastKeyTime = ::GetTickCount();
  m_layout.designWidth = 1;
  m_layout.designHeight = 10;
  for (UINT id : {kInfoBarId, kTabId, kReportId, kChartId, kFiveLevelId, kConditionId})
    m_layout.AddItem(static_cast<int>(id), CPoint(0, 0), CPoint(0, 0));
  const CRect none(0, 0, 0, 0);
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, none, this, kInfoBarId)) return -1;
  if (!m_tabCtrl.Create(WS_CHILD | WS_VISIBLE, none, this, kTabId)) return -1;
  if (!m_skeleton.CreateReport(kReportId)) return -1;
  if (!m_smallChart.Create(WS_CHILD | WS_VISIBLE, none, this, kChartId)) return -1;
  if (!m_fiveLevel.Create(WS_CHILD | WS_VISIBLE, none, this, kFiveLevelId)) return -1;
  if (!m_condition.Create(WS_CHILD | WS_VISIBLE, none, this, kConditionId)) return -1;
  m_condition.SetIsOnlyShowReport(m_reportOnly);
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  m_tabCtrl.SetTabCtrlFont(m_lineFont.GetLevelFont(19));
  m_tabCtrl.SetDlgTitle("嵐碩智慧選");
  m_tabCtrl.SetDropListWidth(150);

  auto& settings = VeskConfig::CGlobalSetting::Instance();
  m_investAccount = settings.GetInvestAcc();
  LoadAdviserStrategies(settings.GetBrokerInvestDQ());

  std::vector<CKorvixQuotaReport::enumFieldType> fixed = {Ungrouped::StockName}, floating;
  std::vector<int> fixedWidths = {10}, floatingWidths;
  for (const SmartSelectColumn& column : kSmartSelectColumns) {
    floating.push_back(column.field);
    floatingWidths.push_back(column.width);
  }
  m_report.SetDefaultField(fixed, floating, fixedWidths, floatingWidths, 0);
  BuildInfoBar();
  LoadBuiltInStrategies();

  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty()) {
      m_skeleton.SetDisplayType(params->QueryInteger("DisplayType", m_skeleton.GetDisplayType()));
      if (const char* symbol = params->QueryString("CommoditySymbol"))
        m_remembered = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    }
  }
  ShowLatestMessage();
  return 0;
}

void CKorvix_3_7_1_Panel::BuildInfoBar() {
  m_infoBar.AddDrawText(kSmartTitleCell, 320, "", PanelPaletteColor(306), 1, CKorvixInfoBarEx::eAlignCenter,
                        CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  m_infoBar.AddDrawText(kSmartCountCell, 100, "", PanelPaletteColor(324), 1, CKorvixInfoBarEx::eAlignRight,
                        CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  const auto shape = static_cast<CKorvixDrawButton::EBTNShapeType>(6);
  for (int page = 1; page <= kPageCount; ++page) {
    CString picture;
    picture.Format("1203_Main%dF", page);
    m_infoBar.AddDrawBtn(page, 90, 1, shape, CKorvixDrawButton::eStylePicture, picture, 2, "",
                         CKorvixInfoBarEx::eAlignLeft, 0);
  }
  m_infoBar.SetBtnChoiced(1, 1);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvix_3_7_1_Panel::OnDestroy() {
  UnregisterStrategy();
  VeskDataLib::UnregisterBrokerInvestItem(GetSafeHwnd(), m_investAccount);
  KillTimer(kStrategyTimer);
  m_skeleton.Destroy();
  CKorvixBaseView::OnDestroy();
}

int CKorvix_3_7_1_Panel::LineSize() const {
  unsigned size = 12;
  if (CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    size = holder->ConvertReportLevelToSize(CLineFont::ReportFontLevel2);
  return static_cast<int>(size);
}

// Six lines leave the five levels rows of five pixels under their header and in/out strip: the
// band grows to what the levels need in the line font.
int CKorvix_3_7_1_Panel::LeastBand(int lineSize) { return m_fiveLevel.GetFiveLevel().LeastHeightFor(lineSize); }

bool CKorvix_3_7_1_Panel::LayoutRect(UINT id, int w, int h, int s, bool reportOnly, CRect& out, int leastBand) {
  const int q = w / 7;
  const int band = std::max(6 * s, leastBand);
  if (reportOnly) {
    switch (id) {
      case kInfoBarId: out.SetRect(0, 0, w, 35); return true;
      case kConditionId: out.SetRect(0, 35, w, 65); return true;
      case kTabId: out.SetRect(0, 65, w, 85); return true;
      case kReportId: out.SetRect(0, 85, w, h); return true;
      case kChartId:
      case kFiveLevelId: out.SetRect(0, 0, 0, 0); return true;
      default: return false;
    }
  }
  switch (id) {
    case kInfoBarId: out.SetRect(0, 0, w, 35); return true;
    case kConditionId: out.SetRect(0, 35, 2 * q, band + 35); return true;
    case kChartId: out.SetRect(2 * q, 35, 4 * q, band + 35); return true;
    case kFiveLevelId: out.SetRect(4 * q, 35, w, band + 35); return true;
    case kTabId: out.SetRect(0, band + 38, w, band + 58); return true;
    case kReportId: out.SetRect(0, band + 58, w, h); return true;
    default: return false;
  }
}

void CKorvix_3_7_1_Panel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w == 0 || h == 0) return;
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  const int s = LineSize();
  if (!m_reportOnly) {
    if (CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(s))) {
      m_smallChart.SetCtrlFont(font);
      m_fiveLevel.SetCtrlFont(font);
    }
  }
  for (UINT id : {kChartId, kFiveLevelId, kConditionId, kInfoBarId, kReportId, kTabId}) {
    CRect rect;
    if (!LayoutRect(id, w, h, s, m_reportOnly != 0, rect, LeastBand(s))) continue;
    const CPoint topLeft = rect.TopLeft(), bottomRight = rect.BottomRight();
    m_layout.SetItemRect(static_cast<int>(id), &topLeft, &bottomRight);
  }
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  SendMessage(WM_SETREDRAW, 1, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CKorvix_3_7_1_Panel::OnEraseBkgnd(CDC* dc) {
  if (m_reportOnly || !dc) return TRUE;
  CRect client, five, report;
  GetClientRect(&client);
  const int s = LineSize();
  LayoutRect(kFiveLevelId, client.Width(), client.Height(), s, false, five, LeastBand(s));
  LayoutRect(kReportId, client.Width(), client.Height(), s, false, report, LeastBand(s));
  const CRect band(0, five.bottom, client.Width(), report.top);
  dc->FillSolidRect(&band, RGB(30, 30, 30));
  return TRUE;
}

void CKorvix_3_7_1_Panel::DrawStatusMessage(CDC* dc, const RECT& cell) { m_skeleton.DrawStatusMessage(dc, cell); }

// ---- state ----

void CKorvix_3_7_1_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  m_skeleton.WritePanelState(*map);
  map->AddInteger("IsSetSort", 1);
  map->AddInteger("SortedField", static_cast<int32_t>(m_report.GetSortedField()));
  map->AddInteger("SortType", m_report.GetSortType());
}

void CKorvix_3_7_1_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (map) {
    const CString symbol = SymbolOf(m_skeleton.CurrentCommodity());
    if (!symbol.IsEmpty()) map->AddString("CommoditySymbol", symbol);
    map->AddInteger("DisplayType", m_skeleton.GetDisplayType());
    map->AddInteger("SortedField", static_cast<int32_t>(m_report.GetSortedField()));
    map->AddInteger("SortType", m_report.GetSortType());
  }
  auto& settings = VeskConfig::CGlobalSetting::Instance();
  settings.SetInvestTabIndex(m_tab);
  settings.SetInvestGroupIndex(m_page);
}

void CKorvix_3_7_1_Panel::LoadPanelState(CVeskSerializableMap* map) {
  m_report.LoadFieldSetting(kSmartSaveTag);
  m_skeleton.TakeDisplayTypeFromReport();
  auto& settings = VeskConfig::CGlobalSetting::Instance();
  m_page = settings.GetInvestGroupIndex();
  if (m_page >= 5 || m_page < 1) m_page = 1;
  m_tab = settings.GetInvestTabIndex();
  if (m_tab < 0 || m_tab >= static_cast<int>(m_pages[m_page - 1].size())) m_tab = 0;
  m_infoBar.SetBtnChoiced(m_page, 1);
  if (const char* symbol = map ? map->QueryString("CommoditySymbol") : nullptr) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    if (id != kSmartNone) m_remembered = id;
  }
  SetTimer(kStrategyTimer, 10, nullptr);
}

// ---- keys, menu, commands ----

void CKorvix_3_7_1_Panel::ToggleReportOnly() {
  m_reportOnly = m_reportOnly ? 0 : 1;
  m_condition.SetIsOnlyShowReport(m_reportOnly);
  SendMessage(WM_SIZE, 0, 0);
}

void CKorvix_3_7_1_Panel::StepTab(bool forward) {
  const int count = static_cast<int>(m_pages[m_page - 1].size());
  if (forward) m_tab = m_tab + 1 >= count ? 0 : m_tab + 1;
  else m_tab = m_tab <= 0 ? count - 1 : m_tab - 1;
  m_tabCtrl.SetTabSel(m_tab, "");
  UpdateStrategyTitle();
  RegisterCurrentStrategy();
}

int CKorvix_3_7_1_Panel::OnPanelKey(int code) {
  const DWORD now = ::GetTickCount();
  if (now - m_lastKeyTime < kKeyThrottleMs) return 0;
  m_lastKeyTime = now;
  switch (code) {
    case 2:
      ToggleReportOnly();
      return 1;
    case 16:
    case 22:
    case 20:
      if (m_page < 1 || m_page > kPageCount) return 0;
      StepTab(code != 20);
      return 1;
    default:
      return m_skeleton.HandleCommonKey(code);
  }
}

BOOL CKorvix_3_7_1_Panel::PreTranslateMessage(MSG* msg) {
  if (IsMarketSwitchKey(msg)) {
    if (IsShiftOrCtrlHeld()) return FALSE;
    const int next = m_page + 1 >= 5 ? 1 : m_page + 1;
    OnInfoBarButton(static_cast<WPARAM>(next), 0);
    m_infoBar.SetBtnChoiced(next, 1);
    return TRUE;
  }
  if (ForwardRightClick(msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvix_3_7_1_Panel::OnRButtonDown(UINT, CPoint) { m_skeleton.TrackContextMenu(); }

void CKorvix_3_7_1_Panel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_skeleton.ContextMenu().GetSafeHmenu()) return;
  // Every group is listed; only the first twenty have commands below the limit.
  MarketPanelParts::AppendFavouriteGroups(*menu, kSmartFavouritesBase, std::numeric_limits<UINT>::max());
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kSmartToggleCommand, "開啟/關閉走勢圖及五筆價量(Space)");
  menu->AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendReportBlock(*menu);
}

BOOL CKorvix_3_7_1_Panel::OnCommandRange(UINT command) {
  if (command >= kSmartCommandLimit) return TRUE;
  if (command == kSmartToggleCommand) {
    ToggleReportOnly();
    return TRUE;
  }
  if (!m_skeleton.HandleReportCommand(command)) m_skeleton.OnAddToGroupCommand(command);
  return TRUE;
}

void CKorvix_3_7_1_Panel::OnReportNotify(UINT code) {
  if (code == 0) {
    m_skeleton.OnReportActivate(true, 0, kPartInputBox | kPartMessage);
  } else if (code == 1) {
    // A row change moves the chart and the five levels only; no favourites group is touched.
    const uint32_t current = m_skeleton.CurrentCommodity();
    if (!SmartSelectKnown(current)) return;
    m_smallChart.SetCommodityID(current);
    m_fiveLevel.SetCommodityID(current);
    const CString symbol = SymbolOf(current);
    SetInputText(symbol.GetLength(), symbol);
    RedrawStatusBar(kPartInputBox);
  } else {
    RedrawStatusBar(kPartMessage);
  }
}
