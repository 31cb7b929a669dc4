#include "ReportPanelSkeleton.h"

#include "PanelContextMenu.h"

#include <cstring>
#include <vector>

#include "CKorvixBaseView.h"
#include "CKorvixDropDownDlg.h"
#include "CKorvixQuotaReport.h"
#include "CVeskSerializableMap.h"
#include "CommodityReferenceHelper.h"
#include "EMarketType.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/Gdi.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kPriorPage = 20001, kNextPage = 20002, kFirstPage = 20003, kLastPage = 20004;
constexpr UINT kFirstDisplayType = 20011;
constexpr UINT kChart = 20021, kAnalysis = 20022, kOverview = 20023, kNews = 20024;
constexpr UINT kFitColumns = 20025, kDefaultColumns = 20026, kColumnOrder = 20027;
constexpr PanelId kChartPanel = MakePanelId(7, 1, 1);
constexpr PanelId kTechnicalPanel = MakePanelId(7, 4, 1);

const char* const kDisplayTypeNames[ReportPanelSkeleton::kDisplayTypeCount] = {
    "小字單行", "小字雙行", "大字單行", "大字雙行", "自訂單行", "自訂雙行"};

}  // namespace

const char* MarketGroupWord(int marketType) {
  switch (marketType) {
    case 8:
    case 9:
      return "TWO";
    case 13:
    case 14:
    case 15:
      return "TWF2";
    case 16:
    case 17:
      return "HK";
    case 18:
    case 19:
      return "SH";
    case 20:
    case 21:
      return "SZ";
    case 22:
    case 23:
      return "MISC";
    case 24:
      return "GFT";
    default:
      return marketType >= 1 && marketType <= 12 ? "TW" : "";
  }
}

bool IsTaiwanGroupCommodity(uint32_t commodityId) {
  if (commodityId == 0xFFFFFFFFu) return false;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return false;
  return std::strcmp(MarketGroupWord(commodity->GetType()), "TW") == 0;
}

CString DisplaySymbolOf(uint32_t commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  return commodity ? CommodityHelper::GetDisplaySymbol(commodity) : CString();
}

CString SymbolOf(uint32_t commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

int SuspendPanelTriggers(CKorvixBaseView& view, CVeskSerializableMap* map, const CString& focusSymbol) {
  if (map && !focusSymbol.IsEmpty()) map->AddString("StockSymbol", focusSymbol);
  if (VeskDataLib::IsValidCommodityID(view.GetCommodityId())) view.UnregisterCommodity();
  view.UnregisterPanelEvents();
  return 1;
}

bool ResumeCommodityOf(CVeskSerializableMap* map, ResumeGuard guard, uint32_t& focus) {
  const bool stored = map && (guard != ResumeGuard::kStoredKnownCommodity || map->IsExist("StockSymbol"));
  const char* symbol = stored ? map->QueryString("StockSymbol") : nullptr;
  const uint32_t id = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : 0xFFFFFFFFu;
  switch (guard) {
    case ResumeGuard::kKnownCommodity:
      focus = id;
      return VeskDataLib::QueryCommodity(id) != nullptr;
    case ResumeGuard::kNamedCommodity:
      focus = id;
      return id != 0xFFFFFFFFu;
    case ResumeGuard::kStoredKnownCommodity:
      focus = id;
      return id != 0xFFFFFFFFu && VeskDataLib::QueryCommodity(id) != nullptr;
    case ResumeGuard::kAlways:
      focus = VeskDataLib::QueryCommodity(id) ? id : 0xFFFFFFFFu;
      return true;
  }
  return false;
}

int RegisterPanelTriggersAgain(CKorvixBaseView& view) {
  if (VeskDataLib::IsValidCommodityID(view.GetCommodityId())) view.RegisterCommodity(view.GetCommodityId());
  view.RegisterPanelEvents();
  return 1;
}

void WriteHistorySymbol(CVeskSerializableMap& map, uint32_t commodityId) {
  const CString symbol = SymbolOf(commodityId);
  if (!symbol.IsEmpty()) map.AddString("CommoditySymbol", symbol);
}

void WriteGroupHistory(CVeskSerializableMap& map, uint32_t commodityId, const char* kindKey, int kind, int group,
                       int sector) {
  WriteHistorySymbol(map, commodityId);
  map.AddInteger(kindKey, kind);
  map.AddInteger("GroupIndex", group);
  map.AddInteger("SectorIndex", sector);
}

RECT DrawPageIndicatorCell(CDC* dc, const RECT& cell, const CString& text, COLORREF background, COLORREF ink,
                            bool separator) {
  dc->FillSolidRect(&cell, background);
  const COLORREF previous = dc->SetTextColor(ink);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  RECT measured = cell;
  dc->DrawText(text, &measured, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT);
  RECT drawn = cell;
  drawn.right = cell.left + (measured.right - measured.left);
  dc->DrawText(text, &drawn, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(previous);
  if (separator) {
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(drawn.right, cell.top);
    dc->LineTo(drawn.right, cell.bottom - 1);
    dc->SelectObject(oldPen);
  }
  RECT rest = cell;
  rest.left = drawn.right + 1;
  return rest;
}

void AppendGroupSubmenu(CMenu& menu, const std::deque<CString>& names, int current, UINT first, UINT last,
                        size_t columnRows, const char* title) {
  if (names.empty()) {
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, title);
    return;
  }
  CMenu groups;
  groups.CreatePopupMenu();
  const size_t most = last - first + 1;
  for (size_t i = 0; i < names.size() && i < most; ++i) {
    UINT flags = MF_STRING;
    if (static_cast<int>(i) == current) flags |= MF_CHECKED | MF_DISABLED;
    if (i > 0 && i % columnRows == 0) flags |= MF_MENUBARBREAK;
    groups.AppendMenu(flags, first + static_cast<UINT>(i), names[i]);
  }
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(groups.Detach()), title);
}

