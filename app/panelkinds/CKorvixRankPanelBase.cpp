#include "CKorvixRankPanelBase.h"

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelBandLayout.h"
#include "PanelCommandTable.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"
#include "VeskFieldIds.h"

namespace {

using namespace VeskFieldId;

constexpr uint32_t kTradeVolume = PriceVolume::TradeVolume, kTradeValue = PriceVolume::TradeValue,
                   kDiffPercent = PriceVolume::DiffPercent, kTradePrice = PriceVolume::TradePrice,
                   kOscillate = PriceVolume::OscillatePercent, kInnerOuter = PriceVolume::InnerOuterPercent,
                   kVolPercent = PriceVolume::VolPercent, kBidPrice = PriceVolume::BidPrice,
                   kAskPrice = PriceVolume::AskPrice, kOpenPrice = PassivatePriceVolume::OpenPrice,
                   kCeiling = PassivatePriceVolume::CeilingPrice, kFloor = PassivatePriceVolume::FloorPrice,
                   kTurnOver = PriceVolume::TurnOver, kSymbol = Ungrouped::StockSymbol,
                   kPostMarket = OddLot::OLSPostMarketVolume;

const RankTypeRow kRankTypes[] = {
    {3, "成量排行", "成交量排行", kTradeVolume, 1, 1, 1},
    {4, "成值排行", "成交值排行", kTradeValue, 2, 2, 2},
    {6, "漲幅排行", "漲幅排行", kDiffPercent, 3, 3, 3},
    {7, "跌幅排行", "跌幅排行", kDiffPercent, 4, 4, 4},
    {22, "創新高價", "創新高價排行", kTradePrice, 5, 5, 5},
    {23, "創新低價", "創新低價排行", kTradePrice, 6, 6, 6},
    {5, "成價排行", "成交價排行", kTradePrice, 7, 7, 7},
    {8, "振幅排行", "振幅排行", kOscillate, 8, 8, 8},
    {9, "內外比率", "內外比排行", kInnerOuter, 9, 0, 0},
    {10, "成量比率", "量比率排行", kVolPercent, 10, 0, 0},
    {12, "買氣強勢", "買氣強勢排行", kTradeVolume, 11, 0, 0},
    {13, "賣壓強勢", "賣壓強勢排行", kTradeVolume, 12, 0, 0},
    {14, "漲停打開", "漲停打開排行", kTradePrice, 13, 0, 0},
    {15, "跌停打開", "跌停打開排行", kTradePrice, 14, 0, 0},
    {16, "買進排行", "買進排行", kBidPrice, 15, 0, 0},
    {17, "賣出排行", "賣出排行", kAskPrice, 16, 0, 0},
    {18, "買氣強大", "買氣強大排行", kTradePrice, 17, 0, 0},
    {19, "賣壓沉重", "賣壓沉重排行", kTradePrice, 18, 0, 0},
    {20, "急漲排行", "急漲排行", kTradePrice, 19, 9, 9},
    {21, "急跌排行", "急跌排行", kTradePrice, 20, 10, 10},
    {24, "開盤強勢", "開盤強勢排行", kOpenPrice, 21, 11, 11},
    {25, "開盤弱勢", "開盤弱勢排行", kOpenPrice, 22, 12, 12},
    {26, "開低走高", "開低走高排行", kOpenPrice, 23, 0, 13},
    {27, "開高走低", "開高走低排行", kOpenPrice, 24, 0, 14},
    {28, "開盤漲停", "開盤漲停排行", kOpenPrice, 25, 0, 0},
    {29, "開盤跌停", "開盤跌停排行", kOpenPrice, 26, 0, 0},
    {30, "即將漲停", "即將漲停排行", kCeiling, 27, 0, 0},
    {31, "即將跌停", "即將跌停排行", kFloor, 28, 0, 0},
    {35, "瞬間趨跌", "瞬間趨跌排行", kTradePrice, 29, 0, 0},
    {36, "瞬間趨漲", "瞬間趨漲排行", kTradePrice, 30, 0, 0},
    {39, "週轉比率", "週轉比率排行", kTurnOver, 31, 0, 0},
    {44, "權證成量", "權證成交量排行", kTradeVolume, 32, 0, 0},
    {33, "五日強勢", "五日強勢排行", kDiffPercent, 0, 13, 0},
    {34, "五日弱勢", "五日弱勢排行", kDiffPercent, 0, 14, 0},
};

// The Taiwan kind's lists outside every category table: their own column, no category switching.
struct SpecialRankRow {
  int type;
  uint32_t field;
};
const SpecialRankRow kSpecialRanks[] = {{1, kDiffPercent}, {2, kDiffPercent}, {37, kSymbol},
                                        {38, kSymbol},     {40, kPostMarket}, {43, kSymbol}};

const ReportPanelRow kRankReportRow{20005, 20031, 20049, ReportPanelRow::EmptyPage::kZeroOfZero, true};
constexpr UINT kPrevCategory = 20028, kNextCategory = 20029, kCategoryDropDown = 20030;
constexpr UINT kMarketBase = 20050;
constexpr int kRankF2 = FunctionKeyGroupCommand(2);
// The Taiwan market chosen last, shared by every Taiwan ranking panel.
int g_taiwanRankMarket = 1;

bool RankKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

const RankTypeRow* FindRankType(int type) {
  for (const RankTypeRow& row : kRankTypes)
    if (row.type == type) return &row;
  return nullptr;
}

IMPLEMENT_DYNAMIC(CKorvixRankPanelBase, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixRankPanelBase, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_REPORT_ROW_NOTIFIES(CKorvixRankPanelBase::kReportId)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_GROUP_CHOSEN, OnCategoryChosen)
  ON_WM_TIMER()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CKorvixRankPanelBase::CKorvixRankPanelBase(const KindRow& row, std::unique_ptr<CKorvixQuotaReport> report,
                                           int& kindDisplayType)
    : m_row(row), m_report(std::move(report)), m_kindDisplayType(kindDisplayType),
      m_skeleton(*this, *m_report, kRankReportRow) {
  if (m_row.markets == KindMarkets::kHongKong) m_market = 4;
  if (m_row.markets != KindMarkets::kChina) BuildCategoryMap(false);
}

void CKorvixRankPanelBase::BuildCategoryMap(bool keepExisting) {
  if (!keepExisting) m_categories.clear();
  const unsigned y = m_row.markets == KindMarkets::kChina && m_market == 7 ? 4 : m_row.panelY;
  for (const RankTypeRow& type : kRankTypes) {
    const int position = type.*(m_row.position);
    if (position <= 0) continue;
    // Positions already there keep their first entry.
    m_categories.emplace(position, RankCategory{type.type, type.shortName,
                                                MakePanelId(m_row.panelX, y, static_cast<unsigned>(position))});
  }
}

int CKorvixRankPanelBase::CategoryPosition(int type) const {
  for (const auto& [position, category] : m_categories)
    if (category.rankType == type) return position;
  return 0;
}

int CKorvixRankPanelBase::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(1, 10, {{kTitleBarId, {0, 0}, {1, 1}}, {kReportId, {0, 1}, {1, 10}}});
  if (!m_skeleton.CreateReport(kReportId)) return -1;
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId)) return -1;
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    const unsigned last = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
    if (params && !params->IsEmpty() && last != 0xFFFFFFFFu) m_focusCommodity = last;
  }
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  m_kindDisplayType = settings.GetInt("DisplayType", 0, m_row.section);
  m_skeleton.SetDisplayType(m_kindDisplayType);
  if (m_row.markets == KindMarkets::kTaiwan) {
    g_taiwanRankMarket = settings.GetInt("ReportMarketType", 1, m_row.section);
    m_market = g_taiwanRankMarket;
  }
  m_titleBar.SetListObjectWidth(150);
  if (m_row.markets == KindMarkets::kTaiwan) {
    m_titleBar.AddBtnImage("Market1_1.png", "Market1_2.png", 1, 0, "");
    m_titleBar.AddBtnImage("Market2_1.png", "Market2_2.png", 2, 0, "");
    m_titleBar.AddBtnImage("Market3_1.png", "Market3_2.png", 3, 0, "");
    m_titleBar.SetBtnClick(m_market == 2 || m_market == 3 ? m_market : 1, -1);
  }
  m_titleBar.SetGroupTitleName("排行類別");
  std::deque<CString> titles;
  for (const auto& [position, category] : m_categories) titles.push_back(FindRankType(category.rankType)->defaultTitle);
  if (m_row.markets == KindMarkets::kChina) {
    for (const RankTypeRow& type : kRankTypes)
      if (type.*(m_row.position) > 0) titles.push_back(type.defaultTitle);
  }
  m_titleBar.SetGroupNameList(titles);
  m_skeleton.TurnMarketStripOn();
  OnPanelCreated();
  return 0;
}

