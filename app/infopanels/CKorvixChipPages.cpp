#include "CKorvixChipPages.h"

namespace {

using Page = CKorvixChipPanel::SChipPage;

// The pages, matched to their reports by the catalogue's titles.
const Page kMarginLeftPage{MakePanelId(9, 1, 6), CKorvixChipPanel::eMarginLeft, "融資融券餘額表", 0, -1, false};
const Page kMarginDiffPage{MakePanelId(9, 1, 7), CKorvixChipPanel::eMarginDiff, "融資融券異動表", 0, -1, false};
const Page kMainAccessBuySellPage{MakePanelId(9, 1, 8), CKorvixChipPanel::eMainAccessBuySell, "個股進出概況", 2, 4, false};
const Page kMainAccessPage{MakePanelId(9, 1, 9), CKorvixChipPanel::eMainAccess, "券商進出明細表", 2, 2, true};
const Page kHotBrokerPage{MakePanelId(9, 1, 10), CKorvixChipPanel::eHotBroker, "券商受託買進比重較大個股", 1, 1, false};
const Page kForeignInvestmentPage{MakePanelId(9, 1, 11), CKorvixChipPanel::eForeignInvestment, "外國法人投資彙總表", 0, -1, false};
const Page kForeignDiffPage{MakePanelId(9, 1, 12), CKorvixChipPanel::eForeignDiff, "外資買賣超排行榜", 2, 2, false};

}  // namespace

#define KORVIX_CHIP_PAGE_BODY(name, page)                    \
  IMPLEMENT_DYNCREATE(name, CKorvixChipPanel)                \
  name::name() : CKorvixChipPanel(page) {}

KORVIX_CHIP_PAGE_BODY(CKorvix_9_1_6_Panel, kMarginLeftPage)
KORVIX_CHIP_PAGE_BODY(CKorvix_9_1_7_Panel, kMarginDiffPage)
KORVIX_CHIP_PAGE_BODY(CKorvix_9_1_8_Panel, kMainAccessBuySellPage)
KORVIX_CHIP_PAGE_BODY(CKorvix_9_1_9_Panel, kMainAccessPage)
KORVIX_CHIP_PAGE_BODY(CKorvix_9_1_10_Panel, kHotBrokerPage)
KORVIX_CHIP_PAGE_BODY(CKorvix_9_1_11_Panel, kForeignInvestmentPage)
KORVIX_CHIP_PAGE_BODY(CKorvix_9_1_12_Panel, kForeignDiffPage)

#undef KORVIX_CHIP_PAGE_BODY
