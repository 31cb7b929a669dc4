#include "KorvixMarketIndexTrendPanel.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "MarketPanelParts.h"
#include "PanelConstantTables.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kIndexMarketBase[3] = {20001, 20101, 20201};
constexpr UINT kIndexAvgLine = 20991, kIndexHighLow = 20992, kIndexTechAnalysis = 20990;
const char* const kIndexMarketNames[3] = {"集中市場", "店頭市場", "新編市場"};
constexpr uint32_t kNoIndex = 0xFFFFFFFFu;


}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_4_1_1_Panel, CKorvixChartPanelFrame)

BEGIN_MESSAGE_MAP(CKorvix_4_1_1_Panel, CKorvixChartPanelFrame)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvix_4_1_1_Panel::CKorvix_4_1_1_Panel() : CKorvixChartPanelFrame(true), m_lineFont(this, true, true) {}

int CKorvix_4_1_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  MarketPanelParts::StackTitleBarOverChart(m_layout, kTitleBarId, kChartId, MarketPanelParts::kWideTitleBar);
  const CRect none(0, 0, 0, 0);
  if (!m_chart.Create(WS_CHILD | WS_VISIBLE, none, this, kChartId)) return -1;
  if (CFont* font = m_lineFont.GetLevelFont(42)) m_chart.SetFont(font, 42);
  if (CFont* font = m_lineFont.GetLevelFont(32)) m_chart.SetGridTimeFont(font, 32);
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, none, this, kTitleBarId)) return -1;
  m_titleBar.AddBtnImage("Market1_1.png", "Market1_2.png", 0, 0, "");
  m_titleBar.AddBtnImage("Market2_1.png", "Market2_2.png", 1, 0, "");
  m_titleBar.AddBtnImage("Market4_1.png", "Market4_2.png", 2, 0, "");
  CString caption;
  caption.Format("《%s》", "大盤走勢圖");
  m_titleBar.SetShowText(caption, 0);
  BuildMarketIndexLists();
  SetTimer(kShowLastIndexTimer, 1, nullptr);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 0;
}

void CKorvix_4_1_1_Panel::BuildMarketIndexLists() {
  for (MarketIndexList& list : m_lists) list = MarketIndexList{};
  for (int group = 1; group <= 4; ++group) {
    const uint32_t n = VeskDataLib::GetMarketGroupCommodityIDCount(group);
    if (n == 0) continue;
    std::vector<uint32_t> ids(n, 0);
    const uint32_t got = VeskDataLib::GetMarketGroupCommodityIDRange(group, 0, ids.data(), n);
    MarketIndexList& list = m_lists[group >= 3 ? 2 : group - 1];
    for (uint32_t i = 0; i < got && i < n; ++i) {
      const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(ids[i]);
      if (!commodity) continue;
      CString text;
      text.Format("%s(%s)", commodity->GetName(), commodity->GetSymbol());
      list.entries.push_back({text, ids[i]});
    }
  }
  for (MarketIndexList& list : m_lists) list.count = static_cast<int>(list.entries.size());
}

void CKorvix_4_1_1_Panel::OnTimer(UINT_PTR id) {
  if (id == kShowLastIndexTimer) ShowLastIndex();
  CKorvixBaseView::OnTimer(id);
}

void CKorvix_4_1_1_Panel::ShowLastIndex() {
  KillTimer(kShowLastIndexTimer);
  const uint32_t last = VeskConfig::CGlobalSetting::Instance().GetLastF4TWIndexCommodityID();
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(last)) {
    const int type = static_cast<int>(commodity->GetType());
    m_market = type == 4 ? 3 : type;
    SetChartCommodity(last);
    PressMarketButton();
    if (m_market >= 1 && m_market <= 3) m_lists[m_market - 1].selected = FindIndexPosition(m_market, last);
  } else if (!m_lists[0].entries.empty()) {
    SetChartCommodity(m_lists[0].entries[0].commodityId);
    PressMarketButton();
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvix_4_1_1_Panel::SetChartCommodity(uint32_t commodityId) {
  m_chart.SetCommodityID(commodityId);
  if (VeskDataLib::QueryCommodity(commodityId)) {
    VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
    settings.SetLastF4TWIndexCommodityID(commodityId);
    settings.SetLastTWIndexCommodityID(commodityId);
  }
}

void CKorvix_4_1_1_Panel::PressMarketButton() {
  if (m_market >= 1 && m_market <= 3) m_titleBar.SetBtnClick(m_market - 1, -1);
}

int CKorvix_4_1_1_Panel::FindIndexPosition(int market, uint32_t commodityId) const {
  if (market < 1 || market > 3) return 0;
  const std::vector<MarketIndexList::Entry>& entries = m_lists[market - 1].entries;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].commodityId == commodityId) return static_cast<int>(i);
  return 0;
}

MarketIndexList* CKorvix_4_1_1_Panel::CurrentList() {
  return m_market >= 1 && m_market <= 3 ? &m_lists[m_market - 1] : nullptr;
}

void CKorvix_4_1_1_Panel::SelectMarket(int button) {
  if (button < 0 || button > 2) return;
  m_market = button + 1;
  // An empty list has no entry to show: the chart keeps its commodity.
  const MarketIndexList& list = m_lists[button];
  if (list.selected >= 0 && list.selected < static_cast<int>(list.entries.size()))
    SetChartCommodity(list.entries[static_cast<size_t>(list.selected)].commodityId);
}

