#include "KorvixIndexFuturesTrendPanel.h"

#include <algorithm>

#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CommodityReferenceHelper.h"
#include "MarketPanelParts.h"
#include "PanelConstantTables.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr uint32_t kIndexFuturesNone = 0xFFFFFFFFu;
constexpr UINT kIndexFuturesOverlayFirst = 20101, kIndexFuturesRemove = 20201, kIndexFuturesRestore = 20202,
               kIndexFuturesLimitScale = 20301, kIndexFuturesFullScale = 20302, kIndexFuturesRiseFallColour = 20411,
               kIndexFuturesSingleColour = 20412, kIndexFuturesHighLow = 20413, kIndexFuturesAvgLine = 20414,
               kIndexFuturesTechAnalysis = 20990;
const char* const kIndexFuturesFamilies[2] = {"FITX", "FIMTX"};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_4_1_2_Panel, CKorvixChartPanelFrame)

BEGIN_MESSAGE_MAP(CKorvix_4_1_2_Panel, CKorvixChartPanelFrame)
  ON_WM_CREATE()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvix_4_1_2_Panel::CKorvix_4_1_2_Panel() : CKorvixChartPanelFrame(true), m_lineFont(this, true, true) {}

int CKorvix_4_1_2_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateTitleBarOverChart(cs, m_chart, MarketPanelParts::kWideTitleBar)) return -1;
  CString caption;
  caption.Format("《%s》", "加權台指走勢圖");
  m_titleBar.SetShowText(caption, 0);
  BuildOverlayList();
  if (CFont* font = m_lineFont.GetLevelFont(24)) m_chart.SetFont(font);
  if (CFont* font = m_lineFont.GetLevelFont(26)) m_chart.SetGridTimeFont(font, 26);
  return 0;
}

void CKorvix_4_1_2_Panel::BuildOverlayList() {
  m_overlays.clear();
  for (int family = 0; family < 2; ++family) {
    const CVeskCommodity* head =
        VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(kIndexFuturesFamilies[family]));
    if (!head) continue;
    const uint32_t sector = CommodityHelper::GetSector(head);
    const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(eMarketFUT, sector);
    if (count == 0) continue;
    std::vector<uint32_t> ids(count, 0);
    VeskDataLib::GetSectorGroupCommodityIDRange(eMarketFUT, sector, 0, ids.data(), count);
    for (uint32_t id : ids) {
      const CVeskCommodity* contract = VeskDataLib::QueryCommodity(id);
      if (!contract || static_cast<int32_t>(CommodityHelper::GetContractSerise(contract)) <= 0) continue;
      OverlayEntry entry;
      entry.commodityId = id;
      entry.key.Format("%d_%s", family, contract->GetID());
      entry.name = contract->GetName();
      if (m_overlays.empty()) m_restoreTarget = id;
      const auto at = std::find_if(m_overlays.begin(), m_overlays.end(),
                                   [&](const OverlayEntry& each) { return !(each.key < entry.key); });
      m_overlays.insert(at, entry);
    }
  }
}

int CKorvix_4_1_2_Panel::OnPanelKey(int code) {
  return TakePriceChartKey(m_chart, code, false) ? 1 : 0;
}

void CKorvix_4_1_2_Panel::SaveStateToHistory(CVeskSerializableMap* map) { SuspendDataTriggers(0, map); }

void CKorvix_4_1_2_Panel::LoadPanelState(CVeskSerializableMap* map) { ResumeDataTriggers(0, map); }

int CKorvix_4_1_2_Panel::SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) {
  if (!map) return 1;
  if (const CVeskCommodity* index = VeskDataLib::QueryCommodity(m_chart.GetCurCommodityID()))
    map->AddString("CommoditySymbol", index->GetSymbol());
  if (m_chart.GetDataSourceCount() >= 2) {
    const CString overlay = m_chart.GetCurSymbol();
    if (!overlay.IsEmpty()) map->AddString("AppendSymbol", overlay);
    map->AddInteger("AppendData", 1);
  } else {
    map->AddInteger("AppendData", 0);
  }
  map->AddInteger("RangeScale", static_cast<int32_t>(m_chart.GetDisplayRangeScale()));
  map->AddInteger("SingleColor", m_chart.IsSingleColor() ? 1 : 0);
  map->AddInteger("IsShowQueryLine", m_chart.IsShowQueryLine() ? 1 : 0);
  map->AddInteger("IsShowHighLowPrice", m_chart.IsShowHighLowPrice() ? 1 : 0);
  return 1;
}

int CKorvix_4_1_2_Panel::ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) {
  if (!map) return 1;
  if (map->QueryInteger("AppendData", 1) != 0) {
    if (const char* symbol = map->QueryString("AppendSymbol")) {
      m_restoreTarget = VeskDataLib::QueryCommodityIDBySymbol(symbol);
      if (m_restoreTarget != kIndexFuturesNone) m_chart.SetCommodityID(m_restoreTarget);
    }
  } else {
    m_chart.SetCommodityID(kIndexFuturesNone);
  }
  m_chart.ApplyMarketIndexValue(map->QueryInteger("ScaleType", m_chart.GetMarketIndexValue() ? 1 : 0));
  m_chart.SetPriceRangeScale(static_cast<CVeskPriceVolumeChart::EnRangeScale>(
      map->QueryInteger("RangeScale", static_cast<int32_t>(m_chart.GetDisplayRangeScale()))));
  m_chart.SetSingleColor(map->QueryInteger("SingleColor", m_chart.IsSingleColor() ? 1 : 0));
  m_chart.SetQueryLineShown(map->QueryInteger("IsShowQueryLine", m_chart.IsShowQueryLine() ? 1 : 0) != 0);
  m_chart.ShowHighLowPrice(map->QueryInteger("IsShowHighLowPrice", m_chart.IsShowHighLowPrice() ? 1 : 0));
  Invalidate(FALSE);
  return 1;
}