void CKorvixRankPanelBase::OnDestroy() {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_kindDisplayType, "DisplayType", m_row.section);
  if (m_row.markets == KindMarkets::kTaiwan) settings.SetInt(g_taiwanRankMarket, "ReportMarketType", m_row.section);
  m_skeleton.Destroy();
  CKorvixBaseView::OnDestroy();
}

void CKorvixRankPanelBase::OnSize(UINT type, int cx, int cy) {
  if (!TakeSettledClientSize(*this, m_layout, cx, cy)) return;
  StackPanelBands(m_layout, cx, cy, {{kTitleBarId, 30}, {kReportId, 0}});
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
}

void CKorvixRankPanelBase::OnTimer(UINT_PTR id) {
  m_skeleton.OnTimer(id);
  CKorvixBaseView::OnTimer(id);
}

void CKorvixRankPanelBase::OnSetFocus(CWnd*) {
  if (m_report->GetSafeHwnd()) m_report->SetFocus();
}

void CKorvixRankPanelBase::FollowMarketIndex() {
  SetMarketIndexCommodity(m_row.markets == KindMarkets::kTaiwan && m_market == 2 ? 6 : 5);
}

CString CKorvixRankPanelBase::MarketPrefix() const {
  const char* name = nullptr;
  switch (m_row.markets) {
    case KindMarkets::kTaiwan:
      name = m_market == 1 ? "集中市場" : m_market == 2 ? "店頭市場" : "全市場";
      break;
    case KindMarkets::kHongKong:
      name = "港股";
      break;
    case KindMarkets::kChina:
      name = m_market == 6 ? "滬股" : m_market == 7 ? "深股" : nullptr;
      break;
  }
  CString prefix;
  if (name) prefix.Format("《%s》 ", name);
  return prefix;
}

