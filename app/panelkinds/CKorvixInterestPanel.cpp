#include "CKorvixInterestPanel.h"

#include "PanelContextMenu.h"
#include "ReportPanelSkeleton.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kInterestOptions = 11, kInterestFutures = 10;
constexpr UINT kInterestExportCommand = 20305;
constexpr UINT kInterestMenuColumn = 15;

CFont* InterestProductFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetFont() : nullptr;
}

const char* InterestCallPutText(const CVeskCommodity* c) { return CommodityHelper::GetCallPut(c) == 'C' ? "買權" : "賣權"; }

const char* InterestSectorName(const CVeskCommodity* c) {
  const char* name = VeskDataLib::GetSectorGroupName(static_cast<int>(c->GetType()), CommodityHelper::GetSector(c));
  return name ? name : "";
}

const char* InterestSection(int marketType) {
  return marketType == kInterestOptions ? "F6_OptionInterestIndex" : "F6_FutuInterestIndex";
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixInterestPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixInterestPanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_WM_VSCROLL()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnInfoBarCombo)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnScrollPosChanged)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
END_MESSAGE_MAP()

CKorvixInterestPanel::CKorvixInterestPanel() = default;

int CKorvixInterestPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kInfoBarId, {0, 0}, {100, 5}}, {kReportId, {0, 50}, {100, 100}}});
  const CRect empty(0, 0, 0, 0);
  m_infoBar.Create(WS_CHILD | WS_VISIBLE, empty, this, kInfoBarId);
  m_report.Create(empty, this, kReportId);
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, empty, this, static_cast<UINT>(-1));
  if (!m_display.Create(AfxRegisterWndClass(0), "RealTimeDisplay", WS_CHILD | WS_VISIBLE, empty, this, 0)) return -1;
  m_report.InitFieldNamePair();
  m_scrollBar.SetParentCtrl(&m_report);
  InitReportColumns();
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    const char* underlying = params && !params->IsEmpty() ? params->QueryString("StockUnderlyingSymbol") : nullptr;
    if (underlying && VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(underlying)))
      m_requestedUnderlying = underlying;
  }
  OnPanelCreated();
  return 0;
}

void CKorvixInterestPanel::InitReportColumns() {
  using Report = CVeskOpenInterestReport;
  m_report.CreateFieldColumn({{Report::eDate, 12}, {Report::eClose, 10}, {Report::eChange, 10}, {Report::eVolume, 10},
                              {Report::eOpenInterest, 10}, {Report::eInterestDiff, 12}, {Report::eOIDDiff, 12}});
  CFont* font = InterestProductFont();
  if (font) m_report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 0);
  if (font) m_display.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 0);
  m_display.InitDisplayField();
}

