#include "KorvixPriceSearchPanel.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "DateTimeTextFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixReportColumns.h"
#include "KorvixCtrlMessages.h"
#include "ServiceRecords.h"
#include "PanelConstantTables.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskEditControls.h"
#include "platform/Clock.h"
#include "platform/WindowApi.h"
#include "VeskFieldIds.h"

namespace {

using namespace VeskFieldId;

// The region-price answer (the data library's WM_VESK_BROKER_INVEST_IN).
constexpr UINT kPriceSearchResultMessage = 25116;

// The fixed range tabs: (low, high) in whole units; tab 0 is the user's own.
constexpr int kPriceSearchBounds[][2] = {{0, 0},  {0, 6},   {6, 9},   {9, 12},  {12, 15},
                                         {15, 20}, {20, 30}, {30, 50}, {50, 100}, {100, 10000}};

struct PriceSearchColumn {
  CKorvixQuotaReport::enumFieldType field;
  int width;
};
const PriceSearchColumn kPriceSearchFixed[] = {{Ungrouped::StockName, 8}, {PriceVolume::TradePrice, 6}};
const PriceSearchColumn kPriceSearchFloating[] = {
    {PriceVolume::BidPrice, 6}, {PriceVolume::AskPrice, 6}, {PriceVolume::TradeVolume, 6},
    {PriceVolume::DiffPrice, 6}, {PriceVolume::TickVolume, 4}, {PassivatePriceVolume::RefPrice, 6},
    {PassivatePriceVolume::OpenPrice, 6}, {PriceVolume::HighPrice, 6}, {PriceVolume::LowPrice, 6},
    {PriceVolume::ChangeSign, 7}, {PassivatePriceVolume::CeilingPrice, 6}, {PassivatePriceVolume::FloorPrice, 6},
    {PriceVolume::AvgVolume, 6}, {PriceVolume::OscillatePercent, 6}, {PriceVolume::VolPercent, 6},
    {PassivatePriceVolume::PrevVolume, 6}, {PriceVolume::InnerVolume, 6}, {PriceVolume::OuterVolume, 6},
    {PriceVolume::InnerOuterPercent, 6}, {PriceVolume::AvgPrice, 6}, {PriceVolume::DiffPercent, 6},
    {PriceVolume::TradeValue, 6}, {PriceVolume::BidVolume, 6}, {PriceVolume::AskVolume, 6},
    {OddLot::OLSPostMarketVolume, 6}, {PriceVolume::TurnOver, 6}, {PriceVolume::TradeTime, 7},
    {Ungrouped::Capital, 8}, {Ungrouped::StockSymbol, 6}, {Ungrouped::SectorName, 9}};

// The widths of the custom range's labels, "股價:" and " 至 ".
constexpr int kPriceLabelWidth = 45, kToLabelWidth = 20;

constexpr UINT kPriceSearchFavouritesBase = 20030, kPriceSearchFavouritesLast = 20049;
constexpr ReportPanelRow kPriceSearchReportRow = {20005, kPriceSearchFavouritesBase, kPriceSearchFavouritesLast,
                                                  ReportPanelRow::EmptyPage::kPlainMessage, false};
const char* const kPriceSearchSection = "F3_6_1";
const char* const kPriceSearchLayout = "RegionPriceSearch";
constexpr UINT kPriceSearchNone = 0xFFFFFFFFu;
// Listed and OTC market types; the OTC convertible bonds' sector group.
constexpr int kPriceSearchListed = 5, kPriceSearchOTC = 6;
const char* const kPriceSearchBondGroup = "155";

}  // namespace

int CKorvix_3_6_1_Panel::s_SearchMarket = 3;

