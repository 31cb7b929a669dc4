// The five-level bid/ask display and its inner/outer strip, fed through the data library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CKorvix5PVData.h"
#include "CGlobalSetting.h"
#include "CommodityStatusHelper.h"
#include "FormatSetting.h"
#include "QuoteDisplayTestSupport.h"
#include "VeskReportMessages.h"
#include "platform/TextFitLog.h"
#include "platform/WindowSurface.h"

namespace {

using VeskDataGroup::CAskBidPriceVolumeDataEx;
using VeskDataGroup::CBest5AskBidPriceVolumeData;
using VeskDataGroup::CCommonPassivatePriceVolumeData;
using VeskDataGroup::CCommonPriceVolumeData;

constexpr LONG kMarket = static_cast<LONG>(0x80000002);
constexpr COLORREF kBidBar = RGB(255, 102, 102);
constexpr COLORREF kAskBar = RGB(80, 255, 80);

// Counts its paints.
class FiveLevelProbe : public CKorvix5PVData {
 public:
  int paints = 0;

 protected:
  void PaintDisplay(CDC& dc, const CRect& client) override {
    ++paints;
    CKorvix5PVData::PaintDisplay(dc, client);
  }
};

struct SLevels {
  LONG bid[5];
  LONG bidVolume[5];
  LONG ask[5];
  LONG askVolume[5];
};

class FiveLevelDisplay : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetPaint5PVDeltaTime(100);
    stock = session.Add(eMarketTSE, "2330");
    auto& passive = Data<CCommonPassivatePriceVolumeData>(stock);
    passive.RefPrice = 10000;
    passive.CeilingPrice = 11000;
    passive.FloorPrice = 9000;
    display = std::make_unique<FiveLevelProbe>();
  }
  void TearDown() override {
    display.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  void Show(CVeskCommodity* commodity) {
    if (!display->GetSafeHwnd()) {
      ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 40));
    }
    display->SetCommodityID(commodity->GetCommodityID());
    Arrive(commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
    Settle();
  }
  void Levels(CVeskCommodity* commodity, const SLevels& l) {
    auto& r = Data<CBest5AskBidPriceVolumeData>(commodity);
    LONG* bids[5] = {&r.BestBidPrice1, &r.BestBidPrice2, &r.BestBidPrice3, &r.BestBidPrice4, &r.BestBidPrice5};
    LONG* bidVolumes[5] = {&r.BestBidVolume1, &r.BestBidVolume2, &r.BestBidVolume3, &r.BestBidVolume4,
                           &r.BestBidVolume5};
    LONG* asks[5] = {&r.BestAskPrice1, &r.BestAskPrice2, &r.BestAskPrice3, &r.BestAskPrice4, &r.BestAskPrice5};
    LONG* askVolumes[5] = {&r.BestAskVolume1, &r.BestAskVolume2, &r.BestAskVolume3, &r.BestAskVolume4,
                           &r.BestAskVolume5};
    for (int i = 0; i < 5; ++i) {
      *bids[i] = l.bid[i];
      *bidVolumes[i] = l.bidVolume[i];
      *asks[i] = l.ask[i];
      *askVolumes[i] = l.askVolume[i];
    }
    Arrive(commodity, VeskDataGroup::eBest5AskBidPriceVolumeData);
  }
  // Lets a pending throttled redraw happen.
  void Settle() { Platform::AdvanceClockAndPump(clock, 300); }
  Platform::Recording Drawn() {
    Settle();
    return Platform::GetRecording(display->GetSafeHwnd());
  }
  static bool HasRect(const Platform::Recording& r, COLORREF color) {
    for (const auto& rect : r.rects)
      if (rect.color == color && rect.rect.right > rect.rect.left) return true;
    return false;
  }
  static std::vector<const Platform::RecordedText*> All(const Platform::Recording& r, const char* text) {
    std::vector<const Platform::RecordedText*> out;
    for (const auto& t : r.texts)
      if (t.text == text) out.push_back(&t);
    return out;
  }

  CVeskCommodity* stock = nullptr;
  // Made after the palette is up: the strip takes its colours at construction.
  std::unique_ptr<FiveLevelProbe> display;
};