void CKorvixInterestPanel::OnDestroy() {
  SaveInterestSettings();
  if (m_report.GetSafeHwnd()) m_report.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

// ---- lists ----

void CKorvixInterestPanel::BuildGroupList(int marketType) {
  m_groupNames.clear();
  m_groupPositionsByIndex.clear();
  m_groupIndexesByPosition.clear();
  const uint32_t count = VeskDataLib::GetSectorGroupCount(marketType);
  for (uint32_t g = 0; g < count; ++g) {
    const uint32_t first = VeskDataLib::GetSectorGroupCommodityID(marketType, g, 0);
    const CVeskCommodity* firstCommodity = VeskDataLib::QueryCommodity(first);
    if (!firstCommodity) continue;
    const char* name = VeskDataLib::GetSectorGroupName(marketType, g);
    CString text;
    if (marketType == kInterestOptions) {
      const char* symbol = VeskDataLib::GetSectorGroupSymbol(marketType, g);
      text.Format("%s (%s)", name ? name : "", symbol ? symbol : "");
    } else {
      text = name ? name : "";
    }
    const int position = static_cast<int>(m_groupNames.size());
    m_groupPositionsByIndex[static_cast<int>(g)] = position;
    m_groupIndexesByPosition[position] = static_cast<int>(g);
    m_groupNames.push_back(text);
    if (!m_requestedUnderlying.IsEmpty() && m_requestedUnderlying == CommodityHelper::GetUnderlyingSymbol(firstCommodity)) {
      m_groupPosition = m_groupPositionsByIndex[static_cast<int>(g)];
      m_requestedUnderlying.Empty();
    }
  }
}

int CKorvixInterestPanel::GroupIndexAt(int position) const {
  const auto found = m_groupIndexesByPosition.find(position);
  return found == m_groupIndexesByPosition.end() ? -1 : found->second;
}

void CKorvixInterestPanel::BuildMonthList() {
  m_monthNames.clear();
  // The group's own sector index: a left-out group moves the positions after it.
  const int group = GroupIndexAt(m_groupPosition);
  if (group < 0) return;
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(kInterestOptions, static_cast<uint32_t>(group));
  std::vector<uint32_t> ids(count);
  if (count > 0)
    VeskDataLib::GetSectorGroupCommodityIDRange(kInterestOptions, static_cast<uint32_t>(group), 0, ids.data(), count);
  std::set<CString> dates;
  for (uint32_t id : ids) {
    const CString date = CommodityHelper::GetContractDate(VeskDataLib::QueryCommodity(id));
    if (!date.IsEmpty()) dates.insert(date);
  }
  m_monthNames.assign(dates.begin(), dates.end());
}

void CKorvixInterestPanel::BuildItemList(int groupPosition, int marketType, const CString& month) {
  m_groupCommodityIds.clear();
  m_itemIds.clear();
  m_itemNames.clear();
  m_itemLongNames.clear();
  const int group = GroupIndexAt(groupPosition);
  if (group < 0) return;
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(marketType, static_cast<uint32_t>(group));
  for (uint32_t i = 0; i < count; ++i)
    m_groupCommodityIds.push_back(VeskDataLib::GetSectorGroupCommodityID(marketType, static_cast<uint32_t>(group), i));
  const long series = std::strtol(month.GetString(), nullptr, 10);
  for (uint32_t id : m_groupCommodityIds) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c) continue;
    CString shortText, longText;
    const int type = static_cast<int>(c->GetType());
    if (type == kInterestFutures) {
      shortText.Format("%-6s  %s", c->GetSymbol(), c->GetName());
      longText = shortText;
    } else if (type == kInterestOptions) {
      const LONG contractSeries = CommodityHelper::GetContractSerise(c);
      if (contractSeries != series) continue;
      CString strike;
      VeskUtility::NumberFormatA(strike, CommodityHelper::GetStrikePrice(c), CommodityHelper::GetStrikePriceDot(c), 0, 1);
      shortText.Format("%s%s", InterestCallPutText(c), strike.GetString());
      longText.Format("%s %d %s%s", InterestSectorName(c), static_cast<int>(contractSeries), InterestCallPutText(c),
                      strike.GetString());
    }
    if (shortText.IsEmpty()) continue;
    m_itemNames.push_back(shortText);
    m_itemLongNames.push_back(longText);
    m_itemIds.push_back(id);
  }
}

uint32_t CKorvixInterestPanel::ItemAt(int position) const {
  return position >= 0 && position < static_cast<int>(m_itemIds.size()) ? m_itemIds[static_cast<size_t>(position)]
                                                                         : 0xFFFFFFFFu;
}

// ---- choosing ----

int CKorvixInterestPanel::SelectGroup(int position) {
  if (position < 0 || position >= static_cast<int>(m_groupNames.size())) return 0;
  m_groupPosition = position;
  m_infoBar.SetComboboxCurSelect(kGroupBoxId, position);
  if (m_marketType == kInterestOptions) {
    BuildMonthList();
    m_infoBar.SetComboboxNameList(kMonthBoxId, m_monthNames, 0);
  } else {
    BuildItemList(position, kInterestFutures, CString());
    m_infoBar.SetComboboxNameList(kItemBoxId, m_itemNames, 0);
    m_infoBar.SetComboboxCurSelect(kItemBoxId, m_itemPosition);
  }
  RedrawInfoBar();
  return 1;
}

int CKorvixInterestPanel::SelectMonth(int position) {
  if (position < 0) return 0;
  if (position > 0 && position >= static_cast<int>(m_monthNames.size())) return 0;
  m_monthPosition = position;
  m_infoBar.SetComboboxCurSelect(kMonthBoxId, position);
  CString month;
  if (position < static_cast<int>(m_monthNames.size())) m_infoBar.GetComboboxItemName(kMonthBoxId, position, month);
  BuildItemList(m_groupPosition, m_marketType, month);
  m_infoBar.SetComboboxNameList(kItemBoxId, m_itemNames, 0);
  m_infoBar.SetComboboxCurSelect(kItemBoxId, m_itemPosition);
  RedrawInfoBar();
  return 1;
}

int CKorvixInterestPanel::SelectItem(int position) {
  if (position < 0 || position >= static_cast<int>(m_itemIds.size())) return 0;
  m_itemPosition = position;
  m_infoBar.SetComboboxCurSelect(kItemBoxId, position);
  ShowInInputBox(m_itemIds[static_cast<size_t>(position)]);
  m_menuItem = position;
  RedrawInfoBar();
  return 1;
}