void CKorvix_4_1_1_Panel::ShowPreviousIndex() { StepIndex(false); }

void CKorvix_4_1_1_Panel::ShowNextIndex() { StepIndex(true); }

void CKorvix_4_1_1_Panel::StepIndex(bool forward) {
  MarketIndexList* list = CurrentList();
  if (!list) {
    SetChartCommodity(kNoIndex);
    return;
  }
  if (list->count == 0) return;
  // Either way the selection wraps round the list.
  if (forward) list->selected = list->selected + 1 >= list->count ? 0 : list->selected + 1;
  else list->selected = list->selected - 1 < 0 ? list->count - 1 : list->selected - 1;
  SetChartCommodity(list->entries[static_cast<size_t>(list->selected)].commodityId);
}

LRESULT CKorvix_4_1_1_Panel::OnTitleBarButton(WPARAM button, LPARAM) {
  const int id = static_cast<int>(button);
  if (id >= 0 && id <= 2) SelectMarket(id);
  return 1;
}

void CKorvix_4_1_1_Panel::ShowNextMarket() {
  const int next = m_market == 1 ? 2 : m_market == 2 ? 3 : 1;
  SelectMarket(next - 1);
  m_titleBar.SetBtnClick(next - 1, -1);
}

int CKorvix_4_1_1_Panel::OnPanelKey(int code) {
  if (TakePriceChartKey(m_chart, code, true)) return 1;
  switch (code) {
    case 5:
      ShowPreviousIndex();
      return 1;
    case 6:
      ShowNextIndex();
      return 1;
    default:
      return 0;
  }
}

void CKorvix_4_1_1_Panel::SaveStateToHistory(CVeskSerializableMap*) {
  const uint32_t shown = m_chart.GetCurCommodityID();
  if (VeskDataLib::QueryCommodity(shown)) VeskConfig::CGlobalSetting::Instance().SetLastF4TWIndexCommodityID(shown);
}

void CKorvix_4_1_1_Panel::SavePanelState(CVeskSerializableMap* map) {
  MarketPanelParts::SaveShownCommodity(map, m_chart.GetCurCommodityID());
}

void CKorvix_4_1_1_Panel::AppendMenuItems(CMenu& menu) {
  for (int m = 0; m < 3; ++m) {
    CMenu popup;
    popup.CreatePopupMenu();
    const MarketIndexList& list = m_lists[m];
    // A market's command range holds 100 entries: the rest are reached with PgUp and PgDn.
    const int shown = std::min(list.count, kMenuEntriesPerMarket);
    for (int i = 0; i < shown; ++i) {
      const int n = i + 1;
      UINT flags = MF_STRING;
      if (n > 15 && n % 15 == 1) flags |= MF_MENUBARBREAK;
      if (m + 1 == m_market && i == list.selected) flags |= MF_CHECKED | MF_DISABLED;
      popup.AppendMenu(flags, kIndexMarketBase[m] + static_cast<UINT>(i), list.entries[static_cast<size_t>(i)].text);
    }
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), kIndexMarketNames[m]);
  }
  menu.AppendMenu(MF_SEPARATOR);
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  const bool avg = settings.GetInt(KorvixPanelTables::kAvgLineKey, 0, KorvixPanelTables::kTrendSectionF411) != 0;
  const bool highLow = settings.GetInt(KorvixPanelTables::kHighLowTextKey, 0, KorvixPanelTables::kTrendSectionF411) != 0;
  menu.AppendMenu(MF_STRING | (avg ? MF_CHECKED : 0), kIndexAvgLine, "顯示均價線");
  menu.AppendMenu(MF_STRING | (highLow ? MF_CHECKED : 0), kIndexHighLow, "標示高低價");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kIndexTechAnalysis, STR_MENU_TA_ALT_F4);
}

BOOL CKorvix_4_1_1_Panel::OnMenuCommand(UINT command) {
  for (int m = 0; m < 3; ++m) {
    if (command < kIndexMarketBase[m] || command >= kIndexMarketBase[m] + kMenuEntriesPerMarket) continue;
    const int position = static_cast<int>(command - kIndexMarketBase[m]);
    MarketIndexList& list = m_lists[m];
    if (position < list.count) {
      m_market = m + 1;
      list.selected = position;
      m_titleBar.SetBtnClick(m, -1);
      SetChartCommodity(list.entries[static_cast<size_t>(position)].commodityId);
    }
    DestroyContextMenu();
    return TRUE;
  }
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  switch (command) {
    case kIndexAvgLine:
      m_chart.ShowAvgPriceLine(
          settings.GetInt(KorvixPanelTables::kAvgLineKey, 0, KorvixPanelTables::kTrendSectionF411) == 0);
      break;
    case kIndexHighLow:
      m_chart.ShowHighLowPrice(
          settings.GetInt(KorvixPanelTables::kHighLowTextKey, 0, KorvixPanelTables::kTrendSectionF411) == 0);
      break;
    default:
      TakeFrameCommand(command, kIndexTechAnalysis);
      break;
  }
  return TRUE;
}
