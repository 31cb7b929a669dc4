// The related groups of a stock: the stored value's reader, the four lists, the selection by
// click and the notice to the parent.
#include <gtest/gtest.h>

#include <memory>

#include "CCommodityLinkGroup.h"
#include "CKorvixLinkGroupInfo.h"
#include "CVeskCommodityGroupRepository.h"
#include "CommodityLinkGroupData.h"
#include "KorvixCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"

namespace {

TEST(LinkGroupValue, ItemsAreKindUnderscoreIndexEndedByCommas) {
  using Items = std::vector<std::pair<int, int>>;
  struct SCase {
    const char* value;
    Items items;
  };
  const SCase cases[] = {
      {"1_5,2_17,", {{1, 5}, {2, 17}}},
      {"1_5,2_17", {{1, 5}, {2, 17}}},
      {"abc,3_2,", {{3, 2}}},
      {",,4_1,,,x,", {{4, 1}}},
      {"", {}},
      {"_,7_,_9", {{0, 0}, {7, 0}, {0, 9}}},
      {"2_3_4,", {{2, 3}}},
  };
  for (const SCase& c : cases) EXPECT_EQ(CommodityLinkGroups::ParseRelatedGroupValue(c.value), c.items) << c.value;
}

class LinkGroupInfo : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    VeskConfig::CCommodityLinkGroup::Instance().ResetToStart();
    stock = session.Add(eMarketTSE, "2330");
    display = std::make_unique<CKorvixLinkGroupInfo>();
    ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 140));
  }
  void TearDown() override {
    display.reset();
    VeskConfig::CCommodityLinkGroup::Instance().ResetToStart();
    QuoteDisplayTest::Fixture::TearDown();
  }
  // Groups 0..count-1 of a kind; the one at `position` gets the name and symbol given.
  void Groups(uint32_t kind, uint32_t count, uint32_t position, const char* name, const char* symbol) {
    auto* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    for (uint32_t i = 0; i < count; ++i) {
      CString filler;
      filler.Format("G%u_%u", kind, i);
      uint32_t at = 0;
      ASSERT_NE(groups->AddRelatedGroup(kind, CommodityLinkGroups::kAreaTW, &at, i == position ? name : filler.GetString(),
                                        i == position ? symbol : filler.GetString()),
                nullptr);
    }
  }
  void Store(const char* value) {
    VeskConfig::CCommodityLinkGroup::Instance().SetString(value, "RelatedGroup", "2330");
  }
  std::vector<CString> Names(int list) {
    std::vector<CString> names;
    CString name;
    for (int row = 0; display->GetList(list).GetChoiceString(row, name); ++row) names.push_back(name);
    return names;
  }
  CVeskCommodity* stock = nullptr;
  std::unique_ptr<CKorvixLinkGroupInfo> display;
};

TEST_F(LinkGroupInfo, StoredGroupsFillTheListOfTheirKind) {
  Groups(1, 6, 5, "台甲", "B005");
  Groups(2, 18, 17, "電動車", "C017");
  Groups(4, 3, 2, "半導體", "E008");
  Store("1_5,x,2_17,4_2,");
  EXPECT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(Names(0), std::vector<CString>{"台甲集團"});
  EXPECT_EQ(Names(1), std::vector<CString>{"電動車"});
  EXPECT_TRUE(Names(2).empty());
  EXPECT_TRUE(Names(3).empty()) << "the group of symbol E008 is not listed";
  EXPECT_EQ(display->GetList(0).GetItemCount(), 1);
  EXPECT_EQ(display->GetList(1).GetItemCount(), 1);
  ASSERT_EQ(display->GetGroups().size(), 2u);
  EXPECT_EQ(display->GetGroups()[1].strSymbol, "C017");

  // An unknown commodity empties the lists and still answers 1.
  EXPECT_TRUE(display->SetCommodityID(0x7FFF0005u));
  EXPECT_EQ(display->GetList(0).GetItemCount(), 0);
  EXPECT_TRUE(display->GetGroups().empty());
}

TEST_F(LinkGroupInfo, AClickSelectsTheFirstGroupOfThatNameAndTellsTheParent) {
  Groups(2, 2, 1, "綠能", "C001");
  Groups(3, 1, 0, "綠能", "D000");
  Store("3_0,2_1,");
  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  OrderType::SCommodityLinkGroupData chosen;
  EXPECT_EQ(display->GetCommodityLinkGroupData(chosen), 0) << "nothing clicked yet";

  host.notices.clear();
  EXPECT_EQ(display->SendMessage(WM_KORVIX_LINKGROUP_CLICK, 0, -101), 1);
  EXPECT_NE(display->GetCommodityLinkGroupData(chosen), 0);
  EXPECT_EQ(chosen.nKind, 3) << "the first of that name in stored order, of another list's kind";
  EXPECT_EQ(chosen.strSymbol, "D000");
  EXPECT_EQ(host.Take(WM_KORVIX_LINKGROUP_CLICK), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_LINKGROUP_CLICK, 1, 0}}));

  // A row without a name, or a list that is none of the four, changes nothing.
  EXPECT_EQ(display->SendMessage(WM_KORVIX_LINKGROUP_CLICK, 4, -101), 1);
  for (LPARAM outside : {LPARAM(-99), LPARAM(-104), LPARAM(0), LPARAM(100)})
    EXPECT_EQ(display->SendMessage(WM_KORVIX_LINKGROUP_CLICK, 0, outside), 0) << outside;
  EXPECT_TRUE(host.Take(WM_KORVIX_LINKGROUP_CLICK).empty());

  // A new commodity drops the selection.
  display->SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(display->GetCommodityLinkGroupData(chosen), 0);
}

TEST_F(LinkGroupInfo, FourSkinnedListsInTheirPlacesWithTheirSkinsDroppedAtDestroy) {
  EXPECT_EQ(display->GetSkinCount(), 4u);
  CRect client;
  display->GetClientRect(&client);
  const CRect left = display->GetCtrlPos(0, client), right = display->GetCtrlPos(3, client);
  EXPECT_EQ(left.right, (400 - 2) / 2);
  EXPECT_EQ(right.left, left.right);
  EXPECT_EQ(display->GetCtrlPos(1, client).top, left.bottom);
  EXPECT_EQ(display->GetCtrlPos(2, client).bottom, 300);
  EXPECT_TRUE(display->GetCtrlPos(4, client).IsRectNull());
  EXPECT_EQ(display->GetList(0).GetDlgCtrlID(), -100);
  EXPECT_EQ(display->GetList(3).GetDlgCtrlID(), -103);
  display->DestroyWindow();
  EXPECT_EQ(display->GetSkinCount(), 0u);
}

}  // namespace