void AppendFavouritesSubmenu(CMenu& menu, UINT first, UINT last, const char* title) {
  std::vector<CString> groups;
  VeskDataLib::GetSimpleSelGroupList(groups);
  const size_t most = last - first + 1;
  if (groups.size() > most) groups.resize(most);
  AppendGroupSubmenu(menu, std::deque<CString>(groups.begin(), groups.end()), -1, first, last, groups.size() + 1,
                     title ? title : STR_MENU_ADD_FAVORITE);
}

CRect PlaceDropDown(int x, int y, int width, int height, const CRect* bar) {
  int left = x - width / 2;
  if (bar && x + width / 2 > bar->right) left = bar->left;
  return CRect(left, y + 5, left + width, y + 5 + height);
}

PanelDropDown::PanelDropDown() = default;

PanelDropDown::~PanelDropDown() { Release(); }

void PanelDropDown::Open(CWnd& owner, const Look& look, std::deque<CString> items, int current, int x, int y,
                         const CRect* bar) {
  Release();
  auto dropDown = std::make_unique<CKorvixDropDownDlg>(&owner, "", look.groupId);
  if (!dropDown->GetSafeHwnd()) return;
  dropDown->SetItemMax(look.itemMax);
  if (look.smallFont) dropDown->SetListSmallFont(1);
  int columns = 0, rows = 0;
  dropDown->SetShowStringList(columns, rows, current, items, look.columnWidth, 0, look.numbered ? 1 : 0);
  const int shownRows = rows < look.itemMax ? rows : look.itemMax;
  const int height = dropDown->GetListCtrlOneRowHeight() * shownRows + 30;
  const int width = dropDown->GetObjectWidth() * columns + 4;
  const CRect place = PlaceDropDown(x, y, width, height, bar);
  dropDown->SetWindowPos(nullptr, place.left, place.top, width, height, SWP_FRAMECHANGED | SWP_NOZORDER);
  dropDown->SetObjectSize(CRect(0, 0, width, height));
  dropDown->SetTitleName(look.title);
  dropDown->ShowWindow(SW_SHOW);
  m_dropDown = std::move(dropDown);
}

void PanelDropDown::Close(CWnd& owner) {
  if (!m_dropDown) return;
  if (m_dropDown->GetSafeHwnd()) m_dropDown->ShowWindow(SW_HIDE);
  if (owner.GetSafeHwnd()) owner.PostMessage(kPanelDropDownRelease, 0, 0);
}

void PanelDropDown::Release() {
  if (!m_dropDown) return;
  if (m_dropDown->GetSafeHwnd()) m_dropDown->DestroyWindow();
  m_dropDown.reset();
}

bool PanelDropDown::IsOpen() const { return m_dropDown && m_dropDown->GetSafeHwnd() && m_dropDown->IsWindowVisible(); }

ReportPanelSkeleton::ReportPanelSkeleton(CKorvixBaseView& view, CKorvixQuotaReport& report, const ReportPanelRow& row)
    : m_view(view), m_report(report), m_row(row) {}

