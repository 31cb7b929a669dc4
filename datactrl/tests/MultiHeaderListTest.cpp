#include "CKorvixMultiHeaderListCtrl.h"
#include "DataCtrlTestSupport.h"
#include "VeskReportMessages.h"

namespace {

using List = CKorvixMultiHeaderListCtrl;

// A chip report as the reports derive it: owner data with a row count of its own.
class ChipReportList : public List {
 public:
  void Rows(int count) { SetItemCountEx(count, 0); }
};

class MultiHeaderListTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(list.Create(CRect(0, 0, 403, 300), &host, 60));
  }
  void TearDown() override {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    Fixture::TearDown();
  }
  CString HeaderText(int column) { return DataCtrlTest::HeaderCaption(list.GetVeskHeader(), column).c_str(); }
  ChipReportList list;
};

TEST(MultiHeaderKeysTest, KeysGiveTheirFieldsAndCaptions) {
  struct Case {
    const char* key;
    int type;
  } cases[] = {{"COL_STOCK_NAME", 1},         {"COL_TOTAL_VOLUNM_S", 41},      {"COL_TOP_STOCK_NAME", 45},
               {"COL_TOP_BROKER_SELAVG", 56}, {"COL_INVESTOR_SHAREHOLDING_VOLUMN1", 8}, {"COL_SHAREHOLDING_RATIO1", 6},
               {"COL_INVESTMENT_AVAILIABLE_VOLUMN1", 7}, {"COL_NULL", 0}, {"COL_UNKNOWN", 0}};
  for (const auto& c : cases) EXPECT_EQ(List::FieldTypeOfKey(c.key), c.type) << c.key;
  EXPECT_EQ(List::CaptionOfKey("COL_NULL"), " ");
  EXPECT_EQ(List::CaptionOfKey("COL_CLOSE_PRICE"), "收盤");
  EXPECT_TRUE(List::CaptionOfKey("COL_UNKNOWN").IsEmpty());
}

TEST_F(MultiHeaderListTest, DefaultColumnsSkipUnknownKeysAndShareTheWidthByWeight) {
  list.InitDefaultColumn({{"COL_STOCK_NAME", 2}, {"COL_BOGUS", 5}, {"COL_CLOSE_PRICE", 1}, {"COL_TOP_BROKER_NAME", 1}});
  EXPECT_EQ(list.GetColumnCount(), 0) << "nothing shows before the default set is handed over";
  list.SetDefaultColumn();
  ASSERT_EQ(list.GetColumnCount(), 3);
  EXPECT_EQ(HeaderText(0), "證  券\n名  稱");
  EXPECT_EQ(list.GetSubItemType(0), List::eStockName);
  EXPECT_EQ(list.GetSubItemType(1), List::eClosePrice);
  EXPECT_EQ(list.GetSubItemType(2), List::eTopBrokerName);
  EXPECT_EQ(list.GetSubItemType(3), List::eFieldNone);

  CRect client;
  list.GetClientRect(&client);
  const int w = client.Width();
  ASSERT_GT(w, 0);
  const int first = (w / 4) * 2 + (w % 4) / 3, second = (w / 4) + (w % 4) / 3;
  EXPECT_EQ(list.GetColumnWidth(0), first);
  EXPECT_EQ(list.GetColumnWidth(1), second);
  EXPECT_EQ(list.GetColumnWidth(2), w - first - second + 1) << "the last column takes the rest";

  // A narrow list takes a smaller header font, never below the smallest level.
  CFont* wide = list.GetHeaderFont();
  ASSERT_NE(wide, nullptr);
  list.MoveWindow(0, 0, 90, 300);
  EXPECT_NE(list.GetHeaderFont(), wide);
}

TEST_F(MultiHeaderListTest, TheSortSignMarksOneColumnAndIsCleared) {
  list.InitDefaultColumn({{"COL_STOCK_NAME_S", 1}, {"COL_CLOSE_PRICE", 1}});
  list.SetDefaultColumn();
  list.SetColumnSortedSign(1, 1);
  EXPECT_EQ(HeaderText(1), "▲收盤");
  list.SetColumnSortedSign(1, 2);
  EXPECT_EQ(HeaderText(1), "▼收盤");
  list.SetColumnSortedSign(1, 0);
  EXPECT_EQ(HeaderText(1), "收盤");
  list.SetColumnSortedSign(0, 2);
  list.ClearColumnSortedSign(0);
  EXPECT_EQ(HeaderText(0), "股  名");
  list.SetColumnSortedSign(5, 1);
  list.ClearColumnSortedSign(-1);
  EXPECT_EQ(HeaderText(1), "收盤");
  EXPECT_EQ(list.GetSubItemType(1), List::eClosePrice) << "the mark does not change the column's field";
}

