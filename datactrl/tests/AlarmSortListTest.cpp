#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSortListCtrl.h"
#include "DataCtrlTestSupport.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/TestUi.h"

namespace AlarmSortListTests {

class AlarmSortListTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 500, 300), &host, 5));
  }
  void TearDown() override {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  std::vector<std::string> Column(int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.emplace_back(list.GetItemText(row, column).GetString());
    return texts;
  }
  // A click on a heading as the list view reports it to its parent.
  void ClickHeading(int column) {
    NMLISTVIEW notice{};
    notice.hdr.hwndFrom = list.GetSafeHwnd();
    notice.hdr.idFrom = 5;
    notice.hdr.code = LVN_COLUMNCLICK;
    notice.iItem = -1;
    notice.iSubItem = column;
    host.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&notice));
  }
  CSortListCtrl list;
};

TEST_F(AlarmSortListTest, HeadingsParseCaptionsAndWidths) {
  ASSERT_TRUE(list.SetHeadings("No,30;Name,50;Cond,120"));
  EXPECT_EQ(list.GetColumnCount(), 3);
  EXPECT_EQ(list.GetColumnWidth(0), 30);
  EXPECT_EQ(list.GetColumnWidth(2), 120);
  EXPECT_TRUE(list.SetHeadings("no comma here"));
  EXPECT_EQ(list.GetColumnCount(), 3);
}

TEST_F(AlarmSortListTest, RowTakesTheGivenTextsAndLeavesTheRestEmpty) {
  EXPECT_EQ(list.AddItem("x"), -1) << "rows need the headings first";
  ASSERT_TRUE(list.SetHeadings("a,30;b,50;c,120;d,100;e,100"));
  ASSERT_EQ(list.AddItem("001", "2330", "cond"), 0);
  EXPECT_STREQ(list.GetItemText(0, 2), "cond");
  EXPECT_STREQ(list.GetItemText(0, 3), "");
  EXPECT_STREQ(list.GetItemText(0, 4), "");
  EXPECT_STREQ(list.GetStoredText(0, 4), "");
  ASSERT_EQ(list.AddItem({"002", "b", "c", "d", "e", "beyond"}), 1);
  EXPECT_STREQ(list.GetStoredText(1, 4), "e");
  EXPECT_EQ(list.GetItemData(1), 1u);
}

TEST_F(AlarmSortListTest, ComparisonKindFollowsTheFirstText) {
  ASSERT_TRUE(list.SetHeadings("v,80"));
  struct Case {
    std::vector<const char*> texts;
    std::vector<std::string> ascending;
  };
  const std::vector<Case> cases = {
      {{"12", "9"}, {"9", "12"}},
      {{"-5", "1.5", "1,000"}, {"-5", "1,000", "1.5"}},
      {{"01/02/2010", "31/01/2010"}, {"31/01/2010", "01/02/2010"}},
      {{"1/02/2010", "31/01/2010"}, {"1/02/2010", "31/01/2010"}},
      {{"", "3"}, {"", "3"}},
  };
  for (const Case& c : cases) {
    list.DeleteAllItems();
    for (const char* text : c.texts) list.AddItem(text);
    list.Sort(0, TRUE);
    EXPECT_EQ(Column(0), c.ascending) << c.texts[0];
    list.Sort(0, FALSE);
    std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(Column(0), descending) << c.texts[0];
  }
}

TEST_F(AlarmSortListTest, HeadingClicksToggleTheArrowAndAnotherColumnStartsAscending) {
  ASSERT_TRUE(list.SetHeadings("n,60;t,60"));
  list.AddItem("2", "b");
  list.AddItem("10", "c");
  list.AddItem("1", "a");
  ClickHeading(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "10"}));
  EXPECT_EQ(std::string(list.GetSortHeader().GetDrawText(0).GetString()), "n▲");
  ClickHeading(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"10", "2", "1"}));
  EXPECT_EQ(std::string(list.GetSortHeader().GetDrawText(0).GetString()), "n▼");
  ClickHeading(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(std::string(list.GetSortHeader().GetDrawText(1).GetString()), "t▲");
  EXPECT_EQ(std::string(list.GetSortHeader().GetDrawText(0).GetString()), "n");
  HDITEM item{};
  item.mask = HDI_FORMAT;
  ASSERT_TRUE(list.GetSortHeader().GetItem(0, &item));
  EXPECT_NE(item.fmt & HDF_OWNERDRAW, 0) << "a column sorted before keeps the owner-draw format";
}

TEST_F(AlarmSortListTest, DeletedRowFreesItsCopiesAndOthersKeepTheirValues) {
  ASSERT_TRUE(list.SetHeadings("n,60"));
  list.AddItem("a");
  list.AddItem("b");
  list.AddItem("c");
  ASSERT_TRUE(list.SetItemText(2, 0, "z"));
  EXPECT_STREQ(list.GetStoredText(2, 0), "z");
  EXPECT_FALSE(list.SetItemData(3, 7));
  ASSERT_TRUE(list.DeleteItem(0));
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemData(0), 1u);
  EXPECT_EQ(list.GetItemData(1), 2u);
  EXPECT_STREQ(list.GetStoredText(1, 0), "z");
}

TEST_F(AlarmSortListTest, HeaderWidthsRoundTrip) {
  ASSERT_TRUE(list.SetHeadings("a,30;b,40"));
  CMemFile file;
  {
    CArchive store(&file, CArchive::store);
    list.GetSortHeader().Serialize(store);
    store.Close();
  }
  list.SetColumnWidth(0, 99);
  file.SeekToBegin();
  {
    CArchive load(&file, CArchive::load);
    list.GetSortHeader().Serialize(load);
  }
  EXPECT_EQ(list.GetColumnWidth(0), 30);
  EXPECT_EQ(list.GetColumnWidth(1), 40);
}

}  // namespace AlarmSortListTests
