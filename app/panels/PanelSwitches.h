// The broker switches of the global settings that decide which pages and keys exist, read in
// one go so the panel tables test one consistent set. A plain value; read on the UI thread.
#pragma once

struct PanelSwitches {
  bool twOddPanel = false, regPanel = false, hkPanel = false, shPanel = false, szPanel = false;
  bool investReport = false, smartSelectStock = false, twf2Panel = false, gftPanel = false;
  bool afterHoursWebPanel = false;
  bool otrPage = false, hkOtrPage = false, foOtrPage = false;
  bool twBalPage = false, hkBalPage = false, futureBalPage = false, optionBalPage = false, dOptionBalPage = false;
  bool foCombinPage = false, twRealNews = false, twFinanceNews = false;
  bool qvStyle = false, hideCustomerDetail = false, subAccount = false, showBalance = false;
  bool doGetDataSourceProfile = false;
  // Kept as read: some rules ask for the value 1 exactly.
  int stockTrade = 0, futureTrade = 0, futuPreorder = 0, fortmc = 0;

  static PanelSwitches FromGlobalSetting();
};