const SLevels kBook = {{9990, 9980, 9970, 9960, 9950}, {10, 20, 30, 40, 50},
                       {10000, 10010, 10020, 10030, 10040}, {15, 25, 35, 45, 55}};

TEST_F(FiveLevelDisplay, SubscribesItsGroupsAndDrawsTheLevelsWithBars) {
  Show(stock);
  for (auto group : {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommodityWarningData,
                     VeskDataGroup::eBest5AskBidPriceVolumeData})
    EXPECT_EQ(Registrations(stock, group), 1u) << group;
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 2u) << "the display and its strip";
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eAskBidPriceVolumeDataEx), 0u) << "only the futures markets";
  Levels(stock, kBook);
  const auto r = Drawn();
  ASSERT_NE(r.FindText("99.90"), nullptr);
  ASSERT_NE(r.FindText("100.40"), nullptr);
  EXPECT_EQ(r.FindText("99.90")->color, Palette(8)) << "below the reference: falling colour";
  EXPECT_LT(r.FindText("99.90")->position.x, r.FindText("100.00")->position.x) << "bids on the left";
  EXPECT_TRUE(HasRect(r, kBidBar));
  EXPECT_TRUE(HasRect(r, kAskBar));

  display->SetCommodityID(CKorvixControlWnd::kNoCommodity);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eBest5AskBidPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPassivatePriceVolumeData), 0u);
}

TEST_F(FiveLevelDisplay, TotalsAreYellowOnlyOnTheLargerSide) {
  struct SCase {
    LONG bidVolume, askVolume;
    uint32_t bidColor, askColor;
    bool bars;
  };
  const SCase cases[] = {{0, 0, 300, 300, false}, {7, 7, 300, 300, true}, {9, 3, 306, 300, true},
                         {3, 9, 300, 306, true}};
  Show(stock);
  for (const SCase& c : cases) {
    SLevels l = kBook;
    for (int i = 0; i < 5; ++i) l.bidVolume[i] = l.askVolume[i] = 0;
    l.bidVolume[0] = c.bidVolume;
    l.askVolume[0] = c.askVolume;
    Levels(stock, l);
    const auto r = Drawn();
    CString bidTotal, askTotal;
    bidTotal.Format("%d", static_cast<int>(c.bidVolume));
    askTotal.Format("%d", static_cast<int>(c.askVolume));
    // The header is drawn first: its totals are the first texts of their value.
    auto bids = All(r, bidTotal.GetString());
    auto asks = All(r, askTotal.GetString());
    ASSERT_FALSE(bids.empty());
    ASSERT_FALSE(asks.empty());
    const Platform::RecordedText* bidText = bids.front();
    const Platform::RecordedText* askText = bidTotal == askTotal ? bids.at(1) : asks.front();
    EXPECT_EQ(bidText->color, Palette(c.bidColor)) << c.bidVolume << "/" << c.askVolume;
    EXPECT_EQ(askText->color, Palette(c.askColor)) << c.bidVolume << "/" << c.askVolume;
    EXPECT_LT(bidText->position.y, 27) << "in the header";
    EXPECT_EQ(HasRect(r, kBidBar) || HasRect(r, kAskBar), c.bars);
  }
}

TEST_F(FiveLevelDisplay, OnlyTheAskPriceEqualToTheLastTradeIsUnderlined) {
  Show(stock);
  SLevels l = kBook;
  l.bid[1] = 10000;  // level 2 of the bids at the last trade, as level 1 of the asks
  Levels(stock, l);
  Data<CCommonPriceVolumeData>(stock).TradePrice = 10000;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData);
  const auto r = Drawn();
  EXPECT_EQ(display->GetTradePriceRow(), 5);
  std::vector<Platform::RecordedLine> yellow;
  for (const auto& line : r.lines)
    if (line.color == Palette(306)) yellow.push_back(line);
  ASSERT_EQ(yellow.size(), 1u);
  auto prices = All(r, "100.00");
  ASSERT_EQ(prices.size(), 2u);
  const auto* ask = prices[0]->position.x > prices[1]->position.x ? prices[0] : prices[1];
  const auto* bid = ask == prices[0] ? prices[1] : prices[0];
  EXPECT_LT(yellow[0].from.x, ask->bounds.left) << "under the ask price cell";
  EXPECT_GE(yellow[0].to.x, ask->bounds.right);
  EXPECT_GT(yellow[0].from.x, bid->bounds.right);
  EXPECT_GE(yellow[0].from.y, ask->bounds.bottom - 1);
  EXPECT_LT(yellow[0].from.y, bid->bounds.top) << "the ask's row, above the bid's";
}

