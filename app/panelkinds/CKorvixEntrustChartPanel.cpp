#include "CKorvixEntrustChartPanel.h"

#include "CGlobalSetting.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelCommandTable.h"
#include "PanelConstantTables.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

using KorvixPanelTables::kOrderBookCategories;
using KorvixPanelTables::kOrderBookTitles;

namespace {

constexpr UINT kChartListed = 20101, kChartOtc = 20102, kChartCumulative = 20103, kChartPerPeriod = 20104;
constexpr UINT kChart15Sec = 20105, kChart1Min = 20106, kChart5Min = 20107, kChartGoBack = 20108;
constexpr UINT kChartCategoryBase = 20109;
constexpr int kChartF8 = FunctionKeyGroupCommand(8);

// Chart types of the top-left, top-right and bottom-left charts per tick mode (6 cumulative,
// 7 per period).
constexpr CKorvixTidewaveChart::EnChartType kTickModeCharts[2][3] = {
    {CKorvixTidewaveChart::eVolumes, CKorvixTidewaveChart::eOrders, CKorvixTidewaveChart::eAverage},
    {CKorvixTidewaveChart::ePeriodVolumes, CKorvixTidewaveChart::ePeriodOrders, CKorvixTidewaveChart::ePeriodAverage}};

bool ChartKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

int JumpTickOf(int interval) { return interval == 3 ? 1 : interval == 4 ? 4 : 20; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixEntrustChartPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixEntrustChartPanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_GROUP_CHOSEN, OnCategoryChosen)
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_QUERY_LINE, OnChartQueryLine)
  ON_MESSAGE(WM_KORVIX_MOVE_PAGE, OnChartMovePage)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnDataTrigger)
END_MESSAGE_MAP()

CKorvixEntrustChartPanel::CKorvixEntrustChartPanel() {
  for (int position = 1; position <= static_cast<int>(kOrderBookCategories.count); ++position)
    m_categories[position] = {position, kOrderBookCategories[static_cast<size_t>(position - 1)],
                              MakePanelId(8, 2, static_cast<unsigned>(position))};
  for (CKorvixTidewaveChart& chart : m_charts) chart.SetSeriesCache(&m_seriesCache);
}

CKorvixEntrustChartPanel::~CKorvixEntrustChartPanel() { DestroyContextMenu(); }

int CKorvixEntrustChartPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(2, 100, {{kTitleBarId, {0, 0}, {2, 5}}, {kTopLeftId, {0, 5}, {1, 53}},
                              {kTopRightId, {1, 5}, {2, 53}}, {kBottomLeftId, {0, 53}, {1, 100}},
                              {kIndexReportId, {1, 53}, {2, 100}}});
  const CRect none(0, 0, 0, 0);
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, none, this, kTitleBarId)) return -1;
  for (int i = 0; i < 3; ++i)
    if (!m_charts[i].Create(WS_CHILD | WS_VISIBLE, none, this, kTopLeftId + static_cast<UINT>(i))) return -1;
  if (!m_indexReport.Create(WS_CHILD | WS_VISIBLE, none, this, kIndexReportId)) return -1;
  m_titleBar.AddBtnImage("Market1_1.png", "Market1_2.png", 1, 0, "");
  m_titleBar.AddBtnImage("Market2_1.png", "Market2_2.png", 2, 0, "");
  m_titleBar.AddBtnImage("SumTick_1.png", "SumTick_2.png", 6, 1, "");
  m_titleBar.AddBtnImage("PerTick_1.png", "PerTick_2.png", 7, 1, "");
  m_titleBar.AddBtnImage("15SecTick_1.png", "15SecTick_2.png", 3, 2, "");
  m_titleBar.AddBtnImage("1MinTick_1.png", "1MinTick_2.png", 4, 2, "");
  m_titleBar.AddBtnImage("5MinTick_1.png", "5MinTick_2.png", 5, 2, "");
  CString title;
  title.Format("《%s》", "委買委賣走勢圖");
  m_titleBar.SetShowText(title, 0);
  m_titleBar.SetGroupTitleName("項目類別");
  std::deque<CString> titles;
  for (const auto& [position, category] : m_categories) titles.push_back(category.title);
  m_titleBar.SetGroupNameList(titles);
  LoadLastSettings();
  OnPanelCreated();
  return 0;
}

