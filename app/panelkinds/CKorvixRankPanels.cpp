#include "CKorvixHKRankPanel.h"
#include "CKorvixRankPanel.h"
#include "CKorvixSHRankPanel.h"

namespace {

int g_taiwanRankDisplayType = 0;
int g_hongKongRankDisplayType = 0;
int g_chinaRankDisplayType = 0;

using RankKind = CKorvixRankPanelBase::KindRow;
using RankMarkets = CKorvixRankPanelBase::KindMarkets;
const RankKind kTaiwanRankKind{RankMarkets::kTaiwan, "RankPanel", &RankTypeRow::taiwan, 32, 20053, 11, 0, 2, 1};
const RankKind kHongKongRankKind{
    RankMarkets::kHongKong, "HKRankPanel", &RankTypeRow::hongKong, 14, 20051, 7, MakePanelId(9, 6, 1), 2, 2};
const RankKind kChinaRankKind{
    RankMarkets::kChina, "SHRankPanel", &RankTypeRow::shanghai, 14, 20051, 7, MakePanelId(9, 7, 1), 2, 3};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixRankPanel, CKorvixRankPanelBase)
IMPLEMENT_DYNAMIC(CKorvixHKRankPanel, CKorvixRankPanelBase)
IMPLEMENT_DYNAMIC(CKorvixSHRankPanel, CKorvixRankPanelBase)

CKorvixRankPanel::CKorvixRankPanel()
    : CKorvixRankPanelBase(kTaiwanRankKind, std::make_unique<CKorvixRankQuotaReport>(), g_taiwanRankDisplayType) {}

void CKorvixRankPanel::SelectRanking(int market, int type) { Report().SetCommodityByMarketFilterType(market, type); }
void CKorvixRankPanel::FixRankField(uint32_t field) { Report().SetRankFieldToFixed(field); }
void CKorvixRankPanel::SetReportLastFocus(uint32_t commodityId) { Report().SetLastFocusCommodityID(commodityId); }
void CKorvixRankPanel::SortOnceWhenFirstIn(uint32_t field, int order, BOOL keepRow) {
  Report().SetSortOnceListdataWhenFirstIn(field, order, keepRow);
}

CKorvixHKRankPanel::CKorvixHKRankPanel()
    : CKorvixRankPanelBase(kHongKongRankKind, std::make_unique<CKorvixHKRankQuotaReport>(), g_hongKongRankDisplayType) {}

void CKorvixHKRankPanel::SelectRanking(int market, int type) { Report().SetCommodityByMarketFilterType(market, type); }
void CKorvixHKRankPanel::FixRankField(uint32_t field) { Report().SetRankFieldToFixed(field); }
void CKorvixHKRankPanel::SetReportLastFocus(uint32_t commodityId) { Report().SetLastFocusCommodityID(commodityId); }

CKorvixSHRankPanel::CKorvixSHRankPanel()
    : CKorvixRankPanelBase(kChinaRankKind, std::make_unique<CKorvixSHRankQuotaReport>(), g_chinaRankDisplayType) {}

void CKorvixSHRankPanel::SetRankType(int rankType, int market) {
  if (market == 6 || market == 7) m_market = market;
  ApplyRankType(rankType, "");
}
void CKorvixSHRankPanel::SelectRanking(int market, int type) { Report().SetCommodityByMarketFilterType(market, type); }
void CKorvixSHRankPanel::FixRankField(uint32_t field) { Report().SetRankFieldToFixed(field); }
void CKorvixSHRankPanel::SetReportLastFocus(uint32_t commodityId) { Report().SetLastFocusCommodityID(commodityId); }