TEST_F(FiveLevelDisplay, FuturesShowASixthRowOfTheVirtualBestBidAndAsk) {
  CVeskCommodity* future = session.Add(eMarketFUT, "TXFF6", 0);
  auto& passive = Data<CCommonPassivatePriceVolumeData>(future);
  passive.RefPrice = 17000;
  passive.CeilingPrice = 18700;
  passive.FloorPrice = 15300;
  auto& virtualBest = Data<CAskBidPriceVolumeDataEx>(future);
  virtualBest.BestBidPrice1 = 0;
  virtualBest.BestBidVolume1 = 5;
  virtualBest.BestAskPrice1 = 17777;
  virtualBest.BestAskVolume1 = 7;
  Show(future);
  EXPECT_EQ(display->GetRowCount(), 6);
  EXPECT_EQ(Registrations(future, VeskDataGroup::eAskBidPriceVolumeDataEx), 1u);
  Levels(future, {{16990, 16980, 16970, 16960, 16950}, {1, 2, 3, 4, 6},
                  {17010, 17020, 17030, 17040, 17050}, {1, 2, 3, 4, 6}});
  Arrive(future, VeskDataGroup::eAskBidPriceVolumeDataEx);
  const auto r = Drawn();
  const auto* virtualAsk = r.FindText("17777");
  ASSERT_NE(virtualAsk, nullptr);
  // The sixth row lies below every level row; a virtual price of 0 shows nothing.
  std::vector<std::string> sixthRow;
  for (const auto& t : r.texts)
    if (!t.text.empty() && std::abs(t.position.y - virtualAsk->position.y) < 3) sixthRow.push_back(t.text);
  std::sort(sixthRow.begin(), sixthRow.end());
  EXPECT_EQ(sixthRow, (std::vector<std::string>{"17777", "5", "7"}));
  EXPECT_GT(virtualAsk->position.y, r.FindText("17050")->position.y);

  display->SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(Registrations(future, VeskDataGroup::eAskBidPriceVolumeDataEx), 0u);
  EXPECT_EQ(display->GetRowCount(), 5);
}

TEST_F(FiveLevelDisplay, MarketPriceLevelsAndLongVolumes) {
  VeskUtility::VolumeFormat_EnableCommaSign(1);
  Show(stock);
  SLevels l = kBook;
  l.bid[0] = kMarket;
  l.ask[0] = kMarket;
  l.bidVolume[1] = 1234567;  // 9 characters with separators
  l.askVolume[1] = 12345;    // 6: kept
  Levels(stock, l);
  const auto r = Drawn();
  CString word;
  CommodityHelper::GetMarketPriceString(word);
  ASSERT_EQ(word, "市  價");
  auto both = All(r, "市  價");
  ASSERT_EQ(both.size(), 2u);
  const auto* bid = both[0]->position.x < both[1]->position.x ? both[0] : both[1];
  const auto* ask = bid == both[0] ? both[1] : both[0];
  COLORREF fg, bk;
  CommodityHelper::GetMarketPriceColor(1, fg, bk, 0);
  EXPECT_EQ(bid->color, fg);
  CommodityHelper::GetMarketPriceColor(0, fg, bk, 0);
  EXPECT_EQ(ask->color, fg);
  EXPECT_NE(r.FindText("1234567"), nullptr);
  EXPECT_EQ(r.FindText("1,234,567"), nullptr);
  EXPECT_NE(r.FindText("12,345"), nullptr);
}