void CKorvix_4_1_2_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  const uint32_t index = m_chart.GetCurCommodityID();
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(index))
    map->AddString("CommoditySymbol", commodity->GetSymbol());
  map->AddInteger("CommodityID", static_cast<int32_t>(index));
}

void CKorvix_4_1_2_Panel::AppendMenuItems(CMenu& menu) {
  CMenu overlays;
  overlays.CreatePopupMenu();
  const size_t shown = std::min(m_overlays.size(), kMaxOverlayItems);
  for (size_t p = 0; p < shown; ++p)
    overlays.AppendMenu(MF_STRING | (m_overlays[p].commodityId == m_restoreTarget ? MF_CHECKED : 0),
                        kIndexFuturesOverlayFirst + static_cast<UINT>(p), m_overlays[p].name);
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(overlays.Detach()), "切換商品");
  menu.AppendMenu(MF_SEPARATOR);
  const size_t sources = m_chart.GetDataSourceCount();
  menu.AppendMenu(MF_STRING | (sources < 2 ? MF_GRAYED : 0), kIndexFuturesRemove, "刪除疊圖");
  menu.AppendMenu(MF_STRING | (sources == 1 && m_restoreTarget != kIndexFuturesNone ? 0 : MF_GRAYED),
                  kIndexFuturesRestore, "恢復疊圖");
  menu.AppendMenu(MF_SEPARATOR);
  const auto scale = m_chart.GetDisplayRangeScale();
  menu.AppendMenu(MF_STRING | (scale == CVeskPriceVolumeChart::eLimitRange || m_chart.IsAssignPrice() ? MF_GRAYED : 0),
                  kIndexFuturesLimitScale, "漲跌停價刻度");
  menu.AppendMenu(MF_STRING | (scale == CVeskPriceVolumeChart::eDayRange ? MF_GRAYED : 0), kIndexFuturesFullScale,
                  "頂天立地刻度");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | (!m_chart.IsSingleColor() ? MF_CHECKED : 0), kIndexFuturesRiseFallColour, "漲跌顏色");
  menu.AppendMenu(MF_STRING | (m_chart.IsSingleColor() ? MF_CHECKED : 0), kIndexFuturesSingleColour, "單一顏色");
  menu.AppendMenu(MF_SEPARATOR);
  const bool avgLine = VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, KorvixPanelTables::kTrendSectionF412) != 0;
  menu.AppendMenu(MF_STRING | (avgLine ? MF_CHECKED : 0), kIndexFuturesAvgLine, "顯示均價線");
  menu.AppendMenu(MF_STRING | (m_chart.IsShowHighLowPrice() ? MF_CHECKED : 0), kIndexFuturesHighLow, "最高/最低價位");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kIndexFuturesTechAnalysis, STR_MENU_TA_ALT_F4);
}

BOOL CKorvix_4_1_2_Panel::OnMenuCommand(UINT command) {
  switch (command) {
    case kIndexFuturesRemove:
      m_chart.SetCommodityID(kIndexFuturesNone);
      return TRUE;
    case kIndexFuturesRestore:
      m_chart.SetCommodityID(m_restoreTarget);
      return TRUE;
    case kIndexFuturesLimitScale:
    case kIndexFuturesFullScale:
      m_chart.SetPriceRangeScale(command == kIndexFuturesLimitScale ? CVeskPriceVolumeChart::eLimitRange
                                                                    : CVeskPriceVolumeChart::eDayRange);
      return TRUE;
    case kIndexFuturesRiseFallColour:
    case kIndexFuturesSingleColour:
      m_chart.SetSingleColor(command == kIndexFuturesSingleColour ? TRUE : FALSE);
      return TRUE;
    case kIndexFuturesHighLow:
      m_chart.ShowHighLowPrice(m_chart.IsShowHighLowPrice() ? FALSE : TRUE);
      return TRUE;
    case kIndexFuturesAvgLine:
      m_chart.ShowAvgPriceLine(VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, KorvixPanelTables::kTrendSectionF412) == 0);
      return TRUE;
    default:
      if (TakeFrameCommand(command, kIndexFuturesTechAnalysis)) return TRUE;
      break;
  }
  if (command >= kIndexFuturesOverlayFirst && command < kIndexFuturesOverlayFirst + kMaxOverlayItems) {
    const size_t p = command - kIndexFuturesOverlayFirst;
    if (p < m_overlays.size() && m_overlays[p].commodityId != kIndexFuturesNone) {
      m_restoreTarget = m_overlays[p].commodityId;
      m_chart.SetCommodityID(m_restoreTarget);
    }
    DestroyContextMenu();
  }
  return TRUE;
}
