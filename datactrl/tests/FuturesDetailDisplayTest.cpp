// The futures detail tables: which table and groups a contract gets, refusals, the empty form and
// where a spread's updates are drawn.
#include <gtest/gtest.h>

#include <memory>

#include "CKorvixFuturesDetailDisplays.h"
#include "QuoteDisplayTestSupport.h"
#include "TextFitCapture.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;
using VeskDataGroup::EDataGroupType;

constexpr EDataGroupType kFdPV = VeskDataGroup::eCommonPriceVolumeData;
constexpr EDataGroupType kFdPassive = VeskDataGroup::eCommonPassivatePriceVolumeData;
constexpr EDataGroupType kFdFutPassive = VeskDataGroup::eFuturesPassivateData;
constexpr EDataGroupType kFdFutPV = VeskDataGroup::eFuturesPriceVolumeData;

class FuturesDetail : public QuoteDisplayTest::Fixture {
 protected:
  CVeskCommodity* AddFutures(EMarketType type, const char* symbol, const char* easyId) {
    const uint32_t id = static_cast<uint32_t>(type) | (++serial << 16);
    CVeskCommodity* commodity = nullptr;
    EXPECT_TRUE(session.Repo().AddCommodity(type, id, symbol, symbol, symbol, easyId, 0, &commodity));
    return commodity;
  }
  std::vector<size_t> Counts(CVeskCommodity* c) {
    return {Registrations(c, kFdFutPV), Registrations(c, kFdPassive), Registrations(c, kFdPV),
            Registrations(c, kFdFutPassive)};
  }
  uint32_t serial = 500;
};

TEST_F(FuturesDetail, AnEasyIdEndingInDoubleZeroGetsTheShortTableAndTwoGroups) {
  CKorvixTaimexDetailDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 150), &host, 70));
  CVeskCommodity* index = AddFutures(eMarketFUT, "TXF00", "TX00");
  CVeskCommodity* month = AddFutures(eMarketFUT, "TXFL6", "TXL6");
  CVeskCommodity* gold = AddFutures(eMarketGFT, "GDF", "GD");

  EXPECT_TRUE(display.SetCommodityID(index->GetCommodityID()));
  EXPECT_TRUE(display.IsReducedTable());
  EXPECT_EQ(Counts(index), (std::vector<size_t>{0, 1, 1, 0}));
  EXPECT_FALSE(display.GetTable().IsRegisteredFieldClassType(CFuturesDetailTableWnd::Field(5, 3)));
  EXPECT_TRUE(display.GetTable().IsRegisteredFieldClassType(CFuturesDetailTableWnd::Field(3, 5)));

  EXPECT_TRUE(display.SetCommodityID(month->GetCommodityID()));
  EXPECT_FALSE(display.IsReducedTable());
  EXPECT_EQ(Counts(index), (std::vector<size_t>{0, 0, 0, 0})) << "the old contract is dropped";
  EXPECT_EQ(Counts(month), (std::vector<size_t>{1, 1, 1, 1}));
  for (int order : {0, 1, 3}) EXPECT_TRUE(display.GetTable().IsRegisteredFieldClassType(CFuturesDetailTableWnd::Field(5, order)));
  for (int order = 0; order < 8; ++order)
    EXPECT_TRUE(display.GetTable().IsRegisteredFieldClassType(CFuturesDetailTableWnd::Field(6, order))) << order;

  // The same contract again keeps the one subscription.
  EXPECT_TRUE(display.SetCommodityID(month->GetCommodityID()));
  EXPECT_EQ(Counts(month), (std::vector<size_t>{1, 1, 1, 1}));

  EXPECT_TRUE(display.SetCommodityID(gold->GetCommodityID())) << "type 24 is a futures contract too";
  display.DestroyWindow();
  EXPECT_EQ(Counts(gold), (std::vector<size_t>{0, 0, 0, 0}));
}