IMPLEMENT_DYNCREATE(CKorvix_3_6_1_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_3_6_1_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_REPORT_ROW_NOTIFIES(CKorvix_3_6_1_Panel::kReportId)
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabSelect)
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnCommandRange)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
  ON_WM_TIMER()
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_MESSAGE(kPriceSearchResultMessage, OnSearchResult)
END_MESSAGE_MAP()
CKorvix_3_6_1_Panel::CKorvix_3_6_1_Panel() : m_skeleton(*this, m_report, kPriceSearchReportRow) {}

CKorvix_3_6_1_Panel::~CKorvix_3_6_1_Panel() { delete m_fade; }

// ---- the search ----

CString CKorvix_3_6_1_Panel::PriceSearchKey(int lowX100, int highX100, int market) {
  CString key;
  VeskDataLib::GetRegionPriceQueryString(market, lowX100, highX100, key);
  return key;
}

CString CKorvix_3_6_1_Panel::CurrentQueryKey() const {
  PriceRange range;
  if (!GetCurrentRange(range)) return CString();
  return PriceSearchKey(range.low * 100, range.high * 100, s_SearchMarket);
}

bool CKorvix_3_6_1_Panel::GetCurrentRange(PriceRange& out) const {
  if (m_tab < 0 || m_tab >= static_cast<int>(m_ranges.size())) return false;
  auto found = m_ranges.find(m_tab);
  if (found == m_ranges.end()) return false;
  out = found->second;
  return true;
}

void CKorvix_3_6_1_Panel::BuildRangeTable() {
  for (int i = 0; i < static_cast<int>(std::size(kPriceSearchBounds)); ++i) {
    PriceRange& range = m_ranges[i];
    range.name = KorvixPanelTables::kStockSearchPriceRanges[static_cast<size_t>(i)];
    range.low = i == 0 ? m_priceFrom : kPriceSearchBounds[i][0];
    range.high = i == 0 ? m_priceEnd : kPriceSearchBounds[i][1];
  }
}

void CKorvix_3_6_1_Panel::StartSearch() {
  PriceRange range;
  if (!GetCurrentRange(range)) return;
  m_infoBar.ModifyStringText(kTimeCell, "", static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 1);
  const CString key = PriceSearchKey(range.low * 100, range.high * 100, s_SearchMarket);
  VeskDataLib::RegisterRegionPriceSData(GetSafeHwnd(), key, range.low * 100, range.high * 100);
}

void CKorvix_3_6_1_Panel::StopSearch() {
  if (m_report.GetSafeHwnd()) m_report.SetCommodityByList({}, 1);
  RedrawStatusBar(kPartMessage);
  PriceRange range;
  if (!GetCurrentRange(range)) return;
  const CString key = PriceSearchKey(range.low * 100, range.high * 100, s_SearchMarket);
  VeskDataLib::UnregisterRegionPriceSData(GetSafeHwnd(), key, range.low * 100, range.high * 100);
}

LRESULT CKorvix_3_6_1_Panel::OnSearchResult(WPARAM key, LPARAM list) {
  // An answer of the range or market just left may still arrive: it is not this title's list.
  const CString answerKey = key ? CString(reinterpret_cast<const char*>(key)) : CString();
  const CString current = CurrentQueryKey();
  if (current.IsEmpty() || answerKey != current) return 1;
  static const std::deque<CString> kNoLines;
  const std::deque<CString>& lines = list ? reinterpret_cast<const PSC::SRankingList*>(list)->lines : kNoLines;

  // The bond group once per answer, as a set: the members are never rescanned per symbol.
  std::unordered_set<uint32_t> bonds;
  if (const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCountByGroupSymbol(kPriceSearchBondGroup)) {
    std::vector<uint32_t> block(count);
    const uint32_t got =
        VeskDataLib::GetSectorGroupCommodityIDRangeByGroupSymbol(kPriceSearchBondGroup, 0, block.data(), count);
    bonds.insert(block.begin(), block.begin() + std::min(got, count));
  }
  std::vector<UINT> ids;
  ids.reserve(std::min<size_t>(lines.size(), kMostShown));
  bool overflow = false;
  for (const CString& symbol : lines) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) continue;
    if (commodity->GetType() == kPriceSearchOTC && bonds.count(id)) continue;
    if (static_cast<int>(ids.size()) >= kMostShown) {
      overflow = true;
      continue;
    }
    ids.push_back(id);
  }
  if (m_tab == 0 && overflow) {
    CString text;
    text.Format("股票數已超過上限值 %d檔 , 請縮小搜尋範圍 , 謝謝! ", kMostShown);
    ShowFadeMessage(text, 2500);
  }
  m_resultCount = static_cast<int>(ids.size());
  UpdateSearchTitle();
  if (m_tab == 0)
    m_infoBar.ModifyStringText(kTimeCell, FormatSearchTime(), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 1);
  m_report.SetCommodityByList(ids, 1);
  RedrawStatusBar(kPartMessage);
  if (m_focus != kPriceSearchNone) {
    m_report.MoveToCommodityIDPosition(m_focus, 1);
    m_report.SetSortFocusCommodityID(m_focus);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 1;
}