void CKorvixRankPanelBase::ApplyRankField(int type) {
  m_fixedField = CKorvixQuotaReport::kNoField;
  if (m_row.markets == KindMarkets::kTaiwan) {
    for (const SpecialRankRow& special : kSpecialRanks) {
      if (special.type != type) continue;
      m_fixedField = special.field;
      FixRankField(m_fixedField);
      m_categorySwitch = 0;
      m_titleBar.SetIsChoiceBtnEnable(0);
      return;
    }
  }
  if (CategoryPosition(type) > 0) {
    m_fixedField = FindRankType(type)->rankField;
    FixRankField(m_fixedField);
  }
  m_categorySwitch = 1;
  m_titleBar.SetIsChoiceBtnEnable(1);
}

void CKorvixRankPanelBase::ApplyDefaultSort(BOOL keepRow) {
  if (m_row.markets != KindMarkets::kTaiwan) return;
  if (m_report->GetSortedField() != CKorvixQuotaReport::kNoField) {
    m_sortField = m_report->GetSortedField();
    m_sortOrder = m_report->GetSortType();
  } else {
    m_sortField = CategoryPosition(m_rankType) > 0 ? FindRankType(m_rankType)->rankField : CKorvixQuotaReport::kNoField;
    m_sortOrder = m_rankType == 7 ? 1 : 2;
  }
  SortOnceWhenFirstIn(m_sortField, m_sortOrder, keepRow);
}

void CKorvixRankPanelBase::ApplyRankType(int type, const CString& title) {
  if (m_row.markets == KindMarkets::kChina) BuildCategoryMap(true);
  FollowMarketIndex();
  CString shown = title;
  if (shown.IsEmpty() && CategoryPosition(type) > 0) shown = FindRankType(type)->defaultTitle;
  m_title = shown;
  m_rankType = type;
  CString text = MarketPrefix();
  ApplyRankField(type);
  ApplyDefaultSort(FALSE);
  if (m_rankType != 0) {
    m_titleText = text + m_title;
    m_titleBar.SetShowText(m_titleText, CategoryPosition(type) - 1);
  }
  SelectRanking(m_market, m_rankType);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const char* prefix = "RankReport";
  if (m_row.markets == KindMarkets::kHongKong) prefix = "HKRankReport";
  if (m_row.markets == KindMarkets::kChina) prefix = m_market == 7 ? "SZRankReport" : "SHRankReport";
  m_layoutKey.Format("%s%d", prefix, m_rankType);
  m_report->LoadFieldSetting(m_layoutKey);
}

void CKorvixRankPanelBase::SetReportMarketType(int market) {
  if (m_row.markets != KindMarkets::kTaiwan || market < 1 || market > 7) return;
  m_titleBar.SetBtnClick(market == 2 || market == 3 ? market : 1, -1);
  g_taiwanRankMarket = market;
  m_market = market;
  // Kept for the rankings opened next, which read it while this panel still stands.
  VeskConfig::CUserSetting::Instance().SetInt(g_taiwanRankMarket, "ReportMarketType", m_row.section);
  ApplyRankType(m_rankType, CString(m_title));
}

