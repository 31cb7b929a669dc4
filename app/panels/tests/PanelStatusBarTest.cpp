#include <gtest/gtest.h>

#include "PanelStatusBar.h"

#include <tuple>

namespace {

LONG Width(const RECT& r) { return r.right - r.left; }

TEST(PanelStatusBarTest, MapsKeysToPanelCodesAndInputCharacters) {
  const std::pair<unsigned, int> keyDowns[] = {{27, 1}, {32, 2}, {36, 3}, {35, 4}, {33, 5}, {34, 6}, {45, 7},
                                               {46, 8}, {37, 10}, {38, 11}, {39, 12}, {40, 13}, {13, 0}, {65, 0}};
  for (const auto& [key, code] : keyDowns) EXPECT_EQ(MapPanelKeyDown(key), code) << key;
  const std::pair<char, int> chars[] = {{' ', 2},  {'+', 14}, {'-', 15}, {'/', 16}, {',', 18}, {'.', 19}, {'<', 20},
                                        {'=', 21}, {'>', 22}, {'[', 23}, {'\\', 24}, {']', 25}, {';', 26}, {'*', 0},
                                        {'a', 0}};
  for (const auto& [c, code] : chars) EXPECT_EQ(MapPanelKeyChar(static_cast<unsigned char>(c)), code) << c;

  const std::pair<unsigned, char> forms[] = {{'a', 'A'}, {'z', 'Z'}, {'Q', 'Q'}, {'7', '7'}, {'^', '^'}, {'@', '@'},
                                             {'-', '-'}, {'.', '.'}, {8, 8},     {13, 13},   {'#', 0},   {'*', 0},
                                             {' ', 0},   {200, 0}};
  for (const auto& [c, form] : forms) EXPECT_EQ(PanelInputForm(c), form) << c;
}

TEST(PanelStatusBarTest, CutsTheBarIntoCellsOnePixelApart) {
  StatusBarCells cells;
  const RECT bar{0, 100, 400, 100 + StatusBarHeight(12)};
  LayoutStatusBarCells(bar, 8, cells);
  EXPECT_EQ(bar.bottom - bar.top, 14);
  EXPECT_EQ(Width(cells.clock), 56);
  EXPECT_EQ(Width(cells.connection), 61);
  EXPECT_EQ(Width(cells.logo), 46);
  EXPECT_EQ(Width(cells.inputBox), 87);
  EXPECT_EQ(Width(cells.inputMode), 51);
  EXPECT_EQ(Width(cells.alarm), 25);
  EXPECT_EQ(Width(cells.message), 66);
  EXPECT_EQ(cells.clock.left, 1);
  EXPECT_EQ(cells.logo.right, 399);
  const RECT order[] = {cells.clock, cells.connection, cells.message, cells.alarm, cells.inputMode, cells.inputBox,
                        cells.logo};
  for (size_t i = 0; i + 1 < std::size(order); ++i) EXPECT_EQ(order[i + 1].left, order[i].right + 1) << i;
  for (const RECT& r : order) {
    EXPECT_EQ(r.top, 101);
    EXPECT_EQ(r.bottom, 113);
  }
}

TEST(PanelStatusBarTest, TipsTellEachHostStateAndTheButtons) {
  StatusBarCells cells;
  LayoutStatusBarCells(RECT{0, 0, 400, 14}, 8, cells);
  const POINT quoteHalf{cells.connection.left + 5, 5};
  const POINT orderHalf{cells.connection.left + 31, 5};
  const char* quoteTips[] = {"報價主機 : 未連線", "報價主機 : 已連線", "報價主機 : 資訊中斷"};
  const char* orderTips[] = {"回報主機 : 未連線", "回報主機 : 已連線， 未登入", "回報主機 : 已連線， 已登入"};
  for (int state = 0; state < 3; ++state) {
    EXPECT_STREQ(StatusBarFixedTip(cells, quoteHalf, state, 2 - state), quoteTips[state]);
    EXPECT_STREQ(StatusBarFixedTip(cells, orderHalf, 2 - state, state), orderTips[state]);
  }
  EXPECT_STREQ(StatusBarFixedTip(cells, POINT{cells.alarm.left, 5}, 0, 0), "開啟到價警示視窗");
  EXPECT_STREQ(StatusBarFixedTip(cells, POINT{cells.inputMode.left + 3, 5}, 0, 0),
               "開啟注音選股視窗( 快速鍵:Ctrl+Alt+H )");
  EXPECT_STREQ(StatusBarFixedTip(cells, POINT{cells.inputMode.right - 3, 5}, 0, 0), "開啟輔助選股視窗( 快速鍵:Alt+H )");
  for (const POINT p : {POINT{cells.clock.left + 2, 5}, POINT{cells.message.left + 2, 5},
                        POINT{cells.inputBox.left + 2, 5}, POINT{cells.logo.left + 2, 5}, POINT{quoteHalf.x, 20}})
    EXPECT_EQ(StatusBarFixedTip(cells, p, 1, 1), nullptr) << p.x << "," << p.y;
}

TEST(PanelStatusBarTest, FormatsNewsAndCallLines) {
  EXPECT_EQ(FormatNewsStatusLine(5, 7, "09:30", "Title"), CString("財007 09:30 Title"));
  EXPECT_EQ(FormatNewsStatusLine(3, 12, "09:30", "Headline"), CString("(0012)09:30 Headline"));
  EXPECT_EQ(FormatIncomingCallLine(2, "0223456789", "王", "9801234", ""),
            CString(" 第2線, 來電客戶:王 , 帳號:9801234, 來電號碼:0223456789"));
  EXPECT_EQ(FormatIncomingCallLine(1, "0911", "李", "77", "G"), CString(" 第1線, 來電客戶:李(群), 帳號:77, 來電號碼:0911"));
  const std::pair<uintptr_t, bool> notices[] = {{0x10003, true}, {0x60006, true}, {0x10000, false}, {0x3, false},
                                                {0x70001, false}, {0x10007, false}, {0x50005, true}};
  for (const auto& [wParam, read] : notices) EXPECT_EQ(IsStatusBarNewsNotice(wParam), read) << std::hex << wParam;
}

struct TypedKeys {
  TypedInputBox box;
  TypedInputBox::Action last = TypedInputBox::Action::None;
  CString handed;
  void Type(const char* keys) {
    for (const char* k = keys; *k; ++k) last = box.OnChar(*k, handed);
  }
};

TEST(PanelStatusBarTest, TypedTextIsEditedAndHandedOnEnter) {
  TypedKeys t;
  t.Type("2330\b");
  EXPECT_EQ(t.box.Text(), CString("233"));
  EXPECT_TRUE(t.box.CaretAfterText());
  t.Type("-");
  EXPECT_EQ(t.last, TypedInputBox::Action::AddToGroup);
  EXPECT_EQ(t.handed, CString("233"));
  EXPECT_EQ(t.box.Text(), CString("233"));
  t.Type("\r");
  EXPECT_EQ(t.last, TypedInputBox::Action::Submit);
  EXPECT_EQ(t.handed, CString("233"));
  EXPECT_TRUE(t.box.Text().IsEmpty());
  EXPECT_FALSE(t.box.Typing());
  t.Type("\r");
  EXPECT_EQ(t.last, TypedInputBox::Action::None);
  t.Type("\b");
  EXPECT_EQ(t.last, TypedInputBox::Action::None);

  // A panel's echo is replaced by the first key, not extended; while typing the echo is ignored.
  t.box.SetText(-1, "2317");
  EXPECT_FALSE(t.box.CaretAfterText());
  t.Type("1");
  EXPECT_EQ(t.box.Text(), CString("1"));
  t.box.SetText(-1, "9999");
  EXPECT_EQ(t.box.Text(), CString("1"));
  t.Type("\b");
  EXPECT_FALSE(t.box.Typing());
  t.box.SetText(2, "ABCD");
  EXPECT_EQ(t.box.Text(), CString("AB"));
}

TEST(PanelStatusBarTest, TheBoxHoldsTenCharactersAndHidesPasswords) {
  TypedKeys t;
  t.Type("1234567890");
  EXPECT_FALSE(t.box.ShowsCaret());
  t.Type("X");
  EXPECT_EQ(t.last, TypedInputBox::Action::None);
  EXPECT_EQ(t.box.Text(), CString("1234567890"));

  TypedKeys p;
  p.box.passwordInput = true;
  EXPECT_TRUE(p.box.ShowsPasswordPrompt());
  EXPECT_EQ(p.box.ShownText(), CString("密碼"));
  p.Type("AB9");
  EXPECT_EQ(p.box.ShownText(), CString("***"));
  EXPECT_EQ(p.box.Text(), CString("AB9"));
}

TEST(PanelStatusBarTest, AccountFixedLengthAndPhoneticModesLimitWhatIsTyped) {
  TypedKeys account;
  account.box.accountInput = true;
  account.box.accountMaxChars = 3;
  account.Type("12345");
  EXPECT_EQ(account.box.Text(), CString("123"));
  account.box.Clear();
  account.box.passwordInput = true;
  account.Type("12345");
  EXPECT_EQ(account.box.Text(), CString("12345"));

  TypedKeys fixed;
  fixed.box.fixedLengthInput = true;
  fixed.Type("ABCDEFGHIJK");
  EXPECT_EQ(fixed.box.Text(), CString("ABCDEFGHIJ"));

  TypedKeys phonetic;
  phonetic.box.phoneticInput = true;
  phonetic.box.phoneticLookup = [](char key) { return CString(key == 'A' ? "ㄇ" : "ㄅ"); };
  phonetic.Type("1A");
  EXPECT_EQ(phonetic.box.Text(), CString("ㄅㄇ"));
  phonetic.Type("\b");
  EXPECT_EQ(phonetic.box.Text(), CString("ㄅ"));
  phonetic.Type("\b");
  EXPECT_TRUE(phonetic.box.Text().IsEmpty());
  EXPECT_FALSE(phonetic.box.Typing());
}

TEST(PanelStatusBarTest, MessageRepaintsAreThrottledButTheLastIsShown) {
  using D = StatusRepaintThrottle::Decision;
  StatusRepaintThrottle throttle;
  EXPECT_EQ(throttle.OnRequest(1000), D::PaintNow);
  EXPECT_EQ(throttle.OnRequest(1050), D::StartTimer);
  EXPECT_TRUE(throttle.Pending());
  EXPECT_EQ(throttle.OnRequest(1060), D::Wait);
  throttle.OnTimer(1150);
  EXPECT_FALSE(throttle.Pending());
  EXPECT_EQ(throttle.OnRequest(1200), D::StartTimer);
  EXPECT_EQ(throttle.OnRequest(1251), D::PaintNow);
  EXPECT_FALSE(throttle.Pending());
  throttle.ResetCount();
  EXPECT_EQ(throttle.OnRequest(1252), D::PaintNow);
  // The tick counter wraps around.
  StatusRepaintThrottle wrapped;
  EXPECT_EQ(wrapped.OnRequest(0xFFFFFFF0u), D::PaintNow);
  EXPECT_EQ(wrapped.OnRequest(0x10u), D::StartTimer);
  EXPECT_EQ(wrapped.OnRequest(0x80u), D::PaintNow);
}

}  // namespace