ReportPanelSkeleton::~ReportPanelSkeleton() { DestroyContextMenu(); }

bool ReportPanelSkeleton::CreateReport(UINT controlId) {
  if (!m_report.Create(CRect(0, 0, 0, 0), &m_view, controlId)) return false;
  if (m_row.showByTimer) {
    // Shown only once the panel is complete: the numbered panel's settings and the first layout
    // come before the first tick.
    m_report.ShowWindow(SW_HIDE);
    m_view.SetTimer(kShowReportTimer, 1, nullptr);
  }
  return true;
}

bool ReportPanelSkeleton::OnTimer(UINT_PTR id) {
  if (id != kShowReportTimer) return false;
  m_view.KillTimer(kShowReportTimer);
  if (m_report.GetSafeHwnd()) m_report.ShowWindow(SW_SHOW);
  return true;
}

void ReportPanelSkeleton::TurnMarketStripOn() {
  m_view.ShowMarketStrip();
  m_view.ShowLatestMessage();
}

void ReportPanelSkeleton::Destroy() {
  if (m_view.GetSafeHwnd() && m_row.showByTimer) m_view.KillTimer(kShowReportTimer);
  DestroyContextMenu();
  if (m_report.GetSafeHwnd()) m_report.DestroyWindow();
}

void ReportPanelSkeleton::FocusReport() {
  if (m_report.GetSafeHwnd()) m_report.SetFocus();
}

void ReportPanelSkeleton::SetDisplayType(int type) {
  if (type < 0 || type >= kDisplayTypeCount) return;
  m_displayType = type;
  if (m_report.GetSafeHwnd()) m_report.SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(type));
}

void ReportPanelSkeleton::TakeDisplayTypeFromReport() {
  CKorvixQuotaReport::enDisplayType type{};
  m_report.GetDisplayType(type);
  m_displayType = static_cast<int>(type);
}

void ReportPanelSkeleton::StepDisplayType(bool up) {
  int next = m_displayType + (up ? 1 : -1);
  if (next >= kDisplayTypeCount) next = 0;
  if (next < 0) next = kDisplayTypeCount - 1;
  if (next != m_displayType) SetDisplayType(next);
}

void ReportPanelSkeleton::TrackContextMenu() { TrackContextMenuAtCursor(m_menu, &m_view); }

void ReportPanelSkeleton::DestroyContextMenu() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

void ReportPanelSkeleton::AppendFavourites(CMenu& menu, const char* title) const {
  AppendFavouritesSubmenu(menu, m_row.favouritesBase, m_row.favouritesLast, title);
}

void AppendReportMenuBlock(CMenu& menu, int displayType, UINT goBackCommand) {
  AppendReportLayoutItems(menu, displayType);
  AppendReportJumpItems(menu, goBackCommand);
}

void AppendPageItems(CMenu& menu) {
  menu.AppendMenu(MF_STRING, kPriorPage, "上一頁");
  menu.AppendMenu(MF_STRING, kNextPage, "下一頁");
  menu.AppendMenu(MF_STRING, kFirstPage, "第一頁");
  menu.AppendMenu(MF_STRING, kLastPage, "最後一頁");
}

void AppendChartAndBackItems(CMenu& menu) {
  menu.AppendMenu(MF_STRING, kChart, STR_MENU_TREND);
  menu.AppendMenu(MF_STRING, kAnalysis, STR_MENU_TA_ALT_F7);
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 20999, STR_MENU_BACK);
}

bool RunChartAndBackCommand(CKorvixBaseView& view, UINT command) {
  switch (command) {
    case kChart:
      view.OpenPanel(kChartPanel, true, nullptr);
      return true;
    case kAnalysis:
      view.OpenPanel(kTechnicalPanel, true, nullptr);
      return true;
    case 20999:
      view.GoBackPanel();
      return true;
    default:
      return false;
  }
}

void AppendReportLayoutItems(CMenu& menu, int displayType) {
  AppendPageItems(menu);
  menu.AppendMenu(MF_SEPARATOR);
  CMenu types;
  types.CreatePopupMenu();
  for (int i = 0; i < ReportPanelSkeleton::kDisplayTypeCount; ++i) {
    types.AppendMenu(MF_STRING | (i == displayType ? MF_CHECKED : 0), kFirstDisplayType + static_cast<UINT>(i),
                     kDisplayTypeNames[i]);
  }
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(types.Detach()), STR_MENU_VIEW_MODE);
  menu.AppendMenu(MF_STRING, kFitColumns, "計算欄寬");
  menu.AppendMenu(MF_STRING, kDefaultColumns, "恢復預設欄位");
  menu.AppendMenu(MF_STRING, kColumnOrder, "欄位順序設定");
  menu.AppendMenu(MF_SEPARATOR);
}