TEST_F(FiveLevelDisplay, IndexMarketsByMarketShowTheStripOrOnlyTheBottomEdge) {
  struct SCase {
    EMarketType market;
    BOOL byMarket;
    int mode;
  };
  const SCase cases[] = {{eMarketTSEI, TRUE, 1}, {eMarketOTCI, TRUE, 1}, {eMarketNTWI, TRUE, 1},
                         {eMarketOTCNTWI, TRUE, 1}, {eMarketHKI, TRUE, 2}, {eMarketSHI, TRUE, 2},
                         {eMarketSZI, TRUE, 2}, {eMarketINT, TRUE, 2}, {eMarketTSE, TRUE, 0},
                         {eMarketTSEI, FALSE, 0}};
  int serial = 0;
  for (const SCase& c : cases) {
    CString symbol;
    symbol.Format("IX%d", ++serial);
    CVeskCommodity* commodity = session.Add(c.market, symbol);
    display->SetIsShow5PVByMarket(c.byMarket);
    Show(commodity);
    EXPECT_EQ(display->GetDisplayMode(), c.mode) << c.market;
    CRect strip;
    display->GetInOutStrip().GetWindowRect(&strip);
    EXPECT_EQ(strip.IsRectEmpty() != 0, c.mode == 2) << c.market;
    Platform::ResetRecording(display->GetSafeHwnd());
    display->SendMessage(WM_KORVIX_FORMAT_CHANGED);
    const auto r = Drawn();
    EXPECT_EQ(r.FindText(" 委買 ") != nullptr, c.mode == 0) << c.market;
    bool bottomEdge = false;
    for (const auto& line : r.lines) bottomEdge |= line.color == RGB(100, 100, 100) && line.from.y == 199;
    EXPECT_EQ(bottomEdge, c.mode != 0) << c.market;
  }
}

TEST_F(FiveLevelDisplay, RedrawsWithinTheIntervalAfterAPaintBecomeOneRepaintWhenTheTimerFires) {
  Show(stock);
  display->SendMessage(WM_KORVIX_FORMAT_CHANGED);
  const int afterPaint = display->paints;
  for (int i = 0; i < 5; ++i) {
    Platform::AdvanceClockAndPump(clock, 10);
    display->SendMessage(WM_KORVIX_FORMAT_CHANGED);
  }
  EXPECT_EQ(display->paints, afterPaint) << "inside the interval nothing is painted";
  Platform::AdvanceClockAndPump(clock, 40);  // 90 ms after the paint, the timer armed at 10 ms
  EXPECT_EQ(display->paints, afterPaint);
  Platform::AdvanceClockAndPump(clock, 30);
  EXPECT_EQ(display->paints, afterPaint + 1);
  Platform::AdvanceClockAndPump(clock, 500);
  EXPECT_EQ(display->paints, afterPaint + 1) << "the timer is one-shot";
  // Past the interval a request paints at once.
  display->SendMessage(WM_KORVIX_FORMAT_CHANGED);
  EXPECT_EQ(display->paints, afterPaint + 2);
}

TEST_F(FiveLevelDisplay, TheTradingStateWordSplitsByCharactersAtTheMiddle) {
  CVeskCommodity* future = session.Add(eMarketFUT, "TXFG6", 0);
  future->SetProperty(eCPFutureContractState, LONG(1));
  Show(future);
  Arrive(future, VeskDataGroup::eCommodityWarningData);
  EXPECT_EQ(display->GetTradingStateText(), "試撮");
  const auto r = Drawn();
  const auto* first = r.FindText("試");
  const auto* second = r.FindText("撮");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_LE(first->bounds.right, second->bounds.left);
  EXPECT_LE(second->bounds.left - first->bounds.right, 4) << "they meet at the middle";
  EXPECT_NEAR((first->bounds.right + second->bounds.left) / 2, 200, 8);
}