void CKorvix_3_6_1_Panel::UpdateSearchTitle() {
  auto found = m_ranges.find(m_tab);
  CString text = found != m_ranges.end() ? found->second.name : CString();
  text += " 股價搜尋";
  CString state;
  if (m_resultCount == -1) state = "( 查 詢 中 ..)";
  else state.Format("( 共 %d 檔 )", m_resultCount);
  text += state;
  m_infoBar.ModifyStringData(kTitleCell, CKorvixInfoBarEx::StringData(text, PanelPaletteColor(306), DT_CENTER,
                                                                       CKorvixInfoBarEx::eTextBkNone,
                                                                       PanelPaletteColor(177)));
  if (const int width = m_infoBar.GetStringCtrlWidth(kTitleCell)) m_infoBar.ModifyObjectWidth(kTitleCell, width, 1);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CString CKorvix_3_6_1_Panel::FormatSearchTime() const {
  CString text;
  const LONG packed = VeskDataLib::GetTime();
  if (packed > 0) {
    BYTE hour = 0, minute = 0, second = 0;
    VeskUtility::TimeToByte(packed, hour, minute, second);
    text.Format(" 於：%02d:%02d:%02d", hour, minute, second);
    return text;
  }
  const time_t now = std::time(nullptr);
  struct tm local {};
  char buffer[128] = {0};
  if (localtime_r(&now, &local) && std::strftime(buffer, sizeof buffer, " 於：%H:%M:%S", &local) > 0) text = buffer;
  return text;
}

void CKorvix_3_6_1_Panel::ShowFadeMessage(const CString& text, unsigned milliseconds) {
  delete m_fade;
  m_fade = nullptr;
  CRect client;
  GetClientRect(&client);
  m_fade = new CKorvixFadeMessageDlg(this, client, text, milliseconds);
  m_fadeText = text;
  m_fadeMilliseconds = milliseconds;
}

void CKorvix_3_6_1_Panel::RefreshRangeTabs() {
  m_tabCtrl.DeleteAllTabItem();
  for (const auto& entry : m_ranges) m_tabCtrl.InsertTabItem(entry.second.name);
  m_tabCtrl.SetTabSel(m_tab, "");
  const COLORREF keep = static_cast<COLORREF>(-1);
  const bool custom = m_tab == 0;
  m_infoBar.ModifyStringText(kPriceLabelCell, custom ? "股價:" : "", keep, keep, 1);
  m_infoBar.ModifyStringText(kToLabelCell, custom ? " 至 " : "", keep, keep, 1);
  for (int id : {kFromEdit, kToEdit, kSearchButton}) m_infoBar.SetCtrlHide(id, custom ? 0 : 1);
  if (!custom) {
    for (int id : {kFromEdit, kToEdit})
      if (CVeskEdit* edit = m_infoBar.GetVeskEditPointer(id)) edit->SendMessage(WM_KILLFOCUS, 0, 0);
  }
  if (m_infoBar.GetSafeHwnd()) m_infoBar.SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  UpdateSearchTitle();
}

void CKorvix_3_6_1_Panel::SelectMarket(int market) {
  if (market < 1 || market > 3) return;
  m_infoBar.SetBtnChoiced(market, 1);
  StopSearch();
  s_SearchMarket = market;
  m_resultCount = -1;
  UpdateSearchTitle();
  m_focus = kPriceSearchNone;
  ShowMarketIndex();
  StartSearch();
}

void CKorvix_3_6_1_Panel::ShowMarketIndex() {
  SetMarketIndexCommodity(s_SearchMarket == 2 ? kPriceSearchOTC : kPriceSearchListed);
}

int CKorvix_3_6_1_Panel::OnRangeTabSelect(int index) {
  if (index < 0 || index >= static_cast<int>(m_ranges.size())) return 0;
  m_resultCount = -1;
  UpdateSearchTitle();
  m_focus = kPriceSearchNone;
  StopSearch();
  m_tab = index;
  if (index == 0) {
    WriteEdit(kFromEdit, m_priceFrom);
    WriteEdit(kToEdit, m_priceEnd);
  }
  RefreshRangeTabs();
  StartSearch();
  return 1;
}

void CKorvix_3_6_1_Panel::SelectNextRange() {
  const int count = m_tabCtrl.GetTabItemCount();
  if (count <= 0) return;
  const int next = m_tabCtrl.GetTabItemSel() + 1;
  OnRangeTabSelect(next >= count ? 0 : next);
}

void CKorvix_3_6_1_Panel::SelectPrevRange() {
  const int count = m_tabCtrl.GetTabItemCount();
  if (count <= 0) return;
  const int prev = m_tabCtrl.GetTabItemSel() - 1;
  OnRangeTabSelect(prev < 0 ? count - 1 : prev);
}

void CKorvix_3_6_1_Panel::WriteEdit(int id, int value) {
  CString text;
  text.Format("%d", value);
  if (CVeskEdit* edit = m_infoBar.GetVeskEditPointer(id)) edit->SetWindowText(text);
}

int CKorvix_3_6_1_Panel::ReadEdit(int id) const {
  CString text;
  if (CVeskEdit* edit = m_infoBar.GetVeskEditPointer(id)) edit->GetWindowText(text);
  return text.IsEmpty() ? 0 : atoi(text);
}

void CKorvix_3_6_1_Panel::ApplyCustomRange() {
  if (m_tab != 0) return;
  int from = ReadEdit(kFromEdit), to = ReadEdit(kToEdit);
  if (from > to) std::swap(from, to);
  StopSearch();
  m_priceFrom = from;
  m_priceEnd = to;
  WriteEdit(kFromEdit, from);
  WriteEdit(kToEdit, to);
  auto custom = m_ranges.find(0);
  if (custom != m_ranges.end()) {
    custom->second.low = from;
    custom->second.high = to;
  }
  m_resultCount = -1;
  UpdateSearchTitle();
  m_focus = kPriceSearchNone;
  StartSearch();
}

int CKorvix_3_6_1_Panel::FocusCommodity(UINT commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return 0;
  m_report.MoveToCommodityIDPosition(commodityId, 1);
  m_focus = commodityId;
  return 1;
}

LRESULT CKorvix_3_6_1_Panel::OnInfoBarButton(WPARAM id, LPARAM) {
  const int button = static_cast<int>(id);
  if (button == kSearchButton) {
    ApplyCustomRange();
    return 1;
  }
  if (button >= 1 && button <= 3) {
    SelectMarket(button);
    return 1;
  }
  return button >= 4 && button <= 7 ? 0 : 1;
}

LRESULT CKorvix_3_6_1_Panel::OnTabSelect(WPARAM index, LPARAM) { return OnRangeTabSelect(static_cast<int>(index)); }

// ---- window ----

int CKorvix_3_6_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_lastKeyTick = ::GetTickCount();
  m_layout.designWidth = 1;
  m_layout.designHeight = 1;
  for (UINT id : {kInfoBarId, kTabId, kReportId}) m_layout.AddItem(static_cast<int>(id), CPoint(0, 0), CPoint(0, 0));
  const CRect none(0, 0, 0, 0);
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, none, this, kInfoBarId)) return -1;
  if (!m_tabCtrl.Create(WS_CHILD | WS_VISIBLE, none, this, kTabId)) return -1;
  if (!m_skeleton.CreateReport(kReportId)) return -1;
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  m_tabCtrl.SetTabCtrlFont(m_lineFont.GetLevelFont(19));
  m_tabCtrl.SetDlgTitle("股價搜尋");
  m_tabCtrl.SetDropListWidth(150);
  SetDefaultReportFields();
  InitInfoBar();
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty()) {
      const UINT last = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
      if (last != kPriceSearchNone) m_focus = last;
    }
  }
  SetTimer(kFirstSearchTimer, 10, nullptr);
  m_skeleton.TurnMarketStripOn();
  return 0;
}

