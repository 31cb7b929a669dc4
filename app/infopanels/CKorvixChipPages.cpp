#include "CKorvixChipPages.h"

namespace {

using Page = CKorvixChipPanel::SChipPage;

// The pages, matched to their reports by the catalogue's titles.
const Page kMarginLeftPage{0x60109, CKorvixChipPanel::eMarginLeft, "融資融券餘額表", 0, -1, false};
const Page kMarginDiffPage{0x70109, CKorvixChipPanel::eMarginDiff, "融資融券異動表", 0, -1, false};
const Page kMainAccessBuySellPage{0x80109, CKorvixChipPanel::eMainAccessBuySell, "個股進出概況", 2, 4, false};
const Page kMainAccessPage{0x90109, CKorvixChipPanel::eMainAccess, "券商進出明細表", 2, 2, true};
const Page kHotBrokerPage{0xA0109, CKorvixChipPanel::eHotBroker, "券商受託買進比重較大個股", 1, 1, false};
const Page kForeignInvestmentPage{0xB0109, CKorvixChipPanel::eForeignInvestment, "外國法人投資彙總表", 0, -1, false};
const Page kForeignDiffPage{0xC0109, CKorvixChipPanel::eForeignDiff, "外資買賣超排行榜", 2, 2, false};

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