void AppendReportJumpItems(CMenu& menu, UINT goBackCommand) {
  menu.AppendMenu(MF_STRING, kChart, STR_MENU_TREND);
  menu.AppendMenu(MF_STRING, kAnalysis, STR_MENU_TA_ALT_F7);
  menu.AppendMenu(MF_STRING, kOverview, "個股速覽");
  menu.AppendMenu(MF_STRING, kNews, "相關新聞");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, goBackCommand, STR_MENU_BACK);
}

int HandleReportMoveCommand(CKorvixQuotaReport& report, UINT command, const char* columnOrderTitle) {
  switch (command) {
    case kPriorPage:
      report.MoveToPriorPage();
      return 1;
    case kNextPage:
      report.MoveToNextPage();
      return 1;
    case kFirstPage:
      report.MoveToFirstPage();
      return 1;
    case kLastPage:
      report.MoveToLastPage();
      return 1;
    case kFitColumns:
      report.AdjustColumnWidth();
      return 1;
    case kDefaultColumns:
      report.RecoverDefaultField();
      return 1;
    case kColumnOrder:
      report.SetFieldSetupDlg(columnOrderTitle);
      return 1;
    default:
      return 0;
  }
}

int MoveReportByKey(CKorvixQuotaReport& report, int code) {
  switch (code) {
    case 3:
      report.MoveToFirstPage();
      return 1;
    case 4:
      report.MoveToLastPage();
      return 1;
    case 5:
      report.MoveToPriorPage();
      return 1;
    case 6:
      report.MoveToNextPage();
      return 1;
    case 10:
      report.LeftScroll(1);
      return 1;
    case 11:
      report.MoveToPriorItem();
      return 1;
    case 12:
      report.RightScroll(1);
      return 1;
    case 13:
      report.MoveToNextItem();
      return 1;
    default:
      return 0;
  }
}

void ReportPanelSkeleton::AppendReportBlock(CMenu& menu) const {
  AppendReportMenuBlock(menu, m_displayType, m_row.goBackCommand);
}

void ReportPanelSkeleton::AppendFavouritesAndReportBlock(CMenu& menu, UINT dropDownCommand) const {
  AppendFavourites(menu);
  menu.AppendMenu(MF_SEPARATOR);
  if (dropDownCommand != 0) {
    menu.AppendMenu(MF_STRING, dropDownCommand, "開啟下拉選單\t\t\tCtrl+/");
    menu.AppendMenu(MF_SEPARATOR);
  }
  AppendReportBlock(menu);
}

bool ReportPanelSkeleton::IsContextMenu(const CMenu* menu) const {
  return menu && menu->GetSafeHmenu() == m_menu.GetSafeHmenu();
}

int ReportPanelSkeleton::HandleReportCommand(UINT command) {
  if (command == m_row.goBackCommand) {
    m_view.GoBackPanel();
    return 1;
  }
  if (command >= kFirstDisplayType && command < kFirstDisplayType + kDisplayTypeCount) {
    SetDisplayType(static_cast<int>(command - kFirstDisplayType));
    return 1;
  }
  if (HandleReportMoveCommand(m_report, command, "")) return 1;
  switch (command) {
    case kChart:
      m_view.OpenPanel(kChartPanel, true, nullptr);
      return 1;
    case kAnalysis:
      m_view.OpenTAPanel();
      return 1;
    case kOverview:
      m_view.OpenStockOverviewPanel();
      return 1;
    case kNews:
      if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(CurrentCommodity()))
        m_view.OpenStockNewsPanel(commodity->GetType());
      return 1;
    default:
      return 0;
  }
}

void ReportPanelSkeleton::OnAddToGroupCommand(UINT command) {
  if (command >= m_row.favouritesBase && command <= m_row.favouritesLast) {
    const CString symbol = SymbolOf(CurrentCommodity());
    if (!symbol.IsEmpty()) m_view.AddToSelfSelectGroup(static_cast<int>(command - m_row.favouritesBase), symbol);
  }
  FocusReport();
}

