// The add-on pool's life cycle and the text and label of dragged quote rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AppendTestFolders.h"
#include "CVeskAppendSingletonPool.h"
#include "CVeskCommodity.h"
#include "CVeskDragDrop.h"
#include "DataHandlerDouble.h"
#include "VeskDdeBox.h"
#include "platform/Wnd.h"

namespace {

class DragLink : public AppendFolderTest {
 protected:
  void SetUp() override {
    AppendFolderTest::SetUp();
    session.Start();
    Pool().Finalize();
  }
  void TearDown() override {
    Pool().Finalize();
    VeskDdeBox::SetDDEFunOrders({});
    session.Stop();
    AppendFolderTest::TearDown();
  }
  static CVeskAppendSingletonPool& Pool() { return CVeskAppendSingletonPool::Instance(); }
  static CVeskDragDrop& Drag() { return *Pool().GetVeskDragDrop(); }
  CDataLibSession session;
};

TEST_F(DragLink, PoolInitialisesOnce) {
  EXPECT_EQ(Pool().Finalize(), 0);
  EXPECT_EQ(Pool().Initialize(), 1);
  EXPECT_EQ(Pool().Initialize(), 0);
  EXPECT_TRUE(Pool().IsInited());
  EXPECT_EQ(VeskDdeBox::GetDDEFunOrders().size(), 32u);  // read at initialisation
  EXPECT_EQ(Pool().Finalize(), 1);
  EXPECT_FALSE(Pool().IsInited());
}

TEST_F(DragLink, CommodityDragCarriesSymbolOrLinkRow) {
  CVeskCommodity* c = session.Add(eMarketTSE, "2330");
  ASSERT_EQ(Pool().Initialize(), 1);
  Drag().SetDDERunStatus(0);
  Drag().OnSetSourceData(c->GetCommodityID(), 0);
  EXPECT_STREQ(Drag().GetDragText().GetString(), "2330");
  EXPECT_STREQ(Drag().GetLabelText().GetString(), "2330  2330");

  Drag().SetDDERunStatus(1);
  Drag().OnSetSourceData(c->GetCommodityID(), 0);
  const std::string row = Drag().GetDragText().GetString();
  EXPECT_EQ(row.rfind("=KORVIX|Quote!'2330 StockName'\t=KORVIX|Quote!'2330 BuyPrice'\t", 0), 0u);
  EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 31);
  EXPECT_NE(row.back(), '\t');

  // A text drag is carried as it is, whatever the DDE state.
  Drag().OnSetSourceData("MA5", 7, 0);
  EXPECT_STREQ(Drag().GetDragText().GetString(), "MA5");
  EXPECT_STREQ(Drag().GetLabelText().GetString(), "MA5");
}

// A symbol that could close the quoted item of a formula is never put into one.
TEST_F(DragLink, UnsafeSymbolIsDraggedPlain) {
  ASSERT_EQ(Pool().Initialize(), 1);
  Drag().SetDDERunStatus(1);
  for (const char* symbol : {"AB'C", "AB\"C", "AB\tC", "AB\rC", "AB\nC"}) {
    CVeskCommodity* c = session.Add(eMarketTSE, symbol);
    ASSERT_NE(c, nullptr);
    Drag().OnSetSourceData(c->GetCommodityID(), 0);
    EXPECT_STREQ(Drag().GetDragText().GetString(), symbol);
  }
}

TEST_F(DragLink, NothingBeforeInitialisationOrForUnknownCommodity) {
  CVeskCommodity* c = session.Add(eMarketTSE, "2317");
  Drag().OnSetSourceData(c->GetCommodityID(), 0);
  EXPECT_TRUE(Drag().GetDragText().IsEmpty());
  ASSERT_EQ(Pool().Initialize(), 1);
  Drag().OnSetSourceData(0x7FFFFFF0u, 0);
  EXPECT_TRUE(Drag().GetDragText().IsEmpty());
}

TEST_F(DragLink, RegistrationKeepsTheFirstEntry) {
  ASSERT_EQ(Pool().Initialize(), 1);
  CWnd window;
  CWnd* list = &window;
  Drag().RegisterDragDrop(list, 1, 0);
  Drag().RegisterDragDrop(list, 0, 1);
  BOOL source = 0, target = 0;
  ASSERT_TRUE(Drag().IsRegistered(list, &source, &target));
  EXPECT_TRUE(source);
  EXPECT_FALSE(target);
  Drag().UnRegisterDragDrop(list);
  EXPECT_FALSE(Drag().IsRegistered(list));
  Drag().UnRegisterDragDrop(list);  // not registered: ignored
}

}  // namespace