namespace {

TEST(PanelStatusBarTest, TheStripHasTwoRowsOfCellsOnePixelApart) {
  RECT cells[kMarketStripCells];
  const RECT strip{0, 100, 800, 100 + MarketStripHeight(9)};
  EXPECT_EQ(strip.bottom - strip.top, 20);
  LayoutMarketStripCells(strip, 5, cells);
  const int top[] = {1, 2, 3, 4, 5, 6, 0, 24, 25, 7, 8, 9, 10};
  const int bottom[] = {14, 15, 16, 17, 18, 19, 13, 11, 12, 20, 21, 22, 23};
  const int widths[] = {30, 40, 30, 35, 30, 40, 50, 30, 45, 30, 40, 30, 35};
  for (const auto& [row, y0, y1] : {std::tuple{top, 100, 110}, std::tuple{bottom, 110, 120}}) {
    LONG x = 1;
    for (size_t i = 0; i < std::size(top); ++i) {
      const RECT& r = cells[row[i]];
      EXPECT_EQ(r.left, x) << row[i];
      EXPECT_EQ(r.right - r.left, widths[i]) << row[i];
      EXPECT_EQ(r.top, y0);
      EXPECT_EQ(r.bottom, y1);
      x = r.right + 1;
    }
  }
  EXPECT_STREQ(MarketStripLabel(1), "委買張");
  EXPECT_STREQ(MarketStripLabel(22), "差");
  EXPECT_EQ(MarketStripLabel(0), nullptr);
  EXPECT_EQ(MarketStripLabel(25), nullptr);
  int labels = 0;
  for (int cell = 0; cell < kMarketStripCells; ++cell) labels += MarketStripLabel(cell) != nullptr;
  EXPECT_EQ(labels, 12);
}

TEST(PanelStatusBarTest, StripModesNameTheirMarketAndKind) {
  EXPECT_EQ(MarketStripModeText(1, 1), CString("集股票"));
  EXPECT_EQ(MarketStripModeText(2, 2), CString("店漲停"));
  EXPECT_EQ(MarketStripModeText(3, 5), CString("跌停"));
  EXPECT_TRUE(MarketStripModeText(0, 1).IsEmpty());
  const int kinds[] = {0, 3, 6, 7, 0};
  for (int mode = 0; mode < 5; ++mode) EXPECT_EQ(MarketStripEntrustKind(mode), kinds[mode]) << mode;
}

}  // namespace
