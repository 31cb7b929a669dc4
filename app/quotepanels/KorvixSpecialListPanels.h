// The special stock lists of menu groups 3_4 and 3_5 on the special quotation kind, all under
// "《特殊股票》" with their menu group's panels as tabs: group members show the related group of
// kind 3 of "TW" whose symbol holds their code part; list members build their list once, at
// creation, by scanning the listed then the OTC market with a rule, or from the symbols of the
// related groups of one kind. UI thread, as its kind.
#pragma once

#include <vector>

#include "CKorvixSpecialQuotationPanel.h"
#include "KorvixNumberedPanel.h"

class KorvixSpecialListPanelFamily : public CKorvixSpecialQuotationPanel {
  DECLARE_DYNAMIC(KorvixSpecialListPanelFamily)

 public:
  // Which commodities a list member keeps of the listed and OTC markets.
  enum class ScanRule { kWarning, kAbnormalRecommendation, kRelatedOption };
  enum class BatchRegister { kKindsOwn, kOff, kOn };

  // The lists as the members build them (for tests).
  static std::vector<UINT> ScanTaiwanMarkets(ScanRule rule);
  static std::vector<UINT> CommoditiesOfGroupSymbols(int relatedKind);

 protected:
  void SetUpGroupMember(const char* symbolPart, BatchRegister batch);
  void SetUpScannedList(ScanRule rule);
  void SetUpGroupSymbolList(int relatedKind);

 private:
  void SetUpListMember(std::vector<UINT> list);
};

#define KORVIX_SPECIAL_LIST_PANELS(X)                                                                         \
  X(CKorvix_3_4_1_Panel, KorvixSpecialListPanelFamily, MakePanelId(3, 4, 1), SetUpGroupMember("E009", BatchRegister::kKindsOwn)) \
  X(CKorvix_3_4_2_Panel, KorvixSpecialListPanelFamily, MakePanelId(3, 4, 2), SetUpGroupMember("E010", BatchRegister::kKindsOwn)) \
  X(CKorvix_3_5_1_Panel, KorvixSpecialListPanelFamily, MakePanelId(3, 5, 1), SetUpScannedList(ScanRule::kWarning))   \
  X(CKorvix_3_5_2_Panel, KorvixSpecialListPanelFamily, MakePanelId(3, 5, 2), SetUpScannedList(ScanRule::kAbnormalRecommendation)) \
  X(CKorvix_3_5_3_Panel, KorvixSpecialListPanelFamily, MakePanelId(3, 5, 3), SetUpGroupMember("E028", BatchRegister::kOff)) \
  X(CKorvix_3_5_4_Panel, KorvixSpecialListPanelFamily, MakePanelId(3, 5, 4), SetUpGroupMember("E019", BatchRegister::kOn)) \
  X(CKorvix_3_5_5_Panel, KorvixSpecialListPanelFamily, MakePanelId(3, 5, 5), SetUpGroupSymbolList(7))               \
  X(CKorvix_3_5_6_Panel, KorvixSpecialListPanelFamily, MakePanelId(3, 5, 6), SetUpScannedList(ScanRule::kRelatedOption)) \
  X(CKorvix_3_5_7_Panel, KorvixSpecialListPanelFamily, MakePanelId(3, 5, 7), SetUpGroupSymbolList(6))

KORVIX_SPECIAL_LIST_PANELS(KORVIX_NUMBERED_PANEL)