void CKorvix_3_6_1_Panel::SetDefaultReportFields() {
  std::vector<CKorvixQuotaReport::enumFieldType> fixed, floating;
  std::vector<int> fixedWidths, floatingWidths;
  // a figure column as wide as the widest figure of its field
  for (const PriceSearchColumn& column : kPriceSearchFixed) {
    fixed.push_back(column.field);
    fixedWidths.push_back(KorvixReportColumns::WidenedToFigures(column.field, column.width));
  }
  for (const PriceSearchColumn& column : kPriceSearchFloating) {
    floating.push_back(column.field);
    floatingWidths.push_back(KorvixReportColumns::WidenedToFigures(column.field, column.width));
  }
  m_report.SetDefaultField(fixed, floating, fixedWidths, floatingWidths, 0);
}

void CKorvix_3_6_1_Panel::InitInfoBar() {
  const COLORREF back = PanelPaletteColor(177);
  const auto shape = static_cast<CKorvixDrawButton::EBTNShapeType>(6);
  const auto style = static_cast<CKorvixDrawButton::ButtonBKTextStyle>(2);
  m_infoBar.AddDrawText(kTitleCell, 300, "", PanelPaletteColor(306), DT_CENTER, CKorvixInfoBarEx::eAlignCenter,
                        CKorvixInfoBarEx::eTextBkNone, back);
  m_infoBar.AddDrawBtn(3, 90, 1, shape, style, "Market3_1", 2, "", CKorvixInfoBarEx::eAlignRight, 0);
  m_infoBar.AddDrawBtn(2, 60, 1, shape, style, "Market2_1", 2, "", CKorvixInfoBarEx::eAlignRight, 0);
  m_infoBar.AddDrawBtn(1, 60, 1, shape, style, "Market1_1", 2, "", CKorvixInfoBarEx::eAlignRight, 0);
  m_infoBar.AddDrawText(kPriceLabelCell, kPriceLabelWidth, "股價:", PanelPaletteColor(324), DT_CENTER, CKorvixInfoBarEx::eAlignLeft,
                        CKorvixInfoBarEx::eTextBkNone, back);
  m_infoBar.AddVeskEdit(kFromEdit, 60, "", CKorvixInfoBarEx::eAlignLeft, PanelPaletteColor(302), PanelPaletteColor(298), 0);
  m_infoBar.AddDrawText(kToLabelCell, kToLabelWidth, " 至 ", PanelPaletteColor(324), DT_CENTER, CKorvixInfoBarEx::eAlignLeft,
                        CKorvixInfoBarEx::eTextBkNone, back);
  m_infoBar.AddVeskEdit(kToEdit, 60, "", CKorvixInfoBarEx::eAlignLeft, PanelPaletteColor(302), PanelPaletteColor(298), 0);
  // a label's cell holds its text, spaces and all, where the bar's font is wider than its width
  for (const auto& [id, width] : {std::pair{kPriceLabelCell, kPriceLabelWidth}, std::pair{kToLabelCell, kToLabelWidth}})
    if (const int text = m_infoBar.GetStringCtrlWidth(id); text > width) m_infoBar.ModifyObjectWidth(id, text, 0);
  m_infoBar.AddDrawBtn(kSearchButton, 30, -1, shape, style, "SearchStock", 1, "", CKorvixInfoBarEx::eAlignLeft, 0);
  if (CKorvixDrawButton* search = m_infoBar.GetButtonPointer(kSearchButton)) {
    search->SetEdgeMode(CKorvixDrawButton::eEdgeAlways);
    search->SetEdgeColor(RGB(0, 153, 153));
    search->SetEgdeColorPixel(1);
  }
  m_infoBar.AddDrawText(kTimeCell, 120, "", PanelPaletteColor(324), DT_LEFT, CKorvixInfoBarEx::eAlignLeft,
                        CKorvixInfoBarEx::eTextBkNone, back);
  for (int id : {kFromEdit, kToEdit}) {
    if (CVeskEdit* edit = m_infoBar.GetVeskEditPointer(id)) {
      edit->ModifyStyle(0, ES_NUMBER);
      edit->SendMessage(EM_LIMITTEXT, 6, 0);
    }
  }
  SelectMarket(s_SearchMarket);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvix_3_6_1_Panel::OnDestroy() {
  StopSearch();
  KillTimer(kFirstSearchTimer);
  delete m_fade;
  m_fade = nullptr;
  m_skeleton.Destroy();
  CKorvixBaseView::OnDestroy();
}

void CKorvix_3_6_1_Panel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || client.Width() != cx || client.Height() != cy) return;
  SendMessage(WM_SETREDRAW, 0, 0);
  const int w = client.Width(), h = client.Height();
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  const struct {
    UINT id;
    CRect rect;
  } places[] = {{kInfoBarId, CRect(0, 0, w, 30)}, {kTabId, CRect(0, 30, w, 50)}, {kReportId, CRect(0, 50, w, h)}};
  for (const auto& place : places) {
    const CPoint topLeft = place.rect.TopLeft(), bottomRight = place.rect.BottomRight();
    m_layout.SetItemRect(static_cast<int>(place.id), &topLeft, &bottomRight);
  }
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  RefreshRangeTabs();
  SendMessage(WM_SETREDRAW, 1, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvix_3_6_1_Panel::OnTimer(UINT_PTR id) {
  if (id == kFirstSearchTimer) {
    KillTimer(kFirstSearchTimer);
    StartSearch();
    RedrawStatusBar(kPartAll);
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_3_6_1_Panel::DrawStatusMessage(CDC* dc, const RECT& cell) { m_skeleton.DrawStatusMessage(dc, cell); }

CString CKorvix_3_6_1_Panel::GetCellText(int id) const {
  CString text;
  m_infoBar.GetStringText(id, text);
  return text;
}

// ---- state ----

void CKorvix_3_6_1_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (map) {
    const CString symbol = SymbolOf(m_skeleton.CurrentCommodity());
    if (!symbol.IsEmpty()) map->AddString("CommoditySymbol", symbol);
    map->AddInteger("DisplayType", m_skeleton.GetDisplayType());
    map->AddInteger("ReportMarketType", s_SearchMarket);
    map->AddInteger("SortedField", static_cast<int32_t>(m_report.GetSortedField()));
    map->AddInteger("SortType", m_report.GetSortType());
  }
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_tab, "TabIndex", kPriceSearchSection);
  settings.SetInt(m_priceFrom, "PriceFrom", kPriceSearchSection);
  settings.SetInt(m_priceEnd, "PriceEnd", kPriceSearchSection);
}

void CKorvix_3_6_1_Panel::LoadPanelState(CVeskSerializableMap* map) {
  m_report.LoadFieldSetting(kPriceSearchLayout);
  m_skeleton.TakeDisplayTypeFromReport();
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  m_tab = settings.GetInt("TabIndex", 0, kPriceSearchSection);
  m_priceFrom = settings.GetInt("PriceFrom", 100, kPriceSearchSection);
  m_priceEnd = settings.GetInt("PriceEnd", 150, kPriceSearchSection);
  WriteEdit(kFromEdit, m_priceFrom);
  WriteEdit(kToEdit, m_priceEnd);
  BuildRangeTable();
  RefreshRangeTabs();
  if (const char* symbol = map ? map->QueryString("CommoditySymbol") : nullptr) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    if (id != kPriceSearchNone) m_focus = id;
  }
  if (m_focus != kPriceSearchNone) {
    m_report.MoveToCommodityIDPosition(m_focus, 1);
    m_report.SetSortFocusCommodityID(m_focus);
  }
}

