// The field display: placed fields of one commodity beside cells that show their own record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "CVeskCommodity.h"
#include "CVeskFieldDisplay.h"
#include "CVeskFieldFactory.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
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

// Sees each record after the layout colours and before the painter; gives it a tag the display must drop.
class HookedFieldDisplay : public CVeskFieldDisplay {
 public:
  mutable _FIELDINDIRECT seen;
  mutable int hooked = 0;
  COLORREF paintBk = CLR_INVALID;

 protected:
  void RecoverFieldIndirect(enumFieldType, _FIELDINDIRECT* record) const override {
    seen = *record;
    ++hooked;
    record->strMark = "AB";
    if (paintBk != CLR_INVALID) record->clrBk = paintBk;
  }
};

class FieldDisplayCell : public FieldDisplaySurfaceTest<HookedFieldDisplay> {
 protected:
  FieldDisplayCell() : FieldDisplaySurfaceTest(0x5d18) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FieldDisplaySurfaceTest::SetUp());
    display.SetFiledSize(1, 1, FALSE);
    ASSERT_TRUE(display.SetFieldClassType(0, 0, kDisplayTradePrice));
    display.SetCommodityID(stock->GetCommodityID());
    backup.CreatePointFont(80, "Serif");
  }
  void TearDown() override {
    Palette().SetLayoutGroupIndex(0);
    FieldDisplaySurfaceTest::TearDown();
  }
  static CVeskPalette& Palette() { return *CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
  long TextWidth(const char* text) {
    CFont* old = dc.SelectObject(&font);
    const long width = dc.GetTextExtent(text, static_cast<int>(strlen(text))).cx;
    dc.SelectObject(old);
    return width;
  }
  CFont backup;
};

TEST_F(FieldDisplayCell, BackupFontOnlyWhenTheCellIsLessThanTenPixelsWiderThanTheText) {
  display.SetBackUpFont(&backup);
  const long text = TextWidth("105.00");
  struct {
    long extra;
    const char* face;
  } const cases[] = {{9, "Serif"}, {10, "Sans"}, {20, "Sans"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    const auto rec = DrawWidth(text + c.extra);
    CRect cell;
    display.GetFieldRect(0, 0, cell);
    ASSERT_EQ(cell.Width(), text + c.extra);
    const auto* shown = rec.FindText("105.00");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->face, c.face);
  }
}

TEST_F(FieldDisplayCell, LayoutBackgroundBeforeTheHookAndNoTag) {
  CVeskFieldsClass* field = CVeskFieldFactory::CreateFieldClass(kDisplayTradePrice);
  ASSERT_NE(field, nullptr);
  _FIELDINDIRECT given;
  field->GetFieldIndirect(stock->GetCommodityID(), &given);
  CVeskFieldFactory::DestroyFieldClass(field);
  ASSERT_EQ(given.nColorKind, 5);  // a price: the layout's background, the field's own text colour

  auto rec = DrawWidth(200);
  ASSERT_EQ(display.hooked, 1);
  EXPECT_EQ(display.seen.clrText, given.clrText);  // the default layout keeps the field's colours
  EXPECT_EQ(display.seen.clrBk, given.clrBk);
  EXPECT_EQ(rec.FindText("A"), nullptr);  // the tag the hook gave is not painted
  const auto* shown = rec.FindText("105.00");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->color, given.clrText);

  ASSERT_EQ(Palette().SetLayoutGroupIndex(1), 1);
  ASSERT_NE(Palette().GetLayoutColor(4), given.clrBk);
  rec = DrawWidth(200);
  EXPECT_EQ(display.seen.clrText, given.clrText);
  EXPECT_EQ(display.seen.clrBk, Palette().GetLayoutColor(4));
  shown = rec.FindText("105.00");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->color, given.clrText);
}

TEST_F(FieldDisplayCell, ALeftFormattedFieldPaintsOnlyAsWideAsItsText) {
  display.paintBk = RGB(1, 2, 3);
  auto paintedRight = [&] {
    const auto rec = DrawWidth(300);
    long right = -1;
    for (const auto& r : rec.rects)
      if (r.color == RGB(1, 2, 3)) right = std::max<long>(right, r.rect.right);
    return right;
  };
  EXPECT_EQ(paintedRight(), 300);  // no format of its own: the whole cell
  display.SetFieldClassDrawTextStyle(0, 0, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  EXPECT_EQ(paintedRight(), TextWidth("105.00") + 8);
  display.SetFieldClassDrawTextStyle(0, 0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  EXPECT_EQ(paintedRight(), 300);
}

}  // namespace
