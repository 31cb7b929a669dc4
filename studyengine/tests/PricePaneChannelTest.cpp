// The channel-line pane: the bands around the mean, the first slots, the scale with the bands'
// room, the labels on wide bars and their mode, and the mean against TA-Lib's SMA.
#include <climits>
#include <cmath>

#include "CTAIndicator_TLINE.h"
#include "EngineTestSupport.h"
#include "TAPriceLayers.h"

namespace {

class PricePaneChannelTest : public EngineTest {
 protected:
  void Show(CTAIndicatorBaseClass& p, const std::vector<_StTa>& bars, long first, long last,
            const std::string& file = "", const CRect& rect = CRect(0, 0, 900, 300)) {
    ShowRecords(p, IT_TRACKLINE, bars, "TaConfig/TLine.ini", file, first, last, 2, rect);
  }
};

TEST_F(PricePaneChannelTest, BandsAroundTheMean) {
  std::vector<_StTa> bars;
  for (int k = 0; k < 30; ++k) bars.push_back(MakeBar(2024, 4, 1 + k, 0, 0, 1000, 1010, 990, 1000));
  CTAIndicator_TLINE defaults;
  Show(defaults, bars, 0, 29);
  EXPECT_EQ(defaults.GetAvg(), 5);
  EXPECT_EQ(defaults.GetTop(), 5);
  EXPECT_EQ(defaults.GetBottom(), 5);
  CTAIndicator_TLINE p;
  Show(p, bars, 0, 29, "[TLINE]\nAvg=4\nTop=10\nBottom=5\n");
  const auto& lines = p.GetLines();
  for (const char* name : {"平均線", "壓力%", "支撐%"}) EXPECT_EQ(lines.at(name)[2], TAValue::kNoValue) << name;
  EXPECT_EQ(lines.at("平均線")[3], 1000);
  EXPECT_EQ(lines.at("壓力%")[3], 1100);
  EXPECT_EQ(lines.at("支撐%")[3], 950);
  long maximum = 0, minimum = 0;
  p.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 1111) << "the highest high widened by Top";
  EXPECT_EQ(minimum, 940) << "the lowest low narrowed by Bottom";
  CTAIndicator_TLINE edited;
  Show(edited, bars, 0, 29, "[TLINE]\nAvg=0\nTop=-1\n");
  EXPECT_EQ(edited.GetAvg(), 5);
  EXPECT_EQ(edited.GetTop(), 5);
  // The caption lists the bands and the mean.
  p.SetQueryLinePos(10);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("+      10%"), nullptr);
  EXPECT_NE(Recorded().FindText("MA   4 "), nullptr);
  EXPECT_NE(Recorded().FindText("11.00"), nullptr);
}

// The mean solid in 0xC8C8C8, the bands dotted in 0x0080C0 and 0xFF00FF (RGB), each drawn from
// the right and stopping at the first slot without a value.
TEST_F(PricePaneChannelTest, LinesFromTheRightSolidMeanDottedBands) {
  std::vector<_StTa> bars;
  for (int k = 0; k < 30; ++k) bars.push_back(MakeBar(2024, 4, 1 + k, 0, 0, 1000, 1010, 990, 1000));
  CTAIndicator_TLINE p;
  Show(p, bars, 0, 29, "[TLINE]\nAvg=4\nTop=10\nBottom=5\n");
  Reset();
  p.DrawIndicator(&dc);
  const struct {
    COLORREF colour;
    long value;
    bool dotted;
  } lines[] = {{RGB(200, 200, 200), 1000, false}, {RGB(0, 0x80, 0xC0), 1100, true}, {RGB(0xFF, 0, 0xFF), 950, true}};
  for (const auto& l : lines) {
    SCOPED_TRACE(l.value);
    long first = LONG_MAX, last = LONG_MIN;
    for (const auto& r : Recorded().lines)
      if (r.color == l.colour) {
        first = std::min<long>(first, std::min(r.from.x, r.to.x));
        last = std::max<long>(last, std::max(r.from.x, r.to.x));
      }
    EXPECT_EQ(first, p.GetSlotCenterX(3)) << "the first slot with a mean of 4";
    EXPECT_EQ(last, p.GetSlotCenterX(29));
    if (!l.dotted) continue;
    const long y = p.GetInRectY(l.value, 1, 0);
    int on = 0;
    for (long x = p.GetSlotCenterX(10); x < p.GetSlotCenterX(10) + 40; ++x)
      on += dc.GetPixel(static_cast<int>(x), static_cast<int>(y)) == l.colour;
    EXPECT_GT(on, 5);
    EXPECT_LT(on, 35) << "dotted";
  }
}

