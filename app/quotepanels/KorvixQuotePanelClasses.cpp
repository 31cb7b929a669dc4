#include "KorvixQuotePanelClasses.h"

#include "KorvixCategoryQuotePanels.h"
#include "KorvixComponentStockPanels.h"
#include "KorvixEmergingBoardPanel.h"
#include "KorvixGroupQuotePanels.h"
#include "KorvixRankingPanels.h"
#include "KorvixSectorQuotePanels.h"
#include "KorvixSelfChartPanel.h"
#include "KorvixSelfSelectQuotePanel.h"
#include "KorvixSpecialListPanels.h"
#include "KorvixSpecialQuotePanels.h"
#include "KorvixStockSearchPanels.h"
#include "KorvixWarrantPanels.h"

KORVIX_SECTOR_QUOTE_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
KORVIX_ODD_LOT_QUOTE_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
KORVIX_RANKING_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
KORVIX_SPECIAL_QUOTE_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
KORVIX_CATEGORY_QUOTE_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)

namespace {

#define KORVIX_QUOTE_PANEL_CLASS(ClassName, Kind, Id, ...) RUNTIME_CLASS(ClassName),
CRuntimeClass* const kQuotePanelClasses[] = {
    KORVIX_SECTOR_QUOTE_PANELS(KORVIX_QUOTE_PANEL_CLASS) KORVIX_ODD_LOT_QUOTE_PANELS(KORVIX_QUOTE_PANEL_CLASS)
        KORVIX_RANKING_PANELS(KORVIX_QUOTE_PANEL_CLASS)
        KORVIX_GROUP_QUOTE_PANELS(KORVIX_QUOTE_PANEL_CLASS) KORVIX_SPECIAL_QUOTE_PANELS(KORVIX_QUOTE_PANEL_CLASS)
            KORVIX_CATEGORY_QUOTE_PANELS(KORVIX_QUOTE_PANEL_CLASS)
                KORVIX_COMPONENT_STOCK_PANELS(KORVIX_QUOTE_PANEL_CLASS)
                    KORVIX_SPECIAL_LIST_PANELS(KORVIX_QUOTE_PANEL_CLASS) RUNTIME_CLASS(CKorvix_3_1_7_Panel),
                        RUNTIME_CLASS(CKorvix_3_6_2_Panel), RUNTIME_CLASS(CKorvix_3_6_3_Panel),
                        RUNTIME_CLASS(CKorvix_1_3_1_Panel), RUNTIME_CLASS(CKorvix_3_1_Ex_Panel),
                        RUNTIME_CLASS(CKorvix_3_2_1_Panel), RUNTIME_CLASS(CKorvix_3_2_2_Panel),
                        RUNTIME_CLASS(CKorvix_3_2_3_Panel)};
#undef KORVIX_QUOTE_PANEL_CLASS

}  // namespace

CRuntimeClass* const* GetQuotePanelClasses(size_t& count) {
  count = sizeof(kQuotePanelClasses) / sizeof(kQuotePanelClasses[0]);
  return kQuotePanelClasses;
}
