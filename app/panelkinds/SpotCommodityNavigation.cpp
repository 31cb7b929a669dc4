#include "SpotCommodityNavigation.h"

#include <cstdlib>

#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "EMarketType.h"
#include "PanelCommandTable.h"
#include "PanelId.h"
#include "VeskDataInterface.h"

namespace SpotCommodityNavigation {
namespace {

constexpr int kFuturesCommand = 32880;
// The related-group list of warrant targets.
constexpr uint32_t kWarrantTargetKind = 6;
constexpr uint32_t kWarrantTargetKey = 22356;

const CVeskCommodity* Known(UINT id) { return id == 0xFFFFFFFF ? nullptr : VeskDataLib::QueryCommodity(id); }

void RememberAsLast(const CVeskCommodity* c) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(c->GetCommodityID(), static_cast<unsigned>(c->GetType()));
}

// Opens `panel` after the futures/options command has been pointed at it.
void OpenViaFuturesCommand(CKorvixBaseView& view, PanelId panel) {
  PanelCommandTable::Instance().SetCommandPanel(kFuturesCommand, panel);
  view.OpenPanel(panel, true, nullptr);
}

int SectorSymbolNumber(const CVeskCommodity* c) {
  const char* symbol = VeskDataLib::GetSectorGroupSymbol(static_cast<int>(c->GetType()), CommodityHelper::GetSector(c));
  return symbol ? std::atoi(symbol) : 0;
}

// Index futures in the futures quotes, stock futures in 6_1_2.
void OpenFuturesBySector(CKorvixBaseView& view, const CVeskCommodity* c) {
  if (SectorSymbolNumber(c) < kStockFuturesSectorSymbol) view.OpenFuturesQuotePanel(1);
  else OpenViaFuturesCommand(view, MakePanelId(6, 1, 2));
}

}  // namespace

bool OpenWarrantPanel(CKorvixBaseView& view, UINT warrant, int kind, SSpotNavigationState& state) {
  const CVeskCommodity* c = Known(warrant);
  if (!c || !CommodityHelper::IsWarrantStock(c)) return false;
  const CString target = CommodityHelper::GetTargetSymbol(c);
  if (target.IsEmpty() || !Known(VeskDataLib::QueryCommodityIDByAny(target))) return false;
  if (kind != -1) state.warrantKind = kind;
  else if (CommodityHelper::IsCallWarrants(c) || CommodityHelper::IsCattleWarrant(c)) state.warrantKind = 1;
  else if (CommodityHelper::IsPutWarrants(c) || CommodityHelper::IsBearWarrant(c)) state.warrantKind = 2;
  else state.warrantKind = 0;
  state.warrantSymbol = c->GetSymbol();
  const uint32_t targets = VeskDataLib::GetRelatedGroupCount(kWarrantTargetKind, kWarrantTargetKey);
  for (uint32_t i = 0; i < targets; ++i) {
    const char* symbol = VeskDataLib::GetRelatedGroupSymbol(kWarrantTargetKind, kWarrantTargetKey, i);
    if (symbol && target == symbol) {
      state.warrantGroupIndex = static_cast<int>(i);
      break;
    }
  }
  view.OpenPanel(MakePanelId(3, 2, 1), true, nullptr);
  return true;
}