void CKorvixRankPanelBase::OpenRankCategory(int index) {
  if (index < 0) return;
  auto found = m_categories.find(index + 1);
  const PanelId panel = found == m_categories.end() ? static_cast<PanelId>(-1) : found->second.panelId;
  m_skeleton.DestroyContextMenu();
  if (panel == static_cast<PanelId>(-1)) return;
  // The sibling takes this panel's place: nothing of this view is touched afterwards.
  PanelCommandTable::Instance().SetCommandPanel(kRankF2, panel);
  OpenPanel(panel, false, nullptr);
}

void CKorvixRankPanelBase::StepRankCategory(bool forward) {
  const int position = CategoryPosition(m_rankType);
  if (m_categories.empty() || position == 0) return;
  const int count = static_cast<int>(m_categories.size());
  int next = forward ? position + 1 : position - 1;
  if (next > count) next = 1;
  if (next < 1) next = count;
  OpenRankCategory(next - 1);
}

int CKorvixRankPanelBase::FocusCommodity(uint32_t commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return 0;
  SelectRanking(m_market, m_rankType);
  m_report->MoveToCommodityIDPosition(commodityId, TRUE);
  m_focusCommodity = commodityId;
  return 1;
}

void CKorvixRankPanelBase::LoadPanelState(CVeskSerializableMap* map) {
  m_skeleton.SetDisplayType(m_kindDisplayType);
  ApplyDefaultSort(TRUE);
  if (map && map->IsExist("CommoditySymbol")) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(map->QueryString("CommoditySymbol"));
    if (id != 0xFFFFFFFFu) m_focusCommodity = id;
  }
  if (m_focusCommodity != 0xFFFFFFFFu) {
    SetReportLastFocus(m_focusCommodity);
    m_report->MoveToCommodityIDPosition(m_focusCommodity, TRUE);
    m_report->SetSortFocusCommodityID(m_focusCommodity);
  }
}

void CKorvixRankPanelBase::SaveStateToHistory(CVeskSerializableMap* map) {
  if (map) {
    const CString symbol = SymbolOf(m_skeleton.CurrentCommodity());
    if (!symbol.IsEmpty()) map->AddString("CommoditySymbol", symbol);
    if (m_row.markets != KindMarkets::kTaiwan) map->AddInteger("ReportMarketType", m_market);
  }
  VeskConfig::CUserSetting::Instance().SetInt(m_kindDisplayType, "DisplayType", m_row.section);
}

void CKorvixRankPanelBase::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  const uint32_t current = m_skeleton.CurrentCommodity();
  const CString symbol = SymbolOf(current);
  if (!symbol.IsEmpty()) map->AddString("CommoditySymbol", symbol);
  map->AddInteger("CommodityID", static_cast<int32_t>(current));
  if (m_row.markets != KindMarkets::kTaiwan) map->AddInteger("ReportMarketType", m_market);
}

int CKorvixRankPanelBase::SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) {
  const CString symbol = SymbolOf(m_focusCommodity);
  if (map && !symbol.IsEmpty()) map->AddString("StockSymbol", symbol);
  FocusCommodity(0xFFFFFFFFu);
  if (VeskDataLib::IsValidCommodityID(m_commodityId)) UnregisterCommodity();
  UnregisterPanelEvents();
  return 1;
}

int CKorvixRankPanelBase::ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return ResumePanelTriggers(*this, map, ResumeGuard::kNamedCommodity, [this](uint32_t id) { FocusCommodity(id); });
}

LRESULT CKorvixRankPanelBase::OnTitleBarButton(WPARAM button, LPARAM) {
  // Only the Taiwan kind has market buttons.
  if (m_row.markets != KindMarkets::kTaiwan) return 0;
  const int id = static_cast<int>(button);
  if (id >= 1 && id <= 3) {
    SetReportMarketType(id);
    return 1;
  }
  return id >= 4 && id <= 7 ? 0 : 1;
}

LRESULT CKorvixRankPanelBase::OnCategoryChosen(WPARAM, LPARAM position) {
  OpenRankCategory(static_cast<int>(position));
  return 1;
}

void CKorvixRankPanelBase::OnReportNotify(UINT code) {
  const bool taiwan = m_row.markets == KindMarkets::kTaiwan;
  if (code == 0) m_skeleton.OnReportActivate(taiwan, taiwan ? 11 : 0, kPartInputBox | kPartMessage);
  else if (code == 1) m_skeleton.OnReportSelChange(kPartInputBox);
  else RedrawStatusBar(kPartMessage);
}

