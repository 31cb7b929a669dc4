#include "CVeskBest5Report.h"
#include "CVeskFontHolder.h"
#include "LayoutColourSupport.h"
#include "platform/Recording.h"
#include "TickReportSupport.h"
#include "VeskCellClick.h"
#include "VeskReportMessages.h"
#include "platform/FrameWnd.h"

namespace {

// The frame the ladders sit in: keeps every price click it receives.
class Best5Frame : public CFrameWnd {
 public:
  std::vector<VeskMessage::SBest5PriceClick> clicks;
  std::vector<int> kinds;

 protected:
  LRESULT OnCellClicked(WPARAM wParam, LPARAM lParam) {
    const auto* click = reinterpret_cast<const VeskMessage::SCellClickData*>(lParam);
    if (wParam != VeskMessage::SCellClickData::kClickWParam || !click) return 0;
    kinds.push_back(click->nKind);
    clicks.push_back(*reinterpret_cast<const VeskMessage::SBest5PriceClick*>(click->nValue));
    EXPECT_EQ(click->group.nGroupKind, 5);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Best5Frame, CFrameWnd)
  ON_MESSAGE(WM_VESK_CELL_CLICKED, OnCellClicked)
END_MESSAGE_MAP()

using Best5Fixed = TickReportTest::CellReader<CVeskBest5Report>;

class Best5Reports : public TickReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "order", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400)));
  }
  void TearDown() override {
    frame.DestroyWindow();
    Fixture::TearDown();
  }
  template <class Ladder>
  void Open(Ladder& ladder) {
    ASSERT_TRUE(ladder.Create(CRect(0, 0, 480, 300), &frame, 30));
    GiveFont(ladder);
    ladder.Initialize();
    ladder.SyncFieldWidth();
    ladder.UpdateDotDivisor(2, 100);
    VeskDataGroup::CCommonPassivatePriceVolumeData passive;
    TickReportTest::Passive(passive, 10000, 11000, 9000, 10000);
    ladder.UpdateCommonPassivatePriceVolumeData(&passive, 1);
  }
  // Shows the ladder one best-five record of these volumes.
  template <class Ladder>
  static void Feed(Ladder& ladder, std::initializer_list<long> bidVolumes, std::initializer_list<long> askVolumes) {
    VeskDataGroup::CBest5AskBidPriceVolumeData record;
    Record(record, bidVolumes, askVolumes);
    ladder.UpdateBest5AskBidPriceVolumeData(&record, 0);
  }
  static void Record(VeskDataGroup::CBest5AskBidPriceVolumeData& r, std::initializer_list<long> bidVolumes,
                     std::initializer_list<long> askVolumes) {
    int32_t* bidPrice[5] = {&r.BestBidPrice1, &r.BestBidPrice2, &r.BestBidPrice3, &r.BestBidPrice4, &r.BestBidPrice5};
    int32_t* bidVolume[5] = {&r.BestBidVolume1, &r.BestBidVolume2, &r.BestBidVolume3, &r.BestBidVolume4, &r.BestBidVolume5};
    int32_t* askPrice[5] = {&r.BestAskPrice1, &r.BestAskPrice2, &r.BestAskPrice3, &r.BestAskPrice4, &r.BestAskPrice5};
    int32_t* askVolume[5] = {&r.BestAskVolume1, &r.BestAskVolume2, &r.BestAskVolume3, &r.BestAskVolume4, &r.BestAskVolume5};
    int i = 0;
    for (long v : bidVolumes) {
      *bidPrice[i] = 10000 - 50 * i;
      *bidVolume[i++] = static_cast<int32_t>(v);
    }
    i = 0;
    for (long v : askVolumes) {
      *askPrice[i] = 10050 + 50 * i;
      *askVolume[i++] = static_cast<int32_t>(v);
    }
  }
  void ClickCell(CListCtrl& list, int row, int column) {
    CRect cell;
    list.GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    CPoint point = cell.CenterPoint();
    list.ClientToScreen(&point);
    EXPECT_EQ(Platform::SendMouseInput(WM_LBUTTONDOWN, point), list.GetSafeHwnd());
    Platform::SendMouseInput(WM_LBUTTONUP, point);
    Platform::PumpUntilIdle();
  }
  Best5Frame frame;
};