void CKorvixEntrustChartPanel::SetOwnCategory(int category, bool onRestore) {
  m_ownCategory = category;
  m_ownOnRestore = onRestore;
  if (!onRestore) SetChartType("", category);
}

void CKorvixEntrustChartPanel::LoadPanelState(CVeskSerializableMap* map) {
  CKorvixAutoLayoutBaseView::LoadPanelState(map);
  if (m_ownOnRestore) SetChartType("", m_ownCategory);
}

void CKorvixEntrustChartPanel::LoadLastSettings() {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  m_market = settings.GetLastEntrustMarket() == 2 ? 6 : 5;
  m_titleBar.SetBtnClick(m_market == 6 ? 2 : 1, -1);
  const int category = settings.GetLastEntrustSeqNo();
  m_category = category >= 1 && category <= 15 ? category : 1;
  const int interval = settings.GetLastJumpTick();
  m_interval = interval >= 3 && interval <= 5 ? interval : 4;
  m_titleBar.SetBtnClick(m_interval, -1);
  ApplyInterval(m_interval, FALSE);
  const int mode = settings.GetLastTickMode();
  m_tickMode = mode >= 6 && mode <= 7 ? mode : 6;
  m_titleBar.SetBtnClick(m_tickMode, -1);
  ApplyTickMode(m_tickMode, FALSE);
}

void CKorvixEntrustChartPanel::SaveLastSettings() {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.SetLastEntrustMarket(m_market == 5 ? 1 : 2);
  settings.SetLastEntrustSeqNo(m_category);
  settings.SetLastJumpTick(m_interval);
  settings.SetLastTickMode(m_tickMode);
}

void CKorvixEntrustChartPanel::SaveStateToHistory(CVeskSerializableMap*) {
  SaveLastSettings();
  DropSubscription();
}

void CKorvixEntrustChartPanel::OnDestroy() {
  DropSubscription();
  DestroyContextMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvixEntrustChartPanel::DestroyContextMenu() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

void CKorvixEntrustChartPanel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0 || client.Height() <= 0) return;
  const int w = client.Width(), h = client.Height();
  const int b = (h - 30) / 2 + 30;
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  const CPoint origin(0, 0), titleEnd(w, 30), chartTop(0, 30), middleTop(w / 2, 30), middle(w / 2, b), rightMiddle(w, b),
      leftMiddle(0, b), bottomMiddle(w / 2, h), end(w, h);
  m_layout.SetItemRect(kTitleBarId, &origin, &titleEnd);
  m_layout.SetItemRect(kTopLeftId, &chartTop, &middle);
  m_layout.SetItemRect(kTopRightId, &middleTop, &rightMiddle);
  m_layout.SetItemRect(kBottomLeftId, &leftMiddle, &bottomMiddle);
  m_layout.SetItemRect(kIndexReportId, &middle, &end);
  if (m_indexReport.GetSafeHwnd()) m_indexReport.ChangeBigFontSize(cx >= 1366 ? 1 : 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
}

void CKorvixEntrustChartPanel::SetChartType(const CString& title, int category) {
  CString shown = title;
  auto found = m_categories.find(category);
  if (shown.IsEmpty()) {
    if (found == m_categories.end()) return;
    shown = found->second.title;
  }
  int position = -1;
  int i = 0;
  for (const auto& [key, entry] : m_categories) {
    if (entry.category == category) position = i;
    ++i;
  }
  m_shownTitle = shown;
  m_titleBar.SetShowText(shown, position);
  ApplyChartType(category);
}

void CKorvixEntrustChartPanel::ApplyChartType(int category) {
  m_category = category;
  for (CKorvixTidewaveChart& chart : m_charts) chart.SetDataType(static_cast<EMarketEntrustData>(category));
  m_market = m_market == 5 ? 5 : 6;
  ApplyMarketToControls();
}

void CKorvixEntrustChartPanel::ApplyMarketToControls() {
  ApplyMarket(m_market);
  for (CKorvixTidewaveChart& chart : m_charts) chart.SetMarketType(static_cast<EMarketType>(m_market));
  m_indexReport.SetMarketGroup(static_cast<EMarketType>(m_market));
  for (CKorvixTidewaveChart& chart : m_charts) chart.SetIsCanDrawDC(1);
}

