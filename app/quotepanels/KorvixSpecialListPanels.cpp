#include "KorvixSpecialListPanels.h"

#include <deque>
#include <utility>

#include "CommodityFuturesHelper.h"
#include "CommodityStatusHelper.h"
#include "PanelGroupTabs.h"
#include "VeskDataInterface.h"

namespace {

constexpr uint32_t kSpecialListTaiwanKey = 0x5754;  // "TW"
constexpr int kSpecialListListedMarket = 5, kSpecialListOtcMarket = 6;

bool SpecialListPasses(KorvixSpecialListPanelFamily::ScanRule rule, const CVeskCommodity* commodity) {
  switch (rule) {
    case KorvixSpecialListPanelFamily::ScanRule::kWarning:
      return CommodityHelper::IsWarningStock(CommodityHelper::GetTWWarningStatus(commodity)) != 0;
    case KorvixSpecialListPanelFamily::ScanRule::kAbnormalRecommendation:
      return CommodityHelper::IsWarningStockEx(CommodityHelper::GetWarningStatusEx(commodity)) != 0;
    case KorvixSpecialListPanelFamily::ScanRule::kRelatedOption:
      return CommodityHelper::GetIsHaveRelativeOption(commodity) != 0xFFFFFFFFu;
  }
  return false;
}

}  // namespace

IMPLEMENT_DYNAMIC(KorvixSpecialListPanelFamily, CKorvixSpecialQuotationPanel)

std::vector<UINT> KorvixSpecialListPanelFamily::ScanTaiwanMarkets(ScanRule rule) {
  std::vector<UINT> list;
  // Listed stocks first, then OTC; odd lots, the emerging board and indexes are other markets.
  for (int market : {kSpecialListListedMarket, kSpecialListOtcMarket}) {
    const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(market);
    if (count == 0) continue;
    std::vector<uint32_t> ids(count, 0);
    const uint32_t got = VeskDataLib::GetMarketGroupCommodityIDRange(market, 0, ids.data(), count);
    ids.resize(got < count ? got : count);
    for (uint32_t id : ids) {
      const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
      if (commodity && SpecialListPasses(rule, commodity)) list.push_back(id);
    }
  }
  return list;
}

std::vector<UINT> KorvixSpecialListPanelFamily::CommoditiesOfGroupSymbols(int relatedKind) {
  std::vector<UINT> list;
  const uint32_t kind = static_cast<uint32_t>(relatedKind);
  const uint32_t count = VeskDataLib::GetRelatedGroupCount(kind, kSpecialListTaiwanKey);
  for (uint32_t i = 0; i < count; ++i) {
    const char* symbol = VeskDataLib::GetRelatedGroupSymbol(kind, kSpecialListTaiwanKey, i);
    if (!symbol) continue;
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    if (id != 0xFFFFFFFFu) list.push_back(id);
  }
  return list;
}

void KorvixSpecialListPanelFamily::SetUpGroupMember(const char* symbolPart, BatchRegister batch) {
  SetUpSpecialList(symbolPart);
  if (batch != BatchRegister::kKindsOwn) m_report.SetEnableBatchRegister(batch == BatchRegister::kOn ? 1 : 0);
}

void KorvixSpecialListPanelFamily::SetUpScannedList(ScanRule rule) { SetUpListMember(ScanTaiwanMarkets(rule)); }

void KorvixSpecialListPanelFamily::SetUpGroupSymbolList(int relatedKind) {
  SetUpListMember(CommoditiesOfGroupSymbols(relatedKind));
}

void KorvixSpecialListPanelFamily::SetUpListMember(std::vector<UINT> list) {
  m_relatedMode = 0;
  SetMarketIndexCommodity(5);
  m_title = "《特殊股票》";
  std::deque<CString> titles;
  int position = -1;
  if (IPanelIdentity* identity = GetPanelIdentity()) GetPanelGroupTabs(identity->GetPanelId(), titles, m_tabPanels, position);
  InitTabs(titles);
  SelectTab(position);
  m_commodityList = std::move(list);
}

KORVIX_SPECIAL_LIST_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