int ReportPanelSkeleton::HandleCommonKey(int code) {
  if (MoveReportByKey(m_report, code)) return 1;
  switch (code) {
    case 7: {
      const CString typed = m_view.GetInputText();
      if (!typed.IsEmpty()) m_view.AddToSelfSelectGroup(-1, typed);
      return 1;
    }
    case 14:
      StepDisplayType(true);
      return 1;
    case 15:
      StepDisplayType(false);
      return 1;
    case 24:
      m_view.CycleMarketStripMode();
      return 1;
    default:
      return 0;
  }
}

void ReportPanelSkeleton::OnReportActivate(bool targetSectorFirst, int maxSymbolLength, int repaintParts) {
  const uint32_t current = CurrentCommodity();
  if (!VeskDataLib::QueryCommodity(current)) return;
  if (targetSectorFirst) {
    CString sector = m_report.GetCurrentTargetSector();
    if (!sector.IsEmpty() && m_view.OnInputCommand(&sector) != 0) return;
  }
  CString symbol = DisplaySymbolOf(current);
  if (maxSymbolLength > 0 && symbol.GetLength() > maxSymbolLength) return;
  if (m_view.OnInputCommand(&symbol) != 0) return;
  m_view.SetInputText(symbol.GetLength(), symbol);
  if (repaintParts) m_view.RedrawStatusBar(repaintParts);
}

void ReportPanelSkeleton::OnReportSelChange(int repaintParts) {
  const uint32_t current = CurrentCommodity();
  if (!VeskDataLib::QueryCommodity(current)) return;
  const CString symbol = DisplaySymbolOf(current);
  m_view.SetInputText(symbol.GetLength(), symbol);
  if (repaintParts) m_view.RedrawStatusBar(repaintParts);
}

CString ReportPanelSkeleton::PageIndicatorText() const {
  const int pages = m_report.GetSafeHwnd() ? m_report.GetDMTotalPageCount() : 0;
  const int page = m_report.GetSafeHwnd() ? m_report.GetDMCurrentPageNo() + 1 : 0;
  CString text;
  if (pages > 0 && page >= 0) {
    text.Format("%d/%d頁", page, pages);
  } else if (m_row.emptyPage == ReportPanelRow::EmptyPage::kZeroOfZero) {
    text.Format("%d/%d頁", 0, pages > 0 ? pages : 0);
  }
  return text;
}

void ReportPanelSkeleton::DrawStatusMessage(CDC* dc, const RECT& cell) {
  const CString text = PageIndicatorText();
  if (text.IsEmpty()) {
    // An empty report: the group kind leaves the whole cell to the message; the others paint nothing.
    if (m_row.emptyPage == ReportPanelRow::EmptyPage::kPlainMessage) m_view.CKorvixBaseView::DrawStatusMessage(dc, cell);
    return;
  }
  const RECT rest = DrawPageIndicatorCell(dc, cell, text, PanelPaletteColor(177), PanelPaletteColor(306));
  if (rest.left < rest.right) m_view.CKorvixBaseView::DrawStatusMessage(dc, rest);
}

uint32_t ReportPanelSkeleton::CurrentCommodity() const {
  return m_report.GetSafeHwnd() ? m_report.GetCurrentCommodityID() : 0xFFFFFFFFu;
}

bool ReportPanelSkeleton::OnReportNotify(unsigned code, bool targetSectorFirst) {
  if (code == 0) {
    OnReportActivate(targetSectorFirst, 0, CKorvixBaseView::kPartInputBox);
  } else if (code == 1) {
    OnReportSelChange(CKorvixBaseView::kPartInputBox | CKorvixBaseView::kPartMessage);
  } else {
    m_view.RedrawStatusBar(CKorvixBaseView::kPartMessage);
    return true;
  }
  return false;
}

void ReportPanelSkeleton::WritePanelState(CVeskSerializableMap& map) const {
  map.AddInteger("DisplayType", m_displayType);
  const uint32_t current = CurrentCommodity();
  const CString symbol = SymbolOf(current);
  if (!symbol.IsEmpty()) map.AddString("CommoditySymbol", symbol);
  map.AddInteger("CommodityID", static_cast<int32_t>(current));
}

void ReportPanelSkeleton::FocusSavedCommodity(CVeskSerializableMap* map, uint32_t& focus) {
  if (map && map->IsExist("CommoditySymbol")) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(map->QueryString("CommoditySymbol"));
    if (id != 0xFFFFFFFFu) focus = id;
  }
  if (focus != 0xFFFFFFFFu) {
    m_report.MoveToCommodityIDPosition(focus, TRUE);
    m_report.SetSortFocusCommodityID(focus);
  }
}
