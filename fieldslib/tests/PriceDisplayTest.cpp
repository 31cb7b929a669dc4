#include "CKorvixFontHolder.h"
#include "CVeskPriceDisplay.h"
#include "TickReportSupport.h"
#include "VeskDataMessages.h"
#include "VeskFieldCellPainter.h"
#include "platform/PaintDC.h"

namespace {

class PriceDisplayTest : public TickReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    CClientDC dc(&host);
    CFont* font = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    unit = dc.GetTextExtent("M").cx;
    margins = FieldCellWidthFor(&dc, _FIELDINDIRECT());
    if (old) dc.SelectObject(old);
  }
  // The cell widths after the window takes `width` pixels.
  std::vector<long> Layout(CVeskPriceDisplay& display, int width) {
    display.MoveWindow(0, 0, width, 30);
    std::vector<long> widths;
    CVeskFieldDisplay& cells = display.GetFieldDisplay();
    for (unsigned long c = 0; c < cells.GetColCount(); ++c) {
      CRect rect;
      cells.GetFieldRect(0, c, rect);
      widths.push_back(rect.Width());
    }
    return widths;
  }
  int Column(CVeskPriceDisplay& display, CVeskFieldsClass::enumFieldType field) {
    int row = -1, column = -1;
    return display.GetFieldDisplay().GetFieldClassPos(field, row, column) ? column : -1;
  }
  long unit = 0;
  long margins = 0;
};

TEST_F(PriceDisplayTest, TheWidthFittedLayoutTakesWhatFitsAndCentresIt) {
  ASSERT_GT(unit, 0);
  // name, symbol (T+2), price, change, percent: units of "M" and the painter's margins each
  const long name = 10 * unit + margins, symbol = 4 * unit + margins, symbolT2 = 6 * unit + margins;
  const long price = 6 * unit + margins, change = 9 * unit + margins, percent = 6 * unit + margins;
  struct Case {
    int t2;
    long width;
    std::vector<long> cells;
  } cases[] = {
      {0, name + symbol + price + 10, {5, name, symbol, price, 5}},
      {1, name + symbolT2 + 10, {5, name, symbolT2, 5}},
      {0, name - 2, {(name - 2) / 2, (name - 2) / 2}},
      {0, name + symbol + price + change + percent, {name, symbol, price, change, percent}},
  };
  for (const auto& c : cases) {
    CVeskPriceDisplay display;
    ASSERT_TRUE(display.Create(nullptr, "price", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 30), &host, 20));
    display.InitDisplayField();
    display.SetIsT2Product(c.t2);
    // The last cell reaches the inner edge of the grid; the others are exact.
    std::vector<long> got = Layout(display, static_cast<int>(c.width));
    ASSERT_EQ(got.size(), c.cells.size()) << c.t2 << " " << c.width;
    got.pop_back();
    EXPECT_EQ(got, std::vector<long>(c.cells.begin(), c.cells.end() - 1)) << c.t2 << " " << c.width;
    display.DestroyWindow();
  }
}

// The cells hold the widest figures of their fields whole in the product font, with the painter's
// margins: a five-character name, a symbol of its units, a price, a signed limit change and a limit day's percent.
TEST_F(PriceDisplayTest, TheFittedCellsHoldTheirWidestFigures) {
  CVeskPriceDisplay display;
  ASSERT_TRUE(display.Create(nullptr, "price", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 30), &host, 20));
  display.InitDisplayField();
  const std::vector<long> cells = Layout(display, 1000);
  ASSERT_EQ(cells.size(), 7u);  // the five fields between two blank cells
  CClientDC dc(&host);
  CFont* font = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const struct {
    CVeskFieldsClass::enumFieldType field;
    const char* widest;
  } figures[] = {{0xFFFF, "指數期近夜"}, {0x2FFFF, "1107"}, {0x20000, "995.00"}, {0x40000, "▲ 999.50"}, {0x110000, "10.00%"}};
  for (const auto& f : figures) {
    _FIELDINDIRECT record;
    record.strText = f.widest;
    const int column = Column(display, f.field);
    ASSERT_GE(column, 0) << f.widest;
    EXPECT_GE(cells[static_cast<size_t>(column)], FieldCellWidthFor(&dc, record)) << f.widest;
  }
  if (old) dc.SelectObject(old);
  display.DestroyWindow();
}

TEST_F(PriceDisplayTest, FixedLayoutsKeepTheirCellsOnResize) {
  CVeskPriceDisplay display;
  ASSERT_TRUE(display.Create(nullptr, "price", WS_CHILD | WS_VISIBLE, CRect(0, 0, 260, 30), &host, 20));
  display.InitDisplayField();
  display.SetPriceMode(CVeskPriceDisplay::eFull);
  const auto before = Layout(display, 260);
  ASSERT_EQ(before.size(), 5u);
  EXPECT_EQ(Column(display, 0x2FFFF), 0);
  EXPECT_EQ(Column(display, 0xFFFF), 1);
  EXPECT_EQ(Layout(display, 520).size(), 5u) << "a size change does not rebuild the cells";
  display.DestroyWindow();
}

TEST_F(PriceDisplayTest, TriggersOfOtherCommoditiesAndGroupsAndAnUnknownUnderlying) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CVeskPriceDisplay display;
  ASSERT_TRUE(display.Create(nullptr, "price", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &host, 20));
  display.InitDisplayField();
  display.SetCommodityId(stock->GetCommodityID());
  EXPECT_EQ(display.SendMessage(WM_VESK_DATA_TRIGGER, stock->GetCommodityID() + 1, 0), 0);
  EXPECT_EQ(display.SendMessage(WM_VESK_DATA_TRIGGER, stock->GetCommodityID(), VeskDataGroup::eCommonPassivatePriceVolumeData), 1);
  EXPECT_EQ(display.SendMessage(WM_VESK_DATA_TRIGGER, stock->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData), 1);
  CVeskCommodity* option = session.Add(eMarketTFO, "TXO1");
  display.SetOptionCommodityId(option->GetCommodityID());
  EXPECT_EQ(display.GetCommodityId(), 0xFFFFFFFFu) << "an underlying the library does not know clears the display";
  display.DestroyWindow();
}

}  // namespace
