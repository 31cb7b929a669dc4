#include "PanelSwitches.h"

#include "CGlobalSetting.h"

PanelSwitches PanelSwitches::FromGlobalSetting() {
  const VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  PanelSwitches s;
  s.twOddPanel = g.IsEnableTWODDPanel() != 0;
  s.regPanel = g.IsEnableREGPanel() != 0;
  s.hkPanel = g.IsEnableHKPanel() != 0;
  s.shPanel = g.IsEnableSHPanel() != 0;
  s.szPanel = g.IsEnableSZPanel() != 0;
  s.investReport = g.IsEnableInvestReport() != 0;
  s.smartSelectStock = g.IsEnableSmartSelectStock() != 0;
  s.twf2Panel = g.IsEnableTWF2Panel() != 0;
  s.gftPanel = g.IsEnableGFTPanel() != 0;
  s.afterHoursWebPanel = g.IsEnableAfterHoursWebPanel() != 0;
  s.otrPage = g.IsEnableOTRPage() != 0;
  s.hkOtrPage = g.IsEnableHKOTRPage() != 0;
  s.foOtrPage = g.IsEnableFOOTRPage() != 0;
  s.twBalPage = g.IsEnableTWBALPage() != 0;
  s.hkBalPage = g.IsEnableHKBALPage() != 0;
  s.futureBalPage = g.IsEnableFutureBALPage() != 0;
  s.optionBalPage = g.IsEnableOPTIONBALPage() != 0;
  s.dOptionBalPage = g.IsEnableDOPTIONBALPage() != 0;
  s.foCombinPage = g.IsEnableFOCombinPage() != 0;
  s.twRealNews = g.IsEnableTWRealNews() != 0;
  s.twFinanceNews = g.IsEnableTWFinanceNews() != 0;
  s.qvStyle = g.GetIsQVStyle() != 0;
  s.hideCustomerDetail = g.GetOTRIsHideCustomerDetail() != 0;
  s.subAccount = g.GetOTREnableSubAccount() != 0;
  s.showBalance = g.GetOTRIsShowBalance() != 0;
  s.doGetDataSourceProfile = g.IsDoGetDataSourceProfile() != 0;
  s.stockTrade = static_cast<int>(g.IsEnableStockTrade());
  s.futureTrade = static_cast<int>(g.IsEnableFutureTrade());
  s.futuPreorder = static_cast<int>(g.GetOTRFutuPREORDER());
  s.fortmc = static_cast<int>(g.GetEnable_FORTMC());
  return s;
}