TEST_F(MultiHeaderListTest, AFontBroadcastTakesTheFontAndRefitsTheColumns) {
  list.InitDefaultColumn({{"COL_STOCK_NAME", 1}, {"COL_CLOSE_PRICE", 3}});
  list.SetDefaultColumn();
  const int first = list.GetColumnWidth(0), second = list.GetColumnWidth(1);
  list.SetColumnWidth(0, 7);
  list.SetColumnWidth(1, 9);

  CFont big;
  ASSERT_TRUE(big.CreatePointFont(240, "Microsoft Sans Serif"));
  const int smallRowHeight = list.GetCurFontHeight();
  EXPECT_EQ(list.SendMessage(WM_VESK_SET_FONT, reinterpret_cast<WPARAM>(big.GetSafeHandle()), 0), 1);
  EXPECT_EQ(list.GetFont()->GetSafeHandle(), big.GetSafeHandle());
  EXPECT_EQ(list.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(big.GetSafeHandle())) << "the window itself has it";
  EXPECT_GT(list.GetCurFontHeight(), smallRowHeight);
  EXPECT_EQ(list.GetColumnWidth(0), first) << "the widths follow the weights again";
  EXPECT_EQ(list.GetColumnWidth(1), second);

  EXPECT_EQ(list.SendMessage(WM_VESK_SET_FONT, 0, 0), 1);
  EXPECT_EQ(list.GetFont()->GetSafeHandle(), big.GetSafeHandle()) << "no font handle changes nothing";
  list.DestroyWindow();
}

TEST_F(MultiHeaderListTest, ThePageMovesWalkTheListAPageAtATime) {
  list.InitDefaultColumn({{"COL_STOCK_NAME_S", 1}, {"COL_CLOSE_PRICE", 1}});
  list.SetDefaultColumn();
  list.Rows(50);
  const int perPage = list.GetCountPerPage();
  ASSERT_GT(perPage, 1);
  ASSERT_LT(perPage, 25);
  EXPECT_EQ(list.GetTotalPage(), (50 + perPage - 1) / perPage);
  EXPECT_EQ(list.GetCurPage(), 1);

  EXPECT_EQ(list.Kor_MoveToNextPage(), 1);
  EXPECT_EQ(list.GetTopIndex(), perPage);
  EXPECT_EQ(list.GetCurPage(), 2);
  EXPECT_EQ(list.Kor_MoveToPriorPage(), 1);
  EXPECT_EQ(list.GetTopIndex(), 0);

  list.Kor_MoveToLastPage();
  EXPECT_EQ(list.GetTopIndex(), 50 - perPage);
  EXPECT_EQ(list.GetCurPage(), list.GetTotalPage());
  EXPECT_EQ(list.Kor_MoveToNextPage(), 0) << "the last page is shown";
  EXPECT_EQ(list.GetTopIndex(), 50 - perPage);
  list.Kor_MoveToFirstPage();
  EXPECT_EQ(list.GetTopIndex(), 0);

  // The selection walks within the page and wraps at its ends.
  list.Kor_MoveToNextItem();
  EXPECT_EQ(list.GetSelectedItem(), 0) << "nothing selected: the page's top row";
  list.Kor_MoveToPriorItem();
  EXPECT_EQ(list.GetSelectedItem(), perPage - 1);
  list.Kor_MoveToNextItem();
  EXPECT_EQ(list.GetSelectedItem(), 0);
  list.Kor_MoveToNextItem();
  EXPECT_EQ(list.GetSelectedItem(), 1);
  list.Kor_MoveToPriorItem();
  EXPECT_EQ(list.GetSelectedItem(), 0);

  // A last page that is not full wraps at the list's last row.
  list.Rows(perPage + 2);
  list.Kor_MoveToLastPage();
  list.Kor_MoveToNextPage();
  const int top = list.GetTopIndex();
  list.SetSelectedItem(perPage + 1);
  list.Kor_MoveToNextItem();
  EXPECT_EQ(list.GetSelectedItem(), top);

  list.Rows(0);
  EXPECT_EQ(list.GetTotalPage(), 0);
  EXPECT_EQ(list.GetCurPage(), 0);
}

TEST_F(MultiHeaderListTest, NamesAndColoursOfSymbolsAndBrokers) {
  session.Add(eMarketTSE, "2330");
  EXPECT_EQ(list.GetCommodityName(" 2330 "), "2330") << "a known symbol gives its name";
  EXPECT_EQ(list.GetCommodityName(" 9999 "), "9999") << "an unknown one itself, trimmed";
  EXPECT_EQ(list.GetStockStateStr(' '), "正 常");
  EXPECT_TRUE(list.GetStockStateStr('X').IsEmpty());
  DWORD text = 0, background = 0;
  list.GetCommodityColor("9999", text, background);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  EXPECT_EQ(text, palette->GetColor(180));
  EXPECT_EQ(background, palette->GetColor(181));
}

}  // namespace

TEST_F(MultiHeaderListTest, TheHeaderHoldsEveryCaptionLineInTheFontItPaints) {
  list.InitDefaultColumn({{"COL_STOCK_NAME", 2}, {"COL_CLOSE_PRICE", 1}, {"COL_TOP_BROKER_NAME", 1}});
  list.SetDefaultColumn();
  CVeskColorfulHeaderCtrl& header = list.GetVeskHeader();
  for (const int width : {403, 200, 90}) {
    list.MoveWindow(0, 0, width, 300);
    CFont* font = list.GetHeaderFont();
    ASSERT_NE(font, nullptr);
    CClientDC dc(&header);
    CFont* old = dc.SelectObject(font);
    TEXTMETRICA tm{};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    dc.SelectObject(old);
    CRect box;
    header.GetClientRect(&box);
    EXPECT_GE(box.Height(), 2 * tm.tmHeight) << "two caption lines at width " << width;
    EXPECT_GE(header.GetLineHeight(), tm.tmHeight) << width;
  }
}