TEST_F(Best5Reports, TheFixedLadderSharesAndColoursEachLevel) {
  Best5Fixed ladder;
  Open(ladder);
  Feed(ladder, {10, 20, 30, 40, 50}, {5, 5, 5, 5, 30});
  EXPECT_EQ(ladder.GetTotalBid(), 150);
  EXPECT_EQ(ladder.GetTotalAsk(), 50);
  EXPECT_EQ(ladder.Cell(0, 0).strText, "0.050000");
  EXPECT_EQ(ladder.Cell(0, 0).nDrawKind, 4);
  EXPECT_EQ(ladder.Cell(4, 5).strText, "0.150000");
  EXPECT_EQ(ladder.Cell(0, 2).strText, "100.00");
  EXPECT_EQ(ladder.Cell(0, 2).clrText, VeskTickList::PaletteColor(6)) << "flat: status 3";
  EXPECT_EQ(ladder.Cell(0, 3).clrText, VeskTickList::PaletteColor(4)) << "above the reference: status 2";
  EXPECT_EQ(ladder.Cell(1, 1).strText, "20");
  EXPECT_EQ(ladder.Cell(1, 1).clrText, VeskTickList::PaletteColor(26));
  // Nothing at all: shares 0, totals 0.
  VeskDataGroup::CBest5AskBidPriceVolumeData empty;
  Record(empty, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
  ladder.UpdateBest5AskBidPriceVolumeData(&empty, 0);
  EXPECT_EQ(ladder.Cell(2, 0).strText, "0.000000");
  EXPECT_EQ(ladder.GetTotalBid() + ladder.GetTotalAsk(), 0);
  ladder.DestroyWindow();
}

TEST_F(Best5Reports, ThePriceLadderFramesTheBestAskAndBid) {
  struct Case {
    std::vector<long> bids, asks;
    int lowestAsk, bestBid;
  } cases[] = {
      {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 4, 5},
      {{1, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, 4, 5},   // empty asks still sort above; the best ask is at row 4
      {{0, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, 4, -1},  // no bid volume: only the ask row
  };
  for (const auto& c : cases) {
    CVeskBest5ReportEx ladder;
    Open(ladder);
    Feed(ladder, {c.bids[0], c.bids[1], c.bids[2], c.bids[3], c.bids[4]},
         {c.asks[0], c.asks[1], c.asks[2], c.asks[3], c.asks[4]});
    EXPECT_EQ(ladder.GetLowestAskRow(), c.lowestAsk);
    EXPECT_EQ(ladder.GetBestBidRow(), c.bestBid);
    EXPECT_EQ(ladder.GetRowText(0, 2), "102.50") << "the highest ask on top";
    EXPECT_EQ(ladder.GetRowText(9, 2), "98.00");
    ladder.DestroyWindow();
  }
  // Fewer than five asks with a price: the frame starts at the last ask that has a volume.
  CVeskBest5ReportEx ladder;
  Open(ladder);
  VeskDataGroup::CBest5AskBidPriceVolumeData record;
  Record(record, {1, 1, 1, 1, 1}, {2, 2, 0, 0, 0});
  record.BestAskPrice3 = record.BestAskPrice4 = record.BestAskPrice5 = static_cast<int32_t>(0x80000001);
  ladder.UpdateBest5AskBidPriceVolumeData(&record, 0);
  EXPECT_EQ(ladder.GetRowText(0, 2), "101.00");
  EXPECT_EQ(ladder.GetLowestAskRow(), 1);
  EXPECT_EQ(ladder.GetBestBidRow(), 2);
  ladder.DestroyWindow();
}

TEST_F(Best5Reports, APriceClickReachesTheFrameAndOtherClicksDoNot) {
  CVeskBest5ReportEx ladder;
  Open(ladder);
  Feed(ladder, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1});
  ClickCell(ladder, 4, 2);
  EXPECT_TRUE(frame.clicks.empty()) << "no commodity yet";
  ladder.UpdateCommodityID(77);
  ClickCell(ladder, 4, 3);
  EXPECT_TRUE(frame.clicks.empty()) << "a volume cell";
  ClickCell(ladder, 4, 2);
  ClickCell(ladder, 5, 2);
  ASSERT_EQ(frame.clicks.size(), 2u);
  EXPECT_EQ(frame.kinds[0], 7);
  EXPECT_EQ(frame.clicks[0].commodityId, 77);
  EXPECT_EQ(frame.clicks[0].bid, 0);
  EXPECT_EQ(frame.clicks[0].price, 10050);
  EXPECT_EQ(frame.clicks[0].dot, 2);
  EXPECT_EQ(frame.clicks[1].bid, 1);
  EXPECT_EQ(frame.clicks[1].price, 10000);
  ladder.DestroyWindow();
}

TEST_F(Best5Reports, NarrowWidthsFallBackToSixUnitsAndAScrollBar) {
  Best5Fixed ladder;
  Open(ladder);
  const int u = ladder.GetCurFontWidth();
  ASSERT_GT(u, 0);
  ladder.ResetColumnWidth(static_cast<unsigned>(36 * u));
  for (int c = 0; c < 6; ++c) EXPECT_EQ(ladder.GetColumnWidth(c), 6 * u) << c;
  ladder.ResetColumnWidth(static_cast<unsigned>(45 * u));
  EXPECT_EQ(ladder.GetColumnWidth(0), 7 * u + u) << "a = 45, c = 7u, r = 3: the edges get one unit more";
  EXPECT_EQ(ladder.GetColumnWidth(2), 7 * u);
  EXPECT_EQ(ladder.GetColumnWidth(5), 8 * u);
  // By the window's width: edges of (width - 20) / 14, middle columns three times that, never
  // below two characters of the library font.
  const int least = 2 * static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetUnitWidth());
  ASSERT_GT(least, 2);
  const int wide = 20 + 14 * (least + 3);
  ladder.ResetFieldWidth(wide);
  const int expected[] = {least + 3, 3 * (least + 3), 3 * (least + 3), 3 * (least + 3), 3 * (least + 3), least + 3};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(ladder.GetColumnWidth(c), expected[c]) << c;
  ladder.ResetFieldWidth(30);
  EXPECT_EQ(ladder.GetColumnWidth(0), least);
  EXPECT_EQ(ladder.GetColumnWidth(1), 3 * least);
  ladder.DestroyWindow();
}

TEST_F(Best5Reports, ClearEmptiesBothLaddersForTheNextCommodity) {
  CVeskBest5Report fixed;
  Open(fixed);
  Feed(fixed, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1});
  fixed.Clear();
  EXPECT_EQ(fixed.GetTotalBid() + fixed.GetTotalAsk(), 0);
  for (int level = 0; level < 5; ++level) {
    const TBest5ItemInfo& l = fixed.GetLevel(level);
    EXPECT_EQ(l.bidPrice | l.askPrice | l.bidVolume | l.askVolume, 0) << level;
    EXPECT_EQ(l.bidShare + l.askShare, 0.0) << level;
  }
  fixed.DestroyWindow();
  CVeskBest5ReportEx ladder;
  Open(ladder);
  Feed(ladder, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1});
  ladder.Clear();
  EXPECT_EQ(ladder.GetTotalBid() + ladder.GetTotalAsk(), 0);
  ASSERT_EQ(ladder.GetSorted().size(), 10u);
  for (const TBest5ItemInfoEx& q : ladder.GetSorted()) {
    EXPECT_EQ(q.price | q.volume | q.ask, 0);
    EXPECT_EQ(q.share, 0.0);
  }
  ladder.DestroyWindow();
}

