#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CVeskSplitterView.h"
#include "TestSupport.h"

namespace {

using Layout = CVeskSplitterView::Layout;

// Runs a scenario through the engine and prints it the way the Python replica does.
class LayoutScript {
 public:
  LayoutScript() : layout(owner) {}
  std::string Run(const std::string& script) {
    std::ostringstream results;
    std::stringstream commands(script);
    std::string command;
    while (std::getline(commands, command, ';')) {
      std::istringstream in(command);
      std::string verb;
      if (!(in >> verb)) continue;
      long n[7] = {};
      for (long& v : n) in >> v;
      int r = 0;
      if (verb == "first") r = layout.FirstSplitterArea(n[0], CRect(n[1], n[2], n[3], n[4]));
      if (verb == "split") r = layout.SplitterArea(n[0], n[1], n[2], static_cast<ESplitterType>(n[3]));
      if (verb == "resize") {
        layout.SpReSize(CRect(n[0], n[1], n[2], n[3]));
        r = 1;
      }
      if (verb == "move") {
        SplitterMoveData d;
        d.key = n[0];
        layout.GetBarRect(n[0], d.rcOld);
        d.rcNew = CRect(n[1], n[2], n[3], n[4]);
        d.type = static_cast<int>(n[5]);
        r = layout.OnMoveSplitterBar(&d);
      }
      results << "R " << r << "\n";
    }
    for (const auto& [k, a] : layout.Areas())
      results << "A " << k << " " << a.left << " " << a.top << " " << a.right << " " << a.bottom << "\n";
    for (const auto& [k, b] : layout.Bars())
      results << "B " << k << " " << b.left << " " << b.top << " " << b.right << " " << b.bottom << "\n";
    return results.str();
  }
  CVeskSplitterView owner;
  Layout layout;
};

std::string Replica(const std::string& script) {
  std::string out;
  EXPECT_EQ(VeskTest::RunTool({VeskTest::Python(), VeskTest::SourceDir() + "/advctrl/tests/data/splitter_replica.py",
                               script},
                              &out),
            0);
  return out;
}

CRect AreaOf(const Layout& layout, long key) { return layout.Areas().at(key); }
CRect BarOf(const Layout& layout, long key) { return layout.Bars().at(key); }

}  // namespace

TEST(SplitterLayout, FirstSplitResizeAndBackAsInTheFigures) {
  CVeskSplitterView owner;
  Layout layout(owner);
  EXPECT_EQ(layout.FirstSplitterArea(0, CRect(0, 0, 800, 600)), 0);
  ASSERT_EQ(layout.FirstSplitterArea(1, CRect(0, 0, 800, 600)), 1);
  ASSERT_EQ(layout.SplitterArea(1, 2, 10, eSplitterVertical), 1);
  EXPECT_EQ(AreaOf(layout, 1), CRect(0, 0, 399, 600));
  EXPECT_EQ(AreaOf(layout, 2), CRect(401, 0, 800, 600));
  EXPECT_EQ(BarOf(layout, 10), CRect(399, 0, 401, 600));
  EXPECT_EQ(layout.GetBarStyle(10), eSplitterVertical);

  layout.SpReSize(CRect(0, 0, 1000, 600));
  EXPECT_EQ(BarOf(layout, 10), CRect(498, 0, 500, 600));
  EXPECT_EQ(AreaOf(layout, 1), CRect(0, 0, 498, 600));
  EXPECT_EQ(AreaOf(layout, 2), CRect(500, 0, 1000, 600));
  layout.SpReSize(CRect(0, 0, 800, 600));
  EXPECT_EQ(AreaOf(layout, 1), CRect(0, 0, 399, 600));
  EXPECT_EQ(AreaOf(layout, 2), CRect(401, 0, 800, 600));
  EXPECT_EQ(BarOf(layout, 10), CRect(399, 0, 401, 600));

  // An odd width splits the same way (the halving is integer division).
  Layout odd(owner);
  odd.FirstSplitterArea(1, CRect(0, 0, 801, 600));
  odd.SplitterArea(1, 2, 10, eSplitterVertical);
  EXPECT_EQ(BarOf(odd, 10), CRect(399, 0, 401, 600));
}

TEST(SplitterLayout, DragChecksOnEachSide) {
  struct Case {
    const char* what;
    CRect bar;
    int type;
    int applied;
  } cases[] = {
      {"left pane kept 3 px", CRect(3, 0, 5, 600), 0, 0},
      {"left pane kept 4 px", CRect(4, 0, 6, 600), 0, 1},
      {"right pane kept 3 px", CRect(795, 0, 797, 600), 0, 0},
      {"right pane kept 4 px", CRect(794, 0, 796, 600), 0, 1},
      {"orientation other than 0 or 1", CRect(300, 0, 302, 600), 2, 0},
  };
  for (const auto& c : cases) {
    CVeskSplitterView owner;
    Layout layout(owner);
    layout.FirstSplitterArea(1, CRect(0, 0, 800, 600));
    layout.SplitterArea(1, 2, 10, eSplitterVertical);
    SplitterMoveData d{10, BarOf(layout, 10), c.bar, c.type};
    EXPECT_EQ(layout.OnMoveSplitterBar(&d), c.applied) << c.what;
    if (c.applied) {
      EXPECT_EQ(BarOf(layout, 10), c.bar) << c.what;
      EXPECT_EQ(AreaOf(layout, 1).right, c.bar.left) << c.what;
      EXPECT_EQ(AreaOf(layout, 2).left, c.bar.right) << c.what;
    } else {
      EXPECT_EQ(BarOf(layout, 10), CRect(399, 0, 401, 600)) << c.what;
      EXPECT_EQ(AreaOf(layout, 1), CRect(0, 0, 399, 600)) << c.what;
      EXPECT_EQ(AreaOf(layout, 2), CRect(401, 0, 800, 600)) << c.what;
    }
  }
}

