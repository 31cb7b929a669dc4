#include <gtest/gtest.h>

#include <memory>

#include "CCommodityProperty.h"
#include "CVeskCommodity.h"
#include "CVeskTaFieldDisplay.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "FieldDisplayTestSupport.h"
#include "SnapshotData.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

class TaFieldDisplayTest : public FieldDisplaySurfaceTest<CVeskTaFieldDisplay> {
 protected:
  TaFieldDisplayTest() : FieldDisplaySurfaceTest(0x7a21) {}
  void SetUp() override {
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    ASSERT_NO_FATAL_FAILURE(FieldDisplaySurfaceTest::SetUp());
    display.SetFiledSize(1, 2, FALSE);
    display.SetString(0, 1, CString("own"));
    ASSERT_TRUE(display.SetFieldClassType(0, 0, 0x20000));
  }
  void TearDown() override {
    FieldDisplaySurfaceTest::TearDown();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
  }
  Platform::Recording Draw(long width = 200) { return DrawWidth(width); }
  bool pooled = false;
};

TEST_F(TaFieldDisplayTest, PrintingDrawsFieldsBlackOnWhiteAndTheScreenFormBack) {
  display.SetCommodityID(stock->GetCommodityID());
  const auto screen = Draw();
  const Platform::RecordedText* onScreen = screen.FindText("105.00");
  ASSERT_NE(onScreen, nullptr);
  EXPECT_NE(onScreen->color, RGB(0, 0, 0));
  display.SetPrintStatus(1);
  const auto paper = Draw();
  const Platform::RecordedText* printed = paper.FindText("105.00");
  ASSERT_NE(printed, nullptr);
  EXPECT_EQ(printed->color, RGB(0, 0, 0));
  EXPECT_NE(paper.FindText("own"), nullptr) << "a cell without a field draws its own record";
  display.SetPrintStatus(0);
  const auto again = Draw();
  ASSERT_NE(again.FindText("105.00"), nullptr);
  EXPECT_EQ(again.FindText("105.00")->color, onScreen->color);
}

TEST_F(TaFieldDisplayTest, APrintedNumberWiderThanItsCellKeepsItsBeginning) {
  display.SetCommodityID(stock->GetCommodityID());
  display.SetPrintStatus(1);
  const auto wide = Draw(400);
  const auto narrow = Draw(24);
  ASSERT_NE(wide.FindText("105.00"), nullptr);
  const Platform::RecordedText* cut = narrow.texts.empty() ? nullptr : &narrow.texts.front();
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->position.x, 3) << "left-aligned at the text rectangle's left edge";
  // Without a commodity every cell is drawn as its plain record.
  display.SetCommodityID(0xFFFFFFFFu);
  EXPECT_NE(Draw().FindText("own"), nullptr);
}

TEST_F(TaFieldDisplayTest, APrintedFieldCellIsWhiteInsideItsLinesAndACopyPrintsToo) {
  display.SetCommodityID(stock->GetCommodityID());
  display.SetString(0, 0, CString("stored"));
  display.SetPrintStatus(1);
  CVeskTaFieldDisplay copy(display);
  for (CVeskTaFieldDisplay* shown : {&display, &copy}) {
    Platform::ResetRecording(owner);
    RECT area{0, 0, 200, 30};
    shown->DrawDC(&dc, &area);
    const Platform::Recording paper = Platform::GetRecording(owner);
    CRect cell;
    shown->GetFieldRect(0, 0, cell);
    bool white = false;
    for (const auto& r : paper.rects)
      white = white || (r.color == RGB(255, 255, 255) && r.rect.left == cell.left + 1 && r.rect.top == cell.top + 1 &&
                        r.rect.right == cell.right && r.rect.bottom == cell.bottom);
    EXPECT_TRUE(white) << (shown == &copy ? "copy" : "display");
    ASSERT_NE(paper.FindText("105.00"), nullptr);
    EXPECT_EQ(paper.FindText("105.00")->color, RGB(0, 0, 0));
  }
  // Without a commodity the field's cell shows what is stored in it.
  display.SetCommodityID(0xFFFFFFFFu);
  EXPECT_NE(Draw().FindText("stored"), nullptr);
}

}  // namespace