void CKorvixEntrustChartPanel::DropSubscription() {
  if (m_subscribedCommodity == kNoSubscription || m_subscribedCategory == 0) return;
  VeskDataLib::UnregisterTriggerEx(GetSafeHwnd(), m_subscribedCommodity, VeskDataGroup::eMarketEntrustFullData,
                                   m_subscribedCategory);
  m_subscribedCommodity = kNoSubscription;
  m_subscribedCategory = 0;
}

void CKorvixEntrustChartPanel::ApplyMarket(int market) {
  DropSubscription();
  const uint32_t index = VeskDataLib::GetMarketIndexCommodityID(market);
  VeskDataLib::RegisterTriggerEx(GetSafeHwnd(), index, VeskDataGroup::eMarketEntrustFullData, m_category);
  m_subscribedCommodity = index;
  m_subscribedCategory = m_category;
}

void CKorvixEntrustChartPanel::SetMarket(int button) {
  if (button == 1) m_market = 5;
  else if (button == 2) m_market = 6;
  ApplyMarketToControls();
}

void CKorvixEntrustChartPanel::ApplyInterval(int interval, BOOL redraw) {
  m_interval = interval;
  if (interval < 3 || interval > 5) return;
  for (CKorvixTidewaveChart& chart : m_charts) chart.ChangeJumpTick(JumpTickOf(interval), redraw);
}

void CKorvixEntrustChartPanel::ApplyTickMode(int mode, BOOL redraw) {
  m_tickMode = mode;
  if (mode != 6 && mode != 7) return;
  for (int i = 0; i < 3; ++i) m_charts[i].ChangeChart(kTickModeCharts[mode - 6][i], redraw);
}

void CKorvixEntrustChartPanel::SelectCategory(int position) {
  if (position < 0 || position == m_category) return;
  auto found = m_categories.find(position);
  DestroyContextMenu();
  if (found == m_categories.end()) return;
  // The sibling takes this panel's place: nothing of this view is touched afterwards.
  const PanelId panel = found->second.panelId;
  PanelCommandTable::Instance().SetCommandPanel(kChartF8, panel);
  OpenPanel(panel, false, nullptr);
}

LRESULT CKorvixEntrustChartPanel::OnTitleBarButton(WPARAM button, LPARAM) {
  const int id = static_cast<int>(button);
  if (id == 1 || id == 2) SetMarket(id);
  else if (id >= 3 && id <= 5) ApplyInterval(id, TRUE);
  else if (id == 6 || id == 7) ApplyTickMode(id, TRUE);
  return 1;
}

LRESULT CKorvixEntrustChartPanel::OnCategoryChosen(WPARAM, LPARAM position) {
  SelectCategory(static_cast<int>(position) + 1);
  return 1;
}

void CKorvixEntrustChartPanel::RelayToCharts(UINT message, WPARAM wParam, LPARAM lParam) {
  for (CKorvixTidewaveChart& chart : m_charts)
    if (chart.GetSafeHwnd()) chart.SendMessage(message, wParam, lParam);
}

LRESULT CKorvixEntrustChartPanel::OnChartQueryLine(WPARAM wParam, LPARAM lParam) {
  RelayToCharts(WM_KORVIX_QUERY_LINE, wParam, lParam);
  return 1;
}

LRESULT CKorvixEntrustChartPanel::OnChartMovePage(WPARAM wParam, LPARAM lParam) {
  RelayToCharts(WM_KORVIX_MOVE_PAGE, wParam, lParam);
  return 1;
}

LRESULT CKorvixEntrustChartPanel::OnDataTrigger(WPARAM wParam, LPARAM lParam) {
  RelayToCharts(WM_VESK_DATA_TRIGGER, wParam, lParam);
  return 1;
}