TEST_F(FuturesDetail, AnOptionIsRefusedAndTheContractStays) {
  CKorvixTaimexDetailDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 150), &host, 70));
  CVeskCommodity* month = AddFutures(eMarketFUT, "TXFL6", "TXL6");
  CVeskCommodity* option = AddFutures(eMarketTFO, "TXO17000L6", "TXO");
  ASSERT_TRUE(display.SetCommodityID(month->GetCommodityID()));
  EXPECT_FALSE(display.SetCommodityID(option->GetCommodityID()));
  EXPECT_EQ(display.GetCommodityID(), month->GetCommodityID());
  EXPECT_EQ(display.GetSubscribedID(), month->GetCommodityID());
  EXPECT_EQ(Counts(month), (std::vector<size_t>{1, 1, 1, 1}));
  EXPECT_EQ(Registrations(option, kFdPV), 0u);
  display.UnRegisterFutureDtail();
  EXPECT_EQ(Counts(month), (std::vector<size_t>{0, 0, 0, 0}));
  EXPECT_EQ(display.GetSubscribedID(), 0xFFFFFFFFu);
}

TEST_F(FuturesDetail, WithoutAContractTheCaptionsShowWithBlankValues) {
  CKorvixTaimexDetailDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 150), &host, 70));
  Platform::ResetRecording(display.GetSafeHwnd());
  display.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(display.GetSafeHwnd());
  for (const char* caption : {"交割", "價差", "結算", "期高", "累計筆數", "成交筆數", "賣"})
    EXPECT_NE(drawn.FindText(caption), nullptr) << caption;
  CString value;
  display.GetTable().GetString(5, 7, value);
  EXPECT_EQ(value, CString(" "));

  // A contract whose record changes is redrawn; ShowEmptyUI keeps the subscription.
  CVeskCommodity* month = AddFutures(eMarketFUT, "TXFL6", "TXL6");
  ASSERT_TRUE(display.SetCommodityID(month->GetCommodityID()));
  display.ShowEmptyUI();
  EXPECT_EQ(display.GetTable().GetCommodityID(), 0xFFFFFFFFu);
  EXPECT_EQ(Counts(month), (std::vector<size_t>{1, 1, 1, 1}));
}

TEST_F(FuturesDetail, ASpreadShowsItsLegsAndSendsEachLegsUpdatesToItsTable) {
  CKorvixTFSDetailDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 150), &host, 71));
  CVeskCommodity* nearLeg = AddFutures(eMarketFUT, "TXFL6", "TXL6");
  CVeskCommodity* farLeg = AddFutures(eMarketFUT, "TXFA7", "TXA7");
  CVeskCommodity* spread = AddFutures(eMarketTFS, "TXFL6/A7", "TXS");
  spread->SetProperty(eCPNearUnderlyingSymbol, "TXFL6");
  spread->SetProperty(eCPFarUnderlyingSymbol, "TXFA7");
  CVeskCommodity* single = AddFutures(eMarketFUT, "MXFL6", "MXL6");

  EXPECT_FALSE(display.SetCommodityID(single->GetCommodityID()));
  ASSERT_TRUE(display.SetCommodityID(spread->GetCommodityID()));
  EXPECT_EQ(display.GetNearID(), nearLeg->GetCommodityID());
  EXPECT_EQ(display.GetFarID(), farLeg->GetCommodityID());
  for (CVeskCommodity* leg : {nearLeg, farLeg}) {
    EXPECT_EQ(Registrations(leg, kFdPV), 1u);
    EXPECT_EQ(Registrations(leg, kFdPassive), 1u);
  }
  ASSERT_LT(display.GetNearRect().right, display.GetFarRect().left);

  auto drawnSides = [&](CVeskCommodity* leg) {
    Data<CCommonPriceVolumeData>(leg).TradePrice = 17123;
    Platform::ResetRecording(display.GetSafeHwnd());
    Arrive(leg, kFdPV, 1u << 2);
    std::pair<int, int> sides{0, 0};
    for (const auto& text : Platform::GetRecording(display.GetSafeHwnd()).texts)
      ++(text.position.x < display.GetNearRect().right ? sides.first : sides.second);
    return sides;
  };
  const auto nearDrawn = drawnSides(nearLeg);
  EXPECT_GT(nearDrawn.first, 0);
  EXPECT_EQ(nearDrawn.second, 0);
  const auto farDrawn = drawnSides(farLeg);
  EXPECT_EQ(farDrawn.first, 0);
  EXPECT_GT(farDrawn.second, 0);

  // Both legs one commodity: every update goes to the near-leg table.
  spread->SetProperty(eCPFarUnderlyingSymbol, "TXFL6");
  ASSERT_TRUE(display.SetCommodityID(spread->GetCommodityID()));
  EXPECT_EQ(Registrations(farLeg, kFdPV), 0u);
  const auto same = drawnSides(nearLeg);
  EXPECT_GT(same.first, 0);
  EXPECT_EQ(same.second, 0);

  display.DestroyWindow();
  EXPECT_EQ(Registrations(nearLeg, kFdPV), 0u);
}