int CKorvixRankPanelBase::OnPanelKey(int code) {
  switch (code) {
    case 16:
    case 22:
      StepRankCategory(true);
      return 1;
    case 20:
      StepRankCategory(false);
      return 1;
    default: {
      const int handled = m_skeleton.HandleCommonKey(code);
      if (m_kindDisplayType != m_skeleton.GetDisplayType()) {
        m_kindDisplayType = m_skeleton.GetDisplayType();
        VeskConfig::CUserSetting::Instance().SetInt(m_kindDisplayType, "DisplayType", m_row.section);
      }
      return handled;
    }
  }
}

BOOL CKorvixRankPanelBase::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_DIVIDE || msg->wParam == VK_OEM_2) &&
      (RankKeyDown(VK_LCONTROL) || RankKeyDown(VK_CONTROL))) {
    if (m_categorySwitch) m_titleBar.OnChangeGroup(999, 0);
    return TRUE;
  }
  if (m_row.markets == KindMarkets::kTaiwan && IsMarketSwitchKey(msg)) {
    if (IsShiftOrCtrlHeld()) return FALSE;
    SetReportMarketType(m_market >= 3 ? 1 : m_market + 1);
    return TRUE;
  }
  if (ForwardRightClick(msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvixRankPanelBase::OnRButtonDown(UINT, CPoint) { m_skeleton.TrackContextMenu(); }

void CKorvixRankPanelBase::OnInitMenu(CMenu* menu) {
  if (!m_skeleton.IsContextMenu(menu)) return;
  const bool taiwan = m_row.markets == KindMarkets::kTaiwan;
  if (taiwan) {
    const char* names[] = {"集中市場", "店頭市場", "全市場"};
    for (int m = 1; m <= 3; ++m)
      menu->AppendMenu(MF_STRING | (m == m_market ? MF_CHECKED : 0), kMarketBase + static_cast<UINT>(m), names[m - 1]);
  }
  if (m_categorySwitch) {
    if (taiwan) menu->AppendMenu(MF_SEPARATOR);
    CMenu categories;
    categories.CreatePopupMenu();
    for (const auto& [position, category] : m_categories) {
      UINT flags = MF_STRING;
      if (position == 1) flags |= MF_MENUBREAK;
      else if (position % m_row.columnEvery == 1) flags |= MF_MENUBARBREAK;
      if (category.rankType == m_rankType) flags |= MF_CHECKED | MF_DISABLED;
      categories.AppendMenu(flags, m_row.categoryBase + static_cast<UINT>(position), category.shortName);
    }
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(categories.Detach()), "切換排行類別\t\t\t/");
    menu->AppendMenu(MF_STRING, kPrevCategory, "上一個類別\t\t\t<");
    menu->AppendMenu(MF_STRING, kNextCategory, "下一個類別\t\t\t>");
  }
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kCategoryDropDown, "開啟下拉選單\t\t\tCtrl+/");
  menu->AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendFavourites(*menu);
  menu->AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendReportBlock(*menu);
}

BOOL CKorvixRankPanelBase::OnMenuCommand(UINT command) {
  // The menu is done with before the command runs: a command may replace this panel.
  m_skeleton.DestroyContextMenu();
  const bool taiwan = m_row.markets == KindMarkets::kTaiwan;
  if (taiwan && command >= kMarketBase && command <= kMarketBase + 3) {
    if (command > kMarketBase) SetReportMarketType(static_cast<int>(command - kMarketBase));
    return TRUE;
  }
  if (command > m_row.categoryBase && command <= m_row.categoryBase + static_cast<UINT>(m_row.categoryCount)) {
    OpenRankCategory(static_cast<int>(command - m_row.categoryBase) - 1);
    return TRUE;
  }
  if (command >= kMarketBase) return TRUE;
  switch (command) {
    case kPrevCategory:
      StepRankCategory(false);
      return TRUE;
    case kNextCategory:
      StepRankCategory(true);
      return TRUE;
    case kCategoryDropDown:
      m_titleBar.OnChangeGroup(999, 0);
      return TRUE;
    default:
      break;
  }
  if (command == 20023 && m_row.overviewPanel != 0) {
    OpenPanel(m_row.overviewPanel, true, nullptr);
    return TRUE;
  }
  if (m_skeleton.HandleReportCommand(command) == 0) m_skeleton.OnAddToGroupCommand(command);
  else if (command >= 20011 && command <= 20016) {
    m_kindDisplayType = m_skeleton.GetDisplayType();
    VeskConfig::CUserSetting::Instance().SetInt(m_kindDisplayType, "DisplayType", m_row.section);
  }
  return TRUE;
}

void CKorvixRankPanelBase::DrawStatusMessage(CDC* dc, const RECT& cell) { m_skeleton.DrawStatusMessage(dc, cell); }