// The totals row: a bar across the middle columns, bid part then ask part, the totals at its ends.
TEST_F(Best5Reports, TheTotalsRowSplitsItsBarAndShowsBothTotals) {
  CVeskBest5Report ladder;
  Open(ladder);
  Feed(ladder, {11, 21, 31, 41, 51}, {6, 6, 6, 6, 33});  // totals 155 and 57
  CRect row, first, last;
  ladder.GetItemRect(5, &row, LVIR_BOUNDS);
  ladder.GetSubItemRect(5, 0, LVIR_LABEL, first);
  ladder.GetSubItemRect(5, 5, LVIR_LABEL, last);
  auto paint = [&] {
    Platform::PumpUntilIdle();
    Platform::ResetRecording(ladder.GetSafeHwnd());
    ladder.Invalidate();
    Platform::PumpUntilIdle();
    return Platform::GetRecording(ladder.GetSafeHwnd());
  };
  auto barFill = [&](const Platform::Recording& rec, uint32_t entry, int left) {
    for (const auto& r : rec.rects)
      if (r.color == VeskTickList::PaletteColor(entry) && r.rect.top <= row.top && r.rect.top >= row.top - 2 && r.rect.left == left &&
          r.rect.right == last.left && r.rect.bottom == row.bottom)
        return true;
    return false;
  };
  auto rec = paint();
  const int width = last.left - first.right;
  EXPECT_TRUE(barFill(rec, 4, first.right));
  EXPECT_TRUE(barFill(rec, 8, first.right + width * 155 / 212));
  const auto* bid = rec.FindText("155");
  const auto* ask = rec.FindText("57");
  ASSERT_TRUE(bid && ask);
  EXPECT_EQ(bid->color, VeskTickList::PaletteColor(176));
  EXPECT_EQ(ask->color, VeskTickList::PaletteColor(176));
  EXPECT_LT(bid->position.x, ask->position.x);
  EXPECT_GE(bid->bounds.top, row.top);
  // Nothing on either side: two zeros and no bar.
  Feed(ladder, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
  rec = paint();
  EXPECT_FALSE(barFill(rec, 4, first.right));
  EXPECT_FALSE(barFill(rec, 8, first.right));
  EXPECT_EQ(rec.TextsContaining("0").size() >= 2, true);
  ladder.DestroyWindow();
}

// The price ladder paints its cells itself: price colours by status, volumes, share bars.
TEST_F(Best5Reports, ThePriceLadderPaintsPricesVolumesAndShareBars) {
  CVeskBest5ReportEx ladder;
  Open(ladder);
  Feed(ladder, {10, 10, 10, 10, 10}, {25, 10, 10, 10, 5});  // total 110
  Platform::PumpUntilIdle();
  Platform::ResetRecording(ladder.GetSafeHwnd());
  ladder.Invalidate();
  Platform::PumpUntilIdle();
  const auto rec = Platform::GetRecording(ladder.GetSafeHwnd());
  // Row 4: the best ask, 100.50 above the reference (status 2); row 5: the best bid at it (3).
  const auto* up = rec.FindText("100.50");
  const auto* flat = rec.FindText("100.00");
  ASSERT_TRUE(up && flat);
  EXPECT_EQ(up->color, VeskTickList::PaletteColor(4));
  EXPECT_EQ(flat->color, VeskTickList::PaletteColor(6));
  const auto* askVolume = rec.FindText("25");
  ASSERT_NE(askVolume, nullptr);
  EXPECT_EQ(askVolume->color, VeskTickList::PaletteColor(28));
  // The ask share of row 4 (25 / 110) grows from the left of column 4.
  CRect share;
  ladder.GetSubItemRect(4, 4, LVIR_LABEL, share);
  const int right = share.left + static_cast<int>(25.0 / 110 * share.Width());
  bool bar = false;
  for (const auto& r : rec.rects)
    bar |= r.color == VeskTickList::PaletteColor(8) && r.rect.left == share.left && r.rect.right == right &&
           r.rect.top == share.top;
  EXPECT_TRUE(bar);
  ladder.DestroyWindow();
}

TEST_F(Best5Reports, PriceColoursOfTheLadderInAColouredLayout) {
  CVeskBest5ReportEx ladder;
  CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const CVeskPalette saved(*p);
  auto colours = [&](int status) {
    COLORREF text = 0, back = 0;
    ladder.GetFieldColor(static_cast<EPriceStatus>(status), text, back);
    return std::pair<COLORREF, COLORREF>{text, back};
  };
  using Pair = std::pair<COLORREF, COLORREF>;
  EXPECT_EQ(colours(2), (Pair{p->GetColor(4), p->GetColor(5)}));
  EXPECT_EQ(colours(9), (Pair{p->GetColor(180), p->GetColor(181)}));
  VeskTest::SetLayoutColour(1, "Text", 0x102030);
  VeskTest::SetLayoutColour(1, "ReportBk", 0x405060);
  ASSERT_EQ(p->SetLayoutGroupIndex(1), 1);
  const COLORREF text = p->GetLayoutColor(5), report = p->GetLayoutColor(4);
  const Pair expected[] = {{text, report},           {p->GetColor(2), p->GetColor(3)}, {p->GetColor(4), report},
                           {text, report},           {p->GetColor(8), report},         {p->GetColor(10), p->GetColor(11)},
                           {text, report}};
  for (int status = 0; status <= 6; ++status) EXPECT_EQ(colours(status), expected[status]) << status;
  *p = saved;
}

}  // namespace