void CKorvixInterestPanel::ShowCommodity(uint32_t commodityId) {
  if (m_report.GetSafeHwnd()) {
    m_report.DeleteAllItems();
    m_report.Invalidate();
  }
  if (commodityId == 0xFFFFFFFFu) return;
  m_report.SetCommodity(commodityId);
  m_display.SetCommodityId(commodityId);
}

// ---- start and settings ----

void CKorvixInterestPanel::InitOptionInterest(const CString& title) {
  InitInterest(kInterestOptions, "選擇權未平倉分析", title);
}

void CKorvixInterestPanel::InitFuturesInterest(const CString& title) {
  InitInterest(kInterestFutures, "期貨未平倉分析", title);
}

void CKorvixInterestPanel::InitInterest(int marketType, const char* exportTitle, const CString& title) {
  m_marketType = marketType;
  m_exportTitle = exportTitle;
  BuildGroupList(marketType);
  const bool options = marketType == kInterestOptions;
  if (options) BuildMonthList();
  using Bar = CKorvixInfoBarEx;
  m_infoBar.AddDrawCombobox(m_groupPosition, kGroupBoxId, m_groupNames, options ? 220 : 240, Bar::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  if (options)
    m_infoBar.AddDrawCombobox(m_monthPosition, kMonthBoxId, m_monthNames, 135, Bar::eAlignLeft, 1,
                              static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AddDrawCombobox(m_itemPosition, kItemBoxId, m_itemNames, options ? 150 : 250, Bar::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AddDrawText(kTitleCellId, 300, title, PanelPaletteColor(306), 1, Bar::eAlignCenter, Bar::eTextBkNone,
                        PanelPaletteColor(177));
  m_infoBar.SetBKStyle(Bar::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  RedrawInfoBar();
  if (!LoadInterestSettings()) {
    SelectGroup(m_groupPosition);
    if (options && m_monthPosition >= 0) SelectMonth(m_monthPosition);
    SelectItem(m_itemPosition);
  }
  ShowCommodity(ItemAt(m_itemPosition));
  m_menuItem = m_itemPosition;
}

bool CKorvixInterestPanel::LoadInterestSettings() {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  const char* section = InterestSection(m_marketType);
  const int group = settings.GetInt("Interest_SectorSel", 0, section);
  const int month = m_marketType == kInterestOptions ? settings.GetInt("MonthCurSel", 0, section) : 0;
  const int item = settings.GetInt("Interest_Stock", 0, section);
  if (SelectGroup(group) == 0) return false;
  if (month >= 0 && SelectMonth(month) == 0) return false;
  return SelectItem(item) != 0;
}

void CKorvixInterestPanel::SaveInterestSettings() {
  if (m_marketType != kInterestOptions && m_marketType != kInterestFutures) return;
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  const char* section = InterestSection(m_marketType);
  settings.SetInt(m_groupPosition, "Interest_SectorSel", section);
  if (m_marketType == kInterestOptions) settings.SetInt(m_monthPosition, "MonthCurSel", section);
  settings.SetInt(m_itemPosition, "Interest_Stock", section);
}

void CKorvixInterestPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  // An empty contract list has no contract to hand on: -1, as for no commodity.
  const uint32_t id = ItemAt(m_itemPosition);
  if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(id)) {
    map->AddString("CommoditySymbol", c->GetSymbol());
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, static_cast<unsigned>(c->GetType()));
  }
  map->AddInteger("CommodityID", static_cast<int>(id));
}

// ---- input ----

LRESULT CKorvixInterestPanel::OnInfoBarCombo(WPARAM id, LPARAM position) {
  const int chosen = static_cast<int>(position);
  switch (static_cast<int>(id)) {
    case kGroupBoxId:
      SelectGroup(chosen);
      SelectMonth(0);
      SelectItem(0);
      ShowCommodity(ItemAt(0));
      break;
    case kMonthBoxId:
      if (chosen >= 0) SelectMonth(chosen);
      SelectItem(0);
      ShowCommodity(ItemAt(0));
      break;
    case kItemBoxId:
      SelectItem(chosen);
      ShowCommodity(ItemAt(chosen));
      break;
    default:
      break;
  }
  return 1;
}

int CKorvixInterestPanel::OnPanelKey(int code) {
  switch (code) {
    case 16:
      m_infoBar.ShowComboBoxListByOrder();
      return 1;
    case 3: case 4: case 5: case 6: case 7:
    case 10: case 11: case 12: case 13: case 14: case 15:
    case 23: case 25:
      return 1;
    default:
      return 0;
  }
}

BOOL CKorvixInterestPanel::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg && msg->message == WM_MOUSEWHEEL) {
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

// ---- menu ----

void CKorvixInterestPanel::OnRButtonDown(UINT, CPoint) {
  TrackContextMenuAtCursor(m_contextMenu, this);
}

void CKorvixInterestPanel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_contextMenu)) return;
  AppendGroupSubmenu(*menu, m_itemLongNames, m_menuItem, kFirstItemCommand, kLastItemCommand, kInterestMenuColumn,
                     "切換商品");
  menu->AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
  menu->AppendMenu(MF_STRING, kInterestExportCommand, "匯出至檔案");
  menu->AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
  AppendChartAndBackItems(*menu);
}

