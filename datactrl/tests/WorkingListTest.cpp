// The list the favourites dialogs edit: the limit, the caret insertion and the lines that stand
// for places in the list when some identifiers are no longer known.
#include <gtest/gtest.h>

#include <numeric>

#include "KorvixFavouritesWorkingList.h"

namespace {

// Identifiers from 900 up are unknown to the data library.
CKorvixFavouritesWorkingList WorkingList(std::vector<uint32_t> ids) {
  CKorvixFavouritesWorkingList list([](uint32_t id) { return id < 900; });
  list.Assign(ids);
  return list;
}

std::vector<uint32_t> Range(uint32_t first, int count) {
  std::vector<uint32_t> ids(static_cast<size_t>(count));
  std::iota(ids.begin(), ids.end(), first);
  return ids;
}

TEST(FavouritesWorkingListTest, AddsStayWithinTheLimit) {
  struct Case {
    int selected;
    CKorvixFavouritesWorkingList::EAddResult result;
    int size;
  } cases[] = {{5, CKorvixFavouritesWorkingList::eAdded, 200}, {6, CKorvixFavouritesWorkingList::eOverLimit, 195}};
  for (const auto& c : cases) {
    auto list = WorkingList(Range(0, 195));
    EXPECT_EQ(list.Add(Range(500, c.selected), 0), c.result) << c.selected;
    EXPECT_EQ(list.Size(), c.size);
  }
  auto list = WorkingList(Range(0, 195));
  // Over the limit counts every selected row, also those already listed.
  std::vector<uint32_t> picked = Range(0, 3);
  picked.push_back(700);
  picked.push_back(701);
  picked.push_back(702);
  EXPECT_EQ(list.Add(picked, 0), CKorvixFavouritesWorkingList::eOverLimit);
  EXPECT_EQ(list.OverLimitText(), " 超過限制 195/200");
  EXPECT_EQ(list.Add({1, 2}, 0), CKorvixFavouritesWorkingList::eNothingNew);
}

TEST(FavouritesWorkingListTest, TheCaretLinePlacesTheAddedInSearchRowOrder) {
  auto list = WorkingList({1, 2, 3, 4, 5});
  list.Add({20, 10}, 3);
  EXPECT_EQ(list.Ids(), (std::vector<uint32_t>{1, 2, 3, 4, 20, 10, 5}));
  auto first = WorkingList({1, 2});
  first.Add({30}, 0);
  EXPECT_EQ(first.Ids(), (std::vector<uint32_t>{1, 2, 30})) << "the first line appends";
  auto unknown = WorkingList({1, 950, 2, 3});
  unknown.Add({40}, 1);
  EXPECT_EQ(unknown.Ids(), (std::vector<uint32_t>{1, 950, 2, 40, 3})) << "after the commodity on line 1";
}

TEST(FavouritesWorkingListTest, LinesActOnTheSelectedCommodityPastAnUnknownOne) {
  auto list = WorkingList({1, 950, 2});
  EXPECT_EQ(list.LinePositions(), (std::vector<int>{0, 2}));
  auto deleted = list;
  deleted.Delete({1});
  EXPECT_EQ(deleted.Ids(), (std::vector<uint32_t>{1, 950}));
  auto up = list;
  EXPECT_EQ(up.MoveUp({1}), std::vector<int>{0});
  EXPECT_EQ(up.Ids(), (std::vector<uint32_t>{2, 950, 1}));
  auto down = list;
  EXPECT_EQ(down.MoveDown({0}), std::vector<int>{1});
  EXPECT_EQ(down.Ids(), (std::vector<uint32_t>{2, 950, 1}));
  EXPECT_TRUE(list.MoveUp({0, 1}).empty()) << "line 0 selected";
  EXPECT_TRUE(list.MoveDown({1}).empty()) << "the last line selected";
  EXPECT_EQ(list.Ids(), (std::vector<uint32_t>{1, 950, 2}));
}

TEST(FavouritesWorkingListTest, SeveralLinesMoveTogether) {
  auto list = WorkingList({1, 2, 3, 4});
  EXPECT_EQ(list.MoveUp({2, 1}), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.Ids(), (std::vector<uint32_t>{2, 3, 1, 4}));
  EXPECT_EQ(list.MoveDown({0, 1}), (std::vector<int>{1, 2}));
  EXPECT_EQ(list.Ids(), (std::vector<uint32_t>{1, 2, 3, 4}));
}

}  // namespace
