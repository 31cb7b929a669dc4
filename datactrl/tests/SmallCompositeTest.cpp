// The small composites: which child shows which commodity, the warrant flip and its log lines,
// and coming back after the daily clear.
#include <gtest/gtest.h>

#include <string>

#include "CKorvixSmallComposites.h"
#include "QuoteDisplayTestSupport.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/WinApp.h"
#include "platform/TestUi.h"

namespace {

class SmallComposite : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    ASSERT_TRUE(logMain.Make());
    app.m_pMainWnd = &logMain;
    tsmc = session.Add(eMarketTSE, "2330");
    umc = session.Add(eMarketTSE, "2303");
    warrant = session.Add(eMarketTSE, "03001P");
    warrant->SetProperty(eCPStockType, LONG(9));
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    logMain.DestroyWindow();
    QuoteDisplayTest::Fixture::TearDown();
  }
  CWinApp app{"SmallCompositeTest"};
  DataCtrlTest::PanelLogWnd logMain;
  CVeskCommodity* tsmc = nullptr;
  CVeskCommodity* umc = nullptr;
  CVeskCommodity* warrant = nullptr;
};

TEST_F(SmallComposite, AWarrantShowsTheWarrantTableAndAStockTheFiveLevels) {
  CKorvixCompositeSmall5W composite;
  ASSERT_TRUE(composite.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 60));
  EXPECT_EQ(composite.GetCurrentChildId(), CKorvixCompositeSmall5W::kFiveLevelId);

  composite.ChangeCtrl();  // no warrant: nothing
  EXPECT_TRUE(logMain.panelLog.empty());

  EXPECT_TRUE(composite.SetCommodityID(warrant->GetCommodityID()));
  EXPECT_EQ(composite.GetCurrentChildId(), CKorvixCompositeSmall5W::kWarrantId);
  EXPECT_EQ(logMain.panelLog, (std::vector<std::string>{" F3: (03001P) Prepare to Change WarrantDetail."}));
  EXPECT_TRUE(composite.GetWarrantTable().IsWindowVisible());
  EXPECT_FALSE(composite.GetFiveLevel().IsWindowVisible());
  EXPECT_EQ(composite.GetWarrantTable().GetCommodityID(), warrant->GetCommodityID());
  CRect placed;
  composite.GetWarrantTable().GetWindowRect(&placed);
  EXPECT_EQ(placed.Size(), CSize(300, 200)) << "the shown child fills the composite";

  composite.ChangeCtrl();
  EXPECT_EQ(composite.GetCurrentChildId(), CKorvixCompositeSmall5W::kFiveLevelId);
  EXPECT_EQ(logMain.panelLog.back(), " F3 右上 Change To 5PV [03001P]");
  composite.ChangeCtrl();
  EXPECT_EQ(logMain.panelLog.back(), " F3 右上 Change To WarrantDetail [03001P]");

  EXPECT_TRUE(composite.SetCommodityID(tsmc->GetCommodityID()));
  EXPECT_EQ(composite.GetCurrentChildId(), CKorvixCompositeSmall5W::kFiveLevelId);
  EXPECT_EQ(composite.GetFiveLevel().GetCommodityID(), tsmc->GetCommodityID());

  EXPECT_FALSE(composite.SetCommodityID(0xFFFFFFFFu));
  EXPECT_EQ(composite.GetCurrentChildId(), CKorvixCompositeSmall5W::kFiveLevelId);
  EXPECT_EQ(composite.GetCommodityID(), tsmc->GetCommodityID());
}

TEST_F(SmallComposite, EachCompositeComesBackToItsOwnSymbolAfterTheClear) {
  CKorvixCompositeSmall5W first, second;
  ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 61));
  ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE, CRect(0, 200, 300, 400), &host, 62));
  first.SetCommodityID(tsmc->GetCommodityID());
  second.SetCommodityID(umc->GetCommodityID());

  for (CKorvixCompositeSmall5W* c : {&first, &second}) EXPECT_EQ(c->SendMessage(WM_KORVIX_SAVE_BEFORE_CLEAR), 1);
  EXPECT_FALSE(first.GetFiveLevel().IsSubscribed()) << "the child is emptied";
  EXPECT_FALSE(second.GetFiveLevel().IsSubscribed());
  for (CKorvixCompositeSmall5W* c : {&first, &second}) EXPECT_EQ(c->SendMessage(WM_KORVIX_REGISTER_AFTER_CLEAR), 1);
  EXPECT_EQ(first.GetCommodityID(), tsmc->GetCommodityID());
  EXPECT_EQ(second.GetCommodityID(), umc->GetCommodityID());
  EXPECT_TRUE(first.GetFiveLevel().IsSubscribed());
  EXPECT_EQ(second.GetFiveLevel().GetCommodityID(), umc->GetCommodityID());
}

TEST_F(SmallComposite, TheChartCompositePicksItsChildByMarketAndUnsubscribesOnTheClear) {
  CKorvixCompositeSmallPVChart composite;
  ASSERT_TRUE(composite.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 63));
  EXPECT_EQ(composite.GetCurrentChildId(), CKorvixCompositeSmallPVChart::kChartId);
  struct Case { EMarketType type; int child; };
  const Case cases[] = {{eMarketFUT, CKorvixCompositeSmallPVChart::kFuturesId},
                        {eMarketFUT2, CKorvixCompositeSmallPVChart::kFuturesId},
                        {eMarketGFT, CKorvixCompositeSmallPVChart::kFuturesId},
                        {eMarketTFO, CKorvixCompositeSmallPVChart::kChartId},
                        {eMarketTFS, CKorvixCompositeSmallPVChart::kChartId},
                        {eMarketINT, CKorvixCompositeSmallPVChart::kINTChartId}};
  int n = 0;
  for (const Case& c : cases) {
    CVeskCommodity* commodity = session.Add(c.type, ("C" + std::to_string(++n)).c_str());
    EXPECT_TRUE(composite.SetCommodityID(commodity->GetCommodityID()));
    EXPECT_EQ(composite.GetCurrentChildId(), c.child) << c.type;
    EXPECT_EQ(composite.GetCurrentChild()->GetCommodityID(), commodity->GetCommodityID()) << c.type;
  }

  CVeskCommodity* futures = session.Add(eMarketFUT, "TXFL6");
  composite.SetCommodityID(futures->GetCommodityID());
  ASSERT_GT(Registrations(futures, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(composite.SendMessage(WM_KORVIX_SAVE_BEFORE_CLEAR), 1);
  EXPECT_EQ(Registrations(futures, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(composite.SendMessage(WM_KORVIX_REGISTER_AFTER_CLEAR), 1);
  EXPECT_EQ(composite.GetFuturesTable().GetSubscribedID(), futures->GetCommodityID());

  EXPECT_FALSE(composite.SetCommodityID(0xFFFFFFFFu));
  EXPECT_EQ(composite.GetCurrentChildId(), CKorvixCompositeSmallPVChart::kFuturesId);
}

}  // namespace