BOOL CKorvixEntrustChartPanel::PreTranslateMessage(MSG* msg) {
  if (IsMarketSwitchKey(msg)) {
    if (IsShiftOrCtrlHeld()) return FALSE;
    const int button = m_market == 5 ? 2 : 1;
    m_titleBar.SetBtnClick(button, -1);
    SetMarket(button);
    return TRUE;
  }
  if (ForwardRightClick(msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

int CKorvixEntrustChartPanel::OnPanelKey(int code) {
  const int count = static_cast<int>(m_categories.size());
  switch (code) {
    case 7:
      m_interval = m_interval == 3 ? 4 : m_interval == 4 ? 5 : 3;
      m_titleBar.SetBtnClick(m_interval, -1);
      ApplyInterval(m_interval, TRUE);
      return 1;
    case 8:
      if (ChartKeyDown(VK_CONTROL))
        for (CKorvixTidewaveChart& chart : m_charts) chart.CancelQueryLine();
      return 0;
    case 10:
    case 12: {
      int steps = 1;
      if (ChartKeyDown(VK_CONTROL)) steps = m_interval == 3 ? 20 : m_interval == 4 ? 10 : 5;
      for (CKorvixTidewaveChart& chart : m_charts) {
        if (code == 10) chart.MoveCursorLineLeft(steps);
        else chart.MoveCursorLineRight(steps);
      }
      return 1;
    }
    case 14:
      SelectCategory(m_category >= count ? 1 : m_category + 1);
      return 1;
    case 15:
      SelectCategory(m_category <= 1 ? count : m_category - 1);
      return 1;
    case 16:
      m_tickMode = m_tickMode == 6 ? 7 : 6;
      m_titleBar.SetBtnClick(m_tickMode, -1);
      ApplyTickMode(m_tickMode, TRUE);
      return 1;
    default:
      return 0;
  }
}

void CKorvixEntrustChartPanel::OnRButtonDown(UINT flags, CPoint point) {
  DestroyContextMenu();
  if (m_menu.CreatePopupMenu()) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
  }
  CView::OnRButtonDown(flags, point);
}

void CKorvixEntrustChartPanel::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_menu.GetSafeHmenu()) return;
  menu->AppendMenu(MF_STRING | (m_market == 5 ? MF_CHECKED : 0), kChartListed, "集中市場");
  menu->AppendMenu(MF_STRING | (m_market == 6 ? MF_CHECKED : 0), kChartOtc, "店頭市場");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING | (m_tickMode == 6 ? MF_CHECKED : 0), kChartCumulative, "累計");
  menu->AppendMenu(MF_STRING | (m_tickMode == 7 ? MF_CHECKED : 0), kChartPerPeriod, "分時");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING | (m_interval == 3 ? MF_CHECKED : 0), kChart15Sec, "15秒");
  menu->AppendMenu(MF_STRING | (m_interval == 4 ? MF_CHECKED : 0), kChart1Min, "1分鐘");
  menu->AppendMenu(MF_STRING | (m_interval == 5 ? MF_CHECKED : 0), kChart5Min, "5分鐘");
  menu->AppendMenu(MF_SEPARATOR);
  CMenu categories;
  categories.CreatePopupMenu();
  const int breakAt = static_cast<int>(m_categories.size()) / 2 + 2;
  for (const auto& [position, category] : m_categories) {
    UINT flags = MF_STRING;
    if (position == breakAt) flags |= MF_MENUBARBREAK;
    if (category.category == m_category) flags |= MF_CHECKED;
    categories.AppendMenu(flags, kChartCategoryBase + static_cast<UINT>(position), category.title);
  }
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(categories.Detach()), "項目類別");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kChartGoBack, STR_MENU_BACK);
}

BOOL CKorvixEntrustChartPanel::OnMenuCommand(UINT command) {
  DestroyContextMenu();
  switch (command) {
    case kChartListed:
    case kChartOtc: {
      const int button = command == kChartListed ? 1 : 2;
      m_titleBar.SetBtnClick(button, -1);
      SetMarket(button);
      return TRUE;
    }
    case kChartCumulative:
    case kChartPerPeriod: {
      const int mode = command == kChartCumulative ? 6 : 7;
      m_titleBar.SetBtnClick(mode, -1);
      ApplyTickMode(mode, TRUE);
      return TRUE;
    }
    case kChart15Sec:
    case kChart1Min:
    case kChart5Min: {
      const int interval = static_cast<int>(command - kChart15Sec) + 3;
      m_titleBar.SetBtnClick(interval, -1);
      ApplyInterval(interval, TRUE);
      return TRUE;
    }
    case kChartGoBack:
      if (IKorvixPanelFrame* frame = GetPanelFrame()) frame->GoBackPanel();
      return TRUE;
    default:
      break;
  }
  if (command >= kChartCategoryBase + 1 && command <= kChartCategoryBase + 15)
    SelectCategory(static_cast<int>(command - kChartCategoryBase));
  return TRUE;
}
