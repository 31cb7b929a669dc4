// The condition-stock caption: its heading with and without a name in both modes, and where the
// framed block breaks the condition text into lines.
#include <gtest/gtest.h>

#include <string>

#include "CKorvixConditionStockDisplay.h"
#include "QuoteDisplayTestSupport.h"
#include "TextFitCapture.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class ConditionStockDisplay : public QuoteDisplayTest::Fixture {
 protected:
  Platform::Recording Painted(CKorvixConditionStockDisplay& display) {
    Platform::ResetRecording(display.GetSafeHwnd());
    display.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return Platform::GetRecording(display.GetSafeHwnd());
  }
};

TEST_F(ConditionStockDisplay, HeadingsOfBothModes) {
  CKorvixConditionStockDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 120), &host, 90));
  display.SetShowString("x", "收盤價大於10元", "");
  Platform::Recording framed = Painted(display);
  ASSERT_NE(framed.FindText("條件說明"), nullptr);
  EXPECT_EQ(framed.FindText("條件說明")->color, Palette(300));
  ASSERT_NE(framed.FindText("收盤價大於10元"), nullptr);
  EXPECT_EQ(framed.FindText("收盤價大於10元")->color, Palette(324));

  display.SetIsOnlyShowReport(1);
  EXPECT_EQ(display.GetIsOnlyShowReport(), 1);
  EXPECT_NE(Painted(display).FindText(" 條件說明: "), nullptr) << "the mode changes at the next paint";

  display.SetShowString("x", "收盤價大於10元", "A");
  EXPECT_NE(Platform::GetRecording(display.GetSafeHwnd()).FindText(" ( A ) 條件說明: "), nullptr)
      << "a new text repaints at once";
  display.SetIsOnlyShowReport(0);
  EXPECT_NE(Painted(display).FindText("( A )條件說明"), nullptr);
}

TEST_F(ConditionStockDisplay, TheFramedBlockBreaksShortListsIntoLines) {
  struct Row {
    const char* condition;
    const char* shown;
  };
  const Row rows[] = {
      {"收盤價大於10元，成交量大於500張", "收盤價大於10元\n成交量大於500張"},
      {"A，B，C，D", "A，B，C，D"},
      {"收盤價大於10元且成交量大於500張且外資買超", "收盤價大於10元\n且成交量大於500張\n且外資買超"},
      {"漲停", "漲停"},
      {"", ""},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CKorvixConditionStockDisplay::BreakConditionLines(row.condition).str(), row.shown) << row.condition;

  CKorvixConditionStockDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 160), &host, 90));
  display.SetShowString("", "收盤價大於10元，成交量大於500張", "");
  const Platform::Recording painted = Painted(display);
  const auto* first = painted.FindText("收盤價大於10元");
  const auto* second = painted.FindText("成交量大於500張");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_GT(second->position.y, first->position.y) << "two conditions on two lines";
}

// The framed block's heading is drawn whole, on the frame's top edge, above the body, with and
// without a name.
TEST_F(ConditionStockDisplay, TheFramedHeadingIsDrawnWholeOnTheFrame) {
  CKorvixConditionStockDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 120), &host, 90));
  for (const char* name : {"", "自訂一"}) {
    display.SetShowString("x", "收盤價大於10元", name);
    const std::string lines = TestSupport::TextFitLinesWhile(
        [&] { display.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); });
    EXPECT_EQ(lines, "") << "name \"" << name << "\"";
    const Platform::Recording painted = Painted(display);
    const auto* heading = painted.FindText(*name ? "( 自訂一 )條件說明" : "條件說明");
    const auto* body = painted.FindText("收盤價大於10元");
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->bounds.top, heading->bounds.bottom) << "the body starts under the heading";
    // The frame's top edge: a line across the top in the frame's colour, through the heading.
    bool throughHeading = false;
    for (const auto& r : painted.rects)
      if (r.color == Palette(336) && r.rect.bottom - r.rect.top == 1 && r.rect.right - r.rect.left > 100)
        throughHeading |= r.rect.top > heading->bounds.top && r.rect.top < heading->bounds.bottom;
    for (const auto& l : painted.lines)
      if (l.color == Palette(336) && l.from.y == l.to.y && std::abs(l.to.x - l.from.x) > 100)
        throughHeading |= l.from.y > heading->bounds.top && l.from.y < heading->bounds.bottom;
    EXPECT_TRUE(throughHeading) << "name \"" << name << "\"";
  }
}

}  // namespace
