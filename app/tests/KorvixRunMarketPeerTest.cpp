// The market the README's run command plays (the medium scale, every sector of both exchanges
// under the terminal's codes) in a frame of the program over the quote-server peer: every sector
// page of both exchanges, the start page first, shows several stocks.
#include <gtest/gtest.h>

#include <utility>
#include <string>
#include <vector>

#include "KorvixAppTestSupport.h"
#include "KorvixSectorQuotePanels.h"
#include "CKorvixMainFrame.h"
#include "CVeskCommodity.h"
#include "KorvixPeerFrameFixture.h"
#include "PanelId.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

class RunMarketPages : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    // What scripts/run generates (later options win over the fixture's own).
    extraMarketArgs = {"--scale", "medium", "--sector-codes", "all"};
    KorvixTest::PeerFrameFixture::SetUp();
  }
};

TEST_F(RunMarketPages, EverySectorPageOfBothExchangesShowsSeveralStocks) {
  // 1_1_1 (the start page, 水泥工業) to 1_1_35, then the OTC pages 1_2_x, typed as their quick codes.
  std::vector<std::pair<int, unsigned>> pages;
  for (int code = 10101; code <= 10135; ++code) pages.emplace_back(code, 1u);
  for (const auto& [first, last] : {std::pair{10141, 10167}, std::pair{10170, 10175}, std::pair{10177, 10178}})
    for (int code = first; code <= last; ++code) pages.emplace_back(code, 2u);
  for (const auto& [number, exchange] : pages) {
    const std::string code = std::to_string(number);
    SCOPED_TRACE(code);
    ASSERT_TRUE(Type(code.c_str()));
    auto* panel = dynamic_cast<CKorvixQuotationPanel*>(Shown());
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    EXPECT_EQ(PanelIdX(ShownPanelId()), 1u);
    EXPECT_EQ(PanelIdY(ShownPanelId()), exchange);
    const std::vector<UINT> shown = panel->GetReport().GetShownList();
    EXPECT_GE(shown.size(), 3u);
    ASSERT_FALSE(shown.empty());
    // As the user sees it: the first member's name on the page.
    const CVeskCommodity* first = VeskDataLib::QueryCommodity(shown.front());
    ASSERT_NE(first, nullptr);
    const std::string name = first->GetName();
    EXPECT_TRUE(Platform::PumpUntil(
        [&] { return !Platform::GetRecording(panel->GetReport().GetSafeHwnd()).TextsContaining(name).empty(); }, 10000))
        << name;
  }
}

}  // namespace
