// The spot-commodity information strip and the tendency-analysis composite in a frame of the
// program over the quote-server peer playing the simulated trading day: a probe panel opened
// through the panel registry holds both, as the spot-commodity panel will, and is given a listed
// stock, a warrant, an index, a future and a Hong Kong stock of the day's market in turn, switching
// the composite's tabs as the panel does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixCompositeTendencyAnalysis.h"
#include "CKorvixMainFrame.h"
#include "CKorvixSpotCommodityInfo.h"
#include "CVeskCommodity.h"
#include "CVeskTimePriceDisplay.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixProbePanel.h"
#include "KorvixCtrlMessages.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMsgHandler.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::CProbePanel;

constexpr int kSpotPeerInfo = 1, kSpotPeerComposite = 2;

class KorvixSpotInfoPeerTest : public KorvixTest::PeerFrameFixture {
 protected:
  KorvixSpotInfoPeerTest() { PlayDaySeven(); }
  void BeforeDataLibraryStart() override {
    CProbePanel::Prepare({
        {[] { return std::make_unique<CKorvixSpotCommodityInfo>(); }, kSpotPeerInfo, CPoint(0, 0), CPoint(100, 12)},
        {[] { return std::make_unique<CKorvixCompositeTendencyAnalysis>(); }, kSpotPeerComposite, CPoint(0, 12),
         CPoint(100, 100)},
    });
  }
  static Platform::Recording SpotPeerPainted(CWnd& window) {
    Platform::ResetRecording(window.GetSafeHwnd());
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(window.GetSafeHwnd());
  }
  static size_t SpotPeerRegistrations(uint32_t id, VeskDataGroup::EDataGroupType group) {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetRegistrationCount(id, group);
  }
  // What the panel does for a commodity: both displays get it, the composite shows its first tab.
  void Show(uint32_t id) {
    info->SetCommodityID(id);
    composite->SetCommodityID(id);
    composite->SendMessage(WM_KORVIX_TAB_CHANGE, 0, 0);
    composite->SetCurTabSelect(0);
    Platform::PumpUntilIdle();
  }

  CKorvixSpotCommodityInfo* info = nullptr;
  CKorvixCompositeTendencyAnalysis* composite = nullptr;
};

TEST_F(KorvixSpotInfoPeerTest, TheStripAndTheCompositeFollowEachCommodityOfTheDay) {
  KorvixTest::CProbePanel* probe = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProbe({"1101", "00011"}, probe));
  info = probe->DisplayAs<CKorvixSpotCommodityInfo>(kSpotPeerInfo);
  composite = probe->DisplayAs<CKorvixCompositeTendencyAnalysis>(kSpotPeerComposite);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(composite, nullptr);

  // A listed stock: its facts from the day's profile, its related groups from the day's groups,
  // the composite's time-price tab filling with the day's trades.
  const uint32_t stock = Id("1101");
  Show(stock);
  EXPECT_EQ(info->GetSymbolLine(), " 1101  ( 集中 ) ");
  EXPECT_EQ(composite->GetTabTotalCount(), VeskConfig::CGlobalSetting::Instance().IsEnableStockAnalysis() ? 14 : 13);
  ASSERT_FALSE(info->GetRelatedGroups().empty()) << "the day's concept and business groups hold 1101";
  const auto picture = SpotPeerPainted(*info);
  EXPECT_NE(picture.FindText("單位:1000"), nullptr);
  EXPECT_NE(picture.FindText(VeskDataLib::QueryCommodity(stock)->GetName()), nullptr) << "the name is painted";
  ASSERT_GE(info->GetGroupButtons().size(), info->GetRelatedGroups().size() + 2);
  CRect firstGroup;
  info->GetGroupButtons().front()->GetBtnPos(firstGroup);
  EXPECT_FALSE(firstGroup.IsRectEmpty()) << "the first group stands in the bar";
  auto* ticks = dynamic_cast<CKorvixCompositeTimePrice*>(composite->GetChild());
  ASSERT_NE(ticks, nullptr);
  EXPECT_EQ(ticks->GetCommodityID(), stock);
  ASSERT_TRUE(Platform::PumpUntil([&] { return ticks->GetTaiwanDisplay().GetList().GetItemCount() > 0; }, 60000))
      << "the day's trades of 1101 reach the composite";
  EXPECT_EQ(SpotPeerRegistrations(stock, VeskDataGroup::eFuturesPassivateData), 0u) << "a stock needs no data";

  // One of the day's warrants.
  Show(Id("030000"));
  EXPECT_EQ(info->GetSymbolLine(), " 030000  ( 集中 ) ");
  EXPECT_EQ(info->GetCommodityID(), Id("030000"));

  // The listed index: no subscription, name and symbol shown.
  const uint32_t index = Id("TSEI00");
  Show(index);
  EXPECT_EQ(info->GetSymbolLine(), " TSEI00 ");
  EXPECT_TRUE(info->GetRelatedGroups().empty());
  EXPECT_EQ(SpotPeerRegistrations(index, VeskDataGroup::eFuturesPassivateData), 0u);
  EXPECT_FALSE(SpotPeerPainted(*info).TextsContaining("TSEI00").empty());

  // A future: its passive data only.
  const uint32_t future = Id("AAF01");
  Show(future);
  EXPECT_EQ(SpotPeerRegistrations(future, VeskDataGroup::eFuturesPassivateData), 1u);

  // A Hong Kong stock: quotes, reference, warnings and passive data, dropped when it goes.
  const uint32_t hongKong = Id("00011");
  Show(hongKong);
  EXPECT_EQ(SpotPeerRegistrations(future, VeskDataGroup::eFuturesPassivateData), 0u);
  for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                     VeskDataGroup::eCommodityWarningData, VeskDataGroup::eFuturesPassivateData})
    EXPECT_GE(SpotPeerRegistrations(hongKong, group), 1u) << group;
  EXPECT_NE(SpotPeerPainted(*info).FindText("每手:100"), nullptr);
  std::deque<CString> names;
  composite->GetInfoTabItemName(names);
  EXPECT_EQ(names.size(), 4u);
  EXPECT_TRUE(composite->CheckScreenDataCtrl("CKorvixCompositeTimePrice"));
}

}  // namespace