// A spread given to a display that has not painted yet, as its page does on opening: the legs'
// names are drawn in their tables as laid out, whole, not in a table of no size first (the names
// stood cut at the window's top-left corner).
TEST_F(FuturesDetail, ASpreadGivenBeforeTheFirstPaintDrawsItsLegsNamesWholeInTheirTables) {
  AddFutures(eMarketFUT, "TXFL6", "TXL6");
  AddFutures(eMarketFUT, "TXFA7", "TXA7");
  CVeskCommodity* spread = AddFutures(eMarketTFS, "TXFL6/A7", "TXS");
  spread->SetProperty(eCPNearUnderlyingSymbol, "TXFL6");
  spread->SetProperty(eCPFarUnderlyingSymbol, "TXFA7");
  CKorvixTFSDetailDisplay display;
  bool taken = false;
  const std::string lines = TestSupport::TextFitLinesWhile(
      [&] {
        if (!display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 160), &host, 71)) return;
        taken = display.SetCommodityID(spread->GetCommodityID()) != FALSE;
        Platform::PumpUntilIdle();
      },
      "spread-legs", TestSupport::FitLines::CutAndMeeting);
  ASSERT_TRUE(taken);
  const auto& texts = Platform::GetRecording(display.GetSafeHwnd()).texts;
  const auto shown = [&](const char* name, const CRect& side) {
    for (const auto& text : texts)
      if (text.text.find(name) != std::string::npos && side.PtInRect(text.position)) return true;
    return false;
  };
  EXPECT_TRUE(shown("TXFL6", display.GetNearRect()));
  EXPECT_TRUE(shown("TXFA7", display.GetFarRect()));
  EXPECT_EQ(lines, "");
}

// The three column headings of the order rows stand out on palette 322, centred; every other
// cell lies on 177 with its text in 298.
TEST_F(FuturesDetail, TheOrderRowsHeadingsStandOnTheirOwnColour) {
  CKorvixTaimexDetailDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 150), &host, 70));
  CVeskCommodity* month = AddFutures(eMarketFUT, "TXFL6", "TXL6");
  ASSERT_TRUE(display.SetCommodityID(month->GetCommodityID()));
  Platform::ResetRecording(display.GetSafeHwnd());
  display.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(display.GetSafeHwnd());
  for (const char* heading : {"累計筆數", "累計張數", "成交筆數"}) {
    const Platform::RecordedText* text = drawn.FindText(heading);
    ASSERT_NE(text, nullptr) << heading;
    EXPECT_EQ(text->color, Palette(298)) << heading;
    bool onItsColour = false;
    for (const auto& r : drawn.rects)
      onItsColour = onItsColour || (r.color == Palette(322) && r.rect.left <= text->bounds.left &&
                                    r.rect.right >= text->bounds.right && r.rect.top <= text->bounds.top);
    EXPECT_TRUE(onItsColour) << heading;
  }
  const Platform::RecordedText* caption = drawn.FindText("交割");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->color, Palette(298));
  for (const auto& r : drawn.rects)
    EXPECT_FALSE(r.color == Palette(322) && r.rect.left <= caption->bounds.left && r.rect.right >= caption->bounds.right &&
                 r.rect.top <= caption->bounds.top && r.rect.bottom >= caption->bounds.bottom)
        << "a caption lies on 177";
}

}  // namespace