void OpenRelatedQuotePanel(CKorvixBaseView& view, UINT commodity, SSpotNavigationState& state) {
  const CVeskCommodity* c = Known(commodity);
  if (!c) return;
  switch (c->GetType()) {
    case eMarketREG: view.OpenPanel(MakePanelId(1, 3, 1), true, nullptr); return;
    case eMarketFUT:
      RememberAsLast(c);
      OpenFuturesBySector(view, c);
      return;
    case eMarketTFO: {
      int isIndex = 0;
      if (CommodityHelper::GetUnderlyingIsTWIndex(c, isIndex)) view.OpenOptionQuotePanel(true, isIndex != 0);
      return;
    }
    case eMarketFUT2:
      RememberAsLast(c);
      OpenViaFuturesCommand(view, MakePanelId(6, 3, 1));
      return;
    case eMarketTFO2: view.OpenPanel(MakePanelId(6, 4, 1), true, nullptr); return;
    case eMarketSHS: view.OpenPanel(MakePanelId(1, 5, 1), true, nullptr); return;
    case eMarketSZS: view.OpenPanel(MakePanelId(1, 6, 1), true, nullptr); return;
    default: break;
  }
  if (CommodityHelper::IsWarrantStock(c)) {
    OpenWarrantPanel(view, commodity, -1, state);
    return;
  }
  if (c->GetType() == eMarketTSE_ODD) {
    view.OpenPanel(MakePanelId(1, 1, 99), true, nullptr);
    return;
  }
  if (c->GetType() == eMarketOTC_ODD) {
    view.OpenPanel(MakePanelId(1, 2, 99), true, nullptr);
    return;
  }
  const char* sector = VeskDataLib::GetSectorGroupSymbol(static_cast<int>(c->GetType()), CommodityHelper::GetSector(c));
  PanelId panel = 0;
  if (!sector || !PanelCommandTable::Instance().FindSectorPanel(sector, panel)) return;
  view.OpenPanel(panel, true, nullptr);
  PanelCommandTable::Instance().SetCommandPanel(FunctionKeyGroupCommand(1), panel);
}

void OpenNearFarMonth(CKorvixBaseView& view, UINT commodity, bool nearMonth, SSpotNavigationState& state) {
  const CVeskCommodity* c = Known(commodity);
  if (!c) return;
  const CString month = nearMonth ? CommodityHelper::GetNearUnderlyingSymbol(c) : CommodityHelper::GetFarUnderlyingSymbol(c);
  if (!month.IsEmpty())
    if (const CVeskCommodity* found = Known(VeskDataLib::QueryCommodityIDByAny(month))) state.futuresMonth = found->GetSymbol();
  if (c->GetType() == eMarketFUT) OpenFuturesBySector(view, c);
  else if (c->GetType() == eMarketFUT2) OpenViaFuturesCommand(view, MakePanelId(6, 3, 1));
}

void OpenUnderlyingQuote(CKorvixBaseView& view, UINT commodity, SSpotNavigationState& state) {
  const CVeskCommodity* c = Known(commodity);
  if (!c) return;
  if (c->GetType() == eMarketTFO) {
    CString future;
    if (CommodityHelper::MakeFutureCalvenorSymbol(CommodityHelper::GetUnderlyingSymbol(c), CommodityHelper::GetContractDate(c),
                                                  future))
      if (const CVeskCommodity* month = Known(VeskDataLib::QueryCommodityIDBySymbol(future))) RememberAsLast(month);
    if (CommodityHelper::IsStockOption(c)) OpenViaFuturesCommand(view, MakePanelId(6, 1, 2));
    else view.OpenFuturesQuotePanel(1);
    return;
  }
  if (c->GetType() != eMarketFUT) return;
  const bool stockFuture = CommodityHelper::IsStockFuture(c) != FALSE;
  CString symbol = CommodityHelper::GetUnderlyingSymbol(c);
  if (stockFuture) {
    const char* related = VeskDataLib::GetFutureRelatedUnderlyingSymbol(symbol);
    symbol = related ? related : "";
  }
  const CVeskCommodity* underlying = symbol.IsEmpty() ? nullptr : Known(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  if (!underlying) return;
  state.underlying = underlying->GetCommodityID();
  view.OpenOptionQuotePanel(true, !stockFuture);
}

void OpenStockFuturePanel(CKorvixBaseView& view, UINT commodity) {
  if (const CVeskCommodity* future = Known(CommodityHelper::GetIsHaveRelativeFuture(Known(commodity)))) RememberAsLast(future);
  OpenViaFuturesCommand(view, MakePanelId(6, 1, 2));
}

void OpenStockOptionPanel(CKorvixBaseView& view, UINT commodity) {
  if (Known(commodity)) OpenViaFuturesCommand(view, MakePanelId(6, 2, 2));
}

}  // namespace SpotCommodityNavigation