BOOL CKorvixInterestPanel::OnMenuCommand(UINT command) {
  if (RunChartAndBackCommand(*this, command)) return TRUE;
  switch (command) {
    case kInterestExportCommand:
      ExportReport();
      return TRUE;
    default:
      break;
  }
  if (command >= kFirstItemCommand && command <= kLastItemCommand) {
    const int position = static_cast<int>(command - kFirstItemCommand);
    if (SelectItem(position) != 0) ShowCommodity(ItemAt(position));
    m_menuItem = position;
    if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
    return TRUE;
  }
  return FALSE;
}

// ---- export ----

CString CKorvixInterestPanel::BuildExportHeader() const {
  CString header;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(m_display.GetCommodityId());
  if (!c) return header;
  if (static_cast<int>(c->GetType()) == kInterestOptions) {
    header.Format("商品： %s %d %s%d (%-6s)", InterestSectorName(c), static_cast<int>(CommodityHelper::GetContractSerise(c)),
                  InterestCallPutText(c), static_cast<int>(CommodityHelper::GetStrikePrice(c)), c->GetSymbol());
  } else {
    header.Format("商品：%s  (%-6s)", c->GetName(), c->GetSymbol());
  }
  header.Remove(',');
  return header;
}

void CKorvixInterestPanel::ExportReport() { m_report.ExportToExcel(m_exportTitle, BuildExportHeader()); }

// ---- layout, painting and scrolling ----

void CKorvixInterestPanel::OnSize(UINT type, int cx, int cy) {
  int width = 0, height = 0;
  if (TakeClientAsDesign(width, height)) {
    if (m_display.GetSafeHwnd()) m_display.MoveWindow(0, 30, width, 50);
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.MoveWindow(width - 16, 80, 16, height - 80);
    const CPoint barTop(0, 0), barBottom(width, 30), reportTop(0, 80), reportBottom(width - 16, height);
    m_layout.SetItemRect(kInfoBarId, &barTop, &barBottom);
    m_layout.SetItemRect(kReportId, &reportTop, &reportBottom);
    m_layout.Apply();
  }
  CKorvixBaseView::OnSize(type, cx, cy);
  RedrawScrollBar();
}

void CKorvixInterestPanel::OnPaint() {
  CPaintDC dc(this);
  RedrawScrollBar();
}

void CKorvixInterestPanel::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CKorvixBaseView::OnVScroll(code, position, bar);
  if (!m_report.GetSafeHwnd()) return;
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    m_report.GetScrollInfo(SB_VERT, &info, SIF_ALL);
    int row = static_cast<int>(position);
    if (row > info.nPos) row += static_cast<int>(info.nPage);
    row = std::min(row, m_report.GetItemCount() - 1);
    if (row >= 0) {
      if (code == SB_THUMBTRACK) {
        m_report.EnsureVisible(row, FALSE);
      } else {
        CRect first;
        m_report.GetItemRect(0, &first, LVIR_BOUNDS);
        m_report.Scroll(CSize(0, (row - m_report.GetTopIndex()) * first.Height()));
      }
    }
  } else {
    m_report.SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
  }
  RedrawScrollBar();
}

LRESULT CKorvixInterestPanel::OnScrollPosChanged(WPARAM, LPARAM) {
  RedrawScrollBar();
  return 1;
}

LRESULT CKorvixInterestPanel::OnVeskSetFont(WPARAM, LPARAM) {
  if (CFont* font = InterestProductFont()) {
    const WPARAM handle = reinterpret_cast<WPARAM>(font->GetSafeHandle());
    if (m_report.GetSafeHwnd()) m_report.SendMessage(WM_SETFONT, handle, 0);
    if (m_display.GetSafeHwnd()) m_display.SendMessage(WM_SETFONT, handle, 0);
  }
  Invalidate();
  return 1;
}

void CKorvixInterestPanel::RedrawInfoBar() {
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixInterestPanel::RedrawScrollBar() {
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
