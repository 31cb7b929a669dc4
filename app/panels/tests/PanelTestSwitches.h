// The switch sets the panel table tests start from.
#pragma once

#include "PanelSwitches.h"

// Every broker switch on (hidden customer details and the data-source profile stay off).
inline PanelSwitches PanelTestAllSwitchesOn(bool qvStyle) {
  PanelSwitches s;
  s.twOddPanel = s.regPanel = s.hkPanel = s.shPanel = s.szPanel = true;
  s.investReport = s.smartSelectStock = s.twf2Panel = s.gftPanel = s.afterHoursWebPanel = true;
  s.otrPage = s.hkOtrPage = s.foOtrPage = true;
  s.twBalPage = s.hkBalPage = s.futureBalPage = s.optionBalPage = s.dOptionBalPage = true;
  s.foCombinPage = s.twRealNews = s.twFinanceNews = true;
  s.subAccount = s.showBalance = true;
  s.qvStyle = qvStyle;
  s.stockTrade = s.futureTrade = s.futuPreorder = s.fortmc = 1;
  return s;
}
