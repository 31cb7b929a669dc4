// The field display: placed fields of one commodity beside cells that show their own record.
#include <gtest/gtest.h>

#include <memory>

#include "CVeskCommodity.h"
#include "CVeskFieldDisplay.h"
#include "DataHandlerDouble.h"
#include "FieldDisplayTestSupport.h"
#include "SnapshotData.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

constexpr uint32_t kDisplayTradePrice = 0x20000;

class FieldDisplayGrid : public FieldDisplaySurfaceTest<CVeskFieldDisplay> {
 protected:
  FieldDisplayGrid() : FieldDisplaySurfaceTest(0x5d17) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FieldDisplaySurfaceTest::SetUp());
    display.SetFiledSize(1, 3, FALSE);
  }
  Platform::Recording Draw() { return DrawWidth(300); }
};

TEST_F(FieldDisplayGrid, PlacedFieldsAndOwnRecords) {
  display.SetString(0, 0, CString("成交"));
  display.SetString(0, 1, CString("own1"));
  display.SetString(0, 2, CString("own2"));
  EXPECT_TRUE(display.SetFieldClassType(0, 1, kDisplayTradePrice));
  EXPECT_TRUE(display.SetFieldClassType(0, 2, kDisplayTradePrice));  // placed already: cell 2 keeps its own
  EXPECT_FALSE(display.SetFieldClassType(0, 0, 0xFFFFFF));
  int row = 9, column = 9;
  ASSERT_TRUE(display.GetFieldClassPos(kDisplayTradePrice, row, column));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 1);

  // Without a commodity every cell shows its own record.
  auto rec = Draw();
  EXPECT_NE(rec.FindText("own1"), nullptr);
  EXPECT_NE(rec.FindText("own2"), nullptr);
  EXPECT_FALSE(display.UpdateFieldClass(&dc, kDisplayTradePrice));

  display.SetCommodityID(stock->GetCommodityID());
  rec = Draw();
  EXPECT_NE(rec.FindText("成交"), nullptr);
  EXPECT_EQ(rec.FindText("own1"), nullptr);
  EXPECT_NE(rec.FindText("105.00"), nullptr);
  EXPECT_NE(rec.FindText("own2"), nullptr);

  // A field not placed paints nothing.
  Platform::ResetRecording(owner);
  EXPECT_FALSE(display.UpdateFieldClass(&dc, 0x20001));
  EXPECT_TRUE(Platform::GetRecording(owner).Empty());
  // After a new grid size the cells show their own records, but the registration still repaints.
  display.SetFiledSize(1, 3, FALSE);
  display.SetString(0, 1, CString("again"));
  rec = Draw();
  EXPECT_NE(rec.FindText("again"), nullptr);
  Platform::ResetRecording(owner);
  EXPECT_TRUE(display.UpdateFieldClass(&dc, kDisplayTradePrice));  // the old cell, now showing its own record
  EXPECT_NE(Platform::GetRecording(owner).FindText("again"), nullptr);
  // A field of any commodity painted directly, without registering it.
  Platform::ResetRecording(owner);
  EXPECT_TRUE(display.UpdateFieldClass(&dc, 0, 2, stock->GetCommodityID(), kDisplayTradePrice));
  EXPECT_NE(Platform::GetRecording(owner).FindText("105.00"), nullptr);
  EXPECT_FALSE(display.UpdateFieldClass(&dc, 0, 3, stock->GetCommodityID(), kDisplayTradePrice));
  // A copy owns field objects of its own.
  {
    CVeskFieldDisplay copy(display);
    EXPECT_TRUE(copy.IsRegisteredFieldClassType(kDisplayTradePrice));
  }
  EXPECT_TRUE(display.IsRegisteredFieldClassType(kDisplayTradePrice));
  display.RemoveAllFieldClassType();
  EXPECT_FALSE(display.GetFieldClassPos(kDisplayTradePrice, row, column));
  EXPECT_EQ(row, -1);
}

}  // namespace