void CKorvix_3_6_1_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (map) map->AddInteger("ReportMarketType", s_SearchMarket);
}

// ---- keys, menu, commands ----

int CKorvix_3_6_1_Panel::OnPanelKey(int code) {
  const DWORD now = ::GetTickCount();
  if (now - m_lastKeyTick < kKeyThrottleMs) return 0;
  m_lastKeyTick = now;
  switch (code) {
    case 16:
    case 22:
      SelectNextRange();
      return 1;
    case 20:
      SelectPrevRange();
      return 1;
    default:
      return m_skeleton.HandleCommonKey(code);
  }
}

BOOL CKorvix_3_6_1_Panel::PreTranslateMessage(MSG* msg) {
  if (IsMarketSwitchKey(msg)) {
    if (IsShiftOrCtrlHeld()) return FALSE;
    SelectMarket(s_SearchMarket % 3 + 1);
    return TRUE;
  }
  if (ForwardRightClick(msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvix_3_6_1_Panel::OnRButtonDown(UINT, CPoint) { m_skeleton.TrackContextMenu(); }

void CKorvix_3_6_1_Panel::AppendMarketMenuItems(CMenu* menu) {
  if (!menu) return;
  for (int market = 1; market <= 3; ++market) {
    menu->AppendMenu(MF_STRING | (market == s_SearchMarket ? MF_CHECKED : 0), kMarketCommandBase + market,
                     KorvixPanelTables::kStockSearchMarkets[static_cast<size_t>(market - 1)]);
  }
  menu->AppendMenu(MF_SEPARATOR);
}

void CKorvix_3_6_1_Panel::OnMarketMenuCommand(UINT id) {
  if (id > kMarketCommandBase && id <= kMarketCommandBase + 3) SelectMarket(static_cast<int>(id - kMarketCommandBase));
}

void CKorvix_3_6_1_Panel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_skeleton.ContextMenu().GetSafeHmenu()) return;
  AppendMarketMenuItems(menu);
  // At most twenty groups: a 22nd would carry the first market's command.
  m_skeleton.AppendFavourites(*menu);
  menu->AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendReportBlock(*menu);
}

BOOL CKorvix_3_6_1_Panel::OnCommandRange(UINT command) {
  if (command >= kMarketCommandBase) {
    OnMarketMenuCommand(command);
    return TRUE;
  }
  if (!m_skeleton.HandleReportCommand(command)) m_skeleton.OnAddToGroupCommand(command);
  return TRUE;
}

void CKorvix_3_6_1_Panel::OnReportNotify(UINT code) {
  if (code == 0) m_skeleton.OnReportActivate(true, 0, kPartInputBox | kPartMessage);
  else if (code == 1) m_skeleton.OnReportSelChange(kPartInputBox);
  else RedrawStatusBar(kPartMessage);
}