TEST(SplitterLayout, HorizontalBarMayPassUntilAPaneIsMinusOneHigh) {
  CVeskSplitterView owner;
  Layout layout(owner);
  layout.FirstSplitterArea(1, CRect(0, 0, 800, 600));
  layout.SplitterArea(1, 2, 10, eSplitterHorizontal);
  ASSERT_EQ(BarOf(layout, 10), CRect(0, 299, 800, 301));
  // The pane above reaches a height of -1: (0, 0) to bottom -1.
  SplitterMoveData up{10, BarOf(layout, 10), CRect(0, -1, 800, 1), 1};
  EXPECT_EQ(layout.OnMoveSplitterBar(&up), 1);
  EXPECT_EQ(AreaOf(layout, 1), CRect(0, 0, 800, -1));
  SplitterMoveData further{10, BarOf(layout, 10), CRect(0, -2, 800, 0), 1};
  EXPECT_EQ(layout.OnMoveSplitterBar(&further), 0);
}

TEST(SplitterLayout, DeletesAndCallbacks) {
  CVeskSplitterView owner;
  Layout layout(owner);
  EXPECT_EQ(layout.SetMoveFuncPtr(nullptr), 0);
  layout.FirstSplitterArea(1, CRect(0, 0, 800, 600));
  layout.SplitterArea(1, 2, 10, eSplitterVertical);
  EXPECT_EQ(layout.DeleteBar(CRect(1, 1, 2, 2)), 0);
  EXPECT_EQ(layout.DeleteBar(CRect(399, 0, 401, 600)), 10);
  EXPECT_EQ(layout.Anchors().count(10), 0u);
  EXPECT_EQ(layout.DeleteArea(CRect(401, 0, 800, 600)), 2);
  EXPECT_EQ(layout.GetAreaNumber(), 1u);
  EXPECT_EQ(layout.DeleteAllArea(), 1);
  EXPECT_EQ(AreaOf(layout, 1), CRect(0, 0, 800, 600));
  // The area number holds a split back until there are enough areas.
  layout.SetAreaNumber(1);
  EXPECT_EQ(layout.SplitterArea(1, 3, 11, eSplitterVertical), 0);
}

// Splits in both directions, resizes, drags and splits after a resize, each compared with the
// replica written from the same rules.
TEST(SplitterLayout, ScenariosAgreeWithThePythonReplica) {
  const char* scenarios[] = {
      "first 1 0 0 800 600; split 1 2 10 0; resize 0 0 1000 600; resize 0 0 800 600",
      "first 1 0 0 800 600; split 1 2 10 0; split 2 3 11 1; resize 0 0 1000 700; resize 0 0 640 480",
      "first 1 0 0 800 600; split 1 2 10 1; split 1 3 11 0; split 2 4 12 0; resize 0 0 1201 917",
      "first 1 0 0 800 600; split 1 2 10 0; move 10 200 0 202 600 0; resize 0 0 1000 600; resize 0 0 800 600",
      "first 1 0 0 800 600; split 1 2 10 0; split 2 3 11 1; move 11 401 100 800 102 1; move 10 600 0 602 600 0;"
      " resize 0 0 900 650",
      "first 1 0 0 800 600; split 1 2 10 0; resize 0 0 1000 700; split 2 3 11 1; resize 0 0 800 600;"
      " resize 0 0 1000 700",
      "first 1 0 0 800 600; split 1 2 10 0; move 10 3 0 5 600 0; move 10 796 0 798 600 0",
      "first 1 0 0 800 600; split 1 2 10 1; move 10 0 -1 800 1 1; move 10 0 590 800 592 1",
  };
  for (const char* s : scenarios) {
    LayoutScript engine;
    EXPECT_EQ(engine.Run(s), Replica(s)) << s;
  }
}

TEST(SplitterLayout, SplitAfterAResizeIsAnchoredInProportion) {
  CVeskSplitterView owner;
  Layout layout(owner);
  layout.FirstSplitterArea(1, CRect(0, 0, 800, 600));
  layout.SplitterArea(1, 2, 10, eSplitterVertical);
  layout.SpReSize(CRect(0, 0, 1600, 600));
  ASSERT_EQ(AreaOf(layout, 2), CRect(800, 0, 1600, 600));
  layout.SplitterArea(2, 3, 11, eSplitterVertical);  // at x = 1200 of 1600
  EXPECT_EQ(BarOf(layout, 11), CRect(1199, 0, 1201, 600));
  EXPECT_EQ(layout.Anchors().at(11).left, 599);  // trunc(800 * 1199 / 1600)
  layout.SpReSize(CRect(0, 0, 800, 600));
  EXPECT_EQ(BarOf(layout, 11), CRect(599, 0, 601, 600));
  EXPECT_EQ(AreaOf(layout, 3), CRect(601, 0, 800, 600));
}