TEST_F(FiveLevelDisplay, AnUnknownCommodityOrShowEmptyUIDrawsOnlyTheFrameAndHeader) {
  Show(stock);
  Levels(stock, kBook);
  display->ShowEmptyUI();
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eBest5AskBidPriceVolumeData), 0u);
  auto r = Drawn();
  EXPECT_EQ(r.FindText("99.90"), nullptr);
  EXPECT_EQ(All(r, "0").size(), 2u) << "both totals";
  EXPECT_FALSE(display->SetCommodityID(0x7FFF0005u));
  EXPECT_EQ(display->GetInOutStrip().GetCommodityID(), CKorvixControlWnd::kNoCommodity);
}

// ---- the inner/outer strip -----------------------------------------------------------------

class InnerOuterStrip : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    strip = std::make_unique<CVeskInnerOuterVolume>();
  }
  void TearDown() override {
    strip.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  Platform::Recording Show(CVeskCommodity* commodity, LONG inner, LONG outer, LONG unclassified) {
    if (!strip->GetSafeHwnd()) { EXPECT_TRUE(strip->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 18), &host, 41)); }
    strip->SetCommodityID(commodity->GetCommodityID());
    auto& r = Data<CCommonPriceVolumeData>(commodity);
    r.InnerVolume = inner;
    r.OuterVolume = outer;
    r.NonConfirmVolume = unclassified;
    Arrive(commodity, VeskDataGroup::eCommonPriceVolumeData);
    Platform::ResetRecording(strip->GetSafeHwnd());
    strip->RedrawWindow();
    return Platform::GetRecording(strip->GetSafeHwnd());
  }
  std::unique_ptr<CVeskInnerOuterVolume> strip;
};

TEST_F(InnerOuterStrip, NoVolumeOnEitherSideShowsDashesAndNoBar) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  auto r = Show(stock, 0, 0, 40);
  EXPECT_EQ(strip->GetNonConfirmVolume(), 40);
  std::vector<const Platform::RecordedText*> dashes;
  for (const auto& t : r.texts)
    if (t.text == "-") dashes.push_back(&t);
  EXPECT_EQ(dashes.size(), 2u);
  for (const auto& rect : r.rects)
    EXPECT_NE(rect.color, RGB(255, 255, 80)) << "no bar, not even its middle";
  EXPECT_NE(r.FindText("內"), nullptr);
  EXPECT_NE(r.FindText("外"), nullptr);

  // No inner volume: the bar starts with the outer part and the inner number is a dash.
  r = Show(stock, 0, 200, 0);
  bool innerPart = false, outerPart = false;
  for (const auto& rect : r.rects) {
    innerPart |= rect.color == Palette(326) && rect.rect.left >= 100 && rect.rect.right <= 300;
    outerPart |= rect.color == Palette(320) && rect.rect.left >= 100 && rect.rect.right <= 300;
  }
  EXPECT_FALSE(innerPart);
  EXPECT_TRUE(outerPart);
  ASSERT_NE(r.FindText("-"), nullptr);
  EXPECT_EQ(r.FindText("-")->color, Palette(326)) << "the inner number";

  r = Show(stock, 300, 100, 0);
  bool innerBar = false;
  for (const auto& rect : r.rects) innerBar |= rect.color == Palette(326) && rect.rect.left >= 100;
  EXPECT_TRUE(innerBar);
}

// Volumes that come after the strip was drawn (its parent, given the same update first, drew it
// before they came) are shown at the next paint, with no redraw asked of it: after the close no
// further update would come to bring them.
TEST_F(InnerOuterStrip, VolumesThatComeAfterItWasDrawnAreShownWithoutARedraw) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  Show(stock, 0, 0, 0);
  Platform::PumpUntilIdle();
  auto& r = Data<CCommonPriceVolumeData>(stock);
  r.InnerVolume = 6984;
  r.OuterVolume = 6897;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_TRUE(Platform::PumpUntil([&] { return Platform::GetRecording(strip->GetSafeHwnd()).FindText("6,984") != nullptr; }))
      << "the inner volume as the strip shows it";
  EXPECT_NE(Platform::GetRecording(strip->GetSafeHwnd()).FindText("6,897"), nullptr) << "the outer volume";
}

