// The group quote panels 3_1_2 to 3_1_5 on the group quotation kind: each lists the related
// groups of its type in the Taiwan market, numbered, and steps through them with '/', '>' and
// '<'. UI thread, as its kind.
#pragma once

#include <deque>

#include "CKorvixGroupQuotationPanel.h"
#include "KorvixNumberedPanel.h"

// What the four panels share: the group list of one related group type and the stepping keys.
class KorvixGroupQuotePanelFamily : public CKorvixGroupQuotationPanel {
  DECLARE_DYNAMIC(KorvixGroupQuotePanelFamily)

 public:
  int OnPanelKey(int code) override;
  int GetGroupCount() const { return m_groupCount; }

 protected:
  // Type 1 to 4, the kind's title, "集團" after each combo entry, the drop-down column width.
  void SetUpGroupPanel(int relatedType, const char* title, int appendWord, int dropDownWidth);

 private:
  int m_groupCount = -1;
};

#define KORVIX_GROUP_QUOTE_PANELS(X)                                                              \
  X(CKorvix_3_1_2_Panel, KorvixGroupQuotePanelFamily, MakePanelId(3, 1, 2), SetUpGroupPanel(1, "《集團股》", 1, 125)) \
  X(CKorvix_3_1_3_Panel, KorvixGroupQuotePanelFamily, MakePanelId(3, 1, 3), SetUpGroupPanel(2, "《概念股》", 0, 190)) \
  X(CKorvix_3_1_4_Panel, KorvixGroupQuotePanelFamily, MakePanelId(3, 1, 4), SetUpGroupPanel(3, "《成分股》", 0, 190)) \
  X(CKorvix_3_1_5_Panel, KorvixGroupQuotePanelFamily, MakePanelId(3, 1, 5), SetUpGroupPanel(4, "《次產業》", 0, 190))

KORVIX_GROUP_QUOTE_PANELS(KORVIX_NUMBERED_PANEL)
