// The warrant list of a target: who is a target, the order of the warrants, the subscriptions,
// live rows, the change-commodity relay and the saved column widths.
#include <gtest/gtest.h>

#include <memory>

#include "CCommodityProperty.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskWTDisplay.h"
#include "QuoteDisplayTestSupport.h"
#include "VeskReportMessages.h"
#include "WarrantTargets.h"
#include "platform/CommCtrl.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

class WarrantListDisplay : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  void SetUp() override {
    StartSettingsFixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
    index = session.Add(eMarketTSE, "IX0001");
  }
  void TearDown() override {
    display.reset();
    StartSettingsFixture::TearDown();
  }
  CVeskCommodity* WarrantDated(const char* symbol, LONG date) {
    CVeskCommodity* w = session.Add(eMarketTSE, symbol);
    w->SetProperty(eCPStockType, LONG(9));
    w->SetProperty(eCPWarrantDateLine, date);
    return w;
  }
  void Group(uint32_t kind, const char* symbol, const std::vector<CVeskCommodity*>& members) {
    uint32_t position = 0;
    CVeskCommodityGroup* group = CVeskDataHolder::Instance()->GetGroupRepository()->AddRelatedGroup(
        kind, WarrantTargets::kAreaTW, &position, symbol, symbol);
    ASSERT_NE(group, nullptr);
    for (CVeskCommodity* c : members) group->Add(c->GetCommodityID());
  }
  void Make() {
    display = std::make_unique<CVeskWTDisplay>();
    ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &host, 130));
  }
  std::vector<unsigned> Ids(const std::vector<CVeskCommodity*>& list) {
    std::vector<unsigned> ids;
    for (CVeskCommodity* c : list) ids.push_back(c->GetCommodityID());
    return ids;
  }
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* index = nullptr;
  std::unique_ptr<CVeskWTDisplay> display;
};

TEST_F(WarrantListDisplay, AStockTargetKeepsItsGroupOrderAnIndexTargetListsLatestExpiryFirst) {
  CVeskCommodity* a = WarrantDated("03001A", 20240301);
  CVeskCommodity* b = WarrantDated("03002A", 20241201);
  CVeskCommodity* c = WarrantDated("03003A", 20240601);
  CVeskCommodity* d = WarrantDated("03004A", 20241201);
  Group(5, "2330", {a, b, c});
  Group(5, "9999", {d});  // names no commodity: no target
  Group(6, "IX0001", {a, b, c, d});
  CVeskDataHolder::Instance()->GetGroupRepository()->FindRelatedGroupBySymbol(6, WarrantTargets::kAreaTW, "IX0001")
      ->Add(0x7FFF0001u);  // a member that names no commodity
  Make();
  EXPECT_TRUE(display->IsWarrantsData(stock->GetCommodityID()));
  EXPECT_FALSE(display->IsWarrantsData(index->GetCommodityID()));

  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  EXPECT_TRUE(display->IsTarget());
  EXPECT_EQ(display->GetRegistered(), Ids({a, b, c}));
  ASSERT_TRUE(display->SetCommodityID(index->GetCommodityID()));
  EXPECT_FALSE(display->IsTarget());
  EXPECT_EQ(display->GetRegistered(), Ids({b, d, c, a})) << "equal dates keep the group's order";
  ASSERT_EQ(display->GetReport().GetRows().size(), 4u);
  EXPECT_EQ(display->GetReport().GetRows()[0].symbol, "03002A");
}

TEST_F(WarrantListDisplay, SubscribesEveryWarrantAndShowsItsTradesUntilTheNextTarget) {
  CVeskCommodity* a = WarrantDated("03001A", 20240301);
  CVeskCommodity* b = WarrantDated("03002A", 20240301);
  Group(5, "2330", {a, b});
  Make();
  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  for (auto group : {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                     VeskDataGroup::eCommodityWarningData})
    EXPECT_EQ(Registrations(b, group), 1u) << group;

  Data<CCommonPriceVolumeData>(b).TradePrice = 1234;
  Arrive(b, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_EQ(display->GetReport().GetRows()[1].tradePrice, 1234);
  // A mask of nothing changed is no update.
  Data<CCommonPriceVolumeData>(b).TradePrice = 1300;
  display->SendMessage(WM_VESK_DATA_TRIGGER, b->GetCommodityID(),
                       MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 0));
  EXPECT_EQ(display->GetReport().GetRows()[1].tradePrice, 1234);

  // A stock without warrants: an empty list and nothing subscribed; an unknown one returns 0.
  CVeskCommodity* other = session.Add(eMarketTSE, "1101");
  ASSERT_TRUE(display->SetCommodityID(other->GetCommodityID()));
  EXPECT_TRUE(display->GetReport().GetRows().empty());
  EXPECT_EQ(Registrations(a, VeskDataGroup::eCommonPriceVolumeData) + Registrations(b, VeskDataGroup::eCommodityWarningData),
            0u);
  EXPECT_FALSE(display->SetCommodityID(0x7FFF0005u));

  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  display.reset();
  EXPECT_EQ(Registrations(a, VeskDataGroup::eCommonPassivatePriceVolumeData), 0u) << "the window going ends them";
}

TEST_F(WarrantListDisplay, RelaysChangeCommodityToItsParentAndKeepsColumnWidths) {
  Make();
  host.notices.clear();
  class RelayHost : public CWnd {
   public:
    WPARAM w = 0;
    LPARAM l = -1;
    int seen = 0;

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_VESK_CHANGE_COMMODITY_ID) {
        ++seen, w = wParam, l = lParam;
        return 1;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  display->SetParent(&parent);
  EXPECT_EQ(display->SendMessage(WM_VESK_CHANGE_COMMODITY_ID, 77, 99), 1);
  EXPECT_EQ(parent.seen, 1);
  EXPECT_EQ(parent.w, 77u);
  EXPECT_EQ(parent.l, 0);
  display->SetParent(&host);
  parent.DestroyWindow();

  // Defaults of 10 and 6 unit widths; widths are saved when the window goes, a zero as 1.
  const int unit = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitWidth());
  CVeskWTReport& list = display->GetReport();
  ASSERT_GT(list.GetColumnCount(), 1);
  EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNWIDTH, 0, 0), 10 * unit);
  EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNWIDTH, 1, 0), 6 * unit);
  list.SendMessage(LVM_SETCOLUMNWIDTH, 1, 0);
  list.SendMessage(LVM_SETCOLUMNWIDTH, 0, 123);
  display.reset();
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("WT_FieldWidth0", -5, "F7"), 123);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("WT_FieldWidth1", -5, "F7"), 1);
  Make();
  EXPECT_EQ(display->GetReport().SendMessage(LVM_GETCOLUMNWIDTH, 0, 0), 123);
}

}  // namespace