// The base's date tags (here the month changes of day bars) are marked with a short tick in the
// marks' colour at the foot of the data area; a slot without a tag gets none.
TEST_F(PricePaneChannelTest, DateTagsAreMarkedAtTheFootOfTheDataArea) {
  CTAIndicator_TLINE p;
  Show(p, DailyBars(2024, 1, 2, 120, 10000), 0, 119);
  const std::deque<long> tags = p.GetDateTagPos();
  ASSERT_GE(tags.size(), 2u) << "the months of four months of day bars";
  p.PaintIndicator(&dc);
  const COLORREF mark = Palette()->GetLayoutColor(CTAIndicator_TLINE::kDateTagMarkColor);
  const long bottom = p.GetIndicatorFrameRect().top + p.GetTopOFFSET() + p.GetDataHeight();
  for (long tag : tags) {
    const int x = static_cast<int>(p.GetSlotCenterX(tag));
    EXPECT_EQ(dc.GetPixel(x, static_cast<int>(bottom) - 2), mark) << "slot " << tag;
    EXPECT_NE(dc.GetPixel(x, static_cast<int>(bottom - CTAIndicator_TLINE::kDateTagMarkHeight) - 2), mark)
        << "a short tick, slot " << tag;
  }
  const long untagged = (tags[0] + tags[1]) / 2;
  EXPECT_NE(dc.GetPixel(static_cast<int>(p.GetSlotCenterX(untagged)), static_cast<int>(bottom) - 2), mark)
      << "slot " << untagged;
}

TEST_F(PricePaneChannelTest, LabelsOnWideBars) {
  CTAIndicator_TLINE p;
  Show(p, DailyBars(2024, 1, 2, 5, 10000), 0, 4, "", CRect(0, 0, 1000, 300));
  ASSERT_GT(p.GetTickIntervalPixels(), 60.0);
  EXPECT_EQ(p.GetTurningPoints().points.size(), 5u);
  for (const auto& [slot, kind] : p.GetTurningPoints().points) EXPECT_EQ(kind, 1) << slot;
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("100.06"), nullptr) << "the last bar's high";
  p.SetRegionHLPriceMode(RHL_NONE);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_EQ(Recorded().FindText("100.06"), nullptr);
  CPoint flag;
  ASSERT_TRUE(p.GetFlagPoint(2, flag));
  EXPECT_EQ(flag.y, p.GetInRectY(10002, 1, 0)) << "the close";
}

TEST_F(PricePaneChannelTest, MeanAgainstTaLib) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  CTAIndicator_TLINE p;
  Show(p, bars, 0, 399, "[TLINE]\nAvg=20\n");
  const STaLibSeries ref = TaLib(Dir(), "SMA:20");
  ASSERT_EQ(ref.begin, 19);
  const TAValueSeries& mean = p.GetLines().at("平均線");
  EXPECT_EQ(mean[18], TAValue::kNoValue);
  for (size_t j = 0; j < ref.outputs[0].size(); ++j)
    EXPECT_EQ(mean[19 + j], static_cast<int32_t>(std::trunc(ref.outputs[0][j]))) << 19 + j;
}

}  // namespace