TEST_F(InnerOuterStrip, OddLotsShowSharesWithTheLastThreeDigitsSmaller) {
  CVeskCommodity* odd = session.Add(eMarketTSE_ODD, "2330");
  const auto r = Show(odd, 12345, 0, 0);
  const auto* head = r.FindText("12");
  const auto* tail = r.FindText("345");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(tail, nullptr);
  EXPECT_LT(std::abs(tail->height), std::abs(head->height));
  EXPECT_TRUE(tail->underline);
}

TEST_F(InnerOuterStrip, KeepsTheLastVolumesUntilTheNewCommodityUpdates) {
  CVeskCommodity* a = session.Add(eMarketTSE, "2330");
  CVeskCommodity* b = session.Add(eMarketTSE, "2317");
  Show(a, 500, 600, 0);
  strip->SetCommodityID(b->GetCommodityID());
  EXPECT_EQ(strip->GetInnerVolume(), 500);
  EXPECT_EQ(Registrations(a, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(b, VeskDataGroup::eCommonPriceVolumeData), 1u);
  Data<CCommonPriceVolumeData>(a).InnerVolume = 9;
  Arrive(a, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_EQ(strip->GetInnerVolume(), 500) << "the old commodity is not followed";
}

}  // namespace

// The levels' texts against the rows the host's height leaves them: in rows too low for the
// host's font the levels take a font whose cell fits a row's text box; in roomy rows the host's.
class FiveLevelFit : public FiveLevelDisplay {
 protected:
  void SetUp() override {
    FiveLevelDisplay::SetUp();
    m_log = testing::TempDir() + "five_level_fit.log";
    setenv("KORVIX_TEXT_FIT_LOG", m_log.c_str(), 1);
    Platform::ReopenTextFitLog();
    LOGFONTA lf{};
    lf.lfHeight = kHostCell;  // positive: the cell height
    std::strcpy(lf.lfFaceName, "細明體");
    ASSERT_TRUE(hostFont.CreateFontIndirect(&lf));
  }
  void TearDown() override {
    unsetenv("KORVIX_TEXT_FIT_LOG");
    Platform::ReopenTextFitLog();
    FiveLevelDisplay::TearDown();
  }
  std::vector<std::string> FitLines() const {
    std::ifstream in(m_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("CKorvix5PVData\t", 0) == 0 || line.rfind("FiveLevelProbe\t", 0) == 0) lines.push_back(line);
    return lines;
  }
  static constexpr LONG kHostCell = 14;
  std::string m_log;
  CFont hostFont;
};

TEST_F(FiveLevelFit, LevelTextsFitTheRowsTheHostsHeightLeaves) {
  // The header, the strip and the grid's edges take their share; five rows of about 12 pixels
  // remain, whose text boxes cannot hold a 14-pixel cell; five rows of about 30 can.
  struct Case {
    int height;
    bool hostFont;
  };
  for (const Case& c : {Case{110, false}, Case{200, true}}) {
    SCOPED_TRACE(c.height);
    if (!display->GetSafeHwnd()) {
      ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, c.height), &host, 40));
    }
    display->MoveWindow(0, 0, 400, c.height);
    display->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hostFont.GetSafeHandle()), 1);
    Show(stock);
    Levels(stock, kBook);
    // the day's low and high on the fifth levels: their markers are drawn
    Data<CCommonPriceVolumeData>(stock).LowPrice = 9950;
    Data<CCommonPriceVolumeData>(stock).HighPrice = 10040;
    Arrive(stock, VeskDataGroup::eCommonPriceVolumeData);
    Settle();
    std::ofstream(m_log, std::ios::trunc).close();
    Platform::ResetRecording(display->GetSafeHwnd());
    display->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto r = Platform::GetRecording(display->GetSafeHwnd());
    const Platform::RecordedText* level = r.FindText("99.90");
    ASSERT_NE(level, nullptr);
    EXPECT_NE(r.FindText("L"), nullptr);
    EXPECT_NE(r.FindText("H"), nullptr);
    EXPECT_EQ(level->height == kHostCell, c.hostFont) << "the level font's height " << level->height;
    const auto lines = FitLines();
    EXPECT_TRUE(lines.empty()) << lines.size() << " texts cut, the first: " << (lines.empty() ? "" : lines[0]);
  }
}
